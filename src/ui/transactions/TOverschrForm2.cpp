/*
 * Builds the window in which a transaction is entered or changed, and keeps its widgets in step
 * with model_, which decides what is shown and allowed. PullControls copies the entries into
 * model_.Controls, a model method works on them, and PushControls writes the result back, shows or
 * hides the panels and fits the height. Handlers give their model call to Run, while those that
 * open another editor pull and push themselves. The flag pushing_ keeps the picker and focus
 * handlers quiet during a push. Keys, label clicks and the leaving of fields come in through
 * eventFilter, and closing goes through done, where the model can refuse.
 */
#include "ui/transactions/TOverschrForm2.h"

#include "engine/transactions/KZOSDigiDoc.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/tools/documents/TEditDigiDocForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "engine/components/grid/KVGridFlags.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/TEnterdate.h"
#include "engine/platform/KVDialogHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {

namespace {

// The width is fixed; only the height follows the panels, in FitHeight.
constexpr int kFormWidth = 600;
// A result of this window's own, given by OKNewBut. It has to differ from mrOk, mrCancel and
// mrAbort, because done hands the number to model_.FormClose, which could not tell the buttons
// apart otherwise.
constexpr int mrOKNew = 6;

QToolButton* ToggleButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(hint);
  b->setCheckable(true);
  b->setAutoRaise(true);
  return b;
}

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(text, parent); }

// The labels in front of the fields line up in one column.
constexpr int kLabelWidth = 86;
QLabel* FieldCaption(QWidget* parent, const char* text) {
  QLabel* l = Caption(parent, text);
  l->setFixedWidth(kLabelWidth);
  return l;
}

// A combo box has an edit line only when it is editable, so the length limit is set just then. An
// editable box needs a maxLength from its caller: the default of 0 would let no character in.
// NoInsert keeps Enter from adding the typed text to the list.
QComboBox* OverschrForm2Combo(QWidget* parent, const char* name, bool editable, int maxLength = 0) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  c->setMaxVisibleItems(20);
  if (editable) {
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
  }
  return c;
}

// The list of a sorted combo box: in alphabetical order, case ignored.
QStringList SortedItems(const TStringList& list) {
  QStringList items;
  for (const std::string& s : list) items << QStr(s);
  // The order is by character code and not by language, so an accented letter comes after z. Names
  // that differ only in case, such as "Bank" and "bank", count as equal and keep their order in
  // `list`; the same list therefore gives the same items again.
  std::stable_sort(items.begin(), items.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return items;
}

// An editable box gives what was typed, in the list or not. A fixed list gives its text only when
// an entry is chosen, that is, from index 0 up.
std::string ComboText(const QComboBox* c) { return c->isEditable() || c->currentIndex() >= 0 ? StdStr(c->currentText()) : ""; }

// An unchanged list is left alone. Refilling loses the choice: an editable box gets its text back
// here, but a fixed list stands on its first entry after addItems. The caller therefore has to
// follow up with SetComboText, as PushControls does.
void OverschrForm2SetItems(QComboBox* c, const QStringList& items) {
  if (ShowsItems(c, items)) return;
  const QString text = c->currentText();
  c->clear();
  c->addItems(items);
  if (c->isEditable()) c->setEditText(text);
}

// An editable box is written only when the text differs, since setEditText would move the cursor
// while the user types. In a fixed list a text that is not among the items gives index -1, so the
// box shows no choice rather than a wrong one.
void SetComboText(QComboBox* c, const std::string& text) {
  const QString t = QStr(text);
  if (c->isEditable()) {
    if (c->currentText() != t) c->setEditText(t);
  } else {
    c->setCurrentIndex(t.isEmpty() ? -1 : c->findText(t, Qt::MatchExactly));
  }
}

// kClWindowText stands for the normal text colour, which is read from the application's palette.
// The label's own palette would not do, because an earlier call may have put another colour there,
// as happens with the budget labels at each push.
void SetColor(QLabel* l, int32_t color) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color == kClWindowText ? QApplication::palette().color(QPalette::WindowText)
                                                             : ToQColor(color));
  l->setPalette(pal);
}

// The layout of a panel below the fields (budgets, fund order, recurring transactions), in
// their margins.
template <class L>
L* LowerPanelLayout(QWidget* panel) {
  auto* layout = new L(panel);
  layout->setContentsMargins(8, 2, 8, 4);
  return layout;
}

// Lays out a panel as rows of a caption, its field and an optional note after it; returns the
// caption of the first row.
struct TFieldRow {
  const char* caption;
  QWidget* field;
  QWidget* note;
};
// Makes the layout of `panel`, so call it once, on a panel that has none yet. The account panel,
// for example, gets rows 0 and 1 with the captions in column 0, the boxes in column 1 and the IBAN
// warnings in column 2. Column 1 takes the spare width. An empty list of rows returns null.
QLabel* FieldRows(QWidget* panel, std::initializer_list<TFieldRow> rows) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 2, 8, 2);
  grid->setColumnStretch(1, 1);
  QLabel* first = nullptr;
  int r = 0;
  for (const TFieldRow& row : rows) {
    QLabel* caption = FieldCaption(panel, row.caption);
    if (!first) first = caption;
    grid->addWidget(caption, r, 0);
    grid->addWidget(row.field, r, 1);
    if (row.note) grid->addWidget(row.note, r, 2);
    ++r;
  }
  return first;
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// The order of the Build calls is the order of the panels from top to bottom. It also matters for
// the last one: BuildEditorButtons works on OpmBut and DigiDocBut from BuildOptionalPanels and on
// the bottom row that BuildButtons fills.
TOverschrForm2::TOverschrForm2(Book& book, Session& session, const TKalenderContext& kalender, QWidget* owner,
                               TOverschrForm2Links links)
    : TKZStandaardForm(owner, kTag), model_(book, session), kalender_(kalender), links_(std::move(links)) {
  setProperty("HelpContext", 4010);
  setObjectName("OverschrForm2");
  setFixedWidth(kFormWidth);
  ClientLayout()->setContentsMargins(0, 0, 0, 0);
  ClientLayout()->setSpacing(0);
  BuildToolBar();
  BuildBronPanel(book);
  BuildOverPanel(kalender);
  BuildOptionalPanels();
  BuildBelOverPanel();
  BuildAutoOverPanel();
  // The stretch takes any spare height, so the visible panels stay together at the top.
  ClientLayout()->addStretch(1);
  BuildButtons();
  BuildEditorButtons();
}

void TOverschrForm2::BuildToolBar() {
  ToolBar1 = Named<QWidget>(ClientArea(), "ToolBar1");
  // Lets this bare widget paint the gradient that FormShow gives it in a style sheet.
  ToolBar1->setAttribute(Qt::WA_StyledBackground);
  auto* bar = new QHBoxLayout(ToolBar1);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(2);
  RelBut = ToggleButton(ToolBar1, "RelBut", "Relaties", "Paneel met relatie dropdown-box weergeven");
  RekBut = ToggleButton(ToolBar1, "RekBut", "Rekening nrs ", "Paneel met rekeningnummer invoervelden weergeven");
  CodeBut = ToggleButton(ToolBar1, "CodeBut", "Code/Documenten/Opmerking",
                         "Paneel met code en opmerking invoervelden weergeven");
  SepaBut = ToggleButton(ToolBar1, "SepaBut", "SEPA", "Paneel met SEPA invoervelden weergeven");
  BudgBut = ToggleButton(ToolBar1, "BudgBut", "Budget", "Paneel met budget status weergeven");
  ValutaBut = ToggleButton(ToolBar1, "ValutaBut", "Valuta", "Valuta wissel buttons inschakelen");
  for (QToolButton* b : {RelBut, RekBut, CodeBut, SepaBut, BudgBut, ValutaBut}) bar->addWidget(b);
  bar->addStretch(1);
  ClientLayout()->addWidget(ToolBar1);

  // These listen to clicked and not to toggled. PushControls sets the buttons with setChecked,
  // which emits toggled but not clicked, so a push does not start the handlers again.
  connect(RelBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.RelButClick(); }); });
  connect(RekBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.RekButClick(); }); });
  connect(CodeBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.CodeButClick(); }); });
  connect(SepaBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.SepaButClick(); }); });
  connect(BudgBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.BudgButClick(); }); });
  connect(ValutaBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.ValutaButClick(); }); });
}

void TOverschrForm2::BuildBronPanel(Book& book) {
  BronPanel = Named<QWidget>(ClientArea(), "BronPanel");
  auto* grid = new QGridLayout(BronPanel);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(6);
  // A QLabel has no click signal; EditorMouseDown carries out what this hint promises.
  const char* hint = "<Linker muistoets>: Nieuwe bron, <Rechter muistoets>: Wijzig bron";
  VanBronLab = WithName(FieldCaption(BronPanel, "VanBron"), "VanBronLab");
  VanBronLab->setToolTip(hint);
  NaarBronLab = WithName(FieldCaption(BronPanel, "NaarBron"), "NaarBronLab");
  NaarBronLab->setToolTip(hint);
  VanBronBox = WithName(new TBronBox(BronPanel), "VanBronBox");
  NaarBronBox = WithName(new TBronBox(BronPanel), "NaarBronBox");
  VanBronTree = WithName(new TBronTreeDropDown(book, BronPanel), "VanBronTree");
  VanBronTree->setToolTip("Klik <ALT V> om te openen");
  NaarBronTree = WithName(new TBronTreeDropDown(book, BronPanel), "NaarBronTree");
  NaarBronTree->setToolTip("Klik <ALT N> om te openen");
  SaldoBron1Lab = Named<QLabel>(BronPanel, "SaldoBron1Lab", "");
  SaldoBron2Lab = Named<QLabel>(BronPanel, "SaldoBron2Lab", "");
  grid->addWidget(VanBronLab, 0, 0);
  grid->addWidget(VanBronBox, 0, 1);
  grid->addWidget(VanBronTree, 0, 2);
  grid->addWidget(SaldoBron1Lab, 0, 3);
  grid->addWidget(NaarBronLab, 1, 0);
  grid->addWidget(NaarBronBox, 1, 1);
  grid->addWidget(NaarBronTree, 1, 2);
  grid->addWidget(SaldoBron2Lab, 1, 3);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);
  ClientLayout()->addWidget(BronPanel);

  // The argument tells the side: true for VanBron, false for NaarBron. PickerChanged ignores the
  // call while PushControls is setting the boxes.
  VanBronBox->OnChange = [this]() { PickerChanged(true); };
  NaarBronBox->OnChange = [this]() { PickerChanged(false); };
  // One function serves both boxes, so the model hears which kinds of source are to be shown but
  // not in which box the user switched them.
  auto flags = [this](bool div, bool koers, bool bf, bool kost) {
    model_.ShowBFBronnenChanged(div, koers, bf, kost);
  };
  VanBronBox->OnShowBFBronnenChanged = flags;
  NaarBronBox->OnShowBFBronnenChanged = flags;
  VanBronTree->OnSelectionChanged = [this](int bron) { Run([this, bron]() { model_.BronTreeChosen(true, bron); }); };
  NaarBronTree->OnSelectionChanged = [this](int bron) {
    Run([this, bron]() { model_.BronTreeChosen(false, bron); });
  };
}

void TOverschrForm2::BuildOverPanel(const TKalenderContext& kalender) {
  OverPanel = Named<QWidget>(ClientArea(), "OverPanel");
  auto* grid = new QGridLayout(OverPanel);
  grid->setContentsMargins(8, 4, 8, 6);
  grid->setHorizontalSpacing(6);
  EnterDate1 = WithName(new TEnterdate(kalender, OverPanel), "EnterDate1");
  RenteCB = Named<QCheckBox>(OverPanel, "RenteCB", "Rentedatum");
  Enterdate2 = WithName(new TEnterdate(kalender, OverPanel), "Enterdate2");
  ToekOSCB = Named<QCheckBox>(OverPanel, "ToekOSCB", "Toekomstige overschrijving");
  ToekOSCB->setToolTip(
      "Voer deze overschrijving nog niet uit,\nmaar voeg hem toe aan de lijst met toekomstige\noverschrijvingen <CTRL T>");
  EditBedrag = NamedEdit(OverPanel, "EditBedrag", 12);
  NumberField(EditBedrag);
  EditBedrag->setAlignment(Qt::AlignRight);
  EuroFlBut = Named<QToolButton>(OverPanel, "EuroFlBut");
  // Without focus of its own, a click on this button leaves the focus in the amount field. The
  // field then sends no FocusOut and eventFilter does not run the check for leaving it. The same
  // goes for Button1 and BelfCurBut, and Tab passes them by.
  EuroFlBut->setFocusPolicy(Qt::NoFocus);
  Button1 = Named<QToolButton>(OverPanel, "Button1");
  Button1->setText("...");
  Button1->setFocusPolicy(Qt::NoFocus);
  OmschrMemo = Named<QPlainTextEdit>(OverPanel, "OmschrMemo");
  // Room for three lines and the frame: a line spacing of 16 pixels gives 3 * 16 + 10 = 58.
  OmschrMemo->setFixedHeight(OmschrMemo->fontMetrics().lineSpacing() * 3 + 10);
  // Tab moves on instead of typing a tab character. WindowKeyPress sees the key first and may send
  // the focus to a field the model names.
  OmschrMemo->setTabChangesFocus(true);

  grid->addWidget(FieldCaption(OverPanel, "Boekdatum"), 0, 0);
  grid->addWidget(EnterDate1, 0, 1);
  grid->addWidget(RenteCB, 0, 2);
  grid->addWidget(Enterdate2, 0, 3);
  grid->addWidget(ToekOSCB, 0, 4, 1, 2);
  grid->addWidget(FieldCaption(OverPanel, "Bedrag"), 1, 0);
  grid->addWidget(EditBedrag, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  buttons->addWidget(EuroFlBut);
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  grid->addLayout(buttons, 1, 2);
  grid->addWidget(FieldCaption(OverPanel, "Omschrijving"), 2, 0, Qt::AlignTop);
  grid->addWidget(OmschrMemo, 2, 1, 1, 5);
  grid->setColumnStretch(5, 1);
  ClientLayout()->addWidget(OverPanel);

  // CancelBut does not exist yet at this point; BuildButtons makes it later. That is fine because
  // the function reads the member when it is called and not now.
  EnterDate1->OnExit = [this]() {
    // Going to "&Annuleren" is no reason to check the date first.
    if (QApplication::focusWidget() == CancelBut) return;
    Run([this]() { model_.EnterDate1Exit(); });
  };
  Enterdate2->OnExit = [this]() {
    if (QApplication::focusWidget() == CancelBut) return;
    Run([this]() { model_.Enterdate2Exit(); });
  };
  connect(RenteCB, &QCheckBox::clicked, this, [this]() { Run([this]() { model_.RenteCBClick(); }); });
  connect(ToekOSCB, &QCheckBox::clicked, this, [this]() { Run([this]() { model_.ToekOSCBClick(); }); });
  // textEdited comes from typing only. The setText of a push or of the calculator does not emit
  // it, so such a write does not count as an edit by the user.
  connect(EditBedrag, &QLineEdit::textEdited, this, [this]() { Run([this]() { model_.EditBedragChange(); }); });
  connect(EuroFlBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.EuroFlButClick(); }); });
  // The pull comes first so that BedragTyped works on what is in the field now. The calculator
  // starts with that amount, or with 0 if none was filled in, and the field is rewritten only when
  // the dialog returns true. The model gets the new text at the next pull.
  connect(Button1, &QToolButton::clicked, this, [this]() {
    PullControls();
    double amount = 0;
    model_.BedragTyped(amount, false);
    if (CalculatorDialog(amount))
      EditBedrag->setText(QStr(FormatFloat("0.00", amount, model_.TheSession().Regional.UserFormatSettings)));
  });
  // The book keeps 255 characters of the description: a longer text is cut when the field is
  // left, and the user told (the watch over typed text).
  SetCodePageFieldLength(OmschrMemo, Overschrijvingen::kOmschrijvingLength);
}

void TOverschrForm2::BuildOptionalPanels() {
  RelPanel = Named<QWidget>(ClientArea(), "RelPanel");
  RelCB = OverschrForm2Combo(RelPanel, "RelCB", false);
  // The caption is kept because a mouse press on it opens the counterparty editor, in
  // EditorMouseDown.
  Label1 = FieldRows(RelPanel, {{"Relatie", RelCB, nullptr}});
  Label1->setObjectName("Label1");
  Label1->setToolTip("<Linker muistoets>: Nieuwe relatie, <Rechter muistoets>: Wijzig relatie");

  RekNrPanel = Named<QWidget>(ClientArea(), "RekNrPanel");
  RekNrCB = OverschrForm2Combo(RekNrPanel, "RekNrCB", true, 35);
  TegenRekCB = OverschrForm2Combo(RekNrPanel, "TegenRekCB", true, 35);
  FaultyIBANRekLab = Named<QLabel>(RekNrPanel, "FaultyIBANRekLab", "Foutief IBAN nummer?");
  FaultyIBANTegenRekLab = Named<QLabel>(RekNrPanel, "FaultyIBANTegenRekLab", "Foutief IBAN nummer?");
  // Both warnings stay hidden until PushControls shows them on the model's word, with the model's
  // text.
  for (QLabel* l : {FaultyIBANRekLab, FaultyIBANTegenRekLab}) {
    SetColor(l, 0x0000FF);
    l->hide();
  }
  FieldRows(RekNrPanel, {{"Rekeningnr", RekNrCB, FaultyIBANRekLab}, {"Tegenrekening", TegenRekCB, FaultyIBANTegenRekLab}});

  CodePanel = Named<QWidget>(ClientArea(), "CodePanel");
  CodeCB = OverschrForm2Combo(CodePanel, "CodeCB", true, 12);
  OpmEd = NamedEdit(CodePanel, "OpmEd", 200);
  DigiDocCB = OverschrForm2Combo(CodePanel, "DigiDocCB", false);
  // These two are made here because FieldRows has to place them beside their fields.
  // BuildEditorButtons gives them their names, texts and handlers.
  OpmBut = new QToolButton(CodePanel);
  DigiDocBut = new QToolButton(CodePanel);
  FieldRows(CodePanel, {{"Code", CodeCB, nullptr}, {"Opmerking", OpmEd, OpmBut}, {"Documenten", DigiDocCB, DigiDocBut}});

  Sepapanel = Named<QWidget>(ClientArea(), "Sepapanel");
  IncEd = NamedEdit(Sepapanel, "IncEd", 35);
  MachtEd = NamedEdit(Sepapanel, "MachtEd", 35);
  KenMEd = NamedEdit(Sepapanel, "KenMEd", 35);
  FieldRows(Sepapanel, {{"Incassant", IncEd, nullptr}, {"Machtiging", MachtEd, nullptr}, {"Kenmerk", KenMEd, nullptr}});

  BudgetPanel = Named<QWidget>(ClientArea(), "BudgetPanel");
  {
    auto* col = LowerPanelLayout<QVBoxLayout>(BudgetPanel);
    VanBudgLabel = Named<QLabel>(BudgetPanel, "VanBudgLabel", "");
    NaarBudgLabel = Named<QLabel>(BudgetPanel, "NaarBudgLabel", "");
    col->addWidget(VanBudgLabel);
    col->addWidget(NaarBudgLabel);
  }
  // The order in this list is the order on the screen. A widget hidden explicitly stays hidden
  // when its window is shown, so a panel appears only once PushControls makes it visible.
  for (QWidget* p : {RelPanel, RekNrPanel, CodePanel, Sepapanel, BudgetPanel}) {
    p->hide();
    ClientLayout()->addWidget(p);
  }

  // activated comes from a choice by the user and not from setCurrentIndex, so filling the box in
  // a push does not call the model back.
  connect(RelCB, &QComboBox::activated, this, [this]() { Run([this]() { model_.RelCBClick(); }); });
  // editingFinished comes when the field is left and also on Enter. The four fields share one
  // model method, which is not told which of them was edited.
  for (QLineEdit* e : {OpmEd, IncEd, MachtEd, KenMEd})
    connect(e, &QLineEdit::editingFinished, this, [this]() { Run([this]() { model_.OpmEdExit(); }); });
}

void TOverschrForm2::BuildBelOverPanel() {
  BelOverPanel = Named<QWidget>(ClientArea(), "BelOverPanel");
  auto* grid = LowerPanelLayout<QGridLayout>(BelOverPanel);
  grid->setHorizontalSpacing(6);
  Label7 = WithName(FieldCaption(BelOverPanel, "Koers"), "Label7");
  EditPPA = NamedEdit(BelOverPanel, "EditPPA", 16);
  NumberField(EditPPA);
  EditPPA->setAlignment(Qt::AlignRight);
  BelfCurBut = Named<QToolButton>(BelOverPanel, "BelfCurBut");
  BelfCurBut->setFocusPolicy(Qt::NoFocus);
  KostLabel = Named<QLabel>(BelOverPanel, "KostLabel", "Aankoopkosten ");
  EditKost = NamedEdit(BelOverPanel, "EditKost", 12);
  NumberField(EditKost);
  EditKost->setAlignment(Qt::AlignRight);
  Label9 = Named<QLabel>(BelOverPanel, "Label9", "%");
  KostenUitBedragLabel = Named<QLabel>(BelOverPanel, "KostenUitBedragLabel", "Kosten uit verkoopbedrag");
  AantAandCB = Named<QCheckBox>(BelOverPanel, "AantAandCB", "Aantal");
  AantAandED = NamedEdit(BelOverPanel, "AantAandED", 16);
  NumberField(AantAandED);
  AantAandED->setAlignment(Qt::AlignRight);
  grid->addWidget(Label7, 0, 0);
  grid->addWidget(EditPPA, 0, 1);
  grid->addWidget(BelfCurBut, 0, 2);
  grid->addWidget(KostLabel, 0, 3);
  grid->addWidget(EditKost, 0, 4);
  grid->addWidget(Label9, 0, 5);
  grid->addWidget(AantAandCB, 1, 0);
  grid->addWidget(AantAandED, 1, 1);
  grid->addWidget(KostenUitBedragLabel, 1, 3, 1, 3);
  grid->setColumnStretch(6, 1);
  BelOverPanel->hide();
  ClientLayout()->addWidget(BelOverPanel);

  connect(BelfCurBut, &QToolButton::clicked, this, [this]() { Run([this]() { model_.BelfCurButClick(); }); });
  // The model takes in the switched box first; only then is the field that follows from the others
  // computed again, so UpdateAantAand works with the new choice.
  connect(AantAandCB, &QCheckBox::clicked, this, [this]() {
    Run([this]() {
      model_.AantAandCBClick();
      model_.UpdateAantAand();
    });
  });
  // Typing in a field recomputes the one that follows from it.
  for (QLineEdit* e : {EditPPA, AantAandED})
    connect(e, &QLineEdit::textEdited, this, [this]() { Run([this]() { model_.UpdateAantAand(); }); });
  // The costs have a method of their own, unlike the price and number fields above, which share
  // UpdateAantAand.
  connect(EditKost, &QLineEdit::textEdited, this, [this]() { Run([this]() { model_.EditKostChange(); }); });
}

void TOverschrForm2::BuildAutoOverPanel() {
  AutoOverPanel = Named<QWidget>(ClientArea(), "AutoOverPanel");
  auto* col = LowerPanelLayout<QVBoxLayout>(AutoOverPanel);
  col->setSpacing(2);
  Label6 = Named<QLabel>(AutoOverPanel, "Label6", "Automatische en Toekomstige Overschrijviingen");
  col->addWidget(Label6);
  AutoOverGrid =
      WithName(new TKVGrid(model_.TheSession().Regional.UserFormatSettings, {}, AutoOverPanel), "AutoOverGrid");
  AutoOverGrid->setToolTip(
      "Dubbelklik met muis of <CTRL regelnummer> om automatische overschrijving te selecteren");
  AutoOverGrid->Options |= goRowSelect;
  // The columns share the grid's width: nothing to scroll sideways.
  AutoOverGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Five text heights and some room for lines and frame: a font 15 pixels high gives 5 * 15 + 12 =
  // 87. A longer list scrolls.
  AutoOverGrid->setFixedHeight(AutoOverGrid->fontMetrics().height() * 5 + 12);
  col->addWidget(AutoOverGrid);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  MaandWeekLab = Named<QLabel>(AutoOverPanel, "MaandWeekLab", "Maand");
  MWUD = NamedSpin(AutoOverPanel, "MWUD", 1, 53);
  // Stepping past the end starts again at the other side: with a maximum of 12, one step up from
  // 12 gives 1. The spin box does not change the year along with it. The maximum of 53 holds until
  // PushAutoOverPanel sets the model's.
  MWUD->setWrapping(true);
  Label8 = Named<QLabel>(AutoOverPanel, "Label8", "Jaar");
  JaarUD = NamedSpin(AutoOverPanel, "JaarUD", 1970, 2100);
  AOCB = Named<QCheckBox>(AutoOverPanel, "AOCB", "Automatische Overschrijving");
  AOCB->setToolTip("Markering als automatische overschrijving ongedaan maken <CTRL A>");
  for (QWidget* w : {static_cast<QWidget*>(MaandWeekLab), static_cast<QWidget*>(MWUD),
                     static_cast<QWidget*>(Label8), static_cast<QWidget*>(JaarUD), static_cast<QWidget*>(AOCB)})
    row->addWidget(w);
  row->addStretch(1);
  col->addLayout(row);

  AODone = Named<QLabel>(AutoOverPanel, "AODone", "Automatische overschrijving is reeds uitgevoerd!");
  NoAutoInyearLabel =
      Named<QLabel>(AutoOverPanel, "NoAutoInyearLabel", "Geselecteerde automatische overschrijving niet actief in");
  AOYearlabel = Named<QLabel>(AutoOverPanel, "AOYearlabel", "");
  MaxAutoOsLabel =
      Named<QLabel>(AutoOverPanel, "MaxAutoOsLabel", "Maximum aantal automatische overschrijvingen bereikt");
  auto* notes = new QHBoxLayout;
  // The notes share one row, and a hidden one takes no room. Which of them show is decided in
  // PushAutoOverPanel.
  for (QLabel* l : {AODone, NoAutoInyearLabel, AOYearlabel, MaxAutoOsLabel}) {
    SetColor(l, 0x0000FF);
    l->hide();
    notes->addWidget(l);
  }
  notes->addStretch(1);
  col->addLayout(notes);
  AutoOverPanel->hide();
  ClientLayout()->addWidget(AutoOverPanel);

  connect(AutoOverGrid, &TKVGrid::DoubleClicked, this, [this]() { ChooseAutoOverRow(AutoOverGrid->Model().Row); });
  // The period and year of the chosen row change as the user turns them.
  for (QSpinBox* b : {MWUD, JaarUD})
    connect(b, &QSpinBox::valueChanged, this, [this]() { Run([this]() { model_.MWUDMouseUp(); }); });
  connect(AOCB, &QCheckBox::clicked, this, [this]() { Run([this]() { model_.AOCBClick(); }); });
}

// Serves both the double click and Ctrl with a digit. `row` counts from 0, as in
// Controls.AutoOverGrid. The grid keeps one blank row when that list is empty, so a double click
// can hand over row 0 then.
void TOverschrForm2::ChooseAutoOverRow(int row) {
  Run([this, row]() { model_.AutoOverGridDblClick(row); });
}

void TOverschrForm2::BuildButtons() {
  AbortBut = Named<QPushButton>(StdFormBottomPanel, "AbortBut", "&Stop Wijzig Overschrijvingen");
  OKBut = Named<QPushButton>(StdFormBottomPanel, "OKBut", "&OK");
  OKBut->setToolTip("<Shift Enter>");
  CancelBut = Named<QPushButton>(StdFormBottomPanel, "CancelBut", "&Annuleren");
  OKNewBut = Named<QPushButton>(StdFormBottomPanel, "OKNewBut", "OK en nieu&we overschrijving");
  OKNewBut->setToolTip("Maak overschrijving en heropen het scherm met dezelfde gegevens");
  BottomLayout()->addWidget(AbortBut);
  AddBottomButtons(*this, {OKNewBut, OKBut, CancelBut});
  // QDialog presses its default button on Enter. Here plain Enter walks through the fields, in
  // WindowKeyPress, and Shift+Enter means OK, so no button may be the default or become it by
  // getting the focus.
  for (QPushButton* b : {AbortBut, OKBut, CancelBut, OKNewBut}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  AbortBut->hide();
  OKNewBut->hide();
  // Each button closes through done with its own result, so the pull and the model's consent there
  // hold for all four.
  connect(AbortBut, &QPushButton::clicked, this, [this]() { done(mrAbort); });
  connect(OKBut, &QPushButton::clicked, this, [this]() { done(mrOk); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { done(mrCancel); });
  connect(OKNewBut, &QPushButton::clicked, this, [this]() { done(mrOKNew); });
}

// ---- Showing and closing ---------------------------------------------------------------------

void TOverschrForm2::FormShow() {
  TKZStandaardForm::FormShow();
  // Without window settings the tool bar keeps its plain look.
  if (const TKZWindows* w = Windows()) {
    ToolBar1->setStyleSheet(QString("#ToolBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                    "stop:1 %2); }")
                                .arg(ToQColor(w->RibGradientColor1).name(), ToQColor(w->RibGradientColor2).name()));
  }
  ApplyGridSettings(*AutoOverGrid, model_.TheBook().Opties, model_.TheSession().ValutaMode);
  // A button whose function was not handed over in links_ stays disabled. Whether it is visible is
  // a separate matter, settled by UpdateAutoVerbruikButton.
  BezBut->setEnabled(static_cast<bool>(links_.NewBezitting));
  AutoVerbBut->setEnabled(static_cast<bool>(links_.NewAutoVerbruik));
  // The order counts from here. The model fills Controls, the push puts that in the widgets, and
  // UpdateAutoVerbruikButton reads the source the push selected. The focus comes last, because a
  // field that is still hidden or disabled cannot take it.
  model_.FormShow();
  PushControls();
  UpdateAutoVerbruikButton();
  ApplyFocus();
}

// The pull gives FormClose the latest entries to judge. If it refuses, whatever the result was,
// the push shows what the model changed and the window stays open; only with its consent does the
// base class close. The form data is written before that question, so also on a refused close.
void TOverschrForm2::done(int result) {
  PullControls();
  WriteFormData(this, Tag(), FormDataBuf);
  if (!model_.FormClose(result)) {
    PushControls();
    return;
  }
  TKZStandaardForm::done(result);
}

// QDialog sends Escape here. With mrCancel it counts the same as CancelBut and passes the model as
// well, instead of closing with QDialog's own result.
void TOverschrForm2::reject() { done(mrCancel); }

// ---- Between the widgets and the model -------------------------------------------------------

void TOverschrForm2::PullControls() {
  // The sources and the tool bar buttons are not read here. PickerChanged stores a chosen source
  // itself, and the model keeps the state of the buttons. Whoever adds a field for typing has to
  // add it both here and in PushControls, or the next push puts the old value back.
  TOverschrForm2Controls& c = model_.Controls;
  c.EnterDate1 = EnterDate1->DateEntered();
  c.Enterdate2 = Enterdate2->DateEntered();
  c.RenteCB = RenteCB->isChecked();
  c.EditBedrag = StdStr(EditBedrag->text());
  c.OmschrMemo = StdStr(OmschrMemo->toPlainText());
  c.ToekOSCB = ToekOSCB->isChecked();
  c.RelCB = ComboText(RelCB);
  c.RekNrCB = ComboText(RekNrCB);
  c.TegenRekCB = ComboText(TegenRekCB);
  c.CodeCB = ComboText(CodeCB);
  c.OpmEd = StdStr(OpmEd->text());
  c.DigiDocCB = ComboText(DigiDocCB);
  c.IncEd = StdStr(IncEd->text());
  c.MachtEd = StdStr(MachtEd->text());
  c.KenMEd = StdStr(KenMEd->text());
  c.EditPPA = StdStr(EditPPA->text());
  c.EditKost = StdStr(EditKost->text());
  c.AantAandED = StdStr(AantAandED->text());
  c.AantAandCB = AantAandCB->isChecked();
  c.MWUD = MWUD->value();
  c.JaarUD = JaarUD->value();
  c.AOCBChecked = AOCB->isChecked();
  // With an empty list the grid still has one blank row, and its number means nothing to the
  // model. The row is taken only when there are transactions behind it.
  if (!c.AutoOverGrid.empty()) c.AutoOverGridRow = AutoOverGrid->Model().Row;
}

// Brings one source box in line with the model. A rebuild hands over the list, its order and the
// kinds of source shown; without it only the selection is compared and, if needed, changed.
void TOverschrForm2::SyncPicker(TBronBox* box, const TBronBoxModel& model, int selected, bool rebuild) {
  if (rebuild) {
    box->List() = model.List;
    box->Init(selected, model.SortMode(), model.ShowBelfondsBronnen(), model.ShowDivBronnen(),
              model.ShowKoersBronnen(), model.ShowKostBronnen());
  }
  // The blocker stops the box's Qt signals while the selection is set. It does not stop a plain
  // callback such as OnChange; for that PickerChanged looks at pushing_.
  const QSignalBlocker block(box);
  // Number 0 empties the box. Any other number is selected only if the box has another one or
  // shows no entry, so a box that is already right is not touched.
  if (selected == 0)
    box->setCurrentIndex(-1);  // no source chosen yet
  else if (box->BronNrSelected() != selected || box->currentIndex() < 0)
    box->SelectBron(selected);
}

void TOverschrForm2::PushControls() {
  // Set until the very end of the push. PickerChanged and the exit checks in eventFilter do
  // nothing meanwhile, since it is the program that changes the widgets and not the user.
  pushing_ = true;
  const TOverschrForm2Controls& c = model_.Controls;
  setWindowTitle(QStr(c.Caption));
  OKNewBut->setVisible(c.OKNewButVisible);
  AbortBut->setVisible(c.AbortButVisible);
  AbortBut->setText(QStr(c.AbortButCaption));

  RelBut->setChecked(c.RelButDown);
  RekBut->setChecked(c.RekButDown);
  CodeBut->setChecked(c.CodeButDown);
  SepaBut->setChecked(c.SepaButDown);
  BudgBut->setChecked(c.BudgButDown);
  ValutaBut->setChecked(c.ValutaButDown);

  // The lists are copied only when BronListsBuilt differs from its value at the last push. The new
  // value is remembered at once, so a following push with the same lists only syncs the selection.
  const bool rebuild = pushedBronLists_ != c.BronListsBuilt;
  pushedBronLists_ = c.BronListsBuilt;
  SyncPicker(VanBronBox, model_.VanBronBox, c.VanBronSel, rebuild);
  SyncPicker(NaarBronBox, model_.NaarBronBox, c.NaarBronSel, rebuild);
  // Each tree gets the same selection as the box beside it, so both stand on one source.
  for (TBronTreeDropDown* tree : {VanBronTree, NaarBronTree}) {
    tree->DisplayYear = c.TreeYear;
    tree->BronSelected = tree == VanBronTree ? c.VanBronSel : c.NaarBronSel;
  }
  SaldoBron1Lab->setText(QStr(c.SaldoBron1Lab));
  SaldoBron2Lab->setText(QStr(c.SaldoBron2Lab));

  // The limits go in before the dates, so a new date does not meet the range of the previous push.
  for (TEnterdate* d : {EnterDate1, Enterdate2}) {
    d->SetMinDate(c.MinDate);
    d->SetMaxDate(c.MaxDate);
    d->SetFixedYear(c.FixedYear);
  }
  EnterDate1->SetDateEntered(c.EnterDate1);
  Enterdate2->SetDateEntered(c.Enterdate2);
  Enterdate2->setEnabled(c.Enterdate2Enabled);
  RenteCB->setChecked(c.RenteCB);
  SetText(EditBedrag, c.EditBedrag);
  EuroFlBut->setText(QStr(c.EuroFlBut));
  EuroFlBut->setEnabled(c.ValutaButtonsEnabled);
  // A button that cannot be used is drawn flat, one that can with its edge.
  EuroFlBut->setAutoRaise(!c.ValutaButtonsEnabled);
  // setPlainText would put the cursor at the start and drop the undo history, so an unchanged
  // description is left alone.
  if (OmschrMemo->toPlainText() != QStr(c.OmschrMemo)) OmschrMemo->setPlainText(QStr(c.OmschrMemo));
  ToekOSCB->setChecked(c.ToekOSCB);

  // The items go in before the text, here and with the boxes below: a fixed list can show only a
  // text it holds, and filling it changes its choice.
  OverschrForm2SetItems(RelCB, SortedItems(c.RelList));
  SetComboText(RelCB, c.RelCB);
  const QStringList accounts = SortedItems(c.RekNrList);
  OverschrForm2SetItems(RekNrCB, accounts);
  OverschrForm2SetItems(TegenRekCB, accounts);
  SetComboText(RekNrCB, c.RekNrCB);
  SetComboText(TegenRekCB, c.TegenRekCB);
  FaultyIBANRekLab->setVisible(c.FaultyIBANRekLabVisible);
  FaultyIBANRekLab->setText(QStr(c.FaultyIBANRekLab));
  FaultyIBANTegenRekLab->setVisible(c.FaultyIBANTegenRekLabVisible);
  FaultyIBANTegenRekLab->setText(QStr(c.FaultyIBANTegenRekLab));
  OverschrForm2SetItems(CodeCB, SortedItems(c.CodeList));
  SetComboText(CodeCB, c.CodeCB);
  SetText(OpmEd, c.OpmEd);
  OpmEd->setToolTip(DisplayText(c.OpmEdHint));
  {
    // The documents are not sorted, unlike the lists above. UpdateDigiDocCaption takes the first
    // place for no document, so the order of the model's list has to stay.
    QStringList docs;
    for (const std::string& d : c.DigiDocList) docs << QStr(d);
    OverschrForm2SetItems(DigiDocCB, docs);
  }
  SetComboText(DigiDocCB, c.DigiDocCB);
  // Has to come after the choice above, which it reads from the box.
  UpdateDigiDocCaption();
  SetText(IncEd, c.IncEd);
  SetText(MachtEd, c.MachtEd);
  SetText(KenMEd, c.KenMEd);

  VanBudgLabel->setText(QStr(c.VanBudgLabel));
  NaarBudgLabel->setText(QStr(c.NaarBudgLabel));
  SetColor(VanBudgLabel, c.VanBudgColor);
  SetColor(NaarBudgLabel, c.NaarBudgColor);

  // Disabling the field that has the focus makes it lose it. pushing_ is still set here, so
  // eventFilter does not take that for the user leaving the field.
  EditBedrag->setEnabled(c.EditBedragEnabled);
  PushBelOverPanel();
  PushAutoOverPanel();

  RelPanel->setVisible(c.RelPanelVisible);
  RekNrPanel->setVisible(c.RekNrPanelVisible);
  CodePanel->setVisible(c.CodePanelVisible);
  Sepapanel->setVisible(c.SepapanelVisible);
  BudgetPanel->setVisible(c.BudgetPanelVisible);
  // The height is measured once all panels have their final visibility; measured earlier it would
  // fit the previous set.
  FitHeight();
  pushing_ = false;
}

// The part of PushControls for the fund order. The fields are filled even while the panel is
// hidden, so they are right as soon as it appears. BelfCurBut follows the same switch,
// ValutaButtonsEnabled, as EuroFlBut does.
void TOverschrForm2::PushBelOverPanel() {
  const TOverschrForm2Controls& c = model_.Controls;
  BelOverPanel->setVisible(c.BelOverPanelVisible);
  Label7->setText(QStr(c.Label7));
  SetText(EditPPA, c.EditPPA);
  EditPPA->setToolTip(QStr(c.EditPPAHint));
  BelfCurBut->setText(QStr(c.BelfCurBut));
  BelfCurBut->setVisible(c.BelfCurButVisible);
  BelfCurBut->setEnabled(c.ValutaButtonsEnabled);
  BelfCurBut->setAutoRaise(!c.ValutaButtonsEnabled);
  KostLabel->setText(QStr(c.KostLabel));
  SetText(EditKost, c.EditKost);
  Label9->setText(QStr(c.Label9));
  KostenUitBedragLabel->setVisible(c.KostenUitBedragVisible);
  AantAandCB->setText(QStr(c.AantAandCBCaption));
  AantAandCB->setChecked(c.AantAandCB);
  SetText(AantAandED, c.AantAandED);
  AantAandED->setToolTip(QStr(c.AantAandEDHint));
  AantAandED->setEnabled(c.AantAandEDEnabled);
}

// The part of PushControls for the recurring transactions. It sets up the whole grid again: size,
// column types, flags, contents, widths and current row.
void TOverschrForm2::PushAutoOverPanel() {
  const TOverschrForm2Controls& c = model_.Controls;
  AutoOverPanel->setVisible(c.AutoOverPanelVisible);
  TKVGridModel& m = AutoOverGrid->Model();
  const int rows = static_cast<int>(c.AutoOverGrid.size());
  // The grid gets at least one row. For an empty list that row is flagged cfEmpty further down,
  // over its columns 0 to 3.
  m.SetGridSize(std::max(rows, 1), 4, 0, 0);
  // These four types belong to columns 0 to 3 below: date, text, amount and kind. A change of the
  // columns has to be made here, in the cells and in ColWidths alike.
  m.ColumnTypes = {static_cast<int32_t>(cfDate | cfLineRight), static_cast<int32_t>(cfText | cfLineRight),
                   static_cast<int32_t>(cfText | cfRightAlign | cfLineRight), static_cast<int32_t>(cfText)};
  m.SetDefaultCellFlags(0, 0);
  for (int r = 0; r < rows; ++r) {
    const TOverschrForm2Controls::TAutoOverRow& row = c.AutoOverGrid[static_cast<std::size_t>(r)];
    m.CellData(0, r) = row.Datum;
    m.CellData(1, r) = row.Tekst;
    m.CellData(2, r) = row.Bedrag;
    m.CellData(3, r) = row.Soort;
  }
  if (rows == 0) m.SetCellFlags(0, 0, 0, 3, cfEmpty);
  AutoOverGrid->ResetRowHeights();
  // The date and amount as wide as their texts, the kind narrow, the text the rest.
  const QFontMetrics fm = AutoOverGrid->fontMetrics();
  const TFormatSettings& fs = model_.TheSession().Regional.UserFormatSettings;
  // The sample date has a day and a month of two digits, so the column also fits such dates in the
  // user's short format.
  const int dateWidth = fm.horizontalAdvance(QStr(FormatDateTime(fs.ShortDateFormat, EncodeDate(2000, 10, 30), fs))) + 6;
  const int amountWidth = fm.horizontalAdvance("-1.000.000,00") + 6;
  // Room for a vertical scroll bar and the four grid lines, so that no horizontal one is needed.
  const int textWidth = std::max(60, AutoOverGrid->viewport()->width() - dateWidth - amountWidth - 15 - 18 - 4);
  m.ColWidths = {dateWidth, textWidth, amountWidth, 15};
  // A row of -1, or one past the end of a list that became shorter, leaves the grid's current cell
  // as it is.
  if (c.AutoOverGridRow >= 0 && c.AutoOverGridRow < rows) m.SetCurrentCell(0, c.AutoOverGridRow);
  AutoOverGrid->Invalidate();

  MaandWeekLab->setText(QStr(c.MaandWeekLab));
  // The maximum comes before the value. If it still stood at 12, a week 40 would be cut to 12. The
  // year below follows the same order.
  MWUD->setMaximum(c.MWUDMax);
  MWUD->setValue(c.MWUD);
  JaarUD->setRange(c.JaarUDMin, c.JaarUDMax);
  JaarUD->setValue(c.JaarUD);
  AOCB->setVisible(c.AOCBVisible);
  AOCB->setEnabled(c.AOCBEnabled);
  AOCB->setChecked(c.AOCBChecked);
  AODone->setVisible(c.AODoneVisible);
  NoAutoInyearLabel->setVisible(c.NoAutoInyearLabelVisible);
  // The year is the end of the sentence in NoAutoInyearLabel, so the two appear together.
  AOYearlabel->setVisible(c.NoAutoInyearLabelVisible);
  AOYearlabel->setText(QStr(c.AOYearlabel));
  MaxAutoOsLabel->setVisible(c.MaxAutoOsLabelVisible);
}

// Showing or hiding a panel only marks a layout as outdated. activate works it out at once, first
// for the inner panels and then for the window around them; without that sizeHint could still give
// the old height. The fixed height lets the window shrink as well as grow.
void TOverschrForm2::FitHeight() {
  // The window is as high as the panels it shows.
  ClientArea()->layout()->activate();
  layout()->activate();
  setFixedHeight(layout()->sizeHint().height());
}

void TOverschrForm2::ApplyFocus() {
  // A reference, so that the clear below wipes the request in the model itself. A request moves
  // the focus once and does not come back at a later call.
  std::string& name = model_.Controls.FocusControl;
  if (name.empty()) return;
  if (auto* w = findChild<QWidget*>(QStr(name))) w->setFocus(Qt::OtherFocusReason);
  name.clear();
}

void TOverschrForm2::PickerChanged(bool van) {
  if (pushing_) return;
  TBronBox* box = van ? VanBronBox : NaarBronBox;
  // The selection is stored before BronBoxChange works with it, since PullControls does not read
  // the source boxes.
  Run([this, box, van]() {
    (van ? model_.Controls.VanBronSel : model_.Controls.NaarBronSel) = box->BronNrSelected();
    model_.BronBoxChange();
  });
  // Only the NaarBron side decides between the car and the possession button, but the check is
  // cheap to repeat for both.
  UpdateAutoVerbruikButton();
}

// ---- Keys ------------------------------------------------------------------------------------

void TOverschrForm2::FocusNext(QWidget* from) {
  // Walks the tab order past widgets that are hidden, disabled or not reached with Tab, such as
  // the small buttons beside the amount. The chain is a circle, so the search ends at the latest
  // when it is back at `from`, which then keeps the focus.
  QWidget* next = from->nextInFocusChain();
  while (next && next != from && (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
  if (next) next->setFocus(Qt::TabFocusReason);
}

// Returns true when the key is used up; eventFilter then withholds it from the widget. With false
// the widget handles the key as usual.
bool TOverschrForm2::WindowKeyPress(QWidget* target, QKeyEvent* key) {
  // Enter on the number pad carries KeypadModifier. Taken out here, it counts the same as the
  // other Enter in the comparisons below.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  // Shift+Enter closes with OK once the key comes up again.
  if (IsEnter(key) && mods == Qt::ShiftModifier) {
    model_.OKNaToets = 1;
    return true;
  }
  if (key->key() == Qt::Key_Tab && mods == Qt::NoModifier && target == OmschrMemo) {
    // The model names the widget to go to. An empty name leaves Tab to Qt, which follows the
    // normal order.
    const std::string next = model_.TabFromOmschrijving();
    if (next.empty()) return false;
    if (auto* w = findChild<QWidget*>(QStr(next))) w->setFocus(Qt::TabFocusReason);
    return true;
  }
  // From here on only plain Enter is left, which goes from field to field and ends at the OK
  // button. A field not named below, such as AantAandED, returns false and gets the key itself.
  if (!IsEnter(key) || mods != Qt::NoModifier) return false;
  const TOverschrForm2Controls& c = model_.Controls;
  if (target == EnterDate1) {
    (c.Enterdate2Enabled ? static_cast<QWidget*>(Enterdate2) : EditBedrag)->setFocus(Qt::TabFocusReason);
  } else if (target == Enterdate2) {
    EditBedrag->setFocus(Qt::TabFocusReason);
  } else if (target == EditBedrag) {
    OmschrMemo->setFocus(Qt::TabFocusReason);
  } else if (target == OmschrMemo) {
    // A line break, unless the whole text is selected.
    if (OmschrMemo->textCursor().selectedText() != OmschrMemo->toPlainText()) return false;
    // An empty description passes the test above too, since nothing selected equals no text, so
    // Enter moves on from it.
    FocusNext(OmschrMemo);
  } else if (target == VanBronBox || target == NaarBronBox || target == RelCB || target == IncEd ||
             target == MachtEd || target == RekNrCB || target == RekNrCB->lineEdit() || target == EditPPA) {
    FocusNext(target);
  } else if (target == TegenRekCB || target == TegenRekCB->lineEdit()) {
    // With none of these panels open there is no field left to fill in, so Enter goes to OK
    // instead of to whatever comes next in the tab order.
    if (c.CodePanelVisible || c.SepapanelVisible || c.BelOverPanelVisible)
      FocusNext(target);
    else
      OKBut->setFocus(Qt::TabFocusReason);
  } else if (target == CodeCB || target == CodeCB->lineEdit()) {
    // Closing the list does not choose anything by itself, so the highlighted entry is put in the
    // edit line first.
    if (CodeCB->view()->isVisible() && CodeCB->view()->currentIndex().isValid()) {
      CodeCB->setEditText(CodeCB->view()->currentIndex().data().toString());
      CodeCB->hidePopup();
    }
    FocusNext(CodeCB);
  } else if (target == DigiDocCB) {
    OpmEd->setFocus(Qt::TabFocusReason);
  } else if (target == OpmEd) {
    // The SEPA fields come first, then the fund order, then OK: the first of these that is on
    // screen gets the focus.
    if (c.SepapanelVisible)
      FocusNext(OpmEd);
    else
      (c.BelOverPanelVisible ? static_cast<QWidget*>(EditPPA) : OKBut)->setFocus(Qt::TabFocusReason);
  } else if (target == KenMEd) {
    if (c.BelOverPanelVisible)
      FocusNext(KenMEd);
    else
      OKBut->setFocus(Qt::TabFocusReason);
  } else if (target == EditKost) {
    OKBut->setFocus(Qt::TabFocusReason);
  } else {
    return false;
  }
  return true;
}

bool TOverschrForm2::WindowKeyRelease(QKeyEvent* key) {
  // A key held down sends repeated releases. They are skipped, so a held Shift+Enter waits for the
  // real one.
  if (key->isAutoRepeat()) return false;
  // The first key to come up closes the window, be it Enter or Shift. The flag is cleared before
  // done, because done may leave the window open, and the next release of any key would then try
  // to close it again.
  if (model_.OKNaToets) {
    model_.OKNaToets = 0;
    done(mrOk);
    return true;
  }
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::ControlModifier && key->key() == Qt::Key_T) {
    // The key is used up even when the box cannot be switched at the moment.
    if (ToekOSCB->isVisible() && ToekOSCB->isEnabled()) Run([this]() { model_.ToggleToekOSCB(); });
    return true;
  }
  if (mods == Qt::ControlModifier && key->key() == Qt::Key_A) {
    // Ctrl+A flips the recurring mark, but in the description it selects all.
    if (AOCB->isVisible() && AOCB->isEnabled() && QApplication::focusWidget() != OmschrMemo) {
      // setChecked does not emit clicked, so the model method is called here just as a mouse click
      // would have done.
      AOCB->setChecked(!AOCB->isChecked());
      Run([this]() { model_.AOCBClick(); });
      return true;
    }
    return false;
  }
  if (mods == Qt::ControlModifier && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
    // Ctrl+1 gives row 0 and Ctrl+9 row 8. A digit past the end of the list, or with the panel
    // hidden, does nothing but is still used up.
    const int row = key->key() - Qt::Key_1;
    if (AutoOverPanel->isVisible() && row < static_cast<int>(model_.Controls.AutoOverGrid.size())) {
      // The grid's current row moves first, since PullControls reports that row to the model.
      AutoOverGrid->Model().SetCurrentCell(0, row);
      ChooseAutoOverRow(row);
    }
    return true;
  }
  if (mods == Qt::AltModifier && (key->key() == Qt::Key_V || key->key() == Qt::Key_N)) {
    (key->key() == Qt::Key_V ? VanBronTree : NaarBronTree)->click();
    return true;
  }
  return false;
}

// Handles mouse presses on the captions first, then keys, then the entering and leaving of fields.
// Returning true keeps an event from the widget; what is not used up goes on to the base class.
bool TOverschrForm2::eventFilter(QObject* watched, QEvent* event) {
  if (EditorMouseDown(watched, event)) return true;
  auto* w = qobject_cast<QWidget*>(watched);
  const bool mine = w && w->window() == this && isVisible();
  if (mine && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // Each key once: where it is delivered first, the focused control.
    QWidget* focus = QApplication::focusWidget();
    if (w == (focus && focus->window() == this ? focus : this)) {
      auto* key = static_cast<QKeyEvent*>(event);
      QWidget* target = w;
      // Keys in a combo box's edit line belong to the box.
      if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w) target = combo;
      if (event->type() == QEvent::KeyPress ? WindowKeyPress(target, key) : WindowKeyRelease(key)) return true;
      // A release that was no shortcut reaches the model for the two account boxes, so it can
      // react to the number while it is being typed.
      if (event->type() == QEvent::KeyRelease && (target == RekNrCB || target == TegenRekCB))
        Run([this, target]() { target == RekNrCB ? model_.RekNrCBKeyUp() : model_.TegenRekCBKeyUp(); });
    }
  }
  // Another window or a menu taking the focus is no leaving of a field.
  const bool leaving = (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) &&
                       static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                       static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
  if (mine && leaving && event->type() == QEvent::FocusIn && watched == OmschrMemo) OmschrMemo->selectAll();
  if (mine && leaving && event->type() == QEvent::FocusOut && !pushing_) {
    // When FocusOut arrives, Qt has already noted the new focus widget, so this tells where the
    // user is going. Someone on the way to "&Annuleren" is not held back by a wrong amount.
    const bool toCancel = QApplication::focusWidget() == CancelBut;
    if (watched == EditBedrag && !toCancel) {
      bool ok = true;
      Run([this, &ok]() { ok = model_.EditBedragExit(); });
      // Setting the focus right here would interfere with the change of focus still going on. The
      // queued call runs when that is over, and Qt drops it if the field is gone by then.
      if (!ok) QMetaObject::invokeMethod(EditBedrag, [this]() { EditBedrag->setFocus(Qt::OtherFocusReason); },
                                         Qt::QueuedConnection);
    } else if ((watched == EditPPA || watched == AantAandED || watched == EditKost) && !toCancel) {
      // A price, number or percentage the fund order cannot use keeps the focus.
      auto* field = static_cast<QLineEdit*>(watched);
      bool ok = true;
      Run([this, field, &ok]() {
        ok = field == EditPPA ? model_.EditPPAExit() : field == AantAandED ? model_.AantAandEDExit() : model_.EditKostExit();
      });
      if (!ok) QMetaObject::invokeMethod(field, [field]() { field->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    } else if (watched == RekNrCB) {
      Run([this]() { model_.RekNrCBExit(); });
    } else if (watched == TegenRekCB) {
      Run([this]() { model_.TegenRekCBExit(); });
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

}  // namespace kv

// ---- The editors opened from the window -------------------------------------------------------

namespace kv {

void TOverschrForm2::BuildEditorButtons() {
  // The button itself was made in BuildOptionalPanels, where it had to be placed beside the
  // remark; the same holds for DigiDocBut.
  OpmBut->setObjectName("OpmBut");
  OpmBut->setText("...");
  OpmBut->setToolTip("Opmerking wijzigen en bijlages toevoegen");
  DigiDocBut->setObjectName("DigiDocBut");
  DigiDocBut->setText("Toevoegen");
  BezBut = Named<QToolButton>(StdFormBottomPanel, "BezBut");
  BezBut->setText("Bezitting");
  AutoVerbBut = Named<QToolButton>(StdFormBottomPanel, "AutoVerbBut");
  AutoVerbBut->setText("Auto verbruik");
  AutoVerbBut->hide();
  // insertWidget counts places in the bottom row, so BuildButtons has to have filled it before.
  BottomLayout()->insertWidget(1, BezBut);
  BottomLayout()->insertWidget(2, AutoVerbBut);
  // The car button and the possession button work once the program hands over their windows
  // (NewAutoVerbruik, NewBezitting).
  AutoVerbBut->setEnabled(false);
  AutoVerbBut->setToolTip("Voeg gegevens toe aan autoverbruikgegevens");
  BezBut->setEnabled(false);
  connect(AutoVerbBut, &QToolButton::clicked, this, [this]() { AutoVerbButClick(); });
  connect(OpmBut, &QToolButton::clicked, this, [this]() { OpmButClick(); });
  connect(DigiDocBut, &QToolButton::clicked, this, [this]() { DigiDocButClick(); });
  connect(BezBut, &QToolButton::clicked, this, [this]() { BezButClick(); });
  // Only a choice by the user comes through here; after a choice set by the program PushControls
  // updates the caption itself.
  connect(DigiDocCB, qOverload<int>(&QComboBox::activated), this, [this]() { UpdateDigiDocCaption(); });
}

// Makes the three captions work as buttons: left for a new source or counterparty, right for the
// one now selected. Other widgets and other mouse buttons return false, and the event takes its
// normal course.
bool TOverschrForm2::EditorMouseDown(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  if (watched != VanBronLab && watched != NaarBronLab && watched != Label1) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
  const bool right = mouse->button() == Qt::RightButton;
  if (watched == Label1)
    RelLabelMouseDown(right);
  else
    BronLabelMouseDown(watched == VanBronLab, right);
  return true;
}

// The entries are pulled before the editor opens, or the push at the end would put older values
// over what the user had typed.
void TOverschrForm2::BronLabelMouseDown(bool van, bool rightButton) {
  PullControls();
  Session& session = model_.TheSession();
  Book& book = model_.TheBook();
  // Cleared so that a number left by an earlier edit is not taken for one from this editor.
  session.LastEditedNr = 0;
  // -1 asks for a new source; a right click passes the number selected on the side that was
  // clicked.
  const int bron = rightButton ? (van ? model_.Controls.VanBronSel : model_.Controls.NaarBronSel) : -1;
  // Counted before the editor opens, because it may change the number of sources. With 12 before
  // and 13 after, for example, AfterBronEditor can see that one was added.
  const int countBefore = book.Bronnen.Count();
  // The editor takes a worksheet by reference, so an empty one has to be at hand, and live as long
  // as the call, when links_ has none.
  TBronVerwijderWerkblad noWorksheet;
  ShowEditBronForm(book, session, links_.BronWerkblad ? *links_.BronWerkblad : noWorksheet, bron, this, links_.BronCalls);
  model_.AfterBronEditor(van, countBefore);
  PushControls();
}

void TOverschrForm2::RelLabelMouseDown(bool rightButton) {
  PullControls();
  const int place = model_.RelatieEditorPlace(rightButton);
  if (place == 0) return;  // a right click with no counterparty shown
  Session& session = model_.TheSession();
  session.LastEditedNr = 0;
  ShowRelatie(model_.TheBook(), session, kalender_, place, this);
  model_.AfterRelatieEditor();
  PushControls();
}

void TOverschrForm2::OpmButClick() {
  PullControls();
  const Session& session = model_.TheSession();
  std::string text = model_.Controls.OpmEd;
  std::string folder = session.DataFolder;
  // The editor works on a copy, with the same limit of 200 characters as OpmEd. When it returns
  // false the field stays as it was.
  if (!EditAttachment(this, text, 200, session.DataFolder, folder)) return;
  OpmEd->setText(QStr(text));
  // setText does not emit editingFinished, so the step that otherwise follows leaving the field is
  // made here.
  Run([this]() { model_.OpmEdExit(); });
}

void TOverschrForm2::UpdateDigiDocCaption() {
  // Index 0 is the place for no document and -1 means nothing is chosen; both give "Toevoegen".
  // The text is compared as well, so "<Geen>" counts as no document at any place in the list.
  const bool chosen = DigiDocCB->currentIndex() > 0 && DigiDocCB->currentText() != "<Geen>";
  DigiDocBut->setText(chosen ? QString::fromUtf8("Wijz\xC3\xADgen") : QString("Toevoegen"));
}

void TOverschrForm2::DigiDocButClick() {
  PullControls();
  // Only an index above 0 opens the document window. AfterOSDigiDoc and the push run in both
  // cases.
  const int index = OSDigiDocToOpen(model_);
  if (index > 0) ShowDigiDoc(this, model_.TheBook(), model_.TheSession(), kalender_, index);
  AfterOSDigiDoc(model_);
  PushControls();
}

void TOverschrForm2::BezButClick() {
  if (!links_.NewBezitting) return;
  PullControls();
  TBezVoorstel voorstel;
  // Without a proposal nothing is opened, and the widgets are left as they are.
  if (!OSBezVoorstel(model_, voorstel)) return;
  links_.NewBezitting(voorstel, this);
  PushControls();
}

void TOverschrForm2::UpdateAutoVerbruikButton() {
  if (!AutoVerbBut || !BezBut || !NaarBronBox) return;  // while the window is being built
  const Book& book = model_.TheBook();
  const int naar = NaarBronBox->BronNrSelected();
  autoNr_ = 0;
  // Without a chosen source `naar` is not above 0, and the test keeps it from matching a car that
  // has no source filled in either. If several cars use the same source, the last one in the book
  // counts.
  for (const WAuto& a : book.Autos)
    if (naar > 0 && a.BrandstofverbruikBron == naar) autoNr_ = a.Autonummer;
  // One of the two buttons shows at a time. autoNr_ is kept for AutoVerbButClick, which passes it
  // on.
  AutoVerbBut->setVisible(autoNr_ > 0);
  BezBut->setVisible(autoNr_ <= 0);
}

void TOverschrForm2::AutoVerbButClick() {
  if (!links_.NewAutoVerbruik || autoNr_ <= 0) return;
  PullControls();
  const TOverschrForm2Controls& c = model_.Controls;
  const Session& session = model_.TheSession();
  double amount = 0;
  // BedragTyped puts the typed amount in the variable, which starts at 0.
  model_.BedragTyped(amount, false);
  // The car window gets the counterparty as an id looked up by the name in the box, and the amount
  // after ValutaToEuro, with InputEuro as the flag for the currency it was typed in.
  links_.NewAutoVerbruik(autoNr_, GetRelatieIdByName(model_.TheBook(), c.RelCB), c.EnterDate1,
                  ValutaToEuro(session, session.InputEuro != 0, amount), this);
  PushControls();
}

}  // namespace kv
