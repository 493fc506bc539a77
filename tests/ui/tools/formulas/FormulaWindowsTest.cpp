// The formula editor and the formula list in the running program: the ribbon's "Nieuw/Wijzigen"
// makes a formula with its lines (refusing "=" on an earlier line) whose button the user then
// places; a formula button's menu opens the editor, deletes the formula and opens the list on
// it; the details mode opens the list on a clicked button; the ribbon's "Overzicht" lists the
// formulas of the period, shows a calculation, recomputes the running year for a new date,
// charts the marked rows as bars for one year and the course of a formula up to today, and edits
// the formula of a cell (with screenshots of both windows). The editor's line takes a source from
// its tree and a typed day count, and Enter in its name moves on; the list's computing shows a
// progress window, and its commands take the dark style's pictures. The line's date and year are
// the program's date field (typing, bounds, the calendar, the field's warnings) and year selector;
// the editor stops at the 40 lines a formula holds.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "../../mainwindow/MainCommandsFixture.h"
#include "../../mainwindow/PlacingUtil.h"
#include "PdfTools.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZFormules.h"
#include "engine/core/KZAppState.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "engine/platform/KVFormatSettings.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TLoadProgressForm.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TYearSelector.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "ui/platform/QtCanvas.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/formulas/TEditFormulesForm.h"
#include "ui/tools/formulas/TFormulaList.h"
#include "ui/tools/choosers/TNewItemForm.h"

namespace kv {
using test::MainCommands;

namespace {

// "Nieuw" in the formula editor, answered with the name `naam`.
void NewFormulaNamed(TEditFormulesForm* w, const char* naam) {
  test::WhenModalShows([naam](QWidget* d) {
    auto* ask = qobject_cast<TNewItemForm*>(d);
    ASSERT_NE(ask, nullptr);
    ask->NewItemCB->setEditText(naam);
    ask->NieuwBut->click();
  });
  w->NieuwBut->click();
}

// A number line of the test's formulas.
FormulaTerm FormulaWindowsGetal(double value, uint8_t op) {
  FormulaTerm t;
  t.Type = 4;
  t.SaldoType = 1;
  t.Constante = value;
  t.Bewerkingsteken = op;
  return t;
}

// A formula of the test: a button on the current page when `button`, placed at (40, 40).
int AddFormulaWindowsFormula(TKasvoloMainForm& form, const std::string& naam, int year, double value, bool button) {
  Book& b = form.run.book;
  WFormula f;
  f.Jaar = static_cast<uint16_t>(year);
  f.Naam = naam;
  f.Decimalen = 2;
  f.Button = button ? 1 : 0;
  f.SubPagina = button ? std::max<uint8_t>(form.run.session.DefaultSubPagina, 1) : 0;
  f.ButtonX = 40;
  f.ButtonY = 40;
  f.TermCount = 1;
  f.Terms[0] = FormulaWindowsGetal(value, 5);
  const int index = b.Formules.Add(f);
  form.MainView->Werkblad->MaakJaarButtons(form.run.session.CurBoekjaar);
  form.MainView->ActionsListener().Follow();
  return index;
}

TKasvoloButton* FormulaButtonOf(TKasvoloMainForm& form, int formula) {
  TWerkblad* w = form.MainView->Werkblad;
  for (int i = 1; i <= w->ButtonCount(); ++i)
    if (w->Button(i)->Kind == bkFormule && w->Button(i)->Index == formula) return w->Button(i);
  return nullptr;
}

// The shown row of the list whose name cell starts with `naam`; -1 when none.
int FormulaListRow(const TFormulaList& w, const std::string& naam) {
  const TKVGridModel& m = w.FMDG->Model();
  for (int r = 1; r < m.GetRows(); ++r)
    if (VarToStr(m.CellData(0, m.GetDataRow(r)), m.FormatSettings).rfind(naam + " (", 0) == 0) return r;
  return -1;
}

// The right click on a formula button and `choice` from its menu.
void FormulaWindowsPopup(TKasvoloButton* b, const char* choice) {
  bool chosen = false;
  std::function<void(int)> wait = [&](int tries) {
    QTimer::singleShot(10, [&, tries]() {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) {
        if (tries > 0) wait(tries - 1);
        return;
      }
      QAction* item = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8(choice)) item = a;
      ASSERT_NE(item, nullptr) << choice;
      EXPECT_TRUE(item->isEnabled()) << choice;
      chosen = true;
      item->trigger();
      menu->close();
    });
  };
  wait(3000);
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  ASSERT_TRUE(test::RunUntil([&]() { return chosen; }, test::kPatienceMs));
}

// What a progress window showed at one of its steps.
struct FormulaProgressSample {
  QString Title, General, Action;
  bool FileLine = false;
  int Bar = 0;
};

// Samples every progress window of `owner` each time events run while `work` runs.
std::vector<FormulaProgressSample> FormulaProgressDuring(QWidget* owner, const std::function<void()>& work) {
  std::vector<FormulaProgressSample> samples;
  QTimer sampler;
  sampler.setInterval(0);
  QObject::connect(&sampler, &QTimer::timeout, [&]() {
    for (TLoadProgressForm* p : owner->findChildren<TLoadProgressForm*>())
      if (p->isVisible())
        samples.push_back({p->windowTitle(), p->GeneralLabel->text(), p->AktieLabel->text(),
                           p->FilenaamLabel->isVisible() || p->Label2->isVisible(), p->PBar->value()});
  });
  sampler.start();
  work();
  sampler.stop();
  return samples;
}

}  // namespace

TEST_F(MainCommands, TheRibbonsFormulaEditorMakesAFormulaWhoseButtonTheUserPlaces) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const int before = b.Formules.Count();
  bool done = false;
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&]() { Run(*form, "BewerkFormules"); }, [&](TEditFormulesForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Formules " + std::to_string(year));
    EXPECT_EQ(w->EditYear, year);
    // "Nieuw": the name asked for, then a formula of two lines: 12 * 4.
    test::WhenModalShows([](QWidget* d) {
      auto* ask = qobject_cast<TNewItemForm*>(d);
      ASSERT_NE(ask, nullptr);
      EXPECT_EQ(ask->windowTitle(), "Nieuwe Formule");
      ask->NewItemCB->setEditText("Proef formule");
      ask->NieuwBut->click();
    });
    w->NieuwBut->click();
    ASSERT_GT(w->FormulaIndex, before);
    EXPECT_EQ(w->OmschrEd->text(), "Proef formule");
    EXPECT_TRUE(w->ShowAsButtonCB->isChecked()) << "a new formula of the current year is a button";
    EXPECT_EQ(w->FormList->count(), 1) << "only \"<Nieuwe regel>\"";
    const auto numberLine = [&](const char* value, int op) {
      w->Button7->click();
      w->ConstRB->click();
      w->ConstEd->setText(value);
      emit w->ConstEd->textEdited(w->ConstEd->text());
      w->TTypeCB->setCurrentIndex(op);
      emit w->TTypeCB->activated(op);
    };
    numberLine("12", 4);  // "="
    w->FormList->setCurrentRow(1);  // "<Nieuwe regel>": the next line is appended
    numberLine("4", 2);             // "*"
    ASSERT_EQ(w->Lines().Count, 2);
    EXPECT_EQ(w->FormList->item(0)->text().toStdString(), FormulaTermToText(b, s, w->Lines().Line(1)));
    EXPECT_EQ(w->ErrorLabel->text().toStdString(), FormulaErrorText(3));
    test::SaveShot(w, "formula_editor");

    // "=" on the first line is refused, the window stays.
    w->OKBut->click();
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_NE(host.LastBox().message.find("De formule wordt niet opgeslagen!"), std::string::npos);
    EXPECT_EQ(b.Formules[w->FormulaIndex].TermCount, 0);
    host.Clear();
    // "*" on the first line, and the last one's "*" becomes "=" when stored.
    w->SelectLine(1);
    w->TTypeCB->setCurrentIndex(2);
    emit w->TTypeCB->activated(2);
    EXPECT_EQ(w->ErrorLabel->text(), "");
    w->OKBut->click();
    done = true;
  }));
  ASSERT_TRUE(done);
  ASSERT_EQ(b.Formules.Count(), before + 1);
  const int f = b.Formules.Count();
  const WFormula& r = b.Formules[f];
  EXPECT_EQ(r.Naam, "Proef formule");
  ASSERT_EQ(r.TermCount, 2);
  EXPECT_EQ(r.Terms[0].Bewerkingsteken, 3);
  EXPECT_EQ(r.Terms[1].Bewerkingsteken, 5);
  EXPECT_EQ(CalcFormulaForYear(b, s, f, year), 48);
  // The new button waits for its place, in sight over the other buttons.
  QApplication::processEvents();
  EXPECT_EQ(s.AppState, asPlaatsFormules);
  EXPECT_EQ(s.SelFormule, f);
  TKasvoloButton* button = FormulaButtonOf(*form, f);
  ASSERT_NE(button, nullptr);
  bool told = false;
  for (const std::string& m : host.Messages()) told = told || m == "Plaats nu de nieuwe Formule(s) op de gewenste lokatie";
  EXPECT_TRUE(told);
  EXPECT_TRUE(test::ShownOnTop(button)) << "the waiting button is not hidden under another";
  // The user moves the mouse to an empty spot and clicks: the button is placed there.
  TWerkblad& sheet = *form->MainView->Werkblad;
  const QPoint spot = test::FreeSpot(sheet, button);
  ASSERT_FALSE(spot.isNull());
  test::MoveAndClick(sheet.MFPaintbox, spot);
  QApplication::processEvents();
  EXPECT_EQ(s.AppState, asNieuweOS);
  button = FormulaButtonOf(*form, f);
  ASSERT_NE(button, nullptr);
  EXPECT_NE(b.Formules[f].ButtonX, -1) << "placed";
  EXPECT_LE(std::abs(button->geometry().right() + 1 - spot.x()), 10) << "where the mouse was";
  EXPECT_LE(std::abs(button->geometry().bottom() + 1 - spot.y()), 10);
  EXPECT_TRUE(test::ShownOnTop(button));
  form->run.SaveOnClose = false;
  form->close();
}

// The number of a number line typed as a user types: letters or a mistyped number are refused with
// the field's name when the formula is stored or another line is shown; the editor stays on the
// line with what was typed, and nothing of the formula is stored. Mended, it is stored as typed
// (the field is not written over while the user types: "40," stays "40," before the "5").
TEST_F(MainCommands, TheNumberOfAFormulaLineRefusesWhatIsNoNumberWithItsName) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int before = b.Formules.Count();
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&]() { Run(*form, "BewerkFormules"); }, [&](TEditFormulesForm* w) {
    NewFormulaNamed(w, "Getal formule");
    ASSERT_GT(w->FormulaIndex, before);
    // Two number lines, "12 * 4"; the second typed as "4O" (the letter O).
    const auto numberLine = [&](const QString& typed, int op) {
      w->Button7->click();
      w->ConstRB->click();
      w->TTypeCB->setCurrentIndex(op);
      emit w->TTypeCB->activated(op);
      QTest::mouseClick(w->ConstEd, Qt::LeftButton);
      QTest::keyClick(w->ConstEd, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(w->ConstEd, typed);
    };
    numberLine("12", 2);
    w->FormList->setCurrentRow(1);
    numberLine("4O", 4);
    const int shownLine = w->FormList->currentRow();
    for (const char* how : {"OK", "another line"}) {
      SCOPED_TRACE(how);
      host.Clear();
      if (std::string(how) == "OK") {
        w->OKBut->click();
      } else {
        w->FormList->setCurrentRow(0);
      }
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->FormList->currentRow(), shownLine) << "the line typed in stays shown";
      EXPECT_EQ(w->ConstEd->text(), "4O");
      EXPECT_EQ(host.Messages(), std::vector<std::string>{"Het veld \"Getal\" bevat geen geldig getal: \"4O\"."});
      EXPECT_EQ(b.Formules[w->FormulaIndex].TermCount, 0) << "nothing stored";
    }
    QTest::keyClick(w->ConstEd, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->ConstEd, "40,5");
    EXPECT_EQ(w->ConstEd->text(), "40,5");
    host.Clear();
    w->OKBut->click();
    EXPECT_FALSE(w->isVisible()) << ::testing::PrintToString(host.Messages());
  }));
  const WFormula& r = b.Formules[b.Formules.Count()];
  ASSERT_EQ(r.TermCount, 2);
  EXPECT_EQ(r.Terms[1].Constante, 40.5);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, AFormulaButtonsMenuEditsDeletesAndDetailsItsFormula) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int f = AddFormulaWindowsFormula(*form, "Knop formule", s.CurBoekjaar, 7, true);
  TKasvoloButton* button = FormulaButtonOf(*form, f);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());

  // "Formule wijzigen": the editor on this formula; a new name is stored.
  bool edited = false;
  test::WhenShown<TEditFormulesForm>([&](TEditFormulesForm* w) {
    EXPECT_EQ(w->FormulaIndex, f);
    EXPECT_EQ(w->OmschrEd->text(), "Knop formule");
    w->OmschrEd->setText("Knop hernoemd");
    w->OKBut->click();
    edited = true;
  });
  FormulaWindowsPopup(button, "Formule wijzigen");
  ASSERT_TRUE(test::RunUntil([&]() { return edited && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(b.Formules[f].Naam, "Knop hernoemd");

  // "Details": the list opens on the formula, its calculation shown.
  int detail = -1;
  test::WhenShown<TFormulaList>([&](TFormulaList* w) {
    detail = w->State.DetailFormula;
    EXPECT_EQ(s.AppState, asNieuweOS);
    w->reject();
  });
  button = FormulaButtonOf(*form, f);
  ASSERT_NE(button, nullptr);
  FormulaWindowsPopup(button, "Details");
  ASSERT_TRUE(test::RunUntil([&]() { return detail >= 0 && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(detail, f);

  // "Verwijderen": the editor asks, and only this formula goes.
  const int count = b.Formules.Count();
  host.Answer(mrYes);
  bool asked = false;
  test::WhenShown<TEditFormulesForm>([&](TEditFormulesForm* w) {
    ASSERT_TRUE(test::RunUntil([&]() { return !host.Boxes().empty(); }, test::kPatienceMs));
    EXPECT_EQ(host.LastBox().message, DeleteFormulaQuestion("Knop hernoemd"));
    asked = true;
    w->CancelBut->click();
  });
  button = FormulaButtonOf(*form, f);
  ASSERT_NE(button, nullptr);
  FormulaWindowsPopup(button, "Verwijderen");
  ASSERT_TRUE(test::RunUntil([&]() { return asked && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(b.Formules.Count(), count - 1);
  EXPECT_EQ(FindFormulaByName(b, "Knop hernoemd", s.CurBoekjaar), -1);
  // The worksheet follows once the editor's closing is over.
  EXPECT_TRUE(test::RunUntil([&]() { return FormulaButtonOf(*form, f) == nullptr; }, test::kPatienceMs))
      << "the worksheet follows";
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheEditAndDetailsModesOpenTheirWindowsOnTheClickedFormula) {
  auto form = Start({book});
  Session& s = form->run.session;
  const int f = AddFormulaWindowsFormula(*form, "Modus formule", s.CurBoekjaar, 3, true);
  // "Wijzig Bron": the editor on the clicked formula.
  Run(*form, "st_BronWijzig");
  EXPECT_EQ(s.AppState, asWijzig);
  int edited = -1;
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&]() { test::Click(FormulaButtonOf(*form, f), QPoint(8, 8)); },
                                                   [&](TEditFormulesForm* w) {
                                                     edited = w->FormulaIndex;
                                                     w->reject();
                                                   }));
  EXPECT_EQ(edited, f);
  ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  // "Formule details": the list on it.
  Run(*form, "st_FormulaDetails");
  EXPECT_EQ(s.AppState, asFormuleDetails);
  int detail = -1;
  ASSERT_TRUE(test::DriveWindow<TFormulaList>([&]() { test::Click(FormulaButtonOf(*form, f), QPoint(8, 8)); },
                                              [&](TFormulaList* w) {
                                                detail = w->State.DetailFormula;
                                                w->reject();
                                              }));
  EXPECT_EQ(detail, f);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFormulaListShowsComputesChartsAndEditsTheFormulasOfItsPeriod) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  ASSERT_GT(year, b.FirstBoekjaar) << "the sample book has an earlier year";
  AddFormulaWindowsFormula(*form, "Lijst", year - 1, 10, false);
  const int current = AddFormulaWindowsFormula(*form, "LIJST", year, 30, false);
  // The evaluation date's day number: what a new "Huidige datum" changes.
  const int datum = AddFormulaWindowsFormula(*form, "Datum", year, 0, false);
  b.Formules[datum].Terms[0].SaldoType = 2;
  b.Formules[datum].Decimalen = 0;

  bool done = false;
  ASSERT_TRUE(test::DriveWindow<TFormulaList>([&]() { Run(*form, "FormulaListAction"); }, [&](TFormulaList* w) {
    EXPECT_EQ(w->windowTitle(), "Formulelijst");
    // One period year: show the year before too.
    w->StartJaarCB->setCurrentIndex(w->StartJaarCB->findText(QString::number(year - 1)));
    emit w->StartJaarCB->activated(w->StartJaarCB->currentIndex());
    ASSERT_EQ(w->State.StartYear, year - 1);
    ASSERT_EQ(w->State.EndYear, year);
    TKVGridModel& m = w->FMDG->Model();
    const int row = FormulaListRow(*w, "LIJST");
    ASSERT_GT(row, 0) << "both years' formulas share one row";
    double v = 0;
    ASSERT_TRUE(VarToNumber(m.CellData(2, m.GetDataRow(row)), m.FormatSettings, v));
    EXPECT_EQ(v, 10);
    ASSERT_TRUE(VarToNumber(m.CellData(3, m.GetDataRow(row)), m.FormatSettings, v));
    EXPECT_EQ(v, 30);

    // A click on the current year's cell shows its calculation.
    m.SetCurrentCell(3, row);
    w->CellClick();
    EXPECT_EQ(w->State.DetailFormula, current);
    EXPECT_EQ(w->FormNameLabel->text(), "Formule: LIJST");
    EXPECT_TRUE(w->BewerkFormule->isEnabled());
    test::SaveShot(w, "formula_list");

    // A new "Huidige datum": only the running year's formulas again.
    const int used = w->State.CacheUsed;
    int running = 0;
    for (const WFormula& f : b.Formules) running += f.Jaar == s.SelBoekjaar ? 1 : 0;
    const TDateTime date = EncodeDate(s.SelBoekjaar, 2, 3);
    w->SetFormulaDate(date);
    EXPECT_EQ(w->State.CacheUsed, used + (s.SelBoekjaar >= year - 1 && s.SelBoekjaar <= year ? running : 0));
    if (s.SelBoekjaar == year) {
      const int datumRow = FormulaListRow(*w, "Datum");
      ASSERT_TRUE(VarToNumber(m.CellData(3, m.GetDataRow(datumRow)), m.FormatSettings, v));
      EXPECT_EQ(v, date);
    }

    // The marked rows per year: lines over two years.
    bool charted = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      EXPECT_TRUE(chart->Graf_Type_lijn->isChecked());
      EXPECT_EQ(chart->GrafitBox1->GrafIt().Data.PointsPerSeries, 2);
      test::SaveShot(chart, "formula_list_years_chart");
      charted = true;
      chart->reject();
    });
    m.SetCurrentCell(3, row);
    w->FormulaList_Graf->trigger();
    ASSERT_TRUE(charted);

    // The course of the shown formula up to today, one point every 31 days.
    ASSERT_LE(year, YearOf(s.Today())) << "the sample book's current year has begun";
    int points = 0;
    double lastX = 0;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& g = chart->GrafitBox1->GrafIt();
      points = g.Data.PointsPerSeries;
      EXPECT_EQ(chart->windowTitle(), "Formule waardeverloop");
      EXPECT_EQ(g.Settings.XAsDateTime, 1);
      test::SaveShot(chart, "formula_list_course_chart");
      chart->reject();
    });
    w->VerloopFreqUD->setValue(31);
    m.SetCurrentCell(3, row);
    w->CellClick();
    const TFormulaChart course = FormulaCourseChart(b, s, w->State, m, 3, 3, row, s.Today());
    ASSERT_EQ(course.Points.size(), 1u);
    lastX = course.Points[0].back().first;
    w->Frm_Grafiek_details->trigger();
    EXPECT_EQ(points, course.PointsPerSeries);
    EXPECT_EQ(lastX, std::min(DateOf(s.Today()), EncodeDate(year, 12, 31))) << "it ends on its end date";

    // On paper: the table under the date the running year's formulas use, and the calculation.
    {
      const fs::path pdf = test::ShotPath("formula_list_table.pdf");
      test::PrinterToPdf toPdf(pdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintTable());
      const QStringList missing = test::MissingFromPrint(pdf, {&w->FMDG->Model()}, {w->windowTitle()});
      EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
      const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
      EXPECT_NE(text.find("Formulelijst"), std::string::npos);
      EXPECT_NE(text.find("Datum gebruikt voor formule berekeningen in " + std::to_string(year)), std::string::npos);
      EXPECT_NE(text.find("LIJST"), std::string::npos);
    }
    {
      m.SetCurrentCell(3, row);
      w->CellClick();
      const fs::path pdf = test::ShotPath("formula_list_calculation.pdf");
      test::PrinterToPdf toPdf(pdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintCalculation());
      const QStringList missing = test::MissingFromPrint(
          pdf, {&w->FDGrid->Model()}, {"Formule Berekening", w->FormNameLabel->text() + ", " + w->FormYearLabel->text()});
      EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
      const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
      EXPECT_NE(text.find("Formule Berekening"), std::string::npos);
      EXPECT_NE(text.find("Formule: LIJST, Boekjaar: " + std::to_string(year)), std::string::npos);
      EXPECT_NE(text.find("Uitkomst"), std::string::npos);
    }

    // "Wijzigen" on the cell: the editor on that formula; the table follows its new value.
    test::WhenShown<TEditFormulesForm>([&](TEditFormulesForm* e) {
      EXPECT_EQ(e->FormulaIndex, current);
      e->SelectLine(1);
      e->ConstEd->setText("45");
      emit e->ConstEd->textEdited(e->ConstEd->text());
      e->OKBut->click();
    });
    m.SetCurrentCell(3, row);
    w->BewerkFormule->trigger();
    ASSERT_TRUE(VarToNumber(m.CellData(3, m.GetDataRow(FormulaListRow(*w, "LIJST"))), m.FormatSettings, v));
    EXPECT_EQ(v, 45);

    // One year: the marked rows chart as bars.
    w->EindJaarCB->setCurrentIndex(0);
    emit w->EindJaarCB->activated(0);
    ASSERT_EQ(w->State.EndYear, year - 1);
    bool bars = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      bars = chart->Graf_type_bar->isChecked();
      chart->reject();
    });
    w->FormulaList_Graf->trigger();
    EXPECT_TRUE(bars);
    done = true;
    w->reject();
  }));
  ASSERT_TRUE(done);
  EXPECT_EQ(s.AppState, asNieuweOS);
  form->run.SaveOnClose = false;
  form->close();
}

// A line's source comes from the box or from the tree beside it; the day count of a future balance
// is typed, held within its up-down's bounds and refused when it is no whole number; Enter in the
// name moves on instead of pressing "&OK".
TEST_F(MainCommands, TheFormulaLineTakesATreesSourceAndATypedDayCount) {
  auto form = Start({book});
  Book& b = form->run.book;
  bool done = false;
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&]() { Run(*form, "BewerkFormules"); }, [&](TEditFormulesForm* w) {
    NewFormulaNamed(w, "Vooruit");
    const int f = w->FormulaIndex;
    ASSERT_GT(f, 0);
    // The box lists the year's sources; the new line takes the one it shows.
    const TBronList& sources = w->BronCB->List();
    ASSERT_GE(sources.size(), 2u);
    for (const TBronListItem& item : sources) EXPECT_TRUE(b.Bronnen[item.BronNr].ActiveIn(w->EditYear)) << item.BronNr;
    w->Button7->click();
    ASSERT_EQ(w->Lines().Count, 1);
    EXPECT_EQ(w->Lines().Line(1).Type, 1);
    EXPECT_EQ(w->Lines().Line(1).TypeNummer, w->BronCB->BronNrSelected());
    EXPECT_TRUE(w->BronTree->isEnabled());
    // A source chosen in the tree goes into the box and the line.
    const int other = sources.front().BronNr == w->BronCB->BronNrSelected() ? sources.back().BronNr
                                                                             : sources.front().BronNr;
    w->BronTree->OnSelectionChanged(other);
    EXPECT_EQ(w->BronCB->BronNrSelected(), other);
    EXPECT_EQ(w->BronTree->BronSelected, other);
    EXPECT_EQ(w->Lines().Line(1).TypeNummer, other);

    // "Toekomstig Saldo" over a number of days: the typed count, kept within 366.
    const int future = w->STypeCB->findText("Toekomstig Saldo");
    ASSERT_GE(future, 0);
    w->STypeCB->setCurrentIndex(future);
    emit w->STypeCB->activated(future);
    ASSERT_EQ(w->Lines().Line(1).SaldoType, 8);
    ASSERT_TRUE(w->DeltaDEd->isVisibleTo(w));
    EXPECT_TRUE(w->DeltaDUD->isVisibleTo(w));
    EXPECT_TRUE(w->HDateRB->isChecked());
    // Keys reach the window once it is the active one.
    w->activateWindow();
    ASSERT_TRUE(test::RunUntil([&]() { return w->isActiveWindow(); }, test::kPatienceMs));
    w->DeltaDEd->setFocus();
    w->DeltaDEd->selectAll();
    QTest::keyClicks(w->DeltaDEd, "400");
    EXPECT_EQ(w->DeltaDUD->value(), 366);
    EXPECT_EQ(w->DeltaDEd->text(), "366");
    EXPECT_EQ(w->Lines().Line(1).Constante, -366);
    // Text that is no number is refused and the line keeps its count.
    host.Clear();
    w->DeltaDEd->selectAll();
    QTest::keyClicks(w->DeltaDEd, "x");
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_EQ(host.LastBox().message, "Geen getal ingevoerd!");
    EXPECT_EQ(w->Lines().Line(1).Constante, -366);
    // A day of the month: at most 31, counted forward.
    w->DVDRB->click();
    EXPECT_EQ(w->DeltaDUD->maximum(), 31);
    w->DeltaDEd->setFocus();
    w->DeltaDEd->selectAll();
    QTest::keyClicks(w->DeltaDEd, "12");
    EXPECT_EQ(w->Lines().Line(1).Constante, 12);
    EXPECT_EQ(w->FormList->item(0)->text().toStdString(), FormulaTermToText(b, form->run.session, w->Lines().Line(1)));

    // Enter in the name moves on: nothing is stored and the window stays.
    w->OmschrEd->setFocus();
    QTest::keyClick(w->OmschrEd, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->focusWidget(), w->OmschrEd);
    EXPECT_EQ(b.Formules[f].TermCount, 0);
    test::SaveShot(w, "formula_editor_day_count");
    w->OKBut->click();
    done = true;
  }));
  ASSERT_TRUE(done);
  const WFormula& r = b.Formules[b.Formules.Count()];
  ASSERT_EQ(r.TermCount, 1);
  EXPECT_EQ(r.Terms[0].SaldoType, 8);
  EXPECT_EQ(r.Terms[0].Constante, 12);
  form->run.SaveOnClose = false;
  form->close();
}

// Filling the table shows "Formules berekenen" with each formula and year as it is computed, and the
// course chart "Formule punten berekenen" with each date; both windows are gone afterwards.
TEST_F(MainCommands, TheFormulaListShowsItsProgressWhileItComputes) {
  auto form = Start({book});
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  AddFormulaWindowsFormula(*form, "Eerste", year, 1, false);
  AddFormulaWindowsFormula(*form, "Tweede", year, 2, false);
  bool done = false;
  ASSERT_TRUE(test::DriveWindow<TFormulaList>([&]() { Run(*form, "FormulaListAction"); }, [&](TFormulaList* w) {
    const std::vector<FormulaProgressSample> table = FormulaProgressDuring(w, [&]() { w->FillList(); });
    ASSERT_FALSE(table.empty());
    std::vector<std::string> items;
    int bar = 0;
    for (const FormulaProgressSample& p : table) {
      EXPECT_EQ(p.Title, "Formules berekenen");
      EXPECT_EQ(p.General, "Formules berekenen");
      EXPECT_FALSE(p.FileLine) << "the file line is hidden";
      EXPECT_GE(p.Bar, bar);
      EXPECT_LE(p.Bar, 100);
      bar = p.Bar;
      items.push_back(p.Action.toStdString());
    }
    const std::string y = " - " + std::to_string(year);
    EXPECT_NE(std::find(items.begin(), items.end(), "Eerste" + y), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Tweede" + y), items.end());
    EXPECT_TRUE(w->findChildren<TLoadProgressForm*>().isEmpty());

    // The course of a formula, date by date.
    TKVGridModel& m = w->FMDG->Model();
    const int row = FormulaListRow(*w, "Eerste");
    ASSERT_GT(row, 0);
    m.SetCurrentCell(w->State.YearColumn(year), row);
    w->CellClick();
    ASSERT_GT(w->State.DetailFormula, 0);
    test::WhenShown<TGrafForm>([](TGrafForm* chart) { chart->reject(); });
    const std::vector<FormulaProgressSample> course =
        FormulaProgressDuring(w, [&]() { w->Frm_Grafiek_details->trigger(); });
    ASSERT_FALSE(course.empty());
    for (const FormulaProgressSample& p : course) {
      EXPECT_EQ(p.Title, "Formules berekenen");
      EXPECT_EQ(p.General, "Formule punten berekenen");
      EXPECT_FALSE(p.Action.isEmpty());
    }
    EXPECT_EQ(course.front().Action.toStdString(),
              FormatDateTime(s.Regional.UserFormatSettings.ShortDateFormat, EncodeDate(year, 1, 1),
                             s.Regional.UserFormatSettings));
    EXPECT_TRUE(w->findChildren<TLoadProgressForm*>().isEmpty());
    done = true;
    w->reject();
  }));
  ASSERT_TRUE(done);
  form->run.SaveOnClose = false;
  form->close();
}

// Under the dark style "Nieuw", "Wijzigen" and "Verwijderen" show the dark pictures: amber on a dark
// tile, not the light style's.
TEST_F(MainCommands, TheFormulaListsCommandsTakeTheDarkStylesPictures) {
  auto form = Start({book});
  AddFormulaWindowsFormula(*form, "Donker", form->run.session.CurBoekjaar, 1, false);
  QImage light[3];
  for (bool dark : {false, true}) {
    form->run.session.Regional.DarkMode = dark ? 1 : 0;
    ASSERT_TRUE(test::DriveWindow<TFormulaList>([&]() { Run(*form, "FormulaListAction"); }, [&](TFormulaList* w) {
      int k = 0;
      for (QAction* a : {w->frm_Nieuw, w->BewerkFormule, w->frm_verwijderen}) {
        const QImage img = w->RibPageControl1->RibbonImages()->Image(ActionImageIndex(a));
        if (!dark) {
          light[k] = img;
          EXPECT_EQ(test::AmberPixels(img), 0) << a->objectName().toStdString();
        } else {
          EXPECT_NE(img, light[k]) << a->objectName().toStdString();
          EXPECT_GT(test::AmberPixels(img), 20) << a->objectName().toStdString();
        }
        ++k;
      }
      w->reject();
    }));
  }
  form->run.SaveOnClose = false;
  form->close();
}

// The line's date is the program's date field and its year the program's year selector: a typed
// date goes into the line, a date outside the book years or no date at all meets the field's own
// warnings, "Datum in boekjaar" holds the field to the formula's year, the calendar picks a date,
// and a year figure takes its year from the selector, within the book years.
TEST_F(MainCommands, TheFormulaLinesDateAndYearAreTheProgramsDateFieldAndYearSelector) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int first = b.FirstBoekjaar, last = b.LastBoekjaar;
  ASSERT_LE(first, 2024);
  ASSERT_GE(last, 2024) << "today lies in the sample book's years";
  bool done = false;
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&]() { Run(*form, "BewerkFormules"); }, [&](TEditFormulesForm* w) {
    const int year = w->EditYear;
    ASSERT_GT(year, first) << "the sample book has an earlier year";
    NewFormulaNamed(w, "Op datum");
    ASSERT_GT(w->FormulaIndex, 0);
    // The preview stands on the worksheet's colour of the year.
    EXPECT_TRUE(w->Panel1->isVisibleTo(w));
    EXPECT_EQ(w->Panel1->palette().color(QPalette::Window),
              ToQColor(static_cast<TColor>(YearButtonStyleOf(b.Tables, year).BackgroundColor),
                       SystemColorsFromPalette(w->palette())));

    w->Button7->click();  // a source's "Saldo" on the evaluation date
    ASSERT_EQ(w->Lines().Count, 1);
    const FormulaTerm& line = w->Lines().Line(1);
    ASSERT_EQ(line.SaldoType, 5);
    EXPECT_TRUE(w->HDateRB->isChecked());
    EXPECT_FALSE(w->DateEd->isEnabled()) << "the evaluation date: no date of its own";
    EXPECT_EQ(w->DateEd->MinDate(), EncodeDate(first, 1, 1));
    EXPECT_EQ(w->DateEd->MaxDate(), EncodeDate(last, 12, 31));
    const auto lineDate = [&]() { return std::vector<int>{line.Jaar, line.Maand, line.Dag}; };
    const auto listShowsLine = [&]() {
      EXPECT_EQ(w->FormList->item(0)->text().toStdString(), FormulaTermToText(b, s, line));
    };

    // "Op datum": the line and the field take today.
    w->DateYearRB->click();
    EXPECT_EQ(lineDate(), (std::vector<int>{2024, 6, 15}));
    EXPECT_TRUE(w->DateEd->isEnabled());
    EXPECT_EQ(w->DateEd->DateEntered(), EncodeDate(2024, 6, 15));

    // Typed dates, as the keyboard gives them.
    w->activateWindow();
    ASSERT_TRUE(test::RunUntil([&]() { return w->isActiveWindow(); }, test::kPatienceMs));
    const auto typeDate = [&](const std::string& text) {
      w->DateEd->setFocus();
      QApplication::processEvents();
      w->DateEd->selectAll();
      QTest::keyClicks(w->DateEd, QString::fromStdString(text));
    };
    const auto leaveDate = [&]() {
      w->OmschrEd->setFocus();
      QApplication::processEvents();
      QApplication::processEvents();
    };
    host.Clear();
    typeDate("15-03-" + std::to_string(year));
    EXPECT_EQ(lineDate(), (std::vector<int>{year, 3, 15}));
    listShowsLine();
    leaveDate();
    EXPECT_TRUE(host.Boxes().empty());
    // A date before the book years: the field's warning, and the line takes the first day it allows.
    typeDate("01-01-1970");
    leaveDate();
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_NE(host.LastBox().message.find("valt niet binnen de toegestane termijn van"), std::string::npos)
        << host.LastBox().message;
    EXPECT_EQ(lineDate(), (std::vector<int>{first, 1, 1}));
    EXPECT_EQ(w->DateEd->DateEntered(), EncodeDate(first, 1, 1));
    // No date at all: refused, the line keeps its date.
    typeDate("15-03-" + std::to_string(year));
    host.Clear();
    typeDate("x");
    leaveDate();
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_EQ(host.LastBox().message, "De door u ingevoerde datum \"x\" is niet geldig! Oude datum terug gezet.");
    EXPECT_EQ(lineDate(), (std::vector<int>{year, 3, 15}));

    // "Datum in boekjaar": the field holds the formula's own year and a day and month suffice.
    w->HJCB->click();
    EXPECT_EQ(line.Jaar, -1);
    EXPECT_TRUE(w->DateEd->UseFixedYear());
    EXPECT_EQ(w->DateEd->FixedYear(), year);
    EXPECT_EQ(w->DateEd->MinDate(), EncodeDate(year, 1, 1));
    EXPECT_EQ(w->DateEd->MaxDate(), EncodeDate(year, 12, 31));
    host.Clear();
    typeDate("7-8");
    EXPECT_EQ(lineDate(), (std::vector<int>{-1, 8, 7}));
    leaveDate();
    EXPECT_TRUE(host.Boxes().empty());
    // The calendar beside the field: the next day picked.
    test::WhenModalShows([](QWidget* d) {
      auto* picker = qobject_cast<TCalForm*>(d);
      ASSERT_NE(picker, nullptr);
      QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
      QApplication::sendEvent(picker, &right);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(picker, &enter);
    });
    w->DateEd->DateButton()->click();
    EXPECT_EQ(lineDate(), (std::vector<int>{-1, 8, 8}));
    listShowsLine();
    test::SaveShot(w, "formula_editor_date");
    // Cleared, the line has the year of the formula again and the field all book years.
    w->HJCB->click();
    EXPECT_EQ(lineDate(), (std::vector<int>{year, 8, 8}));
    EXPECT_FALSE(w->DateEd->UseFixedYear());
    EXPECT_EQ(w->DateEd->MinDate(), EncodeDate(first, 1, 1));
    EXPECT_EQ(w->DateEd->MaxDate(), EncodeDate(last, 12, 31));

    // A year figure: the selector of the book years gives the line its year.
    const int endBalance = w->STypeCB->findText("Eindsaldo");
    ASSERT_GE(endBalance, 0);
    w->STypeCB->setCurrentIndex(endBalance);
    emit w->STypeCB->activated(endBalance);
    ASSERT_EQ(line.SaldoType, 2);
    EXPECT_EQ(w->DateYearRB->text(), "In jaar");
    EXPECT_TRUE(w->YearSelector->isVisibleTo(w));
    EXPECT_FALSE(w->DateEd->isVisibleTo(w));
    EXPECT_TRUE(w->YearSelector->isEnabled());
    EXPECT_EQ(w->YearSelector->StartYear(), first);
    EXPECT_EQ(w->YearSelector->EndYear(), last);
    EXPECT_EQ(w->YearSelector->Yearsel(), year);
    w->YearSelector->DownButton()->click();
    EXPECT_EQ(line.Jaar, year - 1);
    w->YearSelector->List()->setCurrentIndex(w->YearSelector->List()->count() - 1);
    emit w->YearSelector->List()->activated(w->YearSelector->List()->count() - 1);
    EXPECT_EQ(line.Jaar, last);
    w->YearSelector->UpButton()->click();
    EXPECT_EQ(line.Jaar, last) << "no year beyond the book";
    w->YearSelector->List()->setCurrentIndex(0);
    emit w->YearSelector->List()->activated(0);
    EXPECT_EQ(line.Jaar, first);
    listShowsLine();
    test::SaveShot(w, "formula_editor_year");
    // "Boekjaar": the year of the evaluation date, the selector out of use.
    w->HDateRB->click();
    EXPECT_EQ(line.Jaar, 0);
    EXPECT_FALSE(w->YearSelector->isEnabled());
    w->DateYearRB->click();
    w->YearSelector->List()->setCurrentIndex(0);
    emit w->YearSelector->List()->activated(0);
    w->OKBut->click();
    done = true;
  }));
  ASSERT_TRUE(done);
  const int f = FindFormulaByName(b, "Op datum", s.CurBoekjaar);
  ASSERT_GT(f, 0);
  ASSERT_EQ(b.Formules[f].TermCount, 1);
  EXPECT_EQ(b.Formules[f].Terms[0].SaldoType, 2);
  EXPECT_EQ(b.Formules[f].Terms[0].Jaar, first);
  form->run.SaveOnClose = false;
  form->close();
}

// "Regel invoegen" and "Formule invoegen" stop at the 40 lines a formula holds, saying so, and the
// 40 lines are stored with "=" on the last.
TEST_F(MainCommands, TheFormulaEditorStopsAtFortyLinesAndSaysSo) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  AddFormulaWindowsFormula(*form, "Kort", year, 1, false);
  const std::string warning = "Een formule kan niet meer dan 40 regels bevatten. De regels worden niet ingevoegd.";
  bool done = false;
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&]() { Run(*form, "BewerkFormules"); }, [&](TEditFormulesForm* w) {
    NewFormulaNamed(w, "Lang");
    ASSERT_GT(w->FormulaIndex, 0);
    for (int n = 1; n <= 40; ++n) w->Button7->click();
    ASSERT_EQ(w->Lines().Count, 40);
    // Nothing said yet but the reading's word on the computer's date.
    EXPECT_EQ(host.Count(), host.CountHolding("lijkt te liggen voor de laatste boeking"));
    w->Button7->click();
    EXPECT_EQ(w->Lines().Count, 40);
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_EQ(host.LastBox().message, warning);
    EXPECT_EQ(w->FormList->count(), 41) << "40 lines and \"<Nieuwe regel>\"";
    // Another formula's line would make 41: refused as well.
    host.Clear();
    bool chosen = false;
    test::WhenModalShows([&](QWidget* d) {
      ASSERT_EQ(d->objectName(), "CopyFormulaForm");
      auto* list = d->findChild<QListWidget*>("FormulaList");
      ASSERT_NE(list, nullptr);
      const QList<QListWidgetItem*> kort = list->findItems("Kort [" + QString::number(year) + "]", Qt::MatchExactly);
      ASSERT_EQ(kort.size(), 1);
      list->setCurrentItem(kort.front());
      d->findChild<QPushButton*>("OKBut")->click();
      chosen = true;
    });
    w->Button10->click();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(w->Lines().Count, 40);
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_EQ(host.LastBox().message, warning);
    w->OKBut->click();
    done = true;
  }));
  ASSERT_TRUE(done);
  const int f = FindFormulaByName(b, "Lang", year);
  ASSERT_GT(f, 0);
  ASSERT_EQ(b.Formules[f].TermCount, 40);
  EXPECT_EQ(b.Formules[f].Terms[39].Bewerkingsteken, 5);
  EXPECT_EQ(b.Formules[f].Terms[38].Bewerkingsteken, 1);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
