// The formula editor and the formula list in the running program: the ribbon's "Nieuw/Wijzigen"
// makes a formula with its lines (refusing "=" on an earlier line) whose button the user then
// places; a formula button's menu opens the editor, deletes the formula and opens the list on
// it; the details mode opens the list on a clicked button; the ribbon's "Overzicht" lists the
// formulas of the period, shows a calculation, recomputes the running year for a new date,
// charts the marked rows as bars for one year and the course of a formula up to today, and edits
// the formula of a cell (with screenshots of both windows).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "../mainwindow/MainCommandsFixture.h"
#include "PdfTools.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZFormules.h"
#include "engine/mainwindow/KZAppState.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/tools/TEditFormulesForm.h"
#include "ui/tools/TFormulaList.h"
#include "ui/tools/TNewItemForm.h"

namespace kv {
using test::MainCommands;

namespace {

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
  form.MainView->UpdateMainActions();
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
  // The new button waits for its place.
  EXPECT_EQ(s.AppState, asPlaatsFormules);
  EXPECT_EQ(s.SelFormule, f);
  ASSERT_NE(FormulaButtonOf(*form, f), nullptr);
  bool told = false;
  for (const std::string& m : host.Messages()) told = told || m == "Plaats nu de nieuwe Formule(s) op de gewenste lokatie";
  EXPECT_TRUE(told);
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
  EXPECT_EQ(FormulaButtonOf(*form, f), nullptr) << "the worksheet follows";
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

}  // namespace kv
