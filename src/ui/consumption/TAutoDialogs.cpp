/*
 * Puts three modal windows over the engine's car data: a car editor, the entry of one refuelling,
 * and the choice of a start reading for recalculating the km standen. In the first two the model's
 * Velden hold the state and the controls mirror it: Show writes Velden into the controls and Take
 * reads them back. A command runs Take, then the engine call, then Show, so typed text is not
 * overwritten by older values. FormShow opens the model before the first Show. The functions at
 * the end wrap the entry and recalculation windows as callables for the engine's record operations
 * and translate dialog results into mr codes.
 */
#include "ui/consumption/TAutoDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <algorithm>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/RecordEditorRows.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The order is the index order of BronBoxen, BronTrees and Velden.Bronnen: label k stands beside
// box k. Moving a text here without moving the stored field puts a source under the wrong cost.
constexpr const char* kAutoBronLabels[8] = {"Brandstof",  "Motorrijtuigenbel.", "Autoverzekering", "Onderhoud",
                                            "Reparatie",  "Afschrijving",       "Diversen",        "Financiering"};

}  // namespace

// ---- "Auto/Motor bewerken" ----------------------------------------------------------------------

TAddcarForm::TAddcarForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index)
    : TRecordEditorForm(owner, kAddcarTag, book, session, "AddcarForm", "Auto/Motor bewerken"),
      editor_(book, session, index) {
  QWidget* area = ClientArea();
  ClientLayout()->addLayout(
      NewRecordStepRow(area, "AutoCB", session_.Regional.DarkMode != 0, AutoCB, PrevBut, NextBut));
  // A push button in a Qt dialog is autoDefault unless told otherwise and then answers Enter while
  // it has the focus. These step buttons leave that key to the OK button.
  for (QPushButton* b : {PrevBut, NextBut}) b->setAutoDefault(false);

  auto* grid = new QGridLayout;
  // Returns the label because one of them must be kept: SetVerkochtVisible hides VKLab together
  // with its field.
  const auto label = [&](const char* text, int row, int col) {
    auto* l = new QLabel(QString::fromUtf8(text), area);
    grid->addWidget(Tagged(l), row, col);
    return l;
  };
  NaamEd = NamedEdit(area, "NaamEd", 40);
  KMSTAanschafEd = NamedEdit(area, "KMSTAanschafEd", 10);
  PrijsEd = NamedEdit(area, "PrijsEd", 10);
  VKEd = NamedEdit(area, "VKEd", 10);
  KentekenEd = NamedEdit(area, "KentekenEd", 12);
  for (QLineEdit* e : {KMSTAanschafEd, PrijsEd, VKEd}) NumberField(e);
  EnterDate1 = WithName(new TEnterdate(kalender, area), "EnterDate1");
  EnterDate2 = WithName(new TEnterdate(kalender, area), "EnterDate2");
  VerkochtCB = WithName(new QCheckBox("Verkocht op", area), "VerkochtCB");
  label("Naam", 0, 0);
  grid->addWidget(NaamEd, 0, 1);
  label("Kenteken", 1, 0);
  grid->addWidget(KentekenEd, 1, 1);
  label("KM stand aanschaf", 2, 0);
  grid->addWidget(KMSTAanschafEd, 2, 1);
  label("Datum aanschaf", 3, 0);
  grid->addWidget(EnterDate1, 3, 1);
  label("Prijs aanschaf", 4, 0);
  grid->addWidget(PrijsEd, 4, 1);
  grid->addWidget(VerkochtCB, 5, 0);
  grid->addWidget(EnterDate2, 5, 1);
  VKLab = label("Prijs verkoop", 6, 0);
  grid->addWidget(VKEd, 6, 1);
  // Each source box with its tree beside it; the trees stay usable without a car.
  for (int k = 0; k < 8; ++k) {
    label(kAutoBronLabels[k], k, 2);
    TBronBox* box = new TBronBox(area);
    // The first pair has names without a number and the others carry k: k = 0 gives BronBox and
    // BronTree, k = 3 gives BronBox3 and BronTreeDropDown3.
    box->setObjectName(QString("BronBox%1").arg(k == 0 ? QString() : QString::number(k)));
    box->SetSpecialItem("<Geen>");
    box->SetShowSpecialItem(true);
    box->setMinimumWidth(220);
    auto* tree = new TBronTreeDropDown(book_, area);
    tree->setObjectName(k == 0 ? QString("BronTree") : QString("BronTreeDropDown%1").arg(k));
    BronBoxen[static_cast<std::size_t>(k)] = box;
    BronTrees[static_cast<std::size_t>(k)] = tree;
    grid->addWidget(box, k, 3);
    grid->addWidget(tree, k, 4);
    // The box is tagged and the tree is not, in line with the trees staying usable when there is
    // no car.
    Tagged(box);
    PairBronBoxWithTree(box, tree);
  }
  StoreBronBoxKinds(book_.Opties, {BronBoxen[0], BronBoxen[1], BronBoxen[2], BronBoxen[3], BronBoxen[4], BronBoxen[5],
                                   BronBoxen[6], BronBoxen[7]});
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(3, 3);
  ClientLayout()->addLayout(grid);
  auto* soort = WithName(new QGroupBox("Brandstofsoort", area), "BrandstofRG");
  auto* soortLayout = new QHBoxLayout(soort);
  auto* soortGroep = new QButtonGroup(soort);
  // k is the button's id and also the value stored in Brandstofsoort, so the order of
  // kBrandstofKeuzes has to stay that of the stored numbers.
  for (int k = 0; k < 5; ++k) {
    auto* rb = new QRadioButton(kBrandstofKeuzes[static_cast<std::size_t>(k)], soort);
    rb->setObjectName(QString("BrandstofRB%1").arg(k));
    soortGroep->addButton(rb, k);
    soortLayout->addWidget(rb);
    BrandstofRG[static_cast<std::size_t>(k)] = rb;
  }
  ClientLayout()->addWidget(soort);
  for (QWidget* w : std::initializer_list<QWidget*>{soort, NaamEd, KMSTAanschafEd, PrijsEd, VKEd, KentekenEd, EnterDate1,
                                                    EnterDate2, VerkochtCB})
    Tagged(w);

  ClientLayout()->addStretch(1);
  ClientLayout()->addLayout(NewRecordButtonRow(area, NieuwBut, DelBut, OKBut, CancelBut));
  for (QPushButton* b : {NieuwBut, DelBut, CancelBut}) b->setAutoDefault(false);
  for (QWidget* w : std::initializer_list<QWidget*>{AutoCB, DelBut, OKBut}) Tagged(w);
  InstallEnterAsTab(this, {AutoCB, NaamEd, KMSTAanschafEd, PrijsEd, VKEd, KentekenEd, EnterDate1, EnterDate2,
                           BronBoxen[0], BronBoxen[1], BronBoxen[2], BronBoxen[3], BronBoxen[4], BronBoxen[5],
                           BronBoxen[6], BronBoxen[7]});

  // Each command starts with Take, because FillAutoCB and Show afterwards overwrite the controls
  // with what the editor holds. The list is refilled after Nieuw and Verwijder since both change
  // the names and the index. When editor_.OK() returns false the window stays open with the
  // entered values.
  ConnectRecordRows(
      AutoCB, [this]() { Chosen(AutoCB->currentIndex()); },
      [this]() {
        Take();
        editor_.Nieuw();
        FillAutoCB();
        Show();
      },
      [this]() {
        Take();
        editor_.Verwijder();
        FillAutoCB();
        Show();
      },
      [this]() {
        Take();
        if (editor_.OK()) accept();
      });
  // Show sets this box too and so sends toggled; SetVerkochtVisible reads the current state, so a
  // repeated call gives the same result.
  connect(VerkochtCB, &QCheckBox::toggled, this, [this]() { SetVerkochtVisible(); });
}

TAddcarForm::~TAddcarForm() = default;

void TAddcarForm::FormShow() {
  TRecordEditorForm::FormShow();
  CloseOnEscape = true;
  // The boxes list the sources of every book year and take the display options all source boxes
  // share, once: showing a car only selects its sources, so a sort or kinds chosen in a box's menu
  // stay while the editor is open. The trees list every year too, shown in the current one.
  const TOpties& o = book_.Opties;
  for (std::size_t k = 0; k < BronBoxen.size(); ++k) {
    BuildBronList(book_, session_, BronBoxen[k]->List(), 0);
    BronBoxen[k]->Init(0, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron,
                       o.BronListKostBron);
    BronTrees[k]->ShowAllYears = true;
    BronTrees[k]->DisplayYear = session_.CurBoekjaar;
  }
  // FillAutoCB and Show read the editor, so Open comes before them. The source boxes above must
  // have their lists by now, because Show selects source numbers in them.
  editor_.Open();
  FillAutoCB();
  Show();
}

void TAddcarForm::FillAutoCB() {
  // clear, addItem and setCurrentIndex change the current item. Blocked, these changes cannot be
  // taken for a choice by the user and come back through Chosen, which calls this method itself.
  const QSignalBlocker block(AutoCB);
  AutoCB->clear();
  for (const std::string& naam : editor_.Namen()) AutoCB->addItem(QStr(naam));
  // The editor counts cars from 1 and the combo box from 0: car 3 becomes item 2, and index 0 (no
  // car) becomes -1, which leaves the box without a selection.
  AutoCB->setCurrentIndex(editor_.Index() - 1);
}

// Stores the fields of the car being left before the editor moves to the other one. The list is
// refilled as well, since the name just taken may differ from the one listed; item is a copy, so
// refilling does not disturb it.
void TAddcarForm::Chosen(int item) {
  Take();
  editor_.Kies(item);
  FillAutoCB();
  Show();
}

void TAddcarForm::Show() {
  const TAutoVelden& v = editor_.Velden;
  NaamEd->setText(QStr(v.Naam));
  KMSTAanschafEd->setText(QStr(v.KMStandAanschaf));
  PrijsEd->setText(QStr(v.PrijsAanschaf));
  VKEd->setText(QStr(v.PrijsVerkoop));
  KentekenEd->setText(QStr(v.Kenteken));
  EnterDate1->SetDateEntered(v.Aanschafdatum);
  // A car without a sale date gets today as the proposal, ready for when the user checks
  // VerkochtCB.
  EnterDate2->SetDateEntered(v.Verkoopdatum > 0 ? v.Verkoopdatum : session_.Today());
  VerkochtCB->setChecked(v.Verkocht);
  // Brandstofsoort is an unsigned byte from the record; a value of 5 or more has no button here
  // and leaves the choice as it was instead of indexing past the array.
  if (v.Brandstofsoort < BrandstofRG.size()) BrandstofRG[v.Brandstofsoort]->setChecked(true);
  for (std::size_t k = 0; k < BronBoxen.size(); ++k) {
    BronBoxen[k]->SetBronNrSelected(v.Bronnen[k]);
    // The tree follows the number the box reports after selecting, not the stored one, so the two
    // show the same source even when the box settles on something else.
    BronTrees[k]->BronSelected = BronBoxen[k]->BronNrSelected();
  }
  SetRecordControlsEnabled(v.Enabled);
  // Needed besides the toggled signal: when the next car has the same Verkocht value, setChecked
  // changes nothing and sends no signal.
  SetVerkochtVisible();
}

// Reads the sale date and price even when they are hidden; Verkocht goes along to tell whether the
// car counts as sold. Texts are passed on as typed, without checking numbers here.
void TAddcarForm::Take() {
  TAutoVelden& v = editor_.Velden;
  v.Naam = StdStr(NaamEd->text());
  v.KMStandAanschaf = StdStr(KMSTAanschafEd->text());
  v.PrijsAanschaf = StdStr(PrijsEd->text());
  v.PrijsVerkoop = StdStr(VKEd->text());
  v.Kenteken = StdStr(KentekenEd->text());
  v.Aanschafdatum = EnterDate1->DateEntered();
  v.Verkoopdatum = EnterDate2->DateEntered();
  v.Verkocht = VerkochtCB->isChecked();
  // With no button checked the loop assigns nothing and Brandstofsoort keeps its value.
  for (std::size_t k = 0; k < BrandstofRG.size(); ++k)
    if (BrandstofRG[k]->isChecked()) v.Brandstofsoort = static_cast<uint8_t>(k);
  // A negative number from a box, meaning no source, is stored as 0: -1 becomes 0 and 120 stays
  // 120.
  for (std::size_t k = 0; k < BronBoxen.size(); ++k) v.Bronnen[k] = std::max(0, BronBoxen[k]->BronNrSelected());
}

// Hides the three controls without clearing them, so unchecking and checking the box again brings
// back the same date and price.
void TAddcarForm::SetVerkochtVisible() {
  const bool on = VerkochtCB->isChecked();
  EnterDate2->setVisible(on);
  VKEd->setVisible(on);
  VKLab->setVisible(on);
}

// ---- "Auto verbruik gegevens" -------------------------------------------------------------------

TAddWAVForm::TAddWAVForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                         const TAddWAVStart& start, bool wijzig, const WAutoVerbruik& record)
    : TKZStandaardForm(owner, kAddWAVTag),
      book_(book),
      session_(session),
      model_(book, session),
      start_(start),
      wijzig_(wijzig),
      record_(record) {
  // start_ and record_ are copies, while book_ and session_ are references that must outlive the
  // window. The model gets its data in FormShow; here the controls are merely built.
  setObjectName("AddWAVForm");
  setWindowTitle("Auto verbruik gegevens");
  QWidget* area = ClientArea();
  auto* form = new QGridLayout;
  AutoCB = WithName(new QComboBox(area), "AutoCB");
  EnterDate1 = WithName(new TEnterdate(kalender, area), "EnterDate1");
  KMONRB = WithName(new QRadioButton("Stand oud", area), "KMONRB");
  KMGRB = WithName(new QRadioButton("Gereden", area), "KMGRB");
  kmvaned = NamedEdit(area, "kmvaned", 12);
  kmtoted = NamedEdit(area, "kmtoted", 12);
  KmEd = NamedEdit(area, "KmEd", 12);
  for (QLineEdit* e : {kmvaned, kmtoted, KmEd}) NumberField(e);
  // Radio buttons under one parent exclude each other in Qt. The unit buttons therefore get a
  // parent of their own; directly in area, choosing "mijl" would uncheck "Stand oud" or "Gereden".
  auto* eenheid = new QWidget(area);
  auto* eenheidLayout = new QHBoxLayout(eenheid);
  eenheidLayout->setContentsMargins(0, 0, 0, 0);
  KMRB = WithName(new QRadioButton("km", eenheid), "KMRB");
  MRB = WithName(new QRadioButton("mijl", eenheid), "MRB");
  eenheidLayout->addWidget(KMRB);
  eenheidLayout->addWidget(MRB);
  LtrEd = NumberField(NamedEdit(area, "LtrEd", 12));
  PPLEd = NumberField(NamedEdit(area, "PPLEd", 12));
  TPEd = NumberField(NamedEdit(area, "TPEd", 14));
  RelCB = WithName(new QComboBox(area), "RelCB");
  OpmEd = NamedEdit(area, "OpmEd", 40);
  LitersLabel = WithName(new QLabel("liter", area), "LitersLabel");
  PerLiterLabel = WithName(new QLabel("Prijs per liter", area), "PerLiterLabel");
  Label7 = WithName(new QLabel(area), "Label7");
  Label8 = WithName(new QLabel(area), "Label8");
  Label9 = WithName(new QLabel("-", area), "Label9");
  // row goes up with the last widget of a line: kmvaned is added with row and the unit widget with
  // row++, so both stand on the same line. A widget added to a line must come before that row++.
  int row = 0;
  form->addWidget(new QLabel("Auto", area), row, 0);
  form->addWidget(AutoCB, row++, 1, 1, 2);
  form->addWidget(new QLabel("Datum", area), row, 0);
  form->addWidget(EnterDate1, row++, 1);
  form->addWidget(KMONRB, row, 0);
  form->addWidget(kmvaned, row, 1);
  form->addWidget(eenheid, row++, 2);
  form->addWidget(new QLabel("Stand nieuw", area), row, 0);
  form->addWidget(kmtoted, row++, 1);
  form->addWidget(KMGRB, row, 0);
  form->addWidget(KmEd, row++, 1);
  form->addWidget(LitersLabel, row, 0);
  form->addWidget(LtrEd, row++, 1);
  form->addWidget(PerLiterLabel, row, 0);
  form->addWidget(PPLEd, row, 1);
  form->addWidget(Label7, row++, 2);
  form->addWidget(new QLabel("Totaal prijs", area), row, 0);
  form->addWidget(TPEd, row, 1);
  form->addWidget(Label8, row++, 2);
  form->addWidget(new QLabel("Relatie", area), row, 0);
  form->addWidget(RelCB, row++, 1, 1, 2);
  form->addWidget(new QLabel("Opmerking", area), row, 0);
  form->addWidget(OpmEd, row++, 1, 1, 2);
  form->addWidget(new QLabel("Verbruik:", area), row, 0);
  form->addWidget(Label9, row++, 1, 1, 2);
  ClientLayout()->addLayout(form);
  ClientLayout()->addStretch(1);
  auto* modes = new QButtonGroup(this);
  modes->addButton(KMONRB);
  modes->addButton(KMGRB);

  Button1 = WithName(new QPushButton("&OK", StdFormBottomPanel), "Button1");
  OKNextBut = WithName(new QPushButton("OK en &volgende", StdFormBottomPanel), "OKNextBut");
  Button2 = WithName(new QPushButton("&Annuleren", StdFormBottomPanel), "Button2");
  Button1->setDefault(true);
  AddBottomButtons(*this, {Button1, OKNextBut, Button2});
  InstallEnterAsTab(this, {AutoCB, EnterDate1, kmvaned, kmtoted, KmEd, LtrEd, PPLEd, TPEd, RelCB, OpmEd});

  // KMONRB and KMGRB exclude each other, so the signal of one reports both directions.
  connect(KMONRB, &QRadioButton::toggled, this, [this]() { ModeChanged(); });
  // Take runs while the model still has the old unit, so the texts are read as they were typed;
  // then the flag changes and the model handles the switch. Show also toggles this button, and
  // without the showing_ check it would call Take halfway through filling the controls.
  connect(MRB, &QRadioButton::toggled, this, [this]() {
    if (showing_) return;
    Take();
    model_.Velden.Mijl = MRB->isChecked();
    model_.EenheidGewisseld();
    Show();
  });
  // activated is sent for a choice by the user and not by setCurrentIndex, so this handler needs
  // no showing_ check.
  connect(AutoCB, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    Take();
    model_.AutoGekozen(item);
    Show();
  });
  connect(Button1, &QPushButton::clicked, this, [this]() { Close(QDialog::Accepted); });
  connect(OKNextBut, &QPushButton::clicked, this, [this]() { Close(kOKVolgende); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs after a cancel too. What is stored is the mode the model last received from Take, so a
// switch of mode followed directly by "Annuleren" is not remembered. FormShow reads the same word
// back, where 1 means "Stand oud".
TAddWAVForm::~TAddWAVForm() {
  // The km mode of a new record is the one offered next time.
  if (!wijzig_) SetFormDataWord(FormDataBuf, 1, model_.Velden.StandOud ? 1 : 0);
}

void TAddWAVForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  // "OK en volgende" asks for another new record, which has no meaning while an existing one is
  // being changed.
  OKNextBut->setVisible(!wijzig_);
  model_.Open(start_, wijzig_, record_, FormDataWord(FormDataBuf, 1) == 1);
  {
    const QSignalBlocker b1(AutoCB), b2(RelCB);
    AutoCB->clear();
    for (const std::string& naam : model_.Autos()) AutoCB->addItem(QStr(naam));
    AutoCB->setEnabled(AutoCB->count() > 0);
    // The copy is sorted for display, so a position in RelCB says nothing about the model's own
    // order. That is why Show and Take pass the relation as text. The comparison goes by byte
    // value, so capitals come before small letters.
    std::vector<std::string> relaties = model_.Relaties();
    std::sort(relaties.begin(), relaties.end());
    RelCB->clear();
    for (const std::string& r : relaties) RelCB->addItem(QStr(r));
  }
  EnterDate1->SetMaxDate(session_.Today());
  Show();
  // With a car already chosen the user can start at the date; otherwise the car comes first.
  if (model_.Velden.AutoItem >= 0) EnterDate1->setFocus();
  else AutoCB->setFocus();
}

void TAddWAVForm::Show() {
  // The flag covers the whole filling: it stops the unit handler and the focus check in
  // eventFilter from reading half-filled controls back into the model.
  showing_ = true;
  const TAddWAVVelden& v = model_.Velden;
  AutoCB->setCurrentIndex(v.AutoItem);
  EnterDate1->SetDateEntered(v.Datum);
  KMONRB->setChecked(v.StandOud);
  KMGRB->setChecked(!v.StandOud);
  MRB->setChecked(v.Mijl);
  KMRB->setChecked(!v.Mijl);
  kmvaned->setText(QStr(v.KmVan));
  kmtoted->setText(QStr(v.KmTot));
  KmEd->setText(QStr(v.Km));
  LtrEd->setText(QStr(v.Liters));
  PPLEd->setText(QStr(v.PrijsPerLiter));
  TPEd->setText(QStr(v.Totaal));
  OpmEd->setText(QStr(v.Opmerking));
  // findText returns -1 for a relation that is not in the list; the first entry is then selected.
  const int rel = RelCB->findText(QStr(v.Relatie));
  RelCB->setCurrentIndex(rel >= 0 ? rel : 0);
  LitersLabel->setText(QStr(v.LitersLabel));
  PerLiterLabel->setText(QStr(v.PerLiterLabel));
  Label7->setText(QStr(v.Valuta));
  Label8->setText(QStr(v.Valuta));
  Label9->setText(QStr(v.Verbruik));
  showing_ = false;
  // toggled is sent only when a button changes, so the fields are enabled here explicitly for the
  // case where the mode stayed the same.
  ModeChanged();
}

// Leaves out Mijl on purpose: the handler of MRB sets it after calling Take, so that the texts and
// the unit they were typed in still belong together.
void TAddWAVForm::Take() {
  TAddWAVVelden& v = model_.Velden;
  v.AutoItem = AutoCB->currentIndex();
  v.Datum = EnterDate1->DateEntered();
  v.StandOud = KMONRB->isChecked();
  v.KmVan = StdStr(kmvaned->text());
  v.KmTot = StdStr(kmtoted->text());
  v.Km = StdStr(KmEd->text());
  v.Liters = StdStr(LtrEd->text());
  v.PrijsPerLiter = StdStr(PPLEd->text());
  v.Totaal = StdStr(TPEd->text());
  v.Opmerking = StdStr(OpmEd->text());
  v.Relatie = StdStr(RelCB->currentText());
}

// Only the inputs of the chosen mode can be edited: the two readings with "Stand oud", or the
// distance driven with "Gereden".
void TAddWAVForm::ModeChanged() {
  const bool oud = KMONRB->isChecked();
  kmvaned->setEnabled(oud);
  kmtoted->setEnabled(oud);
  KmEd->setEnabled(!oud);
}

// A field left: a number completes the others; a text that is no number is shown and keeps the
// focus, unless the user leaves for "Annuleren".
bool TAddWAVForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !showing_) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool eigen = edit == kmvaned || edit == kmtoted || edit == KmEd || edit == LtrEd || edit == PPLEd ||
                       edit == TPEd || edit == OpmEd;
    // While FocusOut is being handled, focusWidget is already the widget that receives the focus,
    // which makes the destination known here.
    if (eigen && QApplication::focusWidget() != Button2) {
      // The remark holds no number of its own, so leaving it checks the litres instead.
      const QLineEdit* veld = edit == OpmEd ? LtrEd : edit;
      const std::string text = Trim(StdStr(veld->text()));
      // An empty field is allowed and is neither checked nor calculated with.
      if (!text.empty()) {
        // The names of the litres and unit price fields come from their labels, because the model
        // supplies those captions and the message must use the word on the screen.
        const std::string naam = veld == kmvaned   ? "Stand oud"
                                 : veld == kmtoted ? "Stand nieuw"
                                 : veld == KmEd    ? "Gereden"
                                 : veld == TPEd    ? "Totaal prijs"
                                                   : StdStr((veld == PPLEd ? PerLiterLabel : LitersLabel)->text());
        // Litres and the price per litre take three decimals: their point before three digits is a
        // decimal sign.
        const int decimalen = veld == LtrEd || veld == PPLEd ? 3 : 2;
        double waarde = 0;
        if (!ReadNumberField(text, {.Name = naam, .Min = 0, .Decimals = decimalen}, session_.Regional.UserFormatSettings,
                             waarde)) {
          // The focus goes back to the field that was left, and returning true keeps the event
          // from being processed any further.
          edit->setFocus();
          return true;
        }
        // Shown as it was read, with its three decimals: "45.320" left as "45,320".
        if (decimalen == 3)
          (veld == LtrEd ? LtrEd : PPLEd)->setText(QStr(FloatToTextN(3, waarde, session_.Regional.UserFormatSettings)));
        // The model calculates from its Velden, so the corrected text must go in before CalcFields
        // and the results come out through Show.
        Take();
        model_.CalcFields();
        Show();
      }
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

void TAddWAVForm::Close(int result) {
  // The click leaves the field last typed in: the figures are completed first.
  Take();
  model_.CalcFields();
  Show();
  // A false from Sluit keeps the window open with the completed figures. result is Accepted or
  // kOKVolgende, which the caller tells apart.
  if (!model_.Sluit()) return;
  done(result);
}

// ---- "KM stand opnieuw doorrekenen" ---------------------------------------------------------------

TRecalcKMStandForm::TRecalcKMStandForm(QWidget* owner, TRecalcKMStandFields& fields, const TFormatSettings& fs)
    : TKZStandaardForm(owner, 0), fields_(fields) {
  setObjectName("RecalcKMStandForm");
  setWindowTitle("KM stand opnieuw doorrekenen");
  QWidget* area = ClientArea();
  auto* uitleg = new QLabel(
      "Met deze functie kunt u de KM van - tot  stand opnieuw doorrekenen. U kunt starten met de KM stand bij aanschaf "
      "en optellen of terugrekenen vanaf de huidige KM stand",
      area);
  uitleg->setObjectName("Label1");
  uitleg->setWordWrap(true);
  ClientLayout()->addWidget(uitleg);
  auto* grid = new QGridLayout;
  RadioButton1 = WithName(new QRadioButton("KM stand opbouwen vanaf een start KM stand:", area), "RadioButton1");
  RadioButton2 =
      WithName(new QRadioButton("KM stand terugrekenen vanaf de huidige KM stand:", area), "RadioButton2");
  Edit1 = NamedEdit(area, "Edit1", 12);
  Edit2 = NamedEdit(area, "Edit2", 12);
  for (QLineEdit* e : {Edit1, Edit2}) NumberField(e);
  // Room for a reading of ten digits with its decimals.
  for (QLineEdit* e : {Edit1, Edit2})
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000,00")) + 16);
  grid->setColumnStretch(1, 1);
  grid->addWidget(RadioButton1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(RadioButton2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  ClientLayout()->addLayout(grid);
  ClientLayout()->addStretch(1);
  // fields belongs to the caller and is written back only after a valid OK, so cancelling leaves
  // it as it was.
  Edit1->setText(QStr(fields.Edit1));
  Edit2->setText(QStr(fields.Edit2));
  // This is set before the signal below is connected, so Edit2 has to be disabled by hand to match
  // the first choice.
  RadioButton1->setChecked(true);
  Edit2->setEnabled(false);
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
    Edit1->setEnabled(on);
    Edit2->setEnabled(!on);
  });
  AddBottomOkCancel(*this, OKBut, CancelBut, {.okCaption = "&Start"});
  InstallEnterAsTab(this, {Edit1, Edit2});
  connect(OKBut, &QPushButton::clicked, this, [this, &fs]() {
    // Only the reading of the chosen direction has to be a number; the other text is handed back
    // unchecked. A refused reading gets the focus and the window stays open.
    QLineEdit* veld = RadioButton1->isChecked() ? Edit1 : Edit2;
    const std::string naam = RadioButton1->isChecked() ? "Start KM stand" : "Huidige KM stand";
    double stand = 0;
    if (!ReadNumberField(StdStr(veld->text()), {.Name = naam}, fs, stand)) {
      veld->setFocus();
      return;
    }
    fields_.Edit1 = StdStr(Edit1->text());
    fields_.Edit2 = StdStr(Edit2->text());
    fields_.RadioButton1 = RadioButton1->isChecked();
    accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- The dialogs for the core's record operations ------------------------------------------------

TAddWAVWindow AddWAVDialog(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender) {
  // The callable keeps the owner pointer and references to book, session and kalender, so it may
  // be used only while those exist.
  return [owner, &book, &session, &kalender](const TAddWAVStart& start, WAutoVerbruik& entered) {
    TAddWAVForm dialog(owner, book, session, kalender, start, false, {});
    const int result = dialog.exec();
    // On a cancel entered is left untouched. Otherwise the record is copied out before the dialog
    // and its model disappear. "OK en volgende" becomes mrYes, on which the consumption window
    // opens the next entry.
    if (result == QDialog::Rejected) return mrCancel;
    entered = dialog.Model().Record();
    return result == TAddWAVForm::kOKVolgende ? mrYes : mrOk;
  };
}

TRecalcKMStandWindow RecalcKMStandDialog(QWidget* owner, const Session& session) {
  return [owner, &session](TRecalcKMStandFields& fields) {
    TRecalcKMStandForm dialog(owner, fields, session.Regional.UserFormatSettings);
    return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
  };
}

// Passes 0 as the unit price and bedrag as the total, the reverse of the consumption window's own
// new record, which proposes a price and no total.
int NewAutoVerbruik(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int autonummer,
                    int relatie, TDateTime datum, double bedrag) {
  return AddAutoVerbruik(book, session, autonummer, relatie, 0, bedrag, datum,
                         AddWAVDialog(owner, book, session, kalender), RecalcKMStandDialog(owner, session));
}

}  // namespace kv
