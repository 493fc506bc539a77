// The date field: a one-line edit with a calendar button at its right end. It reads typed
// dates in the user's order, completes a day and month with the fixed year, steps the date
// with the page and cursor keys, keeps it within its bounds, colours holidays and weekends
// and reports a newly entered date through OnDateChanged.
#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "engine/components/controls/TEnterdateState.h"
#include "ui/components/controls/KVKalenderQt.h"

namespace kv {

// The calendar button of the field.
class TDateButton : public QToolButton {
  Q_OBJECT
public:
  explicit TDateButton(QWidget* parent);
};

class TEnterdate : public QLineEdit {
  Q_OBJECT
public:
  // The context gives the user's format, the clock, and the holiday table and settings; the
  // objects it points to live as long as the program.
  explicit TEnterdate(const TKalenderContext& context, QWidget* parent = nullptr);

  TDateTime DateEntered() const { return state_.DateEntered(); }
  void SetDateEntered(TDateTime date);
  TDateTime MinDate() const { return state_.MinDate; }
  TDateTime MaxDate() const { return state_.MaxDate; }
  void SetMinDate(TDateTime date) { state_.MinDate = date; }
  void SetMaxDate(TDateTime date) { state_.MaxDate = date; }
  int FixedYear() const { return state_.FixedYear(); }
  void SetFixedYear(int year);
  bool UseFixedYear() const { return state_.UseFixedYear(); }
  void SetUseFixedYear(bool on);
  // A field whose date may be none: 0 shows empty and an empty field holds 0.
  void SetAllowEmpty(bool on) {
    state_.AllowEmpty = on;
    ShowDate();
  }

  // A valid date different from the last one reported has been entered.
  std::function<void(TDateTime newDate)> OnDateChanged;
  // Runs last whenever the field is left.
  std::function<void()> OnExit;

  // Checks and colours the text (after every key release, on entry and after the calendar).
  void ValidateDate();

  TDateButton* DateButton() const { return button_; }
  const TEnterdateState& State() const { return state_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void ShowDate();
  void SetTextColor(TDateTextColor color);
  void OpenCalendar();

  TKalenderContext ctx_;
  TEnterdateState state_;
  TDateButton* button_;
};

}  // namespace kv
