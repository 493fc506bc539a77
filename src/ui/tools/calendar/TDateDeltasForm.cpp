/*
 * Lets the user compare two dates, or derive the second from the first plus a number of days,
 * weeks, months and years. Whatever changes a date or the form of the labels ends in Recompute,
 * which reads both date fields afresh and rewrites the date labels and the four distance labels.
 * The add mode decides whether date 2 comes from its own field or from the offset spin boxes
 * through OffsetChanged. ShowDateCalculator makes the single window on first use and sets its
 * dates before showing it, and showEvent then puts mode and labels back to their starting state.
 */
#include "ui/tools/calendar/TDateDeltasForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/platform/KVQtText.h"
#include "ui/components/controls/TEnterdate.h"
#include "engine/tools/calendar/KVDateDeltas.h"

namespace kv {

namespace {

// A QPointer turns null by itself when the window is destroyed, so the next ShowDateCalculator
// makes a new one instead of using a dangling pointer.
QPointer<TDateDeltasForm> theDateDeltasForm;

// Both date fields and the result of AddOffsets are given this same range, so a computed date 2
// meets the same limits as a typed one.
const TDateTime kMinDate = EncodeDate(1980, 1, 1);
const TDateTime kMaxDate = EncodeDate(2050, 1, 1);

TEnterdate* DateField(const TKalenderContext& context, const char* name, QWidget* parent) {
  auto* e = new TEnterdate(context, parent);
  e->setObjectName(name);
  e->SetMinDate(kMinDate);
  e->SetMaxDate(kMaxDate);
  return e;
}

// The range is symmetric: a negative offset counts back from date 1. The value is set before the
// constructor connects valueChanged, so making the box triggers no computation.
QSpinBox* Offset(const char* name, int range, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(-range, range);
  s->setValue(0);
  return s;
}

}  // namespace

TDateDeltasForm::TDateDeltasForm(const TKalenderContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), ctx_(context) {
  setObjectName("DateDeltasForm");
  setWindowTitle("Datum berekeningen");

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Datum 1", this), 0, 0);
  Enterdate1 = DateField(ctx_, "Enterdate1", this);
  grid->addWidget(Enterdate1, 0, 1);
  Date1Label = Named<QLabel>(this, "Date1Label");
  grid->addWidget(Date1Label, 1, 1);
  grid->addWidget(new QLabel("Datum 2", this), 2, 0);
  Enterdate2 = DateField(ctx_, "Enterdate2", this);
  grid->addWidget(Enterdate2, 2, 1);
  Date2Label = Named<QLabel>(this, "Date2Label");
  grid->addWidget(Date2Label, 3, 1);
  // The minimum width is measured on a long sample text plus 8 pixels, which keeps the column from
  // jumping as dates change. The hand cursor shows that the labels react to a click, which
  // eventFilter handles.
  for (QLabel* l : {Date1Label, Date2Label}) {
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance("Donderdag, Week Nr: 53/53, Dag Nr: 366/366") + 8);
    l->setCursor(Qt::PointingHandCursor);
  }

  auto* verschil = new QLabel("Verschil:", this);
  QFont bold = verschil->font();
  bold.setBold(true);
  verschil->setFont(bold);
  grid->addWidget(verschil, 4, 0);
  DagenLabel = Named<QLabel>(this, "DagenLabel");
  Wekenlabel = Named<QLabel>(this, "Wekenlabel");
  MaandenLabel = Named<QLabel>(this, "MaandenLabel");
  JarenLabel = Named<QLabel>(this, "JarenLabel");
  // The four distance labels take rows 4 to 7, the first beside "Verschil:". The tip then gets row
  // 8, and the button and offsets share row 9.
  int row = 4;
  for (QLabel* l : {DagenLabel, Wekenlabel, MaandenLabel, JarenLabel}) grid->addWidget(l, row++, 1);

  auto* tip = new QLabel("Tip: Wijzig datums met pijltjes op/neer, PgUp/PgDn of <CTRL PgUp>/<CTRL PgDn>", this);
  tip->setWordWrap(true);
  grid->addWidget(tip, row++, 0, 1, 3);

  SpeedButton1 = Named<QToolButton>(this, "SpeedButton1");
  SpeedButton1->setText("+");
  SpeedButton1->setCheckable(true);
  grid->addWidget(SpeedButton1, row, 0);
  auto* offsets = new QGridLayout;
  DagEd = Offset("DagEd", 1000, this);
  WeekEd = Offset("WeekEd", 200, this);
  MaandEd = Offset("MaandEd", 60, this);
  JaarEd = Offset("JaarEd", 30, this);
  const std::pair<QSpinBox*, const char*> units[] = {
      {DagEd, "dagen"}, {WeekEd, "weken"}, {MaandEd, "maanden"}, {JaarEd, "jaren"}};
  int col = 0;
  for (const auto& [spin, unit] : units) {
    auto* label = new QLabel(unit, this);
    offsets->addWidget(spin, 0, col);
    offsets->addWidget(label, 1, col++);
    // SetAddMode enables and disables the controls through this list, so a control left out of it
    // would stay enabled outside the add mode.
    addControls_ << spin << label;
    connect(spin, &QSpinBox::valueChanged, this, [this]() { OffsetChanged(); });
  }
  grid->addLayout(offsets, row, 1, 1, 2);

  // A date typed, stepped with the keys or picked in the calendar.
  Enterdate1->OnDateChanged = [this](TDateTime) { Recompute(); };
  Enterdate2->OnDateChanged = [this](TDateTime) { Recompute(); };
  // Connected to clicked and not to toggled: SetAddMode itself calls setChecked, which emits
  // toggled but not clicked, so it can't call itself again.
  connect(SpeedButton1, &QToolButton::clicked, this, [this]() { SetAddMode(!addMode_); });

  // Last, once every member is set: no filter sees the window half-built.
  Date1Label->installEventFilter(this);
  Date2Label->installEventFilter(this);
}

// DateOf drops the time of day. Recompute reads the dates back from the fields, so the labels
// describe what the fields hold and not the arguments.
void TDateDeltasForm::SetDates(TDateTime date1, TDateTime date2) {
  // The fields hold each date within their range.
  Enterdate1->SetDateEntered(DateOf(date1));
  Enterdate2->SetDateEntered(DateOf(date2));
  Recompute();
}

// Each time the window appears it starts with weekday labels and the add mode off. Calling show()
// on a window already visible sends no show event, so the mode and label form the user chose then
// remain.
void TDateDeltasForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  serialLabels_ = false;
  SetAddMode(false);
  Recompute();
}

// Keeps the flag, the button and the controls in step. Date 2 has one enabled input at a time: the
// offset boxes when on, its own field when off.
void TDateDeltasForm::SetAddMode(bool on) {
  addMode_ = on;
  SpeedButton1->setChecked(on);
  for (QWidget* w : addControls_) w->setEnabled(on);
  Enterdate2->setEnabled(!on);
}

// The offsets are added to date 1, never to the previous date 2. Stepping the days from 3 to 4
// therefore gives date 1 plus 4 days, not plus 7.
void TDateDeltasForm::OffsetChanged() {
  const TDateTime date2 = TDateDeltas::AddOffsets(Enterdate1->DateEntered(), JaarEd->value(), MaandEd->value(),
                                                  WeekEd->value(), DagEd->value(), kMinDate, kMaxDate);
  Enterdate2->SetDateEntered(date2);
  Recompute();
}

void TDateDeltasForm::Recompute() {
  const TDateTime date1 = Enterdate1->DateEntered();
  const TDateTime date2 = Enterdate2->DateEntered();
  Date1Label->setText(QStr(TDateDeltas::DateLabel(date1, serialLabels_)));
  Date2Label->setText(QStr(TDateDeltas::DateLabel(date2, serialLabels_)));
  const TDateDeltas::TResult r = TDateDeltas::Compute(date1, date2);
  DagenLabel->setText(QStr(r.Dagen));
  Wekenlabel->setText(QStr(r.Weken));
  MaandenLabel->setText(QStr(r.Maanden));
  JarenLabel->setText(QStr(r.Jaren));
}

// A click on either label switches both between the two forms, since they share one flag. The
// release is consumed here; other events go on to the base class.
bool TDateDeltasForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Date1Label || watched == Date2Label) && event->type() == QEvent::MouseButtonRelease) {
    serialLabels_ = !serialLabels_;
    Recompute();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The opacity for the inactive window is looked up at each change of activation, so a new setting
// shows the next time the window gains or loses focus.
void TDateDeltasForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange)
    setWindowOpacity(isActiveWindow() ? 1.0 : InactiveOpacity(ctx_.Opties->CalenderTransp));
  QWidget::changeEvent(event);
}

// The window has no parent that would delete it, so the quit signal does. A context passed in
// later calls supplies only today's date; the window keeps the one it was made with.
TDateDeltasForm* ShowDateCalculator(const TKalenderContext& context, TDateTime date1) {
  if (!theDateDeltasForm) {
    theDateDeltasForm = new TDateDeltasForm(context);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, theDateDeltasForm.data(), &QObject::deleteLater);
  }
  theDateDeltasForm->SetDates(date1, context.Today());
  theDateDeltasForm->show();
  theDateDeltasForm->raise();
  return theDateDeltasForm;
}

TDateDeltasForm* DateDeltasForm() { return theDateDeltasForm; }

}  // namespace kv
