/*
 * Dialogs for the consumption data of a location: its consumption types, the locations themselves,
 * the readings of one day, and the choices for importing, copying or moving readings. The editing
 * dialogs follow one path: engine functions turn book data into a record of texts, the widgets
 * show it, and on OK the texts go back to an engine function that stores them or refuses. After a
 * refusal the dialog stays open, in the type and readings dialogs with the faulty field selected.
 * The import, move and register dialogs change nothing in the book; they close with a choice for
 * the caller to read.
 */
#include "ui/consumption/TGLWDialogs.h"

#include <QFileDialog>
#include <cmath>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>

#include "engine/consumption/KVGLWData.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

namespace kv {

namespace {

// Rate the readings dialog opens its amounts with: 1 in euro mode, the session's guilder rate
// otherwise.
double GLWKoers(const Session& session, bool euro) { return euro ? 1.0 : session.Regional.GuldenRate; }

}  // namespace

// ---- "Verbruik" ---------------------------------------------------------------------------------

TEditGLWTForm::TEditGLWTForm(QWidget* owner, Book& book, Session& session, WGLWType& type, bool nieuw)
    : TKZStandaardForm(owner, kEditGLWTypeTag), book_(book), session_(session), type_(type), nieuw_(nieuw) {
  setObjectName("EditGLWTForm");
  setWindowTitle("Verbruik");
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const bool euro = session.InputEuro != 0;
  // This writes into the caller's record before OK is pressed, and must come before the input
  // record is made from it. The locations dialog passes a copy of its own, so a cancel there drops
  // the date again.
  if (type_.VoorschotDatum == 0) type_.VoorschotDatum = static_cast<uint16_t>(session.Today());
  const TGLWTypeInvoer invoer = GLWTypeInvoerVan(type_, book.Opties.GasM3Kwh, euro, session.Regional.GuldenRate, fs);

  // Locations count from 1 here; an index of 0 means the type's number has no location, and the
  // label then stays empty.
  const int woningIndex = FindWoningIndex(book, type_.Woningnummer);
  auto* form = new QFormLayout;
  ClientLayout()->addWidget(WithName(
      new QLabel(QStr(woningIndex > 0 ? book.Woningen[woningIndex].Naam : std::string()), ClientArea()), "WoningLabel"));
  OmschrEd = NamedEdit(ClientArea(), "OmschrEd", 40);
  form->addRow("Omschrijving", OmschrEd);
  TypeRG = WithName(new QComboBox(ClientArea()), "TypeRG");
  // The box index is the group number minus one: group 1 sits at index 0 and group 5 at index 4.
  // Without a location a temporary record supplies names for the two free groups. OKClick and
  // TypeChanged add the one back, so the order of the items must stay that of the groups.
  for (int soort = 1; soort <= 5; ++soort)
    TypeRG->addItem(QStr(woningIndex > 0 ? GLWSoortNaam(book.Woningen[woningIndex], soort)
                                         : GLWSoortNaam(WWoning{0, "", "Overige 1", "Overige 2"}, soort)));
  form->addRow("Groep", TypeRG);
  Eenheid1Ed = NamedEdit(ClientArea(), "Eenheid1Ed", 6);
  Eenheid2Ed = NamedEdit(ClientArea(), "Eenheid2Ed", 6);
  form->addRow("Eenheid 1", Eenheid1Ed);
  form->addRow("Eenheid 2", Eenheid2Ed);
  FactorEd = NamedEdit(ClientArea(), "FactorEd", 20);  // room for 15 digits, separator and sign
  form->addRow("Factor omzetting eenheid 1 naar 2", FactorEd);
  // A spin box holds its value within its range, so a stored number above the maximum is shown,
  // and on OK stored, as the maximum. A unit with 6 decimals would come back as 5.
  auto spin = [&](const char* name, int max, int value) {
    auto* s = WithName(new QSpinBox(ClientArea()), name);
    s->setRange(0, max);
    s->setValue(value);
    return s;
  };
  StandDec = spin("StandDec", 4, invoer.StandDecimalen);
  Eenheid1Dec = spin("Eenheid1Dec", 5, invoer.Eenheid1Decimalen);
  Eenheid2Dec = spin("Eenheid2Dec", 5, invoer.Eenheid2Decimalen);
  auto* decs = new QHBoxLayout;
  for (auto [label, box] : {std::pair{"Meterstand", StandDec}, std::pair{"Eenheid 1", Eenheid1Dec},
                            std::pair{"Eenheid 2", Eenheid2Dec}}) {
    decs->addWidget(new QLabel(label, ClientArea()));
    decs->addWidget(box);
  }
  form->addRow("Aantal decimalen:", decs);
  BedragEd = NamedEdit(ClientArea(), "BedragEd", 12);
  NumberField(BedragEd);
  EuroFlBut = WithName(
      new QPushButton(QStr(euro ? session.Regional.EuroSymbol : session.Regional.OldValutaSymbol), ClientArea()),
      "EuroFlBut");
  // Push buttons in a QDialog are auto-default, so Enter in a field could otherwise press this one
  // and convert the price.
  EuroFlBut->setAutoDefault(false);
  EuroFlBut->setFixedWidth(32);
  auto* prijs = new QHBoxLayout;
  prijs->addWidget(BedragEd, 1);
  prijs->addWidget(EuroFlBut);
  form->addRow("Prijs per eenheid 1", prijs);
  WTCB = WithName(new QComboBox(ClientArea()), "WTCB");
  WTCB->addItems({"Geen", "Temperatuur", "Zon", "Wind", "Graaddagen"});
  form->addRow("Afhankelijk van", WTCB);
  ICCB = WithName(new QCheckBox("Kosten negeren voor groepstotaal", ClientArea()), "ICCB");
  form->addRow(ICCB);
  VoorschotEd = NamedEdit(ClientArea(), "VoorschotEd", 12);
  VoorschotEnterDate = WithName(new QDateEdit(ClientArea()), "VoorschotEnterDate");
  VoorschotEnterDate->setDisplayFormat("dd-MM-yyyy");
  VoorschotEnterDate->setDateRange(QDate(1980, 1, 1), ToQDate(session.Today()).addMonths(12));
  VoorschotEnterDate->setDate(ToQDate(type_.VoorschotDatum));
  auto* voorschot = new QHBoxLayout;
  voorschot->addWidget(VoorschotEd, 1);
  voorschot->addWidget(new QLabel("- Startdatum", ClientArea()));
  voorschot->addWidget(VoorschotEnterDate);
  form->addRow("Voorschotverbruik per jaar", voorschot);
  ClosedCB = WithName(new QCheckBox("Verbruik afsluiten", ClientArea()), "ClosedCB");
  form->addRow(ClosedCB);
  Gasm3KwhEd = NamedEdit(ClientArea(), "Gasm3KwhEd", 12);
  form->addRow("1 m3 gas = kWh", Gasm3KwhEd);
  // Kept because TypeChanged shows and hides the whole gas row, label included, through the
  // layout.
  form_ = form;
  ClientLayout()->addLayout(form);
  ClientLayout()->addStretch(1);
  AddBottomOkCancel(*this, OKBut, CancelBut);

  // A new type starts with an empty name on purpose: TypeChanged fills in the proposed name only
  // when this field is empty.
  OmschrEd->setText(nieuw_ ? QString() : QStr(invoer.Naam));
  Eenheid1Ed->setText(QStr(invoer.Eenheid1));
  Eenheid2Ed->setText(QStr(invoer.Eenheid2));
  FactorEd->setText(QStr(invoer.Factor));
  VoorschotEd->setText(QStr(invoer.Voorschot));
  BedragEd->setText(QStr(invoer.Prijs));
  WTCB->setCurrentIndex(invoer.Weertype);
  ICCB->setChecked(invoer.KostenNegeren);
  ClosedCB->setChecked(invoer.Afgesloten);
  Gasm3KwhEd->setText(QStr(invoer.GasM3NaarKWh));
  // TypeChanged is called by hand, after the unit fields are filled, because it reads them. The
  // signal could not do this: a box that has items already stands at index 0, so choosing group 1
  // changes nothing and emits nothing. Connecting afterwards keeps the call from running twice for
  // the other groups.
  TypeRG->setCurrentIndex(invoer.Soort - 1);
  TypeChanged(invoer.Soort - 1);
  connect(TypeRG, &QComboBox::currentIndexChanged, this, [this](int item) { TypeChanged(item); });
  connect(EuroFlBut, &QPushButton::clicked, this, [this]() { EuroFlButClick(); });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKClick(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// The price between euro and guilder, once, and the program's input currency with it.
void TEditGLWTForm::EuroFlButClick() {
  // The caption, the amount and the currency flag go through the conversion together and are all
  // written back. OKClick reads the price in the currency of session_.InputEuro, so a text changed
  // without the flag would be stored at the wrong rate. The flag belongs to the session, so
  // cancelling the dialog does not turn it back.
  std::string caption = StdStr(EuroFlBut->text()), text = StdStr(BedragEd->text());
  bool euro = session_.InputEuro != 0;
  ToggleValutaEdit(session_, caption, text, euro, 5);  // a price per unit, as its field reads it
  session_.InputEuro = euro ? 1 : 0;
  EuroFlBut->setText(QStr(caption));
  BedragEd->setText(QStr(text));
}

// Runs once from the constructor and then at each choice of a group. An existing type keeps its
// units, factor and name and has just the gas row switched; a new type also gets the engine's
// proposal for the group.
void TEditGLWTForm::TypeChanged(int item) {
  const int soort = item + 1;
  if (nieuw_) {
    // The units go in as they stand in the fields, the factor as it stands in the record, and the
    // proposal then replaces all three fields.
    const TGLWTypeVoorstel v = GLWTypeVoorstel(
        soort, {StdStr(Eenheid1Ed->text()), StdStr(Eenheid2Ed->text()), type_.Eenheid2Factor, ""});
    Eenheid1Ed->setText(QStr(v.Eenheid1));
    Eenheid2Ed->setText(QStr(v.Eenheid2));
    FactorEd->setText(QStr(FormatGeneral(v.Factor, 15, 0, session_.Regional.UserFormatSettings)));
    // A name that is already there, typed or proposed earlier, stays when another group is picked.
    if (OmschrEd->text().isEmpty()) OmschrEd->setText(QStr(v.Naam));
  }
  form_->setRowVisible(Gasm3KwhEd, soort == gsGas);
}

// Gathers the fields as plain text and leaves parsing and checking to StoreGLWType, which fills
// type_ or returns the field it refuses. The gas factor is passed separately because it lives in
// the options of the book and not in the type, so it is shared by all gas types.
void TEditGLWTForm::OKClick() {
  TGLWTypeInvoer i;
  i.Naam = StdStr(OmschrEd->text());
  i.Soort = TypeRG->currentIndex() + 1;
  i.Eenheid1 = StdStr(Eenheid1Ed->text());
  i.Eenheid2 = StdStr(Eenheid2Ed->text());
  i.StandDecimalen = StandDec->value();
  i.Eenheid1Decimalen = Eenheid1Dec->value();
  i.Eenheid2Decimalen = Eenheid2Dec->value();
  i.Factor = StdStr(FactorEd->text());
  i.Voorschot = StdStr(VoorschotEd->text());
  i.VoorschotDatum = static_cast<uint16_t>(FromQDate(VoorschotEnterDate->date()));
  i.Afgesloten = ClosedCB->isChecked();
  i.Weertype = WTCB->currentIndex();
  i.Prijs = StdStr(BedragEd->text());
  i.KostenNegeren = ICCB->isChecked();
  i.GasM3NaarKWh = StdStr(Gasm3KwhEd->text());
  const auto fout = StoreGLWType(type_, book_.Opties.GasM3Kwh, i, session_.InputEuro != 0, session_.Regional.GuldenRate,
                                 session_.Regional.UserFormatSettings);
  if (fout) {
    // Everything that is not one of the three named fields ends at the gas field, so a new kind of
    // error in the engine needs a branch of its own here. The early return keeps the dialog open
    // with the wrong text selected for retyping.
    QLineEdit* field = fout->Veld == TGLWTypeFout::Factor      ? FactorEd
                       : fout->Veld == TGLWTypeFout::Voorschot ? VoorschotEd
                       : fout->Veld == TGLWTypeFout::Prijs     ? BedragEd
                                                               : Gasm3KwhEd;
    field->setFocus();
    field->selectAll();
    return;
  }
  accept();
}

// ---- "Locaties" ---------------------------------------------------------------------------------

TEditWoningForm::TEditWoningForm(QWidget* owner, Book& book, Session& session, int woningIndex)
    : TKZStandaardForm(owner, kEditWoningTag), book_(book), session_(session), woningIndex_(woningIndex),
      startIndex_(woningIndex) {
  setObjectName("EditWoningForm");
  setWindowTitle("Locaties");
  auto* top = new QHBoxLayout;
  PrevBut = WithName(new QPushButton("<", ClientArea()), "PrevBut");
  OmschrComboBox = WithName(new QComboBox(ClientArea()), "OmschrComboBox");
  OmschrComboBox->setMaxVisibleItems(12);
  OmschrComboBox->setMinimumWidth(220);
  NextBut = WithName(new QPushButton(">", ClientArea()), "NextBut");
  NieuwBut = WithName(new QPushButton("&Nieuw", ClientArea()), "NieuwBut");
  DelBut = WithName(new QPushButton("&Verwijderen", ClientArea()), "DelBut");
  for (QWidget* w : std::initializer_list<QWidget*>{PrevBut, OmschrComboBox, NextBut, NieuwBut, DelBut}) top->addWidget(w);
  ClientLayout()->addLayout(top);

  auto* form = new QFormLayout;
  OmschrEd = NamedEdit(ClientArea(), "OmschrEd", 40);
  Overige1Ed = NamedEdit(ClientArea(), "Overige1Ed", 40);
  Overige2Ed = NamedEdit(ClientArea(), "Overige2Ed", 40);
  GrDEd = NumberField(NamedEdit(ClientArea(), "GrDEd", 6));
  GrDGCB = WithName(new QCheckBox("Seizoen gewogen", ClientArea()), "GrDGCB");
  GrDWCB = WithName(new QCheckBox("Wind effect", ClientArea()), "GrDWCB");
  GrDWCB->setToolTip("Graaddagen worden gecorrigeerd voor windeffect (Temp - Windsnelheid [m/s] / 1.5)");
  form->addRow("Omschrijving", OmschrEd);
  form->addRow("Naam verbruik groep 4", Overige1Ed);
  form->addRow("Naam verbruik groep 5", Overige2Ed);
  form->addRow("Graaddagen referentie temperatuur", GrDEd);
  form->addRow(GrDGCB);
  form->addRow(GrDWCB);
  ClientLayout()->addLayout(form);

  ClientLayout()->addWidget(new QLabel("Verbruik", ClientArea()));
  auto* verbruik = new QHBoxLayout;
  GLWTLB = WithName(new QListWidget(ClientArea()), "GLWTLB");
  verbruik->addWidget(GLWTLB, 1);
  auto* knoppen = new QVBoxLayout;
  AddBtn = WithName(new QPushButton("Nieuw", ClientArea()), "AddBtn");
  BitBtn2 = WithName(new QPushButton("Wijzigen", ClientArea()), "BitBtn2");
  BitBtn1 = WithName(new QPushButton("Verwijderen", ClientArea()), "BitBtn1");
  BitBtn1->setToolTip("Verbruik en ALLE verbruikgegevens worden verwijderd");
  CloseBut = WithName(new QPushButton("Afsluiten", ClientArea()), "CloseBut");
  CloseBut->setToolTip("Verbruik afsluiten, zodat er geen nieuwe invoer meer verwacht wordt");
  for (QPushButton* b : {AddBtn, BitBtn2, BitBtn1, CloseBut}) {
    b->setAutoDefault(false);
    knoppen->addWidget(b);
  }
  knoppen->addStretch(1);
  verbruik->addLayout(knoppen);
  ClientLayout()->addLayout(verbruik);
  AddBottomOkCancel(*this, OKBut, CancelBut);
  // With these buttons no longer auto-default, Enter in a field cannot switch, add or delete a
  // location.
  for (QPushButton* b : {PrevBut, NextBut, NieuwBut, DelBut}) b->setAutoDefault(false);

  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // refilling the box does not start a switch of location.
  connect(OmschrComboBox, &QComboBox::activated, this, [this](int item) { ChooseWoning(item); });
  // Both buttons stop at the ends of the box: on the first item "previous" chooses item 0 again,
  // which ChooseWoning treats as no change. With an empty box the current index is -1, so "next"
  // passes -1, which ChooseWoning ignores.
  connect(PrevBut, &QPushButton::clicked, this, [this]() { ChooseWoning(std::max(0, OmschrComboBox->currentIndex() - 1)); });
  connect(NextBut, &QPushButton::clicked, this, [this]() {
    ChooseWoning(std::min(OmschrComboBox->count() - 1, OmschrComboBox->currentIndex() + 1));
  });
  connect(NieuwBut, &QPushButton::clicked, this, [this]() { NieuweLocatie(); });
  connect(DelBut, &QPushButton::clicked, this, [this]() { DeleteWoningClick(); });
  connect(AddBtn, &QPushButton::clicked, this, [this]() { NieuwVerbruik(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this]() { WijzigVerbruik(); });
  connect(GLWTLB, &QListWidget::itemDoubleClicked, this, [this]() { WijzigVerbruik(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this]() { DeleteVerbruik(); });
  connect(CloseBut, &QPushButton::clicked, this, [this]() { SluitVerbruik(); });
  // The location on screen is stored only here or when another one is chosen or made, so OK has to
  // store it first and stays open if that is refused.
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    if (StoreShown()) accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  // A start index of -1 asks for a new location, which FormShow handles from startIndex_. Here it
  // becomes 0, meaning none, and FillBox then picks the first location by name if there is one.
  if (woningIndex_ < 0) woningIndex_ = 0;
  FillBox();
  ShowWoning();
}

// The question for a new location waits until the window is shown. The start index is reset before
// the question, so that showing the window again does not ask a second time.
void TEditWoningForm::FormShow() {
  TKZStandaardForm::FormShow();
  if (startIndex_ == -1) {
    startIndex_ = 0;
    NieuweLocatie();
  }
}

// Rebuilds the box sorted by name without regard to case, so a box position says nothing about the
// position in the book. Each item therefore carries its book index as data: with "Zeeweg" at 1 and
// "Akker" at 2, item 0 is "Akker" with data 2. Code that needs the location must read the data or
// use findData.
void TEditWoningForm::FillBox() {
  filling_ = true;
  OmschrComboBox->clear();
  std::vector<std::pair<std::string, int>> namen;
  for (int i = 1; i <= book_.Woningen.Count(); ++i) namen.emplace_back(book_.Woningen[i].Naam, i);
  std::sort(namen.begin(), namen.end(), [](const auto& a, const auto& b) { return AnsiUpperCase(a.first) < AnsiUpperCase(b.first); });
  for (const auto& [naam, index] : namen) OmschrComboBox->addItem(QStr(naam), index);
  // After a delete, or at the start, the index may name no location; the first in the sorted box
  // takes its place, or 0 when the book has none. In that last case findData gives -1 and the box
  // shows no selection.
  if (!book_.Woningen.Valid(woningIndex_)) woningIndex_ = namen.empty() ? 0 : namen.front().second;
  OmschrComboBox->setCurrentIndex(OmschrComboBox->findData(woningIndex_));
  filling_ = false;
}

// Loads the fields from the book, replacing what is on screen, so callers that want to keep typed
// text must call StoreShown first.
void TEditWoningForm::ShowWoning() {
  const bool any = book_.Woningen.Valid(woningIndex_);
  // Without a location everything that edits or deletes one is disabled, OK included. The button
  // for a new location is left out of this list, because it is the way out of an empty book.
  for (QWidget* w : std::initializer_list<QWidget*>{OmschrEd, Overige1Ed, Overige2Ed, GrDEd, GrDGCB, GrDWCB, GLWTLB, AddBtn,
                                                    BitBtn2, BitBtn1, CloseBut, DelBut, OKBut})
    w->setEnabled(any);
  GLWTLB->clear();
  // typeIndices_ runs parallel to the rows of the list: row n shows the type at book index
  // typeIndices_[n]. The two must be cleared and filled together, or the buttons beside the list
  // would act on another type.
  typeIndices_.clear();
  if (!any) {
    OmschrEd->clear();
    Overige1Ed->clear();
    Overige2Ed->clear();
    GrDEd->setText("18.0");
    return;
  }
  const WWoning& w = book_.Woningen[woningIndex_];
  const TWoningInvoer invoer = WoningInvoerVan(w, session_.Regional.UserFormatSettings);
  OmschrEd->setText(QStr(invoer.Naam));
  Overige1Ed->setText(QStr(invoer.Overige1));
  Overige2Ed->setText(QStr(invoer.Overige2));
  GrDEd->setText(QStr(invoer.Referentie));
  GrDGCB->setChecked(invoer.Gewogen);
  GrDWCB->setChecked(invoer.Wind);
  // The types are looked up by the location's own number, which is a different thing from its
  // index in the book.
  typeIndices_ = GLWTypesVanWoning(book_, w.Woningnummer);
  for (int t : typeIndices_) GLWTLB->addItem(QStr(book_.GLWTypes[t].Naam));
  if (GLWTLB->count() > 0) GLWTLB->setCurrentRow(0);
}

// Stores the fields in the location on screen and tells whether that worked. It returns false when
// there is no location or when StoreWoning refuses the input; callers then stay where they are so
// that the typed text is not lost.
bool TEditWoningForm::StoreShown() {
  if (!book_.Woningen.Valid(woningIndex_)) return false;
  TWoningInvoer invoer;
  invoer.Naam = StdStr(OmschrEd->text());
  invoer.Overige1 = StdStr(Overige1Ed->text());
  invoer.Overige2 = StdStr(Overige2Ed->text());
  invoer.Referentie = StdStr(GrDEd->text());
  invoer.Gewogen = GrDGCB->isChecked();
  invoer.Wind = GrDWCB->isChecked();
  if (!StoreWoning(book_, woningIndex_, invoer, session_.Regional.UserFormatSettings)) return false;
  // The name is read back from the book, so the box shows what was really stored. The item keeps
  // its place even if the new name sorts elsewhere; the order is renewed at the next FillBox.
  OmschrComboBox->setItemText(OmschrComboBox->findData(woningIndex_), QStr(book_.Woningen[woningIndex_].Naam));
  return true;
}

// Switches to the location behind a box item, after storing the one on screen. Choosing the
// current location again does nothing, and with no valid current location there is nothing to
// store first.
void TEditWoningForm::ChooseWoning(int boxItem) {
  if (filling_ || boxItem < 0) return;
  const int target = OmschrComboBox->itemData(boxItem).toInt();
  if (target != woningIndex_ && (!book_.Woningen.Valid(woningIndex_) || StoreShown())) {
    woningIndex_ = target;
    ShowWoning();
  }
  // Puts the box back in line with woningIndex_ whatever happened above. If location 1 is shown,
  // the item for 2 is chosen and storing 1 is refused, the index is still 1 and the box returns to
  // it instead of naming a location whose fields are not shown.
  filling_ = true;
  OmschrComboBox->setCurrentIndex(OmschrComboBox->findData(woningIndex_));
  filling_ = false;
}

// The location on screen is stored first, because ShowWoning later overwrites the fields. If that
// is refused, no question is asked.
void TEditWoningForm::NieuweLocatie() {
  if (book_.Woningen.Valid(woningIndex_) && !StoreShown()) return;
  // The question returns, each time with an empty text, after a blank name and after index 0, with
  // which NieuweWoning reports that it made nothing. Cancelling is the way out without a new
  // location.
  for (;;) {
    std::string naam;
    if (!InputText("Nieuwe Locatie", "Geef de omschrijving (b.v. het adres)", naam, 30)) return;
    if (Trim(naam).empty()) continue;
    const int index = NieuweWoning(book_, naam);
    if (index == 0) continue;
    woningIndex_ = index;
    FillBox();
    ShowWoning();
    AddBtn->setFocus();
    ShowInformation("Maak nu al uw verbruiken aan met de nieuw button onder verbruik.");
    return;
  }
}

void TEditWoningForm::DeleteWoningClick() {
  if (!book_.Woningen.Valid(woningIndex_)) return;
  if (!AskConfirmation("De locatie en ALLE bijbehorende verbruiksgegegevens worden verwijderd! Doorgaan?")) return;
  DeleteWoning(book_, woningIndex_);
  // The old index may now belong to another location or to none. Setting it to 0 lets FillBox
  // choose the first by name and keeps the screen and the index together.
  woningIndex_ = 0;
  FillBox();
  ShowWoning();
}

void TEditWoningForm::NieuwVerbruik() {
  if (!book_.Woningen.Valid(woningIndex_)) return;
  auto type = NieuwGLWType(book_, woningIndex_, session_.Today());
  if (!type) return;
  // The dialog works on a record of its own: a cancelled new consumption never enters the book.
  WGLWType nieuw = *type;
  TEditGLWTForm dialog(this, book_, session_, nieuw, true);
  if (dialog.exec() != QDialog::Accepted) return;
  AddGLWType(book_, nieuw);
  ShowWoning();
  // Selects the last row, which is the new consumption as long as the engine lists a location's
  // types in the order they were added.
  GLWTLB->setCurrentRow(GLWTLB->count() - 1);
}

// Reached by the button and by a double click. The current row is -1 when nothing is selected,
// which the range check catches together with rows beyond typeIndices_.
void TEditWoningForm::WijzigVerbruik() {
  const int row = GLWTLB->currentRow();
  if (row < 0 || row >= static_cast<int>(typeIndices_.size())) return;
  // The dialog edits this copy and the book gets it back only after OK, so a cancel leaves the
  // stored type as it was.
  WGLWType kopie = book_.GLWTypes[typeIndices_[static_cast<std::size_t>(row)]];
  TEditGLWTForm dialog(this, book_, session_, kopie, false);
  if (dialog.exec() != QDialog::Accepted) return;
  ReplaceGLWType(book_, typeIndices_[static_cast<std::size_t>(row)], kopie);
  ShowWoning();
  GLWTLB->setCurrentRow(row);
}

void TEditWoningForm::DeleteVerbruik() {
  const int row = GLWTLB->currentRow();
  if (row < 0 || row >= static_cast<int>(typeIndices_.size())) return;
  const int index = typeIndices_[static_cast<std::size_t>(row)];
  if (!AskConfirmation("Het verbruik \"" + book_.GLWTypes[index].Naam +
                       "\" en de bijbehorende verbruiksgegegevens worden verwijderd! Doorgaan?"))
    return;
  DeleteGLWType(book_, index);
  // Deleting can shift the indices of later types, so the list and typeIndices_ are rebuilt at
  // once; an index read before the delete must not be used after it.
  ShowWoning();
}

void TEditWoningForm::SluitVerbruik() {
  const int row = GLWTLB->currentRow();
  if (row < 0 || row >= static_cast<int>(typeIndices_.size())) return;
  if (!AskConfirmation("Het verbuik wordt afgesloten. Er kunnen geen nieuwe verrbuikgegevens ingevoerd worden. Oude "
                       "gegevens blijven wel zichtbaar. Doorgaan?"))
    return;
  // The list shows just the names, which closing does not change, so no refill is needed.
  SluitGLWType(book_, typeIndices_[static_cast<std::size_t>(row)]);
}

// ---- The readings of one day ---------------------------------------------------------------------

TMeterstandenform::TMeterstandenform(QWidget* owner, Book& book, Session& session, int woningnummer, bool wijzig,
                                     TDateTime datum, const TKalenderContext* kalender)
    : TKZStandaardForm(owner, 0), book_(book), session_(session) {
  setObjectName("Meterstandenform");
  setWindowTitle(wijzig ? "Verbruiksgegevens wijzigen" : "Nieuwe verbruiksgegevens");
  // The amounts here follow ValutaMode, while the price in the type dialog follows InputEuro. The
  // currency label below tests the same field, so the rate and the sign agree.
  invoer_ = GLWInvoerOpen(book, woningnummer, wijzig, datum, GLWKoers(session, session.ValutaMode != 0),
                          session.Regional.UserFormatSettings);
  // Used when the caller gives no calendar context: one built from the session's clock and formats
  // and the options of the book.
  TKalenderContext eigen;
  eigen.Clock = &session.Clock();
  eigen.Opties = &book.Opties;
  eigen.Fs = session.Regional.UserFormatSettings;
  DatumEd = WithName(new TEnterdate(kalender ? *kalender : eigen, ClientArea()), "DatumEd");
  DatumEd->SetMinDate(EncodeDate(1980, 1, 1));
  // Readings cannot be entered for a day after today.
  DatumEd->SetMaxDate(session.Today());
  DatumEd->SetDateEntered(invoer_.InvoerDatum);
  DatumEd->setFixedWidth(130);
  ClientLayout()->addWidget(DatumEd);
  auto* grid = new QGridLayout;
  const std::string valuta =
      session.ValutaMode != 0 ? session.Regional.EuroSymbol : session.Regional.OldValutaSymbol;
  grid->addWidget(new QLabel("Meterstand", ClientArea()), 0, 1);
  grid->addWidget(new QLabel("Variabel", ClientArea()), 0, 3);
  grid->addWidget(new QLabel("Vast per jaar", ClientArea()), 0, 5);
  // Makes one row of widgets for each row of the input record. Rijen and invoer_.Rijen therefore
  // share their index, on which the click handlers, ShowDay and Store all rely. Grid row 0 holds
  // the headings, so record row 0 goes to grid row 1 and its fields are named with a 1, as in
  // "Stand1".
  for (std::size_t r = 0; r < invoer_.Rijen.size(); ++r) {
    const TGLWInvoerRij& rij = invoer_.Rijen[r];
    const int row = static_cast<int>(r) + 1;
    const std::string tag = std::to_string(r + 1);
    TRij w;
    grid->addWidget(new QLabel(QStr(rij.Naam), ClientArea()), row, 0);
    w.Stand = new QLineEdit(ClientArea());
    w.Stand->setObjectName(QStr("Stand" + tag));
    grid->addWidget(w.Stand, row, 1);
    grid->addWidget(new QLabel(QStr(rij.Eenheid), ClientArea()), row, 2);
    w.Prijs = new QLineEdit(ClientArea());
    w.Prijs->setObjectName(QStr("Prijs" + tag));
    grid->addWidget(w.Prijs, row, 3);
    grid->addWidget(new QLabel(QStr(valuta + "/" + rij.Eenheid), ClientArea()), row, 4);
    w.Vast = new QLineEdit(ClientArea());
    w.Vast->setObjectName(QStr("Vast" + tag));
    grid->addWidget(w.Vast, row, 5);
    w.Nieuw = new QCheckBox("Nieuwe meter", ClientArea());
    w.Nieuw->setObjectName(QStr("Nieuw" + tag));
    grid->addWidget(w.Nieuw, row, 6);
    w.Opmerking = new QPushButton("Opmer-\nking", ClientArea());
    w.Opmerking->setObjectName(QStr("Opmerking" + tag));
    w.Opmerking->setCheckable(true);
    w.Opmerking->setAutoDefault(false);
    grid->addWidget(w.Opmerking, row, 7);
    Rijen.push_back(w);
    connect(w.Nieuw, &QCheckBox::clicked, this, [this, r]() { NieuweMeterClick(r); });
    connect(w.Opmerking, &QPushButton::clicked, this, [this, r]() { OpmerkingClick(r); });
  }
  ClientLayout()->addLayout(grid);
  ClientLayout()->addStretch(1);
  AddBottomOkCancel(*this, OKBut, CancelBut, {.okCaption = "&OK en sluiten"});
  VolgendeBut = WithName(new QPushButton("OK en &volgende", StdFormBottomPanel), "VolgendeBut");
  BottomLayout()->insertWidget(2, VolgendeBut);
  // Going on to a next day makes sense for new readings; when a day is being changed the button is
  // hidden.
  VolgendeBut->setVisible(!wijzig);
  CalcBut = WithName(new QPushButton("Calculator", StdFormBottomPanel), "CalcBut");
  CalcBut->setAutoDefault(false);
  CalcBut->setToolTip("Gebruik de kopieer naar Kasvolo button van de calculator om het resultaat naar het huidige "
                      "meterstandenveld te kopieren.");
  BottomLayout()->insertWidget(0, CalcBut);
  connect(CalcBut, &QPushButton::clicked, this, [this]() { CalcButClick(); });
  ShowDay();
  // The day is taken when the field is left: a date typed one key at a time passes through
  // other dates (01-0, 01-06-2) that are no day of the user's.
  // A date out of range is shown as typed while the field holds its nearest bound: that day is
  // not taken.
  DatumEd->OnExit = [this]() {
    // If today is the upper bound and a later day is typed, FieldDate gives the typed day and
    // DateEntered gives today; they differ, so the rows stay on the day they had.
    if (FieldDate() == std::floor(DatumEd->DateEntered())) DateChanged();
  };
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    if (Store()) accept();
  });
  connect(VolgendeBut, &QPushButton::clicked, this, [this]() {
    // Stores like OK but closes with a result of its own, by which the caller can tell that
    // another day is wanted.
    if (Store()) done(kVolgende);
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the input record to the widgets, at the start and after another day is loaded. Text typed
// but not yet stored is replaced. It walks the widget rows, so loading a day must leave at least
// as many rows in the record.
void TMeterstandenform::ShowDay() {
  for (std::size_t r = 0; r < Rijen.size(); ++r) {
    const TGLWInvoerRij& rij = invoer_.Rijen[r];
    const TRij& w = Rijen[r];
    w.Stand->setText(QStr(rij.Stand));
    w.Stand->setToolTip(QStr(rij.StandHint));
    w.Prijs->setText(QStr(rij.Prijs));
    w.Vast->setText(QStr(rij.Vast));
    // The question about a new meter hangs on clicked, which setChecked does not emit, so loading
    // a day with a meter change asks nothing.
    w.Nieuw->setChecked(rij.NieuweMeter);
    w.Nieuw->setToolTip(rij.NieuweMeter ? QStr("Startstand nieuwe meter= " +
                                               FormatGeneral(rij.StartStand, 7, 0, session_.Regional.UserFormatSettings))
                                        : QString());
    ShowRemark(r);
    for (QWidget* c : std::initializer_list<QWidget*>{w.Stand, w.Prijs, w.Vast, w.Nieuw, w.Opmerking})
      c->setEnabled(rij.Enabled);
  }
}

void TMeterstandenform::ShowRemark(std::size_t row) {
  const std::string& tekst = invoer_.Rijen[row].Opmerking;
  // The pressed state of the button means that there is a remark, and a text of blanks alone
  // counts as none.
  Rijen[row].Opmerking->setChecked(!Trim(tekst).empty());
  Rijen[row].Opmerking->setToolTip(QStr(BarsToLineBreaks(tekst)));
}

// Ticking the box asks for the start reading of the new meter. Unticking clears just the hint:
// StartStand stays in the record and is offered again when the box is ticked once more, while
// Store passes on the state of the box itself.
void TMeterstandenform::NieuweMeterClick(std::size_t row) {
  TGLWInvoerRij& rij = invoer_.Rijen[row];
  QCheckBox* box = Rijen[row].Nieuw;
  if (!box->isChecked()) {
    box->setToolTip(QString());
    return;
  }
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  std::string tekst = FormatGeneral(rij.StartStand, 7, 0, fs);
  // Asked again, with the word, until it is a reading or the question is cancelled.
  double stand = 0;
  // After a cancel the box stays ticked and the record keeps the start reading it had.
  if (!InputNumberField("Startstand nieuwe meter", "Wat is de startstand van de nieuwe meter?", tekst, 10,
                        {.Name = "Startstand nieuwe meter", .Decimals = 3}, fs, stand))
    return;
  // The record keeps this as a float, which holds about seven significant digits; that is also the
  // precision used when the value is shown.
  rij.StartStand = static_cast<float>(stand);
  box->setToolTip(QStr("Startstand nieuwe meter =" + tekst));
}

// The remark is edited in a copy and reaches the record only when the editor reports success. Like
// the readings, it goes to the book when the dialog is stored.
void TMeterstandenform::OpmerkingClick(std::size_t row) {
  TGLWInvoerRij& rij = invoer_.Rijen[row];
  std::string tekst = rij.Opmerking;
  std::string folder = session_.DataFolder;
  if (EditAttachment(this, tekst, 200, session_.DataFolder, folder)) rij.Opmerking = tekst;
  // Needed after a cancel too: the button is checkable, so the click itself has flipped its state,
  // and this sets it back to whether there is a remark.
  ShowRemark(row);
}

// Works on the reading field that last lost the focus, which eventFilter remembers; clicking the
// button is usually what takes the focus away. Until a reading field has been left there is no
// target and the click does nothing.
void TMeterstandenform::CalcButClick() {
  if (!LaatsteVeld) return;
  double waarde = 0;
  // An empty field and a text that is not a number both start the calculator at 0; the reset also
  // discards whatever a failed parse left in the variable.
  if (!StdStr(LaatsteVeld->text()).empty() &&
      !ParseNumber(StdStr(LaatsteVeld->text()), waarde, false, session_.Regional.UserFormatSettings))
    waarde = 0;
  if (!CalculatorDialog(waarde)) return;
  // The result goes into the field as text, so it is checked by Store like a typed reading.
  LaatsteVeld->setText(QStr(FormatGeneral(waarde, 15, 0, session_.Regional.UserFormatSettings)));
}

bool TMeterstandenform::eventFilter(QObject* watched, QEvent* event) {
  // The window's filter sees the events of every window's controls (the base form's), once: the
  // fields get no filter of their own. Enter moves to the next field of this window (not in a
  // message box over it); Shift+Enter stores and closes.
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && field->window() != this) return TKZStandaardForm::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress && field) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ShiftModifier) {
        // Store takes a date still being typed, so this also works with the focus in the date
        // field.
        if (Store()) accept();
      } else {
        focusNextChild();
      }
      // Consumes the key. If it went on, Enter would also reach the dialog and press its default
      // button.
      return true;
    }
  }
  // A date the field cannot take is refused when the field is left (its own message says so);
  // the readings are not stored on another day until the field is left with one it takes.
  if (watched == DatumEd && event->type() == QEvent::FocusOut && DatumEd->State().Editing()) {
    // Losing the focus to another window or to a popup is not leaving the field: the user may come
    // back to finish the date.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      const TDateTime datum = FieldDate();
      // A filter sees the event before the field does, so this judges the text as typed, before
      // the field can replace it by a bound. Text that is no date gives 0 and counts as refused.
      // The flag stays set until the field is left with a day in range, and TakeTypedDate reads
      // it.
      dateRefused_ = !(datum > 0 && DatumEd->State().InRange(datum));
    }
  }
  // The reading field the focus leaves is the one the calculator works on.
  if (event->type() == QEvent::FocusOut)
    for (const TRij& w : Rijen)
      if (watched == w.Stand) LaatsteVeld = w.Stand;
  return TKZStandaardForm::eventFilter(watched, event);
}

// Takes the day in the date field into the input record. New readings simply load the chosen day.
// When changing readings, an empty day becomes the target of a move, and a day that already has
// readings needs the user's answer first.
void TMeterstandenform::DateChanged() {
  const TDateTime datum = std::floor(DatumEd->DateEntered());
  if (datum == invoer_.InvoerDatum) return;
  if (!invoer_.WijzigModus) {
    invoer_.InvoerDatum = datum;
    GLWInvoerLaadDag(book_, invoer_, session_.Regional.UserFormatSettings);
    ShowDay();
    return;
  }
  if (GLWDagHeeftStanden(book_, invoer_.WoningNr, datum)) {
    const std::string dag = DateTimeToText(true, datum, session_.Regional.UserFormatSettings);
    if (AskConfirmation("Er zijn reeds verbruiksgegevens ingevoerd voor " + dag +
                        "! Wilt u deze gegevens veranderen?\r\rKies Ja om deze gegevens te veranderen.\rKies Nee om "
                        "door te gaan met de huidige gegevensen kies een andere datum!")) {
      // Yes drops the move: both dates become the chosen day, so storing changes that day in
      // place. Setting InvoerDatum alone would turn the next store into a move onto readings that
      // exist.
      invoer_.InvoerDatum = invoer_.OrigineleDatum = datum;
      GLWInvoerLaadDag(book_, invoer_, session_.Regional.UserFormatSettings);
      ShowDay();
    } else {
      // No puts the field back on the day that the rows still belong to.
      DatumEd->SetDateEntered(invoer_.InvoerDatum);
    }
    return;
  }
  // OrigineleDatum is left alone, and that difference marks the move. A day opened on the 10th and
  // set to an empty 12th has 12 as its entry date and 10 as its original date; the rows on screen
  // stay as they are.
  invoer_.InvoerDatum = datum;  // storing moves the day's readings
}

// The day as typed, without its time part, read from the text and not from the value the field
// holds, since those differ for a date out of range. ParseText reports unreadable text by an
// exception, which becomes 0 here; callers take 0 as no date.
TDateTime TMeterstandenform::FieldDate() const {
  try {
    return std::floor(DatumEd->State().ParseText(StdStr(DatumEd->text())));
  } catch (const std::exception&) {
    return 0;
  }
}

// Settles the date before anything is stored and tells whether it may be used. Shift+Enter can
// arrive while the date is still being edited. Clearing the focus sends the focus-out event at
// once, so eventFilter has set dateRefused_, and an accepted day has been taken, before the test
// below.
bool TMeterstandenform::TakeTypedDate() {
  // Leaving the field runs its checks (and their messages) and takes the day.
  if (DatumEd->State().Editing()) DatumEd->clearFocus();
  if (!dateRefused_) return true;
  DatumEd->setFocus(Qt::OtherFocusReason);
  return false;
}

// The date comes first because taking it can load another day and refill the rows; reading the
// fields earlier would store the texts of one day under another. Returns true when everything is
// stored; after a refusal the callers leave the window open.
bool TMeterstandenform::Store() {
  if (!TakeTypedDate()) return false;
  for (std::size_t r = 0; r < Rijen.size(); ++r) {
    TGLWInvoerRij& rij = invoer_.Rijen[r];
    rij.Stand = StdStr(Rijen[r].Stand->text());
    rij.Prijs = StdStr(Rijen[r].Prijs->text());
    rij.Vast = StdStr(Rijen[r].Vast->text());
    rij.NieuweMeter = Rijen[r].Nieuw->isChecked();
  }
  const auto fout = GLWInvoerStore(book_, invoer_, session_.Regional.UserFormatSettings);
  if (!fout) return true;
  // The error carries the row as an index into the input record, which is also the index of the
  // widget row. Anything but a reading or a price points to the fixed amount.
  const TRij& w = Rijen[static_cast<std::size_t>(fout->Rij)];
  QLineEdit* field = fout->Veld == TGLWInvoerFout::Stand ? w.Stand : fout->Veld == TGLWInvoerFout::Prijs ? w.Prijs : w.Vast;
  field->setFocus();
  field->selectAll();
  return false;
}

// ---- Importing readings --------------------------------------------------------------------------

TImportGLWForm::TImportGLWForm(QWidget* owner, const Book& book, int woningnummer)
    : TImportGLWForm(owner, book, false, woningnummer) {}

// The tag argument exists to select this overload; car mode needs no location, so the number is 0.
TImportGLWForm::TImportGLWForm(QWidget* owner, const Book& book, TAutoModus) : TImportGLWForm(owner, book, true, 0) {}

TImportGLWForm::TImportGLWForm(QWidget* owner, const Book& book, bool autoModus, int woningnummer)
    : TKZStandaardForm(owner, 0), autoModus_(autoModus) {
  setObjectName("ImportAutoVerbrForm");
  setWindowTitle("Verbruikgegevens importeren");
  setProperty("HelpContext", autoModus ? 7920 : 7910);
  const std::string wat = autoModus ? std::string("brandstofverbruikgegegevens")
                                    : "Verbruikgegevens voor de woning \"" + GetWoningName(book, woningnummer) + "\" ";
  auto* uitleg = WithName(
      new QLabel(QStr("Hier kunt u de " + wat +
                      " importeren vanuit een CSV bestand. Zie de hulpfile voor het juiste formaat <F1>"),
                 ClientArea()),
      "UitlegLabel");
  uitleg->setWordWrap(true);
  ClientLayout()->addWidget(uitleg);
  auto* form = new QFormLayout;
  auto* file = new QHBoxLayout;
  ImpBestEd = WithName(new QLineEdit(ClientArea()), "ImpBestEd");
  ZoekBut = WithName(new QPushButton("Bestand zoeken", ClientArea()), "ZoekBut");
  ZoekBut->setAutoDefault(false);
  file->addWidget(ImpBestEd, 1);
  file->addWidget(ZoekBut);
  form->addRow("Bestand", file);
  AutoCB = WithName(new QComboBox(ClientArea()), "AutoCB");
  // The item data is the number of the car or of the consumption type and not its index in the
  // book, and GekozenVerbruik returns it as it is. The move dialog differs: its items carry book
  // indices.
  if (autoModus) {
    for (const WAuto& a : book.Autos) AutoCB->addItem(QStr(a.Naam), a.Autonummer);
  } else {
    types_ = GLWTypesVanWoning(book, woningnummer);
    for (int t : types_) AutoCB->addItem(QStr(book.GLWTypes[t].Naam), book.GLWTypes[t].Verbruiktypenummer);
  }
  AutoLabel = WithName(new QLabel(autoModus ? "Auto" : "Verbruiksoort", ClientArea()), "AutoLabel");
  form->addRow(AutoLabel, AutoCB);
  // The separator of the general format, or a supplier's day export.
  auto* seps = new QHBoxLayout;
  KommaRB = WithName(new QRadioButton("Komma", ClientArea()), "KommaRB");
  PuntkommaRB = WithName(new QRadioButton("Puntkomma", ClientArea()), "PuntkommaRB");
  TabRB = WithName(new QRadioButton("TAB", ClientArea()), "TabRB");
  EnecoRB = WithName(new QRadioButton("Eneco CSV", ClientArea()), "EnecoRB");
  for (QRadioButton* r : {KommaRB, PuntkommaRB, TabRB, EnecoRB}) seps->addWidget(r);
  seps->addStretch(1);
  KommaRB->setChecked(true);
  EnecoRB->setVisible(!autoModus);
  form->addRow("Scheidingsteken", seps);
  // The currency of the file's amounts; a group of its own.
  auto* valuta = new QWidget(ClientArea());
  // Radio buttons with the same parent exclude each other. With a parent of their own these two do
  // not clear the separator chosen above.
  auto* valutaLayout = new QHBoxLayout(valuta);
  valutaLayout->setContentsMargins(0, 0, 0, 0);
  GuldenRB = WithName(new QRadioButton("fl", valuta), "GuldenRB");
  EuroRB = WithName(new QRadioButton("\xE2\x82\xAC", valuta), "EuroRB");
  valutaLayout->addWidget(GuldenRB);
  valutaLayout->addWidget(EuroRB);
  valutaLayout->addStretch(1);
  EuroRB->setChecked(true);
  form->addRow("Bedragen in", valuta);
  ClientLayout()->addLayout(form);
  // The box for the consumption disappears for a supplier's export, whose registers are matched to
  // consumptions in TEnecoImpForm. The lambda is copied into the connections below, so it must
  // hold the layout pointer by value; a reference to the local would be dead after the
  // constructor.
  const auto showBox = [this, form](bool on) {
    form->setRowVisible(AutoCB, on);
    AutoLabel->setVisible(on);
  };
  for (QRadioButton* r : {KommaRB, PuntkommaRB, TabRB})
    connect(r, &QRadioButton::toggled, this, [showBox](bool on) {
      // Each switch fires toggled twice, for the button that goes off and for the one that goes
      // on; only the latter may decide, so the order of the two does not matter.
      if (on) showBox(true);
    });
  connect(EnecoRB, &QRadioButton::toggled, this, [showBox](bool on) {
    if (on) showBox(false);
  });
  AddBottomOkCancel(*this, OKBut, CancelBut, {.okCaption = "&Importeren starten"});
  connect(ZoekBut, &QPushButton::clicked, this, [this]() {
    QFileDialog dialog(this, "Lijst met verburikgegevens importeren", ImpBestEd->text());
    dialog.setNameFilters({"*.CSV (*.CSV *.csv)", "*.TXT (*.TXT *.txt)", "*.* (*)"});
    dialog.setDefaultSuffix("CSV");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      ImpBestEd->setText(dialog.selectedFiles().front());
  });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKClick(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives 0 when the box is empty or nothing is selected; OKClick uses that as its test for no
// choice.
int TImportGLWForm::GekozenVerbruik() const { return AutoCB->currentIndex() < 0 ? 0 : AutoCB->currentData().toInt(); }

// The comma is the fallback, so it is also the answer while the supplier's format is selected.
char TImportGLWForm::Scheidingsteken() const {
  if (PuntkommaRB->isChecked()) return ';';
  if (TabRB->isChecked()) return '\t';
  return ',';
}

// Checks the choices and closes; the file is not read here. The caller takes the name, the format
// and the consumption from the dialog after it is accepted.
void TImportGLWForm::OKClick() {
  const std::string name = StdStr(ImpBestEd->text());
  std::error_code ec;
  // With the error code this test does not throw: a missing file, a folder or an unreadable path
  // gives false and ends in the warning.
  if (name.empty() || !std::filesystem::is_regular_file(std::filesystem::path(name), ec)) {
    ShowWarning("Het importbestand \"" + name + "\" bestaat niet! Geef de juiste bestandsnaam op.");
    return;
  }
  // The supplier's format is exempt, because its box is hidden and one file can hold several
  // registers.
  if (!autoModus_ && !EnecoRB->isChecked() && GekozenVerbruik() == 0) {
    ShowWarning("Geen verbuiksoort geselcteerd!");
    return;
  }
  accept();
}

// ---- Copying or moving readings -----------------------------------------------------------------

TMoveGLWform::TMoveGLWform(QWidget* owner, const Book& book, const std::string& vanVerbruik, const std::string& vanWoning)
    : TKZStandaardForm(owner, 0), book_(book) {
  setObjectName("MoveGLWform");
  setWindowTitle(QStr("Verbruikgegevens kopiëren/verplaatsen"));
  auto* form = new QFormLayout;
  form->addRow("Verbruik", WithName(new QLabel(QStr(vanVerbruik), ClientArea()), "Label2"));
  form->addRow("Locatie", WithName(new QLabel(QStr(vanWoning), ClientArea()), "Label4"));
  LocCB = WithName(new QComboBox(ClientArea()), "LocCB");
  for (int i = 1; i <= book.Woningen.Count(); ++i) LocCB->addItem(QStr(book.Woningen[i].Naam), i);
  form->addRow("Naar locatie", LocCB);
  GLWTLB = WithName(new QComboBox(ClientArea()), "GLWTLB");
  form->addRow("Naar verbruik", GLWTLB);
  ClientLayout()->addLayout(form);
  KopieerBut = WithName(new QPushButton(QStr("&Kopiëren"), StdFormBottomPanel), "KopieerBut");
  VerplaatsBut = WithName(new QPushButton("&Verplaatsen", StdFormBottomPanel), "VerplaatsBut");
  CancelBut = WithName(new QPushButton("&Annuleren", StdFormBottomPanel), "CancelBut");
  AddBottomButtons(*this, {KopieerBut, VerplaatsBut, CancelBut});
  // Fills the second box and both public choices for the location selected at the start. Adding
  // the items gave no call, since the signal is connected after this, and a user who accepts the
  // first location would otherwise leave the choices unset.
  LocChosen();
  connect(LocCB, &QComboBox::currentIndexChanged, this, [this]() { LocChosen(); });
  connect(GLWTLB, &QComboBox::currentIndexChanged, this,
          [this]() { NaarVerbruik = GLWTLB->currentIndex() < 0 ? 0 : GLWTLB->currentData().toInt(); });
  connect(KopieerBut, &QPushButton::clicked, this, [this]() {
    // The choice must be set before accept, because the caller reads it once exec() returns.
    Kopieren = true;
    accept();
  });
  connect(VerplaatsBut, &QPushButton::clicked, this, [this]() {
    Kopieren = false;
    accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Lists the consumptions of the chosen location and makes the first one the target. Without any
// location, or in a location without consumptions, the target is 0.
void TMoveGLWform::LocChosen() {
  NaarWoning = LocCB->currentIndex() < 0 ? 0 : LocCB->currentData().toInt();
  // Clearing and refilling would emit index changes that set NaarVerbruik to passing values. With
  // the signals blocked nothing sets it, so the last line of this function has to.
  const QSignalBlocker block(GLWTLB);
  GLWTLB->clear();
  if (book_.Woningen.Valid(NaarWoning))
    for (int t : GLWTypesVanWoning(book_, book_.Woningen[NaarWoning].Woningnummer))
      GLWTLB->addItem(QStr(book_.GLWTypes[t].Naam), t);
  NaarVerbruik = GLWTLB->count() > 0 ? GLWTLB->itemData(0).toInt() : 0;
}

// ---- Registers of a supplier's export ------------------------------------------------------------

TEnecoImpForm::TEnecoImpForm(QWidget* owner, const Book& book, int woningnummer, const std::vector<std::string>& registers,
                             const TEnecoKeuze& keuze)
    : TKZStandaardForm(owner, 0), keuze_(keuze) {
  setObjectName("EnecoImpForm");
  setWindowTitle("Eneco verbruikgegevens importeren");
  auto* form = new QFormLayout;
  const std::vector<int> types = GLWTypesVanWoning(book, woningnummer);
  // Stops at the shorter of the register names and the places in the choice, so registers beyond
  // those places get no box. Keuze depends on this when it writes one place per box without a
  // check of its own.
  for (std::size_t n = 0; n < registers.size() && n < keuze.Verbruik.size(); ++n) {
    auto* box = new QComboBox(ClientArea());
    box->setObjectName(QStr("Register" + std::to_string(n + 1)));
    box->addItem("", 0);
    for (int t : types) box->addItem(QStr(book.GLWTypes[t].Naam), book.GLWTypes[t].Verbruiktypenummer);
    // Starts on the consumption chosen before. If that type does not belong to this location,
    // findData gives -1 and the empty first item is used, whose data 0 means no consumption.
    const int at = box->findData(keuze.Verbruik[n]);
    box->setCurrentIndex(at < 0 ? 0 : at);
    form->addRow(QStr(registers[n]), box);
    RegisterCB.push_back(box);
  }
  FilterRG = WithName(new QComboBox(ClientArea()), "FilterRG");
  FilterRG->addItems({"per 3 dagen", "per week", "per 2 weken", "per 4 weken"});
  // The filter counts from 1 and the box from 0: filter 3 selects index 2, "per 2 weken". A value
  // outside 1 to 4, such as 0, falls back to index 1, "per week".
  FilterRG->setCurrentIndex(keuze.Filter >= 1 && keuze.Filter <= 4 ? keuze.Filter - 1 : 1);
  form->addRow("Filter", FilterRG);
  ClientLayout()->addLayout(form);
  AddBottomOkCancel(*this, OKBut, CancelBut, {.okCaption = "OK"});
  CancelBut->setText("Annuleren");
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts from the choice the dialog was given and overwrites just the places that have a box. With
// two registers, places 0 and 1 come from the screen and the later ones keep their earlier values.
TEnecoKeuze TEnecoImpForm::Keuze() const {
  TEnecoKeuze k = keuze_;
  for (std::size_t n = 0; n < RegisterCB.size(); ++n) k.Verbruik[n] = RegisterCB[n]->currentData().toInt();
  k.Filter = FilterRG->currentIndex() + 1;
  return k;
}

}  // namespace kv

