/*
 * Keeps a drop-down list and two step buttons in line with state_, which holds the range of years
 * and the chosen one. A pick in the list or a click on a button changes state_ first and then runs
 * OnClick, if one is set, so the handler already reads the new year. The setters change state_ and
 * refill the list where something changed, without running OnClick.
 */
#include "ui/components/controls/TYearSelector.h"

#include <QSignalBlocker>
#include <algorithm>

namespace kv {

namespace {
constexpr int kButtonWidth = 12;
}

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
  list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  FillList();
  resize(100, list_->sizeHint().height());
}

QSize TYearSelector::sizeHint() const {
  const QSize list = list_->sizeHint();
  return {list.width() + 2 * kButtonWidth, list.height()};
}

QSize TYearSelector::minimumSizeHint() const {
  const QSize list = list_->minimumSizeHint();
  return {std::max(list.width(), list_->sizeHint().width()) + 2 * kButtonWidth, list.height()};
}

void TYearSelector::FillList() {
  // Clearing and refilling moves the list's current index several times; with its signals blocked
  // nobody hears of those passing values.
  const QSignalBlocker block(list_);
  list_->clear();
  for (int i = 0; i < state_.Count(); ++i) list_->addItem(QString::fromStdString(state_.Item(i)));
  list_->setCurrentIndex(state_.ItemIndex());
  updateGeometry();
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
  // state_ has the last word on the year, so its answer is compared, not `year`.
  if (state_.Yearsel() != before) FillList();
}

void TYearSelector::SetCBFont(const QFont& font) {
  setFont(font);
  list_->setFont(font);
  resize(width(), list_->sizeHint().height());
  updateGeometry();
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
  // A selector 100 wide gives the list x 12 and width 76, and the up button starts at 88. Narrower
  // than both buttons, the list gets width 0 instead of a negative one.
  list_->setGeometry(kButtonWidth, 0, std::max(0, width() - 2 * kButtonWidth), h);
  down_->setGeometry(0, 0, kButtonWidth, h);
  up_->setGeometry(width() - kButtonWidth, 0, kButtonWidth, h);
}

}  // namespace kv
