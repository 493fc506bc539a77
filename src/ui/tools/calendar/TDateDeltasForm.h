// The date calculator "Datum berekeningen": two dates with their weekday, week and day of the
// year (or serial numbers) and the distance between them, or date 2 computed from date 1 and
// a number of days, weeks, months and years. One instance, kept once made, shown beside the
// other windows.
#pragma once

#include <QWidget>

#include "ui/components/controls/KVKalenderQt.h"

class QLabel;
class QSpinBox;
class QToolButton;

namespace kv {

class TEnterdate;

class TDateDeltasForm : public QWidget {
  Q_OBJECT
public:
  explicit TDateDeltasForm(const TKalenderContext& context, QWidget* parent = nullptr);

  bool SerialLabels() const { return serialLabels_; }
  bool AddMode() const { return addMode_; }
  void SetDates(TDateTime date1, TDateTime date2);

  TEnterdate* Enterdate1 = nullptr;
  TEnterdate* Enterdate2 = nullptr;
  QLabel* Date1Label = nullptr;
  QLabel* Date2Label = nullptr;
  QLabel* DagenLabel = nullptr;
  QLabel* Wekenlabel = nullptr;
  QLabel* MaandenLabel = nullptr;
  QLabel* JarenLabel = nullptr;
  // The offsets of the add mode; each is the edit and its up-down buttons in one.
  QSpinBox* DagEd = nullptr;
  QSpinBox* WeekEd = nullptr;
  QSpinBox* MaandEd = nullptr;
  QSpinBox* JaarEd = nullptr;
  QToolButton* SpeedButton1 = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Recompute();
  void OffsetChanged();
  void SetAddMode(bool on);

  TKalenderContext ctx_;
  bool serialLabels_ = false;
  bool addMode_ = false;
  QList<QWidget*> addControls_;  // the controls of the add mode
};

// The one date calculator of the program, made on first use: shows it with `date1` as date 1
// and today as date 2.
TDateDeltasForm* ShowDateCalculator(const TKalenderContext& context, TDateTime date1);
// The instance, when it has been made.
TDateDeltasForm* DateDeltasForm();

}  // namespace kv
