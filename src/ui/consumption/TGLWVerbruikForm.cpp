#include "ui/consumption/TGLWVerbruikForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWImport.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

template <class W>
W* GLWVerbruikNamed(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

TGLWVerbruikForm::TGLWVerbruikForm(QWidget* owner, Book& book, Session& session)
    : TKZStandaardForm(owner, kGLWVerbruikWindow), book_(book), session_(session) {
  setObjectName("GLWVerbruikForm");
  setWindowTitle("Gas, Elektra en Waterverbruik");
  setProperty("HelpContext", 7910);
  auto* bar = new QHBoxLayout;
  WNGCB = GLWVerbruikNamed(new QComboBox(ClientArea()), "WNGCB");
  WNGCB->setMinimumWidth(200);
  bar->addWidget(WNGCB);
  auto button = [&](const char* name, const char* text, const char* hint) {
    auto* b = GLWVerbruikNamed(new QPushButton(text, ClientArea()), name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
  };
  LokatieBewerken = button("LokatieBewerken", "Nieuw/Wijzigen", "Locaties en verbruiksoorten bewerken");
  MeterstandNieuw = button("MeterstandNieuw", "Nieuw", "Nieuwe meterstanden invoeren <INS>");
  MeterstandWijzigen = button("MeterstandWijzigen", "Wijzigen", "Meterstanden wijzigen <ENTER>");
  MeterstandenVerwijderen =
      button("MeterstandenVerwijderen", "Verwijderen", "Geselecteerde meterstanden verwijderen <DEL>");
  GLWImporteren = button("GLWImporteren", "Meterstanden importeren", "Meterstanden importeren uit teksbestanden");
  MoveCopyGLW = button("MoveCopyGLW", "Verplaatsen of Kopi\xC3\xABren", "");
  EnergieTotaal = GLWVerbruikNamed(new QCheckBox("Energie Totaal", ClientArea()), "EnergieTotaal");
  CompleteMonthsOnly = GLWVerbruikNamed(new QCheckBox("Alleen volledige maanden", ClientArea()), "CompleteMonthsOnly");
  bar->addWidget(EnergieTotaal);
  bar->addWidget(CompleteMonthsOnly);
  bar->addStretch(1);
  ClientLayout()->addLayout(bar);
  PeriodeLabel = GLWVerbruikNamed(new QLabel(ClientArea()), "PeriodeLabel");
  ClientLayout()->addWidget(PeriodeLabel);
  VBGrid = GLWVerbruikNamed(new QTableWidget(ClientArea()), "VBGrid");
  VBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VBGrid->verticalHeader()->hide();
  ClientLayout()->addWidget(VBGrid, 1);
  resize(820, 520);

  connect(WNGCB, &QComboBox::activated, this, [this](int item) { WoningChosen(item); });
  connect(LokatieBewerken, &QPushButton::clicked, this, [this]() {
    LokatieBewerkenExecute(FindWoningIndex(book_, opties_.WoningNr));
  });
  connect(MeterstandNieuw, &QPushButton::clicked, this, [this]() { MeterstandNieuwExecute(); });
  connect(MeterstandWijzigen, &QPushButton::clicked, this, [this]() { MeterstandWijzigenExecute(); });
  connect(VBGrid, &QTableWidget::cellDoubleClicked, this, [this]() { MeterstandWijzigenExecute(); });
  connect(MeterstandenVerwijderen, &QPushButton::clicked, this, [this]() { MeterstandenVerwijderenExecute(); });
  connect(GLWImporteren, &QPushButton::clicked, this, [this]() { GLWImporterenExecute(); });
  connect(MoveCopyGLW, &QPushButton::clicked, this, [this]() { MoveCopyGLWButClick(); });
  connect(EnergieTotaal, &QCheckBox::toggled, this, [this](bool on) { opties_.EnergieTotaal = on; });
  connect(CompleteMonthsOnly, &QCheckBox::toggled, this, [this](bool on) { opties_.CompleteMonthsOnly = on; });
  if (book_.Events) book_.Events->Subscribe(this);
}

TGLWVerbruikForm::~TGLWVerbruikForm() {
  if (book_.Events) book_.Events->Unsubscribe(this);
  // The period of the location and the options go with the book.
  const int index = FindWoningIndex(book_, opties_.WoningNr);
  if (index > 0 && periode_.Start > 0) {
    book_.Woningen[index].StartDatum = static_cast<uint16_t>(periode_.Start);
    book_.Woningen[index].EindDatum = static_cast<uint16_t>(periode_.Eind);
  }
  if (shown_) WriteGLWVensterOpties(FormDataBuf, opties_);
}

void TGLWVerbruikForm::FormShow() {
  TKZStandaardForm::FormShow();
  opties_ = ReadGLWVensterOpties(FormDataBuf);
  shown_ = true;
  {
    const QSignalBlocker b1(EnergieTotaal), b2(CompleteMonthsOnly);
    EnergieTotaal->setChecked(opties_.EnergieTotaal);
    CompleteMonthsOnly->setChecked(opties_.CompleteMonthsOnly);
  }
  FillWNGCB();
  SetPeriode();
  FillGrid();
  if (book_.Woningen.Count() == 0 &&
      AskConfirmation("Voordat u uw verbruiken kunt bijhouden, moet u eerst een locatie aanmaken. Wilt u nu een nieuwe "
                      "locatie aanmaken?"))
    LokatieBewerkenExecute(-1);
}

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
  opties_.WoningNr = WNGCB->itemData(item).toInt();
  SetPeriode();
  FillGrid();
}

void TGLWVerbruikForm::SetPeriode() {
  periode_ = GLWWoningPeriode(book_, opties_.WoningNr, session_.Today());
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  PeriodeLabel->setText(QStr("Start: " + DateTimeToText(true, periode_.Start, fs) +
                             "   Eind: " + DateTimeToText(true, periode_.Eind, fs)));
  setWindowTitle(QStr(GLWVerbruikCaption(GetWoningName(book_, opties_.WoningNr), periode_.Start, periode_.Eind, fs)));
}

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
  const bool any = opties_.WoningNr != 0;
  for (QPushButton* b : {MeterstandNieuw, GLWImporteren}) b->setEnabled(any && !types_.empty());
  for (QPushButton* b : {MeterstandWijzigen, MeterstandenVerwijderen, MoveCopyGLW}) b->setEnabled(!rowDates_.empty());
}

TDateTime TGLWVerbruikForm::RowDate(int row) const {
  return row >= 0 && row < static_cast<int>(rowDates_.size()) ? rowDates_[static_cast<std::size_t>(row)] : 0;
}

void TGLWVerbruikForm::RecordsChanged(TRecordKind kind) {
  if (kind == TRecordKind::Meters) changed_ = true;
}

void TGLWVerbruikForm::ChangesDone() {
  if (!changed_) return;
  changed_ = false;
  FillWNGCB();
  SetPeriode();
  FillGrid();
}

bool TGLWVerbruikForm::NeedWoning() {
  if (FindWoningIndex(book_, opties_.WoningNr) > 0) return true;
  ShowInformation("Selecteer eerst een locatie");
  return false;
}

void TGLWVerbruikForm::LokatieBewerkenExecute(int startIndex) {
  {
    TEditWoningForm dialog(this, book_, session_, startIndex);
    dialog.exec();
    if (book_.Woningen.Valid(dialog.WoningIndex())) opties_.WoningNr = book_.Woningen[dialog.WoningIndex()].Woningnummer;
  }
  FillWNGCB();
  SetPeriode();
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
    const int index = FindWoningIndex(book_, opties_.WoningNr);
    if (index > 0) {
      book_.Woningen[index].StartDatum = static_cast<uint16_t>(periode_.Start);
      book_.Woningen[index].EindDatum = static_cast<uint16_t>(periode_.Eind);
    }
    SetPeriode();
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
  {
    TMeterstandenform dialog(this, book_, session_, opties_.WoningNr, true, datum);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  SortGLW(book_);
  SetPeriode();
  FillGrid();
}

void TGLWVerbruikForm::MeterstandenVerwijderenExecute() {
  if (!NeedWoning() || rowDates_.empty()) return;
  std::set<TDateTime> dagen;
  for (const QModelIndex& i : VBGrid->selectionModel()->selectedIndexes()) dagen.insert(RowDate(i.row()));
  if (dagen.empty()) {
    ShowInformation("Geen verbruikgegevens geselcteerd!");
    return;
  }
  std::string namen;
  for (int t : types_) namen += (namen.empty() ? "" : ", ") + book_.GLWTypes[t].Naam;
  if (!AskConfirmation("Alle geselecteerde verbruikgegevens (" + namen + ") worden verwijderd! Wilt u doorgaan?")) return;
  std::vector<int> lijst;
  for (int i = 1; i <= book_.GLWStanden.Count(); ++i)
    if (book_.GLWStanden[i].Woningnummer == opties_.WoningNr && dagen.count(book_.GLWStanden[i].Datum)) lijst.push_back(i);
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
    euro = dialog.EuroCB->isChecked();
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
  const int index = FindWoningIndex(book_, opties_.WoningNr);
  if (index > 0) {
    book_.Woningen[index].StartDatum = static_cast<uint16_t>(periode_.Start);
    book_.Woningen[index].EindDatum = static_cast<uint16_t>(periode_.Eind);
  }
  SetPeriode();
  FillGrid();
}

void TGLWVerbruikForm::MoveCopyGLWButClick() {
  if (!NeedWoning() || rowDates_.empty()) return;
  std::set<int> kolommen;
  std::set<TDateTime> dagen;
  for (const QModelIndex& i : VBGrid->selectionModel()->selectedIndexes()) {
    kolommen.insert(i.column());
    dagen.insert(RowDate(i.row()));
  }
  kolommen.erase(0);  // the date column belongs to every consumption
  if (kolommen.size() > 1) {
    ShowInformation("Deze functie kan maar 1 verbruik tegelijkertijd kopi\xC3\xABren/verplaatsen! Kies 1 verbuik en start de "
                    "functie opnieuw.");
    return;
  }
  if (kolommen.empty() || *kolommen.begin() > static_cast<int>(types_.size())) {
    ShowInformation("Geen verbruikgegevens geselcteerd!");
    return;
  }
  const WGLWType& bron = book_.GLWTypes[types_[static_cast<std::size_t>(*kolommen.begin() - 1)]];
  std::vector<int> lijst;
  TDateTime van = 0, tot = 0;
  for (int i = 1; i <= book_.GLWStanden.Count(); ++i) {
    const auto& s = book_.GLWStanden[i];
    if (s.Woningnummer != opties_.WoningNr || s.Verbruiktypenummer != bron.Verbruiktypenummer || !dagen.count(s.Datum))
      continue;
    lijst.push_back(i);
    van = van == 0 ? s.Datum : std::min(van, s.Datum);
    tot = std::max(tot, s.Datum);
  }
  if (lijst.empty()) {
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
  if (!GLWMoveCopyDoorgaan(book_, naarWoning, naarVerbruik, van, tot, session_.Regional.UserFormatSettings)) return;
  if (kopie)
    CopyGLWSelected(book_, lijst, naarWoning, naarVerbruik);
  else
    MoveGLWSelected(book_, lijst, naarWoning, naarVerbruik);
  SortGLW(book_);
}

}  // namespace kv
