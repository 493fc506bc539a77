#include "ui/components/controls/TRecordEditorForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "engine/core/KVSession.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/RecordEditorRows.h"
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

QWidget* TRecordEditorForm::Tagged(QWidget* control) {
  recordControls_.push_back(control);
  return control;
}

void TRecordEditorForm::SetRecordControlsEnabled(bool on) {
  for (QWidget* w : recordControls_) w->setEnabled(on);
}

void TRecordEditorForm::AddStepRow(const char* caption, const char* listName, QComboBox*& list) {
  QHBoxLayout* steps =
      NewRecordStepRow(ClientArea(), listName, session_.Regional.DarkMode != 0, list, PrevBut, NextBut);
  grid_->addWidget(RecordCaption(ClientArea(), caption), row_, 0);
  grid_->addLayout(steps, row_++, 1, 1, 3);
}

void TRecordEditorForm::AddField(const char* caption, QWidget* field) {
  grid_->addWidget(Tagged(RecordCaption(ClientArea(), caption)), row_, 0);
  AddRow(field);
}

void TRecordEditorForm::AddField(const char* caption, QLayout* fields) {
  grid_->addWidget(Tagged(RecordCaption(ClientArea(), caption)), row_, 0);
  AddRow(fields);
}

void TRecordEditorForm::AddRow(QWidget* field) { grid_->addWidget(Tagged(field), row_++, 1, 1, 3); }

void TRecordEditorForm::AddRow(QLayout* fields) { grid_->addLayout(fields, row_++, 1, 1, 3); }

QHBoxLayout* TRecordEditorForm::NewAmountRow(const char* name, int maxLength, QLineEdit*& amount) {
  amount = EditField(ClientArea(), name, maxLength);
  EuroFlBut = new QPushButton(ClientArea());
  EuroFlBut->setObjectName("EuroFlBut");
  EuroFlBut->setFixedWidth(36);
  auto* row = new QHBoxLayout();
  row->addWidget(Tagged(amount));
  row->addWidget(Tagged(EuroFlBut));
  return row;
}

void TRecordEditorForm::ConnectCurrencyButton(std::initializer_list<QLineEdit*> fields) {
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
  connect(field, &QLineEdit::editingFinished, this,
          [field]() { field->setToolTip(QStr(BarsToLineBreaks(StdStr(field->text())))); });
  return row;
}

void TRecordEditorForm::FillRelatieBox(QComboBox* box) const {
  TStringList relaties;
  FillRelatieList(book_, relaties, false, false, true);
  box->clear();
  box->addItem("<Geen>");
  for (const std::string& r : relaties) box->addItem(QStr(r));
}

void TRecordEditorForm::FillDigiDocBox(QComboBox* box) const {
  TStringList docs;
  FillDigiDocList(book_, docs, true);
  box->clear();
  for (const std::string& d : docs) box->addItem(QStr(d));
}

void TRecordEditorForm::FinishRecordLayout(int width) {
  grid_->setColumnStretch(1, 1);
  ClientLayout()->addLayout(grid_);
  ClientLayout()->addStretch(1);
  ClientLayout()->addLayout(NewRecordButtonRow(ClientArea(), NieuwBut, DelBut, OKBut, CancelBut));
  Tagged(DelBut);
  resize(width, sizeHint().height());
}

}  // namespace kv
