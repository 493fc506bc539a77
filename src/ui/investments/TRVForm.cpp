/*
 * Runs a ribbon window with two interest tables, for savings accounts and for deposits, and two
 * calculators, for saving and borrowing. Tabellen.TabelSoort tells which is active (1 and 2 the
 * tables, 3 and 4 the calculators) and steers printing, charts and recalculation. A command
 * changes a check mark or a field and then calls UpdateRenteTabel or Bereken, which read the
 * controls again, let the engine classes compute and refill grid and chart. While bezig_ is set
 * both return at once, so that controls can be filled without computing. FormShow restores the
 * settings from FormDataBuf and done writes them back once.
 */
#include "ui/investments/TRVForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVBackups.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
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
#include "ui/investments/TRVEditForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr QRgb kRVBlue = 0x2F6DB5, kRVGreen = 0x2E8B57, kRVGrey = 0x4F6272, kRVAmber = 0xB8860B,
               kRVPurple = 0x6A5ACD;
// Indexes into kRVGlyphs, in the same order; rviCount comes last and gives the number of pictures.
enum TRVImage : int { rviTable, rviChart, rviEdit, rviPrevYear, rviPrint, rviCalc, rviNextYear, rviDepChart,
                      rviVerloopChart, rviKalender, rviDecimals, rviCorrectie, rviGrafOpties, rviBron, rviOptie,
                      rviLening, rviCount };
constexpr TRibbonGlyph kRVGlyphs[] = {
    {"\xE2\x89\xA1", kRVGreen},   // rviTable
    {"\xE2\x88\xBF", kRVGreen},   // rviChart
    {"\xE2\x9C\x8E", kRVBlue},    // rviEdit
    {"\xE2\x97\x80", kRVGrey},    // rviPrevYear
    {"P", kRVGrey},               // rviPrint
    {"\xE2\x88\x91", kRVBlue},    // rviCalc
    {"\xE2\x96\xB6", kRVGrey},    // rviNextYear
    {"\xE2\x96\xA4", kRVGreen},   // rviDepChart
    {"\xE2\x86\x97", kRVGreen},   // rviVerloopChart
    {"\xE2\x96\xA6", kRVGrey},    // rviKalender
    {",00", kRVPurple},           // rviDecimals
    {"+7", kRVAmber},             // rviCorrectie
    {"\xE2\x88\xA0", kRVGrey},    // rviGrafOpties
    {"\xE2\x82\xAC", kRVAmber},   // rviBron
    {"\xE2\x9C\x93", kRVPurple},  // rviOptie
    {"%", kRVBlue},               // rviLening
};
// Guards the number of pictures, not their order, so a new index and its picture must go in at the
// same place in both lists.
static_assert(sizeof(kRVGlyphs) / sizeof(kRVGlyphs[0]) == rviCount, "one picture per index");

// Page indexes in the order in which BuildRibbon adds the pages. For the first four, TabelSoort is
// the index plus 1: rpRekeningen 0 gives 1, rpLenen 3 gives 4. The options page has no table of
// its own.
enum TRVPage : int { rpRekeningen = 0, rpDepositos = 1, rpSparen = 2, rpLenen = 3, rpOpties = 4 };

// Takes the title by value because FillCaptionTemplate fills it in place; the caller's text stays
// a template.
std::string RVChartTitle(const Book& book, const Session& session, std::string title) {
  TCaptionParams params;
  SetCaptionParams(params, 0, 0, session.ValutaMode != 0, 0, session.CurBoekjaar);
  FillCaptionTemplate(book, session, params, title);
  return title;
}

// Adds a label and an input on one grid row. Both have the given widget as parent, which owns
// them; the returned pointer is only for use.
QLineEdit* RVInput(QWidget* parent, QGridLayout* grid, int row, const char* name, const char* label) {
  auto* l = new QLabel(QString::fromUtf8(label), parent);
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  grid->addWidget(l, row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

// What the charts say when there is nothing to draw.
constexpr const char* kRVNoAccounts = "Geen rekeningen geselecteerd.";
constexpr const char* kRVNoCourse = "Geen renteverloop gegevens gevonden in de geselecteerde periode!";

// Whether chart `c` has points to draw; the user is told when not.
bool RVChartHasPoints(const TRVChart& c) {
  // Points holds one list per series, so this tests whether there are series. An empty list among
  // them passes here and is skipped by FillChartWindow.
  if (!c.Points.empty()) return true;
  ShowInformation(kRVNoCourse);
  return false;
}

// The row "Periodiek (maanden)" of a calculator: the months between two payments, 1 to 12.
QSpinBox* RVPeriodInput(QWidget* parent, QGridLayout* grid, int row, const char* name) {
  grid->addWidget(new QLabel("Periodiek (maanden)", parent), row, 0);
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(1, 12);
  grid->addWidget(s, row, 1);
  return s;
}

}  // namespace

// Builds the whole window but loads no settings; that waits for FormShow. Book, session, histories
// and calendar context are kept as references and must outlive the window. refill_ works the table
// out again when sources or groups in the book change.
TRVForm::TRVForm(QWidget* owner, Book& book, Session& session, TRenteHistories& rentes,
                 const TKalenderContext& kalender, TRVFolders folders, int startPagina)
    : TRibbonForm(owner, kRVTag),
      StartPagina(startPagina),
      Tabellen(book, session, rentes),
      Calc(session.Regional.UserFormatSettings),
      book_(book),
      session_(session),
      rentes_(rentes),
      kalender_(kalender),
      folders_(std::move(folders)),
      refill_(this, book, {.Kinds = KindBits({TRecordKind::Sources, TRecordKind::Groups}), .Sources = true},
              [this](const TBookChanges&) { UpdateRenteTabel(); }) {
  setObjectName("RVForm");
  setWindowTitle("Rente over spaarrekeningen en deposito's ");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setProperty("HelpContext", 7800);
  setMinimumSize(760, 440);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  RG = new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea());
  RG->setObjectName("RG");
  RG->Model().FiltersAllowed = true;
  RG->Model().SortingAllowed = true;
  RG->Model().AutoRowSelect = true;
  RG->Model().MarkRows = true;
  RG->Model().DataGridName = "Rente";
  ClientLayout()->addWidget(RG, 1);
  BuildCalculators();
  RekDetails = new QLabel(ClientArea());
  RekDetails->setObjectName("RekDetails");
  ClientLayout()->addWidget(RekDetails);
  FoldsRibbonBack = true;
  // The commands must exist before the ribbon is built, because BuildRibbon passes their pointers
  // to buttons, check boxes and radio buttons.
  BuildActions();
  BuildRibbon();
  // The grid reports the row as shown. With a filter or sorting that differs from the row in the
  // data, so GetDataRow translates it before the account is looked up. A click in column 1 also
  // saves which accounts are chosen for the charts.
  connect(RG, &TKVGrid::CellClicked, this, [this](int col, int shownRow) {
    if (shownRow < 0 || shownRow >= RG->Model().GetRows()) return;
    RowClicked(RG->Model().GetDataRow(shownRow));
    if (col == 1) StoreGrafSelectie();
  });
  connect(RG, &TKVGrid::DoubleClicked, this, [this]() { RenteVerloopExecute(); });
  // A number taken from the table (Ctrl and a click) goes to the calculator.
  RG->OnExportNumber = [](double value) { SendToCalculator(value); };
  // The totals depend on the rows that pass the filter, so they are made again after the user
  // filters. During UpdateRenteTabel, which filters too, bezig_ is set and this is skipped; that
  // method fills the totals itself.
  RG->Model().OnAfterFilter = [this]() {
    if (bezig_) return;
    Tabellen.FillTotaalRegels(RG->Model());
    FitRGColumns();
  };
  resize(1200, 640);
  RVPreparePrintSettings(book_);
}

TRVForm::~TRVForm() = default;

// Builds one panel for both calculators. The saving and borrowing inputs sit above each other in
// the same column and Bereken shows one of the two; the grid and the chart beside them are shared.
void TRVForm::BuildCalculators() {
  SpaarPanel = new QWidget(ClientArea());
  SpaarPanel->setObjectName("SpaarPanel");
  auto* h = new QHBoxLayout(SpaarPanel);
  auto* inputs = new QWidget(SpaarPanel);
  auto* iv = new QVBoxLayout(inputs);
  SparenInputs = new QWidget(inputs);
  auto* sg = new QGridLayout(SparenInputs);
  Spr_SI = RVInput(SparenInputs, sg, 0, "Spr_SI", "Startsaldo");
  Spr_MI = RVInput(SparenInputs, sg, 1, "Spr_MI", "Maandelijkse inleg");
  Spr_GE = RVInput(SparenInputs, sg, 2, "Spr_GE", "Gewenst eindsaldo");
  Spr_JR = RVInput(SparenInputs, sg, 3, "Spr_JR", "Jaarrente (%)");
  Spr_LT = RVInput(SparenInputs, sg, 4, "Spr_LT", "Looptijd in jaren");
  Spr_PD_UD = RVPeriodInput(SparenInputs, sg, 5, "Spr_PD_UD");
  LenenInputs = new QWidget(inputs);
  auto* lg = new QGridLayout(LenenInputs);
  LN_SI = RVInput(LenenInputs, lg, 0, "LN_SI", "Te lenen bedrag");
  LN_MI = RVInput(LenenInputs, lg, 1, "LN_MI", "Maandelijkse lasten");
  EersteMaandLabel = new QLabel("Eerste maand", LenenInputs);
  EersteMaandLabel->setObjectName("EersteMaandLabel");
  lg->addWidget(EersteMaandLabel, 1, 2);
  LN_JR = RVInput(LenenInputs, lg, 2, "LN_JR", "Jaarrente");
  LN_LT = RVInput(LenenInputs, lg, 3, "LN_LT", "Looptijd");
  LN_PD_UD = RVPeriodInput(LenenInputs, lg, 4, "LN_PD_UD");
  // Lies inside the loan inputs, so it disappears with them; within the loan page the Hypotheek
  // command decides whether it shows.
  HypotheekPanel = new QWidget(LenenInputs);
  HypotheekPanel->setObjectName("HypotheekPanel");
  auto* hg = new QGridLayout(HypotheekPanel);
  hg->setContentsMargins(0, 0, 0, 0);
  LN_Raf = RVInput(HypotheekPanel, hg, 0, "LN_Raf", "Hypotheekrenteaftrek (%)");
  LN_HWF = RVInput(HypotheekPanel, hg, 1, "LN_HWF", "Eigenwoningforfait");
  hg->addWidget(new QLabel("Netto maandlasten: Eerste maand", HypotheekPanel), 2, 0);
  NettoEersteLabel = new QLabel(HypotheekPanel);
  NettoEersteLabel->setObjectName("NettoEersteLabel");
  hg->addWidget(NettoEersteLabel, 2, 1);
  hg->addWidget(new QLabel("Laatste maand", HypotheekPanel), 3, 0);
  NettoLaatsteLabel = new QLabel(HypotheekPanel);
  NettoLaatsteLabel->setObjectName("NettoLaatsteLabel");
  hg->addWidget(NettoLaatsteLabel, 3, 1);
  lg->addWidget(HypotheekPanel, 5, 0, 1, 3);
  iv->addWidget(SparenInputs);
  iv->addWidget(LenenInputs);
  iv->addStretch();
  auto* split = new QSplitter(Qt::Horizontal, SpaarPanel);
  split->setObjectName("SpaarSplitter");
  split->setChildrenCollapsible(false);
  SpaarSplitter = split;
  SpaarGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, split);
  SpaarGrid->setObjectName("SpaarGrid");
  SpaarGrid->Model().FiltersAllowed = false;
  GrafitBox1 = new TGrafitBox(split);
  GrafitBox1->setObjectName("GrafitBox1");
  split->addWidget(SpaarGrid);
  split->addWidget(GrafitBox1);
  // The table keeps its width when the window changes size, the chart takes the rest and is
  // never squeezed out of sight.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  GrafitBox1->setMinimumWidth(240);
  // A starting division only; RestoreSpaarGridWidth replaces it when a usable width was stored.
  split->setSizes({420, 520});
  h->addWidget(inputs);
  h->addWidget(split, 1);
  ClientLayout()->addWidget(SpaarPanel, 1);
  SpaarPanel->hide();
  for (QLineEdit* e : {Spr_SI, Spr_MI, Spr_GE, Spr_JR, Spr_LT, LN_SI, LN_MI, LN_JR, LN_LT, LN_Raf, LN_HWF})
    NumberField(e);
  // Enter in a saving field computes the saving plan, Enter in a loan field the loan; the argument
  // of Bereken tells which.
  for (QLineEdit* e : {Spr_SI, Spr_MI, Spr_GE, Spr_JR, Spr_LT})
    connect(e, &QLineEdit::returnPressed, this, [this]() { Bereken(true); });
  for (QLineEdit* e : {LN_SI, LN_MI, LN_JR, LN_LT, LN_Raf, LN_HWF})
    connect(e, &QLineEdit::returnPressed, this, [this]() { Bereken(false); });
  // ShowFields sets these boxes as well, which sends valueChanged; bezig_ is set at that time, so
  // Bereken returns at once instead of calling itself over and over.
  connect(Spr_PD_UD, &QSpinBox::valueChanged, this, [this]() { Bereken(true); });
  connect(LN_PD_UD, &QSpinBox::valueChanged, this, [this]() { Bereken(false); });
}

void TRVForm::BuildActions() {
  // One of a row of check commands of which one is ticked: the one the user chose.
  const auto radio = [](std::initializer_list<QAction*> group, QAction* on) {
    // Sets the whole group, the chosen command included: clicking a checkable command that is
    // already ticked unticks it, and this ticks it again, so the group is not left without a
    // choice.
    for (QAction* a : group) a->setChecked(a == on);
  };
  // Takes the command by reference to its member pointer, since the pointer is not yet filled when
  // the table below is put together. The handler reads it when the command is used; passing a
  // temporary pointer instead would leave the handler with a dangling reference.
  const auto renteBron = [this, radio](QAction* const& a) {
    return [this, radio, &a]() {
      radio({RV_RenteBron, RV_RenteGroep}, a);
      BronBox->setEnabled(RV_RenteBron->isChecked());
      RGCB->setEnabled(RV_RenteGroep->isChecked());
      UpdateRenteTabel();
    };
  };
  // A mode of the table; the chart takes the caption of the command used.
  const auto modus = [this, radio](QAction* const& a) {
    // The chosen accounts are saved before the table is worked out again. The chart command takes
    // over the caption, which RenteGrafiekExecute later uses as the name of the chart.
    return [this, radio, &a]() {
      radio({RV_Rente, RV_Rente_gem, RV_Rente_Uit, RV_Saldo_gem}, a);
      StoreGrafSelectie();
      RV_Rente_grafiek->setText(a->text());
      UpdateRenteTabel();
    };
  };
  // The ticked command names the value to be worked out; the other fields are input. Choosing
  // another one computes at once.
  const auto spaar = [this, radio](QAction* const& a) {
    return [this, radio, &a]() {
      radio({Spr_Start_inleg, Spr_Maandelijkse_inleg, Spr_Gewenst_EindBedrag, Spr_Jaarrente, Spr_Looptijd}, a);
      Bereken(true);
    };
  };
  const auto lening = [this, radio](QAction* const& a) {
    return [this, radio, &a]() {
      radio({LN_Leen_Bedrag, LN_MaandelijkseLasten, LN_JaarRente, LN_Looptijd}, a);
      Bereken(false);
    };
  };
  const auto leningSoort = [this, radio](QAction* const& a) {
    return [this, radio, &a]() {
      radio({ln_Annuiteiten, LN_Lineair, LN_Aflossingsvrij}, a);
      Bereken(false);
    };
  };
  // Each entry gives the member to fill, its object name, caption, tip, picture and handler, then
  // whether it can be ticked and its shortcut. The object name matters beyond lookup: BuildRibbon
  // makes the names of the check boxes and radio buttons from it.
  MakeActions({
      {&RV_RenteVerloop, "RV_RenteVerloop", "Renteverloop\r\nwijizgen",
       "Het renteverloop van de rekening in de geselecteerde rij bekijken en wijzigen: de rentes met hun "
       "ingangsdatum, deposito's met hun looptijd.\n\n<Enter> of dubbelklikken op de rij",
       rviEdit, [this]() { RenteVerloopExecute(); }},
      {&RV_RenteBron, "RV_RenteBron", "Rente-bron",
       "De uitgekeerde rente is wat de gekozen bron (bijvoorbeeld \"Credit Rente\") aan de rekening betaalde, min wat "
       "terugging.",
       rviBron, renteBron(RV_RenteBron), true},
      {&RV_RenteGroep, "RV_RenteGroep", "Rente-groep",
       "De uitgekeerde rente is wat er van de rekening naar de gekozen groep ging, met omgekeerd teken.", rviBron,
       renteBron(RV_RenteGroep), true},
      {&RV_Rente, "RV_Rente", "Verwachte rente",
       "Per maand de rente die de rekening volgens zijn renteverloop en zijn saldo opbrengt; in de maanden van "
       "uitkering.",
       rviOptie, modus(RV_Rente), true},
      {&RV_Rente_gem, "RV_Rente_gem", "Rentepercentages",
       "Per maand de gemiddelde rente, met de gemiddelden over alle rekeningen, de spaarrekeningen en de deposito's.",
       rviOptie, modus(RV_Rente_gem), true},
      {&RV_Rente_Uit, "RV_Rente_Uit", "Uitgekeerde rente", "Per maand de rente die werkelijk op de rekening is uitgekeerd.",
       rviOptie, modus(RV_Rente_Uit), true},
      {&RV_Saldo_gem, "RV_Saldo_gem", "Gemiddeld saldo", "Per maand het gemiddelde dagsaldo van de rekening.", rviOptie,
       modus(RV_Saldo_gem), true},
      {&RV_Rente_cumm, "RV_Rente_cumm", "Cummulatief",
       "De verwachte of uitgekeerde rente cumulatief: elke maand telt de maanden ervoor op.", rviOptie,
       [this]() {
         StoreGrafSelectie();
         RV_Rente_grafiek->setText(RV_Rente_cumm->text());
         UpdateRenteTabel();
       },
       true},
      {&RV_Rente_PerMaand, "RV_Rente_PerMaand", "Rentes per maand",
       "Elke maand toont zijn eigen rente, hoe vaak per jaar de rente ook uitgekeerd wordt.", rviOptie,
       [this]() {
         BronBox->setEnabled(RV_RenteBron->isChecked());
         RGCB->setEnabled(RV_RenteGroep->isChecked());
         UpdateRenteTabel();
       },
       true},
      {&DatumCorrectie, "DatumCorrectie", " Uitkering\r\n datumcorrectie",
       "Rente die tot 7 dagen na het einde van een maand is uitgekeerd, telt mee in die maand (niet voor deposito's).",
       rviCorrectie, [this]() { UpdateRenteTabel(); }, true},
      {&RV_Rente_grafiek, "RV_Rente_grafiek", "Rente", "Grafiek van de gemarkeerde rekeningen: de maanden van de tabel.",
       rviChart,
       [this]() {
         // The same command serves both tables; with the deposits showing it draws their balance,
         // as RV_Depositos_grafiek does.
         if (Tabellen.TabelSoort == 2)
           DepositoGrafiekExecute();
         else
           RenteGrafiekExecute();
       }},
      {&RV_Depositos_grafiek, "RV_Depositos_grafiek", "Deposito's",
       "Grafiek van het saldo van de gemarkeerde deposito's tot het einde van hun looptijd.", rviDepChart,
       [this]() { DepositoGrafiekExecute(); }},
      {&RV_RenteVerloop_grafiek, "RV_RenteVerloop_grafiek", "RenteVerloop",
       "Grafiek van de renteverlopen van de gemarkeerde rekeningen.", rviVerloopChart,
       [this]() { RenteVerloopGrafiekExecute(); }},
      {&RV_PrevYear, "RV_PrevYear", "Vorig jaar", "Het jaar ervoor.\n\n<Ctrl+H>", rviPrevYear,
       [this]() {
         // Stops at the book's first year: with 2019 as first year, 2019 stays 2019. RV_NextYear
         // does the same at the last year.
         if (Tabellen.Jaar > book_.FirstBoekjaar) --Tabellen.Jaar;
         RefreshJaar(false);
       },
       false, "Ctrl+H"},
      {&RV_NextYear, "RV_NextYear", "Volgend jaar", "Het jaar erna.\n\n<Ctrl+J>", rviNextYear,
       [this]() {
         if (Tabellen.Jaar < book_.LastBoekjaar) ++Tabellen.Jaar;
         RefreshJaar(false);
       },
       false, "Ctrl+J"},
      {&RV_DepositoDate, "RV_DepositoDate", "Datum deposito",
       "De datum in de kalender kiezen waarop de kolom \"Saldo op\" het saldo van de deposito's berekent.", rviKalender,
       [this]() {
         // The whole part of a TDateTime is the day, so floor drops the time. The range runs from
         // today to 300 months (25 years) ahead and must stay equal to the one in RefreshJaar,
         // which fills the date boxes.
         TRibbonRange range{std::floor(session_.Today()), IncMonth(std::floor(session_.Today()), 300)};
         TDateTime d = Tabellen.DepositoDatum;
         // A factor from Qt's logical units to device pixels, despite its name. A window at x 100
         // with factor 1.5 puts the calendar at (100 + 148) * 1.5 = 372.
         const double ppi = devicePixelRatioF();
         if (PickDateFromCalendar(kalender_, range, d, static_cast<int>((x() + 148) * ppi),
                                  static_cast<int>((y() + 145) * ppi), this)) {
           Tabellen.DepositoDatum = d;
           RefreshJaar(false);
         }
       }},
      {&RV_Decimals, "RV_Decimals", "Decimalen", "Bedragen met of zonder decimalen.\n\n<Ctrl+D>", rviDecimals,
       [this]() {
         // The calculator's grid gets its decimals directly; after that whichever table or
         // calculator is active is worked out again, as it reads the same check mark.
         const uint8_t dec = RV_Decimals->isChecked() ? 2 : 0;
         SpaarGrid->Model().SetCurFixX(dec);
         SpaarGrid->Invalidate();
         if (Tabellen.TabelSoort >= 3)
           Bereken(Tabellen.TabelSoort == 3);
         else
           UpdateRenteTabel();
       },
       true, "Ctrl+D"},
      {&RV_Print, "RV_Print", "Tabel", "De tabel printen, of de berekening met haar instellingen.\n\n<Ctrl+P>", rviPrint,
       [this]() { PrintExecute(); }, false, "Ctrl+P"},
      {&Spr_LN_PrintGraf, "Spr_LN_PrintGraf", "Grafiek",
       "De grafiek van de berekening printen, opslaan of haar opties wijzigen.", rviGrafOpties,
       [this]() { ShowChartOptions(*GrafitBox1, 10, this); }},
      {&Spr_Berekenen, "Spr_Berekenen", "Berekenen", "De gekozen waarde berekenen uit de andere.\n\n<Enter> in een invoerveld",
       rviCalc, [this]() { Bereken(Tabellen.TabelSoort == 3); }},
      {&Spr_Start_inleg, "Spr_Start_inleg", "Startsaldo",
       "Het startsaldo berekenen dat met de inleg en de rente het gewenste eindsaldo geeft.", rviCalc,
       spaar(Spr_Start_inleg), true},
      {&Spr_Maandelijkse_inleg, "Spr_Maandelijkse_inleg", "Maandelijkse inleg",
       "De maandelijkse inleg berekenen die het gewenste eindsaldo geeft.", rviCalc, spaar(Spr_Maandelijkse_inleg),
       true},
      {&Spr_Gewenst_EindBedrag, "Spr_Gewenst_EindBedrag", "Gewenst eindsaldo",
       "Het eindsaldo berekenen van het startsaldo, de inleg en de rente.", rviCalc, spaar(Spr_Gewenst_EindBedrag),
       true},
      {&Spr_Jaarrente, "Spr_Jaarrente", "Jaarrente (%)",
       "De jaarrente zoeken die met het startsaldo en de inleg het gewenste eindsaldo geeft.", rviCalc,
       spaar(Spr_Jaarrente), true},
      {&Spr_Looptijd, "Spr_Looptijd", "Looptijd in jaren",
       "De looptijd berekenen waarin het gewenste eindsaldo bereikt wordt.", rviCalc, spaar(Spr_Looptijd), true},
      {&LN_Leen_Bedrag, "LN_Leen_Bedrag", "Te lenen bedrag",
       "Het bedrag berekenen dat met deze maandlasten geleend kan worden.", rviCalc, lening(LN_Leen_Bedrag), true},
      {&LN_MaandelijkseLasten, "LN_MaandelijkseLasten", "Maandelijkse lasten",
       "De maandelijkse lasten van de lening berekenen.", rviCalc, lening(LN_MaandelijkseLasten), true},
      {&LN_JaarRente, "LN_JaarRente", "Jaarrente",
       "De jaarrente zoeken die bij het bedrag, de lasten en de looptijd past.", rviCalc, lening(LN_JaarRente), true},
      {&LN_Looptijd, "LN_Looptijd", "Looptijd", "De looptijd berekenen waarin de lening met deze lasten afgelost is.",
       rviCalc, lening(LN_Looptijd), true},
      {&ln_Annuiteiten, "ln_Annuiteiten", "Annuiteiten lening",
       "Elke maand dezelfde lasten: eerst vooral rente, later vooral aflossing.", rviLening,
       leningSoort(ln_Annuiteiten), true},
      {&LN_Lineair, "LN_Lineair", "Lineaire lening", "Elke maand dezelfde aflossing: de lasten dalen met de rente.",
       rviLening, leningSoort(LN_Lineair), true},
      {&LN_Aflossingsvrij, "LN_Aflossingsvrij", "Aflossingsvrije lening", "Alleen rente: de schuld blijft staan.",
       rviLening, leningSoort(LN_Aflossingsvrij), true},
      {&Ln_Hypotheek, "Ln_Hypotheek", "Hypotheek",
       "De lening is een hypotheek: met hypotheekrenteaftrek en eigenwoningforfait.", rviLening,
       [this]() {
         // The extra fields and the net monthly costs appear or vanish first; then the loan is
         // computed with or without them.
         HypotheekPanel->setVisible(Ln_Hypotheek->isChecked());
         Bereken(false);
       },
       true},
  });
}

// Puts the commands on the ribbon's pages. Several commands have a button on more than one page;
// as those share one QAction, ticking or disabling it shows on all of them.
void TRVForm::BuildRibbon() {
  NewRibbon(kRVTag, session_.Regional, kRVGlyphs, 0.5);
  ScreenTipsManager1 = new TScreenTipsManager(this);
  ScreenTipsManager1->setObjectName("ScreenTipsManager1");
  // A check box of a panel shows the screen tip of its command.
  const auto check = [](QAction* a, QWidget* panel) {
    QCheckBox* box = NewActionCheckBox(a, panel, a->objectName() + "CB");
    box->setToolTip(a->toolTip());
    return box;
  };
  // One of a group of commands of which exactly one is on.
  const auto choice = [](QAction* a, QWidget* panel) {
    QRadioButton* button = NewActionRadioButton(a, panel, a->objectName() + "RB");
    button->setToolTip(a->toolTip());
    return button;
  };

  // Builds the panels that the savings and deposits pages have in common. The savings page gets a
  // box for the table's year (JaarCB2), the deposits page three boxes for one date (DagCB,
  // MaandCB, JaarCB). Both kinds of page get their own panel names, as object names for the same
  // panel would otherwise occur twice.
  auto tablePanels = [this](TRibPage* page, bool savings) {
    TRibPanel* jaar = page->AddPanel(savings ? "Jaar_Panel" : "Depositosaldo_Panel", savings ? "Jaar" : "Depositosaldo op...");
    if (savings) {
      JaarCB2 = new QComboBox(jaar);
      JaarCB2->setObjectName("JaarCB2");
      JaarCB2->setToolTip("Jaar\nHet jaar van de tabel");
      filler_.AddControl(jaar, JaarCB2, 80);
      filler_.EndColumn(jaar);
      filler_.AddButton(jaar, RV_PrevYear, 'S');
      filler_.AddButton(jaar, RV_NextYear, 'S');
    } else {
      TRibPanel* date = jaar;
      DagCB = new QComboBox(date);
      DagCB->setObjectName("DagCB");
      MaandCB = new QComboBox(date);
      MaandCB->setObjectName("MaandCB");
      JaarCB = new QComboBox(date);
      JaarCB->setObjectName("JaarCB");
      for (QComboBox* b : {DagCB, MaandCB, JaarCB})
        b->setToolTip("Depositosaldo op...\nDe datum waarop de kolom \"Saldo op\" het saldo van de deposito's berekent");
      filler_.AddControl(date, DagCB, 60);
      filler_.AddControl(date, JaarCB, 80);
      filler_.EndColumn(date);
      filler_.AddControl(date, MaandCB, 110);
      filler_.EndColumn(date);
      filler_.AddButton(date, RV_DepositoDate, 'L');
    }
    jaar->SetCollapsedImageNumber(savings ? rviPrevYear : rviKalender);
    AddButtons(page->AddPanel(savings ? "Renteverloop_Panel" : "DRenteverloop_Panel", "Renteverloop"),
               {{RV_RenteVerloop, 'L'}}, rviEdit);
    TRibPanel* graf = page->AddPanel(savings ? "Grafiek_Panel" : "DGrafiek_Panel", "Grafiek");
    if (savings) AddButtons(graf, {{RV_Rente_grafiek, 'L'}});
    AddButtons(graf, {{RV_Depositos_grafiek, 'L'}, {RV_RenteVerloop_grafiek, 'L'}}, rviChart);
    AddButtons(page->AddPanel(savings ? "Print_Panel" : "DPrint_Panel", "Printen"), {{RV_Print, 'L'}}, rviPrint);
  };
  // The pages must be added in the order of TRVPage, because OnChange passes the page's index to
  // ShowTab, which compares it with those constants.
  TRibPage* rek = RibPageControl1->AddPage("RekeningenTab", "Rente over Spaarrekeningen");
  TRibPanel* soort = rek->AddPanel("Tabel_Panel", "Tabel");
  for (QAction* a : {RV_Rente, RV_Rente_gem, RV_Rente_Uit}) filler_.AddControl(soort, choice(a, soort), 160);
  filler_.EndColumn(soort);
  filler_.AddControl(soort, choice(RV_Saldo_gem, soort), 160);
  for (QAction* a : {RV_Rente_cumm, RV_Rente_PerMaand}) filler_.AddControl(soort, check(a, soort), 160);
  soort->SetCollapsedImageNumber(rviTable);
  TRibPanel* bron = rek->AddPanel("RenteBron_Panel", "Uitgekeerde rente");
  BronBox = new TBronBox(bron);
  BronBox->setObjectName("BronBox");
  BronBox->setToolTip("Rente-bron\nDe bron die de rente op de rekeningen uitkeert.\n\nKlik met de rechter muistoets "
                      "voor sorteer- en weergave opties");
  BronBox->OnChange = [this]() { UpdateRenteTabel(); };
  RGCB = new QComboBox(bron);
  RGCB->setObjectName("RGCB");
  RGCB->setMaxVisibleItems(20);
  RGCB->setToolTip("Rente-groep\nDe groep waarnaar de rente van de rekeningen geboekt wordt");
  filler_.AddControl(bron, choice(RV_RenteBron, bron), 100);
  filler_.AddControl(bron, choice(RV_RenteGroep, bron), 100);
  filler_.EndColumn(bron);
  filler_.AddControl(bron, BronBox, 180);
  filler_.AddControl(bron, RGCB, 180);
  filler_.EndColumn(bron);
  filler_.AddButton(bron, DatumCorrectie, 'L');
  bron->SetCollapsedImageNumber(rviBron);
  tablePanels(rek, true);
  TRibPage* dep = RibPageControl1->AddPage("DepositosTab", "Rente over Deposito's");
  tablePanels(dep, false);

  TRibPage* sparen = RibPageControl1->AddPage("SparenTab", "Sparen");
  TRibPanel* sk = sparen->AddPanel("SparenKeuze_Panel", "Berekenen");
  for (QAction* a : {Spr_Start_inleg, Spr_Maandelijkse_inleg, Spr_Gewenst_EindBedrag})
    filler_.AddControl(sk, choice(a, sk), 160);
  filler_.EndColumn(sk);
  for (QAction* a : {Spr_Jaarrente, Spr_Looptijd}) filler_.AddControl(sk, choice(a, sk), 160);
  filler_.EndColumn(sk);
  filler_.AddButton(sk, Spr_Berekenen, 'L');
  sk->SetCollapsedImageNumber(rviCalc);
  AddButtons(sparen->AddPanel("SparenPrint_Panel", "Printen"), {{RV_Print, 'L'}, {Spr_LN_PrintGraf, 'L'}}, rviPrint);

  TRibPage* lenen = RibPageControl1->AddPage("LenenTab", "Lenen");
  TRibPanel* lk = lenen->AddPanel("LenenKeuze_Panel", "Berekenen");
  for (QAction* a : {LN_Leen_Bedrag, LN_MaandelijkseLasten}) filler_.AddControl(lk, choice(a, lk), 160);
  filler_.EndColumn(lk);
  for (QAction* a : {LN_JaarRente, LN_Looptijd}) filler_.AddControl(lk, choice(a, lk), 160);
  filler_.EndColumn(lk);
  filler_.AddButton(lk, Spr_Berekenen, 'L');
  lk->SetCollapsedImageNumber(rviCalc);
  TRibPanel* ls = lenen->AddPanel("LenenSoort_Panel", "Lening");
  for (QAction* a : {ln_Annuiteiten, LN_Lineair, LN_Aflossingsvrij}) filler_.AddControl(ls, choice(a, ls), 180);
  filler_.EndColumn(ls);
  filler_.AddControl(ls, check(Ln_Hypotheek, ls), 120);
  ls->SetCollapsedImageNumber(rviLening);
  AddButtons(lenen->AddPanel("LenenPrint_Panel", "Printen"), {{RV_Print, 'L'}, {Spr_LN_PrintGraf, 'L'}}, rviPrint);

  TRibPage* opties = RibPageControl1->AddPage("OptiesTab", "Opties");
  AddButtons(opties->AddPanel("Opties_Panel", "Opties"), {{RV_Decimals, 'L'}}, rviDecimals);

  // From here on choosing a page shows the matching table or calculator.
  RibPageControl1->OnChange = [this](int page) { ShowTab(page); };
  FinishRibbon();

  // The box already shows the year picked, so unlike RefreshJaar nothing has to be refilled. The
  // caption comes last and takes the year from the box.
  connect(JaarCB2, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    Tabellen.Jaar = JaarCB2->itemText(index).toInt();
    UpdateRenteTabel();
    UpdateCaption();
  });
  // The date is read back from the three boxes together, whichever of them was changed.
  for (QComboBox* b : {DagCB, MaandCB, JaarCB})
    connect(b, &QComboBox::activated, this, [this]() { RefreshJaar(true); });
  connect(RGCB, &QComboBox::activated, this, [this]() { UpdateRenteTabel(); });
}

// Restores the settings, fills the lists and opens the first page. bezig_ is set for nearly the
// whole of it, so that the changing controls start no computation; the table or calculator is
// worked out once, by the final ShowTab.
void TRVForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  bezig_ = true;
  const std::string file = rentes_.FileName();
  // The backup is made before the user can change a history here; without a backup folder there is
  // none.
  if (!folders_.BackupDir.empty()) {
    TBackupContext ctx;
    ctx.backupDir = folders_.BackupDir;
    ctx.now = session_.Clock().Now();
    BackupFile(file, 7, ctx);
  }
  RV_RenteBron->setChecked(true);
  const TDateTime today = std::floor(session_.Today());
  TRVState st;
  // The page and the choice between source and group count only when saved settings could be read.
  const bool saved = ReadRVState(FormDataBuf, today, st);
  RV_Decimals->setChecked(st.Decimals);
  RV_RenteGroep->setChecked(saved && st.RenteGroep);
  RV_RenteBron->setChecked(!RV_RenteGroep->isChecked());
  Tabellen.DepositoDatum = st.DepositoDatum;
  RV_Rente->setChecked(st.Mode == rvVerwacht);
  RV_Rente_gem->setChecked(st.Mode == rvPercentages);
  RV_Rente_Uit->setChecked(st.Mode == rvUitgekeerd);
  RV_Saldo_gem->setChecked(false);
  for (QAction* a : {RV_Rente, RV_Rente_gem, RV_Rente_Uit})
    if (a->isChecked()) RV_Rente_grafiek->setText(a->text());
  RV_Rente_cumm->setChecked(st.Cumm);
  DatumCorrectie->setChecked(st.DatumCorrectie);
  Tabellen.GrafRekeningen = st.GrafRekeningen;
  Tabellen.GrafDepositos = st.GrafDepositos;
  // Only the sort settings are put back at this point; the sorting itself is done by
  // UpdateRenteTabel once there are rows.
  RG->Model().SetSortMode(st.SortMode);
  RG->Model().SetSortColumn(st.SortColumn);
  BronBox->setEnabled(RV_RenteBron->isChecked());
  RGCB->setEnabled(RV_RenteGroep->isChecked());
  ApplyGridSettings(*RG, book_.Opties, session_.ValutaMode);
  ApplyGridSettings(*SpaarGrid, book_.Opties, session_.ValutaMode);
  Tabellen.Jaar = session_.CurBoekjaar;
  // The interest source: a stored name, else "Credit Rente", "Rente", the last name with "RENTE";
  // the box sorted and showing the kinds of fund sources as every source box does, and a change
  // of the kinds stored for them all.
  BuildBronList(book_, session_, BronBox->List(), session_.CurBoekjaar);
  // RenteNaam holds the name of a source or of a group, depending on RenteGroep. It is passed on
  // as a source only when a source was chosen; otherwise the default applies.
  const int renteBron = RVDefaultRenteBron(book_, Tabellen.Jaar, RV_RenteBron->isChecked() ? st.RenteNaam : "");
  BronBox->InitWithSettings(renteBron, book_.Opties);
  RGCB->clear();
  TStringList groepen;
  FillGroepList(book_, groepen, Tabellen.Jaar, false, false);
  for (const std::string& g : groepen) RGCB->addItem(QStr(g));
  const std::string groep = RV_RenteGroep->isChecked() && !st.RenteNaam.empty() ? st.RenteNaam
                                                                                 : RVDefaultRenteGroep(book_, Tabellen.Jaar);
  // A group that is not in this year's list gives index -1, which leaves the box without a choice.
  RGCB->setCurrentIndex(RGCB->findText(QStr(groep)));
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  ApplyScreenTipsColors(*ScreenTipsManager1, book_.Opties, RibbonHost().RibGradientColor1(),
                        RibbonHost().RibGradientColor2(), RibPageControl1->Theme(), this);
  GrafitBox1->GrafIt().AntiAlias = book_.Opties.GraphAntiAlias;
  GrafitBox1->SetShowXYHints(book_.Opties.GraphXYHint);
  // Fields that cannot be read are replaced as a whole by the defaults, so that no half-read set
  // remains.
  if (!ReadRVCalcFields(FormDataBuf, session_.Regional.UserFormatSettings, Fields)) Fields = TRVCalcFields{};
  // The stored width cannot be applied yet, as the calculators are hidden; the first ShowTab that
  // shows them does it.
  spaarWidthPending_ = Fields.GridBreedte > 0;
  ShowFields();
  int tab = 0;
  // A page asked for by the caller goes before the stored one, and both count from 1: StartPagina
  // 3 opens index 2, the saving calculator. Values outside 1 to 4 are passed over, and the savings
  // table is the last resort.
  if (StartPagina >= 1 && StartPagina <= 4)
    tab = StartPagina - 1;
  else if (saved && st.TabelSoort >= 1 && st.TabelSoort <= 4)
    tab = st.TabelSoort - 1;
  HypotheekPanel->setVisible(Ln_Hypotheek->isChecked());
  // With bezig_ still set this fills the date and year boxes and the caption, but not the table.
  RefreshJaar(false);
  bezig_ = false;
  RibPageControl1->UpdateFonts();
  for (int p = 0; p < RibPageControl1->PageCount(); ++p) RibPageControl1->ScalePanels(p);
  // No page counts as shown now, so ShowTab sees a change and fills the page whichever it is.
  Tabellen.TabelSoort = 0;
  if (RibPageControl1->ActivePageIndex() != tab) RibPageControl1->SetActivePageIndex(tab);
  // Needed when the page was already the active one, so that no page change took place. If the
  // change already led to ShowTab, TabelSoort matches and nothing is computed twice.
  ShowTab(tab);
}

// The table's keys apply only with the focus in the table. Space there also saves the chosen
// accounts for the charts, as a click in column 1 does.
void TRVForm::FormKeyUp(QKeyEvent* event) {
  TRibbonForm::FormKeyUp(event);
  if (RG->hasFocus()) RunGridKeyCommand(tableKeys_, event->key(), event->modifiers());
  if (RG->hasFocus() && event->key() == Qt::Key_Space) StoreGrafSelectie();
}

// Accepting and rejecting a dialog both end here, so the histories and settings are stored
// whichever way the window closes. closed_ makes sure that a second call does not store them
// again.
void TRVForm::done(int result) {
  if (!closed_) {
    closed_ = true;
    rentes_.StoreRentes(session_.Regional.UserFormatSettings);
    // Takes over the latest choice of accounts before the two lists are copied into the settings
    // below.
    StoreGrafSelectie();
    TRVState st;
    st.Decimals = RV_Decimals->isChecked();
    st.RenteGroep = RV_RenteGroep->isChecked();
    st.SortMode = RG->Model().SortMode();
    st.SortColumn = RG->Model().SortColumn();
    st.DepositoDatum = Tabellen.DepositoDatum;
    // The mode last used for the table, as ReadOpties left it, and not the buttons themselves.
    st.Mode = Tabellen.Opties.Mode;
    st.TabelSoort = Tabellen.TabelSoort;
    st.Cumm = RV_Rente_cumm->isChecked();
    st.DatumCorrectie = DatumCorrectie->isChecked();
    // The source's own name: the box's line may carry its short-cut digit.
    const int renteBron = BronBox->BronNrSelected();
    st.RenteNaam = RV_RenteGroep->isChecked()       ? StdStr(RGCB->currentText())
                   : book_.Bronnen.Valid(renteBron) ? book_.Bronnen[renteBron].Naam
                                                    : std::string();
    st.GrafRekeningen = Tabellen.GrafRekeningen;
    st.GrafDepositos = Tabellen.GrafDepositos;
    WriteRVState(FormDataBuf, st);
    // Takes the fields as they stand, so input typed but not yet computed is kept too.
    ReadFields();
    // The table's width as the user left it; a window whose calculators were not shown keeps
    // the width it was given.
    if (spaarShown_) Fields.GridBreedte = SpaarGrid->width();
    WriteRVCalcFields(FormDataBuf, session_.Regional.UserFormatSettings, Fields);
  }
  TRibbonForm::done(result);
}

// Copies the controls into the options that the table is computed with. Expected interest is the
// fallback when none of the other three modes is ticked. Source and group are both read;
// RenteGroep says which one counts.
void TRVForm::ReadOpties() {
  TRVOpties& o = Tabellen.Opties;
  o.Mode = RV_Rente_gem->isChecked()   ? rvPercentages
           : RV_Rente_Uit->isChecked() ? rvUitgekeerd
           : RV_Saldo_gem->isChecked() ? rvGemSaldo
                                       : rvVerwacht;
  o.Cumm = RV_Rente_cumm->isChecked();
  o.PerMaand = RV_Rente_PerMaand->isChecked();
  o.DatumCorrectie = DatumCorrectie->isChecked();
  o.RenteGroep = RV_RenteGroep->isChecked();
  o.RenteBron = BronBox->BronNrSelected();
  o.RenteGroepNaam = StdStr(RGCB->currentText());
  o.Decimals = RV_Decimals->isChecked();
}

// Works out the active table again; during filling, or with a calculator active, it does nothing.
// The order is fixed: fill, sort, filter and only then the totals, which go over the rows left by
// the filter. The account details are cleared because they belonged to a row clicked earlier.
void TRVForm::UpdateRenteTabel() {
  if (bezig_ || Tabellen.TabelSoort < 1 || Tabellen.TabelSoort > 2) return;
  ReadOpties();
  // Keeps OnAfterFilter from filling the totals and fitting the columns while the rows are still
  // being replaced.
  bezig_ = true;
  TKVGridModel& g = RG->Model();
  Tabellen.Update(Tabellen.TabelSoort, g);
  g.ResetSortOrder();
  if (g.SortMode() != 0) g.Sort(false);
  g.GetFilterColTypes(2);
  g.ApplyFilters();
  bezig_ = false;
  Tabellen.FillTotaalRegels(g);
  FitRGColumns();
  RekDetails->clear();
}

void TRVForm::FitRGColumns() {
  RG->AutoSizeGrid(true);
  // The first month is as wide as its cells: the caption above the months runs across them all.
  if (Tabellen.TabelSoort == 1) RG->AutoSizeColumns(6, 6, 1);
  RG->Invalidate();
}

// Brings the date boxes, the year box, the table and the caption in line with Tabellen. With
// fromBoxes the deposit date comes from the boxes, otherwise the boxes are set to the date; d
// carries it both ways.
void TRVForm::RefreshJaar(bool fromBoxes) {
  TRibbonRange range{std::floor(session_.Today()), IncMonth(std::floor(session_.Today()), 300)};
  TDateTime d = Tabellen.DepositoDatum;
  FillRibbonComboboxes_Single(range, fromBoxes, d, JaarCB, MaandCB, DagCB);
  Tabellen.DepositoDatum = d;
  TQtRibbonComboBox years(JaarCB2);
  FillYearComboBox(years, book_.FirstBoekjaar, book_.LastBoekjaar, Tabellen.Jaar);
  UpdateRenteTabel();
  // After the year box has been filled, since the caption of the savings table takes the year from
  // its text.
  UpdateCaption();
}

// Shows what belongs to a page and computes it only when it was not showing yet. The options page
// returns at once, so the table or calculator in view stays and shownTab_ keeps its page.
void TRVForm::ShowTab(int tab) {
  if (tab == rpOpties) return;
  if (tab == rpRekeningen || tab == rpDepositos) {
    if (Tabellen.TabelSoort != tab + 1) {
      SpaarPanel->hide();
      RG->show();
      // Must come before TabelSoort changes, because the selection is filed under the table it was
      // made in. Coming from a calculator it does nothing.
      StoreGrafSelectie();
      Tabellen.TabelSoort = tab + 1;
      UpdateRenteTabel();
    }
  } else if (Tabellen.TabelSoort != tab + 1) {
    RG->hide();
    SpaarPanel->show();
    // Sets TabelSoort to 3 or 4 itself, so a later visit to the same page is not computed again.
    Bereken(tab == rpSparen);
    // After the calculator's own fields are shown, which sets the width of their column.
    RestoreSpaarGridWidth();
    spaarShown_ = true;
  }
  shownTab_ = tab;
  // Only the calculators have a chart in the window itself, so the command for printing it is off
  // with the tables.
  Spr_LN_PrintGraf->setEnabled(Tabellen.TabelSoort == 3 || Tabellen.TabelSoort == 4);
  setProperty("HelpContext", RG->isVisible() ? 7810 : 7820);
  UpdateCaption();
}

// Applies the stored grid width once, the first time a calculator is shown; later the user's own
// division stays.
void TRVForm::RestoreSpaarGridWidth() {
  if (!spaarWidthPending_) return;
  spaarWidthPending_ = false;
  // The stored width counts when it leaves the chart room in the window.
  const int w = Fields.GridBreedte;
  if (w <= 200 || w >= width()) return;
  // Both layouts are run now, because before that the splitter does not yet know the space it
  // really gets.
  ClientLayout()->activate();
  if (QLayout* l = SpaarPanel->layout()) l->activate();
  const QList<int> sizes = SpaarSplitter->sizes();
  const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
  // The chart gets the rest: a stored 420 in a total of 940 gives 420 and 520. A total that leaves
  // nothing for the chart keeps the present division.
  if (total > w) SpaarSplitter->setSizes({w, total - w});
}

void TRVForm::UpdateCaption() {
  switch (shownTab_) {
    case rpRekeningen: setWindowTitle("Rente over spaarrekeningen in " + JaarCB2->currentText()); break;
    case rpDepositos: setWindowTitle("Rente over actuele deposito's"); break;
    case rpSparen: setWindowTitle("Sparen"); break;
    case rpLenen: setWindowTitle("Lenen"); break;
    default: break;
  }
}

// Remembers the accounts chosen for the charts, separately for savings and deposits. With a
// calculator active the grid is out of use, and a grid of fewer than two rows has no accounts yet;
// in both cases the earlier selection is kept.
void TRVForm::StoreGrafSelectie() {
  if (Tabellen.TabelSoort != 1 && Tabellen.TabelSoort != 2) return;
  const TKVGridModel& g = RG->Model();
  if (g.GetRows() < 2) return;
  const std::vector<int> chosen = RVGrafSelectie(g, Tabellen);
  if (Tabellen.TabelSoort == 2)
    Tabellen.GrafDepositos = chosen;
  else
    Tabellen.GrafRekeningen = chosen;
}

// Expects a row of the data, not a row as shown. The old details are cleared first, so a row
// without an account leaves the line empty.
void TRVForm::RowClicked(int row) {
  RekDetails->clear();
  if (row < 0 || row >= RG->Model().GetRows()) return;
  const int b = Tabellen.BronOfRow(row);
  if (b <= 0) return;
  RekDetails->setText(QStr(RVDetailsText(book_, session_, rentes_, b, Tabellen.Jaar)));
}

void TRVForm::RenteVerloopExecute() {
  if (Tabellen.TabelSoort != 1 && Tabellen.TabelSoort != 2) return;
  const TKVGridModel& g = RG->Model();
  // Accounts start at row 2; the current row may also lie on the rows above them or outside the
  // table.
  if (g.Row < 2 || g.Row >= g.GetRows()) return;
  const int b = Tabellen.BronOfRow(g.GetDataRow(g.Row));
  if (b <= 0) return;
  // The table is worked out again afterwards in any case.
  refill_.During([&]() {
    TRVEditForm editor(this, book_, session_, rentes_, kalender_, book_.Bronnen[b].Spaarrekeningnummer, b);
    // The account is tied to the chosen history only after OK; a VerloopNr of 0 is passed on as
    // well, for no history.
    if (editor.exec() == QDialog::Accepted) SetRenteVerloop(book_, b, static_cast<uint16_t>(editor.VerloopNr));
    return true;
  });
  // Runs after Cancel too, because the editor works directly on rentes_ and may have changed rates
  // before it was closed.
  UpdateRenteTabel();
}

// Copies a chart description into the chart of its own window. With xy the points have a date on
// the x axis, without it they are values per month with labels. Series and points are numbered
// from 1 in the chart and from 0 in the description, hence the + 1 throughout.
void TRVForm::FillChartWindow(TGrafForm& form, const TRVChart& c, bool xy) {
  TGrafitBox& box = *form.GrafitBox1;
  TGrafIt& g = box.GrafIt();
  const int series = std::max(static_cast<int>(c.Points.size()), 1);
  std::size_t points = 1;
  for (const auto& s : c.Points) points = std::max(points, s.size());
  if (xy) {
    box.SetGraphType(TGChartType::XY);
    g.Settings.XAsDateTime = 1;
  } else if (static_cast<TGChartType>(g.Settings.GraphType) != TGChartType::Bar) {
    // Month values with their labels: a line chart (or the bars a layout chose).
    box.SetGraphType(TGChartType::Line);
  }
  // The chart gets a full block of series by points, as large as the longest series and at least 1
  // by 1.
  box.InitData(series, static_cast<int>(points), false);
  for (int s = 0; s < static_cast<int>(c.Points.size()); ++s) {
    const auto& serie = c.Points[static_cast<std::size_t>(s)];
    for (std::size_t p = 0; p < points && !serie.empty(); ++p) {
      // A shorter series repeats its last point to fill the block: with 3 points beside a series
      // of 5, points 4 and 5 equal point 3. An empty series has no last point and is skipped by
      // the loop's condition.
      const auto& pt = serie[std::min(p, serie.size() - 1)];
      if (xy)
        box.SetXYValue(s + 1, static_cast<int>(p) + 1, pt.first, pt.second);
      else
        box.SetValue(s + 1, static_cast<int>(p) + 1, pt.second);
    }
  }
  for (int p = 0; p < static_cast<int>(c.Labels.size()); ++p) box.SetXLabel(p + 1, c.Labels[static_cast<std::size_t>(p)]);
  // Names beyond kMaxSeries are dropped, as the chart has no place for them, and each name is cut
  // to 60 bytes.
  for (int s = 0; s < static_cast<int>(c.SerieNames.size()) && s < kMaxSeries; ++s)
    g.Data.SerieNames[static_cast<std::size_t>(s + 1)] = c.SerieNames[static_cast<std::size_t>(s)].substr(0, 60);
  g.Data.DefaultTitles.Header1 = RVChartTitle(book_, session_, c.Header1);
  g.Data.DefaultTitles.Header2.clear();
  g.Data.DefaultTitles.XTitle = c.XTitle;
  g.Data.DefaultTitles.YTitle = RVChartTitle(book_, session_, c.YTitle);
  g.Data.DefaultTitles.Y2Title.clear();
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
}

// The rows are counted again first, so that MarkedRowCount reflects the marks of this moment; the
// user is told when there are none.
bool TRVForm::AnyMarkedAccount() {
  TKVGridModel& g = RG->Model();
  g.CountMarkedRows();
  if (g.MarkedRowCount > 0) return true;
  ShowInformation(kRVNoAccounts);
  return false;
}

// Draws the marked rows as they stand in the table. False means the user got a message instead of
// a chart; true comes after the modal chart window has been closed.
bool TRVForm::RenteGrafiekExecute() {
  if (!AnyMarkedAccount()) return false;
  const TRVChart c = RVRenteChart(RG->Model(), Tabellen, StdStr(RV_Rente_grafiek->text()));
  if (!RVChartHasPoints(c)) return false;
  HideFloatingWindows();
  // Two layouts are offered, the chart's own and a stacked one, between which the chart window can
  // choose.
  TGrafFormSetup setup = ChartLayoutSetup(c.Layout, "RentesStacked.gof");
  setup.Title = StdStr(RV_Rente_grafiek->text());
  TGrafForm form(this, {book_, session_}, setup);
  FillChartWindow(form, c, false);
  form.exec();
  return true;
}

bool TRVForm::DepositoGrafiekExecute() {
  // The savings table's rows are no deposits: the chart is made of the deposits table.
  if (Tabellen.TabelSoort != 2 && RibPageControl1) RibPageControl1->SetActivePageIndex(rpDepositos);
  TKVGridModel& g = RG->Model();
  g.CountMarkedRows();
  if (Tabellen.TabelSoort != 2 || g.MarkedRowCount == 0) {
    ShowInformation(kRVNoAccounts);
    return false;
  }
  if (Tabellen.AantalRijen() == 0) {
    ShowInformation(kRVNoCourse);
    return false;
  }
  HideFloatingWindows();
  TGrafFormSetup setup = ChartLayoutSetup("deposito.gof");
  setup.Title = StdStr(RV_Depositos_grafiek->text());
  setup.CumulativeShown = true;
  setup.CumulativeChecked = true;
  const TDateTime today = std::floor(session_.Today());
  TGrafForm* chart = nullptr;
  // The callback is stored in the setup before the chart window exists, so it reaches the window
  // through a pointer captured by reference. As long as that is null, a call does nothing. Both
  // are locals of this method, which lasts until the modal window has closed.
  setup.CallBacks.DepositoGraph = [this, &chart, today](bool cumulative) {
    if (chart) FillChartWindow(*chart, RVDepositoChart(RG->Model(), Tabellen, today, cumulative), true);
  };
  TGrafForm form(this, {book_, session_}, std::move(setup));
  chart = &form;
  // The first drawing is cumulative, in agreement with the check mark set in the setup.
  FillChartWindow(form, RVDepositoChart(g, Tabellen, today, true), true);
  form.exec();
  return true;
}

bool TRVForm::RenteVerloopGrafiekExecute() {
  if (!AnyMarkedAccount()) return false;
  const TRVChart c = RVRenteVerloopChart(RG->Model(), Tabellen, rentes_, book_);
  if (!RVChartHasPoints(c)) return false;
  HideFloatingWindows();
  TGrafFormSetup setup = ChartLayoutSetup(c.Layout);
  setup.Title = "Renteverloop";
  // The "Grafiek type" group stays hidden: the course has no bar layout.
  TGrafForm form(this, {book_, session_}, setup);
  // The course is drawn against dates, hence xy, unlike the monthly values of RenteGrafiekExecute.
  FillChartWindow(form, c, true);
  form.exec();
  return true;
}

// Prints what is active: for a calculator its grid with the input fields, for a table the rows of
// RG. The window title serves as heading in both cases, so it must be up to date.
bool TRVForm::PrintExecute() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  if (Tabellen.TabelSoort == 3 || Tabellen.TabelSoort == 4) {
    TKVGridPrinter printer(SpaarGrid->Model(), printing.Engine);
    printer.ScreenPixelsPerInch = logicalDpiX();
    printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
    std::string subtitle;
    if (Tabellen.TabelSoort == 4) {
      // The loan type follows the same fallback as ReadFields: annuity when neither of the other
      // two is ticked.
      subtitle = StdStr(LN_Lineair->isChecked()          ? LN_Lineair->text()
                        : LN_Aflossingsvrij->isChecked() ? LN_Aflossingsvrij->text()
                                                         : ln_Annuiteiten->text());
      if (Ln_Hypotheek->isChecked()) subtitle += " (Hypotheek)";
    }
    // Picks up input changed since the last computation, so that the printed settings are those on
    // the screen.
    ReadFields();
    return PrintRVCalc(book_, session_, printing.Engine, StdStr(windowTitle()), subtitle, Calc, Fields,
                       SpaarGrid->Model(), printer);
  }
  TKVGridPrinter printer(RG->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintRVTable(book_, printing.Engine, StdStr(windowTitle()), Tabellen.Jaar, RG->Model(), printer);
}

// ---- The calculators --------------------------------------------------------------------------

void TRVForm::ReadFields() {
  // Copies the controls into Fields, the texts unparsed; reading them as numbers is left to the
  // calculator. The red marks and the stored grid width in Fields are not touched.
  Fields.Spr_SI = StdStr(Spr_SI->text());
  Fields.Spr_MI = StdStr(Spr_MI->text());
  Fields.Spr_GE = StdStr(Spr_GE->text());
  Fields.Spr_JR = StdStr(Spr_JR->text());
  Fields.Spr_LT = StdStr(Spr_LT->text());
  Fields.Spr_PD = Spr_PD_UD->value();
  Fields.LN_SI = StdStr(LN_SI->text());
  Fields.LN_MI = StdStr(LN_MI->text());
  Fields.LN_JR = StdStr(LN_JR->text());
  Fields.LN_LT = StdStr(LN_LT->text());
  Fields.LN_PD = LN_PD_UD->value();
  Fields.LN_Raf = StdStr(LN_Raf->text());
  Fields.LN_HWF = StdStr(LN_HWF->text());
  // What to work out follows from the ticked command; with none ticked it is the monthly amount,
  // for saving as well as for a loan.
  Fields.SpaarKeuze = Spr_Start_inleg->isChecked()          ? rkStart
                      : Spr_Gewenst_EindBedrag->isChecked() ? rkEind
                      : Spr_Jaarrente->isChecked()          ? rkRente
                      : Spr_Looptijd->isChecked()           ? rkLooptijd
                                                            : rkMaand;
  Fields.LeenKeuze = LN_Leen_Bedrag->isChecked() ? rkStart
                     : LN_JaarRente->isChecked() ? rkRente
                     : LN_Looptijd->isChecked()  ? rkLooptijd
                                                 : rkMaand;
  Fields.LeenSoort = LN_Lineair->isChecked() ? rlLineair : LN_Aflossingsvrij->isChecked() ? rlAflossingsvrij : rlAnnuiteit;
  Fields.Hypotheek = Ln_Hypotheek->isChecked();
}

// The reverse of ReadFields, also used to show what the calculator put into Fields. The earlier
// value of bezig_ is put back instead of false, because FormShow calls this in the middle of its
// own filling.
void TRVForm::ShowFields() {
  const bool was = bezig_;
  bezig_ = true;
  Spr_SI->setText(QStr(Fields.Spr_SI));
  Spr_MI->setText(QStr(Fields.Spr_MI));
  Spr_GE->setText(QStr(Fields.Spr_GE));
  Spr_JR->setText(QStr(Fields.Spr_JR));
  Spr_LT->setText(QStr(Fields.Spr_LT));
  Spr_PD_UD->setValue(Fields.Spr_PD);
  LN_SI->setText(QStr(Fields.LN_SI));
  LN_MI->setText(QStr(Fields.LN_MI));
  LN_JR->setText(QStr(Fields.LN_JR));
  LN_LT->setText(QStr(Fields.LN_LT));
  LN_PD_UD->setValue(Fields.LN_PD);
  LN_Raf->setText(QStr(Fields.LN_Raf));
  LN_HWF->setText(QStr(Fields.LN_HWF));
  Spr_Start_inleg->setChecked(Fields.SpaarKeuze == rkStart);
  Spr_Maandelijkse_inleg->setChecked(Fields.SpaarKeuze == rkMaand);
  Spr_Gewenst_EindBedrag->setChecked(Fields.SpaarKeuze == rkEind);
  Spr_Jaarrente->setChecked(Fields.SpaarKeuze == rkRente);
  Spr_Looptijd->setChecked(Fields.SpaarKeuze == rkLooptijd);
  LN_Leen_Bedrag->setChecked(Fields.LeenKeuze == rkStart);
  LN_MaandelijkseLasten->setChecked(Fields.LeenKeuze == rkMaand);
  LN_JaarRente->setChecked(Fields.LeenKeuze == rkRente);
  LN_Looptijd->setChecked(Fields.LeenKeuze == rkLooptijd);
  ln_Annuiteiten->setChecked(Fields.LeenSoort == rlAnnuiteit);
  LN_Lineair->setChecked(Fields.LeenSoort == rlLineair);
  LN_Aflossingsvrij->setChecked(Fields.LeenSoort == rlAflossingsvrij);
  Ln_Hypotheek->setChecked(Fields.Hypotheek);
  // A flag set by the calculator turns the field red; an empty style sheet gives it back its
  // normal look.
  auto colour = [](QLineEdit* e, bool red) { e->setStyleSheet(red ? "QLineEdit { background: #ff8080; }" : ""); };
  colour(LN_MI, Fields.LN_MI_Rood);
  colour(LN_LT, Fields.LN_LT_Rood);
  colour(LN_JR, Fields.LN_JR_Rood);
  bezig_ = was;
}

// Computes the chosen value and shows it. The fields go into Fields, the calculator works on them
// and ShowFields brings the outcome back, so swapping these steps would overwrite the user's input
// or the result.
void TRVForm::Bereken(bool sparen) {
  if (bezig_) return;
  Tabellen.TabelSoort = sparen ? 3 : 4;
  SparenInputs->setVisible(sparen);
  LenenInputs->setVisible(!sparen);
  ReadFields();
  const bool done = Calc.Bereken(sparen, Fields);
  ShowFields();
  // With a linear loan the monthly costs fall along with the interest, so the amount shown holds
  // for the first month only and gets this label.
  EersteMaandLabel->setVisible(!sparen && Fields.LeenSoort == rlLineair);
  // When the calculation fails, the fields and their red marks are updated, but the grid, the net
  // amounts and the chart keep the previous outcome.
  if (!done) return;
  Calc.FillGrid(SpaarGrid->Model(), RV_Decimals->isChecked());
  SpaarGrid->AutoSizeGrid(true);
  SpaarGrid->Invalidate();
  const std::string sym = ValutaSymbol(session_, session_.ValutaMode != 0);
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  NettoEersteLabel->setText(QStr(sym + " " + FloatToText2(Calc.NettoEerste, fs)));
  NettoLaatsteLabel->setText(QStr(sym + " " + FloatToText2(Calc.NettoLaatste, fs)));
  // An exception while loading the layout or drawing the chart is reported and goes no further;
  // the fields and the grid have been filled by then and stay usable.
  try {
    const TRVCalculator::TChart c = Calc.Grafiek();
    GrafitBox1->LoadGraphSettingsQuiet(FormHost().ChartLayoutFolder() + c.Layout, session_.Regional.ThemeColors);
    // Set after the layout is loaded, so that the points are drawn as x and y whatever type the
    // layout brings.
    GrafitBox1->SetGraphType(TGChartType::XY);
    TGrafIt& g = GrafitBox1->GrafIt();
    std::size_t points = 1;
    for (const auto& s : c.Points) points = std::max(points, s.size());
    GrafitBox1->InitData(static_cast<int>(c.Points.size()), static_cast<int>(points), false);
    for (int s = 0; s < static_cast<int>(c.Points.size()); ++s) {
      const auto& serie = c.Points[static_cast<std::size_t>(s)];
      // Unlike FillChartWindow this sets just the points a series has; the block is as long as the
      // longest series.
      for (std::size_t p = 0; p < serie.size(); ++p)
        GrafitBox1->SetXYValue(s + 1, static_cast<int>(p) + 1, serie[p].first, serie[p].second);
      g.Data.SerieNames[static_cast<std::size_t>(s + 1)] = c.Names[static_cast<std::size_t>(s)];
    }
    g.Data.DefaultTitles.Header1 = c.Header;
    g.Data.DefaultTitles.Header2.clear();
    g.Data.DefaultTitles.XTitle = "Maand";
    g.Data.DefaultTitles.YTitle = RVChartTitle(book_, session_, c.YTitle);
    g.Data.DefaultTitles.Y2Title = RVChartTitle(book_, session_, c.Y2Title);
    GrafitBox1->UpdateTitles();
    GrafitBox1->PrepareGraph(true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KV_RV", "SpaarGrafiek", e.what());
  }
  // Uses shownTab_, which ShowTab changes only after this call; on a change of page ShowTab
  // therefore sets the caption once more.
  UpdateCaption();
}

}  // namespace kv
