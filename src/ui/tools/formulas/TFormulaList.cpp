/*
 * Shows the book's formulas as a table with one column per book year, and beside it the
 * calculation behind the value in the current cell. The constructor only builds the widgets and
 * ribbon; FormShow restores the stored settings, settles the period and fills both grids. Commands
 * that change a formula open the editor modally, then clear the year's markers, refill the table
 * and show the current cell again. State carries the period, date, options and shown formula
 * between these steps. Until ready_ is set, clicks and book changes are ignored, and computing_
 * keeps a second fill from starting inside a running one.
 */
#include "ui/tools/formulas/TFormulaList.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>

#include "ui/components/controls/TFormHost.h"
#include "engine/components/chart/GrafitUtils.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TLoadProgressForm.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/formulas/TEditFormulesForm.h"

namespace kv {

namespace {

const QString kFormulaListProgress = QStringLiteral("Formules berekenen");

// Marks the window busy computing while it lives.
struct TFormulaListBusy {
  // Raises the flag for the life of the object. Guards on one flag must not nest, because the
  // inner one would lower it while the outer still runs.
  explicit TFormulaListBusy(bool& flag) : flag_(flag) { flag_ = true; }
  // Lowering the flag here also covers an exception thrown during the computing, which would
  // otherwise block every later FillList.
  ~TFormulaListBusy() { flag_ = false; }
  // A copy would lower the flag when it died, while the original still marks the work as running.
  TFormulaListBusy(const TFormulaListBusy&) = delete;
  TFormulaListBusy& operator=(const TFormulaListBusy&) = delete;

private:
  // A reference, so the flag has to outlive the guard; here it is the window's own computing_.
  bool& flag_;
};

// One colour per group of commands, written as 0xRRGGBB: editing, tools and charts.
constexpr QRgb kFormulaListEdit = 0x2E8B57, kFormulaListTools = 0x4F6272, kFormulaListChart = 0xD2691E;

// The values index kFormulaListGlyphs, so a new picture goes in at the same place in both lists
// and before fliCount, which is the number of pictures.
enum TFormulaListImage : int { fliNew, fliEdit, fliDelete, fliDate, fliPrint, fliPrintCalc, fliChart, fliCourse, fliCount };

// Same order as the enum above; the escapes are UTF-8 bytes of the characters drawn on the
// buttons.
constexpr TRibbonGlyph kFormulaListGlyphs[] = {
    {"+", kFormulaListEdit},              // fliNew
    {"\xE2\x9C\x8E", kFormulaListEdit},   // fliEdit
    {"\xE2\x9C\x97", kFormulaListEdit},   // fliDelete
    {"\xE2\x96\xA6", kFormulaListTools},  // fliDate
    {"P", kFormulaListTools},             // fliPrint
    {"\xE2\x88\x91", kFormulaListTools},  // fliPrintCalc
    {"\xE2\x88\xA0", kFormulaListChart},  // fliChart
    {"\xE2\x86\x97", kFormulaListChart},  // fliCourse
};
// Catches a missing or surplus entry, but not two entries that changed places.
static_assert(sizeof(kFormulaListGlyphs) / sizeof(kFormulaListGlyphs[0]) == fliCount, "one picture per index");

// Fills a chart of the list into the chart window's control.
void FormulaListFillChart(TGrafitBox& box, const TFormulaChart& c) {
  TGrafIt& g = box.GrafIt();
  // The chart is set up with at least one series and one point even when there is nothing to draw;
  // the real number of series is put in further down.
  const int series = std::max(1, static_cast<int>(c.SerieNames.size()));
  box.InitData(series, std::max(1, c.PointsPerSeries), false);
  // Labels, series and points count from 1 in the chart and from 0 in the vectors, hence the + 1
  // here and below.
  for (std::size_t p = 0; p < c.XLabels.size(); ++p) box.SetXLabel(static_cast<int>(p) + 1, c.XLabels[p]);
  for (std::size_t s = 0; s < c.SerieNames.size(); ++s) {
    g.Data.SerieNames[s + 1] = c.SerieNames[s];
    const auto& pts = c.Points[s];
    // Points past PointsPerSeries are left out, since InitData was told of no more than that.
    for (std::size_t p = 0; p < pts.size() && static_cast<int>(p) < c.PointsPerSeries; ++p) {
      // Without labels both numbers of a point are used, as x and y. With labels the position is
      // the x: the third point goes to place 3 and its first number is ignored.
      if (c.XLabels.empty())
        box.SetXYValue(static_cast<int>(s) + 1, static_cast<int>(p) + 1, pts[p].first, pts[p].second);
      else
        box.SetValue(static_cast<int>(s) + 1, static_cast<int>(p) + 1, pts[p].second);
    }
  }
  // Replaces the minimum of one given to InitData by the real count, so an empty chart ends with 0
  // series.
  g.Data.NumberOfSeries = static_cast<uint8_t>(c.SerieNames.size());
  g.Data.DefaultTitles.Header1 = c.Title;
  g.Data.DefaultTitles.Header2 = c.SubTitle;
  g.Data.DefaultTitles.YTitle = c.YTitle;
  g.Data.DefaultTitles.Y2Title.clear();
  g.Data.DefaultTitles.XTitle = c.XTitle;
}

// Fills the chart window with a chart of the list and shows it modally, the floating windows hidden.
void FormulaListShowChart(TGrafForm& form, const TFormulaChart& c) {
  TGrafitBox& box = *form.GrafitBox1;
  FormulaListFillChart(box, c);
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
  HideFloatingWindows();
  // Blocks until the window is closed, so the form and chart data can live on the caller's stack.
  form.exec();
}

}  // namespace

// The refill callback captures this and can only act once FormShow has set ready_; until then
// RefillAfterChange returns at once.
TFormulaList::TFormulaList(QWidget* owner, Book& book, Session& session, TFormulaListContext context, int startFormula)
    : TRibbonForm(owner, kFormulaListTag), book_(book), session_(session), ctx_(std::move(context)),
      refill_(this, book, TBookConcerns::All(), [this](const TBookChanges& changes) { RefillAfterChange(changes); }) {
  setObjectName("FormulaList");
  setWindowTitle("Formulelijst");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(700, 300);
  setProperty("HelpContext", kFormulaListHelp);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  State.StartFormula = startFormula;
  // Without the program's calendar the dates are read in the user's format, without holidays.
  ownKalender_.Opties = &book_.Opties;
  ownKalender_.Clock = &session_.Clock();
  ownKalender_.Fs = session_.Regional.UserFormatSettings;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;

  Splitter = new QSplitter(Qt::Horizontal, ClientArea());
  Splitter->setObjectName("Splitter");
  FMDG = new TKVGrid(fs, {}, Splitter);
  FMDG->setObjectName("FMDG");
  FMDG->Model().SortingAllowed = true;
  FMDG->Model().FiltersAllowed = false;
  FMDG->OnExportNumber = [](double value) { SendToCalculator(value); };
  // The clicked column and row are dropped because CellClick reads the current cell from the
  // model, which lets key presses and refills use the same path.
  connect(FMDG, &TKVGrid::CellClicked, this, [this](int, int) { CellClick(); });
  auto* detail = Named<QWidget>(Splitter, "DetailPanel");
  auto* detailLayout = new QVBoxLayout(detail);
  detailLayout->setContentsMargins(4, 0, 0, 0);
  FormNameLabel = Named<QLabel>(detail, "FormNameLabel");
  FormYearLabel = Named<QLabel>(detail, "FormYearLabel");
  HDateLabel = Named<QLabel>(detail, "HDateLabel");
  FDGrid = new TKVGrid(fs, {}, detail);
  FDGrid->setObjectName("FDGrid");
  FDGrid->OnExportNumber = [](double value) { SendToCalculator(value); };
  detailLayout->addWidget(FormNameLabel);
  detailLayout->addWidget(FormYearLabel);
  detailLayout->addWidget(HDateLabel);
  detailLayout->addWidget(FDGrid, 1);
  Splitter->addWidget(FMDG);
  Splitter->addWidget(detail);
  // The starting proportion of 3 to 2 between table and calculation; FormShow replaces it when a
  // usable panel width was stored.
  Splitter->setStretchFactor(0, 3);
  Splitter->setStretchFactor(1, 2);
  ClientLayout()->addWidget(Splitter, 1);
  BuildRibbon();
  resize(1100, 560);
}

TFormulaList::~TFormulaList() = default;

void TFormulaList::BuildRibbon() {
  NewRibbon(kFormulaListTag, session_.Regional, kFormulaListGlyphs, 0.5);
  // Each command gives the table the focus back after it ran.
  const auto then = [this](auto&& run) {
    // The command is captured by copy because the actions keep the result after BuildRibbon has
    // returned. The focus matters to FormKeyUp, which follows the current cell only while the
    // table has it.
    return [this, run]() {
      run();
      FMDG->setFocus();
    };
  };
  // Entries ending in true are the check boxes, whose handlers read isChecked; -1 stands where a
  // command has no picture.
  MakeActions({
      {&frm_Nieuw, "frm_Nieuw", "Nieuw", "Nieuwe formule in het boekjaar van de geselecteerde kolom", fliNew,
       then([this]() { NewFormula(); })},
      {&BewerkFormule, "BewerkFormule", "Wijzigen", "De formule van de geselecteerde cel wijzigen", fliEdit,
       then([this]() { EditFormula(); }), false, "Ctrl+W"},
      {&frm_verwijderen, "frm_verwijderen", "Verwijderen", "De formule van de geselecteerde cel verwijderen", fliDelete,
       then([this]() { DeleteFormula(); })},
      {&FormulaList_CurDate, "FormulaList_CurDate", "Huidige datum\r\nwijzigen",
       "De datum van de berekeningen in het lopende jaar kiezen", fliDate, then([this]() { ChangeDate(); })},
      {&FormulaList_Print, "FormulaList_Print", "Tabel\r\nprinten", "De tabel printen", fliPrint,
       then([this]() { PrintTable(); }), false, "Ctrl+P"},
      {&Frm_Details_print, "Frm_Details_print", "Berekening\r\nprinten", "De berekening printen", fliPrintCalc,
       then([this]() { PrintCalculation(); })},
      {&frm_gem, "frm_gem", "Gemiddelden", "Een kolom met de gemiddelden", -1, then([this]() {
         // The averages are part of the table, so this option refills it at once. The day-in-year
         // option below is only stored, as the course chart reads it when it is next made.
         State.Averages = frm_gem->isChecked();
         FillList();
       }),
       true},
      {&FormulaList_Graf, "FormulaList_Graf", "Geselecteerde\r\nformules", "Grafiek van de gemarkeerde formules",
       fliChart, then([this]() { YearsChart(); }), false, "Ctrl+G"},
      {&Frm_Grafiek_details, "Frm_Grafiek_details", "Verloop in\r\nBoekjaren",
       "Grafiek van het verloop van de getoonde formule", fliCourse, then([this]() { CourseChart(); })},
      {&Frm_DIJ, "Frm_DIJ", "Verloop versus dag in het jaar", "Eén lijn per boekjaar tegen de dag in het jaar", -1,
       then([this]() { State.DagInJaar = Frm_DIJ->isChecked(); }), true},
  });

  StartJaarCB = Named<QComboBox>(this, "StartJaarCB");
  EindJaarCB = Named<QComboBox>(this, "EindJaarCB");
  for (QComboBox* c : {StartJaarCB, EindJaarCB}) {
    c->setToolTip("Periode van startjaar t/m eindjaar selecteren");
    // The activated signal comes only from a choice by the user, so FillPeriodBoxes can refill and
    // select in these boxes without starting PeriodChanged again.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { PeriodChanged(); });
  }
  VerloopFreqUD = Named<QSpinBox>(this, "VerloopFreqUD");
  VerloopFreqUD->setRange(1, 31);
  VerloopFreqUD->setToolTip(
      "Hiermee stelt u in om de hoeveel dagen de formule berekend moet worden in de grafiek. Stel een hogere "
      "interval in als de grafiek te traag wordt.");
  // Also runs when FormShow sets the stored interval, provided that changes the box's value.
  connect(VerloopFreqUD, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { State.Interval = v; });

  TRibPage* page = RibPageControl1->AddPage("FormulesTab", "Formules");
  TRibPanel* periode = page->AddPanel("Periode_Panel", "Periode");
  filler_.AddControl(periode, NewLabelledBoxRow(periode, "StartRow", "Startjaar", 60, {StartJaarCB}, {70}), 140);
  filler_.AddControl(periode, NewLabelledBoxRow(periode, "EindRow", "Eindjaar", 60, {EindJaarCB}, {70}), 140);
  periode->SetCollapsedImageNumber(fliDate);
  AddButtons(page->AddPanel("Formule_Panel", "Formule"),
             {{frm_Nieuw, 'L'}, {BewerkFormule, 'L'}, {frm_verwijderen, 'L'}}, fliEdit);
  TRibPanel* opties = page->AddPanel("Opties_Panel", "Opties");
  AddButtons(opties, {{FormulaList_CurDate, 'L'}, {FormulaList_Print, 'L'}, {Frm_Details_print, 'L'}});
  filler_.AddControl(opties, NewActionCheckBox(frm_gem, opties, "frm_gemCB"), 110);
  opties->SetCollapsedImageNumber(fliPrint);
  TRibPanel* grafieken = page->AddPanel("Grafieken_Panel", "Grafieken");
  AddButtons(grafieken, {{FormulaList_Graf, 'L'}, {Frm_Grafiek_details, 'L'}});
  filler_.AddControl(grafieken,
                     NewLabelledBoxRow(grafieken, "IntervalRow", "Verloop interval (dagen):", 150, {VerloopFreqUD}, {50}),
                     210);
  filler_.AddControl(grafieken, NewActionCheckBox(Frm_DIJ, grafieken, "Frm_DIJCB"), 210);
  grafieken->SetCollapsedImageNumber(fliChart);
  FinishRibbon(kFormulaListHelp);
}

// ---- Showing and closing ------------------------------------------------------------------------

void TFormulaList::FormShow() {
  TRibbonForm::FormShow();
  try {
    CloseOnEscape = book_.Opties.EscCloseOverzicht;
    FormulaListPreparePrintSettings(book_);
    // Reads back what done wrote, and has to come before the widgets below are set from State.
    ReadFormulaListData(FormDataBuf, State, session_.CurBoekjaar);
    // A width that would leave either side 50 pixels or less is ignored, as is the 0 stored when
    // no size was known. In a window of 1100 a stored 400 gives 700 for the table and 400 for the
    // calculation.
    if (State.PanelWidth > 50 && State.PanelWidth < width() - 50)
      Splitter->setSizes({width() - State.PanelWidth, State.PanelWidth});
    VerloopFreqUD->setValue(State.Interval);
    Frm_DIJ->setChecked(State.DagInJaar);
    frm_gem->setChecked(State.Averages);
    // Must precede FillPeriodBoxes, which takes both the entries and the selection from the period
    // in State.
    SettleFormulaPeriod(book_, session_, State);
    FillPeriodBoxes();
    // The date starts at the default on every showing, whatever was chosen in the previous one.
    State.FormulaDate = DefaultFormulaDate(book_, session_.Today());
    State.DetailFormula = 0;
    ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
    ApplyGridSettings(*FMDG, book_.Opties, session_.ValutaMode);
    ApplyGridSettings(*FDGrid, book_.Opties, session_.ValutaMode);
    FMDG->Model().SetRealFixX(3);
    // Year 0 stands for all years here, so every formula is worked out afresh for the first fill.
    ClearFormulaMarkers(book_, 0);
    // Keeps CellClick and RefillAfterChange out while the table is being filled and has no settled
    // current cell.
    ready_ = false;
    FillList();
    TKVGridModel& m = FMDG->Model();
    // A starting formula is looked up by its main formula, which names the row, and by its own
    // year, which names the column.
    if (book_.Formules.Valid(State.StartFormula) && book_.Formules[State.StartFormula].Hoofdformule > 0) {
      // Row 0 is the heading, so a main formula without a shown row falls back to row 1.
      const int shown = std::max(1, m.ShownRowOf(book_.Formules[State.StartFormula].Hoofdformule));
      m.SetCurrentCell(State.YearColumn(book_.Formules[State.StartFormula].Jaar), shown);
      ready_ = true;
      // Asks for the starting formula itself instead of going through CellClick, so its
      // calculation appears even when the cursor fell back to row 1.
      ShowCalculation(State.StartFormula);
    } else {
      // Prefers the current book year and otherwise takes the last year shown: with a period of
      // 2019 to 2022 and current year 2023 the cursor starts in the 2022 column.
      const int col = session_.CurBoekjaar >= State.StartYear && session_.CurBoekjaar <= State.EndYear
                          ? State.YearColumn(session_.CurBoekjaar)
                          : State.YearColumn(State.EndYear);
      if (m.GetRows() > 1) m.SetCurrentCell(col, 1);
      // Has to be set before CellClick, which does nothing without it.
      ready_ = true;
      CellClick();
    }
    RibPageControl1->UpdateFonts();
    FMDG->setFocus();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFormulaListModule, "FormShow", e.what());
  }
}

void TFormulaList::done(int result) {
  // Closing may pass here more than once; the settings are written the first time only.
  if (!stored_) {
    stored_ = true;
    const QList<int> sizes = Splitter->sizes();
    // The second size is the calculation panel; 0 makes the next FormShow keep the default
    // proportion.
    State.PanelWidth = sizes.size() > 1 ? sizes[1] : 0;
    WriteFormulaListData(FormDataBuf, State);
  }
  TRibbonForm::done(result);
}

void TFormulaList::FormKeyUp(QKeyEvent* event) {
  // The ribbon's keyboard control first; a key it took does not go on to the table.
  TKZStandaardForm::FormKeyUp(event);
  if (RibPageControl1->KeyboardControlKeyReleased(event)) return;
  // The key may have moved the current cell, so the calculation follows it. Keys released in the
  // other grid or in a ribbon box leave it alone.
  if (FMDG->hasFocus()) CellClick();
}

// ---- The period and the table -------------------------------------------------------------------

void TFormulaList::FillPeriodBoxes() {
  const auto fill = [](QComboBox* c, int from, int to, int selected) {
    c->clear();
    for (int y = from; y <= to; ++y) c->addItem(QString::number(y));
    // The index is the distance from the first year listed; a year outside the list selects the
    // first entry.
    c->setCurrentIndex(selected >= from && selected <= to ? selected - from : 0);
  };
  // Each box is bounded by the other's year, so the start cannot pass the end. With a book of 2015
  // to 2024 and a period of 2018 to 2022, the start box lists 2015 to 2022 at index 3 and the end
  // box 2018 to 2024 at index 4.
  fill(StartJaarCB, book_.FirstBoekjaar, State.EndYear, State.StartYear);
  fill(EindJaarCB, State.StartYear, book_.LastBoekjaar, State.EndYear);
}

void TFormulaList::PeriodChanged() {
  // The end box still lists years from the old start year, so the end must be worked out before
  // StartYear changes. With a period of 2018 to 2022 in a book from 2015, choosing 2016 as start
  // gives 4 + 2018 = 2022 and then 1 + 2015 = 2016; the other order would turn the end into 2020.
  State.EndYear = EindJaarCB->currentIndex() + State.StartYear;
  State.StartYear = StartJaarCB->currentIndex() + book_.FirstBoekjaar;
  // The limits of both boxes moved with the period, so they are listed again before the table is
  // filled.
  FillPeriodBoxes();
  FillList();
  CellClick();
}

void TFormulaList::FillList() {
  // The progress window lets timers run between its steps: a refill they ask for waits for this
  // one.
  if (computing_) return;
  {
    // The guard, the hold on refills and the progress window all end with this block, before the
    // grid is measured and redrawn.
    const TFormulaListBusy busy(computing_);
    const TBookRefill::THold hold = refill_.Hold();
    TLoadProgressForm progress(this, kFormulaListProgress, 100, {.FileLine = false});
    progress.show();
    progress.Repaint();
    FillFormulaTable(book_, session_, State, FMDG->Model(),
                     [&progress](const std::string& item, int percent) { progress.Step(QStr(item), percent); });
  }
  // The calculation beside the table is not renewed here; callers follow up with CellClick or
  // ShowCalculation where it has to change.
  FMDG->ResetRowHeights();
  FMDG->AutoSizeGrid(false);
  FMDG->Invalidate();
  UpdateActions();
}

int TFormulaList::CurrentYear() const { return State.YearOfColumn(FMDG->Model().Col); }

void TFormulaList::CellClick() {
  if (!ready_) return;
  const TKVGridModel& m = FMDG->Model();
  // A click outside the year columns keeps the calculation already shown.
  if (!State.IsYearColumn(m.Col)) return;
  // FormulaAtCell gives 0 or less for a cell without a formula; that is passed on too, so the
  // panel does not keep showing the previous cell's formula.
  ShowCalculation(FormulaAtCell(book_, State, m, m.Col, m.Row));
}

void TFormulaList::ShowCalculation(int formula) {
  // State goes along because UpdateActions, called at the end, decides from its DetailFormula
  // which commands are enabled.
  const TFormulaCalcLabels labels = FillFormulaCalculation(book_, session_, State, formula, FDGrid->Model());
  FormNameLabel->setText(QStr(labels.Name));
  FormYearLabel->setText(QStr(labels.Year));
  HDateLabel->setText(QStr(labels.Date));
  FDGrid->ResetRowHeights();
  FDGrid->AutoSizeGrid(false);
  FDGrid->Invalidate();
  UpdateActions();
}

void TFormulaList::UpdateActions() {
  // These five commands need a shown formula, while the years chart only needs rows in the table.
  // Both conditions can change with a fill or a new cell, so FillList and ShowCalculation each end
  // here.
  const bool shown = State.DetailFormula > 0;
  for (QAction* a : {BewerkFormule, frm_Nieuw, frm_verwijderen, Frm_Details_print, Frm_Grafiek_details})
    a->setEnabled(shown);
  FormulaList_Graf->setEnabled(State.FormulaRows > 0);
}

// ---- Commands -----------------------------------------------------------------------------------

void TFormulaList::AfterEditor(int year) {
  // The markers go first, so that the fill works out this year's formulas again; other years keep
  // their values. The editor reports no result, so this also runs when nothing was changed.
  ClearFormulaMarkers(book_, year);
  FillList();
  CellClick();
}

void TFormulaList::NewFormula() {
  const int year = CurrentYear();
  // The name, mark and averages columns name no year of the period.
  if (year < State.StartYear || year > State.EndYear) return;
  if (!AskConfirmation(NewFormulaInYearQuestion(year))) return;
  // Formula 0 with doNew set makes the editor press its own new button for this year once it is
  // active.
  ShowFormuleEditorWindow(this, book_, session_, Kalender(), 0, false, true, year);
  AfterEditor(year);
}

void TFormulaList::EditFormula() {
  const TKVGridModel& m = FMDG->Model();
  const int year = CurrentYear();
  const int formula = FormulaAtCell(book_, State, m, m.Col, m.Row);
  if (formula <= 0) {
    // GetDataRow turns the shown row into the data row, which differ once the table is sorted. A
    // cursor on the heading or past the last row gives an empty name in the message.
    const std::string row = m.Row >= 1 && m.Row < m.GetRows()
                                ? VarToStr(m.CellData(0, m.GetDataRow(m.Row)), m.FormatSettings)
                                : std::string();
    ShowInformation(FormulaNotInYearText(row, year));
    return;
  }
  ShowFormuleEditorWindow(this, book_, session_, Kalender(), formula, false, false, year);
  AfterEditor(year);
}

void TFormulaList::DeleteFormula() {
  const TKVGridModel& m = FMDG->Model();
  const int year = CurrentYear();
  const int formula = FormulaAtCell(book_, State, m, m.Col, m.Row);
  // Nothing to delete in this cell; unlike EditFormula this stays silent.
  if (formula <= 0) return;
  // The deleting itself is left to the editor, which presses its delete button once it is active.
  ShowFormuleEditorWindow(this, book_, session_, Kalender(), formula, true, false, year);
  AfterEditor(year);
}

// The program's calendar is preferred when the context has one; the window's own is the fallback
// set up in the constructor.
const TKalenderContext& TFormulaList::Kalender() const { return ctx_.Kalender ? *ctx_.Kalender : ownKalender_; }

void TFormulaList::ChangeDate() {
  TRibbonRange range;
  // The choice spans all years of the book, not just the period shown in the table.
  range.RibbonStartDate = EncodeDate(book_.FirstBoekjaar, 1, 1);
  range.RibbonEndDate = EncodeDate(book_.LastBoekjaar, 12, 31);
  TDateTime date = State.FormulaDate;
  // The calendar's offset from the window's corner is given for 96 dpi; at 144 dpi the factor 1.5
  // turns 158 and 145 into 237 and 217.
  const double scale = logicalDpiX() / 96.0;
  if (!PickDateFromCalendar(Kalender(), range, date, x() + static_cast<int>(158 * scale),
                            y() + static_cast<int>(145 * scale), this))
    return;
  SetFormulaDate(date);
}

void TFormulaList::SetFormulaDate(TDateTime date) {
  // The time of day is dropped, so the calculations work with whole dates.
  State.FormulaDate = DateOf(date);
  // Only the formulas of SelBoekjaar are worked out again for the new date; the values of other
  // years are kept.
  ClearFormulaMarkers(book_, session_.SelBoekjaar);
  FillList();
  CellClick();
}

bool TFormulaList::PrintTable() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(FMDG->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintFormulaGrid(book_, printing.Engine, StdStr(windowTitle()),
                          FormulaDateLine(session_.CurBoekjaar, State.FormulaDate, session_.Regional.UserFormatSettings),
                          "", FMDG->Model(), printer, "FormulaList_PrintExecute");
}

bool TFormulaList::PrintCalculation() {
  // Without a shown formula nothing is printed and the caller gets false.
  if (!book_.Formules.Valid(State.DetailFormula)) return false;
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(FDGrid->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  // The calculation date is printed only for a formula of SelBoekjaar; for another year that line
  // stays empty.
  const bool running = book_.Formules[State.DetailFormula].Jaar == session_.SelBoekjaar;
  return PrintFormulaGrid(
      book_, printing.Engine, "Formule Berekening", StdStr(FormNameLabel->text()) + ", " + StdStr(FormYearLabel->text()),
      running ? FormulaDateLine(session_.CurBoekjaar, State.FormulaDate, session_.Regional.UserFormatSettings) : "",
      FDGrid->Model(), printer, "Frm_Details_printExecute");
}

void TFormulaList::YearsChart() {
  if (State.FormulaRows < 1) return;
  try {
    const TFormulaChart c = FormulaYearsChart(State, FMDG->Model());
    FMDG->Invalidate();
    TGrafFormSetup setup = ChartLayoutSetup(kFormulaLineChartFile, kFormulaBarChartFile);
    setup.Title = "Formules";
    // The chart data decides between the line and the bar layout, so the file is chosen after the
    // chart is made and replaces the one in the setup.
    const std::string file = FormHost().ChartLayoutFolder() + c.SettingsFile;
    setup.SettingsFile = file;
    setup.LineChecked = !c.Bars;
    setup.BarChecked = c.Bars;
    setup.TypePanel = true;
    TGrafForm form(this, {book_, session_}, setup);
    TGrafitBox& box = *form.GrafitBox1;
    // A saved layout keeps its own chart type; the type follows the data only while no such file
    // exists.
    if (!std::filesystem::exists(file))
      box.GrafIt().Settings.GraphType = static_cast<uint8_t>(c.Bars ? TGChartType::Bar : TGChartType::Line);
    FormulaListShowChart(form, c);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFormulaListModule, "MakeFormulaGraph", e.what());
  }
}

void TFormulaList::CourseChart() {
  if (!book_.Formules.Valid(State.DetailFormula)) {
    ShowInformation("Selecteer een formula/jaar combinatie om weer te geven.");
    return;
  }
  try {
    const TKVGridModel& m = FMDG->Model();
    // Read again because the box's signal is silent when its value does not change: a stored
    // interval of 0 is raised to 1 by the box's range, and State would keep the 0.
    State.Interval = VerloopFreqUD->value();
    TFormulaChart c;
    {
      // Covers only the computing. The block ends before the chart window opens, so the table can
      // be refilled while the chart is on screen.
      const TFormulaListBusy busy(computing_);
      const TBookRefill::THold hold = refill_.Hold();
      // The window shows with the first point: a formula that does not check computes none.
      std::unique_ptr<TLoadProgressForm> progress;
      // The selected columns and the top selected row are handed over with the shown formula; the
      // progress window is made at the first callback and goes away with the block.
      c = FormulaCourseChart(book_, session_, State, m, m.Selection.Left, m.Selection.Right, m.Selection.Top,
                             session_.Today(), [this, &progress](const std::string& date, int percent) {
                               if (!progress) {
                                 progress = std::make_unique<TLoadProgressForm>(
                                     this, kFormulaListProgress, 100,
                                     TLoadProgressLines{.General = "Formule punten berekenen", .FileLine = false});
                                 progress->show();
                               }
                               progress->Step(QStr(date), percent);
                             });
    }
    // No series means there is nothing to draw, so no empty chart window opens.
    if (c.SerieNames.empty()) return;
    TGrafFormSetup setup = ChartLayoutSetup(c.SettingsFile);
    setup.Title = "Formule waardeverloop";
    const std::string file = setup.SettingsFile;
    TGrafForm form(this, {book_, session_}, setup);
    TGrafitBox& box = *form.GrafitBox1;
    if (!std::filesystem::exists(file)) box.GrafIt().Settings.GraphType = static_cast<uint8_t>(TGChartType::XY);
    // Set even when a saved layout exists, because the x-axis holds dates in one chart and plain
    // numbers in another, whatever was saved last.
    box.GrafIt().Settings.XAsDateTime = c.DateAxis ? 1 : 0;
    FormulaListShowChart(form, c);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFormulaListModule, "CalculationGraph", e.what());
  }
}

// ---- Following the book -------------------------------------------------------------------------

void TFormulaList::RefillAfterChange(const TBookChanges& changes) {
  if (!ready_) return;
  // The values depend on the balances: what changed them asks every formula anew; a change of
  // the formulas themselves is worked out by the commands that made it.
  TBookChanges values = changes;
  // The formula bit is removed from a copy. A change of formulas alone leaves it empty and keeps
  // the markers; one that also touches another kind of record clears them for all years.
  values.Kinds &= ~KindBit(TRecordKind::Formulas);
  if (!values.Empty()) ClearFormulaMarkers(book_, 0);
  // The table is filled again in both cases, since a change of formulas can alter its rows even
  // when no markers were cleared.
  FillList();
  CellClick();
}

}  // namespace kv
