#include "ui/components/controls/TYearSelector.h"

#include <QSignalBlocker>

namespace kv {

TYearComboBox::TYearComboBox(QWidget* parent) : QComboBox(parent) {
  setObjectName("YearComboBox");
  setMaxVisibleItems(20);
}

TUpDownButton::TUpDownButton(QWidget* parent, int step) : QToolButton(parent), step_(step) {
  setObjectName(step > 0 ? "UpButton" : "DownButton");
  setAutoRaise(true);
  setArrowType(step > 0 ? Qt::RightArrow : Qt::LeftArrow);
  setFocusPolicy(Qt::NoFocus);
}

TYearSelector::TYearSelector(const TClock& clock, QWidget* parent)
    : QWidget(parent),
      state_(YearOf(clock.Today())),
      list_(new TYearComboBox(this)),
      down_(new TUpDownButton(this, -1)),
      up_(new TUpDownButton(this, +1)) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  connect(list_, &QComboBox::activated, this, [this](int index) {
    state_.Choose(index);
    if (OnClick) OnClick();
  });
  connect(down_, &QToolButton::clicked, this, [this]() { ButtonClick(down_->Step()); });
  connect(up_, &QToolButton::clicked, this, [this]() { ButtonClick(up_->Step()); });
  FillList();
  resize(100, list_->sizeHint().height());
}

void TYearSelector::FillList() {
  const QSignalBlocker block(list_);
  list_->clear();
  for (int i = 0; i < state_.Count(); ++i) list_->addItem(QString::fromStdString(state_.Item(i)));
  list_->setCurrentIndex(state_.ItemIndex());
}

void TYearSelector::SetStartYear(int year) {
  if (year == state_.StartYear()) return;
  state_.SetStartYear(year);
  FillList();
}

void TYearSelector::SetEndYear(int year) {
  if (year == state_.EndYear()) return;
  state_.SetEndYear(year);
  FillList();
}

void TYearSelector::SetYearsel(int year) {
  const int before = state_.Yearsel();
  state_.SetYearsel(year);
  if (state_.Yearsel() != before) FillList();
}

void TYearSelector::SetCBFont(const QFont& font) {
  setFont(font);
  list_->setFont(font);
  resize(width(), list_->sizeHint().height());
}

void TYearSelector::ButtonClick(int step) {
  state_.Step(step);
  {
    const QSignalBlocker block(list_);
    list_->setCurrentIndex(state_.ItemIndex());
  }
  if (OnClick) OnClick();
}

void TYearSelector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int h = height();
  list_->setGeometry(12, 0, std::max(0, width() - 24), h);
  down_->setGeometry(0, 0, 12, h);
  up_->setGeometry(width() - 12, 0, 12, h);
}

}  // namespace kv
