/*
 * Gives record editors their shared rows, buttons and wiring. The Add methods fill grid_ from top
 * to bottom with row_ as the next free row, and FinishRecordLayout() then places the grid and
 * creates the bottom buttons; an editor with its own panels takes NewStepRowAround() and
 * NewButtonRow() instead. ConnectRecordRows() comes after either way, because it needs the buttons
 * those calls create. Controls passed through Tagged() are switched on and off together by
 * SetRecordControlsEnabled().
 */
#include "ui/components/controls/TRecordEditorForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/RecordEditorRows.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/components/controls/TPictureControls.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TRecordEditorForm::TRecordEditorForm(QWidget* owner, int tag, Book& book, Session& session, const char* name,
                                     const char* title)
    : TKZStandaardForm(owner, tag), book_(book), session_(session), grid_(NewRecordGrid()) {
  setObjectName(name);
  if (title) setWindowTitle(QString::fromUtf8(title));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
}

// An editor that lays out its own panels leaves the grid unused.
TRecordEditorForm::~TRecordEditorForm() {
  // The grid has no parent until FinishRecordLayout() adds it to the client layout, which then
  // owns it. This body runs before the base class deletes the child widgets and layouts, so grid_
  // can still be read here.
  if (!grid_->parent()) delete grid_;
}

void TRecordEditorForm::FormShow() {
  TKZStandaardForm::FormShow();
  if (!onceShown_) return;
  // The action is taken out before it runs, so a later show does not repeat it. The zero timer
  // lets it start from the event loop, after this show handling returns, and drops it if the form
  // is destroyed first.
  QTimer::singleShot(0, this, std::exchange(onceShown_, nullptr));
}

QWidget* TRecordEditorForm::Tagged(QWidget* control) {
  recordControls_.push_back(control);
  return control;
}

void TRecordEditorForm::SetRecordControlsEnabled(bool on) {
  // The list and its step buttons, NieuwBut, OKBut and CancelBut are not tagged by this class, so
  // they stay usable while the record's own fields are off.
  for (QWidget* w : recordControls_) w->setEnabled(on);
}

void TRecordEditorForm::AddStepRow(const char* caption, const char* listName, QComboBox*& list) {
  QHBoxLayout* steps =
      NewRecordStepRow(ClientArea(), listName, session_.Regional.DarkMode != 0, list, PrevBut, NextBut);
  grid_->addWidget(RecordCaption(ClientArea(), caption), row_, 0);
  grid_->addLayout(steps, row_++, 1, 1, 3);
}

void TRecordEditorForm::AddField(const char* caption, QWidget* field) {
  // The caption goes in without moving row_; AddRow() puts the field beside it and then moves on,
  // so the caption has to come first.
  grid_->addWidget(Tagged(RecordCaption(ClientArea(), caption)), row_, 0);
  AddRow(field);
}

void TRecordEditorForm::AddField(const char* caption, QLayout* fields) {
  grid_->addWidget(Tagged(RecordCaption(ClientArea(), caption)), row_, 0);
  AddRow(fields);
}

void TRecordEditorForm::AddRow(QWidget* field) { grid_->addWidget(Tagged(field), row_++, 1, 1, 3); }

// A layout cannot be tagged as a whole: whoever builds it tags the widgets inside, as
// NewAmountRow() does.
void TRecordEditorForm::AddRow(QLayout* fields) { grid_->addLayout(fields, row_++, 1, 1, 3); }

void TRecordEditorForm::AddBronFields(TBronBox*& vanBox, TBronTreeDropDown*& vanTree, TBronBox*& naarBox,
                                      TBronTreeDropDown*& naarTree) {
  QWidget* area = ClientArea();
  NewBronBoxesWithTrees(book_, area, vanBox, vanTree, naarBox, naarTree);
  AddBronRows(
      grid_, row_, [area](const char* text) { return RecordCaption(area, text); }, vanBox, vanTree, naarBox, naarTree,
      2, [this](QWidget* w) { return Tagged(w); });
}

QHBoxLayout* TRecordEditorForm::NewAmountRow(const char* name, int maxLength, QLineEdit*& amount) {
  amount = EditField(ClientArea(), name, maxLength);
  NumberField(amount);
  // EuroFlBut is a single member, so a second amount row would replace it. It has to exist before
  // ConnectCurrencyButton() is called.
  EuroFlBut = new QPushButton(ClientArea());
  EuroFlBut->setObjectName("EuroFlBut");
  EuroFlBut->setFixedWidth(36);
  auto* row = new QHBoxLayout();
  row->addWidget(Tagged(amount));
  row->addWidget(Tagged(EuroFlBut));
  return row;
}

void TRecordEditorForm::ConnectCurrencyButton(std::initializer_list<QLineEdit*> fields) {
  // The fields are copied into a vector because the initializer list's array does not outlive the
  // call, while the click comes later.
  connect(EuroFlBut, &QPushButton::clicked, this, [this, list = std::vector<QLineEdit*>(fields)]() {
    const std::string shown = StdStr(EuroFlBut->text());
    const bool wasEuro = session_.InputEuro != 0;
    std::string caption = shown;
    bool euro = wasEuro;
    for (QLineEdit* field : list) {
      // Each amount is converted from the currency that was shown.
      std::string fieldCaption = shown;
      std::string text = StdStr(field->text());
      bool fieldEuro = wasEuro;
      ToggleValutaEdit(session_, fieldCaption, text, fieldEuro);
      field->setText(QStr(text));
      // The first field decides the new caption and currency. With no fields, both stay as they
      // were.
      if (field == list.front()) {
        caption = fieldCaption;
        euro = fieldEuro;
      }
    }
    session_.InputEuro = euro ? 1 : 0;
    EuroFlBut->setText(QStr(caption));
  });
}

QHBoxLayout* TRecordEditorForm::NewRemarkRow(const char* name, int maxLength, QLineEdit*& remark,
                                              QToolButton*& button) {
  remark = EditField(ClientArea(), name, maxLength);
  button = new QToolButton(ClientArea());
  button->setObjectName("SpeedButton3");
  button->setText("...");
  button->setToolTip("Opmerking wijzigen en bijlages toevoegen");
  auto* row = new QHBoxLayout();
  row->addWidget(Tagged(remark), 1);
  row->addWidget(Tagged(button));
  QLineEdit* field = remark;
  // Filling the field from code does not emit editingFinished, so the tooltip then keeps its
  // earlier text.
  connect(field, &QLineEdit::editingFinished, this,
          [field]() { field->setToolTip(QStr(BarsToLineBreaks(StdStr(field->text())))); });
  return row;
}

void TRecordEditorForm::FillRelatieBox(QComboBox* box) const {
  TStringList relaties;
  FillRelatieList(book_, relaties, false, false, true);
  box->clear();
  // This item takes index 0, so relation i of the list sits at index i + 1 of the box.
  box->addItem("<Geen>");
  for (const std::string& r : relaties) box->addItem(QStr(r));
}

void TRecordEditorForm::FillDigiDocBox(QComboBox* box) const {
  TStringList docs;
  FillDigiDocList(book_, docs, true);
  box->clear();
  for (const std::string& d : docs) box->addItem(QStr(d));
}

QHBoxLayout* TRecordEditorForm::NewDigiDocRow(QComboBox*& box, QPushButton*& add) {
  box = new QComboBox(ClientArea());
  box->setObjectName("DigiDocCB");
  add = new QPushButton("Toevoegen", ClientArea());
  add->setObjectName("DigiDocBut");
  auto* row = new QHBoxLayout();
  row->addWidget(Tagged(box), 1);
  row->addWidget(Tagged(add));
  return row;
}

void TRecordEditorForm::FinishRecordLayout(int width) {
  grid_->setColumnStretch(1, 1);
  ClientLayout()->addLayout(grid_);
  ClientLayout()->addStretch(1);
  // This call creates DelBut, so it can be tagged only afterwards. The size hint is read last,
  // when all rows are in; rows added later would not count in the height.
  ClientLayout()->addLayout(NewRecordButtonRow(ClientArea(), NieuwBut, DelBut, OKBut, CancelBut));
  Tagged(DelBut);
  resize(width, sizeHint().height());
}

QHBoxLayout* TRecordEditorForm::NewStepRowAround(const char* listName, const char* prevName, const char* nextName,
                                                QComboBox*& list) {
  return NewRecordStepRowAround(this, listName, prevName, nextName, list, PrevBut, NextBut);
}

QHBoxLayout* TRecordEditorForm::NewButtonRow(bool framed) {
  return NewRecordButtonRow(this, NieuwBut, DelBut, OKBut, CancelBut, framed);
}

void TRecordEditorForm::ConnectRecordRows(QComboBox* list, const std::function<void()>& chosen,
                                          const std::function<void()>& nieuw, const std::function<void()>& del,
                                          const std::function<void()>& ok) {
  // activated reports choices by the user only, so selecting an item from code does not run
  // chosen. The callbacks are captured by value, since the references end with this call.
  connect(list, &QComboBox::activated, this, [chosen]() { chosen(); });
  ConnectRecordSteps(list, PrevBut, NextBut, this, chosen);
  connect(NieuwBut, &QPushButton::clicked, this, [nieuw]() { nieuw(); });
  connect(DelBut, &QPushButton::clicked, this, [del]() { del(); });
  connect(OKBut, &QPushButton::clicked, this, [ok]() { ok(); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
}

void TRecordEditorForm::SelectListName(QComboBox* list, const std::string& naam) {
  // MatchFixedString ignores case. A name that is not in the list gives -1, which clears the
  // selection.
  list->setCurrentIndex(list->findText(QStr(naam), Qt::MatchFixedString));
}

void TRecordEditorForm::RunOnceShown(std::function<void()> action) { onceShown_ = std::move(action); }

TPictureControls* TRecordEditorForm::NewPictureControls(const std::function<void()>& changed) {
  auto* pictures = new TPictureControls(this);
  pictures->SetPictureFolder(FormHost().PictureFolder());
  // Set after the constructor has updated the controls, so the import button becomes enabled only
  // at the next Show() or SetLookEnabled().
  if (FormHost().HasPictureWindow()) pictures->ShowPictures = [this]() { FormHost().ShowAfbeeldingen(true, this); };
  pictures->OnChanged = changed;
  return pictures;
}

QSpinBox* TRecordEditorForm::NewWidthUpDown() {
  auto* width = new QSpinBox(this);
  width->setObjectName("WidthUD");
  width->setRange(100, 600);
  width->setSingleStep(5);
  return width;
}

void TRecordEditorForm::FillSubPageBox(QComboBox* box) {
  box->clear();
  // subPages_ holds the page number behind each box item, because pages without a name are
  // skipped. With names for pages 1, 3 and 4 it becomes {1, 3, 4}, and item 1 stands for page 3.
  // For a year outside the table both stay empty.
  subPages_.clear();
  const int year = session_.CurBoekjaar;
  if (!IsTableYear(year)) return;
  for (int nr = 1; nr <= 10; ++nr) {
    const std::string& naam = book_.SubPagNames[YearSlot(year)][static_cast<std::size_t>(nr - 1)];
    if (naam.empty()) continue;
    box->addItem(QStr(naam));
    subPages_.push_back(nr);
  }
}

void TRecordEditorForm::ShowSubPage(QComboBox* box, int nr) const {
  const auto at = std::find(subPages_.begin(), subPages_.end(), nr);
  // An empty box gets no selection, and a page that is not listed falls back to the first item:
  // with {1, 3, 4}, page 4 selects item 2 and page 2 selects item 0.
  box->setCurrentIndex(subPages_.empty()         ? -1
                       : at == subPages_.end() ? 0
                                               : static_cast<int>(at - subPages_.begin()));
}

int TRecordEditorForm::ChosenSubPage(const QComboBox* box) const {
  const int at = box->currentIndex();
  // Without a selection the answer is page 1.
  return at >= 0 && at < static_cast<int>(subPages_.size()) ? subPages_[static_cast<std::size_t>(at)] : 1;
}

void TRecordEditorForm::ShowPictureFile(TNBGroupBut* preview, const TPictureControls* pictures) {
  const std::string picture = pictures->PictureFile();
  // Changes that keep the file, such as transparency, do not load it again.
  if (picture == preview->BitmapFileName()) return;
  // Cleared before the check on disk, so a missing file leaves no earlier picture in the preview.
  preview->ClearBitmap();
  if (!picture.empty() && std::filesystem::exists(picture)) preview->LoadBitmap(picture);
}

}  // namespace kv
