// The worksheet window offscreen: its tabs, its buttons on the shown sub-page, the places of
// buttons, clicks through the application state and the connections drawn on the picture.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "TestPaths.h"
#include "WerkbladBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZSaldos.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVFolders.h"
#include "engine/core/KZAppState.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/mainwindow/TBMPNFform.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace {

using test::Click;

// The main window's side: what the clicks ask for. A transaction asked for is booked (when the
// test gives `book`) as the entry window would: 100 from the first source to the second.
class Commands : public TButtonCommands {
public:
  std::vector<std::string> calls;
  Book* book = nullptr;
  Session* session = nullptr;
  void PaintBoxClick(TClickButton&) override { calls.push_back("PaintBoxClick"); }
  void ShowPopup(TButtonPopup, TClickButton&) override { calls.push_back("ShowPopup"); }
  void CreateOS(int van, int naar) override {
    calls.push_back("CreateOS(" + std::to_string(van) + "," + std::to_string(naar) + ")");
    if (book) {
      EXPECT_TRUE(InsertWOS(*book, *session, BookBuilder::Tx(van, naar, EncodeDate(2024, 3, 1), 100, "Huur")));
    }
  }
};

class Werkblad : public ::testing::Test, public test::WerkbladBook {
protected:
  Werkblad() {
    const std::size_t ys = YearSlot(kYear);
    auto place = [&](int bron, int x, int y) {
      book.Bronnen[bron].ButtonX[ys] = static_cast<int16_t>(x);
      book.Bronnen[bron].ButtonY[ys] = static_cast<int16_t>(y);
    };
    place(fondsBron, 40, 40);
    place(bank, 400, 60);
    book.Groepen[groep].ButtonX = 40;
    book.Groepen[groep].ButtonY = 240;
    book.Formules[formule].ButtonX = 400;
    book.Formules[formule].ButtonY = 260;
    book.Bronnen[bank].Startsaldo[ys] = 1250.75;
    book.Bronnen[huur].Uitgaven[ys] = 9600;
    book.Bronnen[gas].Uitgaven[ys] = 1420.10;
    book.Opties.ShowArrows = true;
    tables.YearSheetSizes[ys] = {900, 600};
    // The book tells its changes; the worksheet listens as the main window makes it listen.
    host.Attach(book);
  }
  ~Werkblad() override {
    if (sheet) book.Events->Unsubscribe(sheet.get());
  }

  TWerkblad& Sheet() {
    if (!sheet) {
      sheet = std::make_unique<TWerkblad>(book, session, run, nullptr, folders);
      sheet->SetCommands(&commands);
      sheet->resize(900, 640);
      sheet->FillYearTabs();
      sheet->FillSubPagTabs(kYear, "");
      sheet->SizeWerkblad();
      sheet->MaakJaarButtons(kYear);
      sheet->DrawVerbindingen(kYear);
      sheet->UpdateStatusBar();
      sheet->show();
      book.Events->Subscribe(sheet.get());
    }
    return *sheet;
  }
  TKasvoloButton& Knop(int i) { return *Sheet().Button(i); }
  static QPoint Middle(const QWidget& w) { return {w.width() / 2, 8}; }

  TKVRunSettings run;
  TKVFolders folders;
  Commands commands;
  std::unique_ptr<TWerkblad> sheet;
};

// Buttons: 1 fund, 2 "Vaste lasten" (Huur, Gas), 3 bank account, 4 formula.

TEST_F(Werkblad, ShowsTheButtonsOfTheShownSubPageOnTheYearsTabs) {
  book.Bronnen[bank].SubPagina[YearSlot(kYear)] = 3;
  TWerkblad& w = Sheet();
  ASSERT_EQ(w.ButtonCount(), 4);
  EXPECT_EQ(w.MFTabs->count(), 1);
  EXPECT_EQ(w.MFTabs->tabText(0), "2024");
  ASSERT_EQ(w.SubPagTabs->count(), 2);
  EXPECT_EQ(w.SubPagTabs->tabText(1), "Wonen");
  EXPECT_EQ(Knop(1).Line1(), "Aandelenfonds");
  EXPECT_EQ(Knop(2).BronNamen(), (std::vector<std::string>{"Huur", "Gas"}));
  EXPECT_TRUE(Knop(1).isVisible());
  EXPECT_FALSE(Knop(3).isVisible()) << "the bank account stands on sub-page 3";
  EXPECT_EQ(Knop(1).parentWidget(), w.MFPaintbox);

  w.SubPagTabs->setCurrentIndex(1);
  EXPECT_EQ(session.DefaultSubPagina, 3) << "the second tab shows sub-page 3";
  EXPECT_TRUE(Knop(3).isVisible());
  EXPECT_FALSE(Knop(1).isVisible());
  EXPECT_EQ(Knop(3).SubPagina, 3);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Werkblad, AButtonBeyondTheSheetIsShownTopLeftAndKeepsItsPlace) {
  book.Bronnen[bank].ButtonX[YearSlot(kYear)] = 880;
  TWerkblad& w = Sheet();
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.substr(0, 60), "Button \"Betaalrekening\" valt buiten het werkblad (x=880, y=6");
  EXPECT_EQ(Knop(3).pos(), QPoint(10, 10));
  EXPECT_EQ(book.Bronnen[bank].ButtonX[YearSlot(kYear)], 880);
  // A wider sheet takes it back to its own place.
  host.Clear();
  tables.YearSheetSizes[YearSlot(kYear)].Breedte = 1800;
  w.SizeWerkblad();
  w.MaakJaarButtons(kYear);
  EXPECT_EQ(Knop(3).pos(), QPoint(880, 60));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(w.MFPaintbox->size(), QSize(1800, 600));
}

TEST_F(Werkblad, TheScreenScaleMovesAndWidensButtons) {
  const std::size_t ys = YearSlot(kYear);
  book.Bronnen[bank].ButtonX[ys] = 100;
  book.Bronnen[bank].ButtonBreedte[ys] = 120;
  run.PPIFactor = 1.25f;
  TWerkblad& w = Sheet();
  EXPECT_EQ(Knop(3).x(), 125);
  EXPECT_EQ(Knop(3).width(), 150);
  EXPECT_EQ(w.MFPaintbox->size(), QSize(1125, 750));
}

TEST_F(Werkblad, TwoClicksOnTwoSourcesAskForATransaction) {
  Sheet();
  Click(&Knop(3), Middle(Knop(3)));
  EXPECT_EQ(session.SelVanBron, bank);
  EXPECT_TRUE(Knop(3).Down()) << "the from source stays pressed";
  Click(&Knop(3), Middle(Knop(3)));
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_FALSE(Knop(3).Down());
  EXPECT_TRUE(commands.calls.empty());

  // The booking asked for is all the click asks; the buttons follow it from the book.
  commands.book = &book;
  commands.session = &session;
  const double bankBefore = Knop(3).Bedrag();
  Click(&Knop(3), Middle(Knop(3)));
  Click(&Knop(1), Middle(Knop(1)));
  EXPECT_EQ(commands.calls,
            (std::vector<std::string>{"CreateOS(" + std::to_string(bank) + "," + std::to_string(fondsBron) + ")"}));
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(session.SelNaarBron, 0);
  EXPECT_NEAR(Knop(3).Bedrag(), bankBefore - 100, 0.001);
}

// A formula over the bank account, its button on the sheet.
void SumTheBank(WFormula& f, int bank) {
  f.Terms[0] = FormulaTerm{};
  f.Terms[0].Type = 1;  // a source
  f.Terms[0].TypeNummer = bank;
  f.Terms[0].SaldoType = 2;  // its year-end balance
  f.Terms[0].Jaar = -1;      // of the formula's own year
  f.Terms[0].Bewerkingsteken = 5;
}

TEST_F(Werkblad, WhatTheBookTellsReachesTheButtonsOnceItsOperationIsDone) {
  SumTheBank(book.Formules[formule], bank);
  TWerkblad& w = Sheet();
  const double formulaBefore = Knop(4).Bedrag();
  const double groupBefore = Knop(2).Bedrag();
  const std::vector<std::string> linesBefore = Knop(2).BronBedragen();
  EXPECT_NEAR(formulaBefore, Knop(3).Bedrag(), 0.001);

  // Changes gathered in an operation are shown when it tells that it is done.
  {
    const TBookEventBatch operation(book);
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, gas, EncodeDate(2024, 2, 1), 40, "Gas")));
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 2, 1), 800, "Huur")));
    EXPECT_NEAR(Knop(4).Bedrag(), formulaBefore, 0.001) << "nothing yet inside the operation";
  }
  EXPECT_NEAR(Knop(3).Bedrag(), formulaBefore - 840, 0.001);
  EXPECT_NEAR(Knop(4).Bedrag(), formulaBefore - 840, 0.001);
  // The group's lines of both sources and its total follow too.
  ASSERT_EQ(Knop(2).BronBedragen().size(), 2u);
  EXPECT_NE(Knop(2).BronBedragen()[0], linesBefore[0]);
  EXPECT_NE(Knop(2).BronBedragen()[1], linesBefore[1]);
  EXPECT_NEAR(std::abs(Knop(2).Bedrag() - groupBefore), 840, 0.001);

  // Changed records build the worksheet again after the operation: a formula, a group, the
  // settings each show what they changed.
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<void()> tell;
    std::function<bool()> shown;
  } cases[] = {
      {"formula", [&] { book.Formules[formule].Naam = "Op de bank"; },
       [&] { NotifyRecordsChanged(book, TRecordKind::Formulas); }, [&] { return Knop(4).Line1() == "Op de bank"; }},
      {"group", [&] { book.Groepen[groep].Naam = "Wonen"; },
       [&] { NotifyRecordsChanged(book, TRecordKind::Groups); }, [&] { return Knop(2).Line1() == "Wonen"; }},
      {"settings", [&] { tables.YearSheetSizes[YearSlot(kYear)] = {1000, 700}; },
       [&] { NotifySettingsChanged(book); }, [&] { return w.MFPaintbox->size() == QSize(1000, 700); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    c.tell();
    EXPECT_FALSE(c.shown()) << "not inside the operation";
    QApplication::processEvents();
    EXPECT_TRUE(c.shown());
  }
  EXPECT_EQ(host.Count(), 0u);
}

// A source without a place, from the source editor: the user is asked to place it after the
// editor's operation, and not before a window over the worksheet has closed.
TEST_F(Werkblad, ANewSourceIsHandedForPlacingOnceTheWindowOverTheWorksheetCloses) {
  TWerkblad& w = Sheet();
  const char* const placing = "Plaats nu de nieuwe/gewijzigde Bron(nen) op de gewenste lokatie";
  for (bool windowOver : {false, true}) {
    SCOPED_TRACE(windowOver);
    host.Clear();
    session.AppState = asNieuweOS;
    book.Bronnen[bank].ButtonX[YearSlot(kYear)] = -1;
    std::size_t shownWhileOpen = 99;
    auto tell = [&] {
      NotifyRecordsChanged(book, TRecordKind::Sources);
      QApplication::processEvents();
    };
    if (windowOver) {
      QDialog editor(&w);
      QTimer::singleShot(0, &editor, [&] {
        tell();
        shownWhileOpen = host.Count();
        editor.accept();
      });
      editor.exec();
      EXPECT_EQ(shownWhileOpen, 0u);
    } else {
      NotifyRecordsChanged(book, TRecordKind::Sources);
      EXPECT_EQ(host.Count(), 0u) << "not inside the operation";
    }
    ASSERT_TRUE(test::RunUntil([&] { return host.Count() > 0; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, placing);
    EXPECT_EQ(session.AppState, asPlaatsBronnen);
    EXPECT_EQ(session.SelVanBron, bank);
    book.Bronnen[bank].ButtonX[YearSlot(kYear)] = 400;
  }
}

TEST_F(Werkblad, ANewConnectionIsDrawnBetweenTheButtons) {
  TWerkblad& w = Sheet();
  session.AppState = asNieuweVerbinding;
  w.UpdateStatusBar();
  Click(&Knop(1), Middle(Knop(1)));
  Click(&Knop(3), Middle(Knop(3)));
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  const TColor arrow = YearButtonStyleOf(tables, kYear).ArrowColor;
  const QColor expected = ToQColor(arrow, SystemColorsFromPalette(w.palette()));
  // Between the right edge of the fund and the left edge of the bank account.
  auto arrowPixels = [&] {
    const int y = (Knop(1).y() + Knop(1).height() / 2 + Knop(3).y() + Knop(3).height() / 2) / 2;
    int n = 0;
    for (int x = Knop(1).geometry().right() + 5; x < Knop(3).x() - 5; ++x)
      for (int dy = -20; dy <= 20; ++dy)
        if (w.MFPaintbox->Picture.pixelColor(x, y + dy) == expected) {
          ++n;
          break;
        }
    return n;
  };
  const int gap = Knop(3).x() - Knop(1).geometry().right() - 10;
  ASSERT_GT(gap, 40);
  EXPECT_GE(arrowPixels(), gap - 2) << "a line across the gap";
  // Sizing the sheet clears it; the connections are drawn again, unless arrows are off.
  w.SizeWerkblad();
  EXPECT_EQ(arrowPixels(), 0);
  w.DrawVerbindingen(kYear);
  EXPECT_GE(arrowPixels(), gap - 2);
  test::SaveShot(&w, "werkblad_verbinding");
  book.Opties.ShowArrows = false;
  w.SizeWerkblad();
  w.DrawVerbindingen(kYear);
  EXPECT_EQ(arrowPixels(), 0);
}

TEST_F(Werkblad, AddingAYearGivesItsTabAndShowsIt) {
  TWerkblad& w = Sheet();
  host.Answer(mrNo);  // no carry-over for the bank account
  EXPECT_EQ(w.AddBoekjaar(TNieuwBoekjaar{}), 2025);
  ASSERT_EQ(w.MFTabs->count(), 2);
  EXPECT_EQ(w.MFTabs->tabText(1), "2025");
  EXPECT_EQ(w.MFTabs->currentIndex(), 1);
  EXPECT_EQ(session.CurBoekjaar, 2025);
  EXPECT_EQ(host.Messages().back(), "Boekjaar 2025 toegevoegd aan de boekhouding.");
  // Sources only: without the group Huur and Gas have buttons of their own, and without the
  // fund its sources are not in the new year.
  EXPECT_EQ(w.ButtonCount(), 3);
  w.MFTabs->setCurrentIndex(0);
  EXPECT_EQ(session.CurBoekjaar, 2024);
  EXPECT_EQ(w.ButtonCount(), 4);
}

TEST_F(Werkblad, AZeroAmountIsReadableOnTheDefaultAmountPanel) {
  // A new book's looks: the built-in settings and the button styles they give every year.
  SetDefaultOptions(book.Opties);
  ResetYearButtonStyles(tables, book.Opties);
  const std::size_t ys = YearSlot(kYear);
  book.Bronnen[bank].Startsaldo[ys] = 0;
  book.Bronnen[bank].AchtergrondKleur[ys] = book.Opties.ColorBron;
  TKasvoloButton& b = Knop(3);
  ASSERT_EQ(b.Line1(), "Betaalrekening");
  ASSERT_DOUBLE_EQ(b.Bedrag(), 0);
  const QImage face = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
  test::SaveShot(&b, "werkblad_nul_bedrag");
  const auto lightness = [](QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; };
  // The panel: the dark pixels of the lower half. Within its bounds the sign and the "0,00"
  // must stand out as light pixels.
  QRect panel;
  for (int y = face.height() / 2; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x)
      if (lightness(face.pixel(x, y)) < 40) panel |= QRect(x, y, 1, 1);
  ASSERT_FALSE(panel.isEmpty()) << "the default panel is dark";
  panel.adjust(2, 2, -2, -2);  // inside its bevelled edge
  int light = 0;
  for (int y = panel.top(); y <= panel.bottom(); ++y)
    for (int x = panel.left(); x <= panel.right(); ++x) light += lightness(face.pixel(x, y)) > 160;
  EXPECT_GT(light, 20) << "the currency sign and the zero amount are drawn in a colour the panel shows";
}

TEST_F(Werkblad, TheLastClosedYearsTabShowsADrawnLock) {
  book.Opties.LastClosedYear = kYear;
  book.Opties.ShowLockedIcon = true;
  TWerkblad& w = Sheet();
  ASSERT_EQ(w.MFTabs->count(), 1);
  EXPECT_EQ(w.MFTabs->tabText(0).toStdString(), std::to_string(kYear));
  const QIcon lock = w.MFTabs->tabIcon(0);
  ASSERT_FALSE(lock.isNull());
  // The lock is ink on a clear ground: a good part of its picture is covered, not an empty box.
  const QImage picture = lock.pixmap(w.MFTabs->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
  int covered = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) covered += qAlpha(picture.pixel(x, y)) > 128;
  EXPECT_GT(covered, picture.width() * picture.height() / 5);
  EXPECT_LT(covered, picture.width() * picture.height() * 4 / 5);
  test::SaveShot(w.MFTabs, "werkblad_slotje");

  book.Opties.ShowLockedIcon = false;
  w.FillYearTabs();
  EXPECT_TRUE(w.MFTabs->tabIcon(0).isNull());
}

TEST_F(Werkblad, ARightClickOnTheYearTabsOpensTheBookYearsWindow) {
  TWerkblad& w = Sheet();
  QString opened;
  test::WhenModalShows([&](QWidget* modal) {
    opened = modal->metaObject()->className();
    modal->close();
  });
  emit w.MFTabs->customContextMenuRequested(QPoint(10, 10));
  EXPECT_EQ(opened, "kv::TNewYearForm");
}

TEST_F(Werkblad, TheRefreshOfOneSourceReachesItsLineAndItsGroup) {
  TWerkblad& w = Sheet();
  book.Bronnen[gas].Uitgaven[YearSlot(kYear)] = 1500;
  w.UpdateBron(gas);
  EXPECT_EQ(Knop(2).BronBedragen()[1], "-1.500,00");
  EXPECT_DOUBLE_EQ(Knop(2).Bedrag(), -(9600 + 1500));
}

TEST_F(Werkblad, WhatThePeopleSee) {
  TWerkblad& w = Sheet();
  const QString path = test::SaveShot(&w, "werkblad");
  EXPECT_FALSE(QImage(path).isNull());
}

TEST_F(Werkblad, APictureThatCannotBeFoundAsksWhatToDo) {
  struct Case {
    const char* box;
    bool allOff;
    int32_t bitmapAfter;
  };
  const Case cases[] = {{"AllesUitCB", true, -1}, {"PermanentUitCB", false, 0}};
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::size_t ys = YearSlot(kYear);
    const int32_t nr = FindOrAddBitmap(book, "ontbreekt.bmp");
    book.Bronnen[bank].BitmapNummer[ys] = nr;
    sheet.reset();
    folders.PictureFolder = dir.Path().string() + "/";
    TWerkblad& w = *(sheet = std::make_unique<TWerkblad>(book, session, run, nullptr, folders));
    std::string shownName;
    test::WhenModalShows([&](QWidget* modal) {
      auto* form = qobject_cast<TBMPNFform*>(modal);
      ASSERT_NE(form, nullptr);
      shownName = StdStr(form->FileNaamEd->text());
      form->findChild<QCheckBox*>(c.box)->setChecked(true);
      form->OKBut->click();
    });
    w.MaakJaarButtons(kYear);
    EXPECT_EQ(shownName, folders.PictureFolder + "ontbreekt.bmp") << c.box;
    EXPECT_EQ(w.State.AllBitmapsOff, c.allOff) << c.box;
    EXPECT_EQ(book.Bronnen[bank].BitmapNummer[ys], c.bitmapAfter < 0 ? nr : c.bitmapAfter) << c.box;
    // The next build asks nothing again. On a busy machine the watch can outlast the wait: it
    // then leaves the next case's window alone.
    auto asked = std::make_shared<int>(0);
    auto watching = std::make_shared<bool>(true);
    test::WhenModalShows([asked, watching](QWidget* modal) {
      if (!*watching) return;
      ++*asked;
      static_cast<QDialog*>(modal)->reject();
    }, 20);
    w.MaakJaarButtons(kYear);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    *watching = false;
    EXPECT_EQ(*asked, 0) << c.box;
  }
}

// Changed formulas build the worksheet once, after the operation; a formula button without a
// place is then handed to the user for placing.
TEST_F(Werkblad, NewFormulaButtonsWithoutAPlaceAreToBePlacedAfterTheFormulasChanged) {
  TWerkblad& w = Sheet();
  const std::size_t boxes = host.Count();
  int builds = w.Builds();
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  EXPECT_EQ(w.Builds(), builds) << "not inside the operation";
  ASSERT_TRUE(test::RunUntil([&] { return w.Builds() > builds; }, 5000));
  QApplication::processEvents();
  EXPECT_EQ(w.Builds(), builds + 1);
  EXPECT_EQ(host.Count(), boxes);
  EXPECT_NE(session.AppState, asPlaatsFormules);

  book.Formules[formule].ButtonX = -1;
  builds = w.Builds();
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  ASSERT_TRUE(test::RunUntil([&] { return w.Builds() > builds; }, 5000));
  QApplication::processEvents();
  EXPECT_EQ(w.Builds(), builds + 1);
  EXPECT_EQ(host.LastBox().message, "Plaats nu de nieuwe Formule(s) op de gewenste lokatie");
  EXPECT_EQ(session.AppState, asPlaatsFormules);
  EXPECT_EQ(session.SelFormule, formule);
}

// The sample book the program ships, as the main window shows it after opening.
TEST(WerkbladSampleBook, ShowsTheSourcesAndGroupsOfTheCurrentYear) {
  ScriptedDialogHost host;
  TFixedClock clock(EncodeDate(2024, 11, 20));
  Session session(clock);
  session.SelBoekjaar = 2024;
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx(book, session, state, run);
  std::ifstream in(test::ShareDir() / "data" / "KVVoorbeeld.KVD", std::ios::binary);
  ASSERT_TRUE(in) << "the sample book is shipped";
  std::stringstream bytes;
  bytes << in.rdbuf();
  const bool read = ReadBookBytes(bytes.str(), "KVVoorbeeld.KVD", ctx);
  ASSERT_TRUE(read) << (host.Count() ? host.LastBox().message : "no message");
  // What opening does after reading.
  BuildGroepArray(book);
  RebuildSaldos(book, 0, 0, false);

  const TKVFolders folders;  // no picture folder
  TWerkblad sheet(book, session, run, nullptr, folders);
  sheet.resize(1200, 760);
  sheet.InitYearTabs();
  sheet.SizeWerkblad();
  sheet.MaakJaarButtons(session.CurBoekjaar);
  sheet.DrawVerbindingen(session.CurBoekjaar);
  sheet.show();
  // The sample book runs to the end of 2024, after the tests' clock: reading it says so once.
  EXPECT_EQ(host.CountHolding("lijkt te liggen voor de laatste boeking"), 1u);
  EXPECT_EQ(host.Count(), 1u) << (host.Count() ? host.LastBox().message : "");
  EXPECT_EQ(session.CurBoekjaar, 2024);
  ASSERT_EQ(sheet.MFTabs->count(), 2);
  EXPECT_EQ(sheet.MFTabs->tabText(1), "2024");
  EXPECT_EQ(sheet.MFTabs->currentIndex(), 1);
  EXPECT_EQ(sheet.SubPagTabs->tabText(0), "Algemeen");
  // Every source of the year stands on the sheet, on its own button or on a group's line.
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
    TKasvoloButton* b = sheet.ButtonOfBron(bron);
    ASSERT_NE(b, nullptr) << book.Bronnen[bron].Naam;
    EXPECT_TRUE(b->isVisible()) << book.Bronnen[bron].Naam;
  }
  int groups = 0;
  for (int i = 1; i <= sheet.ButtonCount(); ++i)
    if (sheet.Button(i)->Kind == bkGroep) {
      ++groups;
      EXPECT_NE(sheet.Button(i)->Bedrag(), 0) << sheet.Button(i)->Line1();
    }
  EXPECT_EQ(groups, 3);
  TKasvoloButton* betaal = sheet.ButtonOfBron(1);
  EXPECT_EQ(betaal->Line1(), "Betaalrekening");
  EXPECT_DOUBLE_EQ(betaal->Bedrag(), BronYearSaldo(book, 1, 2024));
  QApplication::processEvents();
  test::SaveShot(&sheet, "werkblad_voorbeeld");
}

}  // namespace
}  // namespace kv
