/*
 * Makes connections between two sides, each of which is a source or a group as its radio buttons
 * say. The constructor builds both sides with one lambda; FormShow fills the pickers from the book
 * for the given year and then applies the starting choice through Preset. VanEnd and NaarEnd turn
 * the controls into end points at the moment a button is pressed, and MakeConnection passes these
 * to the engine. One button closes the window after that and another leaves it open with its
 * choices in place.
 */
#include "ui/tools/connections/TMaakVerbForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "ui/platform/KVQtText.h"
#include "engine/tools/connections/KVVerbindingen.h"
#include "ui/components/controls/TBronBox.h"

namespace kv {

namespace detail {

// Fund sources and the dividend, price-correction and cost sources are no buttons of their own.
bool VerbindingBron(const Book& book, const TBronListItem& item) {
  // The number is checked before the next line uses it as an index into Bronnen.
  if (item.Kind != 0 || !book.Bronnen.Valid(item.BronNr)) return false;
  const uint8_t type = book.Bronnen[item.BronNr].Brontype;
  return type != 8 && type != 9 && type != 11 && type != 12;
}

}  // namespace detail

TMaakVerbForm::TMaakVerbForm(QWidget* owner, Book& book, const Session& session, int year,
                             const TMaakVerbStart& start)
    : TKZStandaardForm(owner, 0), book_(book), session_(session), year_(year), start_(start) {
  setProperty("HelpContext", 3430);
  setWindowTitle("Maak Verbinding");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // The pointers are passed by reference because the lambda creates the widgets and stores them in
  // the members of the side it is called for.
  auto side = [this](const char* title, const char* prefix, QRadioButton*& bronRB, QRadioButton*& groepRB,
                     TBronBox*& bronBox, QComboBox*& groepCB) {
    auto* box = new QGroupBox(title, this);
    const QString p = QString::fromUtf8(prefix);
    bronRB = new QRadioButton("Bron", box);
    bronRB->setObjectName(p + "BronRB");
    bronRB->setChecked(true);
    groepRB = new QRadioButton("Groep", box);
    groepRB->setObjectName(p + "GroepRB");
    auto* group = new QButtonGroup(box);
    group->addButton(bronRB);
    group->addButton(groepRB);
    // The picker carries its hint, its 20 lines and its right-click menu; fund sources and the
    // dividend, price-correction and cost sources are no buttons to connect.
    bronBox = new TBronBox(box);
    bronBox->setObjectName(p + "BronBox");
    bronBox->SetAllowBelfondsBronnen(false);
    bronBox->SetAllowDivBronnen(false);
    bronBox->SetAllowKoersBronnen(false);
    bronBox->SetAllowKostBronnen(false);
    groepCB = new QComboBox(box);
    groepCB->setObjectName(p + "GroepCB");
    groepCB->setEnabled(false);
    auto* grid = new QGridLayout(box);
    grid->addWidget(bronRB, 0, 0);
    grid->addWidget(bronBox, 0, 1);
    grid->addWidget(groepRB, 1, 0);
    grid->addWidget(groepCB, 1, 1);
    grid->setColumnStretch(1, 1);
    // One button is enough to watch: the two exclude each other, so a switch either way toggles
    // this one. The connection comes after setChecked(true) above, because the slot touches the
    // widgets of both sides and those of "Naar" do not exist yet while "Van" is being built.
    connect(bronRB, &QRadioButton::toggled, this, &TMaakVerbForm::VanGroepRBClick);
    return box;
  };
  QGroupBox* van = side("Van", "Van", VanBronRB, VanGroepRB, VanBronBox, VanGroepCB);
  QGroupBox* naar = side("Naar", "Naar", NaarBronRB, NaarGroepRB, NaarBronBox, NaarGroepCB);

  OKBut = Named<QPushButton>(this, "OKBut", "&OK en sluiten");
  OKBut->setDefault(true);
  Button1 = NoDefaultButton(this, "Button1", "OK en &volgende");
  CancelBut = NoDefaultButton(this, "CancelBut", "&Annuleren");

  auto* sides = new QHBoxLayout;
  sides->addWidget(van);
  sides->addWidget(naar);
  AddBottomButtons(*this, {OKBut, Button1, CancelBut});
  QVBoxLayout* layout = ClientLayout();
  layout->addLayout(sides);
  setMinimumWidth(560);

  connect(OKBut, &QPushButton::clicked, this, [this] {
    MakeConnection();
    accept();
  });
  connect(Button1, &QPushButton::clicked, this, &TMaakVerbForm::MakeConnection);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TMaakVerbForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  TBronList bronnen;
  BuildBronList(book_, session_, bronnen, year_);
  TStringList groepen;
  FillGroepList(book_, groepen, year_, false, false);
  QStringList groepNamen;
  for (const std::string& naam : groepen) groepNamen << QStr(naam);
  groepNamen.sort(Qt::CaseInsensitive);
  TBronList connectable;
  // The filter runs once, and both pickers receive the same list.
  for (const TBronListItem& item : bronnen)
    if (detail::VerbindingBron(book_, item)) connectable.push_back(item);
  // The pickers and the group boxes are filled before Preset runs, since Preset selects entries in
  // them.
  for (TBronBox* box : {VanBronBox, NaarBronBox}) box->List() = connectable;
  for (QComboBox* box : {VanGroepCB, NaarGroepCB}) {
    box->clear();
    box->addItems(groepNamen);
    // The first group is the fallback for when Preset finds no group to select; -1 stands for a
    // year without groups.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
  }
  Preset(start_.Van, start_.VanGroep, VanBronRB, VanGroepRB, VanBronBox, VanGroepCB);
  Preset(start_.Naar, start_.NaarGroep, NaarBronRB, NaarGroepRB, NaarBronBox, NaarGroepCB);
  // Called directly because setChecked sends no signal when the state stays the same. A side that
  // starts on "Bron" was already set to that in the constructor, so the slot would not have run
  // for it.
  VanGroepRBClick();
}

// Puts one side in its starting state. With end 5 the picker is initialised on source 5, "Bron" is
// checked and groep is ignored. With end 0 and groep 3 the picker gets 0, "Groep" is checked and
// the name of group 3 is looked up in the box.
void TMaakVerbForm::Preset(int end, int groep, QRadioButton* bron, QRadioButton* groepRB, TBronBox* bronBox,
                           QComboBox* groepBox) {
  // The user's sort order of the source pickers. The kinds of fund sources are not allowed
  // here, so the picker's display choices are never the user's and are not stored back.
  const TOpties& o = book_.Opties;
  bronBox->Init(end >= 1 ? end : 0, o.BronListSortMode, false, false, false, false);
  if (end >= 1) {
    bron->setChecked(true);
    return;
  }
  groepRB->setChecked(true);
  if (book_.Groepen.Valid(groep)) {
    const int at = groepBox->findText(QStr(book_.Groepen[groep].Naam));
    // A group that is not in the list for this year gives -1, and the box then stays on its first
    // entry.
    if (at >= 0) groepBox->setCurrentIndex(at);
  }
}

void TMaakVerbForm::VanGroepRBClick() {
  VanBronBox->setEnabled(VanBronRB->isChecked());
  VanGroepCB->setEnabled(VanGroepRB->isChecked());
  NaarBronBox->setEnabled(NaarBronRB->isChecked());
  NaarGroepCB->setEnabled(NaarGroepRB->isChecked());
}

int TMaakVerbForm::SideEnd(const QRadioButton* bron, const TBronBox* bronBox, const QComboBox* groepBox) const {
  // Without a selected entry the picker is not asked for a number, and 0 stands for no source.
  const int bronNr = bronBox->currentIndex() >= 0 ? bronBox->BronNrSelected() : 0;
  // The box holds names in sorted order, so a position in it says nothing about the group's
  // number; the number is found again by name within the same year.
  const int groepNr = FindGroepByName(book_, StdStr(groepBox->currentText()), year_);
  // Both numbers are worked out whichever button is checked, and the first argument tells
  // VerbindingEnd which kind was chosen.
  return VerbindingEnd(bron->isChecked(), bronNr, groepNr);
}

int TMaakVerbForm::VanEnd() const { return SideEnd(VanBronRB, VanBronBox, VanGroepCB); }

int TMaakVerbForm::NaarEnd() const { return SideEnd(NaarBronRB, NaarBronBox, NaarGroepCB); }

void TMaakVerbForm::MakeConnection() {
  TBookVerbindingButtons buttons(book_, year_);
  // The qualifier is needed: inside the class the plain name finds this member function, which
  // takes no arguments, and hides the one in the namespace.
  kv::MakeConnection(book_, year_, VanEnd(), NaarEnd(), buttons);
}

}  // namespace kv
