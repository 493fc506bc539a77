// The close on a real desktop while another hand changed the book's file ("Afsluiten en opslaan"
// clicked on the ribbon, its questions answered with the pointer and the keyboard): Enter on the
// question whether to replace the file takes "Nee", and "Annuleren" in the name dialog after it
// keeps the program open with the booking; an unchanged book leaves a newer file alone; a book
// saved under a new name is the one the next start opens.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "engine/core/KVOverschrijvingen.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace {

constexpr const char* kExitQuestion = "Uw boekhouding wordt opgeslagen en Kasvolo wordt afgesloten.";
constexpr const char* kReplaceQuestion = "Wilt u het bestand vervangen door de boekhouding";
constexpr const char* kLeftAlone = "laat het nieuwere bestand staan";

class CloseOnTheDesktop : public test::MainCommands {
protected:
  void SetUp() override {
    // A newer book of another computer: the sample with a booking of its own.
    fs::copy_file(book, other);
    auto form = Start({other});
    Overschrijvingen t = BookBuilder::Filled(1, 2, EncodeDate(2024, 3, 1), 3, "Van een ander");
    ASSERT_TRUE(InsertWOS(form->run.book, form->run.session, t));
    otherCount = form->run.book.WOS.Count();
    form->close();
    otherBytes = test::ReadFileBytes(other);
  }

  // The other book copied over the book's file, as a file manager or a sync tool replaces it.
  void ReplaceByOther() {
    fs::copy_file(other, book + ".nieuw");
    fs::rename(book + ".nieuw", book);
  }

  // One payment booked as a user books it: the bank's button, the expense's button, the amount
  // typed, OK clicked.
  void BookOne(TKasvoloMainForm& form) {
    TKasvoloButton* bank = test::WorksheetSourceButton(form, "Betaalrekening");
    TKasvoloButton* boodschappen = test::WorksheetSourceButton(form, "Boodschappen");
    ASSERT_TRUE(bank && boodschappen);
    const int before = form.run.book.WOS.Count();
    test::WhenShown<TOverschrForm2>([](TOverschrForm2* entry) {
      ASSERT_TRUE(test::OnScreen(entry));
      test::ClickOn(entry->EditBedrag);
      ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
      ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "12,50"}));
      ASSERT_TRUE(test::RunUntil([&] { return entry->EditBedrag->text() == "12,50"; }, 10000));
      test::ClickOn(entry->OKBut);
    });
    test::ClickOn(bank);
    test::ClickOn(boodschappen);
    ASSERT_TRUE(test::RunUntil([&] { return !QApplication::activeModalWidget() && form.run.book.WOS.Count() == before + 1; },
                               test::kPatienceMs))
        << "booked";
  }

  // Runs `act` once a box other than `notThis` is the active modal window.
  static void WhenBox(std::function<void(QMessageBox*)> act, QPointer<QMessageBox> notThis = nullptr,
                      int tries = 6000) {
    QTimer::singleShot(10, [act, notThis, tries]() {
      auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (b && b->isVisible() && b != notThis.data())
        act(b);
      else if (tries > 0)
        WhenBox(act, notThis, tries - 1);
    });
  }

  // "Afsluiten en opslaan" clicked on the ribbon, its own question answered "Ja", and the box
  // that follows handed to `next`.
  void ClickClose(TKasvoloMainForm& form, std::function<void(QMessageBox*)> next) {
    WhenBox([this, next](QMessageBox* box) {
      seen.push_back(box->text().toStdString());
      WhenBox([this, next](QMessageBox* b) {
        seen.push_back(b->text().toStdString());
        next(b);
      }, box);
      ClickBoxButton(box, "Ja");
    });
    test::ClickRibbonCommand(form, "ExitKasvolo");
  }

  // The box clicked on its button `caption`, with the real pointer.
  static void ClickBoxButton(QMessageBox* box, const char* caption) {
    ASSERT_TRUE(test::OnScreen(box));
    QAbstractButton* button = nullptr;
    for (QAbstractButton* b : box->buttons())
      if (b->text() == caption) button = b;
    ASSERT_NE(button, nullptr) << caption << " on " << box->text().toStdString();
    test::ClickOn(button);
  }

  // Opened again with `params` (none: the book the start takes); its transactions.
  int CountAfterStart(std::vector<std::string> params, std::string* opened = nullptr) {
    auto again = Start(std::move(params));
    if (opened) *opened = again->run.session.DataFolder + again->run.session.DataFileName;
    const int n = again->run.book.WOS.Count();
    again->run.SaveOnClose = false;
    again->close();
    return n;
  }

  bool Seen(const std::string& text) const {
    for (const std::string& s : seen)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }

  const std::string other = data + "Ander.KVD";
  const std::string chosen = data + "Gekozen.KVD";
  int otherCount = 0;
  std::string otherBytes;
  std::vector<std::string> seen;  // the boxes' texts, in order
};

// A booking, the file replaced by another hand, "Afsluiten en opslaan": the question whether to
// replace the file has the focus on "Nee", Enter takes it, "Annuleren" in the name dialog that
// follows keeps the program open with the booking and the other file as it was. Closed again
// with "Ja", the booking is in the book.
TEST_F(CloseOnTheDesktop, AnnulerenInTheNameDialogKeepsTheProgramOpenWithTheBooking) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  BookOne(*form);
  const int count = form->run.book.WOS.Count();
  ReplaceByOther();

  std::string focused;
  bool dialogShown = false;
  ClickClose(*form, [&](QMessageBox* box) {
    ASSERT_TRUE(test::OnScreen(box));
    test::TakeEvents(300);
    test::SaveShot(box, "x11_close_replace_question");
    if (QWidget* f = QApplication::focusWidget()) focused = f->property("text").toString().toStdString();
    test::WhenShown<QFileDialog>([&](QFileDialog* dlg) {
      dialogShown = true;
      ASSERT_TRUE(test::OnScreen(dlg));
      auto* buttons = dlg->findChild<QDialogButtonBox*>();
      ASSERT_NE(buttons, nullptr);
      test::ClickOn(buttons->button(QDialogButtonBox::Cancel));
    });
    ASSERT_TRUE(test::Xdo({"key", "Return"}));
  });
  ASSERT_TRUE(test::RunUntil([&] { return dialogShown && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  test::TakeEvents(500);
  test::SaveShot(form.get(), "x11_close_called_off");
  EXPECT_TRUE(Seen(kReplaceQuestion));
  EXPECT_EQ(focused, "Nee") << "the focus on the road that loses nothing";
  EXPECT_TRUE(form->isVisible()) << "the program is still open";
  EXPECT_FALSE(form->run.Closed());
  EXPECT_EQ(form->run.session.BookLoaded, 1);
  EXPECT_EQ(form->run.book.WOS.Count(), count) << "with the booking";
  EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "the other file as it was";

  // Closed again, "Ja" to the question: written.
  ClickClose(*form, [](QMessageBox* box) { ClickBoxButton(box, "Ja"); });
  ASSERT_TRUE(test::RunUntil([&] { return !form->isVisible(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  form.reset();
  EXPECT_EQ(CountAfterStart({book}), count);
}

// A book opened only to look at; another computer puts a newer book in its place. The close asks
// nothing about replacing it, says it leaves the newer file alone, and the file is the newer book.
TEST_F(CloseOnTheDesktop, AnUnchangedBookLeavesTheNewerFileAlone) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  // The look at the file's transactions, done as soon as the worksheet was painted.
  ASSERT_FALSE(form->run.ChangedSinceOpened());
  ReplaceByOther();
  ClickClose(*form, [&](QMessageBox* box) {
    test::SaveShot(box, "x11_close_left_alone");
    ClickBoxButton(box, box->buttons().size() == 1 ? "OK" : "Nee");
  });
  ASSERT_TRUE(test::RunUntil([&] { return !form->isVisible(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  form.reset();
  EXPECT_FALSE(Seen(kReplaceQuestion)) << "nothing asked: " << ::testing::PrintToString(seen);
  EXPECT_TRUE(Seen(kLeftAlone));
  EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "nothing older written over the newer file";
  EXPECT_EQ(CountAfterStart({book}), otherCount);
}

// A booking, the file replaced by another hand, "Nee" clicked to the question and a new name
// typed in the name dialog: the next start (no book named) opens the book saved there.
TEST_F(CloseOnTheDesktop, TheNextStartOpensTheBookSavedUnderANewName) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  // The user's settings: the last book opened at the start, without the opening window.
  form->run.Startup.AutoOpenLastFile = true;
  form->run.Startup.ShowStartupScreen = true;
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  BookOne(*form);
  const int count = form->run.book.WOS.Count();
  ReplaceByOther();
  ClickClose(*form, [&](QMessageBox* box) {
    test::WhenShown<QFileDialog>([&](QFileDialog* dlg) {
      ASSERT_TRUE(test::OnScreen(dlg));
      auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      test::ClickOn(name);
      ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
      ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Gekozen"}));
      ASSERT_TRUE(test::RunUntil([&] { return name->text() == "Gekozen"; }, 10000));
      ASSERT_TRUE(test::Xdo({"key", "Return"}));
    });
    ClickBoxButton(box, "Nee");
  });
  ASSERT_TRUE(test::RunUntil([&] { return !form->isVisible(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  form.reset();
  EXPECT_TRUE(Seen(kExitQuestion));
  EXPECT_TRUE(Seen(kReplaceQuestion));
  ASSERT_TRUE(fs::exists(chosen));
  EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "the other file as it was";
  std::string opened;
  EXPECT_EQ(CountAfterStart({}, &opened), count);
  EXPECT_EQ(opened, chosen) << "the next start opens the book that was saved";
}

}  // namespace
}  // namespace kv
