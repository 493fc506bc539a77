#include "ui/consumption/TGLWVerbruikForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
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
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "engine/components/chart/GrafitUtils.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/transactions/TEdBedragForm.h"

namespace kv {

namespace {

constexpr const char* kGLWVerbruikModule = "KV_GLWVerbruik";

}  // namespace

TGLWVerbruikForm::TGLWVerbruikForm(QWidget* owner, Book& book, Session& session, TGLWVerbruikContext context)
    : TKZStandaardForm(owner, kGLWVerbruikWindow), book_(book), session_(session), ctx_(std::move(context)) {
  setObjectName("GLWVerbruikForm");
  setWindowTitle("Gas, Elektra en Waterverbruik");
  setProperty("HelpContext", 7910);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  VBGrid = new QTableWidget(ClientArea());
  VBGrid->setObjectName("VBGrid");
  VBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VBGrid->verticalHeader()->hide();
  VBGrid->installEventFilter(this);
  ClientLayout()->addWidget(VBGrid, 1);
  OpmerkingPanel = new QLabel(ClientArea());
  OpmerkingPanel->setObjectName("OpmerkingPanel");
  OpmerkingPanel->setWordWrap(true);
  OpmerkingPanel->setAutoFillBackground(true);
  OpmerkingPanel->setMargin(4);
  OpmerkingPanel->hide();
  ClientLayout()->addWidget(OpmerkingPanel);
  BuildActions();
  BuildRibbon();
  resize(1000, 620);

  connect(VBGrid, &QTableWidget::cellClicked, this, [this](int row, int col) {
    // Ctrl + click hands a reading to the calculator.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
      double value = 0;
      if (const QTableWidgetItem* item = VBGrid->item(row, col);
          item && col > 0 && ParseNumber(StdStr(item->text()), value, false, session_.Regional.UserFormatSettings))
        SendToCalculator(value);
    }
    VBGridClick(row, col);
  });
  connect(VBGrid, &QTableWidget::cellDoubleClicked, this, [this]() {
    if (MeterstandWijzigen->isEnabled()) MeterstandWijzigen->trigger();
  });
  if (book_.Events) book_.Events->Subscribe(this);
}

TGLWVerbruikForm::~TGLWVerbruikForm() {
  if (book_.Events) book_.Events->Unsubscribe(this);
  StoreOptions();
}

void TGLWVerbruikForm::done(int result) {
  StoreOptions();
  TKZStandaardForm::done(result);
}

// The period goes into the location, the options into the window's words, the page into the
// settings and the ribbon's state into the program's table; once.
void TGLWVerbruikForm::StoreOptions() {
  if (stored_ || !shown_) return;
  stored_ = true;
  StorePeriodInWoning();
  opties_.AutoYAs = AutoYAs->isChecked();
  opties_.TotalenPerGroep = TotalenPerGroep->isChecked();
  opties_.InclVasteKosten = Incl_Vaste_kosten->isChecked();
  opties_.Weergegevens = Weergegevens->isChecked();
  opties_.VerbruikPerWeereenheid = Verbruik_per_weereenheid->isChecked();
  opties_.MaandKosten = MaandKosten->isChecked();
  opties_.GemPerMaand = Mnd_GemPerMaand->isChecked();
  opties_.EnergieTotaal = EnergieTotaal->isChecked();
  opties_.CompleteMonthsOnly = CompleteMonthsOnly->isChecked();
  WriteGLWVensterOpties(FormDataBuf, opties_);
  if (RibPageControl1->ActivePageIndex() >= 0)
    book_.Opties.GLWVerbruikRibbonTabsel = static_cast<uint8_t>(RibPageControl1->ActivePageIndex());
  StoreProgramRibSettings(*RibPageControl1);
}

void TGLWVerbruikForm::FormShow() {
  TKZStandaardForm::FormShow();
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
  JaarOZ_start_1_jan->setChecked(true);
  FillWNGCB();
  SetMinMaxDate(true);
  UpdateEnabled();
  OpmerkingPanel->setPalette(VBGrid->horizontalHeader()->palette());
  vorigeTab_ = -1;
  weergave_ = 0;
  const int tab = book_.Opties.GLWVerbruikRibbonTabsel;
  RibPageControl1->SetActivePageIndex(tab < RibPageControl1->PageCount() ? tab : 1);
  filling_ = false;
  // The ribbon's colours and fonts; then the first view is built.
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  RibPageControl1Change(RibPageControl1->ActivePageIndex());
  // The current row is the last day of the period.
  const auto it = std::find(rowDates_.begin(), rowDates_.end(), periode_.Eind);
  if (it != rowDates_.end()) VBGrid->setCurrentCell(static_cast<int>(it - rowDates_.begin()), 0);
  SetCaption();
  if (book_.Woningen.Count() == 0 &&
      AskConfirmation("Voordat u uw verbruiken kunt bijhouden, moet u eerst een locatie aanmaken. Wilt u nu een nieuwe "
                      "locatie aanmaken?"))
    LokatieBewerkenExecute(-1);
}

void TGLWVerbruikForm::FormKeyDown(QKeyEvent* event) {
  TKZStandaardForm::FormKeyDown(event);
  // A key while no control has the focus goes to the table.
  QWidget* focus = QApplication::focusWidget();
  if (event->key() == Qt::Key_Escape || (event->modifiers() & Qt::AltModifier) || !VBGrid->isVisible() ||
      (focus && focus != this))
    return;
  VBGrid->setFocus();
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
  QCoreApplication::sendEvent(VBGrid, &copy);
}

void TGLWVerbruikForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  if (RibPageControl1) RibPageControl1->KeyboardControlKeyReleased(event);
}

bool TGLWVerbruikForm::eventFilter(QObject* watched, QEvent* event) {
  // The table's keys: Enter changes the day, Insert enters a new one, Delete deletes the
  // selected readings (not with Shift, and only while readings can be entered).
  if (watched == VBGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (MeterstandNieuw->isEnabled() && !(key->modifiers() & Qt::ShiftModifier)) {
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          MeterstandWijzigen->trigger();
          return true;
        case Qt::Key_Insert:
          MeterstandNieuw->trigger();
          return true;
        case Qt::Key_Delete:
          MeterstandenVerwijderen->trigger();
          return true;
        default:
          break;
      }
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// ---- The location ------------------------------------------------------------------------------

void TGLWVerbruikForm::FillWNGCB() {
  const QSignalBlocker block(WNGCB);
  WNGCB->clear();
  int selected = -1;
  for (int i = 1; i <= book_.Woningen.Count(); ++i) {
    WNGCB->addItem(QStr(book_.Woningen[i].Naam), book_.Woningen[i].Woningnummer);
    if (book_.Woningen[i].Woningnummer == opties_.WoningNr) selected = i - 1;
  }
  if (selected < 0) {
    selected = book_.Woningen.Count() > 0 ? 0 : -1;
    opties_.WoningNr = selected == 0 ? book_.Woningen[1].Woningnummer : 0;
  }
  WNGCB->setCurrentIndex(selected);
}

void TGLWVerbruikForm::WoningChosen(int item) {
  if (item < 0) return;
  StorePeriodInWoning();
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

void TGLWVerbruikForm::StorePeriodInWoning() {
  const int index = FindWoningIndex(book_, opties_.WoningNr);
  if (index <= 0 || periode_.Start <= 0) return;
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
  PrijzenWijzigen->setEnabled(!perGroep);
  MoveCopyGLW->setEnabled(!perGroep && !rowDates_.empty());
  Verbruik_per_weereenheid->setEnabled(!perGroep && Weergegevens->isChecked());
  Incl_Vaste_kosten->setEnabled(weergave_ == 2 || MaandKosten->isChecked());
  const bool woning = opties_.WoningNr != 0;
  MeterstandNieuw->setEnabled(woning && !types_.empty());
  GLWImporteren->setEnabled(woning && !types_.empty());
  MeterstandWijzigen->setEnabled(!rowDates_.empty());
  MeterstandenVerwijderen->setEnabled(!rowDates_.empty());
  KNMI_instellingen->setEnabled(static_cast<bool>(ctx_.OpenAlgemeneInstellingen));
  // The table has no column filters yet.
  GLW_Filter->setEnabled(false);
}

void TGLWVerbruikForm::RibPageControl1Change(int page) {
  if (filling_) return;
  try {
    const int vorige = weergave_;
    weergave_ = GLWWeergaveVanPagina(page, weergave_);
    UpdateEnabled();
    if (weergave_ != vorige || rowDates_.empty()) FillGrid();
    vorigeTab_ = page;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGLWVerbruikModule, "RibPageControl1Change", std::to_string(page) + " " + e.what());
  }
}

// ---- The table ------------------------------------------------------------------------------------

void TGLWVerbruikForm::FillGrid() {
  types_ = GLWTypesVanWoning(book_, opties_.WoningNr);
  if (types_.size() > static_cast<std::size_t>(kGLWMaxRijen)) types_.resize(kGLWMaxRijen);
  std::set<TDateTime> dagen;
  for (const auto& s : book_.GLWStanden)
    if (s.Woningnummer == opties_.WoningNr && s.Datum >= periode_.Start && s.Datum <= periode_.Eind) dagen.insert(s.Datum);
  rowDates_.assign(dagen.begin(), dagen.end());
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  VBGrid->clear();
  VBGrid->setColumnCount(static_cast<int>(types_.size()) + 1);
  VBGrid->setRowCount(static_cast<int>(rowDates_.size()));
  QStringList koppen{"Datum"};
  for (int t : types_) koppen << QStr(book_.GLWTypes[t].Naam + " (" + book_.GLWTypes[t].Eenheid1 + ")");
  VBGrid->setHorizontalHeaderLabels(koppen);
  for (std::size_t r = 0; r < rowDates_.size(); ++r) {
    const int row = static_cast<int>(r);
    VBGrid->setItem(row, 0, new QTableWidgetItem(QStr(DateTimeToText(true, rowDates_[r], fs))));
    for (std::size_t c = 0; c < types_.size(); ++c) {
      const WGLWType& t = book_.GLWTypes[types_[c]];
      for (const auto& s : book_.GLWStanden) {
        if (s.Woningnummer != opties_.WoningNr || s.Verbruiktypenummer != t.Verbruiktypenummer || s.Datum != rowDates_[r])
          continue;
        auto* item = new QTableWidgetItem(QStr(FloatToTextN(t.StandDecimalen, s.Meterstand, fs)));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        VBGrid->setItem(row, static_cast<int>(c) + 1, item);
      }
    }
  }
  VBGrid->resizeColumnsToContents();
  OpmerkingPanel->hide();
  UpdateEnabled();
}

TDateTime TGLWVerbruikForm::RowDate(int row) const {
  return row >= 0 && row < static_cast<int>(rowDates_.size()) ? rowDates_[static_cast<std::size_t>(row)] : 0;
}

int TGLWVerbruikForm::TypeOfColumn(int col) const {
  return col >= 1 && col <= static_cast<int>(types_.size()) ? types_[static_cast<std::size_t>(col - 1)] : 0;
}

std::set<TDateTime> TGLWVerbruikForm::SelectedDays() const {
  std::set<TDateTime> dagen;
  for (const QModelIndex& i : VBGrid->selectionModel()->selectedIndexes())
    if (RowDate(i.row()) > 0) dagen.insert(RowDate(i.row()));
  return dagen;
}

void TGLWVerbruikForm::VBGridClick(int row, int col) {
  const int type = TypeOfColumn(col);
  const std::string tekst = type > 0 && RowDate(row) > 0
                                ? GLWOpmerkingPaneel(book_, opties_.WoningNr, book_.GLWTypes[type].Verbruiktypenummer,
                                                     RowDate(row), session_.Regional.UserFormatSettings)
                                : std::string();
  OpmerkingPanel->setText(QStr(tekst));
  OpmerkingPanel->setVisible(!tekst.empty());
}

// ---- Following the book -----------------------------------------------------------------------------

void TGLWVerbruikForm::RecordsChanged(TRecordKind kind) {
  if (kind == TRecordKind::Meters) changed_ = true;
}

void TGLWVerbruikForm::ChangesDone() {
  if (!changed_ || !shown_) return;
  changed_ = false;
  FillWNGCB();
  SetMinMaxDate(false);
  FillGrid();
}

// ---- The actions ----------------------------------------------------------------------------------

void TGLWVerbruikForm::LokatieBewerkenExecute(int startIndex) {
  {
    TEditWoningForm dialog(this, book_, session_, startIndex);
    dialog.exec();
    if (book_.Woningen.Valid(dialog.WoningIndex())) opties_.WoningNr = book_.Woningen[dialog.WoningIndex()].Woningnummer;
  }
  FillWNGCB();
  SetMinMaxDate(true);
  FillGrid();
}

void TGLWVerbruikForm::MeterstandNieuwExecute() {
  if (!NeedWoning()) return;
  for (;;) {
    int result = 0;
    TDateTime datum = 0;
    {
      TMeterstandenform dialog(this, book_, session_, opties_.WoningNr, false, session_.Today());
      result = dialog.exec();
      datum = dialog.Invoer().InvoerDatum;
    }
    if (result == QDialog::Rejected) return;
    SortGLW(book_);
    // A day outside the period widens it.
    periode_.Start = std::min(periode_.Start, datum);
    periode_.Eind = std::max(periode_.Eind, datum);
    StorePeriodInWoning();
    SetMinMaxDate(true);
    FillGrid();
    const auto it = std::find(rowDates_.begin(), rowDates_.end(), datum);
    if (it != rowDates_.end()) VBGrid->selectRow(static_cast<int>(it - rowDates_.begin()));
    if (result != TMeterstandenform::kVolgende) return;
  }
}

void TGLWVerbruikForm::MeterstandWijzigenExecute() {
  if (!NeedWoning()) return;
  const TDateTime datum = RowDate(VBGrid->currentRow());
  if (datum <= 0) return;
  TDateTime nieuw = datum;
  {
    TMeterstandenform dialog(this, book_, session_, opties_.WoningNr, true, datum);
    if (dialog.exec() != QDialog::Accepted) return;
    nieuw = dialog.Invoer().InvoerDatum;
  }
  SortGLW(book_);
  periode_.Eind = std::max(periode_.Eind, nieuw);
  StorePeriodInWoning();
  SetMinMaxDate(true);
  FillGrid();
}

void TGLWVerbruikForm::MeterstandenVerwijderenExecute() {
  if (!NeedWoning() || rowDates_.empty()) return;
  std::set<int> kolommen;
  for (const QModelIndex& i : VBGrid->selectionModel()->selectedIndexes()) kolommen.insert(i.column());
  const std::set<TDateTime> dagen = SelectedDays();
  // The date column stands for every consumption of its row.
  int eerste = kolommen.empty() ? 0 : *kolommen.begin();
  int laatste = kolommen.empty() ? 0 : *kolommen.rbegin();
  if (eerste == 0) eerste = 1;
  if (laatste == 0) laatste = static_cast<int>(types_.size());
  if (dagen.empty() || eerste > static_cast<int>(types_.size())) {
    ShowInformation("Geen verbruikgegevens geselcteerd!");
    return;
  }
  laatste = std::min(laatste, static_cast<int>(types_.size()));
  std::string namen;
  std::set<int> ids;
  for (int c = eerste; c <= laatste; ++c) {
    const WGLWType& t = book_.GLWTypes[TypeOfColumn(c)];
    namen += (namen.empty() ? "" : ", ") + t.Naam;
    ids.insert(t.Verbruiktypenummer);
  }
  if (!AskConfirmation("Alle geselecteerde verbruikgegevens (" + namen + ") worden verwijderd! Wilt u doorgaan?")) return;
  std::vector<int> lijst;
  for (int i = 1; i <= book_.GLWStanden.Count(); ++i) {
    const auto& s = book_.GLWStanden[i];
    if (s.Woningnummer == opties_.WoningNr && dagen.count(s.Datum) && ids.count(s.Verbruiktypenummer)) lijst.push_back(i);
  }
  DeleteGLWSelected(book_, lijst);
}

void TGLWVerbruikForm::GLWImporterenExecute() {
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
    file = StdStr(dialog.ImpBestEd->text());
    type = dialog.GekozenVerbruik();
    sep = dialog.Scheidingsteken();
    euro = dialog.Euro();
    eneco = dialog.EnecoRB->isChecked();
  }
  if (eneco) {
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
  StorePeriodInWoning();
  SetMinMaxDate(false);
  FillGrid();
}

void TGLWVerbruikForm::MoveCopyGLWButClick() {
  if (!NeedWoning() || rowDates_.empty()) return;
  if (TotalenPerGroep->isChecked()) {
    ShowInformation("Deze functie kan maar 1 verbruik tegelijkertijd kopi\xC3\xABren/verplaatsen! Schakel de Totalen per "
                    "verbruikgroep functie uit en start de functie opnieuw.");
    return;
  }
  std::set<int> kolommen;
  for (const QModelIndex& i : VBGrid->selectionModel()->selectedIndexes()) kolommen.insert(i.column());
  kolommen.erase(0);  // the date column belongs to every consumption
  if (kolommen.size() > 1) {
    ShowInformation("Deze functie kan maar 1 verbruik tegelijkertijd kopi\xC3\xABren/verplaatsen! Kies 1 verbuik en start de "
                    "functie opnieuw.");
    return;
  }
  if (kolommen.empty() || TypeOfColumn(*kolommen.begin()) == 0) {
    ShowInformation("Geen verbruikgegevens geselcteerd!");
    return;
  }
  const WGLWType& bron = book_.GLWTypes[TypeOfColumn(*kolommen.begin())];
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
  if (!GLWMoveCopyDoorgaan(book_, naarWoning, naarVerbruik, sel.Van, sel.Tot, session_.Regional.UserFormatSettings))
    return;
  if (kopie)
    CopyGLWSelected(book_, sel.Standen, naarWoning, naarVerbruik);
  else
    MoveGLWSelected(book_, sel.Standen, naarWoning, naarVerbruik);
  SortGLW(book_);
}

void TGLWVerbruikForm::PrijzenWijzigenExecute() {
  if (rowDates_.empty() || TotalenPerGroep->isChecked()) return;
  // The leftmost selected column gives the consumption.
  int links = -1;
  for (const QModelIndex& i : VBGrid->selectionModel()->selectedIndexes())
    if (links < 0 || i.column() < links) links = i.column();
  if (links == 0) links = 1;
  const int type = TypeOfColumn(links);
  if (type == 0) return;
  const WGLWType& t = book_.GLWTypes[type];
  const TGLWSelectie sel = GLWStandenOpDagen(book_, opties_.WoningNr, t.Verbruiktypenummer, SelectedDays());
  if (sel.Standen.empty()) {
    ShowWarning("Geen verbruikgegevens geselecteerd!");
    return;
  }
  const WGasLichtWater2& eerste = book_.GLWStanden[sel.Standen.front()];
  std::optional<double> prijs, vast;
  {
    TEdBedragForm dialog(this, session_);
    dialog.setWindowTitle("Variabele kosten wijzigen");
    dialog.setFixedWidth(230);
    dialog.Decimals = 4;
    dialog.Bedrag = eerste.PrijsPerEenheid;
    dialog.Ve->setText(QStr("Geef de nieuwe kosten per " + t.Eenheid1 + " voor " + t.Naam + " Annuleren is geen wijziging"));
    if (dialog.exec() == QDialog::Accepted) prijs = dialog.Bedrag;
  }
  {
    TEdBedragForm dialog(this, session_);
    dialog.setWindowTitle("Vaste kosten wijzigen");
    dialog.setFixedWidth(230);
    dialog.Decimals = 2;
    dialog.Bedrag = eerste.VasteKosten;
    dialog.Ve->setText(QStr("Geef de nieuwe vaste kosten per jaar voor " + t.Naam + " Annuleren is geen wijziging"));
    if (dialog.exec() == QDialog::Accepted) vast = dialog.Bedrag;
  }
  GLWPrijzenWijzigen(book_, sel.Standen, prijs, vast);
}

bool TGLWVerbruikForm::PrintTabelExecute() {
  // The table as shown, header row and date column fixed.
  TKVGridModel model(session_.Regional.UserFormatSettings);
  const int rows = VBGrid->rowCount() + 1, cols = VBGrid->columnCount();
  if (cols == 0) return false;
  model.SetGridSize(rows, cols, 1, 1);
  for (int c = 0; c < cols; ++c) {
    const QTableWidgetItem* head = VBGrid->horizontalHeaderItem(c);
    model.CellData(c, 0) = TCellValue(head ? StdStr(head->text()) : std::string());
    for (int r = 1; r < rows; ++r) {
      const QTableWidgetItem* item = VBGrid->item(r - 1, c);
      model.CellData(c, r) = TCellValue(item ? StdStr(item->text()) : std::string());
    }
    if (static_cast<std::size_t>(c) < model.ColWidths.size())
      model.ColWidths[static_cast<std::size_t>(c)] = VBGrid->columnWidth(c);
  }
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(model, printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  return GLWPrintTabel(book_, printing.Engine, StdStr(windowTitle()), GLWPrintTitel(weergave_), model, printer);
}

void TGLWVerbruikForm::MeterStandenGrafiekExecute() {
  if (RibPageControl1->ActivePageIndex() == 6) return;
  if (rowDates_.size() < 2) {
    ShowWarning("Tenminste 2 punten nodig voor het maken van een grafiek!");
    return;
  }
  // Each consumption's readings of the period against their date.
  std::vector<std::vector<TGLWPunt>> series;
  std::size_t points = 1;
  for (int t : types_) {
    series.push_back(GLWStandenInPeriode(book_, opties_.WoningNr, book_.GLWTypes[t].Verbruiktypenummer, periode_.Start,
                                         periode_.Eind));
    points = std::max(points, series.back().size());
  }
  HideFloatingWindows();
  TGrafForm form(this, {book_, session_, ctx_.GrafOptFolder, ctx_.GrafiekenDir});
  form.LineSettingsFile = ctx_.GrafOptFolder + "GLWVerbruik.gof";
  form.LoadGraphSettings(form.LineSettingsFile);
  TGrafitBox& box = *form.GrafitBox1;
  box.SetGraphType(TGChartType::XY);
  box.InitData(std::max<int>(1, static_cast<int>(series.size())), static_cast<int>(points), false);
  TGrafIt& g = box.GrafIt();
  for (std::size_t s = 0; s < series.size(); ++s) {
    const WGLWType& t = book_.GLWTypes[types_[s]];
    g.Data.SerieNames[s + 1] = (t.Naam + " (" + t.Eenheid1 + ")").substr(0, 60);
    for (std::size_t p = 0; p < series[s].size(); ++p)
      box.SetXYValue(static_cast<int>(s) + 1, static_cast<int>(p) + 1, series[s][p].Datum, series[s][p].Stand);
  }
  g.Data.NumberOfSeries = static_cast<uint8_t>(series.size());
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  g.Data.DefaultTitles.Header1 = "Meterstanden \"" + GetWoningName(book_, opties_.WoningNr) + "\"";
  g.Data.DefaultTitles.Header2 =
      DateTimeToText(true, periode_.Start, fs) + " t/m " + DateTimeToText(true, periode_.Eind, fs);
  g.Data.DefaultTitles.XTitle = "Datum";
  g.Data.DefaultTitles.YTitle = "Meterstand";
  g.Settings.XAsDateTime = 1;
  g.Settings.ZeroInRangeY = AutoYAs->isChecked() ? 0 : 1;
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
  form.exec();
}

}  // namespace kv
