/*
 * Builds and runs a forecast window: FillOSPlan works out plan_, the expected rows and balances of
 * one source or group up to horizon_, and the grid shows them. UpdatePlanner is the hub: a change
 * of source, group, mode, date or book ends there, and it renews plan_, grid, labels and action
 * states together. The constructor only builds widgets and records the start values; FormShow
 * merges these with the remembered state and does the first fill. SelectedRow leads from the
 * grid's current row back to plan_, and the commands that change a row start from it. On closing,
 * done stores the state once.
 */
#include "ui/planning/TOSPlannerForm.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <cmath>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/transactions/KZEditOS.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOSBewerkingen.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr QRgb kOSPlannerEdit = 0x2E8B57, kOSPlannerDate = 0x2F6DB5, kOSPlannerMisc = 0x4F6272,
               kOSPlannerWatch = 0xB03A2E;

// These values index kOSPlannerGlyphs, so both lists must keep the same order; opiCount stays last
// because it serves as the number of pictures.
enum TOSPlannerImage : int { opiNew, opiEdit, opiCancel, opiRun, opiDate, opiChart, opiPrint, opiWatch, opiCount };

constexpr TRibbonGlyph kOSPlannerGlyphs[] = {
    {"+", kOSPlannerEdit},                 // opiNew
    {"\xE2\x9C\x8E", kOSPlannerEdit},      // opiEdit
    {"\xE2\x9C\x97", kOSPlannerEdit},      // opiCancel
    {"\xE2\x96\xB6", kOSPlannerEdit},      // opiRun
    {"\xE2\x96\xA6", kOSPlannerDate},      // opiDate
    {"\xE2\x86\x97", kOSPlannerMisc},      // opiChart
    {"P", kOSPlannerMisc},                 // opiPrint
    {"\xE2\x9A\xA0", kOSPlannerWatch},     // opiWatch
};
// Catches a picture added to or dropped from one list only. Two entries swapped in one of them
// still compile and show the wrong picture.
static_assert(sizeof(kOSPlannerGlyphs) / sizeof(kOSPlannerGlyphs[0]) == opiCount, "one picture per index");

// The two lines of a caption as the ribbon's buttons take them.
QString OSPlannerCaption(const std::string& text) { return QStr(text).replace("\n", "\r\n"); }

}  // namespace

// refill_ is given the record kinds the plan depends on, and its callback renews both the plan and
// the watch labels. No plan is made here: that waits for FormShow, when the remembered state can
// be read.
TOSPlannerForm::TOSPlannerForm(QWidget* owner, Book& book, Session& session, TEditOSContext* road,
                               const TKalenderContext* kalender, const TOSPlannerStart& start)
    : TRibbonForm(owner, kOSPlannerTag), book_(book), session_(session), road_(road), kalender_(kalender),
      refill_(this, book,
              {.Kinds = KindBits({TRecordKind::Recurring, TRecordKind::Future, TRecordKind::Sources,
                                  TRecordKind::Groups}),
               .Sources = true},
              [this](const TBookChanges&) {
                UpdatePlanner();
                SetSaldoBewakingLabels();
              }) {
  setObjectName("OSPlannerform");
  setWindowTitle("Saldo voorspeller");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(560, 300);
  setProperty("HelpContext", 4090);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;

  DataGrid1 = WithName(new TKVGrid(fs, {}, ClientArea()), "DataGrid1");
  DataGrid1->Options |= goRowSelect;
  DataGrid1->Model().SortingAllowed = true;
  DataGrid1->Model().FiltersAllowed = true;
  // Rows are ordered by the first column, and rows equal there by the second.
  DataGrid1->Model().SetSortColumn(0);
  DataGrid1->Model().SecondSortColumn = 1;
  ClientLayout()->addWidget(DataGrid1, 1);
  connect(DataGrid1, &TKVGrid::DoubleClicked, this, [this]() { Wijzigen(); });
  connect(DataGrid1, &TKVGrid::CellClicked, this, [this](int, int) { SetActionStates(); });
  DataGrid1->OnExportNumber = [](double value) { SendToCalculator(value); };

  // Two lines: the source's balances above, the year the plan is based on and the legend below,
  // so that the whole status fits a usual screen's width.
  auto* bottom = Named<QWidget>(ClientArea(), "BottomPanel");
  auto* lines = new QVBoxLayout(bottom);
  lines->setContentsMargins(6, 2, 6, 2);
  lines->setSpacing(2);
  auto* row = new QHBoxLayout;
  lines->addLayout(row);
  BronGroepLabel = Named<QLabel>(bottom, "BronGroepLabel");
  row->addWidget(BronGroepLabel);
  row->addSpacing(12);
  row->addWidget(new QLabel("Huidig saldo", bottom));
  BSlabel = Named<QLabel>(bottom, "BSlabel");
  row->addWidget(BSlabel);
  row->addSpacing(12);
  row->addWidget(new QLabel("Saldo op", bottom));
  Bdatelabel = Named<QLabel>(bottom, "Bdatelabel");
  row->addWidget(Bdatelabel);
  BELabel = Named<QLabel>(bottom, "BELabel");
  row->addWidget(BELabel);
  row->addStretch();
  auto* second = new QHBoxLayout;
  lines->addLayout(second);
  BasedOnYearLabel = Named<QLabel>(bottom, "BasedOnYearLabel");
  second->addWidget(BasedOnYearLabel);
  second->addStretch();
  second->addWidget(new QLabel("A/T: Automatische/Toekomstige overschrijving, M/W: Maand/Week  ", bottom));
  ClientLayout()->addWidget(bottom);

  BuildRibbon();
  resize(1280, 560);
  Start(start);
}

TOSPlannerForm::~TOSPlannerForm() = default;

// The order matters: MakeActions fills the action pointers, then the boxes are made, and only then
// the panels, which take both.
void TOSPlannerForm::BuildRibbon() {
  // A change of the balance watch, then its labels.
  const auto watch = [this](std::function<void()> change) {
    return [this, change]() {
      change();
      SetSaldoBewakingLabels();
    };
  };
  // The member pointer is taken by reference because it is still null while the table below is
  // being built; MakeActions fills it afterwards, and the handler reads it when it runs. A copy
  // would keep the null.
  const auto autoDate = [this](QAction* const& option) { return [this, &option]() { AutoDate(option); }; };
  const auto mode = [this](QAction* const& chosen) {
    // Sets both actions explicitly, so exactly one is checked even when the user clicks the one
    // that was already on. This must precede UpdatePlanner, which reads the mode from
    // SaldoVanGroep.
    return [this, &chosen]() {
      SaldoVanBron->setChecked(chosen == SaldoVanBron);
      SaldoVanGroep->setChecked(chosen == SaldoVanGroep);
      BronBox->setEnabled(SaldoVanBron->isChecked());
      GroupBox->setEnabled(SaldoVanGroep->isChecked());
      UpdatePlanner();
      SetSaldoBewakingLabels();
    };
  };
  MakeActions({
      {&OS_Toevoegen, "OS_Toevoegen", "Nieuw", "(Toekomstige) overschrijving aanmaken", opiNew, [this]() { Nieuw(); }},
      {&OS_Wijzigen, "OS_Wijzigen", "Wijzigen", "Toekomstige overschrijving wijzigen", opiEdit,
       [this]() { Wijzigen(); }, false, "Ctrl+W"},
      {&OS_Annuleren, "OS_Annuleren", "Annuleren", "Toekomstige overschrijving annuleren/verwijderen", opiCancel,
       [this]() { Annuleren(); }},
      {&OS_Uitvoeren, "OS_Uitvoeren", "Uitvoeren", "Toekomstige of automatische overschrijving uitvoeren", opiRun,
       [this]() { Uitvoeren(); }},
      {&OSPL_Datum, "OSPL_Datum", "Datum", "Datum voor saldovoorspelling wijzigen", opiDate,
       [this]() {
         if (!kalender_) return;
         TDateTime date = horizon_;
         // The planner reaches one year past the last book year: with books from 2020 to 2024 a
         // date from 1 January 2020 to 31 December 2025 can be picked.
         const TRibbonRange range{EncodeDate(book_.FirstBoekjaar, 1, 1), EncodeDate(book_.LastBoekjaar + 1, 12, 31)};
         // The calendar's offset from the window is given for 96 dpi; at 144 dpi the scale is 1.5
         // and the offset becomes 451 by 217 pixels.
         const double scale = logicalDpiX() / 96.0;
         if (!PickDateFromCalendar(*kalender_, range, date, x() + static_cast<int>(301 * scale),
                                   y() + static_cast<int>(145 * scale), this))
           return;
         // A date picked by hand ends the automatic modes; left checked, one of them would replace
         // the date at the next opening.
         for (QAction* a : {OverEenWeek, OverEenMaand, EindVanMaand}) a->setChecked(false);
         SetPlannerDate(date);
       }},
      {&OverEenWeek, "OverEenWeek", "Over 1 week", "Datum voor de saldovoorspelling altijd op 1 week vooruit zetten",
       -1, autoDate(OverEenWeek), true},
      {&OverEenMaand, "OverEenMaand", "Over 1 maand",
       "Datum voor de saldovoorspelling altijd op 1 maand vooruit zetten", -1, autoDate(OverEenMaand), true},
      {&EindVanMaand, "EindVanMaand", "Eind van de maand",
       "Datum voor saldovoorspelling altijd op de einddatum van de huidge maand zetten", -1, autoDate(EindVanMaand),
       true},
      {.action = &SaldoVanBron, .name = "SaldoVanBron", .caption = "Bron ", .tip = "Saldo voorspellen van een bron",
       .run = mode(SaldoVanBron), .checkable = true, .checked = true},
      {&SaldoVanGroep, "SaldoVanGroep", "Groep", "Saldo voorspellen van een groep", -1, mode(SaldoVanGroep), true},
      {&Grafiek_SaldoVerloop, "Grafiek_SaldoVerloop", "Saldo\r\nverloop",
       "Grafiek van het toekomstige saldoverloop weergeven", opiChart, [this]() { ShowChart(); }, false, "Ctrl+G"},
      {&TabelPrinten, "TabelPrinten", "Tabel", "De tabel printen", opiPrint, [this]() { PrintTabel(); }, false,
       "Ctrl+P"},
      {&SaldoBewaking, "SaldoBewaking", "Saldobewaking\r\nactiveren",
       "Saldobewaking instellen of (tijdelijk) uitschakelen. Saldo bewaking werkt alleen met "
       "bankrekeningbronnen en werkt ook buiten de saldovoorspeller. Kasvolo geeft een "
       "waarschuwing als het toekomstige saldo onder de opgegeven waarde komt.",
       opiWatch, watch([this]() { SaldoBewakingToggle(book_, session_, bron_); })},
      {&MinSaldoLabel, "MinSaldoLabel", "Minimale saldo: ",
       "Mimimale saldo voor de saldobewaking. Komt het toekomstige saldo onder deze waarde, "
       "dan geeft Kasvolo een waarschuwing",
       opiWatch, watch([this]() { SaldoBewakingAskMinimum(book_, session_, bron_); })},
      {&SaldoDagen, "SaldoDagen", "Over 0 dagen",
       "Geef op over hoeveel dagen in de toekomst de saldobewaking het saldo moet controleren.", opiDate,
       watch([this]() { SaldoBewakingAskDays(book_, session_, bron_); })},
  });

  DayCB = new QComboBox(this);

  DayCB->setObjectName("DayCB");
  MonthCB = new QComboBox(this);
  MonthCB->setObjectName("MonthCB");
  YearCB = new QComboBox(this);
  YearCB->setObjectName("YearCB");
  // The activated signal comes only from a choice by the user, so filling these boxes from code
  // does not lead back into DateBoxChanged.
  for (QComboBox* c : {DayCB, MonthCB, YearCB})
    connect(c, qOverload<int>(&QComboBox::activated), this, [this](int) { DateBoxChanged(); });
  BronBox = new TBronBox(this);
  BronBox->setObjectName("BronBox");
  BronBox->setToolTip("Selecteer Bron\nSelecteer de bron waarvan het toekomstige saldo voorspeld moet worden");
  BronBox->OnChange = [this]() {
    // FillBronBox sets bron_ itself while filling_ is on; a change reported during that time must
    // not start a plan on a half-filled window.
    if (filling_) return;
    bron_ = BronBox->BronNrSelected();
    UpdatePlanner();
    SetSaldoBewakingLabels();
  };
  // Keeps the choice of listed source kinds in the book's options, from which FillBronBox hands
  // them to the box again.
  BronBox->OnShowBFBronnenChanged = [this](bool div, bool koers, bool bf, bool kost) {
    book_.Opties.BronListDivBron = div;
    book_.Opties.BronListKoersBron = koers;
    book_.Opties.BronlistBelfBron = bf;
    book_.Opties.BronListKostBron = kost;
  };
  GroupBox = new QComboBox(this);
  GroupBox->setObjectName("GroupBox");
  GroupBox->setToolTip("Selecteer groep\nSelecteer de groep waarvan het toekomstige saldo voorspeld moet worden");
  connect(GroupBox, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (filling_) return;
    // The box holds names only, so the group is looked up by name in the last book year, the same
    // year FillGroupBox lists. The watch labels need no renewal here: they depend on bron_ and the
    // mode, not on the group.
    groep_ = FindGroepByName(book_, StdStr(GroupBox->currentText()), book_.LastBoekjaar);
    UpdatePlanner();
  });

  NewRibbon(kOSPlannerTag, session_.Regional, kOSPlannerGlyphs, 0.5);
  TRibPage* page = RibPageControl1->AddPage("OSPlannerTab", "Saldo Voorspeller");
  DatumPanel = page->AddPanel("Datum_Panel", "Datum");
  filler_.AddButton(DatumPanel, OSPL_Datum, 'L');
  filler_.AddControl(DatumPanel, NewLabelledBoxRow(DatumPanel, "DatumRow", "", 0, {DayCB, MonthCB, YearCB},
                                                   {44, 84, 60}), 190);
  filler_.AddControl(DatumPanel, NewActionCheckBox(OverEenWeek, DatumPanel, "OverEenWeekCB"), 120);
  filler_.AddControl(DatumPanel, NewActionCheckBox(OverEenMaand, DatumPanel, "OverEenMaandCB"), 120);
  filler_.AddControl(DatumPanel, NewActionCheckBox(EindVanMaand, DatumPanel, "EindVanMaandCB"), 140);
  DatumPanel->SetCollapsedImageNumber(opiDate);
  AddButtons(page->AddPanel("OS_Panel", "(Toekomstige) overschrijvingen"),
             {{OS_Uitvoeren, 'L'}, {OS_Toevoegen, 'M'}, {OS_Wijzigen, 'M'}, {OS_Annuleren, 'M'}}, opiRun);
  AddButtons(page->AddPanel("Opties_Panel", "Opties"), {{Grafiek_SaldoVerloop, 'L'}, {TabelPrinten, 'L'}}, opiChart);
  BewakingPanel = page->AddPanel("Bewaking_Panel", "Saldo bewaking");
  // Kept so that SetSaldoBewakingLabels can fit the buttons again when their captions change.
  watchButtons_ = {filler_.AddButton(BewakingPanel, SaldoBewaking, 'L'),
                   filler_.AddButton(BewakingPanel, MinSaldoLabel, 'M'),
                   filler_.AddButton(BewakingPanel, SaldoDagen, 'M')};
  BewakingPanel->SetCollapsedImageNumber(opiWatch);
  TRibPanel* van = page->AddPanel("SaldoVan_Panel", "Saldo van ...");
  filler_.AddControl(van, NewLabelledBoxRow(van, "BronRow", "", 0, {NewActionRadioButton(SaldoVanBron, van, "SaldoVanBronRB"), BronBox}, {64, 160}), 226);
  filler_.AddControl(van, NewLabelledBoxRow(van, "GroepRow", "", 0, {NewActionRadioButton(SaldoVanGroep, van, "SaldoVanGroepRB"), GroupBox}, {64, 160}), 226);
  van->SetCollapsedImageNumber(opiNew);

  FinishRibbon();
}

// Only records what was asked for. A group request with item 0 leaves both groupGiven_ and
// groupMode_ off, so FormShow falls back on the remembered choice.
void TOSPlannerForm::Start(const TOSPlannerStart& start) {
  if (start.IsGroup) {
    groep_ = start.Item;
    groupGiven_ = start.Item > 0;
  } else {
    bron_ = start.Item;
  }
  groupMode_ = start.IsGroup && start.Item > 0;
  horizon_ = start.Horizon;
  saveState_ = start.Horizon == 0;
}

// Values given to the constructor go before remembered ones, and the date mode is applied after
// both. The boxes and mode actions must be ready before SetPlannerDate, because that makes the
// first plan from them.
void TOSPlannerForm::FormShow() {
  TRibbonForm::FormShow();
  try {
    CloseOnEscape = book_.Opties.EscCloseOverzicht;
    TOSPlannerState saved;
    if (ReadOSPlannerFormData(FormDataBuf, saved)) {
      // The remembered mode and name count only when neither a source nor a group was given. The
      // name is turned into an index later, by FillGroupBox or FillBronBox.
      if (bron_ == 0 && !groupGiven_) {
        groupMode_ = saved.GroupMode;
        naam_ = saved.Naam;
      }
      if (horizon_ == 0) horizon_ = SafeEncodeDate(saved.Year, saved.Month, saved.Day);
      if (saved.HasWidths) {
        const double scale = logicalDpiX() / 96.0;
        std::vector<int>& widths = DataGrid1->Model().ColWidths;
        // UpdatePlanner carries widths over only when there are exactly kOSPlannerColumns of them,
        // so the list is brought to that size first.
        widths.resize(kOSPlannerColumns, 64);
        for (int c = 0; c < kOSPlannerColumns; ++c)
          if (saved.Widths[static_cast<std::size_t>(c)] > 10)
            widths[static_cast<std::size_t>(c)] = static_cast<int>(std::lround(saved.Widths[static_cast<std::size_t>(c)] * scale));
      }
    }
    const TDateTime today = DateOf(session_.Today());
    const uint8_t mode = book_.Opties.SaldoVoorspellerDateMode;
    // The mode numbers 1, 2 and 3 are the same ones AutoDate and StoreState use; with any other
    // value no option is checked.
    OverEenWeek->setChecked(mode == 1);
    OverEenMaand->setChecked(mode == 2);
    EindVanMaand->setChecked(mode == 3);
    horizon_ = OSPlannerHorizon(mode, horizon_, today);
    if (groupGiven_ && book_.Groepen.Valid(groep_)) naam_ = book_.Groepen[groep_].Naam;
    else if (bron_ > 0 && book_.Bronnen.Valid(bron_)) naam_ = book_.Bronnen[bron_].Naam;
    // Must come before FillBronBox and the mode actions: without groups it switches groupMode_
    // off, and both read that afterwards.
    FillGroupBox();
    FillBronBox();
    SaldoVanGroep->setChecked(groupMode_);
    SaldoVanBron->setChecked(!groupMode_);
    BronBox->setEnabled(!groupMode_);
    GroupBox->setEnabled(groupMode_);
    ApplyGridSettings(*DataGrid1, book_.Opties, session_.ValutaMode);
    ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
    const bool widthsStored = ReadOSPlannerFormData(FormDataBuf, saved) && saved.HasWidths;
    SetPlannerDate(horizon_);
    // Without stored widths the columns are sized to their contents, which is possible only now
    // that SetPlannerDate has filled the grid. The second column is held to 250 pixels so that
    // long texts do not push the rest away.
    if (!widthsStored) {
      DataGrid1->AutoSizeGrid(true);
      std::vector<int>& widths = DataGrid1->Model().ColWidths;
      if (widths.size() > 1) widths[1] = std::min(widths[1], 250);
    }
    SetSaldoBewakingLabels();
    RibPageControl1->UpdateFonts();
    RibPageControl1->ScalePanels(0);
    DataGrid1->setFocus();
  } catch (const std::exception& e) {
    // A failure in one of the steps above is reported here and the remaining steps are skipped;
    // the exception does not leave the method.
    ReportError(ekProcedure, "KV_OSPlanner", "FormShow", e.what());
  }
}

// Lists the groups of the last book year and settles groep_: the given group first, then the one
// found by name, then the current group.
void TOSPlannerForm::FillGroupBox() {
  filling_ = true;
  GroupBox->clear();
  for (int g = 1; g <= book_.Groepen.Count(); ++g)
    if (book_.Groepen[g].Boekjaar == book_.LastBoekjaar) GroupBox->addItem(QStr(book_.Groepen[g].Naam));
  if (GroupBox->count() == 0) {
    groupMode_ = false;
    SaldoVanGroep->setEnabled(false);
    // The name of a given group is dropped, or FillBronBox would go on to look for a source of
    // that name.
    naam_ = groupGiven_ ? std::string() : naam_;
    groep_ = 0;
  } else {
    SaldoVanGroep->setEnabled(true);
    // In source mode naam_ belongs to a source, so it is not looked up among the groups; found
    // stays 0 and the current group is taken.
    int found = groupMode_ || groupGiven_ ? FindGroepByName(book_, naam_, book_.LastBoekjaar) : 0;
    if (groupGiven_ && book_.Groepen.Valid(groep_)) found = groep_;
    groep_ = found > 0 ? found : CurrentGroepIndex(book_, book_.LastBoekjaar);
    if (book_.Groepen.Valid(groep_)) GroupBox->setCurrentIndex(GroupBox->findText(QStr(book_.Groepen[groep_].Naam)));
  }
  filling_ = false;
}

// Settles bron_ in the order given source, remembered name, current source, and then fills the box
// with that choice.
void TOSPlannerForm::FillBronBox() {
  filling_ = true;
  // The list does not run ahead of today: with a last book year of 2026 and today in 2025 it is
  // built for 2025.
  const int year = std::min(static_cast<int>(book_.LastBoekjaar), YearOf(session_.Today()));
  BuildBronList(book_, session_, BronBox->List(), year);
  if (!groupMode_ && bron_ == 0 && !naam_.empty()) bron_ = FindBronByName(book_, naam_);
  // Even a given source is replaced by the current one when it is not active in the current book
  // year. Valid is tested before the source is read, so a stale index is never used.
  if (bron_ == 0 || !book_.Bronnen.Valid(bron_) || !book_.Bronnen[bron_].ActiveIn(session_.CurBoekjaar))
    bron_ = CurrentBronIndex(book_, session_);
  const TOpties& o = book_.Opties;
  BronBox->Init(bron_, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron,
                o.BronListKostBron);
  filling_ = false;
}

// The way to set the horizon from code: it drops the time of day, brings the date boxes and the
// panel caption in line, and makes a new plan. Setting horizon_ alone would leave these showing
// the old date.
void TOSPlannerForm::SetPlannerDate(TDateTime date) {
  horizon_ = DateOf(date);
  const TRibbonRange range{EncodeDate(book_.FirstBoekjaar, 1, 1), EncodeDate(book_.LastBoekjaar + 1, 12, 31)};
  FillRibbonComboboxes_Single(range, false, horizon_, YearCB, MonthCB, DayCB);
  DatumPanel->SetRibGroupName("Datum: " + LongDateCaption(horizon_, session_.Regional.UserFormatSettings));
  UpdatePlanner();
}

// Runs after the option has changed its check mark. Unchecking leaves horizon_ where it is, so the
// date stays and simply no longer moves along with today.
void TOSPlannerForm::AutoDate(QAction* option) {
  const TDateTime today = DateOf(session_.Today());
  if (!option->isChecked()) {
    if (option == EindVanMaand) SetPlannerDate(horizon_);
    return;
  }
  // At most one of the three may be checked, but none is allowed too, so the others are cleared by
  // hand here.
  for (QAction* a : {OverEenWeek, OverEenMaand, EindVanMaand})
    if (a != option) a->setChecked(false);
  const uint8_t mode = option == OverEenWeek ? 1 : option == OverEenMaand ? 2 : 3;
  SetPlannerDate(OSPlannerHorizon(mode, horizon_, today));
}

// The counterpart of SetPlannerDate for a choice in the date boxes: the boxes are the source here,
// and the call with true is the step that can bring their date into horizon_. Caption and plan
// must therefore follow it.
void TOSPlannerForm::DateBoxChanged() {
  const TRibbonRange range{EncodeDate(book_.FirstBoekjaar, 1, 1), EncodeDate(book_.LastBoekjaar + 1, 12, 31)};
  FillRibbonComboboxes_Single(range, true, horizon_, YearCB, MonthCB, DayCB);
  DatumPanel->SetRibGroupName("Datum: " + LongDateCaption(horizon_, session_.Regional.UserFormatSettings));
  for (QAction* a : {OverEenWeek, OverEenMaand, EindVanMaand}) a->setChecked(false);
  UpdatePlanner();
}

// Renews everything that depends on the source or group, the horizon or the book. It replaces
// plan_, so a pointer from SelectedRow must not be used after this call.
void TOSPlannerForm::UpdatePlanner() {
  refill_.Refilled();
  // The action decides the mode; groupMode_ is only brought up to date here, for the chart and the
  // getters.
  groupMode_ = SaldoVanGroep->isChecked();
  const int item = groupMode_ ? groep_ : bron_;
  if (groupMode_)
    BronGroepLabel->setText("Groep \"" + GroupBox->currentText() + "\"");
  else
    BronGroepLabel->setText(QStr(OSPlanSubject(book_, bron_, false)));
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  Bdatelabel->setText(QStr(FormatDateTime(fs.ShortDateFormat, horizon_, fs)));
  plan_ = FillOSPlan(book_, session_, item, groupMode_, horizon_);
  TKVGridModel& m = DataGrid1->Model();
  // A copy, because the grid is filled anew next. Putting it back keeps the widths the user has
  // set, but only a complete set is put back.
  const std::vector<int> widths = m.ColWidths;
  FillOSPlanGrid(book_, session_, plan_, m);
  if (widths.size() == static_cast<std::size_t>(kOSPlannerColumns)) m.ColWidths = widths;
  BSlabel->setText(QStr(FormatBedragValuta(session_, plan_.StartSaldo)));
  // Without rows nothing changes the balance, so the balance at the horizon is the starting
  // balance.
  BELabel->setText(QStr(FormatBedragValuta(session_, plan_.Rows.empty() ? plan_.StartSaldo : plan_.EindSaldo)));
  BasedOnYearLabel->setText(QStr(OSPlanBasedOnYear(session_, horizon_)));
  m.GetFilterColTypes(1);
  // New rows arrive in plan order, so the user's sorting and filters are applied again. The
  // current cell comes after that, since both change which rows are shown and where.
  m.Sort(false);
  m.ApplyFilters();
  // Keeps the row number, not the transaction, and stays below the header in row 0. With 5 rows
  // left under the header, a current row 8 becomes 5.
  m.SetCurrentCell(0, std::clamp(m.Row, 1, m.GetRows() - 1));
  DataGrid1->Invalidate();
  SetActionStates();
}

// The result points into plan_.Rows and holds until the next UpdatePlanner.
const TOSPlanRow* TOSPlannerForm::SelectedRow() const {
  if (plan_.Rows.empty()) return nullptr;
  const TKVGridModel& m = DataGrid1->Model();
  if (m.Row < 1 || m.Row >= m.GetRows()) return nullptr;
  // Sorting and filtering make the shown row differ from the stored one, and stored rows count
  // from 1 below the header. If shown row 2 is stored row 5, the answer is plan_.Rows[4].
  const int stored = m.GetDataRow(m.Row);
  if (stored < 1 || stored > static_cast<int>(plan_.Rows.size())) return nullptr;
  return &plan_.Rows[static_cast<std::size_t>(stored - 1)];
}

void TOSPlannerForm::SelectPlanRow(int index) {
  TKVGridModel& m = DataGrid1->Model();
  // The reverse of SelectedRow: plan row 0 is stored row 1. A result below 1 means the row is not
  // on show, and the selection is then left alone.
  const int shown = m.ShownRowOf(index + 1);
  if (shown < 1) return;
  m.SetCurrentCell(0, shown);
  SetActionStates();
}

// Must run whenever the current row or the plan changes, because the grid's key commands also go
// by these enabled flags.
void TOSPlannerForm::SetActionStates() {
  const TOSPlanRow* row = SelectedRow();
  // Cancelling and changing are for future transactions only, not for an occurrence of a recurring
  // one. Changing also needs the booking road; cancelling does not.
  const bool future = row && row->Kind != opkAuto;
  OS_Annuleren->setEnabled(future);
  OS_Wijzigen->setEnabled(future && road_ != nullptr);
  OS_Toevoegen->setEnabled(road_ != nullptr);
  // Stays enabled without a selected row; Uitvoeren then returns without doing anything.
  OS_Uitvoeren->setEnabled(true);
  Grafiek_SaldoVerloop->setEnabled(!plan_.Rows.empty());
}

void TOSPlannerForm::SetSaldoBewakingLabels() {
  // The view is asked for bron_ in group mode as well; the last argument tells it that a group is
  // being shown.
  const TSaldoBewakingView v = SaldoBewakingView(book_, session_, bron_, SaldoVanGroep->isChecked());
  BewakingPanel->setVisible(v.Visible);
  SaldoBewaking->setText(OSPlannerCaption(v.Caption));
  MinSaldoLabel->setText(QStr(v.MinCaption));
  SaldoDagen->setText(QStr(v.DaysCaption));
  // The minimum and the number of days can be changed only while the watch is active.
  MinSaldoLabel->setEnabled(v.Active);
  SaldoDagen->setEnabled(v.Active);
  // The buttons take their new captions' widths and the panel fits them.
  for (TRibSpeedButton* b : watchButtons_) RibSpeedButtonAutoWidth(b);
  BewakingPanel->ScalePanel();
  RibPageControl1->ScalePanels(0);
}

void TOSPlannerForm::Nieuw() {
  if (!road_) return;
  TCreateOSFields f;
  // Proposes tomorrow, the first day that still lies in the future.
  f.BoekDatum = DateOf(session_.Today()) + 1;
  // The plan is made again only when During reports success, which here means that CreateOS
  // returned 1.
  if (refill_.During([&]() { return CreateOS(*road_, f) == 1; })) UpdatePlanner();
}

void TOSPlannerForm::Wijzigen() {
  const TOSPlanRow* row = SelectedRow();
  // Besides occurrences and a missing road, this refuses a row whose index lies past the end of
  // the book's present list of future transactions.
  if (!row || row->Kind == opkAuto || !road_ || row->ToekIndex > book_.ToekWOSCount()) return;
  const int index = row->ToekIndex;
  // Edits from a copy, so the values handed to EditOS do not hang on the list entry while the book
  // is being changed.
  const Overschrijvingen future = *book_.ToekWOS[static_cast<std::size_t>(index)];
  refill_.During([&]() {
    EditOS(*road_, false, future, nullptr, index, false, 0);
    return true;
  });
  // The editor's outcome is not looked at: the plan is renewed after a cancelled edit too.
  UpdatePlanner();
}

void TOSPlannerForm::Annuleren() {
  const TOSPlanRow* row = SelectedRow();
  if (!row || row->Kind == opkAuto) return;
  // The plan is renewed only when the cancellation went through; otherwise the rows stay as they
  // are.
  if (refill_.During([&]() { return CancelOSPlanFuture(book_, row->ToekIndex); })) UpdatePlanner();
}

void TOSPlannerForm::Uitvoeren() {
  const TOSPlanRow* selected = SelectedRow();
  if (!selected) return;
  // A copy, because the booking changes the book and a renewed plan would replace the row that
  // selected points to.
  const TOSPlanRow row = *selected;
  refill_.During([&]() {
    // An occurrence is booked from the plan row itself, with the booking road; a future
    // transaction is found by its index and needs no road.
    if (row.Kind == opkAuto)
      ExecuteOSPlanOccurrence(book_, session_, row, road_);
    else
      ExecuteOSPlanFuture(book_, session_, row.ToekIndex);
    return true;
  });
  UpdatePlanner();
}

void TOSPlannerForm::ShowChart() {
  if (plan_.Rows.empty()) return;
  TGrafFormSetup setup;
  setup.Title = "Saldo verloop";
  // Just one of the two captions is filled; the other gets 0, in step with the mode of the plan.
  setup.Captions.Bron = groupMode_ ? 0 : bron_;
  setup.Captions.Groep = groupMode_ ? groep_ : 0;
  setup.SettingsFile = FormHost().ChartLayoutFolder() + "OSPlanner.gof";
  TGrafForm form(this, {book_, session_}, setup);
  const TKVGridModel& m = DataGrid1->Model();
  const int points = static_cast<int>(plan_.Rows.size());
  TGrafitBox& box = *form.GrafitBox1;
  box.InitData(1, points, false);
  const bool euro = session_.ValutaMode != 0;
  // Points follow the grid as shown, sorting and filter included, and k numbers them without gaps.
  // If the shown rows 1 and 2 are stored rows 4 and 2, points 1 and 2 come from plan rows 3 and 1.
  int k = 0;
  for (int shown = 1; shown < m.GetRows() && k < points; ++shown) {
    const int stored = m.GetDataRow(shown);
    if (stored < 1 || stored > points) continue;
    const TOSPlanRow& r = plan_.Rows[static_cast<std::size_t>(stored - 1)];
    ++k;
    // The time of day is dropped from the date, and the balance is converted to the currency in
    // use, which the price axis title names as well.
    box.SetXYValue(1, k, DateOf(r.Datum), EuroToValuta(session_, euro, r.Saldo));
  }
  TGrafIt& g = box.GrafIt();
  g.Data.SerieNames[1] = "Saldo";
  g.Data.NumberOfSeries = 1;
  g.Data.DefaultTitles.Header1 = groupMode_ ? "Groep #groepnaam#" : "Bron #bronnaam#";
  g.Data.DefaultTitles.Header2 = "Toekomstige saldo's";
  g.Data.DefaultTitles.XTitle = "Datum";
  g.Data.DefaultTitles.YTitle = "Saldo's (#Valuta#)";
  g.Data.DefaultTitles.Y2Title.clear();
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
  form.exec();
}

bool TOSPlannerForm::PrintTabel() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(DataGrid1->Model(), printing.Engine);
  // The printer works from the screen grid's own model, whose widths are in screen pixels, so it
  // has to know the screen's resolution.
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintOSPlanGrid(book_, printing.Engine, StdStr(windowTitle()), DataGrid1->Model(), printer);
}

bool TOSPlannerForm::KeyGoesToGrid(QObject* watched, const QKeyEvent& key) const {
  if (key.modifiers() & Qt::AltModifier) return false;
  if (RibPageControl1->KeyboardMode()) return false;
  QWidget* focus = QApplication::focusWidget();
  // With nothing focused the key counts only when it arrives at the window itself.
  if (!focus) return watched == this;
  // Qt offers an unhandled key to one parent after another. Accepting it only at the focused
  // widget keeps a single press from being handed on more than once.
  if (watched != focus || focus->window() != this) return false;
  if (focus == this) return true;
  // A focused widget outside the ribbon keeps its keys. This includes the grid, so a key sent
  // there by eventFilter is not caught a second time.
  if (focus != RibPageControl1 && !RibPageControl1->isAncestorOf(focus)) return false;
  // What the user types into the ribbon's boxes stays there.
  for (QWidget* w = focus; w && w != RibPageControl1; w = w->parentWidget())
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
      return false;
  return true;
}

bool TOSPlannerForm::eventFilter(QObject* watched, QEvent* event) {
  // A key pressed on the ribbon, or with nothing focused, is the grid's.
  if (event->type() == QEvent::KeyPress && isVisible() && KeyGoesToGrid(watched, *static_cast<QKeyEvent*>(event))) {
    auto* key = static_cast<QKeyEvent*>(event);
    // With the focus moved, the keys that follow reach the grid directly.
    DataGrid1->setFocus(Qt::OtherFocusReason);
    // The grid gets its own copy at once, and returning true stops the original, so the ribbon
    // does not act on the same press.
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QApplication::sendEvent(DataGrid1, &copy);
    return true;
  }
  // Waits for the release because the grid has then handled the press and moved its current row,
  // so the action states fit the new row. The event is still passed on to the base class.
  if (event->type() == QEvent::KeyRelease && watched == DataGrid1) {
    auto* key = static_cast<QKeyEvent*>(event);
    // With Ctrl or Alt held neither a command nor a state update runs. Otherwise the key is tried
    // as a command first, and the states are renewed only if it was none.
    if (!(key->modifiers() & keys_.Blocking) && !RunGridKeyCommand(keys_, key->key(), key->modifiers()))
      SetActionStates();
  }
  return TRibbonForm::eventFilter(watched, event);
}

void TOSPlannerForm::StoreState() {
  // A planner opened on a given date leaves the remembered choice, date and widths untouched. The
  // date mode and the ribbon below are stored either way.
  if (saveState_) {
    TOSPlannerState s;
    s.GroupMode = SaldoVanGroep->isChecked();
    s.Year = YearOf(horizon_);
    s.Month = MonthOf(horizon_);
    s.Day = DayOf(horizon_);
    if (s.GroupMode)
      s.Naam = StdStr(GroupBox->currentText());
    else if (book_.Bronnen.Valid(bron_))
      s.Naam = book_.Bronnen[bron_].Naam;
    s.HasWidths = true;
    // The reverse of the scaling in FormShow: 150 pixels at 144 dpi are stored as 100, so the
    // widths fit a screen with another resolution later.
    const double scale = logicalDpiX() / 96.0;
    const std::vector<int>& widths = DataGrid1->Model().ColWidths;
    for (int c = 0; c < kOSPlannerColumns && c < static_cast<int>(widths.size()); ++c)
      s.Widths[static_cast<std::size_t>(c)] = static_cast<int>(std::lround(widths[static_cast<std::size_t>(c)] / scale));
    WriteOSPlannerFormData(FormDataBuf, s);
  }
  book_.Opties.SaldoVoorspellerDateMode =
      OverEenWeek->isChecked() ? 1 : OverEenMaand->isChecked() ? 2 : EindVanMaand->isChecked() ? 3 : 0;
  StoreRibbon();
}

void TOSPlannerForm::done(int result) {
  // Closing can lead here more than once; closed_ makes sure the state is stored only the first
  // time, before the base class ends the dialog.
  if (!closed_) {
    closed_ = true;
    StoreState();
  }
  TRibbonForm::done(result);
}

}  // namespace kv
