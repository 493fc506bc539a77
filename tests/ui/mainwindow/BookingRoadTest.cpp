// The road of a booking through the running program, offscreen: the sample book opened from the
// command line, two clicks on the worksheet, the entry window filled and confirmed, the buttons
// showing the new balances, and the book saved and opened again. Also what the main window shows
// and does around it: the status bar, quick keys, page keys, the wheel and moving a button.
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ScopedEnv.h"
#include "UserMachine.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/core/KZAppState.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "engine/storage/KVOpenBook.h"
#include "ui/transactions/TOverschrForm2.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/tools/search/TZoekOmschrForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "KeyUtil.h"
#include "TypedLetters.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, mods);
  QApplication::sendEvent(w, &e);
}

void BookingRoadClick(QWidget* w) {
  const QPoint middle(w->width() / 2, w->height() / 2);
  Mouse(w, QEvent::MouseButtonPress, middle);
  Mouse(w, QEvent::MouseButtonRelease, middle);
}

void KeyUp(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

// The opening of a book makes its periodic backup under a name the user confirms: yes.
void AcceptFileDialogs(int rounds = 600) {
  QTimer::singleShot(20, [rounds]() {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) static_cast<QDialog*>(d)->accept();
    if (rounds > 0) AcceptFileDialogs(rounds - 1);
  });
}

// Answers every question from the test's script; the main window's worksheet hears of new
// totals from the book itself, as in the program.
class WorksheetHost : public ScriptedDialogHost {
public:
  TKasvoloMainForm* Form = nullptr;
};

class BookingRoad : public ::testing::Test, protected test::UserMachine {
protected:
  TStartArguments Args() {
    TStartArguments a;
    a.Params = {book};
    a.ExeFolder = (dir / "prog").string() + "/";
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = RegistryFile();
    a.Clock = &clock;
    return a;
  }

  // The main window shown with the book open on its worksheet.
  std::unique_ptr<TKasvoloMainForm> Open() {
    AcceptFileDialogs();
    host.Answer(mrNo);  // "De pagina met het jaar 2025 bestaat nog niet. Wilt U deze aanmaken?"
    auto form = std::make_unique<TKasvoloMainForm>(Args());
    EXPECT_FALSE(form->Terminated());
    host.Form = form.get();
    form->show();
    EXPECT_TRUE(test::RunUntil([&]() {
      return form->run.session.BookLoaded && form->MainView->Werkblad->ButtonCount() > 0 &&
             !QApplication::activeModalWidget() && !form->Planning->DueCheckWaiting();
    }));
    QApplication::processEvents();
    EXPECT_TRUE(host.AllAnswersUsed());
    return form;
  }

  static TKasvoloButton* ButtonOf(TKasvoloMainForm& form, const std::string& naam) {
    TWerkblad* w = form.MainView->Werkblad;
    for (int i = 1; i <= w->ButtonCount(); ++i) {
      TKasvoloButton* b = w->Button(i);
      if (b->Kind == bkBron && form.run.book.Bronnen[b->Index].Naam == naam) return b;
    }
    return nullptr;
  }
  static QString Panel(TKasvoloMainForm& form, int i) { return form.MainView->StatusPanels[i]->text(); }

  TFixedClock clock{EncodeDate(2025, 1, 15) + 0.4};
  WorksheetHost host;
};

TEST_F(BookingRoad, TwoClicksAndTheEntryWindowBookATransactionThatIsSavedWithTheBook) {
  double betaalNa = 0;
  {
    std::unique_ptr<TKasvoloMainForm> form = Open();
    ASSERT_EQ(form->run.session.DataFileName, "Jansen.KVD");
    EXPECT_EQ(form->run.session.CurBoekjaar, 2024);
    EXPECT_EQ(form->run.session.AppState, asNieuweOS);
    EXPECT_EQ(Panel(*form, 0).toStdString(), "File: Jansen.KVD");
    EXPECT_EQ(Panel(*form, 1).toStdString(), "Datum: Woensdag 15-Jan-2025 Week: 3");
    EXPECT_EQ(Panel(*form, 3).toStdString(), "Modus: Geldbronnen");
    // The fifth panel shows the start-up note until the state next changes.
    EXPECT_EQ(Panel(*form, 4).toStdString(), "Kasvolo opstart info: Start");

    TKasvoloButton* betaal = ButtonOf(*form, "Betaalrekening");
    TKasvoloButton* boodschappen = ButtonOf(*form, "Boodschappen");
    ASSERT_TRUE(betaal && boodschappen);
    const double betaalVoor = betaal->Bedrag();
    const double boodschappenVoor = boodschappen->Bedrag();
    const int listed = form->run.book.WOS.Count();

    BookingRoadClick(betaal);
    EXPECT_EQ(Panel(*form, 4).toStdString(), "STATUS: Nieuwe Overschrijving (VanBron: Betaalrekening selecteer NaarBron)");
    EXPECT_TRUE(betaal->Down());

    bool shown = false;
    test::WhenModalShows([&shown](QWidget* w) {
      auto* entry = qobject_cast<TOverschrForm2*>(w);
      ASSERT_NE(entry, nullptr);
      shown = true;
      EXPECT_EQ(entry->windowTitle(), "Nieuwe Overschrijving");
      entry->EditBedrag->setText("12,34");
      entry->OmschrMemo->setPlainText("Markt zaterdag");
      test::SaveShot(entry, "booking_entry");
      entry->OKBut->click();
    });
    BookingRoadClick(boodschappen);
    ASSERT_TRUE(shown);
    QApplication::processEvents();

    ASSERT_EQ(form->run.book.WOS.Count(), listed + 1);
    // The year's last day: the book's last year lies in the past.
    const Overschrijvingen* nieuw = nullptr;
    for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next())
      if (p->Omschrijving == "Markt zaterdag") nieuw = p;
    ASSERT_NE(nieuw, nullptr);
    EXPECT_EQ(nieuw->BoekDatum, EncodeDate(2024, 12, 31));
    EXPECT_DOUBLE_EQ(nieuw->Bedrag, 12.34);

    // The two buttons show the new balances at once; both are up again.
    EXPECT_NEAR(betaal->Bedrag(), betaalVoor - 12.34, 0.001);
    EXPECT_NEAR(std::abs(boodschappen->Bedrag() - boodschappenVoor), 12.34, 0.001);
    EXPECT_FALSE(betaal->Down());
    EXPECT_FALSE(boodschappen->Down());
    EXPECT_EQ(form->run.session.SelVanBron, 0);
    EXPECT_EQ(Panel(*form, 4).toStdString(), "STATUS: Nieuwe Overschrijving");
    betaalNa = betaal->Bedrag();
    test::SaveShot(form.get(), "booking_worksheet");
    form->close();  // closing saves the book
    host.Form = nullptr;
  }

  // Opened again (the reader numbers the transactions anew in their order).
  std::unique_ptr<TKasvoloMainForm> again = Open();
  int found = 0;
  for (WOSPointer p = again->run.book.FirstWOS(); p; p = p->Next())
    if (p->Omschrijving == "Markt zaterdag") {
      ++found;
      EXPECT_DOUBLE_EQ(p->Bedrag, 12.34);
      EXPECT_EQ(p->VanBron, 1);
      EXPECT_EQ(p->NaarBron, 13);
      EXPECT_EQ(p->BoekDatum, EncodeDate(2024, 12, 31));
    }
  EXPECT_EQ(found, 1);
  TKasvoloButton* betaal = ButtonOf(*again, "Betaalrekening");
  ASSERT_NE(betaal, nullptr);
  EXPECT_NEAR(betaal->Bedrag(), betaalNa, 0.001);
  again->close();
}

// The entry window's amount typed as a household types it, key by key: the thousands point the
// program itself writes ("1.250" is twelve hundred and fifty, as the buttons show it), the keypad's
// point before cents ("12.50") and the program's own "1.250,00" book that figure; a grouping that
// does not go by three ("1.23,45", "12.34.56") is refused with the field's name and books nothing.
// "-1.250" books 1250 the other way after "Ja".
TEST_F(BookingRoad, TheAmountTypedWithTheProgramsThousandsPointBooksThatFigure) {
  std::unique_ptr<TKasvoloMainForm> form = Open();
  TKasvoloButton* betaal = ButtonOf(*form, "Betaalrekening");
  TKasvoloButton* boodschappen = ButtonOf(*form, "Boodschappen");
  ASSERT_TRUE(betaal && boodschappen);
  const struct {
    const char* typed;
    std::optional<double> booked;  // none: refused
  } cases[] = {{"1.250", 1250},     {"1.000", 1000},          {"12.500", 12500},      {"1.250.000", 1250000},
               {"1.250,00", 1250},  {"12.50", 12.5},          {"12.5", 12.5},         {"12,50", 12.5},
               {"1250", 1250},      {"-1.250", -1250},        {"1.23,45", std::nullopt}, {"12.34.56", std::nullopt}};
  int n = 0;
  std::vector<double> booked;  // the same amount booked again is asked about: "Ja"
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString description = QString("Markt %1").arg(++n);
    const int listed = form->run.book.WOS.Count();
    const double betaalVoor = betaal->Bedrag();
    host.Clear();
    if (c.booked && *c.booked < 0) host.Answer(mrYes);  // booked the other way
    if (c.booked && std::find(booked.begin(), booked.end(), *c.booked) != booked.end()) host.Answer(mrYes);
    BookingRoadClick(betaal);
    bool shown = false, stayed = false;
    QString kept;
    test::WhenModalShows([&](QWidget* w) {
      auto* entry = qobject_cast<TOverschrForm2*>(w);
      ASSERT_NE(entry, nullptr);
      shown = true;
      QTest::mouseClick(entry->OmschrMemo, Qt::LeftButton);
      QTest::keyClicks(entry->OmschrMemo, description);
      QTest::mouseClick(entry->EditBedrag, Qt::LeftButton);
      entry->EditBedrag->setFocus();
      QTest::keyClick(entry->EditBedrag, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(entry->EditBedrag, c.typed);
      if (n == 1) test::SaveShot(entry, "booking_entry_thousands_point");
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
      QApplication::processEvents();
      stayed = entry->isVisible();
      kept = entry->EditBedrag->text();
      if (stayed) QTest::mouseClick(entry->CancelBut, Qt::LeftButton);
    });
    BookingRoadClick(boodschappen);
    ASSERT_TRUE(shown);
    QApplication::processEvents();
    EXPECT_EQ(host.CountHolding("getal2"), 0u) << ::testing::PrintToString(host.Messages());
    if (!c.booked) {
      EXPECT_TRUE(stayed) << "the window stays open";
      EXPECT_EQ(kept, QString(c.typed)) << "with what was typed";
      EXPECT_GE(host.CountHolding(std::string("Het veld \"Bedrag\" bevat geen geldig getal: \"") + c.typed + "\"."),
                1u)
          << ::testing::PrintToString(host.Messages());
      EXPECT_EQ(form->run.book.WOS.Count(), listed) << "nothing booked";
      EXPECT_NEAR(betaal->Bedrag(), betaalVoor, 0.001);
      continue;
    }
    EXPECT_FALSE(stayed);
    booked.push_back(*c.booked);
    ASSERT_EQ(form->run.book.WOS.Count(), listed + 1);
    const Overschrijvingen* nieuw = nullptr;
    for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next())
      if (p->Omschrijving == description.toStdString()) nieuw = p;
    ASSERT_NE(nieuw, nullptr);
    EXPECT_DOUBLE_EQ(nieuw->Bedrag, std::abs(*c.booked));
    EXPECT_EQ(nieuw->VanBron == betaal->Index, *c.booked > 0);
    EXPECT_NEAR(betaal->Bedrag(), betaalVoor - *c.booked, 0.001) << "the button shows the booked figure";
    EXPECT_TRUE(host.AllAnswersUsed());
  }
  form->run.SaveOnClose = false;
  form->close();
  host.Form = nullptr;
}

// What a search for a description lists: how many transactions and their total.
struct TFound {
  int count = 0;
  double total = 0;
  bool operator==(const TFound&) const = default;
};

// Searches the descriptions for `text` as the user does: Ctrl+F's window, the text typed over
// the last one, "Zoeken"; the list that opens is read and closed.
TFound SearchDescriptions(TKasvoloMainForm& form, const QString& text) {
  TFound found;
  bool listed = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* ask = qobject_cast<TZoekOmschrForm*>(w);
    ASSERT_NE(ask, nullptr) << w->metaObject()->className();
    ASSERT_TRUE(test::RunUntil([ask] { return QApplication::focusWidget() == ask->ZoekEd; }));
    test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
    test::TypeAsUser(text);
    test::WhenModalShows([&](QWidget* l) {
      auto* list = qobject_cast<TKZOverlijstForm*>(l);
      ASSERT_NE(list, nullptr) << l->metaObject()->className();
      const Book& b = form.run.book;
      for (int r = 1; r <= b.ListWOSCount; ++r)
        if (WOSPointer p = ListWOSAt(b, r)) {
          ++found.count;
          found.total += p->Bedrag;
        }
      listed = true;
      list->reject();
    });
    QTest::mouseClick(ask->OKBut, Qt::LeftButton);
  });
  QAction* search = MainAction(&form, "SearchDescription");
  EXPECT_NE(search, nullptr);
  if (search) search->trigger();
  EXPECT_TRUE(test::RunUntil([&] { return listed; }));
  QApplication::processEvents();
  return found;
}

// A description typed with letters the book's code page lacks holds what the book keeps from
// the moment the field is left, as the notice says: a search in the same session finds it by
// the kept letters, with the count and total it finds after saving and opening the book again.
TEST_F(BookingRoad, TypedLettersAreWhatTheSessionHoldsAsTheSavedBookDoes) {
  const QString kept = QString::fromStdString(test::kLodzKept);
  TFound inSession;
  {
    std::unique_ptr<TKasvoloMainForm> form = Open();
    TKasvoloButton* betaal = ButtonOf(*form, "Betaalrekening");
    TKasvoloButton* boodschappen = ButtonOf(*form, "Boodschappen");
    ASSERT_TRUE(betaal && boodschappen);
    BookingRoadClick(betaal);
    bool booked = false;
    test::WhenModalShows([&booked](QWidget* w) {
      auto* entry = qobject_cast<TOverschrForm2*>(w);
      ASSERT_NE(entry, nullptr);
      entry->EditBedrag->setFocus();
      test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(entry->EditBedrag, "12,34");
      entry->OmschrMemo->setFocus();
      ASSERT_TRUE(test::RunUntil([entry] { return QApplication::focusWidget() == entry->OmschrMemo; }));
      test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
      ASSERT_TRUE(test::TypeAsUser(QString("Pierogi uit ") + test::kLodz));
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
      booked = true;
    });
    BookingRoadClick(boodschappen);
    ASSERT_TRUE(booked);
    QApplication::processEvents();
    const auto notices = test::LettersNotices(host);
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(notices[0].kept, "Pierogi uit " + test::kLodzKept);

    inSession = SearchDescriptions(*form, kept);
    EXPECT_EQ(inSession.count, 1);
    EXPECT_NEAR(inSession.total, 12.34, 0.001);
    for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next())
      EXPECT_TRUE(FitsCp1252(p->Omschrijving)) << "the book holds a letter it cannot keep: " << p->Omschrijving;
    // Typed with the letters the book lacks, the search finds what the book keeps of them.
    EXPECT_EQ(SearchDescriptions(*form, test::kLodz).count, 1);
    form->close();  // closing saves the book
    host.Form = nullptr;
  }
  std::unique_ptr<TKasvoloMainForm> again = Open();
  const TFound afterSaving = SearchDescriptions(*again, kept);
  EXPECT_EQ(afterSaving.count, inSession.count);
  EXPECT_NEAR(afterSaving.total, inSession.total, 0.001);
  again->close();
}

TEST_F(BookingRoad, QuickKeysPageKeysAndTheWheel) {
  std::unique_ptr<TKasvoloMainForm> form = Open();
  TKasvoloMainView* view = form->MainView;
  QScrollArea* box = view->Werkblad->MFScrollBox;
  box->setFocus();
  QApplication::processEvents();
  ASSERT_GT(box->verticalScrollBar()->maximum(), 260);

  KeyUp(box, Qt::Key_PageDown);
  EXPECT_EQ(box->verticalScrollBar()->value(), 250);
  KeyUp(box, Qt::Key_PageUp);
  KeyUp(box, Qt::Key_PageUp);
  EXPECT_EQ(box->verticalScrollBar()->value(), 0);

  QWheelEvent notch(QPointF(50, 50), QPointF(box->viewport()->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box->viewport(), &notch);
  EXPECT_EQ(box->verticalScrollBar()->value(), 10);

  // Two sources with quick key 5: the entry window opens for them; the numeric pad does not.
  form->run.book.Bronnen[1].Sneltoets = 5;  // Betaalrekening
  form->run.book.Bronnen[13].Sneltoets = 5;  // Boodschappen
  KeyUp(box, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(form->run.session.SelVanBron, 0);
  bool shown = false;
  test::WhenModalShows([&shown](QWidget* w) {
    auto* entry = qobject_cast<TOverschrForm2*>(w);
    ASSERT_NE(entry, nullptr);
    shown = true;
    EXPECT_EQ(entry->Model().VanBronIndex, 1);
    EXPECT_EQ(entry->Model().NaarBronIndex, 13);
    entry->CancelBut->click();
  });
  KeyUp(box, Qt::Key_5);
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->run.session.SelVanBron, 0);
  EXPECT_EQ(form->run.session.SelNaarBron, 0);
  form->close();
}

TEST_F(BookingRoad, AButtonMovedInState0SnapsAndIsStoredOrGoesBack) {
  std::unique_ptr<TKasvoloMainForm> form = Open();
  form->run.book.Opties.SnapOn = true;
  form->run.book.Opties.Xsnap = 10;
  form->run.book.Opties.Ysnap = 10;
  form->run.session.AppState = asVerplaats;
  form->MainView->UpdateStatusBar();
  EXPECT_EQ(Panel(*form, 4).toStdString(), "STATUS: Verplaats");
  QWidget* sheet = form->MainView->Werkblad->MFPaintbox;
  TKasvoloButton* spaar = ButtonOf(*form, "Spaarrekening");
  ASSERT_NE(spaar, nullptr);
  const int slot = YearSlot(2024);
  const QPoint stored = spaar->pos();

  // Chosen, it follows the mouse with its lower right corner on the grid.
  Mouse(spaar, QEvent::MouseButtonPress, QPoint(5, 5));
  Mouse(spaar, QEvent::MouseButtonRelease, QPoint(5, 5));
  ASSERT_EQ(form->run.session.SelVanBron, 2);
  Mouse(sheet, QEvent::MouseMove, QPoint(637, 433));
  EXPECT_EQ(spaar->x(), (637 - spaar->width()) / 10 * 10);
  EXPECT_EQ(spaar->y(), (433 - spaar->height()) / 10 * 10);
  EXPECT_TRUE(Panel(*form, 4).startsWith("STATUS: Verplaats buttons, x:="));
  // Shift: exactly where the mouse puts it.
  Mouse(sheet, QEvent::MouseMove, QPoint(637, 433), Qt::ShiftModifier);
  EXPECT_EQ(spaar->x(), 637 - spaar->width());

  // A click on the worksheet places it there.
  Mouse(sheet, QEvent::MouseButtonPress, QPoint(637, 433));
  EXPECT_EQ(form->run.book.Bronnen[2].ButtonX[slot], static_cast<int16_t>(std::nearbyint(spaar->x() / form->run.RunSettings.PPIFactor)));
  EXPECT_EQ(form->run.session.SelVanBron, 0);

  // Chosen again and moved, but the state is left: it goes back to where it was stored.
  const QPoint placed = spaar->pos();
  Mouse(spaar, QEvent::MouseButtonPress, QPoint(5, 5));
  Mouse(spaar, QEvent::MouseButtonRelease, QPoint(5, 5));
  Mouse(sheet, QEvent::MouseMove, QPoint(300, 300));
  EXPECT_NE(spaar->pos(), placed);
  form->run.session.AppState = asNieuweOS;
  form->run.session.SelVanBron = 0;
  form->MainView->UpdateStatusBar();
  EXPECT_EQ(spaar->pos(), placed);
  EXPECT_NE(placed, stored);
  form->close();
}

}  // namespace
}  // namespace kv
