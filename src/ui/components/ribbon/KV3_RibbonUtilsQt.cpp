/*
 * Lets the engine's date code for the ribbon work on Qt combo boxes. TQtRibbonComboBox wraps a box
 * behind the calls the engine makes, and the functions taking QComboBox pointers build such
 * wrappers for the length of one call and pass them to the engine's overload of the same name.
 * Results come back through the boxes and the date references. Changes made through a wrapper send
 * no signals from the box, and the pointers must not be null.
 */
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"

#include <QApplication>
#include <QSignalBlocker>

#include "engine/core/KZUtilsDraw.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

int TQtRibbonComboBox::Count() const { return box_->count(); }
std::string TQtRibbonComboBox::Item(int index) const { return StdStr(box_->itemText(index)); }
// An editable box can hold typed text while no item is selected; that counts as empty here.
std::string TQtRibbonComboBox::Text() const { return box_->currentIndex() < 0 ? "" : StdStr(box_->currentText()); }
int TQtRibbonComboBox::ItemIndex() const { return box_->currentIndex(); }

void TQtRibbonComboBox::SetItemIndex(int index) {
  // Without the block the box's change handler would run in the middle of a fill, while the other
  // boxes still hold old items.
  const QSignalBlocker block(box_);
  box_->setCurrentIndex(index);
}

void TQtRibbonComboBox::Clear() {
  const QSignalBlocker block(box_);
  box_->clear();
}

void TQtRibbonComboBox::Add(const std::string& text) {
  // The first item added to an empty box can become current, index -1 to 0, which would otherwise
  // signal a change.
  const QSignalBlocker block(box_);
  box_->addItem(QStr(text));
}

void TQtRibbonComboBox::SetDropDownCount(int rows) { box_->setMaxVisibleItems(rows); }
void TQtRibbonComboBox::Repaint() { box_->update(); }

void FillRibbonComboboxes_Single(const TRibbonRange& range, bool fromBoxes, TDateTime& date, QComboBox* yearBox,
                                 QComboBox* monthBox, QComboBox* dayBox) {
  // The wrappers also select the overload: with them as arguments the next call goes to the
  // engine's function and not back to this one.
  TQtRibbonComboBox y(yearBox), m(monthBox), d(dayBox);
  FillRibbonComboboxes_Single(range, fromBoxes, date, y, m, d);
}

// Unlike in the other fill functions, range is not const here, so the engine may adjust it for the
// caller.
void FillRibbonDateComboboxes(TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                              QComboBox* startYearBox, QComboBox* endYearBox, QComboBox* startMonthBox,
                              QComboBox* endMonthBox, QComboBox* startDayBox, QComboBox* endDayBox, TDateTime today) {
  TQtRibbonComboBox sy(startYearBox), ey(endYearBox), sm(startMonthBox), em(endMonthBox), sd(startDayBox),
      ed(endDayBox);
  FillRibbonDateComboboxes(range, fromBoxes, start, end, sy, ey, sm, em, sd, ed, today);
}

void FillRibbonYearMonthComboboxes(const TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                                   QComboBox* startYearBox, QComboBox* endYearBox, QComboBox* startMonthBox,
                                   QComboBox* endMonthBox) {
  TQtRibbonComboBox sy(startYearBox), ey(endYearBox), sm(startMonthBox), em(endMonthBox);
  FillRibbonYearMonthComboboxes(range, fromBoxes, start, end, sy, ey, sm, em);
}

// A step made through SetItemIndex is silent, in contrast to StepComboBox, which lets the change
// handler run. The caller has to act on the new choice itself.
void StepRibbonComboBox(QComboBox* box, bool forward) {
  TQtRibbonComboBox b(box);
  StepRibbonComboBox(b, forward);
}

bool PickDateFromCalendar(const TKalenderContext& context, const TRibbonRange& range, TDateTime& date, int left,
                          int top, QWidget* parent) {
  return FormHost().PickDate(context, QPoint(left, top), date, range.RibbonStartDate, range.RibbonEndDate, false,
                             parent);
}

// Paints over the whole of the caller's image in place: one of 120 by 24 pixels is filled from 0,0
// to 120,24.
void PaintRibbonImage(QImage& image, TColor color1, TColor color2) {
  TQtCanvas canvas(image, SystemColorsFromPalette(QApplication::palette()));
  FillGradient(canvas, color1, color2, TRect{0, 0, image.width(), image.height()}, 1);
}

}  // namespace kv
