// The year selector: a drop-down list of years between a down button on its left and an up
// button on its right. OnClick runs whenever a year is chosen in the list or with a button.
#pragma once

#include <QComboBox>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "engine/components/controls/TYearSelectorState.h"
#include "engine/platform/KVClock.h"

namespace kv {

class TYearComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TYearComboBox(QWidget* parent);
};

class TUpDownButton : public QToolButton {
  Q_OBJECT
public:
  TUpDownButton(QWidget* parent, int step);
  int Step() const { return step_; }

private:
  int step_;
};

class TYearSelector : public QWidget {
  Q_OBJECT
public:
  // The chosen year starts as the clock's year.
  explicit TYearSelector(const TClock& clock, QWidget* parent = nullptr);

  int StartYear() const { return state_.StartYear(); }
  int EndYear() const { return state_.EndYear(); }
  int Yearsel() const { return state_.Yearsel(); }
  void SetStartYear(int year);
  void SetEndYear(int year);
  void SetYearsel(int year);
  // The selector and its list take the font; the selector becomes as high as the list.
  void SetCBFont(const QFont& font);

  std::function<void()> OnClick;

  TYearComboBox* List() const { return list_; }
  TUpDownButton* UpButton() const { return up_; }
  TUpDownButton* DownButton() const { return down_; }

  // A layout gives the selector the room of its list and its two buttons.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void FillList();
  void ButtonClick(int step);

  TYearSelectorState state_;
  TYearComboBox* list_;
  TUpDownButton* down_;
  TUpDownButton* up_;
};

}  // namespace kv
