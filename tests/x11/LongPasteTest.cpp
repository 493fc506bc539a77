// A long paste on a real desktop: 3,000 characters of Polish and Chinese text from another
// program, pasted with Ctrl+V into the description of a new transaction. The book keeps 255
// characters of the code page: once the user leaves the field it holds those, and the user is
// told once that the text was cut and which letters the book keeps otherwise, in words that
// fit a paste as well as typing. The booked and saved transaction holds exactly what the field
// showed.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "TypedLetters.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "ui/platform/KVQtText.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace {

using test::MainCommands;

TEST_F(MainCommands, ALongPasteIsToldOnceAndBookedAsTheFieldShowsIt) {
  QString pasted;
  while (pasted.size() < 3000)
    pasted += QString::fromUtf8("Zaż\u00F3łć gęślą jaźń \u4E2D\u6587\u5B57\u7B26 Pierogi uit Łódź ");
  pasted.truncate(3000);
  std::string shown;
  std::size_t told = 0;
  int booked = 0;
  {
    auto form = Start({book});
    ASSERT_TRUE(test::OnScreen(form.get()));
    TKasvoloButton* bank = test::WorksheetSourceButton(*form, "Betaalrekening");
    TKasvoloButton* boodschappen = test::WorksheetSourceButton(*form, "Boodschappen");
    ASSERT_TRUE(bank && boodschappen);
    const int before = form->run.book.WOS.Count();
    bool done = false;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      // However the steps end, the window goes.
      struct TClosed {
        TOverschrForm2* w;
        bool& done;
        ~TClosed() {
          if (!done && w->isVisible()) w->reject();
          done = true;
        }
      } closed{entry, done};
      ASSERT_TRUE(test::OnScreen(entry));
      host.Clear();  // what the opening of the book said
      // Copied in another program; pasted with the keyboard into the description.
      QGuiApplication::clipboard()->setText(pasted);
      test::ClickOn(entry->OmschrMemo);
      ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == entry->OmschrMemo; }));
      ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
      ASSERT_TRUE(test::Xdo({"key", "ctrl+v"}));
      ASSERT_TRUE(test::RunUntil([&] { return entry->OmschrMemo->toPlainText().size() > 10; }, test::kPatienceMs));
      // The amount, typed after a click in its field: the description is left.
      test::ClickOn(entry->EditBedrag);
      test::SaveShot(entry, "x11_long_paste_amount");
      ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == entry->EditBedrag; }))
          << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "");
      ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
      ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "12,50"}));
      ASSERT_TRUE(test::RunUntil([&] { return entry->EditBedrag->text() == "12,50"; }, 10000))
          << entry->EditBedrag->text().toStdString();
      test::TakeEvents(300);
      shown = StdStr(entry->OmschrMemo->toPlainText());
      told = host.Messages().size();
      test::SaveShot(entry, "x11_long_paste_left");
      test::ClickOn(entry->OKBut);
    });
    test::ClickOn(bank);
    test::ClickOn(boodschappen);
    ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
    ASSERT_EQ(form->run.book.WOS.Count(), before + 1) << "booked";
    WOSPointer last = nullptr;
    for (WOSPointer w = form->run.book.FirstWOS(); w; w = w->Next())
      if (w->OSNummer > booked) {
        booked = w->OSNummer;
        last = w;
      }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Omschrijving, shown) << "the session holds what the field showed";
    form->close();  // saves the book
  }
  // What the field showed: the first 255 characters the book keeps of the paste.
  const std::string kept = AsStoredInCp1252(StdStr(pasted));
  EXPECT_EQ(StdStr(QStr(shown).left(300)), StdStr(QStr(kept).left(255)));
  const std::vector<std::string> messages = host.Messages();
  ASSERT_EQ(told, 1u) << "told once: " << ::testing::PrintToString(messages);
  ASSERT_FALSE(messages.empty());
  const std::string notice = messages.front();
  // A pasted text is no typed text: the notice speaks of the text.
  EXPECT_EQ(notice.rfind("De tekst is langer dan de 255 tekens die Kasvolo in dit veld kan bewaren.", 0), 0u) << notice;
  EXPECT_NE(notice.find("De tekst bevat letters die Kasvolo niet in de boekhouding kan bewaren"), std::string::npos)
      << notice;
  EXPECT_EQ(notice.find("getypt"), std::string::npos) << notice;

  auto again = Start({book});
  bool found = false;
  for (WOSPointer w = again->run.book.FirstWOS(); w; w = w->Next())
    if (w->Omschrijving.rfind("Zaz", 0) == 0) {
      found = true;
      EXPECT_EQ(w->Omschrijving, shown) << "the saved book holds what the session showed";
    }
  EXPECT_TRUE(found);
  again->run.SaveOnClose = false;
  again->close();
}

}  // namespace
}  // namespace kv
