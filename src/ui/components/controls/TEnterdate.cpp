/*
 * Passes the field's text, keys and focus changes to state_, which holds the date and its rules,
 * and writes the answers back into the line edit. Typed characters go to the line edit first and
 * are judged on key release by ValidateDate; the step keys, Escape and the calendar change state_
 * first and then call ShowDate. An edit starts with Enter in focusInEvent and ends with Exit in
 * focusOutEvent.
 */
#include "ui/components/controls/TEnterdate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/TFormHost.h"

namespace kv {

namespace {

// The button's picture: a small sheet of a calendar with a red top.
QIcon CalendarGlyph() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
  p.setPen(QColor(120, 120, 120));
  // Three rows of four dots stand for the days: y is 8, 10 and 12, x is 3, 6, 9 and 12.
  for (int y = 8; y <= 12; y += 2)
    for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
  return QIcon(pm);
}

}  // namespace

TDateButton::TDateButton(QWidget* parent) : QToolButton(parent) {
  setObjectName("DateButton");
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  // A click must not take the focus from the field, or focusOutEvent would end the edit before the
  // calendar opens.
  setFocusPolicy(Qt::NoFocus);
  setIcon(CalendarGlyph());
}

// The clock is dereferenced here, so context.Clock must be set; the holiday table and settings may
// be null, as ValidateDate tests them.
TEnterdate::TEnterdate(const TKalenderContext& context, QWidget* parent)
    : QLineEdit(parent), ctx_(context), state_(context.Fs, *context.Clock), button_(new TDateButton(this)) {
  connect(button_, &QToolButton::clicked, this, [this]() { OpenCalendar(); });
  ExemptFromCodePageNotice(this);  // a date, refused with its own word
  ShowDate();
}

void TEnterdate::ShowDate() { setText(QStr(state_.Text())); }

// An equal date returns early, so text the user is still typing is not overwritten. A date set
// here is neither coloured nor reported until the next ValidateDate.
void TEnterdate::SetDateEntered(TDateTime date) {
  if (date == state_.DateEntered()) return;
  state_.SetDateEntered(date);
  ShowDate();
}

void TEnterdate::SetFixedYear(int year) {
  if (year == state_.FixedYear()) return;
  state_.SetFixedYear(year);
  ShowDate();
}

void TEnterdate::SetUseFixedYear(bool on) {
  if (on == state_.UseFixedYear()) return;
  state_.SetUseFixedYear(on);
  ShowDate();
}

void TEnterdate::SetTextColor(TDateTextColor color) {
  QPalette pal = palette();
  const QColor c = color == TDateTextColor::Red ? QColor(Qt::red) : color == TDateTextColor::Gray ? QColor(Qt::gray)
                                                                                                    : QColor(Qt::black);
  pal.setColor(QPalette::Text, c);
  setPalette(pal);
}

// The state judges the text first, because the holiday look below is taken from the date it then
// holds. OnDateChanged runs last, so a listener finds the colours, hint and font already up to
// date. It is called untested, so report may be true only when a listener is set.
void TEnterdate::ValidateDate() {
  bool report = false;
  SetTextColor(state_.Validate(StdStr(text()), static_cast<bool>(OnDateChanged), report));
  if (ctx_.FeestdagSettings && ctx_.Feestdagen && ctx_.FeestdagSettings->FeestdagenInDatumveld) {
    const TDateLook look = EnterdateDayLook(state_.DateEntered(), *ctx_.Feestdagen, *ctx_.FeestdagSettings, ctx_.Fs);
    QPalette pal = palette();
    // A negative background means the day has no colour of its own. The application's palette
    // supplies the normal one, since the field's own palette may still carry the colour of an
    // earlier holiday.
    pal.setColor(QPalette::Base, look.Background >= 0 ? ToQColor(look.Background)
                                                      : QApplication::palette(this).color(QPalette::Base));
    setPalette(pal);
    setToolTip(QStr(look.Hint));
    QFont f = font();
    f.setBold(look.Bold);
    setFont(f);
  }
  if (report) OnDateChanged(state_.DateEntered());
}

void TEnterdate::keyPressEvent(QKeyEvent* event) {
  const std::string typed = StdStr(event->text());
  // Cursor keys and the like bring no text and skip this test; typed[0] is read only when there is
  // exactly one byte.
  if (typed.size() == 1 && state_.RefusesSeparator(StdStr(text()), typed[0])) {
    QApplication::beep();
    event->accept();
    return;
  }
  // With Shift held these keys go on to the line edit, so Shift+Home still selects text.
  if (!(event->modifiers() & Qt::ShiftModifier)) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const std::string current = StdStr(text());
    // Steps from the text on screen. When the step is refused the text stays as it is and the
    // field beeps; the event is accepted either way, so the line edit does not move its cursor as
    // well.
    auto step = [&](TEnterdateState::TStepKey key) {
      if (state_.Step(current, key, ctrl)) ShowDate();
      else QApplication::beep();
      event->accept();
    };
    switch (event->key()) {
      case Qt::Key_PageUp: return step(TEnterdateState::skPageUp);
      case Qt::Key_PageDown: return step(TEnterdateState::skPageDown);
      case Qt::Key_Home: return step(TEnterdateState::skHome);
      case Qt::Key_Up: return step(TEnterdateState::skUp);
      case Qt::Key_Down: return step(TEnterdateState::skDown);
      case Qt::Key_Insert:
        // The calendar opens only when the state accepts the typed text.
        if (state_.TakeText(current)) OpenCalendar();
        else QApplication::beep();
        event->accept();
        return;
      default: break;
    }
  }
  if (event->key() == Qt::Key_Escape) {
    // Today's date; the key is the field's, the window does not close on it.
    state_.SetToday();
    ShowDate();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// By the release the line edit has taken in the character, so text() is complete. The release of a
// step key also comes here, which is how a stepped date gets its colours and its report.
void TEnterdate::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  ValidateDate();
}

void TEnterdate::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from another window or a menu while editing does not enter the field anew.
  const bool returning = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (returning && state_.Editing()) return;
  // Setting the text drops any selection, so selectAll comes last; the first character typed then
  // replaces the whole date.
  setText(QStr(state_.Enter()));
  ValidateDate();
  selectAll();
}

void TEnterdate::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window or a menu taking over is no leaving of the field.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // Without an edit under way there is nothing to end, and OnExit does not run.
  if (!state_.Editing()) return;
  const TEnterdateState::TExit exit = state_.Exit(StdStr(text()));
  setText(QStr(exit.Text));
  SetTextColor(exit.Color);
  // Focus is taken back from the event loop, after the present focus change is finished.
  // OtherFocusReason makes it count as a new entry, and the timer lapses if the field is destroyed
  // first. OnExit runs even when the focus comes back.
  if (exit.KeepFocus) QTimer::singleShot(0, this, [this]() { setFocus(Qt::OtherFocusReason); });
  if (OnExit) OnExit();
}

void TEnterdate::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // For a field 120 wide and 22 high the button is 21 square at x = 95, its icon 16, and the right
  // text margin 25, so the text stops where the button begins (120 - 25 = 95).
  const int side = height() - 1;
  button_->setGeometry(width() - height() - 3, -1, side, side);
  button_->setIconSize(QSize(std::min(16, side - 4), std::min(16, side - 4)));
  setTextMargins(0, 0, height() + 3, 0);
}

void TEnterdate::OpenCalendar() {
  // LimitHeld comes before the date is read, so the calendar opens on the date it leaves. PickDate
  // uses date both as start and as result; after a false answer it is ignored and only the focus
  // returns to the field.
  state_.LimitHeld();
  TDateTime date = state_.DateEntered();
  const QPoint topLeft = mapToGlobal(QPoint(width() + 10, 0));
  if (FormHost().PickDate(ctx_, topLeft, date, state_.MinDate, state_.MaxDate, true, this)) {
    state_.TakeCalendarDate(date);
    ShowDate();
    ValidateDate();
  }
  setFocus(Qt::OtherFocusReason);
}

}  // namespace kv
