/*
 * Edits one counterparty record in a dialog whose logic sits in a separate model. The constructor
 * builds the widgets and ties each action to a handler of model_, run through Run; those handlers
 * work on model_.Controls and not on the widgets. PullControls copies the widgets into that struct
 * and PushControls copies it back, so the two must stay in step. The record is loaded in FormShow,
 * not on construction, and the window closes with OK only after the model reports that it has
 * stored the record. Some fields also have work to do when they lose the focus, which eventFilter
 * picks up.
 */
#include "ui/transactions/TEditRelForm.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVWidgetUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RecordEditorRows.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

namespace kv {

// Nothing of the record is read here; `relatieIndex` is only kept for FormShow. The handler of
// SpeedButton3 holds `session` by reference, so the session must outlive the form.
TEditRelForm::TEditRelForm(Book& book, Session& session, const TKalenderContext& kalender, int relatieIndex,
                           QWidget* owner)
    : TRecordEditorForm(owner, kTag, book, session, "EditRelForm", "Relaties"),
      RelatieIndex(relatieIndex),
      model_(book, session) {
  setProperty("HelpContext", kHelpContext);

  auto* top = new QHBoxLayout;
  OmschrComboBox = Named<QComboBox>(ClientArea(), "OmschrComboBox");
  OmschrComboBox->setMinimumWidth(260);
  PrevBut = Named<QPushButton>(ClientArea(), "PrevBut", "<");
  NextBut = Named<QPushButton>(ClientArea(), "NextBut", ">");
  for (QPushButton* b : {PrevBut, NextBut}) b->setFixedWidth(28);
  top->addWidget(new QLabel("Relatie", ClientArea()));
  top->addWidget(OmschrComboBox, 1);
  top->addWidget(PrevBut);
  top->addWidget(NextBut);
  ClientLayout()->addLayout(top);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  QWidget* area = ClientArea();
  NameEd = EditField(area, "NameEd", 40);
  VNaamEd = EditField(area, "VNaamEd", 40);
  AdresEd = EditField(area, "AdresEd", 80);
  PCEd = EditField(area, "PCEd", 7);
  PlaatsEd = EditField(area, "PlaatsEd", 50);
  PBEd = EditField(area, "PBEd", 10);
  LandEd = EditField(area, "LandEd", 40);
  TelEd = EditField(area, "TelEd", 20);
  FaxEd = EditField(area, "FaxEd", 20);
  MobEd = EditField(area, "MobEd", 20);
  WerkTelEd = EditField(area, "WerkTelEd", 20);
  mailEd = EditField(area, "mailEd", 50);
  WebEd = EditField(area, "WebEd", 80);
  ContactEd = EditField(area, "ContactEd", 40);
  RemEd = EditField(area, "RemEd", 150);
  // 34 and 11 are the greatest lengths of an IBAN and a BIC.
  IBANEd = EditField(area, "IBANEd", 34);
  BICEd = EditField(area, "BICEd", 11);
  IncEd = EditField(area, "IncEd", 35);
  BankEd = EditField(area, "BankEd", 40);
  ImpStrCB = Named<QComboBox>(area, "ImpStrCB");
  ImpStrCB->setEditable(true);
  // Text typed by the user does not become an item, so the positions in the list keep matching the
  // model's labels and the index given to ImpStrCBSelect stays meaningful.
  ImpStrCB->setInsertPolicy(QComboBox::NoInsert);
  // lineEdit() is null until the box is editable, so this has to follow setEditable.
  ImpStrCB->lineEdit()->setMaxLength(20);
  RelGroupCB = Named<QComboBox>(area, "RelGroupCB");
  SpeedButton1 = Named<QToolButton>(area, "SpeedButton1");
  SpeedButton1->setText("Wijzig");
  SpeedButton1->setToolTip("De naam van de relatie-groep wijzigen");
  SpeedButton3 = Named<QToolButton>(area, "SpeedButton3");
  SpeedButton3->setText("...");
  SpeedButton3->setToolTip("Opmerking wijzigen en bijlages toevoegen");
  OudeRelCB = Named<QCheckBox>(area, "OudeRelCB", "Oude relatie");
  EnterDate1 = WithName(new TEnterdate(kalender, area), "EnterDate1");
  EnterDate1->SetMinDate(EncodeDate(1800, 1, 1));
  EnterDate1->SetMaxDate(EncodeDate(2200, 1, 1));
  EnterDate1->SetAllowEmpty(true);  // no birth date: an empty field, not 30-12-1899
  Label22 = Named<QLabel>(area, "Label22");

  // One line of the field grid: a caption, its field and an optional widget to the right of it. A
  // null `extra` leaves the third column empty.
  struct Row {
    const char* caption;
    QWidget* field;
    QWidget* extra;
  };
  // The tables copy the pointers as they are now, so each widget has to be created above them.
  const Row left[] = {{"Achternaam/ Bedrijfsnaam", NameEd, nullptr}, {"Voornaam/ Type bedrijf", VNaamEd, nullptr},
                      {"Adres", AdresEd, nullptr},
                      {"Postcode", PCEd, nullptr},
                      {"Plaats", PlaatsEd, nullptr},
                      {"P.B./Antw. Nr.", PBEd, nullptr},
                      {"Land", LandEd, nullptr},
                      {"Contactpersoon", ContactEd, nullptr},
                      {"Opmerkingen", RemEd, SpeedButton3},
                      {"Geboortedatum", EnterDate1, Label22}};
  const Row right[] = {{"Vast", TelEd, nullptr},           {"Fax", FaxEd, nullptr},
                       {"Mobiel", MobEd, nullptr},         {"Werk", WerkTelEd, nullptr},
                       {"E-mail", mailEd, nullptr},        {"Website", WebEd, nullptr},
                       {"Rekeningnummer", IBANEd, nullptr}, {"BIC Code", BICEd, nullptr},
                       {"Bank", BankEd, nullptr},          {"Incassant ID", IncEd, nullptr},
                       {"Importeer labels", ImpStrCB, nullptr}, {"Relatie-groep", RelGroupCB, SpeedButton1},
                       {"", OudeRelCB, nullptr}};
  // Both blocks start at grid row 0: the ten left rows take columns 0 to 2, the thirteen right
  // rows columns 3 to 5, so the right block runs on to row 12 and the left one ends at row 9.
  int r = 0;
  for (const Row& row : left) {
    grid->addWidget(new QLabel(row.caption, area), r, 0);
    grid->addWidget(row.field, r, 1);
    if (row.extra) grid->addWidget(row.extra, r, 2);
    ++r;
  }
  r = 0;
  for (const Row& row : right) {
    grid->addWidget(new QLabel(row.caption, area), r, 3);
    grid->addWidget(row.field, r, 4);
    if (row.extra) grid->addWidget(row.extra, r, 5);
    ++r;
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  ClientLayout()->addLayout(grid);

  // The bottom row lines up with the fields; Enter presses none of the buttons.
  QHBoxLayout* buttons = NewRecordButtonRow(area, NieuwBut, DelBut, OKBut, CancelBut, false);
  // Tag 1 puts the button among the controls that PushControls enables and disables by tag.
  DelBut->setProperty("Tag", 1);
  OKBut->setDefault(false);
  // A push button in a dialog is auto-default unless told otherwise, and clearing the default of
  // OKBut alone would still let Enter press one of them. PrevBut and NextBut are made apart from
  // the row but need it too.
  for (QPushButton* b : {NieuwBut, DelBut, OKBut, CancelBut, PrevBut, NextBut}) b->setAutoDefault(false);
  ClientLayout()->addLayout(buttons);

  // `activated` comes only from a choice by the user, so filling the list in PushControls does not
  // end up here. The text is copied before Run, and the model looks the counterparty up by text
  // instead of by position.
  connect(OmschrComboBox, &QComboBox::activated, this, [this](int index) {
    const std::string text = StdStr(OmschrComboBox->itemText(index));
    Run([this, text]() { model_.OmschrComboBoxChange(text); });
  });
  connect(PrevBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.Step(-1); }); });
  connect(NextBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.Step(1); }); });
  connect(NieuwBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.NieuwButClick(); }); });
  connect(DelBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.DelButClick(); }); });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKButClick(); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  // `clicked` is not sent by setChecked, so PushControls can set the box without calling the model
  // again.
  connect(OudeRelCB, &QCheckBox::clicked, this, [this]() { Run([this]() { model_.OudeRelCBClick(); }); });
  connect(RelGroupCB, &QComboBox::activated, this,
          [this](int index) { Run([this, index]() { model_.RelGroupCBChange(index); }); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this]() { Run([this]() { model_.SpeedButton1Click(); }); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this, &session]() {
    Run([this, &session]() {
      // The dialog works on a copy: only its OK puts the text back, while RemEdExit follows either
      // way. The limit of 150 equals that of RemEd.
      std::string text = model_.Controls.RemEd;
      std::string folder = session.DataFolder;
      if (EditAttachment(this, text, 150, session.DataFolder, folder)) model_.Controls.RemEd = text;
      model_.RemEdExit();
    });
  });
  connect(ImpStrCB, &QComboBox::activated, this,
          [this](int index) { Run([this, index]() { model_.ImpStrCBSelect(index); }); });
  EnterDate1->OnDateChanged = [this](TDateTime) { Run([this]() { model_.EnterDate1DateChanged(); }); };
}

void TEditRelForm::FormShow() {
  TRecordEditorForm::FormShow();
  // The model loads the record first and PushControls then shows it. There is no pull before it,
  // as the widgets do not hold the record yet and would overwrite what was loaded.
  model_.FormShow(RelatieIndex);
  PushControls();
}

// When Store gives false the window stays open, so the input can be corrected.
void TEditRelForm::OKButClick() {
  if (StoreControls([this]() { return model_.Store(); })) accept();
}

// Takes over every input as it stands, without checking it. OmschrComboBox is left out because its
// choice reaches the model through its own handler. A new field belongs both here and in
// PushControls: pushed but not pulled, its typed text would be lost at the next push.
void TEditRelForm::PullControls() {
  TEditRelControls& c = model_.Controls;
  c.NameEd = StdStr(NameEd->text());
  c.VNaamEd = StdStr(VNaamEd->text());
  c.AdresEd = StdStr(AdresEd->text());
  c.PCEd = StdStr(PCEd->text());
  c.PlaatsEd = StdStr(PlaatsEd->text());
  c.PBEd = StdStr(PBEd->text());
  c.LandEd = StdStr(LandEd->text());
  c.TelEd = StdStr(TelEd->text());
  c.FaxEd = StdStr(FaxEd->text());
  c.MobEd = StdStr(MobEd->text());
  c.WerkTelEd = StdStr(WerkTelEd->text());
  c.mailEd = StdStr(mailEd->text());
  c.WebEd = StdStr(WebEd->text());
  c.ContactEd = StdStr(ContactEd->text());
  c.RemEd = StdStr(RemEd->text());
  c.IBANEd = StdStr(IBANEd->text());
  c.BICEd = StdStr(BICEd->text());
  c.IncEd = StdStr(IncEd->text());
  c.BankEd = StdStr(BankEd->text());
  c.ImpStrText = StdStr(ImpStrCB->currentText());
  c.OudeRelCB = OudeRelCB->isChecked();
  // Qt gives -1 when nothing is chosen; the model gets 0 then, for which SpeedButton1 stays
  // disabled.
  c.RelGroupCB = RelGroupCB->currentIndex() < 0 ? 0 : RelGroupCB->currentIndex();
  c.EnterDate1 = EnterDate1->DateEntered();
}

void TEditRelForm::PushControls() {
  // While this is set, eventFilter ignores focus changes, so setting the focus below does not run
  // an exit handler halfway through the update. It must be cleared at the end, or those handlers
  // would stay off.
  pushing_ = true;
  const TEditRelControls& c = model_.Controls;
  {
    const QSignalBlocker block(OmschrComboBox);
    SetItems(OmschrComboBox, c.List);
    // A text that is not in the list gives -1, which leaves the box without a choice.
    OmschrComboBox->setCurrentIndex(OmschrComboBox->findText(QStr(c.OmschrText), Qt::MatchExactly));
  }
  SetText(NameEd, c.NameEd);
  SetText(VNaamEd, c.VNaamEd);
  SetText(AdresEd, c.AdresEd);
  SetText(PCEd, c.PCEd);
  SetText(PlaatsEd, c.PlaatsEd);
  SetText(PBEd, c.PBEd);
  SetText(LandEd, c.LandEd);
  SetText(TelEd, c.TelEd);
  SetText(FaxEd, c.FaxEd);
  SetText(MobEd, c.MobEd);
  SetText(WerkTelEd, c.WerkTelEd);
  SetText(mailEd, c.mailEd);
  SetText(WebEd, c.WebEd);
  SetText(ContactEd, c.ContactEd);
  SetText(RemEd, c.RemEd);
  RemEd->setToolTip(DisplayText(c.RemHint));
  SetText(IBANEd, c.IBANEd);
  SetText(BICEd, c.BICEd);
  SetText(IncEd, c.IncEd);
  SetText(BankEd, c.BankEd);
  {
    const QSignalBlocker block(ImpStrCB);
    TStringList labels(c.Labels.begin(), c.Labels.end());
    // Items are renamed in place and only missing ones are added, so the list is not emptied in
    // between. With three items and five labels, items 0 to 2 are renamed and 3 and 4 appended.
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
      if (ImpStrCB->count() <= i)
        ImpStrCB->addItem(QStr(labels[static_cast<std::size_t>(i)]));
      else
        ImpStrCB->setItemText(i, QStr(labels[static_cast<std::size_t>(i)]));
    ImpStrCB->setCurrentIndex(c.LabelIndex);
    // Must come after setCurrentIndex, which puts the chosen label in the edit field and would
    // overwrite the model's text.
    ImpStrCB->setEditText(QStr(c.ImpStrText));
  }
  {
    const QSignalBlocker block(RelGroupCB);
    SetItems(RelGroupCB, c.Categories);
    RelGroupCB->setCurrentIndex(c.RelGroupCB);
  }
  OudeRelCB->setChecked(c.OudeRelCB);
  // Only groups 1 to 11 can be renamed: 0 and 12 leave the button disabled, as does having no
  // counterparty.
  SpeedButton1->setEnabled(c.DataEnabled && c.RelGroupCB >= 1 && c.RelGroupCB <= 11);
  EnterDate1->SetDateEntered(c.EnterDate1);
  Label22->setText(QStr(c.Label22));
  // The data controls follow whether a counterparty is shown.
  SetOrdPropByTag(this, 1, "Enabled", c.DataEnabled);
  // These are switched by hand beside the tag pass. SpeedButton1 is not among them, since it has
  // its own stricter condition above.
  for (QWidget* w : std::initializer_list<QWidget*>{ImpStrCB, RelGroupCB, OudeRelCB, EnterDate1, SpeedButton3})
    w->setEnabled(c.DataEnabled);
  if (!c.FocusControl.empty()) {
    if (auto* w = findChild<QWidget*>(QStr(c.FocusControl))) w->setFocus(Qt::OtherFocusReason);
    // A focus request counts once; left standing, it would draw the focus back at each later push.
    model_.Controls.FocusControl.clear();
  }
  pushing_ = false;
}

bool TEditRelForm::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first, which makes the casts to QFocusEvent valid. Switching to another
  // window or opening a popup does not count as leaving the field, so the exit handlers wait for a
  // real move to another control.
  if (event->type() == QEvent::FocusOut && !pushing_ &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // An editable combo box has a line edit of its own that can hold the focus, so both are
    // compared.
    if (watched == IBANEd)
      Run([this]() { model_.IBANEdExit(); });
    else if (watched == RemEd)
      Run([this]() { model_.RemEdExit(); });
    else if (watched == ImpStrCB || watched == ImpStrCB->lineEdit())
      Run([this]() { model_.ImpStrCBExit(); });
  }
  // Losing the focus to a popup is taken as the label list dropping down. The block above skips
  // that reason, so one event never runs both ImpStrCBExit and ImpStrCBDropDown.
  if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason &&
      (watched == ImpStrCB || watched == ImpStrCB->lineEdit()) && !pushing_)
    Run([this]() { model_.ImpStrCBDropDown(); });
  return TRecordEditorForm::eventFilter(watched, event);
}

// Blocks until the window closes; the form lives on the stack and is gone on return.
void ShowRelatie(Book& book, Session& session, const TKalenderContext& kalender, int place, QWidget* owner) {
  TEditRelForm form(book, session, kalender, place, owner);
  form.exec();
}

}  // namespace kv
