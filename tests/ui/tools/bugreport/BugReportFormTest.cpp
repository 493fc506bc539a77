// The window "Bug rapporteren" in the running program, opened from its ribbon command on the
// sample book: the information block names the book, the anonymised copy is written at once
// beside the book, readable as a book, while the user's book stays the open one (caption, texts,
// file byte for byte); the mail link carries the encoded texts.
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "../../mainwindow/MainCommandsFixture.h"
#include "engine/tools/bugreport/KVBugReport.h"
#include "ui/tools/bugreport/TBugReportForm.h"

namespace kv {
using test::MainCommands;

TEST_F(MainCommands, TheBugReportMailsItsTextAndMakesTheAnonymisedCopy) {
  std::string userDescription;
  {
    auto form = Start({book});
    std::vector<std::string> links;
    form->OpenLink = [&links](const std::string& link) { links.push_back(link); };
    ASSERT_NE(form->run.book.FirstWOS(), nullptr);
    userDescription = form->run.book.FirstWOS()->Omschrijving;
    ASSERT_NE(userDescription, "Omschrijving 1");
    const std::string folder = form->run.session.DataFolder;
    // The anonymous amounts would wake the balance guard of the sample's accounts: this user
    // keeps no guard.
    for (WBronnen& b : form->run.book.Bronnen) b.SaldoBewakingDagen = 0;

    const std::string fileBefore = test::ReadFileBytes(folder + "Jansen.KVD");
    const std::string caption = form->windowTitle().toStdString();
    bool ran = false;
    ASSERT_TRUE(test::DriveWindow<TBugReportForm>([&]() { Run(*form, "BugRapporteren"); }, [&](TBugReportForm* w) {
      EXPECT_EQ(w->windowTitle().toStdString(), "Bug rapporteren");
      const std::vector<std::string> info = BugReportMemoLines(w->Memo1);
      ASSERT_GT(info.size(), 40u);
      EXPECT_EQ(info[0].rfind("Versie: " + form->run.Startup.ProgramVersion + "/", 0), 0u) << info[0];
      EXPECT_NE(std::find(info.begin(), info.end(), "Bestand: " + folder + "Jansen.KVD"), info.end());
      test::SaveShot(w, "bug_report");

      host.Answer(mrYes);  // make the copy
      host.Answer(mrYes);  // with anonymous names of sources and groups
      w->BitBtn1->click();
      EXPECT_EQ(host.LastBox().message, "Anonieme versie gecreërd met als naam " + folder +
                                            "Jansen_Anoniem.KVD. Uw eigen boekhouding Jansen.KVD blijft geopend en is "
                                            "niet gewijzigd.");
      EXPECT_TRUE(std::filesystem::exists(folder + "Jansen_Anoniem.KVD"));
      EXPECT_EQ(form->run.session.DataFileName, "Jansen.KVD");
      EXPECT_EQ(form->windowTitle().toStdString(), caption);
      EXPECT_EQ(form->run.book.FirstWOS()->Omschrijving, userDescription);
      EXPECT_EQ(test::ReadFileBytes(folder + "Jansen.KVD"), fileBefore);

      w->Memo2->setPlainText("Het totaal klopt niet: 100% & #3");
      w->Button1->click();
      ran = true;
    }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(host.AllAnswersUsed());
    // The worksheet still shows the user's own names.
    for (int i = 1; i <= form->Werkblad->ButtonCount(); ++i)
      if (TKasvoloButton* b = form->Werkblad->Button(i)) {
        EXPECT_NE(b->Line1().rfind("Bron ", 0), 0u) << b->Line1();
      }
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].rfind("mailto:" + form->run.session.ErrorReportAddress +
                                 "?subject=Kasvolo%20Bug%20report&body=Het%20totaal%20klopt%20niet%3A%20100%25%20%26%20%233%0A"
                                 "%0AVersie%3A%20",
                             0),
              0u)
        << links[0];
    EXPECT_LE(links[0].size(), kBugReportMailLinkMax);
    // Closing with a save saves the user's book under its own name; the copy stays as written.
    const std::string copy = test::ReadFileBytes(folder + "Jansen_Anoniem.KVD");
    form->close();
    EXPECT_EQ(test::ReadFileBytes(folder + "Jansen_Anoniem.KVD"), copy);
  }
  // Both books open: the copy with the anonymous texts, the original as the user left it.
  {
    auto form = Start({data + "Jansen_Anoniem.KVD"});
    EXPECT_EQ(form->run.session.DataFileName, "Jansen_Anoniem.KVD");
    ASSERT_NE(form->run.book.FirstWOS(), nullptr);
    EXPECT_EQ(form->run.book.FirstWOS()->Omschrijving, "Omschrijving 1");
    EXPECT_EQ(form->run.book.Bronnen[1].Naam, "Bron 1");
    // The clipboard takes the description, an empty line and the information.
    ASSERT_TRUE(test::DriveWindow<TBugReportForm>([&]() { Run(*form, "BugRapporteren"); }, [](TBugReportForm* w) {
      w->Memo2->setPlainText("Regel een\nRegel twee");
      w->Button2->click();
    }));
    const std::string clip = QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(clip.rfind("Regel een\r\nRegel twee\r\n\r\nVersie: ", 0), 0u) << clip.substr(0, 60);
    form->run.SaveOnClose = false;
    form->close();
  }
  {
    auto form = Start({book});
    ASSERT_NE(form->run.book.FirstWOS(), nullptr);
    EXPECT_EQ(form->run.book.FirstWOS()->Omschrijving, userDescription);
    form->run.SaveOnClose = false;
    form->close();
  }
}

}  // namespace kv
