/*
 * Drives the consumption window: one table of readings or costs for a location over a period, a
 * weather chart that can take the table's place, and the actions that enter, change, delete,
 * import, move and print readings. The chosen location, the period and the view number are the
 * shared state; FillGrid turns them, with the checked options, into the table and its description
 * tabel_, which later translates rows to days and columns to consumptions. Actions ask their
 * questions first where needed, change the book inside refill_.RunAndRefill, and sort the readings
 * again after adding or moving them. FormShow must have restored the settings before StoreOptions
 * may write them back.
 */
#include "ui/consumption/TGLWVerbruikForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWImport.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/transactions/TEdBedragForm.h"

namespace kv {

namespace {

// The module name passed with each error this window reports.
constexpr const char* kGLWVerbruikModule = "KV_GLWVerbruik";

}  // namespace

// Builds the widgets, actions and signal connections only; the settings, the location and the
// first table come in FormShow. The refill_ member listens for changed meter records and for a
// replaced book, and answers both with RefillAfterChange.
TGLWVerbruikForm::TGLWVerbruikForm(QWidget* owner, Book& book, Session& session, TGLWVerbruikContext context)
    : TRibbonForm(owner, kGLWVerbruikWindow), book_(book), session_(session), ctx_(std::move(context)),
      refill_(this, book, {.Kinds = KindBits({TRecordKind::Meters}), .Replaced = true},
              [this](const TBookChanges&) { RefillAfterChange(); }) {
  setObjectName("GLWVerbruikForm");
  setWindowTitle("Gas, Elektra en Waterverbruik");
  setProperty("HelpContext", 7910);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  VBGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea()), "VBGrid");
  VBGrid->Options |= goColSizing;
  TKVGridModel& m = VBGrid->Model();
  m.SortingAllowed = true;
  m.FiltersAllowed = true;
  // The model gets a pointer to the session's clock, so the session has to outlive this window.
  m.Clock = &session_.Clock();
  // The sort of the readings and the costs is remembered per view; the filter button follows
  // the filters.
  m.OnAfterSort = [this](uint8_t mode, int col) {
    // The view decides which pair of fields takes the sort. TabelInstellingen hands the same pair
    // back at the next FillGrid, so a rebuilt table keeps its order; views 3 and 4 store nothing
    // here.
    if (weergave_ == 1) {
      opties_.SorteerKolomStanden = col;
      opties_.SorteerModusStanden = mode;
    } else if (weergave_ == 2) {
      opties_.SorteerKolomKosten = col;
      opties_.SorteerModusKosten = mode;
    }
  };
  m.OnAfterFilter = [this]() { FilterChanged(); };
  // Ctrl + click hands a number to the calculator.
  VBGrid->OnExportNumber = [](double value) { SendToCalculator(value); };
  ClientLayout()->addWidget(VBGrid, 1);
  // The "Weer" page shows its chart in the table's place.
  WGraph = Named<TGrafitBox>(ClientArea(), "WGraph");
  WGraph->hide();
  ClientLayout()->addWidget(WGraph, 1);
  OpmerkingPanel = Named<QLabel>(ClientArea(), "OpmerkingPanel");
  OpmerkingPanel->setWordWrap(true);
  OpmerkingPanel->setAutoFillBackground(true);
  OpmerkingPanel->setMargin(4);
  OpmerkingPanel->hide();
  ClientLayout()->addWidget(OpmerkingPanel);
  FoldsRibbonBack = true;
  BuildActions();
  BuildRibbon();
  resize(1000, 620);

  // The double click signal brings no row with it, so each click leaves its row in dblClickRow_
  // for the handler below. The signal gives column then row, while VBGridClick takes row then
  // column.
  connect(VBGrid, &TKVGrid::CellClicked, this, [this](int col, int row) {
    dblClickRow_ = row;
    VBGridClick(row, col);
  });
  // A double click on a header sorted; on a day it changes that day.
  connect(VBGrid, &TKVGrid::DoubleClicked, this, [this]() {
    // Rows before FixedRows are headings, where a double click must not open a day. The action's
    // enabled state is tested as well, so the double click follows the rules of UpdateEnabled.
    if (dblClickRow_ >= VBGrid->Model().FixedRows() && MeterstandWijzigen->isEnabled()) MeterstandWijzigen->trigger();
  });
}

// Catches a window that is destroyed without passing through done. The check boxes that
// StoreOptions reads are child widgets, which Qt deletes only after this body has run.
TGLWVerbruikForm::~TGLWVerbruikForm() {
  StoreOptions();
}

void TGLWVerbruikForm::done(int result) {
  StoreOptions();
  TRibbonForm::done(result);
}

// The period goes into the location, the options into the window's words, the page into the
// settings and the ribbon's state into the program's table; once.
void TGLWVerbruikForm::StoreOptions() {
  // The stored_ flag lets done and the destructor both call this while only the first call writes.
  // Without the shown_ test, a window that was never shown would overwrite the saved settings with
  // the initial states of its controls.
  if (stored_ || !shown_) return;
  stored_ = true;
  StorePeriodInWoning();
  // The graph options of the current view are collected before opties_ is written; the same call
  // precedes a change of location or of view.
  GetGraphOptions(weergave_);
  opties_.AutoYAs = AutoYAs->isChecked();
  opties_.TotalenPerGroep = TotalenPerGroep->isChecked();
  opties_.InclVasteKosten = Incl_Vaste_kosten->isChecked();
  opties_.Weergegevens = Weergegevens->isChecked();
  opties_.VerbruikPerWeereenheid = Verbruik_per_weereenheid->isChecked();
  opties_.MaandKosten = MaandKosten->isChecked();
  opties_.GemPerMaand = Mnd_GemPerMaand->isChecked();
  opties_.EnergieTotaal = EnergieTotaal->isChecked();
  opties_.CompleteMonthsOnly = CompleteMonthsOnly->isChecked();
  TGLWWeerVensterOpties& w = opties_.Weer;
  w.WeerStation = weerStation_;
  w.WeerStartJaar = weerStartJaar_;
  w.WeerEindJaar = weerEindJaar_;
  const std::array<QAction*, 11> schakelaars = WeerSchakelaars();
  // The switches are saved by position and FormShow reads them back by position. A change in the
  // order of WeerSchakelaars would give saved states to the wrong switches.
  for (std::size_t k = 0; k < schakelaars.size(); ++k) w.Schakelaars[k] = schakelaars[k]->isChecked();
  w.GraaddagRefTemp = graaddagRefTemp_;
  w.ZwGemPeriode = zwGemPeriode_;
  w.VergelijkWinters = WG_VergelijkWinters->isChecked();
  w.Delta = WG_Delta->isChecked();
  w.AvgStdDev = WG_Avg_StdDev->isChecked();
  WriteGLWVensterOpties(FormDataBuf, opties_);
  // Without an active page the index is -1, which the cast would turn into 255, so the saved page
  // is then left as it was.
  if (RibPageControl1->ActivePageIndex() >= 0)
    book_.Opties.GLWVerbruikRibbonTabsel = static_cast<uint8_t>(RibPageControl1->ActivePageIndex());
  StoreRibbon();
}

// Restores the saved state and builds the first view. While filling_ is true,
// RibPageControl1Change returns at once, so setting the start page does not build a table from
// half-restored settings; the explicit call near the end does that work once.
void TGLWVerbruikForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  opties_ = ReadGLWVensterOpties(FormDataBuf);
  shown_ = true;
  filling_ = true;
  AutoYAs->setChecked(opties_.AutoYAs);
  TotalenPerGroep->setChecked(opties_.TotalenPerGroep);
  Incl_Vaste_kosten->setChecked(opties_.InclVasteKosten);
  Weergegevens->setChecked(opties_.Weergegevens);
  Verbruik_per_weereenheid->setChecked(opties_.VerbruikPerWeereenheid);
  MaandKosten->setChecked(opties_.MaandKosten);
  Mnd_GemPerMaand->setChecked(opties_.GemPerMaand);
  EnergieTotaal->setChecked(opties_.EnergieTotaal);
  CompleteMonthsOnly->setChecked(opties_.CompleteMonthsOnly);
  // The start of the year is not among the saved options, so each opening begins with 1 January.
  JaarOZ_start_1_jan->setChecked(true);
  SetGLWVerbruikPrintOptions(book_);
  ApplyGridSettings(*VBGrid, book_.Opties, session_.ValutaMode);
  // Comes before SetMinMaxDate, because it may replace a remembered location that no longer
  // exists, and the bounds and the period are looked up by that location's number.
  FillWNGCB();
  SetMinMaxDate(true);
  UpdateEnabled();
  {
    // The remark panel in the colour of the table's fixed cells.
    QPalette p = OpmerkingPanel->palette();
    p.setColor(QPalette::Window, VBGrid->ToQColor(VBGrid->Model().FixedColor));
    OpmerkingPanel->setPalette(p);
  }
  // These start values make the first page change a full one: -1 says there is no earlier page
  // whose graph options must be collected, and view 0 differs from every view of the table, so the
  // table is filled.
  vorigeTab_ = -1;
  weergave_ = 0;
  const int tab = book_.Opties.GLWVerbruikRibbonTabsel;
  // A saved page beyond the last one falls back to index 1: with seven pages, a saved 9 opens page
  // 1.
  RibPageControl1->SetActivePageIndex(tab < RibPageControl1->PageCount() ? tab : 1);
  filling_ = false;
  // The weather page: the first year with weather files, De Bilt this year, 15 degrees and 5 days.
  {
    eersteWeerJaar_ = HistorischeWeerData() ? 1980 : 2011;
    UpdateWeerDownloads();
    // The chart's dark colours follow the program's setting.
    WG_DarkMode->setChecked(book_.Opties.AdjustGrafColors);
    WGraph->SetDarkMode(WG_DarkMode->isChecked());
    InitWeerStation();
    graaddagRefTemp_ = 15.0;
    zwGemPeriode_ = 5;
    // Saved weather options replace the defaults only if they were stored before, and the years,
    // the reference temperature and the number of days only when within range. An out-of-range
    // value leaves the default in place: a saved period of 25 days stays at 5.
    if (opties_.WeerBewaard) {
      const TGLWWeerVensterOpties& w = opties_.Weer;
      weerStation_ = w.WeerStation;
      if (w.WeerStartJaar >= 1980 && w.WeerStartJaar <= huidigJaar_) weerStartJaar_ = w.WeerStartJaar;
      // The end year is tested against the start year just restored, so the order of these two
      // lines matters. A saved pair 2015 and 2012 takes 2015 as the start and refuses 2012 as the
      // end.
      if (w.WeerEindJaar >= weerStartJaar_ && w.WeerEindJaar <= huidigJaar_) weerEindJaar_ = w.WeerEindJaar;
      const std::array<QAction*, 11> schakelaars = WeerSchakelaars();
      for (std::size_t k = 0; k < schakelaars.size(); ++k) schakelaars[k]->setChecked(w.Schakelaars[k]);
      // If the saved switches leave sun, wind and degree days all off, temperature is switched on,
      // so at least one of the four is on.
      if (!WG_Zon->isChecked() && !WG_Wind->isChecked() && !WG_Graaddag->isChecked()) WG_Temp->setChecked(true);
      if (w.GraaddagRefTemp >= 10 && w.GraaddagRefTemp <= 19) graaddagRefTemp_ = w.GraaddagRefTemp;
      if (w.ZwGemPeriode >= 2 && w.ZwGemPeriode <= 20) zwGemPeriode_ = w.ZwGemPeriode;
      WG_VergelijkWinters->setChecked(w.VergelijkWinters);
      WG_Delta->setChecked(w.Delta);
      WG_Avg_StdDev->setChecked(w.AvgStdDev);
      for (int i = 0; i < Station1CB->count(); ++i)
        if (Station1CB->itemText(i).left(3).toInt() == weerStation_) Station1CB->setCurrentIndex(i);
    }
    const bool dag = WG_VsDagIntJaar->isChecked();
    WG_Trend->setEnabled(!dag);
    WG_Cum->setEnabled(dag);
    WG_VergelijkWinters->setEnabled(dag);
    FillWeerJaren();
    // The item is found by its text, so the number has to be formatted here just as it was when
    // the box was filled. Without a match findText gives -1 and the box shows no choice.
    GDCB->setCurrentIndex(GDCB->findText(QStr(FormatGeneral(graaddagRefTemp_, 15, 0, session_.Regional.UserFormatSettings))));
    // The box starts at 2 days, so the index is the period less 2: 5 days is item 3, and the
    // allowed 2 to 20 give items 0 to 18.
    ZwGemCB->setCurrentIndex(zwGemPeriode_ - 2);
    WG_1901->setEnabled(!WG_Graaddag->isChecked() && !WG_Avg_StdDev->isChecked());
    WGraph->SetAntiAlias(book_.Opties.GraphAntiAlias);
  }
  vensterKlaar_ = true;
  // The ribbon's colours and fonts; then the first view is built.
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  // Called by hand because the page was set while filling_ blocked the handler. For views 1 and 2
  // the search below then replaces the current row that this call picked.
  RibPageControl1Change(RibPageControl1->ActivePageIndex());
  // The current row is the last day of the period.
  if (weergave_ <= 2) VBGrid->Model().FindValue(0, TCellValue(periode_.Eind));
  SetCaption();
  // Without a location nothing can be entered, so the window offers to create one. The -1 makes
  // the location dialog start with the question for a new one.
  if (book_.Woningen.Count() == 0 &&
      AskConfirmation("Voordat u uw verbruiken kunt bijhouden, moet u eerst een locatie aanmaken. Wilt u nu een nieuwe "
                      "locatie aanmaken?"))
    LokatieBewerkenExecute(-1);
}

void TGLWVerbruikForm::FormKeyDown(QKeyEvent* event) {
  TKZStandaardForm::FormKeyDown(event);
  // A key while no control or the ribbon has the focus goes to the table.
  QWidget* focus = QApplication::focusWidget();
  const bool opRibbon = focus && (focus == RibPageControl1 || RibPageControl1->isAncestorOf(focus));
  // Left alone are Escape, combinations with Alt, keys while the table is hidden behind the
  // weather chart, and keys typed in another control such as a date box.
  if (event->key() == Qt::Key_Escape || (event->modifiers() & Qt::AltModifier) || !VBGrid->isVisible() ||
      (focus && focus != this && !opRibbon))
    return;
  // Keys the ribbon uses for its own control stay with the ribbon while it has the focus.
  if (opRibbon && RibPageControl1->IsKeyBoardControlKey(event->key())) return;
  VBGrid->setFocus();
  // The window's own commands go first; only a key that is none of them is passed on as an
  // ordinary table key.
  if (!VBGridKeyDown(event->key(), event->modifiers())) VBGrid->PassKeyDown(event->key(), event->modifiers());
  // The key was the table's: the ribbon does not get it, nor, on its way up, this window again
  // (after a day entered with Insert the focus is nowhere for a moment, and the window would take
  // the key for its own and enter a second day).
  KeyHandled();
}

bool TGLWVerbruikForm::eventFilter(QObject* watched, QEvent* event) {
  // The window's filter sees the table's keys through the application-wide filter, once.
  if (watched == VBGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true ends the event here, so the table does not also act on a key that has already
    // run a command.
    if (VBGridKeyDown(key->key(), key->modifiers())) return true;
  }
  return TRibbonForm::eventFilter(watched, event);
}

// The table's keys: Enter changes the day, Insert enters a new one, Delete deletes the selected
// readings (not with Shift, and only while readings can be entered).
bool TGLWVerbruikForm::VBGridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // When readings cannot be entered, as in views 3 and 4, this gives false without running a
  // command and the key keeps its ordinary meaning in the table.
  return MeterstandNieuw->isEnabled() && RunGridKeyCommand(keys_, key, modifiers);
}

// ---- The location ------------------------------------------------------------------------------

void TGLWVerbruikForm::FillWNGCB() {
  // Clearing and filling a combo box changes its current item. The blocker keeps those steps from
  // being reported as a choice by the user while the list is half built.
  const QSignalBlocker block(WNGCB);
  WNGCB->clear();
  int selected = -1;
  for (int i = 1; i <= book_.Woningen.Count(); ++i) {
    WNGCB->addItem(QStr(book_.Woningen[i].Naam), book_.Woningen[i].Woningnummer);
    // Locations count from 1 in the book and items from 0 in the box, hence i - 1. The item data
    // holds the location's number, which WoningChosen reads.
    if (book_.Woningen[i].Woningnummer == opties_.WoningNr) selected = i - 1;
  }
  // A remembered location that is gone is replaced by the first one. With no locations at all the
  // number becomes 0, which the rest of the window takes as none.
  if (selected < 0) {
    selected = book_.Woningen.Count() > 0 ? 0 : -1;
    opties_.WoningNr = selected == 0 ? book_.Woningen[1].Woningnummer : 0;
  }
  WNGCB->setCurrentIndex(selected);
}

// The period and graph options are put away while opties_.WoningNr still names the old location.
// Setting the new number first would write the old location's period into the new one.
void TGLWVerbruikForm::WoningChosen(int item) {
  if (item < 0) return;
  StorePeriodInWoning();
  GetGraphOptions(weergave_);
  opties_.WoningNr = WNGCB->itemData(item).toInt();
  SetMinMaxDate(true);
  FillGrid();
}

bool TGLWVerbruikForm::NeedWoning() {
  if (FindWoningIndex(book_, opties_.WoningNr) > 0) return true;
  ShowInformation("Selecteer eerst een locatie");
  return false;
}

// ---- The period ---------------------------------------------------------------------------------

void TGLWVerbruikForm::SetMinMaxDate(bool reset) {
  bounds_ = GLWDatumBereik(book_, opties_.WoningNr, session_.Today());
  if (reset) periode_ = GLWWoningPeriode(book_, opties_.WoningNr, session_.Today());
  DateRange(false);
}

// Brings everything that shows the period into line with periode_: the date boxes, the two group
// captions, the dates kept in the location and the window title. An error is reported and does not
// leave this method.
void TGLWVerbruikForm::DateRange(bool fromBoxes) {
  try {
    TRibbonRange range{bounds_.Start, bounds_.Eind};
    FillRibbonDateComboboxes(range, fromBoxes, periode_.Start, periode_.Eind, StartJaarCB, EindJaarCB, StartMaandCB,
                             EindMaandCB, StartDagCB, EindDagCB, session_.Today());
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    StartPanel->SetRibGroupName("Start: " + ShortDateCaption(periode_.Start, fs));
    EindPanel->SetRibGroupName("Eind: " + ShortDateCaption(periode_.Eind, fs));
    StartPanel->ScalePanel();
    EindPanel->ScalePanel();
    StorePeriodInWoning();
    SetCaption();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGLWVerbruikModule, "DateRange", e.what());
  }
}

// Stores the period first, because SetMinMaxDate with reset reads it back from the location. In
// another order a period just widened by a caller would be replaced by the old stored one.
void TGLWVerbruikForm::ShowNewPeriod(bool reset) {
  StorePeriodInWoning();
  SetMinMaxDate(reset);
  FillGrid();
  refill_.Refilled();
}

void TGLWVerbruikForm::StorePeriodInWoning() {
  const int index = FindWoningIndex(book_, opties_.WoningNr);
  // Does nothing for an unknown location or while no period is set, so a start of 0 never
  // overwrites stored dates.
  if (index <= 0 || periode_.Start <= 0) return;
  // The location keeps whole day numbers of 16 bits, so 65535 is the last day that fits; the cast
  // drops any part of a day.
  book_.Woningen[index].StartDatum = static_cast<uint16_t>(periode_.Start);
  book_.Woningen[index].EindDatum = static_cast<uint16_t>(periode_.Eind);
}

void TGLWVerbruikForm::SetCaption() {
  setWindowTitle(QStr(GLWVerbruikCaption(GetWoningName(book_, opties_.WoningNr), periode_.Start, periode_.Eind,
                                         session_.Regional.UserFormatSettings)));
}

// ---- Pages and options ----------------------------------------------------------------------------

void TGLWVerbruikForm::UpdateEnabled() {
  const bool perGroep = TotalenPerGroep->isChecked();
  const bool tabel = weergave_ == 1 || weergave_ == 2;
  const bool woning = opties_.WoningNr != 0;
  // Entry 0 of RijDatums is not a day, so a size above 1 means at least one row with readings.
  const bool dagen = tabel && tabel_.RijDatums.size() > 1;
  Verbruik_per_weereenheid->setEnabled(!perGroep && Weergegevens->isChecked());
  Incl_Vaste_kosten->setEnabled(weergave_ == 2 || MaandKosten->isChecked());
  // Readings are entered and changed in the readings and the costs view.
  MeterstandNieuw->setEnabled(woning && !types_.empty() && tabel);
  MeterstandWijzigen->setEnabled(woning && dagen);
  MeterstandenVerwijderen->setEnabled(woning && dagen);
  // With totals per group a column stands for a whole kind. Moving and changing prices need the
  // column of a single consumption, so both are off then.
  MoveCopyGLW->setEnabled(woning && dagen && !perGroep);
  PrijzenWijzigen->setEnabled(woning && dagen && !perGroep);
  GLWImporteren->setEnabled(woning && !types_.empty());
  KNMI_instellingen->setEnabled(static_cast<bool>(ctx_.OpenAlgemeneInstellingen));
  GLW_Filter->setEnabled(weergave_ >= 1 && weergave_ <= 4);
  VBGrid->Model().SortingAllowed = weergave_ != 3;
}

void TGLWVerbruikForm::RibPageControl1Change(int page) {
  if (filling_) return;
  try {
    const int vorige = weergave_;
    // The options belong to the view being left, so they are collected before weergave_ changes.
    if (vorigeTab_ >= 0) GetGraphOptions(vorige);
    weergave_ = GLWWeergaveVanPagina(page, weergave_);
    // The weather page shows its chart instead of the table.
    const bool weer = page == 6;
    VBGrid->setVisible(!weer);
    WGraph->setVisible(weer);
    if (weer) {
      WeerPaginaGeopend();
      MakeWeatherGraph();
    }
    if (weergave_ != vorige) {
      // Another view: its own columns, no filters of the last one.
      VBGrid->Model().ClearFilters();
      // The filters had to be cleared first: FillGrid applies the ones still active, and they
      // would then work on the columns of the new view.
      FillGrid();
      TKVGridModel& m = VBGrid->Model();
      const bool gesorteerd = m.SortColumn() != 0 || m.SortMode() == 2;
      // View 4 opens on its last row. Views 1 and 2, when not sorted otherwise, open three rows
      // above the last: with 20 rows that is row 16, where the last is 19. A table too short for
      // that keeps its current row.
      if (weergave_ == 4 && m.GetRows() > m.FixedRows()) m.SetCurrentRow(m.GetRows() - 1);
      else if (weergave_ <= 2 && !gesorteerd && m.GetRows() - 4 >= m.FixedRows()) m.SetCurrentRow(m.GetRows() - 4);
      VBGrid->ScrollIntoView(m.Col, m.Row);
    }
    OpmerkingPanel->hide();
    UpdateEnabled();
    vorigeTab_ = page;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGLWVerbruikModule, "RibPageControl1Change", std::to_string(page) + " " + e.what());
  }
}

// ---- The table ------------------------------------------------------------------------------------

TGLWTabelInstellingen TGLWVerbruikForm::TabelInstellingen() const {
  TGLWTabelInstellingen s;
  s.Weergave = weergave_ >= 1 && weergave_ <= 4 ? weergave_ : 1;
  s.WoningNr = opties_.WoningNr;
  s.Start = periode_.Start;
  s.Eind = periode_.Eind;
  s.TotalenPerGroep = TotalenPerGroep->isChecked();
  s.Weergegevens = Weergegevens->isChecked();
  s.VerbruikPerWeereenheid = Verbruik_per_weereenheid->isChecked();
  s.EnergieTotaal = EnergieTotaal->isChecked();
  s.InclVasteKosten = Incl_Vaste_kosten->isChecked();
  s.MaandKosten = MaandKosten->isChecked();
  s.GemPerMaand = Mnd_GemPerMaand->isChecked();
  s.CompleteMonthsOnly = CompleteMonthsOnly->isChecked();
  s.JaarStart = JaarOZ_start_1_juli->isChecked()     ? TGLWJaarStart::EenJuli
                : JaarOZ_start_variabel->isChecked() ? TGLWJaarStart::Variabel
                                                     : TGLWJaarStart::EenJanuari;
  s.GasM3NaarKWh = book_.Opties.GasM3Kwh;
  // Amounts in the display currency: euro, or guilders.
  const bool euro = session_.ValutaMode != 0;
  s.Koers = euro ? 1.0 : session_.Regional.GuldenRate;
  s.Valuta = euro ? std::string("\xE2\x82\xAC") : session_.Regional.OldValutaSymbol;
  s.SorteerKolom = s.Weergave == 2 ? opties_.SorteerKolomKosten : opties_.SorteerKolomStanden;
  s.SorteerModus = s.Weergave == 2 ? opties_.SorteerModusKosten : opties_.SorteerModusStanden;
  // The two lines above give views 3 and 4 the sort of the readings, whose column numbers do not
  // belong to them, so it is cleared here.
  if (s.Weergave > 2) s.SorteerKolom = s.SorteerModus = 0;
  return s;
}

// Rebuilds the table from the book. The consumptions are read again and cut off at kGLWMaxRijen,
// then tabel_ is replaced together with the contents of the model, because rows and columns are
// looked up in it. UpdateEnabled comes after both, since it tests types_ and tabel_.
void TGLWVerbruikForm::FillGrid() {
  types_ = GLWTypesVanWoning(book_, opties_.WoningNr);
  if (types_.size() > static_cast<std::size_t>(kGLWMaxRijen)) types_.resize(kGLWMaxRijen);
  const TGLWTabelInstellingen s = TabelInstellingen();
  TKVGridModel& m = VBGrid->Model();
  try {
    const TGLWWeerBron bron{&weer_, FormHost().ChartLayoutFolder(), book_.Opties.WeatherStation, session_.Today()};
    tabel_ = FillGLWTabel(book_, s, bron, m);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGLWVerbruikModule, "FillGrid",
                "Vullen Tabel - Instellingen: " + std::to_string(s.Weergave) + "," + (s.TotalenPerGroep ? "-1" : "0") +
                    "," + (s.Weergegevens ? "-1" : "0") + "," + (s.VerbruikPerWeereenheid ? "-1" : "0") + " " +
                    e.what());
  }
  // Views 1 and 2 sort; the filters of a rebuilt table apply again.
  m.SortingAllowed = s.Weergave != 3;
  if (m.ActiveFilterCount > 0) m.ApplyFilters();
  VBGrid->AutoSizeColumns(0, m.GetColumns() - 1, 0);
  VBGrid->Invalidate();
  OpmerkingPanel->hide();
  FilterChanged();
  UpdateEnabled();
  FillGraphBoxes(true);
}

// Gives the day of a table row, or 0 for headings, other rows without a day and views 3 and 4.
// GetDataRow first turns the shown row into the stored one, as sorting moves rows; less 2 it is
// the index in RijDatums. Stored row 3 is thus the first day, and stored row 2 gives index 0,
// which is no day.
TDateTime TGLWVerbruikForm::RowDate(int row) const {
  if (weergave_ > 2) return 0;
  const TKVGridModel& m = VBGrid->Model();
  if (row < m.FixedRows() || row >= m.GetRows()) return 0;
  const int stored = m.GetDataRow(row);
  const int r = stored - 2;  // D[r]
  return r >= 1 && r < static_cast<int>(tabel_.RijDatums.size()) ? tabel_.RijDatums[static_cast<std::size_t>(r)] : 0;
}

// Gives the index in GLWTypes of the consumption a column belongs to, or 0 if there is none.
// Blocks count from 1 and VerbruikIdx from 0, so block 2 reads entry 1. With totals per group a
// block is no single consumption, so the answer is 0.
int TGLWVerbruikForm::TypeOfColumn(int col) const {
  if (weergave_ > 2 || TotalenPerGroep->isChecked()) return 0;
  const int blok = tabel_.BlokVanKolom(col);
  return blok >= 1 && blok <= static_cast<int>(tabel_.VerbruikIdx.size())
             ? tabel_.VerbruikIdx[static_cast<std::size_t>(blok - 1)]
             : 0;
}

std::set<TDateTime> TGLWVerbruikForm::SelectedDays() const {
  std::set<TDateTime> dagen;
  const TGridRect& sel = VBGrid->Model().Selection;
  // A selection can be drawn upwards, so top and bottom are put in order first. Rows hidden by a
  // filter are skipped, which keeps readings the user cannot see out of a delete or a move.
  for (int row = std::min(sel.Top, sel.Bottom); row <= std::max(sel.Top, sel.Bottom); ++row)
    if (VBGrid->Model().RowShown(row) && RowDate(row) > 0) dagen.insert(RowDate(row));
  return dagen;
}

std::pair<int, int> TGLWVerbruikForm::SelectedColumns() const {
  const TGridRect& sel = VBGrid->Model().Selection;
  return {std::min(sel.Left, sel.Right), std::max(sel.Left, sel.Right)};
}

// Shows the remark of the clicked day and consumption under the table. A cell without a day, a
// consumption or a remark gives an empty text, and that hides the panel.
void TGLWVerbruikForm::VBGridClick(int row, int col) {
  if (weergave_ > 2) {
    OpmerkingPanel->hide();
    return;
  }
  const int type = TypeOfColumn(col);
  const std::string tekst = type > 0 && RowDate(row) > 0
                                ? GLWOpmerkingPaneel(book_, opties_.WoningNr, book_.GLWTypes[type].Verbruiktypenummer,
                                                     RowDate(row), session_.Regional.UserFormatSettings)
                                : std::string();
  OpmerkingPanel->setText(QStr(tekst));
  OpmerkingPanel->setVisible(!tekst.empty());
}

// ---- Following the book -----------------------------------------------------------------------------

void TGLWVerbruikForm::RefillAfterChange() {
  FillWNGCB();
  SetMinMaxDate(false);
  FillGrid();
}

// ---- The actions ----------------------------------------------------------------------------------

void TGLWVerbruikForm::LokatieBewerkenExecute(int startIndex) {
  {
    TEditWoningForm dialog(this, book_, session_, startIndex);
    dialog.exec();
    // The window moves on to the location last shown in the dialog. Valid keeps the old choice
    // when the dialog ends without a usable index.
    if (book_.Woningen.Valid(dialog.WoningIndex())) opties_.WoningNr = book_.Woningen[dialog.WoningIndex()].Woningnummer;
  }
  FillWNGCB();
  SetMinMaxDate(true);
  FillGrid();
}

// Enters days one after another. Cancel gives 0 and ends the series but keeps the days already
// stored, OK gives 1 and ends after this day, and kVolgende, 2, opens the dialog again. The table
// is rebuilt after each day, so the user sees it before entering the next.
void TGLWVerbruikForm::MeterstandNieuwExecute() {
  refill_.RunAndRefill([&]() {
    if (!NeedWoning()) return;
    for (;;) {
      int result = 0;
      TDateTime datum = 0;
      {
        TMeterstandenform dialog(this, book_, session_, opties_.WoningNr, false, session_.Today(), ctx_.Kalender);
        result = dialog.exec();
        datum = dialog.Invoer().InvoerDatum;
      }
      if (result == QDialog::Rejected) return;
      SortGLW(book_);
      // A day outside the period widens it.
      periode_.Start = std::min(periode_.Start, datum);
      // For a period from day 100 to day 200, a reading on day 210 makes it 100 to 210.
      // ShowNewPeriod then stores this in the location before it reads the period back.
      periode_.Eind = std::max(periode_.Eind, datum);
      ShowNewPeriod(true);
      if (weergave_ <= 2) {
        VBGrid->Model().FindValue(0, TCellValue(datum));
        VBGrid->ScrollIntoView(VBGrid->Model().Col, VBGrid->Model().Row);
      }
      if (result != TMeterstandenform::kVolgende) return;
    }
  });
}

void TGLWVerbruikForm::MeterstandWijzigenExecute() {
  refill_.RunAndRefill([&]() {
    if (!NeedWoning()) return;
    // A current row without a day, such as a heading, gives 0 and nothing is opened.
    const TDateTime datum = RowDate(VBGrid->Model().Row);
    if (datum <= 0) return;
    TDateTime nieuw = datum;
    {
      TMeterstandenform dialog(this, book_, session_, opties_.WoningNr, true, datum, ctx_.Kalender);
      if (dialog.exec() != QDialog::Accepted) return;
      // The date can be changed in the dialog, so it is read back and need not be the day of the
      // row.
      nieuw = dialog.Invoer().InvoerDatum;
    }
    SortGLW(book_);
    periode_.Eind = std::max(periode_.Eind, nieuw);
    ShowNewPeriod(true);
  });
}

void TGLWVerbruikForm::MeterstandenVerwijderenExecute() {
  if (!NeedWoning() || tabel_.RijDatums.size() < 2) return;
  const std::set<TDateTime> dagen = SelectedDays();
  // The blocks of the selected columns; the date column stands for every consumption of its
  // row. With totals per group a block is a kind: all its consumptions.
  const auto [links, rechts] = SelectedColumns();
  // A selection that starts in the date column runs over all blocks, from 1 to KolomGroepen.
  // Otherwise the outer columns give the range, and a right edge outside the blocks extends it to
  // the last one.
  const int eerste = links == 0 ? 1 : tabel_.BlokVanKolom(links);
  int laatste = tabel_.BlokVanKolom(rechts);
  if (links == 0 || laatste == 0) laatste = tabel_.KolomGroepen;
  if (dagen.empty() || eerste == 0 || tabel_.KolomGroepen == 0) {
    ShowInformation("Geen verbruikgegevens geselcteerd!");
    return;
  }
  std::string namen;
  std::set<int> ids;
  for (std::size_t c = 0; c < tabel_.VerbruikIdx.size(); ++c) {
    const WGLWType& t = book_.GLWTypes[tabel_.VerbruikIdx[c]];
    // Consumption c + 1 is translated to its block, which with totals per group follows from its
    // kind. All consumptions of a selected kind therefore land in ids, and their names in the
    // question.
    const int blok = KolomGroepVan(static_cast<int>(c) + 1, t.Hoofdverbruiksoort, TotalenPerGroep->isChecked(),
                                   tabel_.GroepVanSoort);
    if (blok < eerste || blok > laatste) continue;
    namen += (namen.empty() ? "" : ", ") + t.Naam;
    ids.insert(t.Verbruiktypenummer);
  }
  if (!AskConfirmation("Alle geselecteerde verbruikgegevens (" + namen + ") worden verwijderd! Wilt u doorgaan?")) return;
  std::vector<int> lijst;
  // Collects the positions in GLWStanden, counted from 1, of readings that match location, day and
  // consumption. Positions hold only while the list is unchanged, so they are gathered just before
  // the delete.
  for (int i = 1; i <= book_.GLWStanden.Count(); ++i) {
    const auto& s = book_.GLWStanden[i];
    if (s.Woningnummer == opties_.WoningNr && dagen.count(s.Datum) && ids.count(s.Verbruiktypenummer)) lijst.push_back(i);
  }
  refill_.RunAndRefill([&]() { DeleteGLWSelected(book_, lijst); });
}

void TGLWVerbruikForm::GLWImporterenExecute() {
  refill_.RunAndRefill([&]() {
    if (types_.empty()) {
      ShowInformation("Maak eerst een verbruiksoort aan in het \"Locaties bewerken\" scherm!");
      return;
    }
    std::string file;
    int type = 0;
    char sep = ',';
    bool euro = true, eneco = false;
    {
      TImportGLWForm dialog(this, book_, opties_.WoningNr);
      if (dialog.exec() != QDialog::Accepted) return;
      // The answers are copied out because the dialog is gone at the end of this block, before the
      // import starts.
      file = StdStr(dialog.ImpBestEd->text());
      type = dialog.GekozenVerbruik();
      sep = dialog.Scheidingsteken();
      euro = dialog.Euro();
      eneco = dialog.EnecoRB->isChecked();
    }
    if (eneco) {
      // The import calls back with the registers it found, so the user can choose a consumption
      // for each. Returning false tells it that the user cancelled.
      ImportEnecoData(
          book_, file, opties_.WoningNr,
          [this](const std::vector<std::string>& registers, TEnecoKeuze& keuze) {
            TEnecoImpForm dialog(this, book_, opties_.WoningNr, registers, keuze);
            if (dialog.exec() != QDialog::Accepted) return false;
            keuze = dialog.Keuze();
            return true;
          },
          session_.Regional.UserFormatSettings);
    } else {
      ImportGLWData(book_, file, euro, session_.Regional.GuldenRate, opties_.WoningNr, type, sep,
                    session_.Regional.UserFormatSettings, session_.Today());
    }
    SortGLW(book_);
    // The whole range of the location's readings is shown.
    periode_ = GLWDatumBereik(book_, opties_.WoningNr, session_.Today());
    ShowNewPeriod(false);
  });
}

void TGLWVerbruikForm::MoveCopyGLWButClick() {
  if (!NeedWoning() || tabel_.RijDatums.size() < 2) return;
  if (TotalenPerGroep->isChecked()) {
    ShowInformation("Deze functie kan maar 1 verbruik tegelijkertijd kopi\xC3\xABren/verplaatsen! Schakel de Totalen per "
                    "verbruikgroep functie uit en start de functie opnieuw.");
    return;
  }
  // The date column belongs to every consumption.
  const auto [links, rechts] = SelectedColumns();
  std::set<int> kolommen;
  // Column 0 holds the dates and is skipped. The set counts each block once, so several columns of
  // one consumption pass as one, while columns of two consumptions are refused below.
  for (int c = std::max(links, 1); c <= rechts; ++c)
    if (tabel_.BlokVanKolom(c) > 0) kolommen.insert(tabel_.BlokVanKolom(c));
  if (kolommen.size() > 1) {
    ShowInformation("Deze functie kan maar 1 verbruik tegelijkertijd kopi\xC3\xABren/verplaatsen! Kies 1 verbuik en start de "
                    "functie opnieuw.");
    return;
  }
  if (kolommen.empty()) {
    ShowInformation("Geen verbruikgegevens geselcteerd!");
    return;
  }
  // The single block left is counted from 1, so block 3 is entry 2 of VerbruikIdx.
  const WGLWType& bron = book_.GLWTypes[tabel_.VerbruikIdx[static_cast<std::size_t>(*kolommen.begin() - 1)]];
  const TGLWSelectie sel = GLWStandenOpDagen(book_, opties_.WoningNr, bron.Verbruiktypenummer, SelectedDays());
  if (sel.Standen.empty()) {
    ShowInformation("Geen verbruikgegevens geselecteerd!");
    return;
  }
  int naarWoning = 0, naarVerbruik = 0;
  bool kopie = false;
  {
    TMoveGLWform dialog(this, book_, bron.Naam, GetWoningName(book_, opties_.WoningNr));
    if (dialog.exec() != QDialog::Accepted) return;
    naarWoning = dialog.NaarWoning;
    naarVerbruik = dialog.NaarVerbruik;
    kopie = dialog.Kopieren;
  }
  if (naarWoning == 0 || naarVerbruik == 0) {
    ShowWarning("Geen Locatie of Verbruik geselecteerd!");
    return;
  }
  // The last point where the user can stop: the book has not been touched before this question.
  if (!GLWMoveCopyDoorgaan(book_, naarWoning, naarVerbruik, sel.Van, sel.Tot, session_.Regional.UserFormatSettings))
    return;
  refill_.RunAndRefill([&]() {
    if (kopie)
      CopyGLWSelected(book_, sel.Standen, naarWoning, naarVerbruik);
    else
      MoveGLWSelected(book_, sel.Standen, naarWoning, naarVerbruik);
    // Copied or moved readings need not land in their proper place, so the list is sorted before
    // the table is filled again.
    SortGLW(book_);
  });
}

void TGLWVerbruikForm::PrijzenWijzigenExecute() {
  if (tabel_.RijDatums.size() < 2 || TotalenPerGroep->isChecked()) return;
  // The leftmost selected column gives the consumption.
  const int type = TypeOfColumn(std::max(1, SelectedColumns().first));
  if (type == 0) return;
  const WGLWType& t = book_.GLWTypes[type];
  const TGLWSelectie sel = GLWStandenOpDagen(book_, opties_.WoningNr, t.Verbruiktypenummer, SelectedDays());
  if (sel.Standen.empty()) {
    ShowWarning("Geen verbruikgegevens geselecteerd!");
    return;
  }
  const WGasLichtWater2& eerste = book_.GLWStanden[sel.Standen.front()];
  // Each price has its own question and stays empty when that one is cancelled, which leaves that
  // price unchanged. One can so be changed without the other; the first selected reading supplies
  // both start values.
  std::optional<double> prijs, vast;
  {
    TEdBedragForm dialog(this, session_,
                         {.Bedrag = eerste.PrijsPerEenheid,
                          .Decimals = 4,
                          .Caption = "Variabele kosten wijzigen",
                          .Question = "Geef de nieuwe kosten per " + t.Eenheid1 + " voor " + t.Naam +
                                      " Annuleren is geen wijziging",
                          .FieldName = "Variabele kosten",
                          .FixedWidth = 230});
    if (dialog.exec() == QDialog::Accepted) prijs = dialog.Bedrag;
  }
  {
    TEdBedragForm dialog(this, session_,
                         {.Bedrag = eerste.VasteKosten,
                          .Decimals = 2,
                          .Caption = "Vaste kosten wijzigen",
                          .Question = "Geef de nieuwe vaste kosten per jaar voor " + t.Naam +
                                      " Annuleren is geen wijziging",
                          .FieldName = "Vaste kosten",
                          .FixedWidth = 230});
    if (dialog.exec() == QDialog::Accepted) vast = dialog.Bedrag;
  }
  refill_.RunAndRefill([&]() { GLWPrijzenWijzigen(book_, sel.Standen, prijs, vast); });
}

bool TGLWVerbruikForm::PrintTabelExecute() {
  TKVGridModel& model = VBGrid->Model();
  // A table without columns has nothing to print and gives false; otherwise the result is that of
  // GLWPrintTabel.
  if (model.GetColumns() == 0) return false;
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(model, printing.Engine);
  // The screen's resolution lets the printer convert column widths in pixels to sizes on paper.
  printer.ScreenPixelsPerInch = logicalDpiX();
  return GLWPrintTabel(book_, printing.Engine, StdStr(windowTitle()), GLWPrintTitel(weergave_), model, printer);
}

}  // namespace kv
