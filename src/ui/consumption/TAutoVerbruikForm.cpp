/*
 * Shows the refuellings of one car, or a comparison of consumption or costs between cars, in a
 * single table under a ribbon. The car, period, units and page are kept as state, and a change of
 * any of them ends in FillGrid, which rebuilds the table for the current page. gereed_ holds
 * FillGrid back while several of these change together. Commands that alter the book run through
 * Change, after which the car list, units and period range are worked out again. Printing and
 * charts take their data from the filled table, so they follow what is on the screen.
 */
#include "ui/consumption/TAutoVerbruikForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/chart/GrafitUtils.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/consumption/KVAutoGegevens.h"
#include "engine/consumption/KVAutoTabellen.h"
#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVTextFile.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/consumption/TAutoDialogs.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr const char* kAutoVerbruikModule = "KV_AutoVerbruik";

// Works on its own copy of the title and fills in the template for the current book year and
// currency mode.
std::string AutoGrafiekTitel(const Book& book, const Session& session, std::string title) {
  TCaptionParams params;
  SetCaptionParams(params, 0, 0, session.ValutaMode != 0, 0, session.CurBoekjaar);
  FillCaptionTemplate(book, session, params, title);
  return title;
}

}  // namespace

// refill_ follows changes to cars and counterparties and the replacement of the book. Changes made
// by this window's own commands go through Change instead.
TAutoVerbruikForm::TAutoVerbruikForm(QWidget* owner, Book& book, Session& session, TAutoVerbruikContext context)
    : TRibbonForm(owner, kAutoVerbruikTag), book_(book), session_(session), ctx_(std::move(context)),
      refill_(this, book, {.Kinds = KindBits({TRecordKind::Cars, TRecordKind::Counterparties}), .Replaced = true},
              [this](const TBookChanges&) { RefillAfterChange(); }) {
  setObjectName("AutoVerbruikForm");
  setWindowTitle("Brandstofverbruik auto/motor");
  setProperty("HelpContext", 7920);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(700, 400);
  // Without the program's calendar the dialogs' date fields go by the book's own clock.
  eigenKalender_ = std::make_unique<TKalenderContext>();
  eigenKalender_->Clock = &session_.Clock();
  eigenKalender_->Opties = &book_.Opties;
  eigenKalender_->Fs = session_.Regional.UserFormatSettings;
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  VBGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea()), "VBGrid");
  VBGrid->CalendarContext = ctx_.Kalender;
  ClientLayout()->addWidget(VBGrid, 1);
  TKVGridModel& m = VBGrid->Model();
  m.OnAfterFilter = [this]() { AfterFilter(); };
  // The sort is kept in opties_, because FillGrid hands it to FillAutoDetails at every rebuild and
  // StoreOptions saves it for the next time.
  m.OnAfterSort = [this](uint8_t mode, int col) {
    opties_.SortModus = mode;
    opties_.SortKolom = col;
  };
  VBGrid->OnExportNumber = [](double value) { SendToCalculator(value); };
  // Goes by the state of the action, so a double click does nothing on the comparison pages, where
  // UpdateEnabled switches the action off.
  connect(VBGrid, &TKVGrid::DoubleClicked, this, [this]() {
    if (VerbruikWijzigen->isEnabled()) VerbruikWijzigen->trigger();
  });
  FoldsRibbonBack = true;
  BuildActions();
  BuildRibbon();
  resize(1100, 640);
}

// Covers a window that is destroyed without passing through done; stored_ keeps the options from
// being written twice.
TAutoVerbruikForm::~TAutoVerbruikForm() {
  StoreOptions();
}

void TAutoVerbruikForm::done(int result) {
  StoreOptions();
  TRibbonForm::done(result);
}

void TAutoVerbruikForm::StoreOptions() {
  // A window that was never shown has not read its options yet, and storing them would replace the
  // saved ones with defaults.
  if (stored_ || !shown_) return;
  stored_ = true;
  opties_.Pagina = RibPageControl1->ActivePageIndex();
  // 0 means that no chart is checked; FormShow restores a choice only for a tag above 0.
  int tag = 0;
  for (QAction* a : DetailGrafieken)
    if (a->isChecked()) tag = a->property("Tag").toInt();
  opties_.GrafiekTag = tag;
  WriteAutoVensterOpties(FormDataBuf, opties_);
  // The check comes before the cast, since a page of -1 would turn into 255 in an unsigned byte.
  if (opties_.Pagina >= 0) book_.Opties.AutoVerbruikRibbonTabSel = static_cast<uint8_t>(opties_.Pagina);
  StoreRibbon();
}

const TKalenderContext& TAutoVerbruikForm::Kalender() const {
  return ctx_.Kalender ? *ctx_.Kalender : *eigenKalender_;
}

// A car number that is not in the book gives false, and SetUnits then uses the units for fuel.
bool TAutoVerbruikForm::Elektrisch() const {
  const int index = FindAutoIndex(book_, opties_.AutoNr);
  return book_.Autos.Valid(index) && IsElektrisch(book_.Autos[index]);
}

// ---- Showing ------------------------------------------------------------------------------------

void TAutoVerbruikForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  // Checking buttons and resetting the period below lead to FillGrid. With gereed_ false it
  // returns at once, and the table is filled when everything is in place.
  gereed_ = false;
  // Clears the remembered weather period, so the first LoadWeather reads the data again.
  weerVan_ = weerTot_ = 0;
  shown_ = true;
  SetConsumptionPrintOptions(book_, kAutoVerbruikTag);
  ApplyGridSettings(*VBGrid, book_.Opties, session_.ValutaMode);
  opties_ = TAutoVensterOpties{};
  // Autos counts from 1, so this is the first car, and 0 stands for none. It is the default that
  // the saved options may replace.
  opties_.AutoNr = book_.Autos.Count() > 0 ? book_.Autos[1].Autonummer : 0;
  // ReadAutoVensterOpties fills opties_ as part of the condition and must stay in front; the chart
  // tag is tested afterwards.
  if (ReadAutoVensterOpties(FormDataBuf, opties_) && opties_.GrafiekTag > 0) {
    for (QAction* a : DetailGrafieken)
      if (a->property("Tag").toInt() == opties_.GrafiekTag) {
        a->setChecked(true);
        Grafiek1->setText(a->text() + "\r\nGrafiek");
      }
  }
  KM_L->setChecked(opties_.PerHonderdKm);
  KM_Jaar->setChecked(opties_.PerJaar);
  Brandstof_kosten_via_bron->setChecked(opties_.KostenViaBron);
  FillAutoCB();
  SetUnits();
  ResetPeriod();
  SortAutoVerbruik(book_);
  gereed_ = true;
  // A saved page number beyond the pages of the ribbon falls back to the first page.
  const int page = book_.Opties.AutoVerbruikRibbonTabSel;
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  RibPageControl1->SetActivePageIndex(page < RibPageControl1->PageCount() ? page : 0);
  // Called directly because it sets pagina_ and fills the table, which must also happen when the
  // saved page was already the active one.
  RibPageControl1Change(RibPageControl1->ActivePageIndex());
  // The newest record is the current row when the table runs by date and holds records.
  TKVGridModel& m = VBGrid->Model();
  const bool opDatum = m.SortMode() == 0 || (m.SortColumn() == 0 && m.SortMode() == 1);
  // The first scrolled column is the table's first: the dates, or the first car.
  m.SetCurrentCell(m.FixedCols(), pagina_ == 1 && opDatum && m.GetRows() > 4 ? m.GetRows() - 4 : std::min(1, m.GetRows() - 1));
  VBGrid->SetLeftCol(m.FixedCols());
  VBGrid->setFocus();
  // Asked last, when the window is complete, because AutoBewerkenExecute refills the list and the
  // table.
  if (book_.Autos.Count() == 0 &&
      AskConfirmation("Voordat u uw Stroom/Brandstofverbruik kunt bijhouden moet u eerst een nieuwe auto of motor "
                      "toevoegen. Wilt u nu een nieuwe auto of motor toevoegen?"))
    AutoBewerkenExecute();
}

void TAutoVerbruikForm::FormKeyDown(QKeyEvent* event) {
  TKZStandaardForm::FormKeyDown(event);
  // A key while no control has the focus, or while the ribbon has it outside its keyboard mode
  // (Left and Right step its pages), goes to the table. The ribbon's keyboard key stays with the
  // ribbon: released, it switches the keyboard mode.
  QWidget* focus = QApplication::focusWidget();
  const int key = event->key();
  // The ribbon's lists (the car, the period's boxes) keep their keys.
  const bool opLijst = focus && (focus->inherits("QComboBox") || focus->inherits("QLineEdit"));
  const bool opRibbon =
      focus && !opLijst && (focus == RibPageControl1 || RibPageControl1->isAncestorOf(focus));
  if (key == Qt::Key_Escape || (event->modifiers() & Qt::AltModifier) || (focus && focus != this && !opRibbon))
    return;
  if (opRibbon && (RibPageControl1->KeyboardMode() || key == Qt::Key_Left || key == Qt::Key_Right ||
                   RibPageControl1->IsKeyBoardControlKey(key)))
    return;
  // The table gets the focus and also the key that caused it, so the first press already moves or
  // searches instead of being lost. KeyHandled then ends its processing here.
  VBGrid->setFocus();
  VBGrid->PassKeyDown(event->key(), event->modifiers());
  KeyHandled();
}

void TAutoVerbruikForm::FormKeyUp(QKeyEvent* event) {
  TRibbonForm::FormKeyUp(event);
  if (event->key() == Qt::Key_R) {
    // Ctrl+R compares the amount as well, Alt+R does not. The modifiers must match exactly, so
    // Ctrl+Shift+R does nothing.
    if (event->modifiers() == Qt::ControlModifier) FetchRelations(true);
    else if (event->modifiers() == Qt::AltModifier) FetchRelations(false);
  }
}

void TAutoVerbruikForm::TriggerEnabled(QAction* action) {
  if (action->isEnabled()) action->trigger();
}

bool TAutoVerbruikForm::eventFilter(QObject* watched, QEvent* event) {
  // The grid and its viewport are separate widgets and a key press can arrive at either. A command
  // found in keys_ consumes the key; other keys go on to the table.
  if ((watched == VBGrid || watched == VBGrid->viewport()) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (RunGridKeyCommand(keys_, key->key(), key->modifiers())) return true;
  }
  return TRibbonForm::eventFilter(watched, event);
}

// ---- Car, units and period ----------------------------------------------------------------------

void TAutoVerbruikForm::FillAutoCB() {
  // Without the block, refilling the list could count as a choice of car and reset the period the
  // user had set.
  const QSignalBlocker block(AutoCB);
  TAutoCombo combo;
  int nummer = opties_.AutoNr;
  // nummer goes in as the wanted car and comes back as the one selected, which differs when the
  // wanted car no longer exists. RefillAfterChange relies on this to notice that the car has
  // changed.
  FillAutoCombo(book_, combo, nummer);
  opties_.AutoNr = nummer;
  AutoCB->clear();
  for (const std::string& naam : combo.Items) AutoCB->addItem(QStr(naam));
  AutoCB->setCurrentIndex(combo.ItemIndex);
  AutoCB->setEnabled(combo.Enabled);
}

void TAutoVerbruikForm::AutoChosen(int item) {
  // Combo items count from 0 and Autos from 1: item 0 is car 1, and -1 (nothing selected) becomes
  // 0, which is not valid.
  if (!book_.Autos.Valid(item + 1)) return;
  opties_.AutoNr = book_.Autos[item + 1].Autonummer;
  // ResetPeriod ends in FillGrid, which would still use the previous car's units. Held back here,
  // the table is filled once, after SetUnits.
  gereed_ = false;
  ResetPeriod();
  SetUnits();
  gereed_ = true;
  FillGrid();
}

// The units depend on whether the current car is electric, so this must run again after AutoNr
// changes and before the table is filled.
void TAutoVerbruikForm::SetUnits() {
  eenheden_ = AutoEenheden(opties_.PerHonderdKm, opties_.PerJaar, Elektrisch());
  KM_L->setChecked(opties_.PerHonderdKm);
  KM_Jaar->setChecked(opties_.PerJaar);
  SetUnitImages();
  // The captions of two charts contain the unit, so they are renewed with it. The size check keeps
  // the fixed positions 3 and 7 within the list.
  if (DetailGrafieken.size() == 8) {
    DetailGrafieken[3]->setText(QStr(eenheden_.Afstand));
    DetailGrafieken[7]->setText(QStr(eenheden_.Hoeveelheid + " per jaar"));
  }
}

// Makes the period the whole range that belongs to the car, dropping what the user had chosen.
void TAutoVerbruikForm::ResetPeriod() {
  bereik_ = AutoPeriodeBereik(book_, opties_.AutoNr, session_.Today());
  periode_ = bereik_;
  PeriodChanged(false);
}

// Brings the date boxes, periode_ and the two panel captions into line. fromBoxes tells whether
// the user's boxes or periode_ lead. The result is then kept within bereik_. The table is filled
// even when an error was reported.
void TAutoVerbruikForm::PeriodChanged(bool fromBoxes) {
  try {
    TRibbonRange range{bereik_.Start, bereik_.Eind};
    FillRibbonDateComboboxes(range, fromBoxes, periode_.Start, periode_.Eind, StartJaarCB, EindJaarCB, StartMaandCB,
                             EindMaandCB, StartDagCB, EindDagCB, session_.Today());
    periode_ = AutoPeriodeBinnen(periode_, bereik_);
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    StartDatumPanel->SetRibGroupName("Start: " + ShortDateCaption(periode_.Start, fs));
    EinddatumPanel->SetRibGroupName("Eind: " + ShortDateCaption(periode_.Eind, fs));
    StartDatumPanel->ScalePanel();
    EinddatumPanel->ScalePanel();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAutoVerbruikModule, "PeriodChanged", e.what());
  }
  FillGrid();
}

// ---- Pages and the table ------------------------------------------------------------------------

void TAutoVerbruikForm::ShowPage(int page) {
  // The handler is called explicitly too, so pagina_ and the table follow whether or not the
  // ribbon reports the change.
  RibPageControl1->SetActivePageIndex(page);
  RibPageControl1Change(page);
}

void TAutoVerbruikForm::UpdateEnabled() {
  const bool autos = book_.Autos.Count() > 0;
  Filter_WAV->setEnabled(autos);
  KMStandenImporteren->setEnabled(autos);
  VerbruikVerwijderen->setEnabled(pagina_ == 1 && autos);
  // New and change follow the state just given to delete: all three need the page with records and
  // at least one car.
  VerbruikNieuw->setEnabled(VerbruikVerwijderen->isEnabled());
  VerbruikWijzigen->setEnabled(VerbruikVerwijderen->isEnabled());
  KNMIData->setEnabled(static_cast<bool>(ctx_.OpenAlgemeneInstellingen));
}

void TAutoVerbruikForm::RibPageControl1Change(int page) {
  if (page < 0) return;
  // The ribbon counts pages from 0 and pagina_ from 1, the numbers the switch in FillGrid uses.
  pagina_ = page + 1;
  UpdateEnabled();
  VBGrid->Model().SortingAllowed = pagina_ == 1;
  FillGrid();
}

void TAutoVerbruikForm::LoadWeather() {
  // The bounds are reduced to whole days, so a period that differs only in its time of day reuses
  // the weather already read.
  const int32_t van = static_cast<int32_t>(std::floor(periode_.Start));
  const int32_t tot = static_cast<int32_t>(std::floor(periode_.Eind));
  if (van == weerVan_ && tot == weerTot_) return;
  weer_ = GetWeatherData(FormHost().ChartLayoutFolder(), book_.Opties.WeatherStation, van, tot);
  weerVan_ = van;
  weerTot_ = tot;
}

void TAutoVerbruikForm::FillGrid() {
  if (!gereed_) return;
  TKVGridModel& m = VBGrid->Model();
  // 0 means that the rows are no records. It stays 0 on the comparison pages and when filling
  // fails early, and SelectedRecords and DelWAVButClick then do nothing.
  eersteRecord_ = 0;
  try {
    volgorde_ = AutoVolgorde(book_);
    switch (pagina_) {
      case 1: {
        if (opties_.AutoNr > 0)
          setWindowTitle(QStr(AutoVerbruikCaption(book_, opties_.AutoNr, periode_, session_.Regional.UserFormatSettings)));
        LoadWeather();
        TAutoTabelKeuze k;
        k.AutoNr = opties_.AutoNr;
        k.Start = periode_.Start;
        k.Eind = periode_.Eind;
        k.PerHonderdKm = opties_.PerHonderdKm;
        k.PerJaar = opties_.PerJaar;
        k.SortKolom = opties_.SortKolom;
        k.SortModus = static_cast<uint8_t>(opties_.SortModus);
        // The result is the base from which AutoRecordVanRij later finds the record belonging to a
        // row.
        eersteRecord_ = FillAutoDetails(book_, session_, k, eenheden_, &weer_, m);
        break;
      }
      case 2:
        setWindowTitle("Vergelijk verbruik auto's/motoren");
        FillAutoVergelijking(book_, session_, volgorde_, eenheden_, opties_.PerHonderdKm, m);
        break;
      default:
        setWindowTitle("Vergelijk kosten auto's motoren");
        FillAutoKosten(book_, session_, volgorde_, opties_.KostenViaBron, m);
        break;
    }
    m.GetFilterColTypes(m.GetRows() < 2 ? 1 : 2);
    VBGrid->AutoSizeGrid(false);
    m.ApplyFilters();
    // The comparison pages have no statistics rows to renew; there the call just sets the image
    // and hint of the filter button.
    if (pagina_ != 1) AfterFilter();
    VBGrid->Invalidate();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAutoVerbruikModule, "FillGrid", e.what(), "", "Overzicht Nr" + std::to_string(pagina_));
  }
  UpdateEnabled();
}

void TAutoVerbruikForm::AfterFilter() {
  TKVGridModel& m = VBGrid->Model();
  if (pagina_ == 1) {
    // The statistics rows are worked out again after filtering, so they match the rows that
    // remain.
    AutoStatistiekRijen(m, opties_.PerHonderdKm);
    VBGrid->Invalidate();
  }
  const bool actief = m.ActiveFilterCount > 0;
  SetActionImageIndex(Filter_WAV, actief ? 9 : 8);
  Filter_WAV->setToolTip(actief ? "Verwijder alle filters"
                                : "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.");
}

// ---- Following the book --------------------------------------------------------------------------

void TAutoVerbruikForm::RefillAfterChange() {
  // FillAutoCB may replace AutoNr when the car is gone, so the old number is kept for the
  // comparison below.
  const int voor = opties_.AutoNr;
  FillAutoCB();
  SetUnits();
  // The car shown keeps its period within its records' range; when it is gone, the car shown
  // instead shows its own.
  if (opties_.AutoNr != voor) {
    ResetPeriod();
    return;
  }
  // The range is renewed first and PeriodChanged then cuts the existing period to it: a period to
  // 30 June ends on 31 May when the range now ends there.
  bereik_ = AutoPeriodeBereik(book_, opties_.AutoNr, session_.Today());
  PeriodChanged(false);
}

void TAutoVerbruikForm::Change(const std::function<void()>& action) { refill_.RunAndRefill(action, true); }

// ---- The record actions ----------------------------------------------------------------------------

TAddWAVWindow TAutoVerbruikForm::AddWAVWindow() { return AddWAVDialog(this, book_, session_, Kalender()); }

TRecalcKMStandWindow TAutoVerbruikForm::RecalcWindow() { return RecalcKMStandDialog(this, session_); }

void TAutoVerbruikForm::VerbruikNieuwExecute() {
  if (book_.Autos.Count() == 0) {
    ShowInformation("De boekhouding bevat nog geen auto's! Maak eerst een auto aan.");
    return;
  }
  // The whole series of entries is one change, so the window is refilled after the last entry and
  // not between the dialogs.
  Change([this]() {
    int result = mrCancel;
    do {
      // The counterparty and unit price of the car's last record in the table.
      int relatie = 0;
      double prijs = 0;
      // Looked up again in each round, so after "OK en volgende" the record just entered supplies
      // the proposals for the next one. An index of 0 or less means the car has no records, and
      // the proposals stay 0.
      const int laatste = FindLastAutoVerbruik(book_, opties_.AutoNr);
      if (laatste > 0) {
        relatie = book_.AutoVerbruiken[laatste].Relatienummer;
        prijs = book_.AutoVerbruiken[laatste].PrijsPerLiter;
      }
      const int voor = book_.AutoVerbruiken.Count();
      result = AddAutoVerbruik(book_, session_, opties_.AutoNr, relatie, prijs, 0, session_.Today(), AddWAVWindow(),
                               RecalcWindow());
      // A higher count shows that a record was really added, whatever the dialog returned. The
      // period is then widened so that it is visible: with a period to 31 March, a refuelling on 2
      // April moves the end to 2 April. The start moves back to the car's earliest record if that
      // lies before it.
      if (book_.AutoVerbruiken.Count() > voor) {
        const int nieuw = FindLastAutoVerbruik(book_, opties_.AutoNr);
        if (nieuw > 0) {
          const TDateTime d = std::floor(book_.AutoVerbruiken[nieuw].Datum);
          if (d > periode_.Eind) periode_.Eind = d;
        }
        for (const WAutoVerbruik& v : book_.AutoVerbruiken)
          if (v.Autonummer == opties_.AutoNr) periode_.Start = std::min(periode_.Start, std::floor(v.Datum));
      }
      // Sorted within the loop, so the next round and UpdateAutoKmStand find the records in order.
      SortAutoVerbruik(book_);
      UpdateAutoKmStand(book_, opties_.AutoNr);
    } while (result == mrYes);
  });
}

std::vector<int> TAutoVerbruikForm::SelectedRecords() const {
  const TKVGridModel& m = VBGrid->Model();
  std::vector<int> records;
  // The last row with a record: of 14 rows, row 0 is the header, 1 to 10 are records and 11 to 13
  // statistics. A selection of rows 9 to 13 gives the records of rows 9 and 10; one that starts in
  // the header or the statistics gives none.
  const int p = m.GetRows() - 4;
  const int top = m.Selection.Top;
  if (eersteRecord_ < 1 || top < 1 || top > p) return records;
  const int bottom = std::min(m.Selection.Bottom, p);
  for (int r = top; r <= bottom; ++r) records.push_back(AutoRecordVanRij(m, eersteRecord_, r));
  return records;
}

void TAutoVerbruikForm::ChangeWavButClick() {
  const std::vector<int> records = SelectedRecords();
  if (records.empty()) return;
  // With several rows selected, the first one is changed.
  const int index = records.front();
  if (!book_.AutoVerbruiken.Valid(index)) return;
  // A copy, so the proposals and the record shown do not depend on the book's list while the
  // dialog is open.
  const WAutoVerbruik r = book_.AutoVerbruiken[index];
  WAutoVerbruik nieuw;
  {
    TAddWAVForm dialog(this, book_, session_, Kalender(), {r.Autonummer, r.Relatienummer, r.PrijsPerLiter, r.Bedrag, r.Datum}, true, r);
    // In change mode "OK en volgende" is hidden, which leaves Accepted as the one result that goes
    // on.
    if (dialog.exec() != QDialog::Accepted) return;
    nieuw = dialog.Model().Record();
  }
  Change([&]() {
    // AutoWijzigRecord stores the record and returns true when a reading or the date has changed.
    // Only then is the question asked, since other changes leave the course of the readings as it
    // was.
    if (AutoWijzigRecord(book_, index, nieuw) &&
        AskConfirmation("U heeft een km stand of datum veranderd. Hierdoor kan het zijn dat het verloop van de "
                        "km-standen niet meer klopt. Wilt u dat Kasvolo de km-standen opnieuw doorrekent?"))
      RecalcAutoKmStanden(book_, session_, opties_.AutoNr, RecalcWindow());
    UpdateAutoKmStand(book_, opties_.AutoNr);
  });
}

void TAutoVerbruikForm::DelWAVButClick() {
  if (eersteRecord_ < 1) return;
  if (!AskConfirmation("Alle geselecteerde verbruikgegevens worden verwijderd! Wilt u doorgaan?")) return;
  // Collected before Change starts, because the row numbers, the selection and eersteRecord_
  // belong to the table as it is filled now.
  const std::vector<int> records = SelectedRecords();
  Change([&]() {
    try {
      AutoVerwijderRecords(book_, records);
      UpdateAutoKmStand(book_, opties_.AutoNr);
    } catch (const std::exception& e) {
      ReportError(ekProcedure, kAutoVerbruikModule, "DelWAVButClick", e.what(), "", "Verbruik verwijderen.");
    }
  });
}

void TAutoVerbruikForm::AutoBewerkenExecute() {
  // The comparison after Change needs the number from before it. The action may already replace
  // AutoNr, so the refill that follows sees the new number on both sides and cannot notice the
  // difference.
  const int voor = opties_.AutoNr;
  Change([this]() {
    TAddcarForm editor(this, book_, session_, Kalender(), FindAutoIndex(book_, opties_.AutoNr));
    editor.exec();
    // When the car shown was deleted in the editor, the last car in the list takes its place, or 0
    // when none is left.
    if (FindAutoIndex(book_, opties_.AutoNr) < 1)
      opties_.AutoNr = book_.Autos.Count() > 0 ? book_.Autos[book_.Autos.Count()].Autonummer : 0;
  });
  FillAutoCB();
  SetUnits();
  // The car shown keeps its period; another car (the one shown was deleted) shows its own.
  if (opties_.AutoNr != voor) ResetPeriod();
  else FillGrid();
}

void TAutoVerbruikForm::RecalcKMsExecute() {
  if (book_.Autos.Count() == 0) {
    ShowInformation("De boekhouding bevat nog geen auto's! Maak eerst een auto aan.");
    return;
  }
  Change([this]() { RecalcAutoKmStanden(book_, session_, opties_.AutoNr, RecalcWindow()); });
}

void TAutoVerbruikForm::KMStandenImporterenExecute() {
  if (book_.Autos.Count() == 0) {
    ShowInformation("De boekhouding bevat nog geen auto's! Maak eerst een auto aan voordat u gaat importeren.");
    return;
  }
  TImportGLWForm dialog(this, book_, TImportGLWForm::kAutoModus);
  if (dialog.exec() != QDialog::Accepted) return;
  // Read from the dialog after it has closed; it stays in scope, because the action below also
  // asks it for the separator and the currency choice.
  const std::string file = StdStr(dialog.ImpBestEd->text());
  const int autonummer = dialog.GekozenVerbruik();
  Change([&]() {
    try {
      const TAutoImportResultaat r =
          AutoImporteer(book_, session_, ReadTextFileLines(file), autonummer, dialog.Scheidingsteken(), dialog.Euro());
      // The window moves to the car that received the records, and the period is widened to
      // include them. The end goes no further than today: a last record dated tomorrow leaves the
      // end at today at most, unless the period already ran further.
      opties_.AutoNr = autonummer;
      if (r.Toegevoegd > 0) {
        periode_.Start = std::min(periode_.Start, r.Eerste);
        periode_.Eind = std::max(periode_.Eind, std::min(r.Laatste, session_.Today()));
      }
    } catch (const std::exception& e) {
      ReportError(ekRead, kAutoVerbruikModule, "ImportData", e.what(), file);
    }
  });
}

void TAutoVerbruikForm::FetchRelations(bool vergelijkBedrag) {
  if (!AskConfirmation("Deze functie probeert de Stroom/Brandstofverbruikrelaties op te halen uit de overeenkomstige "
                       "overschrijvingen. Kasvolo gebruikt overschrijvingen naar de Stroom/Brandstofbron en vergelijkt "
                       "de datum en het bedrag. In het geval van een overeenkomst, wordt de relatie overgenomen. Wilt u "
                       "doorgaan?"))
    return;
  Change([&]() { AutoHaalRelaties(book_, opties_.AutoNr, vergelijkBedrag); });
}

// ---- Printing and charts -------------------------------------------------------------------------

bool TAutoVerbruikForm::PrintTabelExecute() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  // printer works with printing.Engine, so printing is declared first and is destroyed last.
  TKVGridPrinter printer(VBGrid->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return AutoPrintTabel(book_, printing.Engine, StdStr(windowTitle()), AutoPrintTitel(book_, opties_.AutoNr, pagina_),
                        VBGrid->Model(), printer);
}

void TAutoVerbruikForm::Grafiek2Execute() {
  if (opties_.AutoNr == 0) return;
  const TKVGridModel& m = VBGrid->Model();
  try {
    TAutoGrafiek g;
    if (pagina_ == 1) {
      // The header and the three statistics rows besides at least two records.
      if (m.GetRows() - 4 < 2) {
        ShowWarning("Tenminste 2 punten nodig voor het maken van een grafiek!");
        return;
      }
      // The first chart is the default when no chart button is checked.
      int tag = kAutoGrafiekEerste;
      for (QAction* a : DetailGrafieken)
        if (a->isChecked()) tag = a->property("Tag").toInt();
      const int index = FindAutoIndex(book_, opties_.AutoNr);
      // The chart is made from the rows in the table, and a car that is not found gives an empty
      // name in the title.
      g = AutoDetailGrafiek(book_, session_, m, tag, book_.Autos.Valid(index) ? book_.Autos[index].Naam : "",
                            eenheden_, opties_.PerHonderdKm);
    } else if (book_.Autos.Count() == 0) {
      ShowWarning("Geen gegevens om weer te geven!");
      return;
    } else if (pagina_ == 2) {
      int keuze = 0;
      for (std::size_t k = 0; k < VergelijkGrafieken.size(); ++k)
        if (VergelijkGrafieken[k]->isChecked()) keuze = static_cast<int>(k);
      g = AutoVergelijkGrafiek(m, keuze, eenheden_, ValutaSymbol(session_, session_.ValutaMode != 0));
    } else {
      g = AutoKostenGrafiek(m, KostenGrafieken[0]->isChecked());
    }
    ShowChart(g);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAutoVerbruikModule, "Grafiek2Execute", e.what());
  }
}

void TAutoVerbruikForm::ShowChart(const TAutoGrafiek& c) {
  LaatsteGrafiek = c;
  HideFloatingWindows();
  TGrafFormSetup setup = ChartLayoutSetup(c.Layout);
  setup.Title = StdStr(windowTitle());
  TGrafForm form(this, {book_, session_}, setup);
  TGrafitBox& box = *form.GrafitBox1;
  TGrafIt& g = box.GrafIt();
  // At least one series is set up, also when the chart has no series names.
  const int series = std::max(static_cast<int>(c.SerieNamen.size()), 1);
  // Points of rows a filter hides: silver, and left out of a fit.
  const std::vector<bool> verborgen = c.Verborgen;
  // Chart points count from 1 and the list from 0: point 3 looks at verborgen[2]. A point outside
  // the list counts as visible. The list is captured by value, so the callbacks below carry their
  // own copy.
  const auto isVerborgen = [verborgen](int point) {
    return point >= 1 && static_cast<std::size_t>(point) <= verborgen.size() &&
           verborgen[static_cast<std::size_t>(point - 1)];
  };
  if (std::find(verborgen.begin(), verborgen.end(), true) != verborgen.end()) {
    g.OnPointStyle = [isVerborgen](int, int point, double, int&, TColor& edge, TColor& color) {
      if (isVerborgen(point)) edge = color = clSilver;
    };
    g.OnSerieFilter = [isVerborgen](int, int point) { return isVerborgen(point); };
  }
  if (c.XY) {
    // Points need the X/Y chart whatever the settings file says; the X axis counts dates or not.
    box.SetGraphType(TGChartType::XY);
    g.Settings.XAsDateTime = c.DatumAs ? 1 : 0;
    // The number of points is that of the longest series, with a minimum of 1: series of 3 and 7
    // points give room for 7.
    std::size_t points = 1;
    for (const auto& s : c.Punten) points = std::max(points, s.size());
    box.InitData(series, static_cast<int>(points), false);
    // Each series its own points (a car with fewer records ends sooner).
    for (std::size_t s = 0; s < c.Punten.size(); ++s)
      for (std::size_t p = 0; p < c.Punten[s].size(); ++p)
        box.SetXYValue(static_cast<int>(s) + 1, static_cast<int>(p) + 1, c.Punten[s][p].first, c.Punten[s][p].second);
  } else {
    // A value per car over the car names: bars, or the kind of chart the settings file holds.
    if (g.Settings.GraphType == static_cast<uint8_t>(TGChartType::XY)) box.SetGraphType(TGChartType::Bar);
    // Room for at least one label, so the data is never set up with zero points.
    box.InitData(series, std::max(static_cast<int>(c.Labels.size()), 1), false);
    for (std::size_t p = 0; p < c.Labels.size(); ++p) box.SetXLabel(static_cast<int>(p) + 1, c.Labels[p]);
    for (std::size_t s = 0; s < c.Waarden.size(); ++s)
      for (std::size_t p = 0; p < c.Waarden[s].size(); ++p)
        box.SetValue(static_cast<int>(s) + 1, static_cast<int>(p) + 1, c.Waarden[s][p]);
  }
  // Names and axis settings count from 1, and names beyond kMaxSeries are skipped. A name is cut
  // to 60 bytes. A series without an entry in RechterAs stays on the left axis.
  for (std::size_t s = 0; s < c.SerieNamen.size() && s < static_cast<std::size_t>(kMaxSeries); ++s) {
    g.Data.SerieNames[s + 1] = c.SerieNamen[s].substr(0, 60);
    // The price per unit beside the cost per day or per 100 km goes on the right axis.
    g.Settings.RightAxis[s + 1] = s < c.RechterAs.size() && c.RechterAs[s] ? 1 : 0;
  }
  // The titles with templates are filled in for the book; the X title is used as it comes.
  g.Data.DefaultTitles.Header1 = AutoGrafiekTitel(book_, session_, c.Header1);
  g.Data.DefaultTitles.Header2 = AutoGrafiekTitel(book_, session_, c.Header2);
  g.Data.DefaultTitles.XTitle = c.XTitel;
  g.Data.DefaultTitles.YTitle = AutoGrafiekTitel(book_, session_, c.YTitel);
  g.Data.DefaultTitles.Y2Title = AutoGrafiekTitel(book_, session_, c.Y2Titel);
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
  form.exec();
  // The callbacks serve this one showing and are taken off the chart before the form is destroyed.
  g.OnPointStyle = nullptr;
  g.OnSerieFilter = nullptr;
}

}  // namespace kv
