/*
 * Compares investment funds over a period and shows the status, returns and orders of one fund,
 * each view with a grid or text and a chart. Ribbon commands, the fund list and the period boxes
 * change state_, selection_ or statusFonds_ and then mostly go through Compute, which fills the
 * view that state_.StatusPagina names and renews the window title. The comparison works on the
 * funds in selection_, the status view on the single fund in statusFonds_, and both share the
 * period in state_. FormShow loads the saved state before anything is computed, and done writes it
 * back when the window closes.
 */
#include "ui/investments/TCompBelfForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/GrafItPicture.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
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

const char* const kCompBelfModule = "KV_CompBelf";
constexpr QRgb kCompBelfBlue = 0x2F6DB5, kCompBelfGreen = 0x2E8B57, kCompBelfGrey = 0x4F6272;
enum TCompBelfImage : int { cbiAll, cbiNone, cbiTable, cbiChart, cbiOrders, cbiPeriod, cbiPrint, cbiCount };
// The pictures are looked up by the numbers of TCompBelfImage, so the two lists must keep the same
// order. The assertion below checks their length, not their order.
constexpr TRibbonGlyph kCompBelfGlyphs[] = {
    {"\xE2\x9C\x94", kCompBelfBlue},    // cbiAll
    {"\xE2\x9C\x97", kCompBelfBlue},    // cbiNone
    {"\xE2\x89\xA1", kCompBelfGreen},   // cbiTable
    {"\xE2\x88\xBF", kCompBelfGreen},   // cbiChart
    {"\xE2\x98\xB0", kCompBelfGreen},   // cbiOrders
    {"\xE2\x97\x80", kCompBelfGrey},    // cbiPeriod
    {"P", kCompBelfGrey},               // cbiPrint
};
static_assert(sizeof(kCompBelfGlyphs) / sizeof(kCompBelfGlyphs[0]) == cbiCount, "one picture per index");

// These numbers are the positions of the ribbon pages, so they must follow the order in which
// BuildRibbon adds them.
enum TCompBelfPage : int { cpVergelijken = 0, cpStatus = 1, cpPeriode = 2, cpOpties = 3 };

// A chart title with its placeholders ("#valuta#") filled in.
std::string CompBelfTitle(const Book& book, const Session& session, std::string title) {
  // The title came in by value, so the template is filled in place without touching the chart's
  // own text. The currency mode and the current book year go along as parameters.
  TCaptionParams params;
  SetCaptionParams(params, 0, 0, session.ValutaMode != 0, 0, session.CurBoekjaar);
  FillCaptionTemplate(book, session, params, title);
  return title;
}

// A comparison chart into a chart box; a value left out (NaN) is no point of the chart.
void CompBelfFillChart(const Book& book, const Session& session, TGrafitBox& box, const TCompBelfChart& c) {
  TGrafIt& g = box.GrafIt();
  // At least one series and one point are always requested, so a comparison without funds still
  // gives the box a valid size.
  const int series = std::max(static_cast<int>(c.SerieNames.size()), 1);
  if (c.XY) {
    // Type and date axis are set here, after the caller has loaded a layout, and so replace what
    // the layout holds for them.
    box.SetGraphType(TGChartType::XY);
    g.Settings.XAsDateTime = 1;
    std::size_t points = 1;
    for (const auto& s : c.Points) points = std::max(points, s.size());
    box.InitData(series, static_cast<int>(points), false);
    for (int s = 0; s < static_cast<int>(c.Points.size()); ++s) {
      const auto& serie = c.Points[static_cast<std::size_t>(s)];
      // A shorter series repeats its last point.
      for (std::size_t p = 0; p < points && !serie.empty(); ++p) {
        // The chart needs equally long series. With series of 3 and 5 points, the first takes
        // index 2 again for points 4 and 5, which puts them on top of its last point. An empty
        // series is skipped by the loop's condition.
        const auto& pt = serie[std::min(p, serie.size() - 1)];
        box.SetXYValue(s + 1, static_cast<int>(p) + 1, pt.first, pt.second);
      }
    }
  } else {
    // For a chart with labels, the labels set the number of points and each value is stored by
    // series and label. The box counts both from 1, hence the + 1 on each index.
    box.InitData(series, std::max(static_cast<int>(c.Labels.size()), 1), false);
    for (int p = 0; p < static_cast<int>(c.Labels.size()); ++p) box.SetXLabel(p + 1, c.Labels[static_cast<std::size_t>(p)]);
    for (int s = 0; s < static_cast<int>(c.Values.size()); ++s)
      for (int p = 0; p < static_cast<int>(c.Values[static_cast<std::size_t>(s)].size()); ++p) {
        box.SetValue(s + 1, p + 1, c.Values[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)]);
      }
  }
  // Names start at index 1 as well. The loop stops at kMaxSeries even when more funds are
  // compared, and each name is cut to its first 60 bytes.
  for (int s = 0; s < static_cast<int>(c.SerieNames.size()) && s < kMaxSeries; ++s)
    g.Data.SerieNames[static_cast<std::size_t>(s + 1)] = c.SerieNames[static_cast<std::size_t>(s)].substr(0, 60);
  g.Data.DefaultTitles.Header1 = CompBelfTitle(book, session, c.Header1);
  g.Data.DefaultTitles.Header2 = CompBelfTitle(book, session, c.Header2);
  g.Data.DefaultTitles.XTitle = c.XTitle;
  g.Data.DefaultTitles.YTitle = CompBelfTitle(book, session, c.YTitle);
  g.Data.DefaultTitles.Y2Title = CompBelfTitle(book, session, c.Y2Title);
}

// Turns label and value pairs into table rows. Both parts are escaped, so a name with & or < shows
// as typed instead of being read as HTML.
QString CompBelfRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  QString html;
  for (const auto& [label, value] : rows)
    html += "<tr><td>" + QStr(label).toHtmlEscaped() + "</td><td align=right>" + QStr(value).toHtmlEscaped() +
            "</td></tr>";
  return html;
}

}  // namespace

// Builds the controls and the ribbon but computes nothing; the first figures come from FormShow.
// mode and fonds are just remembered here for that moment. refill_ runs Compute again when funds
// or sources of the book change while the window is open.
TCompBelfForm::TCompBelfForm(QWidget* owner, Book& book, Session& session, int mode, int fonds)
    : TRibbonForm(owner, kCompBelfTag),
      book_(book),
      session_(session),
      mode_(mode),
      startFonds_(fonds),
      refill_(this, book, {.Kinds = KindBits({TRecordKind::Funds, TRecordKind::Sources}), .Sources = true},
              [this](const TBookChanges&) { Compute(); }) {
  setObjectName("CompBelfForm");
  setWindowTitle("Beleggingsfondsen vergelijken");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(720, 420);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  auto* split = new QSplitter(Qt::Horizontal, ClientArea());
  split->setObjectName("Splitter1");
  BelfListbox = new QListWidget(split);
  BelfListbox->setObjectName("BelfListbox");
  // Page 0 is the comparison and page 1 the status view. ShowPage selects them by these numbers,
  // so the order of the addWidget calls matters.
  Pages = new QStackedWidget(split);
  Pages->setObjectName("Pages");
  auto* comp = new QSplitter(Qt::Vertical, Pages);
  CompGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, comp);
  CompGrid->setObjectName("CompGrid");
  CompGrid->Model().FiltersAllowed = false;
  CompGrid->Model().DataGridName = "Aandelen rendementen";
  CompGraph = new TGrafitBox(comp);
  CompGraph->setObjectName("CompGraph");
  comp->addWidget(CompGrid);
  comp->addWidget(CompGraph);
  comp->setSizes({300, 300});
  Pages->addWidget(comp);
  auto* status = new QSplitter(Qt::Vertical, Pages);
  auto* scroll = new QScrollArea(status);
  StatusLabel = new QLabel(scroll);
  StatusLabel->setObjectName("StatusLabel");
  StatusLabel->setTextFormat(Qt::RichText);
  StatusLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  StatusLabel->setMargin(8);
  scroll->setWidget(StatusLabel);
  scroll->setWidgetResizable(true);
  // Chart and orders share one place: index 0 is the chart and index 1 the orders grid, as
  // ComputeStatus expects.
  StatusBottom = new QStackedWidget(status);
  StatusGraph = new TGrafitBox(StatusBottom);
  StatusGraph->setObjectName("StatusGraph");
  OrdersGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, StatusBottom);
  OrdersGrid->setObjectName("OrdersGrid");
  OrdersGrid->Model().FiltersAllowed = false;
  StatusBottom->addWidget(StatusGraph);
  StatusBottom->addWidget(OrdersGrid);
  status->addWidget(scroll);
  status->addWidget(StatusBottom);
  status->setSizes({280, 360});
  Pages->addWidget(status);
  split->addWidget(BelfListbox);
  split->addWidget(Pages);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({220, 800});
  ClientLayout()->addWidget(split, 1);
  // Filling the list or changing its selection in code also raises this signal. Without the
  // filling_ test, clearing the list would overwrite selection_ with an empty choice.
  connect(BelfListbox, &QListWidget::itemSelectionChanged, this, [this]() {
    if (!filling_) ListChange();
  });
  CaptionHeadsTip = true;
  BuildRibbon();
  // A click on a series in the status chart's legend shows or hides it: the four ticks follow.
  StatusGraph->AfterLegendClick = [this]() {
    const auto& shown = StatusGraph->GrafIt().Settings.SerieVisible;
    // The ticks stand in series order and the visibility flags count from 1, so tick s belongs to
    // flag s + 1. MakeStatusGraph later reads these ticks, which is how a choice made in the
    // legend survives a redraw.
    const std::array<QAction*, 4> ticks = {BI_Saldo, BI_Koers, BI_SIVD, BI_SIV};
    for (std::size_t s = 0; s < ticks.size(); ++s) ticks[s]->setChecked(shown[s + 1] != 0);
  };
  resize(1180, 680);
  CompBelfPreparePrintSettings(book_);
}

TCompBelfForm::~TCompBelfForm() = default;

// Makes all actions first, since the panels further down are built from them, then adds the pages
// in the order of TCompBelfPage. The small lambdas at the top make the handlers that several
// actions share.
void TCompBelfForm::BuildRibbon() {
  const auto recompute = [this]() { Compute(); };
  // The chart of the comparison: 1 distribution, 2 returns, 3 prices and balances.
  const auto soort = [this](int k) {
    return [this, k]() {
      state_.GrafiekSoort = k;
      Compute();
    };
  };
  // The kind of prices-and-balances chart, 1 to 5.
  const auto type = [this](int t) {
    return [this, t]() {
      state_.GrafiekType = t;
      Compute();
    };
  };
  const auto statusGraph = [this]() { MakeStatusGraph(); };
  // After the period changed: its boxes, the funds of the period and the figures.
  const auto periode = [this](auto step) {
    // The order matters: the step changes the dates, the boxes may adjust them to the book's
    // range, the fund list depends on the resulting period, and the figures come last.
    return [this, step]() {
      step();
      FillPeriodBoxes(false);
      FillFundList();
      Compute();
    };
  };
  MakeActions({
      {&CB_SelAll, "CB_SelAll", "Alle\r\nselecteren", "Alle beleggingsfondsen selecteren", cbiAll,
       [this]() {
         BelfListbox->selectAll();
         ListChange();
       }},
      {&CB_ClrSel, "CB_ClrSel", "Selectie\r\nwissen", "De selectie wissen", cbiNone,
       [this]() {
         BelfListbox->clearSelection();
         ListChange();
       }},
      {&CB_Overzicht1, "CB_Overzicht1", "Rendement geselecteerde periode", "Saldo's en rendementen van de periode", -1,
       [this]() {
         // The two tables exclude each other. Both ticks are set outright rather than left as the
         // click made them, so clicking the active one again does not leave both off.
         CB_Overzicht1->setChecked(true);
         CB_Overzicht2->setChecked(false);
         Compute();
       },
       true},
      {&CB_Overzicht2, "CB_Overzicht2", "Rendement vaste periodes", "Rendementen over vaste periodes", -1,
       [this]() {
         CB_Overzicht2->setChecked(true);
         CB_Overzicht1->setChecked(false);
         Compute();
       },
       true},
      {&CB_Totalen, "CB_Totalen", "Totaal alle fondsen weergeven", "Een kolom met de totalen", -1, recompute, true},
      {&CB_OVerzicht2_InclDiv, "CB_OVerzicht2_InclDiv", "Inclusief dividend", "Rendement inclusief dividend", -1,
       recompute, true},
      {&CB_Overzicht2_JaarRend, "CB_Overzicht2_JaarRend", "Op jaarrendementen normaliseren", "Rendementen per jaar", -1,
       recompute, true},
      {&CB_Grafiek_Koersen, "CB_Grafiek_Koersen", "Koersen en saldo's", "Grafiek van koersen en saldo's", -1, soort(3),
       true},
      {&CB_Grafiek_Rendement, "CB_Grafiek_Rendement", "Rendement", "Grafiek van de rendementen", -1, soort(2), true},
      {&CB_Grafiek_Verdeling, "CB_Grafiek_Verdeling", "Verdeling", "Grafiek van de saldoverdeling", -1, soort(1), true},
      {&CB_Grafiek_koersen_venster, "CB_Grafiek_koersen_venster", "Koersen en saldo's\r\nin venster",
       "De grafiek in een apart venster", -1, [this]() { ShowChartWindow(3); }},
      {&CB_Grafiek_Rendement_venster, "CB_Grafiek_Rendement_venster", "Rendement\r\nin venster",
       "De grafiek in een apart venster", -1, [this]() { ShowChartWindow(2); }},
      {&CB_Grafiek_verdeling_venster, "CB_Grafiek_verdeling_venster", "Verdeling\r\nin venster",
       "De grafiek in een apart venster", -1, [this]() { ShowChartWindow(1); }},
      {&CB_GT[0], "CB_GT_Saldo", "Saldo", "Saldo", -1, type(1), true},
      {&CB_GT[1], "CB_GT_Saldo_Inleg", "Saldo-Inleg", "Saldo min inleg", -1, type(2), true},
      {&CB_GT[2], "CB_GT_Koers", "Koers", "Koers", -1, type(3), true},
      {&CB_GT[3], "CB_GT_Koers_Dividend", "Koers+Dividend", "Koers plus dividend", -1, type(4), true},
      {&CB_GT[4], "CB_GT_Winst", "Winst/Verlies", "Winst of verlies", -1, type(5), true},
      {&CB_G_Relatief, "CB_G_Relatief", "Relatief", "Relatief ten opzichte van de startkoers", -1, recompute, true},
      {&CB_G_Totaal, "CB_G_Totaal", "Totaal geselecteerde fondsen", "Het totaal van de geselecteerde fondsen", -1,
       recompute, true},
      {&BI_Grafiek, "BI_Grafiek", "Grafiek", "De grafiek van het beleggingsfonds", cbiChart,
       [this]() {
         // ComputeStatus sets the ticks of this command and of CB_Orders from state_.Orders, so
         // the pair needs no handling here.
         state_.Orders = false;
         Compute();
       },
       true},
      {&CB_Orders, "CB_Orders", "Beleggingsfonds\r\norders", "De orders van het beleggingsfonds", cbiOrders,
       [this]() {
         state_.Orders = true;
         Compute();
       },
       true},
      {&BI_Saldo, "BI_Saldo", "Saldo", "Saldo tonen", -1, statusGraph, true},
      {&BI_Koers, "BI_Koers", "Koers", "Koers tonen", -1, statusGraph, true},
      {&BI_SIVD, "BI_SIVD", "Start+Inleg-Verkoop+Dividend", "Start+Inleg-Verkoop+Dividend tonen", -1, statusGraph, true},
      {&BI_SIV, "BI_SIV", "Start+Inleg-Verkoop", "Start+Inleg-Verkoop tonen", -1, statusGraph, true},
      {&CB_HuidigBoekjaar, "CB_HuidigBoekjaar", "Huidig\r\nboekjaar", "De periode wordt het huidige boekjaar", cbiPeriod,
       periode([this]() {
         // The full calendar year, even if part of it lies ahead. FillPeriodBoxes gets both dates
         // next and stores what comes back.
         state_.Start = EncodeDate(session_.CurBoekjaar, 1, 1);
         state_.End = EncodeDate(session_.CurBoekjaar, 12, 31);
       })},
      {&CB_VorigJaar, "CB_VorigJaar", "Vorig Jaar", "De periode een jaar terug", cbiPeriod,
       periode([this]() { PeriodYearBack(state_.Start, state_.End, book_.FirstBoekjaar, session_.Today()); })},
      {&CB_VolgendJaar, "CB_VolgendJaar", "Volgend Jaar", "De periode een jaar vooruit", cbiPeriod,
       periode([this]() { PeriodYearForward(state_.Start, state_.End, session_.Today()); })},
      {&CB_Tabel_Printen, "CB_Tabel_Printen", "Tabel\r\nPrinten", "De tabel printen", cbiPrint,
       [this]() { PrintTabelExecute(); }},
      {&CB_Print_Grafiek, "CB_Print_Grafiek", "Grafiek\r\nprinten", "De grafiek printen", cbiChart,
       [this]() { PrintGrafiekExecute(); }},
  });

  NewRibbon(kCompBelfTag, session_.Regional, kCompBelfGlyphs, 0.5);

  TRibPage* comp = RibPageControl1->AddPage("VergelijkTab", "Vergelijken");
  AddButtons(comp->AddPanel("Selectie_Panel", "Selectie"), {{CB_SelAll, 'L'}, {CB_ClrSel, 'L'}}, cbiAll);
  // Check boxes of `actions` in `panel`, `width` wide, named after their commands.
  const auto checks = [this](TRibPanel* panel, std::initializer_list<QAction*> actions, int width) {
    // The check box gets the command's name with "CB" behind it, so CB_Totalen yields
    // CB_TotalenCB. This keeps the names of the action and its control apart.
    for (QAction* a : actions) filler_.AddControl(panel, NewActionCheckBox(a, panel, a->objectName() + "CB"), width);
  };
  TRibPanel* table = comp->AddPanel("Overzicht_Panel", "Overzicht");
  checks(table, {CB_Overzicht1, CB_Overzicht2, CB_Totalen}, 240);
  filler_.EndColumn(table);
  checks(table, {CB_OVerzicht2_InclDiv, CB_Overzicht2_JaarRend}, 240);
  table->SetCollapsedImageNumber(cbiTable);
  TRibPanel* chartKind = comp->AddPanel("GrafiekSoort_Panel", "Grafiek");
  checks(chartKind, {CB_Grafiek_Koersen, CB_Grafiek_Rendement, CB_Grafiek_Verdeling}, 180);
  filler_.EndColumn(chartKind);
  AddButtons(chartKind,
             {{CB_Grafiek_koersen_venster, 'S'}, {CB_Grafiek_Rendement_venster, 'S'}, {CB_Grafiek_verdeling_venster, 'S'}},
             cbiChart);
  TRibPanel* chartType = comp->AddPanel("GrafiekType_Panel", "Koersen en saldo's");
  checks(chartType, {CB_GT[0], CB_GT[1], CB_GT[2]}, 140);
  filler_.EndColumn(chartType);
  checks(chartType, {CB_GT[3], CB_GT[4]}, 140);
  filler_.EndColumn(chartType);
  checks(chartType, {CB_G_Relatief, CB_G_Totaal}, 200);
  chartType->SetCollapsedImageNumber(cbiChart);

  TRibPage* status = RibPageControl1->AddPage("StatusTab", "Status, Rendement en Orders");
  AddButtons(status->AddPanel("Tonen_Panel", "Tonen"), {{BI_Grafiek, 'L'}, {CB_Orders, 'L'}}, cbiChart);
  TRibPanel* series = status->AddPanel("Grafiek_Panel", "Grafiek");
  checks(series, {BI_Saldo, BI_Koers}, 220);
  filler_.EndColumn(series);
  checks(series, {BI_SIVD, BI_SIV}, 220);
  series->SetCollapsedImageNumber(cbiChart);

  TRibPage* period = RibPageControl1->AddPage("PeriodeTab", "Periode");
  TRibPanel* dates = period->AddPanel("Periode_Panel", "Periode");
  StartJaarCB = new QComboBox(dates);
  StartJaarCB->setObjectName("StartJaarCB");
  StartMaandCB = new QComboBox(dates);
  StartMaandCB->setObjectName("StartMaandCB");
  EindJaarCB = new QComboBox(dates);
  EindJaarCB->setObjectName("EindJaarCB");
  EindMaandCB = new QComboBox(dates);
  EindMaandCB->setObjectName("EindMaandCB");
  filler_.AddControl(dates, StartJaarCB, 80);
  filler_.AddControl(dates, EindJaarCB, 80);
  filler_.EndColumn(dates);
  filler_.AddControl(dates, StartMaandCB, 120);
  filler_.AddControl(dates, EindMaandCB, 120);
  filler_.EndColumn(dates);
  AddButtons(dates, {{CB_HuidigBoekjaar, 'L'}, {CB_VorigJaar, 'L'}, {CB_VolgendJaar, 'L'}}, cbiPeriod);
  // The activated signal is raised by the user's choice and not when code fills a box, so
  // FillPeriodBoxes can rewrite the four boxes without starting this handler again.
  for (QComboBox* b : {StartJaarCB, StartMaandCB, EindJaarCB, EindMaandCB})
    connect(b, &QComboBox::activated, this, [this]() {
      FillPeriodBoxes(true);
      FillFundList();
      Compute();
    });

  TRibPage* opties = RibPageControl1->AddPage("OptiesTab", "Opties");
  AddButtons(opties->AddPanel("Print_Panel", "Printen"), {{CB_Tabel_Printen, 'L'}, {CB_Print_Grafiek, 'L'}}, cbiPrint);
  // Just the first two pages switch the view. On "Periode" and "Opties" the view stays as it was,
  // so their commands work on whatever is shown.
  RibPageControl1->OnChange = [this](int page) {
    if (page == cpVergelijken) ShowPage(false);
    else if (page == cpStatus) ShowPage(true);
  };
  FinishRibbon();
}

// Restores the window's state in dependent steps: the saved state, the ticks, the view asked for
// by the caller, the period, the funds of that period and finally ShowPage, which computes the
// first figures. Moving ShowPage forward would compute with default dates and an empty list.
void TCompBelfForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  ApplyGridSettings(*CompGrid, book_.Opties, session_.ValutaMode);
  ApplyGridSettings(*OrdersGrid, book_.Opties, session_.ValutaMode);
  const bool saved = ReadCompBelfState(FormDataBuf, book_, session_, state_);
  // The window opens with the table of the chosen period; this choice is not taken from state_.
  CB_Overzicht1->setChecked(true);
  CB_Totalen->setChecked(state_.TotaalAlle);
  CB_G_Relatief->setChecked(state_.Relatief);
  CB_G_Totaal->setChecked(state_.TotaalGeselecteerd);
  CB_OVerzicht2_InclDiv->setChecked(state_.InclDividend);
  CB_Overzicht2_JaarRend->setChecked(state_.JaarRendement);
  // SerieUit records which series are hidden, the opposite of the tick, so it is inverted here and
  // again in done.
  BI_Saldo->setChecked(!state_.SerieUit[0]);
  BI_Koers->setChecked(!state_.SerieUit[1]);
  BI_SIVD->setChecked(!state_.SerieUit[2]);
  BI_SIV->setChecked(!state_.SerieUit[3]);
  statusFonds_ = state_.StatusFonds;
  // Modes 1 and 2 open the status view for the fund handed to the constructor, with the chart or
  // the orders below. Mode 3 opens the comparison. Any other mode keeps the saved view, or takes
  // the comparison if nothing was saved.
  if (mode_ == 1 || mode_ == 2) {
    state_.Orders = mode_ == 2;
    state_.StatusPagina = true;
    statusFonds_ = startFonds_;
  } else if (mode_ == 3) {
    state_.StatusPagina = false;
  } else if (!saved) {
    state_.StatusPagina = false;
  }
  // ShowPage marks the funds of the comparison from selection_, so it has to be set before that
  // call.
  selection_ = state_.Selectie;
  FillPeriodBoxes(false);
  FillFundList();
  ShowPage(state_.StatusPagina);
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  for (int p = 0; p < RibPageControl1->PageCount(); ++p) RibPageControl1->ScalePanels(p);
}

// Collects the ticks and both fund choices into state_ and stores them before the base class
// closes the window. closed_ makes sure that a second call does not store the state again.
void TCompBelfForm::done(int result) {
  if (!closed_) {
    closed_ = true;
    state_.Selectie = selection_;
    state_.StatusFonds = statusFonds_;
    state_.TotaalAlle = CB_Totalen->isChecked();
    state_.Relatief = CB_G_Relatief->isChecked();
    state_.TotaalGeselecteerd = CB_G_Totaal->isChecked();
    state_.InclDividend = CB_OVerzicht2_InclDiv->isChecked();
    state_.JaarRendement = CB_Overzicht2_JaarRend->isChecked();
    state_.SerieUit = {!BI_Saldo->isChecked(), !BI_Koers->isChecked(), !BI_SIVD->isChecked(), !BI_SIV->isChecked()};
    // The whole part of a TDateTime is the day, so rounding down drops the time.
    WriteCompBelfState(FormDataBuf, state_, std::floor(session_.Today()));
  }
  TRibbonForm::done(result);
}

// Keeps state_'s period and the four boxes in step. With fromBoxes the user's choice in the boxes
// is the source; otherwise the dates in state_ are. The dates that come back are stored in both
// cases.
void TCompBelfForm::FillPeriodBoxes(bool fromBoxes) {
  TRibbonRange range;
  range.RibbonStartDate = EncodeDate(book_.FirstBoekjaar, 1, 1);
  // The range ends today or on the last day of the last book year, whichever comes first. For a
  // book of 2020 to 2026 opened on 15 March 2025, it ends on 15 March 2025.
  range.RibbonEndDate = std::min(EncodeDate(book_.LastBoekjaar, 12, 31), std::floor(session_.Today()));
  // If today lies before the first book year, the range would end before it starts. A book for
  // 2026 opened in 2025 therefore runs to 31 December 2026.
  if (range.RibbonEndDate < range.RibbonStartDate) range.RibbonEndDate = EncodeDate(book_.LastBoekjaar, 12, 31);
  TDateTime start = state_.Start, end = state_.End;
  FillRibbonYearMonthComboboxes(range, fromBoxes, start, end, StartJaarCB, EindJaarCB, StartMaandCB, EindMaandCB);
  state_.Start = start;
  state_.End = end;
}

// Lists the funds that FillBelfondsListRange gives for the current period, so it has to run again
// after each change of the dates. The caller computes afterwards.
void TCompBelfForm::FillFundList() {
  TStringList names;
  FillBelfondsListRange(book_, names, state_.Start, state_.End);
  filling_ = true;
  BelfListbox->clear();
  for (const std::string& n : names) {
    auto* item = new QListWidgetItem(QStr(n), BelfListbox);
    // The fund's number travels with the item, so later code need not search by name again. A
    // negative search result is stored as 0.
    item->setData(Qt::UserRole, std::max(FindBelfondsByName(book_, n), 0));
  }
  filling_ = false;
}

// Switches between the two views and computes the new one. The fund list serves both: one fund for
// the status, several for the comparison, each choice restored from its own field.
void TCompBelfForm::ShowPage(bool status) {
  // Set before anything else, because ListChange and Compute look at this flag to decide which
  // view they work for.
  state_.StatusPagina = status;
  // Clearing and setting the selection below would otherwise call ListChange halfway and replace
  // selection_ with a partial choice.
  filling_ = true;
  BelfListbox->setSelectionMode(status ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
  BelfListbox->clearSelection();
  if (status) {
    setProperty("HelpContext", 7750);
    if (!book_.Belfondsen.Valid(statusFonds_) || BelfListbox->count() == 0) statusFonds_ = 0;
    // If the remembered fund is not in the list, for example because the period changed, row stays
    // 0 and the first fund is taken. statusFonds_ is then read back from that row, so it always
    // matches the highlighted item.
    int row = 0;
    for (int i = 0; i < BelfListbox->count(); ++i)
      if (BelfListbox->item(i)->data(Qt::UserRole).toInt() == statusFonds_) row = i;
    if (BelfListbox->count() > 0) {
      BelfListbox->item(row)->setSelected(true);
      BelfListbox->setCurrentRow(row);
      statusFonds_ = BelfListbox->item(row)->data(Qt::UserRole).toInt();
    }
  } else {
    setProperty("HelpContext", 7740);
    for (int i = 0; i < BelfListbox->count(); ++i)
      if (std::find(selection_.begin(), selection_.end(), BelfListbox->item(i)->data(Qt::UserRole).toInt()) !=
          selection_.end())
        BelfListbox->item(i)->setSelected(true);
  }
  filling_ = false;
  // The ribbon follows the view only while one of the first two pages is open, so "Periode" and
  // "Opties" are not pulled away. The first test also ends the circle with OnChange: once the page
  // already matches, it is not set again.
  if (RibPageControl1->ActivePageIndex() != (status ? cpStatus : cpVergelijken) &&
      (RibPageControl1->ActivePageIndex() == cpVergelijken || RibPageControl1->ActivePageIndex() == cpStatus))
    RibPageControl1->SetActivePageIndex(status ? cpStatus : cpVergelijken);
  Pages->setCurrentIndex(status ? 1 : 0);
  // The comparison goes through ListChange, which rebuilds selection_ from the marked items, so
  // funds missing from the list drop out of it. The status view already has its fund and can
  // compute directly.
  if (!status) ListChange();
  else Compute();
}

// Takes over the user's choice into the field of the current view and computes again. The field of
// the other view stays as it was, ready for when the user switches back.
void TCompBelfForm::ListChange() {
  if (state_.StatusPagina) {
    const QList<QListWidgetItem*> chosen = BelfListbox->selectedItems();
    // When nothing is selected, the last fund stays in view instead of the page going blank.
    if (!chosen.isEmpty()) statusFonds_ = chosen.front()->data(Qt::UserRole).toInt();
  } else {
    std::vector<int> chosen;
    for (int i = 0; i < BelfListbox->count(); ++i)
      if (BelfListbox->item(i)->isSelected()) chosen.push_back(BelfListbox->item(i)->data(Qt::UserRole).toInt());
    selection_ = CompBelfSelection(std::move(chosen));
  }
  Compute();
}

// The common end of nearly every command. It fills just the visible view; the other one is
// computed when ShowPage switches to it. The title comes last because it depends on the same
// state.
void TCompBelfForm::Compute() {
  if (state_.StatusPagina) ComputeStatus();
  else ComputeComparison();
  UpdateCaption();
}

// Table and chart each have their own try block, so an error in the table is reported and the
// chart is still attempted. The commands are updated in between in either case.
void TCompBelfForm::ComputeComparison() {
  try {
    if (CB_Overzicht2->isChecked())
      FillCompBelfFixedTable(book_, session_, selection_, CB_OVerzicht2_InclDiv->isChecked(),
                             CB_Overzicht2_JaarRend->isChecked(), CompGrid->Model());
    else
      FillCompBelfPeriodTable(book_, session_, selection_, state_.Start, state_.End, CB_Totalen->isChecked(),
                              CompGrid->Model());
    CompGrid->AutoSizeGrid(true);
    CompGrid->Invalidate();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCompBelfModule, "FillTable", e.what());
  }
  UpdateChartActions();
  try {
    // The table with fixed periods has one chart of its own, kind 0. state_.GrafiekSoort is left
    // alone, so the earlier kind returns with the period table.
    chart_ = ComparisonChart(CB_Overzicht2->isChecked() ? 0 : state_.GrafiekSoort);
    // The layout comes first, then the data and titles, because filling the chart changes settings
    // that loading would overwrite again.
    CompGraph->LoadGraphSettingsQuiet(FormHost().ChartLayoutFolder() + chart_.Layout, session_.Regional.ThemeColors);
    CompBelfFillChart(book_, session_, *CompGraph, chart_);
    CompGraph->UpdateTitles();
    // With no fund chosen, the argument is false.
    CompGraph->PrepareGraph(!selection_.empty());
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCompBelfModule, "MakeGraph", e.what());
  }
}

// Makes the data for one kind of chart without touching any control, so the window itself and
// ShowChartWindow can both use it. Kind 3 is handled by the default case.
TCompBelfChart TCompBelfForm::ComparisonChart(int kind) const {
  switch (kind) {
    case 0:
      return CompBelfFixedChart(book_, session_, selection_, CB_OVerzicht2_InclDiv->isChecked(),
                                CB_Overzicht2_JaarRend->isChecked());
    case 1: return CompBelfVerdelingChart(book_, session_, selection_, state_.Start, state_.End);
    case 2: return CompBelfRendementChart(book_, session_, selection_, state_.Start, state_.End);
    default:
      return CompBelfKoersenChart(book_, session_, selection_, state_.Start, state_.End, state_.GrafiekType,
                                  CB_G_Relatief->isChecked(), CB_G_Totaal->isChecked());
  }
}

// Derives the ticks and availability of all chart commands from state_, so handlers need only
// change the state and call Compute.
void TCompBelfForm::UpdateChartActions() {
  // The chart kinds belong to the period table; the chart's options to "Koersen en saldo's".
  const bool period = !CB_Overzicht2->isChecked();
  // Ordered by kind number, so index k stands for GrafiekSoort k + 1: 1 distribution, 2 returns, 3
  // prices and balances.
  const std::array<QAction*, 3> kinds = {CB_Grafiek_Verdeling, CB_Grafiek_Rendement, CB_Grafiek_Koersen};
  for (int k = 0; k < 3; ++k) {
    kinds[static_cast<std::size_t>(k)]->setEnabled(period);
    kinds[static_cast<std::size_t>(k)]->setChecked(state_.GrafiekSoort == k + 1);
  }
  const bool koersen = period && state_.GrafiekSoort == 3;
  for (int t = 0; t < 5; ++t) {
    CB_GT[static_cast<std::size_t>(t)]->setEnabled(koersen);
    CB_GT[static_cast<std::size_t>(t)]->setChecked(state_.GrafiekType == t + 1);
  }
  // The relative view goes with the two price types, 3 and 4; the total goes with the amounts, 1,
  // 2 and 5. With type 4, for instance, CB_G_Relatief is available and CB_G_Totaal is not.
  CB_G_Relatief->setEnabled(koersen && (state_.GrafiekType == 3 || state_.GrafiekType == 4));
  CB_G_Totaal->setEnabled(koersen && (state_.GrafiekType == 1 || state_.GrafiekType == 2 || state_.GrafiekType == 5));
}

// Opens one kind of chart in a modal window of its own. The kind is passed in rather than taken
// from state_, so the window can show the distribution while the form keeps showing prices. Fund
// choice, period and options are those of the form.
void TCompBelfForm::ShowChartWindow(int kind) {
  const TCompBelfChart c = ComparisonChart(kind);
  HideFloatingWindows();
  TGrafForm form(this, {book_, session_}, ChartLayoutSetup(c.Layout));
  TGrafitBox& box = *form.GrafitBox1;
  CompBelfFillChart(book_, session_, box, c);
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
  form.exec();
}

// Computes the chosen fund for the period and fills the text, the orders grid and the chart. The
// chart or the orders grid is then brought forward, but both are filled, so either is ready.
void TCompBelfForm::ComputeStatus() {
  try {
    const TBelfStatus st = CalcBelfStatus(book_, statusFonds_, state_.Start, state_.End);
    // Kept in a member because PrintTabelExecute prints these texts later without computing them
    // again.
    statusTexts_ = BelfStatusTexts(book_, session_, st);
    const TBelfStatusTexts& t = statusTexts_;
    // The text is a table of two columns and two rows, each cell holding a table of its own: start
    // and end of the period above, overview and returns below. The empty cell in the middle serves
    // as the gap.
    QString html = "<h3>" + QStr(t.Naam).toHtmlEscaped() + "</h3><table cellspacing=4><tr><td valign=top><table>";
    html += "<tr><td colspan=2><b>" + QStr(t.StartKop).toHtmlEscaped() + "</b></td></tr>";
    html += CompBelfRows({{t.AantalLabel, t.StartAantal}, {"Koers", t.StartKoers}, {"Waarde", t.StartWaarde}});
    html += "</table></td><td width=24></td><td valign=top><table>";
    html += "<tr><td colspan=2><b>" + QStr(t.EindKop).toHtmlEscaped() + "</b></td></tr>";
    html += CompBelfRows({{t.AantalLabel, t.EindAantal}, {"Koers", t.EindKoers}, {"Waarde", t.EindWaarde}});
    html += "</table></td></tr><tr><td valign=top><table><tr><td colspan=2><b>Overzicht</b></td></tr>";
    html += CompBelfRows(t.Overzicht);
    html += "</table></td><td></td><td valign=top><table><tr><td colspan=2><b>Rendement gebaseerd op:</b></td></tr>";
    html += CompBelfRows(t.Rendementen);
    html += "<tr><td colspan=2></td></tr>" + CompBelfRows(t.Koersverschil);
    html += "</table></td></tr></table>";
    StatusLabel->setText(html);
    FillBelfOrdersGrid(book_, session_, statusFonds_, BelfOrders(book_, statusFonds_, state_.Start, state_.End),
                       OrdersGrid->Model());
    OrdersGrid->AutoSizeGrid(true);
    OrdersGrid->Invalidate();
    // The ticks below follow the same flag, so "Grafiek" and "Orders" always show which of the two
    // is in front.
    StatusBottom->setCurrentIndex(state_.Orders ? 1 : 0);
    BI_Grafiek->setChecked(!state_.Orders);
    CB_Orders->setChecked(state_.Orders);
    MakeStatusGraph();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCompBelfModule, "CalcInfo", e.what());
  }
}

// Also called directly by the four series ticks, which change the chart but not the texts or
// orders. It therefore computes its own data and catches its own errors.
void TCompBelfForm::MakeStatusGraph() {
  try {
    const TBelfStatusChart c = BelfStatusChart(book_, session_, statusFonds_, state_.Start, state_.End);
    StatusGraph->LoadGraphSettingsQuiet(FormHost().ChartLayoutFolder() + "BelInfo.gof", session_.Regional.ThemeColors);
    StatusGraph->SetGraphType(TGChartType::XY);
    TGrafIt& g = StatusGraph->GrafIt();
    g.Settings.XAsDateTime = 1;
    // Starts at 1, so the chart has a point to hold even if all four series are empty.
    std::size_t points = 1;
    for (const auto& s : c.Series) points = std::max(points, s.size());
    StatusGraph->InitData(4, static_cast<int>(points), false);
    const bool shown[4] = {BI_Saldo->isChecked(), BI_Koers->isChecked(), BI_SIVD->isChecked(), BI_SIV->isChecked()};
    for (int s = 0; s < 4; ++s) {
      const auto& serie = c.Series[static_cast<std::size_t>(s)];
      // Unlike in the comparison chart, an empty series is filled too, with zeros at the start of
      // the period. All four series thus have data for every point.
      for (std::size_t p = 0; p < points; ++p) {
        // A shorter series repeats its last point.
        const auto& pt = serie.empty() ? std::pair<TDateTime, double>{state_.Start, 0} : serie[std::min(p, serie.size() - 1)];
        StatusGraph->SetXYValue(s + 1, static_cast<int>(p) + 1, pt.first, pt.second);
      }
      g.Data.SerieNames[static_cast<std::size_t>(s + 1)] = c.Names[static_cast<std::size_t>(s)];
      // Hidden series are filled like the others and just marked invisible, so a click in the
      // legend can show them without new data. This replaces the visibility from the layout file.
      g.Settings.SerieVisible[static_cast<std::size_t>(s + 1)] = shown[s] ? 1 : 0;
      // The second series, the price, is drawn against the right axis, because a price per share
      // and the amounts of the other three can differ widely in size.
      g.Settings.RightAxis[static_cast<std::size_t>(s + 1)] = s == 1 ? 1 : 0;
    }
    g.Data.DefaultTitles.Header1 = c.Title;
    g.Data.DefaultTitles.XTitle = "Datum";
    g.Data.DefaultTitles.YTitle = CompBelfTitle(book_, session_, c.YTitle);
    g.Data.DefaultTitles.Y2Title = CompBelfTitle(book_, session_, c.Y2Title);
    StatusGraph->UpdateTitles();
    StatusGraph->PrepareGraph(book_.Belfondsen.Valid(statusFonds_));
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCompBelfModule, "MakeGraph", e.what());
  }
}

// Besides naming the window, this text is the heading of a printed table, so it must be up to date
// before PrintTabelExecute runs. Compute sees to that by calling it last.
void TCompBelfForm::UpdateCaption() {
  const std::string start = DateTimeToText(true, state_.Start, session_.Regional.UserFormatSettings);
  const std::string end = DateTimeToText(true, state_.End, session_.Regional.UserFormatSettings);
  if (state_.StatusPagina)
    setWindowTitle(QStr(BelfStatusCaption(book_, session_, statusFonds_, state_.Orders, state_.Start, state_.End)));
  else if (CB_Overzicht2->isChecked())
    setWindowTitle("Rendementen beleggingsfondsen");
  else
    setWindowTitle(QStr("Saldo's en rendementen beleggingsfondsen van " + start + " t/m " + end));
}

// Prints the view that is on screen: the status texts with their chart, or the comparison table.
// It uses the texts and grid as last computed and returns the result of the print function.
bool TCompBelfForm::PrintTabelExecute() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  if (state_.StatusPagina)
    return PrintBelfStatus(book_, printing.Engine, StdStr(windowTitle()), statusTexts_,
                           [this, &printing](int left, int top, int width, int height) {
                             return StatusGraph->GrafIt().PrintChart(printing.Device, printing.Windows, left, top,
                                                                     width, height, true, false, "", false);
                           });
  TKVGridPrinter printer(CompGrid->Model(), printing.Engine);
  // The grid's column widths are in screen pixels, so the printer is told how many of them make an
  // inch on this window's screen.
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintCompBelfTable(book_, session_, printing.Engine, StdStr(windowTitle()), CB_Overzicht2->isChecked(),
                            CompGrid->Model(), printer);
}

// Prints the chart of the visible view. In width, 15 + 180 + 15 gives the 210 mm of an A4 page, so
// a change to one number needs the others to follow.
bool TCompBelfForm::PrintGrafiekExecute() {
  // On an A4 page within margins of 15 mm, in colour.
  return PrintChartOnPrinter(state_.StatusPagina ? *StatusGraph : *CompGraph, this, 15, 15, 180, 130, false);
}

}  // namespace kv
