/*
 * Edits one source at a time through model_.Controls, a plain copy of what the window holds.
 * PullControls reads the widgets into that copy, the steps of model_ work on it, and PushControls
 * writes it back to the widgets with their lists, enabled states and preview. Most user actions
 * hand their step to Run; OK stores through StoreControls and closes only on success. pushing_ is
 * set while the code itself fills the widgets, so that those changes are not taken for the user's.
 * The model has to be loaded before the first push, which is the order FormShow keeps.
 */
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVWidgetUtil.h"
#include "ui/import/TChangeImpLabelsForm.h"
#include "ui/transactions/TEditBronForm.h"

#include <filesystem>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/core/KZAlgFunkties.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPictureControls.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

namespace kv {

namespace {

// The kind of item that kv::AskNewItemName is asked to name.
constexpr int kKindBron = 1;

// The tag decides which switch rules the widget in PushControls: 1 follows DataEnabled, 2 follows
// LookEnabled, and 0 belongs to neither group. A new widget with the wrong tag is therefore
// switched with the wrong group. The typed pointer comes back, so creation and naming fit in one
// expression.
template <class W>
W* EditBronFormNamed(W* w, const char* name, int tag) {
  w->setObjectName(name);
  w->setProperty("Tag", tag);
  return w;
}

// Both bounds are included. QSpinBox pulls a value outside them to the nearest bound, so what
// PullControls reads is within lo and hi.
QSpinBox* EditBronFormUpDown(QWidget* parent, const char* name, int lo, int hi, int tag) {
  auto* s = EditBronFormNamed(new QSpinBox(parent), name, tag);
  s->setRange(lo, hi);
  return s;
}

// Makes one text of the numbers, names and order of the list, by which PushControls sees whether
// the box has to be filled again. Sources 3 \"Kas\" and 5 \"Bank\" give 3:Kas|5:Bank| and a
// rename, an addition or another order gives another text.
std::string ListKey(const TBronList& list) {
  std::string key;
  for (const TBronListItem& i : list) key += std::to_string(i.BronNr) + ":" + i.Name + "|";
  return key;
}

}  // namespace

// Builds the widgets and connects them, but shows no data yet; that waits for FormShow. model_
// gets this form by reference, so it can call back to it, and book, session and werkblad must
// outlive the form. `calls` may be null, which leaves the budget button without a dialog.
TEditBronForm::TEditBronForm(Book& book, Session& session, TBronVerwijderWerkblad& werkblad, int bronIndex,
                             QWidget* owner, TEditBronCalls* calls)
    : TKZStandaardForm(owner, kTag),
      BronIndex(bronIndex),
      book_(book),
      session_(session),
      model_(book, session, *this, werkblad),
      calls_(calls) {
  setObjectName("EditBronForm");
  setProperty("HelpContext", kHelpContext);
  // The form has its own row of buttons at the bottom, so the standard panel is hidden.
  StdFormBottomPanel->hide();
  QWidget* area = ClientArea();

  auto* top = new QHBoxLayout;
  BronBox2 = WithName(new TBronBox(area), "BronBox2");
  BronBox2->setMinimumWidth(240);
  PrevBut = EditBronFormNamed(new QPushButton("<", area), "PrevBut", 0);
  NextBut = EditBronFormNamed(new QPushButton(">", area), "NextBut", 0);
  for (QPushButton* b : {PrevBut, NextBut}) b->setFixedWidth(28);
  top->addWidget(new QLabel("Bron", area));
  top->addWidget(BronBox2, 1);
  top->addWidget(PrevBut);
  top->addWidget(NextBut);
  ClientLayout()->addLayout(top);

  auto* columns = new QHBoxLayout;
  auto* data = new QGridLayout;
  EdBronNaam = EditField(area, "EdBronNaam", 40);
  EdStBedrag = EditField(area, "EdStBedrag", 12);
  EdStBedrag->setAlignment(Qt::AlignRight);
  NumberField(EdStBedrag);
  EuroFlBut = EditBronFormNamed(new QLabel(area), "EuroFlBut", 0);
  KoppelCB = EditBronFormNamed(new QCheckBox("Startsaldo aan eindsaldo koppelen", area), "KoppelCB", 1);
  LockedBut = EditBronFormNamed(new QPushButton("Afgesloten", area), "LockedBut", 0);
  RekNrEd = EditField(area, "RekNrEd", 35);
  SubPagCB = EditBronFormNamed(new QComboBox(area), "SubPagCB", 2);
  RelCB = EditBronFormNamed(new QComboBox(area), "RelCB", 1);
  CodeEd = EditField(area, "CodeEd", 12);
  VICCB = EditBronFormNamed(new QCheckBox("Geïmporteerde code overschrijven", area), "VICCB", 1);
  KruisPostCB = EditBronFormNamed(new QCheckBox("Kruispost gebruiken bij importeren", area), "KruisPostCB", 1);
  ImpDblCB = EditBronFormNamed(new QCheckBox("Dubbele overschrijvingen niet importeren", area), "ImpDblCB", 1);
  // The third state is a value of its own here, not a mix of the other two; PullControls and
  // PushControls translate it.
  ImpDblCB->setTristate(true);
  DoNotWarnDoubleCB = EditBronFormNamed(new QCheckBox("Geen waarschuwing bij dubbele overschrijvingen", area), "DoNotWarnDoubleCB", 1);
  SBCB = EditBronFormNamed(new QCheckBox("Saldo bewaking", area), "SBCB", 1);
  SBUD = EditBronFormUpDown(area, "SBUD", 7, 62, 1);
  SBUD->setSuffix(" dagen vooruit");
  SBMinBedrEd = EditField(area, "SBMinBedrEd", 12);
  NumberField(SBMinBedrEd);
  SBMinBedrEd->setAlignment(Qt::AlignRight);
  EuroFlBut2 = EditBronFormNamed(new QLabel(area), "EuroFlBut2", 0);
  ShortCutCB = EditBronFormNamed(new QCheckBox("Sneltoets Nummer", area), "ShortCutCB", 1);
  ShortCutNrUD = EditBronFormUpDown(area, "ShortCutNrUD", 1, 9, 1);
  int r = 0;
  // Adds one line to the data grid and moves r on. Without a caption the first column stays empty,
  // so that the check boxes line up with the fields above them; `extra` goes in the third column.
  auto row = [&](const char* caption, QWidget* field, QWidget* extra = nullptr) {
    if (caption) data->addWidget(new QLabel(caption, area), r, 0);
    data->addWidget(field, r, 1);
    if (extra) data->addWidget(extra, r, 2);
    ++r;
  };
  row("Naam", EdBronNaam);
  row("Startsaldo", EdStBedrag, EuroFlBut);
  row(nullptr, KoppelCB, LockedBut);
  row("Rekeningnummer", RekNrEd);
  row("Standaard relatie", RelCB);
  row("Standaard code", CodeEd);
  row(nullptr, VICCB);
  row(nullptr, KruisPostCB);
  row(nullptr, ImpDblCB);
  row(nullptr, DoNotWarnDoubleCB);
  row(nullptr, SBCB, SBUD);
  row("Minimum saldo", SBMinBedrEd, EuroFlBut2);
  row(nullptr, ShortCutCB, ShortCutNrUD);

  BrTypeRG = EditBronFormNamed(new QGroupBox("Brontype", area), "BrTypeRG", 1);
  brTypes_ = new QButtonGroup(this);
  auto* typeCol = new QVBoxLayout(BrTypeRG);
  // The button id is the place in kBrTypeCaptions and kBrTypeValues, not the Brontype value
  // itself. Captions and values must keep the same order.
  for (int i = 0; i < kBrTypeChoices; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(kBrTypeCaptions[i]), BrTypeRG);
    rb->setObjectName(QString("BrType%1").arg(i));
    brTypes_->addButton(rb, i);
    typeCol->addWidget(rb);
  }
  auto* groupBox = new QGroupBox(area);
  auto* groupCol = new QVBoxLayout(groupBox);
  // Radio buttons with the same parent exclude each other, so these two need a box of their own,
  // apart from the types in brTypes_.
  ButRB = EditBronFormNamed(new QRadioButton("Losse Button", groupBox), "ButRB", 1);
  GroupRB = EditBronFormNamed(new QRadioButton("Onderdeel van Hoofdgroep", groupBox), "GroupRB", 1);
  GroupCB = EditBronFormNamed(new QComboBox(groupBox), "GroupCB", 0);
  groupCol->addWidget(ButRB);
  groupCol->addWidget(GroupRB);
  groupCol->addWidget(GroupCB);
  auto* middle = new QVBoxLayout;
  middle->addWidget(BrTypeRG);
  middle->addWidget(groupBox);
  middle->addStretch(1);

  auto* look = new QGroupBox("Uiterlijk", area);
  auto* lookGrid = new QGridLayout(look);
  WidthCB = EditBronFormNamed(new QCheckBox("Breedte button", look), "WidthCB", 2);
  WidthUD = EditBronFormUpDown(look, "WidthUD", 100, 600, 2);
  // TPictureControls owns the picture widgets; PicCB, ChangePicBut and TransBMPCB of this form
  // point to the same ones, so that they can be placed in the grid below.
  Pictures = new TPictureControls(look);
  Pictures->SetPictureFolder(FormHost().PictureFolder());
  if (FormHost().HasPictureWindow()) Pictures->ShowPictures = [this]() { FormHost().ShowAfbeeldingen(true, this); };
  Pictures->OnChanged = [this]() { Run([]() {}); };
  PicCB = Pictures->PicCB;
  PicLabel = EditBronFormNamed(new QLabel(look), "PicLabel", 0);
  ChangePicBut = Pictures->ChangePicBut;
  TransBMPCB = Pictures->TransBMPCB;
  Button1 = EditBronFormNamed(new QPushButton("&Achtergrondkleur", look), "Button1", 2);
  Button2 = EditBronFormNamed(new QPushButton("&Font", look), "Button2", 2);
  CopyBut = EditBronFormNamed(new QPushButton("Uiterlijk kopiëren", look), "CopyBut", 2);
  auto* previewPanel = EditBronFormNamed(new QWidget(look), "Panel1", 0);
  previewPanel->setMinimumSize(220, 70);
  previewPanel->setAutoFillBackground(true);
  // VbBut stands in no layout: ShowPreview sets its width itself, and a layout would overrule
  // that.
  VbBut = WithName(new TNBGroupBut(previewPanel), "VbBut");
  VbBut->SetAllowManualMove(false);
  VbBut->move(10, 10);
  int lr = 0;
  lookGrid->addWidget(new QLabel("Subpagina", look), lr, 0);
  // SubPagCB was made as a child of `area`; adding it to this grid moves it under `look`. Here and
  // below, lr goes up with the last widget of a line.
  lookGrid->addWidget(SubPagCB, lr++, 1);
  lookGrid->addWidget(WidthCB, lr, 0);
  lookGrid->addWidget(WidthUD, lr++, 1);
  lookGrid->addWidget(PicCB, lr, 0);
  lookGrid->addWidget(PicLabel, lr++, 1);
  lookGrid->addWidget(ChangePicBut, lr, 0);
  lookGrid->addWidget(TransBMPCB, lr++, 1);
  lookGrid->addWidget(Pictures->BMPimportBut, lr++, 0);
  lookGrid->addWidget(Button1, lr, 0);
  lookGrid->addWidget(Button2, lr++, 1);
  lookGrid->addWidget(CopyBut, lr++, 0);
  lookGrid->addWidget(previewPanel, lr++, 0, 1, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(look);
  Button5 = EditBronFormNamed(new QPushButton("Opmerking wijzigen", area), "Button5", 1);
  Button6 = EditBronFormNamed(new QPushButton("Importeerlabels wijzigen", area), "Button6", 0);
  BudBut = EditBronFormNamed(new QPushButton("Budget wijzigen", area), "BudBut", 0);
  right->addWidget(Button5);
  right->addWidget(Button6);
  right->addWidget(BudBut);
  right->addStretch(1);

  columns->addLayout(data, 3);
  columns->addLayout(middle, 2);
  columns->addLayout(right, 2);
  ClientLayout()->addLayout(columns);

  auto* buttons = new QHBoxLayout;
  NieuwBut = EditBronFormNamed(new QPushButton("&Nieuw", area), "NieuwBut", 0);
  ReactivateBut = EditBronFormNamed(new QPushButton("Bron reactiveren", area), "ReactivateBut", 0);
  DelBut = EditBronFormNamed(new QPushButton("Verwijderen", area), "DelBut", 0);
  OkBut = EditBronFormNamed(new QPushButton("&OK", area), "OkBut", 0);
  CancelBut = EditBronFormNamed(new QPushButton("&Annuleren", area), "CancelBut", 0);
  buttons->addWidget(NieuwBut);
  buttons->addWidget(ReactivateBut);
  buttons->addWidget(DelBut);
  buttons->addStretch(1);
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  ClientLayout()->addLayout(buttons);
  // In a dialog a push button is an auto-default button, so Enter in a field would click one of
  // them. This has to follow the creation of the last button, because findChildren sees only what
  // exists by now.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  // The budget dialog, when the program offers it: the chosen type is written into the source
  // first, then the source's budget of the current book year opens.
  if (!calls_ || !calls_->OffersBudget()) BudBut->setToolTip("Nog niet beschikbaar");
  connect(BudBut, &QPushButton::clicked, this, [this]() {
    if (!calls_ || !calls_->OffersBudget()) return;
    Run([this]() {
      if (!book_.Bronnen.Valid(model_.Bron)) return;
      // BrTypeRG is an index from 0, and the book gets the value at that place in kBrTypeValues.
      // An index outside the choices leaves the Brontype as it is.
      const int choice = model_.Controls.BrTypeRG;
      if (choice >= 0 && choice < kBrTypeChoices) book_.Bronnen[model_.Bron].Brontype = kBrTypeValues[choice];
      calls_->ShowWijzigBudget(model_.Bron, session_.CurBoekjaar);
    });
  });

  BronBox2->OnChange = [this]() {
    // PushControls fills and selects in this box too; without this test that would count as the
    // user's choice of another source. The number is read before Run and passed by value, so the
    // step works with the source chosen at that moment.
    if (pushing_) return;
    const int bron = BronBox2->BronNrSelected();
    Run([this, bron]() { model_.BronBox2Change(bron); });
  };
  connect(PrevBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.Step(-1); }); });
  connect(NextBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.Step(1); }); });
  connect(NieuwBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.NieuwButClick(); }); });
  // Reactivating takes the same path as a new source, told apart by the argument.
  connect(ReactivateBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.NieuwButClick(true); }); });
  connect(DelBut, &QPushButton::clicked, this, [this]() { Run([this]() { model_.DelButClick(); }); });
  connect(OkBut, &QPushButton::clicked, this, [this]() { OkButClick(); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  connect(brTypes_, &QButtonGroup::idClicked, this, [this]() { Run([this]() { model_.BrTypeRGClick(); }); });
  connect(KoppelCB, &QCheckBox::clicked, this, [this]() {
    // The flag that eventFilter set is read and cleared before anything else, so it holds for one
    // click. A later toggle with the space bar, which has no mouse release, would otherwise still
    // count as one with Shift.
    const bool allYears = koppelShift_;
    koppelShift_ = false;
    Run([this, allYears]() { allYears ? model_.KoppelCBAllYears() : model_.KoppelCBClick(); });
  });
  connect(ButRB, &QRadioButton::clicked, this, [this]() { Run([this]() { model_.ButRBClick(); }); });
  connect(GroupRB, &QRadioButton::clicked, this, [this]() { Run([this]() { model_.ButRBClick(); }); });
  // `activated` comes only from the user, not from setCurrentIndex, so filling the box in
  // PushControls does not start this step.
  connect(GroupCB, &QComboBox::activated, this, [this]() { Run([this]() { model_.GroupCBChange(); }); });
  // These boxes have no step of their own in the model, so the step is empty. Their state does
  // decide whether SBUD, ShortCutNrUD and WidthUD are enabled.
  for (QCheckBox* cb : {SBCB, ShortCutCB, WidthCB})
    connect(cb, &QCheckBox::clicked, this, [this]() { Run([]() {}); });
  connect(WidthUD, &QSpinBox::valueChanged, this, [this]() { Run([]() {}); });
  connect(LockedBut, &QPushButton::clicked, this, [this]() {
    Run([this]() {
      // A refusal returns before anything in Controls has changed. After a yes the carry-over box
      // is opened first, and then handled as if it had been clicked.
      if (!AskConfirmation("Het huidige boekjaar is afgesloten! Wilt u de startsaldo's toch aanpassen")) return;
      model_.Controls.KoppelEnabled = true;
      model_.KoppelCBClick();
    });
  });
  connect(Button1, &QPushButton::clicked, this, [this]() {
    Run([this]() {
      TColor color = model_.Controls.PreviewColor;
      // Only the low 24 bits are kept: 0xFF336699 becomes 0x336699. When SelectColor returns false
      // the preview keeps its colour.
      if (SelectColor(color, book_.Tables.CustomColors, this)) model_.Controls.PreviewColor = color & 0xFFFFFF;
    });
  });
  connect(Button2, &QPushButton::clicked, this,
          [this]() { Run([this]() { ChooseButtonFont(this, model_.Controls.PreviewFont); }); });
  connect(CopyBut, &QPushButton::clicked, this, [this]() {
    Run([this]() {
      const int from = ChooseBron(book_, session_, book_.Opties.Standardbron, "Kies de bron waarvan",
                                  "U het uiterlijk wilt kopieren", this);
      model_.CopyLook(from);
    });
  });
  // "Importeerlabels wijzigen": the labels of the source being edited, the source fixed.
  connect(Button6, &QPushButton::clicked, this, [this]() {
    if (!book_.Bronnen.Valid(model_.Bron)) return;
    TChangeImpLabelsForm labels(book_, session_, model_.Bron, true, this);
    labels.exec();
  });
  connect(Button5, &QPushButton::clicked, this, [this]() {
    Run([this]() {
      // The dialog works on a copy, so the remark in Controls changes only when EditAttachment
      // returns true.
      std::string text = model_.Controls.Opmerking;
      std::string folder = session_.DataFolder;
      if (EditAttachment(this, text, 200, session_.DataFolder, folder)) model_.Controls.Opmerking = text;
    });
  });
}

// Lends this window to the general question for a new name. The member hides the function of the
// same name, hence the kv:: in the call. When `take` refuses the name, false is passed on and the
// widgets are not refreshed. An exception is reported and then answered with true, like a name
// that was taken. The lambda holds `take` by reference, so it may not be kept after this call.
bool TEditBronForm::AskNewItemName(const std::string& prompt, const std::string& caption, const std::string& hint,
                                   const std::function<bool(const std::string&)>& take) {
  std::string name;
  return kv::AskNewItemName(this, book_, name, prompt, caption, hint, kKindBron, session_.CurBoekjaar,
                            [this, &take](const std::string& typed) {
                              try {
                                if (!take(typed)) return false;
                                // The window shows the source before the question closes.
                                PushControls();
                              } catch (const std::exception& e) {
                                ReportError(ekProcedure, "EditBronForm", "NieuwButClick", e.what());
                              }
                              return true;
                            });
}

void TEditBronForm::FormShow() {
  TKZStandaardForm::FormShow();
  model_.FormShow(BronIndex);
  PushControls();
  // The model can decide while loading that the window has to close. The reject is queued, so it
  // runs from the event loop after the showing is done and not in the middle of it.
  if (model_.Controls.CloseNow) QMetaObject::invokeMethod(this, [this]() { reject(); }, Qt::QueuedConnection);
}

void TEditBronForm::OkButClick() {
  // When the model does not store, the window stays open with what was typed.
  if (StoreControls([this]() { return model_.Store(); })) accept();
}

// Reads only what the user can enter. Captions, lists and enabled states go one way, from Controls
// to the widgets, and the preview colour, font and remark are changed in Controls directly by
// their buttons.
void TEditBronForm::PullControls() {
  TEditBronControls& c = model_.Controls;
  c.EdBronNaam = StdStr(EdBronNaam->text());
  c.EdStBedrag = StdStr(EdStBedrag->text());
  c.RekNrEd = StdStr(RekNrEd->text());
  c.CodeEd = StdStr(CodeEd->text());
  c.SBMinBedrEd = StdStr(SBMinBedrEd->text());
  c.KoppelCB = KoppelCB->isChecked();
  c.SubPagCB = SubPagCB->currentIndex();
  // checkedId gives -1 when no type is checked; the choice in Controls is then kept, so -1 does
  // not replace it.
  c.BrTypeRG = brTypes_->checkedId() < 0 ? c.BrTypeRG : brTypes_->checkedId();
  c.GroupRB = GroupRB->isChecked();
  // The group and the counterparty are kept by their text and not by row, so they can be found
  // again after the lists are refilled.
  c.GroupCB = StdStr(GroupCB->currentText());
  c.RelCB = StdStr(RelCB->currentText());
  c.VICCB = VICCB->isChecked();
  c.KruisPostCB = KruisPostCB->isChecked();
  // Partly checked is 0, unchecked 1 and checked 2. PushControls does the reverse, so both have to
  // change together.
  c.ImpDblCB = ImpDblCB->checkState() == Qt::PartiallyChecked ? 0 : (ImpDblCB->isChecked() ? 2 : 1);
  c.DoNotWarnDoubleCB = DoNotWarnDoubleCB->isChecked();
  c.SBCB = SBCB->isChecked();
  c.SBUD = SBUD->value();
  c.ShortCutCB = ShortCutCB->isChecked();
  c.ShortCutNrUD = ShortCutNrUD->value();
  c.WidthCB = WidthCB->isChecked();
  c.WidthUD = WidthUD->value();
  c.Picture = Pictures->Choice();
}

// Draws the example button from Controls, except for the picture file, which comes from Pictures.
// Both must therefore be up to date before the call.
void TEditBronForm::ShowPreview() {
  const TEditBronControls& c = model_.Controls;
  VbBut->SetLine1(c.EdBronNaam);
  VbBut->SetLine1Font(FontOfRecord(c.PreviewFont));
  VbBut->SetColor(c.PreviewColor);
  // With a fixed width the automatic size has to be off first, or it could undo the resize; the
  // height stays as it was.
  VbBut->SetAutoSize(!c.WidthCB);
  if (c.WidthCB) VbBut->resize(c.WidthUD, VbBut->height());
  const std::string picture = Pictures->PictureFile();
  // The picture is loaded only when the file name differs, so that not every refresh reads the
  // file again. The old one is cleared first, so an empty name or a file that does not exist
  // leaves the button without a picture.
  if (picture != VbBut->BitmapFileName()) {
    VbBut->ClearBitmap();
    if (!picture.empty() && std::filesystem::exists(picture)) VbBut->LoadBitmap(picture);
  }
  VbBut->SetBMPTransparent(c.Picture.Transparent);
  // A source that is part of a main group has no button of its own, so there is nothing to
  // preview.
  VbBut->setVisible(!c.GroupRB);
  VbBut->update();
}

// Writes the whole of Controls to the widgets. Lists go before the selection in them, and values
// before the enabled states. An early return added here would leave pushing_ set, and the source
// box and the focus handling would then ignore the user.
void TEditBronForm::PushControls() {
  pushing_ = true;
  const TEditBronControls& c = model_.Controls;
  setWindowTitle(QStr(c.Caption));
  BudBut->setEnabled(c.BudButEnabled && calls_ && calls_->OffersBudget());
  const std::string key = ListKey(model_.BronBox2.List);
  // The source box is filled again only when its list really differs; else just the selection is
  // set below.
  if (key != pushedKey_) {
    pushedKey_ = key;
    BronBox2->List() = model_.BronBox2.List;
    BronBox2->Init(model_.Bron, model_.BronBox2.SortMode(), false, false, false, false);
  }
  {
    // The blocker stops the Qt signals of the box, while pushing_ stops its OnChange callback. The
    // selection is skipped when there is no source, or when the box already stands on it.
    const QSignalBlocker block(BronBox2);
    if (model_.Bron > 0 && BronBox2->BronNrSelected() != model_.Bron) BronBox2->SelectBron(model_.Bron);
  }
  SetText(EdBronNaam, c.EdBronNaam);
  SetText(EdStBedrag, c.EdStBedrag);
  SetText(RekNrEd, c.RekNrEd);
  RekNrEd->setToolTip(QStr(c.RekNrHint));
  SetText(CodeEd, c.CodeEd);
  SetText(SBMinBedrEd, c.SBMinBedrEd);
  EuroFlBut->setText(QStr(c.EuroSymbol));
  EuroFlBut2->setText(QStr(c.EuroSymbol));
  KoppelCB->setChecked(c.KoppelCB);
  LockedBut->setVisible(c.LockedButVisible);
  SetItems(SubPagCB, c.SubPagList);
  SubPagCB->setCurrentIndex(c.SubPagCB);
  // An index without a button gives null, and the checked type then stays.
  if (QAbstractButton* b = brTypes_->button(c.BrTypeRG)) b->setChecked(true);
  SetItems(RelCB, c.RelList);
  // findText gives -1 for a text that is not in the list, which leaves the box without a choice,
  // not on the first row. GroupCB works the same way.
  RelCB->setCurrentIndex(RelCB->findText(QStr(c.RelCB), Qt::MatchExactly));
  SetItems(GroupCB, c.GroupList);
  GroupCB->setCurrentIndex(GroupCB->findText(QStr(c.GroupCB), Qt::MatchExactly));
  (c.GroupRB ? GroupRB : ButRB)->setChecked(true);
  VICCB->setChecked(c.VICCB);
  KruisPostCB->setChecked(c.KruisPostCB);
  ImpDblCB->setCheckState(c.ImpDblCB == 0 ? Qt::PartiallyChecked : (c.ImpDblCB == 2 ? Qt::Checked : Qt::Unchecked));
  DoNotWarnDoubleCB->setChecked(c.DoNotWarnDoubleCB);
  SBCB->setChecked(c.SBCB);
  SBUD->setValue(c.SBUD);
  ShortCutCB->setChecked(c.ShortCutCB);
  ShortCutNrUD->setValue(c.ShortCutNrUD);
  WidthCB->setChecked(c.WidthCB);
  WidthUD->setValue(c.WidthUD);
  Pictures->Show(c.Picture);
  PicLabel->setText(QStr(c.Picture.Used ? c.Picture.File : std::string()));
  Button5->setToolTip(DisplayText(c.Opmerking));
  DelBut->setText(QStr(c.DelButCaption));

  // The Tag groups, then what the type and the switches allow within them.
  SetOrdPropByTag(this, 1, "Enabled", c.DataEnabled);
  SetOrdPropByTag(this, 2, "Enabled", c.LookEnabled);
  DelBut->setEnabled(c.DelButEnabled);
  OkBut->setEnabled(true);
  KoppelCB->setEnabled(c.KoppelEnabled);
  EdStBedrag->setEnabled(c.StBedragEnabled);
  SBCB->setEnabled(c.DataEnabled && c.SBCBEnabled);
  SBUD->setEnabled(c.DataEnabled && c.SBCBEnabled && c.SBCB);
  KruisPostCB->setEnabled(c.DataEnabled && c.KruisPostEnabled);
  ImpDblCB->setEnabled(c.DataEnabled && c.ImpDblEnabled);
  DoNotWarnDoubleCB->setEnabled(c.DataEnabled && c.DoNotWarnEnabled);
  ShortCutNrUD->setEnabled(c.DataEnabled && c.ShortCutCB);
  WidthUD->setEnabled(c.LookEnabled && c.WidthCB);
  Pictures->SetLookEnabled(c.LookEnabled);
  GroupCB->setEnabled(c.DataEnabled && c.GroupRB);
  // Comes after Pictures->Show, because the preview asks Pictures for the file.
  ShowPreview();
  pushing_ = false;
}

// Only watches: each event still goes to the base class, whose answer is returned. A filter sees
// the mouse release before the check box emits clicked, so koppelShift_ is ready when the handler
// of KoppelCB reads it.
bool TEditBronForm::eventFilter(QObject* watched, QEvent* event) {
  // Shift held as the carry-over box is clicked: its state goes to every book year.
  if (watched == KoppelCB && event->type() == QEvent::MouseButtonRelease)
    koppelShift_ = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
  // Leaving for another window or for a popup menu does not count as leaving the field, and
  // neither does a loss of focus while PushControls is at work.
  if (event->type() == QEvent::FocusOut && !pushing_ &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    if (watched == RekNrEd) {
      // `taken` starts as true, so the focus is moved back only after RekNrEdExit has really
      // refused the text. The zero timer waits until the current change of focus is over, which
      // would otherwise take the focus away again. With RekNrEd as its context, the call lapses if
      // the field is gone by then.
      bool taken = true;
      Run([this, &taken]() { taken = model_.RekNrEdExit(); });
      // The focus goes back to an account that is none, for the user to mend it.
      if (!taken) QTimer::singleShot(0, RekNrEd, [this]() { RekNrEd->setFocus(Qt::OtherFocusReason); });
    } else if (watched == EdBronNaam)
      Run([]() {});  // the preview takes the name
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// Runs the window modally: the call returns when it is closed, and the form is destroyed with it.
// The caller gets no result; what was stored is in the book.
void ShowEditBronForm(Book& book, Session& session, TBronVerwijderWerkblad& werkblad, int bron, QWidget* owner,
                      TEditBronCalls* calls) {
  TEditBronForm form(book, session, werkblad, bron, owner, calls);
  form.exec();
}

}  // namespace kv
