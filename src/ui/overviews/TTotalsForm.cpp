// The totals windows' shared part: the grid, the ribbon's period and tools panels, the period,
// printing, the chart window, the transaction list of the scratch selection and following the
// book.
#include "ui/overviews/TTotalsForm.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TOverviewForm.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <exception>

#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KVRegional.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr QRgb kTotalsPeriod = 0x2E8B57, kTotalsChart = 0xD2691E, kTotalsTools = 0x4F6272, kTotalsChoose = 0x2F6DB5;

// Positions in kTotalsGlyphs, so both have to change together; the assert after the table checks
// the number of entries, not their order.
enum TTotalsImage : int { tiBoekjaar, tiPrev, tiNext, tiChart, tiList, tiPrint, tiTree, tiImageCount };

constexpr TRibbonGlyph kTotalsGlyphs[] = {
    {"BJ", kTotalsPeriod},             // tiBoekjaar
    {"\xE2\x97\x80", kTotalsPeriod},   // tiPrev
    {"\xE2\x96\xB6", kTotalsPeriod},   // tiNext
    {"\xE2\x88\xA0", kTotalsChart},    // tiChart
    {"\xE2\x96\xA4", kTotalsTools},    // tiList
    {"P", kTotalsTools},               // tiPrint
    {"\xE2\x98\xB0", kTotalsChoose},   // tiTree
};
static_assert(sizeof(kTotalsGlyphs) / sizeof(kTotalsGlyphs[0]) == tiImageCount, "one picture per index");
// The derived windows name the tree picture by kTotalsTreeImage, as this enum is local to the
// file. Adding a picture before tiTree without moving that constant stops the build here.
static_assert(tiTree == kTotalsTreeImage, "the chooser's picture");

}  // namespace

// The refill callback is registered during construction, before a derived window has built its
// ribbon or boxes. RefillAfterChange therefore checks Ready before it touches them.
TTotalsForm::TTotalsForm(QWidget* owner, Book& book, Session& session, TTotalsContext context, int tag,
                         const char* module, bool foldBack)
    : TRibbonForm(owner, tag), book_(book), session_(session), ctx_(std::move(context)), module_(module),
      refill_(this, book, TBookConcerns::All(), [this](const TBookChanges&) { RefillAfterChange(); }) {
  FoldsRibbonBack = foldBack;
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(600, 300);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  RTGrid = NewOverviewGrid(this, session_, "RTGrid");
  RTGrid->Model().SortingAllowed = true;
  ClientLayout()->addWidget(RTGrid, 1);
  resize(920, 600);
}

TTotalsForm::~TTotalsForm() = default;

// A derived constructor calls this before AddPeriodPanel and AddToolsPanel, because their buttons
// are made from the actions created here, and calls FinishRibbon after the last panel.
void TTotalsForm::StartRibbon() {
  NewRibbon(Tag(), session_.Regional, kTotalsGlyphs, 0.5);

  MakeActions({
      {&BVR_SelBoekjaar, "BVR_SelBoekjaar", "Geselecteerd\r\nboekjaar",
       "Periode 1 januari t/m 31 december van het geselecteerde boekjaar", tiBoekjaar,
       [this]() {
         // A selected book year of 2023 gives 1 January 2023 up to and including 31 December 2023.
         // The dates are the source here: UpdatePeriod(false, true) writes them to the boxes and
         // then refills.
         StartDate = EncodeDate(session_.CurBoekjaar, 1, 1);
         EndDate = EncodeDate(session_.CurBoekjaar, 12, 31);
         UpdatePeriod(false, true);
       },
       false, "Ctrl+B"},
      {&VorigJaar, "VorigJaar", "Vorig jaar", "Startdatum en Einddatum met 1 jaar verlagen", tiPrev,
       [this]() {
         PeriodYearBack(StartDate, EndDate, book_.FirstBoekjaar, session_.Today());
         // The boxes still show the old period at this point. Reading them, as with `true` for the
         // first argument, would undo the step.
         UpdatePeriod(false, true);
       },
       false, "Ctrl+H"},
      {&VolgendJaar, "VolgendJaar", "Volgend jaar", "Startdatum en Einddatum met 1 jaar verhogen", tiNext,
       [this]() {
         PeriodYearForward(StartDate, EndDate, session_.Today());
         UpdatePeriod(false, true);
       },
       false, "Ctrl+J"},
      {&PrintTabel, "PrintTabel", "Tabel\r\nprinten", "De tabel printen", tiPrint, [this]() { PrintTabelExecute(); },
       false, "Ctrl+P"},
      {&Verdeling_grafiek, "Verdeling_grafiek", "Grafiek\r\nverdeling", "Grafiek van de verdeling", tiChart,
       [this]() { ChartExecute(); }, false, "Ctrl+G"},
      {&OSList, "OSList", "Overschrijvingen", "Overschrijvingenlijst van de geselecteerde regel en periode", tiList,
       [this]() { OSListExecute(); }, false, "Ctrl+O"},
  });
  // Without a Calls object, or when it does not offer the list, the action stays disabled.
  // ShowSelectieLijst tests the same condition again before it calls.
  OSList->setEnabled(ctx_.Calls && ctx_.Calls->OffersSelectieLijst());
}

// Each call adds one more set of four boxes for the same period. The suffix keeps the object names
// apart: "" gives StartJaarCB and "2" gives StartJaarCB2.
void TTotalsForm::AddPeriodPanel(TRibPage* page, const QString& suffix) {
  const auto box = [this](const QString& name, const char* tip) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(tip));
    // `activated` comes from a user's choice only, so UpdatePeriod can write to the boxes without
    // being called again by them.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { UpdatePeriod(true, true); });
    return c;
  };
  TPeriodBoxes b;
  b.StartJaar = box("StartJaarCB" + suffix, "Startjaar");
  b.StartMaand = box("StartMaandCB" + suffix, "Startmaand");
  b.EindJaar = box("EindJaarCB" + suffix, "Eindjaar");
  b.EindMaand = box("EindMaandCB" + suffix, "Eindmaand");
  // The place in this list is the number ActiveBoxSet has to return for the page, so the order of
  // the calls counts.
  PeriodBoxes.push_back(b);
  TRibPanel* panel = page->AddPanel("Periode_Panel" + suffix, "Periode");
  panel->SetCollapsedImageNumber(tiBoekjaar);
  filler_.AddControl(panel, NewLabelledBoxRow(panel, "StartRow" + suffix, "Startjaar", 60, {b.StartJaar, b.StartMaand}, {64, 96}),
                     230);
  filler_.AddControl(panel, NewLabelledBoxRow(panel, "EindRow" + suffix, "Eindjaar", 60, {b.EindJaar, b.EindMaand}, {64, 96}),
                     230);
  filler_.EndColumn(panel);
  // The same three actions serve each period panel, so a shortcut and the buttons on different
  // pages run one handler.
  AddButtons(panel, {{BVR_SelBoekjaar, 'L'}, {VorigJaar, 'M'}, {VolgendJaar, 'M'}});
}

void TTotalsForm::AddToolsPanel(TRibPage* page, const QString& suffix) {
  AddButtons(page->AddPanel("Opties_Panel" + suffix, "Opties"),
             {{OSList, 'L'}, {PrintTabel, 'L'}, {Verdeling_grafiek, 'L'}}, tiList);
}

void TTotalsForm::FinishRibbon() { TRibbonForm::FinishRibbon(kTotalsHelpContext); }

// ---- Showing and closing ------------------------------------------------------------------------

void TTotalsForm::FormShow() {
  // A derived FormShow calls this first, then restores its own choices, and ends with FinishShow.
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  // The totals are the stored amounts in euro, whatever the display currency.
  ApplyGridSettings(*RTGrid, book_.Opties, 1);
  TotalsPreparePrintSettings(book_, Tag());
}

void TTotalsForm::FinishShow() {
  // Has to precede SetCaption, which in a derived window may return without filling as long as
  // Ready is false.
  Ready = true;
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  SetCaption();
  RibPageControl1->UpdateFonts();
  RTGrid->setFocus();
}

// ---- The period ---------------------------------------------------------------------------------

void TTotalsForm::UpdatePeriod(bool readBoxes, bool refresh) {
  // With readBoxes the boxes of the active page set the period; without it StartDate and EndDate
  // are written to the boxes. With refresh the title and table follow. An exception from any of
  // these steps, the refill included, is reported here and goes no further.
  try {
    TRibbonRange range;
    // The year range offered runs over whole book years: first year 2020 and last year 2023 give 1
    // January 2020 to 31 December 2023.
    range.RibbonStartDate = EncodeDate(book_.FirstBoekjaar, 1, 1);
    range.RibbonEndDate = EncodeDate(book_.LastBoekjaar, 12, 31);
    // Keeps the set number inside the list: with two sets a 5 becomes 1. At least one period panel
    // must have been added, since clamp needs an upper bound that is not below 0.
    const int active = std::clamp(ActiveBoxSet(), 0, static_cast<int>(PeriodBoxes.size()) - 1);
    const auto fill = [&](const TPeriodBoxes& b, bool read) {
      FillRibbonYearMonthComboboxes(range, read, StartDate, EndDate, b.StartJaar, b.EindJaar, b.StartMaand, b.EindMaand);
    };
    // The active set goes first, as it may change the period. The other sets are then only
    // written, so they show the new dates; in the reverse order they would keep the old ones.
    fill(PeriodBoxes[static_cast<std::size_t>(active)], readBoxes);
    for (int i = 0; i < static_cast<int>(PeriodBoxes.size()); ++i)
      if (i != active) fill(PeriodBoxes[static_cast<std::size_t>(i)], false);
    // Comes after the boxes are done, so the table is filled with the final period. A window that
    // is still being shown passes false and leaves the fill to FinishShow.
    if (refresh) SetCaption();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, module_, "UpdatePeriod", e.what());
  }
}

// A derived SetCaption calls this after it has filled the model, so that row heights and column
// sizes are worked out from the new contents.
void TTotalsForm::GridFilled() {
  RTGrid->ResetRowHeights();
  RTGrid->AutoSizeGrid(false);
  RTGrid->Invalidate();
}

// ---- Following the book -------------------------------------------------------------------------

void TTotalsForm::RefillAfterChange() {
  // Nothing has been filled yet, and FinishShow will read the book as it is by then.
  if (!Ready) return;
  // Goes through UpdatePeriod and not straight to SetCaption, because a change in the book can
  // also move its first or last year, which the boxes offer.
  UpdatePeriod(false, true);
}

// ---- Printing, chart, drill-down ----------------------------------------------------------------

bool TTotalsForm::PrintTabelExecute() {
  // `printer` is built on the engine inside `printing`, so this object is declared first and is
  // destroyed last.
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(RTGrid->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, true);
  return PrintTotalsTable(book_, printing.Engine, Tag(), module_, StdStr(windowTitle()), PrintPeriodLine(),
                          RTGrid->Model(), printer);
}

void TTotalsForm::ShowChart(const TBHChart& chart, const std::string& file, bool seriesPanel) {
  TGrafFormSetup setup = ChartLayoutSetup(file);
  // The amounts are in euro, and so is the currency the titles name.
  setup.Captions.AlwaysEuro = true;
  // The setup has to be complete before the chart form is constructed from it, series switches
  // included.
  if (seriesPanel) NameSeriesSwitches(setup, chart, 4);
  TGrafForm form(this, {book_, session_}, setup);
  // A chart without series names is still drawn as one series.
  DrawOverviewChart(form, chart, std::max(1, static_cast<int>(chart.SerieNames.size())));
  // Copied before exec, which does not return until the window closes, so the last chart and its
  // file name are already known while it is open.
  LastChart = chart;
  LastChartFile = file;
  HideFloatingWindows();
  form.exec();
}

void TTotalsForm::ShowSelectieLijst(int mode) {
  if (ctx_.Calls && ctx_.Calls->OffersSelectieLijst()) ctx_.Calls->ShowSelectieLijst(mode);
}

}  // namespace kv
