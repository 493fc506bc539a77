// The ribbon's period selectors on real combo boxes: the year, month and day boxes of a date
// or a period filled within the allowed range, a box stepped without it counting as a choice,
// a date picked in the calendar within the range, and the ribbon's gradient background.
#pragma once

#include <QComboBox>
#include <QImage>

#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/platform/KVCanvas.h"
#include "ui/components/controls/KVKalenderQt.h"

namespace kv {

// A QComboBox as the period routines see it; their changes never emit its change signals.
class TQtRibbonComboBox : public TRibbonComboBox {
public:
  explicit TQtRibbonComboBox(QComboBox* box) : box_(box) {}
  int Count() const override;
  std::string Item(int index) const override;
  std::string Text() const override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  void Clear() override;
  void Add(const std::string& text) override;
  void SetDropDownCount(int rows) override;
  void Repaint() override;

private:
  QComboBox* box_;
};

void FillRibbonComboboxes_Single(const TRibbonRange& range, bool fromBoxes, TDateTime& date, QComboBox* yearBox,
                                 QComboBox* monthBox, QComboBox* dayBox);
void FillRibbonDateComboboxes(TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                              QComboBox* startYearBox, QComboBox* endYearBox, QComboBox* startMonthBox,
                              QComboBox* endMonthBox, QComboBox* startDayBox, QComboBox* endDayBox, TDateTime today);
void FillRibbonYearMonthComboboxes(const TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                                   QComboBox* startYearBox, QComboBox* endYearBox, QComboBox* startMonthBox,
                                   QComboBox* endMonthBox);
void StepRibbonComboBox(QComboBox* box, bool forward);

// The program's calendar (through the form host) as a modal picker at (left, top) on the
// screen, limited to the range and starting at the date; true with the chosen date after a
// choice. Without a program's host nothing is picked.
bool PickDateFromCalendar(const TKalenderContext& context, const TRibbonRange& range, TDateTime& date, int left,
                          int top, QWidget* parent = nullptr);

// Fills the picture over its whole size with the gradient from the first to the second of the
// user's ribbon colours.
void PaintRibbonImage(QImage& image, TColor color1, TColor color2);

}  // namespace kv
