// The dialog "Exporteer Database" in the running program, opened from the "Speciale Tools" menu:
// a first opening without a folder, the warning when none is chosen, a folder too long to keep,
// the export of the sample book into a chosen folder, and the next opening, which shows the
// folder again and leaves an existing archive alone on "Nee".
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <utility>

#include "../../engine/reports/ExportDBTestUtil.h"
#include "../mainwindow/MainCommandsFixture.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/platform/ODialog.h"
#include "engine/reports/KVExportDB.h"
#include "ui/reports/TExportDBForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Chooses `folder` in the folder browser that opens next.
void ExportDBChooseFolder(const std::string& folder) {
  test::WhenModalShows([folder](QWidget* w) {
    auto* browse = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(browse, nullptr);
    // Typed into the name field, as a user does.
    browse->setDirectory(QString::fromStdString(fs::path(folder).parent_path().string()));
    auto* name = browse->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(folder));
    static_cast<QDialog*>(browse)->accept();
  });
}

// Opens the dialog as the user does: "Speciale Tools", its warning, then the menu's item.
void OpenExportDB(TKasvoloMainForm& form, std::function<void(TExportDBForm*)> act) {
  test::OpenSpecialTool<TExportDBForm>(form, "Tools_DBDump", std::move(act), [](QAction* item) {
    EXPECT_EQ(item->text().toStdString(), "Kasvolo Database dump");
  });
}

}  // namespace

TEST_F(MainCommands, TheDatabaseExportOpensFromSpecialToolsAndWritesTheBookIntoTheChosenFolder) {
  auto form = Start({book});
  const fs::path folder = dir / "export";
  fs::create_directories(folder);
  const fs::path archive = folder / "Jansen_Database.zip";
  // A folder whose name the window's words cannot hold.
  fs::path deep = dir;
  for (char c : {'a', 'b', 'c'}) deep /= std::string(100, c);
  fs::create_directories(deep);
  ASSERT_GT(deep.string().size(), kExportDBMaxFolder);

  bool stayedOpen = false;
  OpenExportDB(*form, [&](TExportDBForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Exporteer Database");
    EXPECT_EQ(w->Tag(), kExportDBTag);
    EXPECT_EQ(w->DirectoryLab->text().toStdString(), "");
    EXPECT_EQ(w->BitBtn5->text().toStdString(), "Zoek directory");
    EXPECT_NE(w->Label2->text().toStdString().find("LET OP: Dit bestand is niet beveiligd!"), std::string::npos);
    test::SaveShot(w, "exportdb_first");

    // Without a folder: the warning, and the dialog stays.
    host.Clear();
    w->BitBtn2->click();
    EXPECT_EQ(host.Messages(), std::vector<std::string>{kExportDBNoFolder});
    stayedOpen = w->isVisible();

    // Too long a folder is refused and nothing changes.
    host.Clear();
    ExportDBChooseFolder(deep.string());
    w->BitBtn5->click();
    EXPECT_EQ(host.Messages(), std::vector<std::string>{kExportDBFolderTooLong});
    EXPECT_EQ(w->DirectoryLab->text().toStdString(), "");

    ExportDBChooseFolder(folder.string());
    w->BitBtn5->click();
    EXPECT_EQ(w->DirectoryLab->text().toStdString(), folder.string());
    test::SaveShot(w, "exportdb_folder");
    host.Clear();
    w->BitBtn2->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{archive.string() + " aangemaakt." + LB + kExportDBEncoding});

  // The archive holds every table of the open book; nothing else was left in the folder.
  EXPECT_EQ(test::DBFolderFiles(folder), std::vector<std::string>{"Jansen_Database.zip"});
  const std::vector<test::TDBZipEntry> entries = test::ReadDBZip(archive);
  ASSERT_EQ(entries.size(), kDBTableCount);
  const TFormatSettings& settings = form->run.session.Regional.UserFormatSettings;
  for (std::size_t k = 0; k < kDBTableCount; ++k) {
    EXPECT_EQ(entries[k].Name, DBTableCatalogue()[k].FileName);
    // The window table changed after the export: the dialog stored its folder as it closed.
    if (entries[k].Name == "Vensters.TAB") continue;
    EXPECT_TRUE(entries[k].Data == DBTableText(DBTableCatalogue()[k], form->run.book, settings)) << entries[k].Name;
  }
  EXPECT_EQ(test::DBTextLines(entries[20].Data).size(), 101u);
  EXPECT_EQ(test::DBTextLines(entries[0].Data).size(), static_cast<std::size_t>(form->run.book.WOS.Count()) + 1);

  // The folder went into the window's words, which travel with the book.
  const TFormDataEntry& words = FormDataEntry(form->run.book.Tables.FormDataTable, kExportDBTag);
  EXPECT_EQ(words[kFdInUse], 1);
  EXPECT_EQ(ExportDBFolderFromData(words), folder.string());

  // The next opening shows the folder again; "Nee" to replacing leaves the archive alone.
  const std::string before = test::ReadFileBytes(archive);
  host.Clear();
  host.Answer(mrNo);
  OpenExportDB(*form, [&](TExportDBForm* w) {
    EXPECT_EQ(w->DirectoryLab->text().toStdString(), folder.string());
    host.Clear();
    w->BitBtn2->click();
  });
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Het bestand \"" + archive.string() + "\" bestaat reeds! Wilt u deze overschrijven?");
  EXPECT_EQ(test::ReadFileBytes(archive), before);
  EXPECT_TRUE(host.AllAnswersUsed());

  // "&Annuleren" writes nothing and keeps the folder for the next opening.
  OpenExportDB(*form, [&](TExportDBForm* w) {
    host.Clear();
    w->CancelBut->click();
  });
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(test::ReadFileBytes(archive), before);
  EXPECT_EQ(ExportDBFolderFromData(FormDataEntry(form->run.book.Tables.FormDataTable, kExportDBTag)), folder.string());
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
