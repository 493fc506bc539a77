// The calendar window "Kalender": month blocks the window paints itself, with week numbers,
// holidays in their colours, today and the selected day framed, a track bar through the
// months and a strip with the dates and holiday names. One instance floats beside the other
// windows for the whole run; date fields and the ribbon create another as a modal picker.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <functional>
#include <optional>

#include "engine/core/KVBookEvents.h"
#include "engine/tools/calendar/KVCalendarModel.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TBookRefill.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QPainter;

namespace kv {

class TMyTrackBar;

// What the modal date picker starts from: the date shown, the range it keeps to, and whether the
// date calculator's button is hidden.
struct TCalPickerStart {
  TDateTime Date = 0;
  TDateTime MinDate = 0;
  TDateTime MaxDate = 0;
  bool HideDateCalcBut = false;
};

class TCalForm : public QDialog {
  Q_OBJECT
public:
  explicit TCalForm(const TKalenderContext& context, QWidget* parent = nullptr);
  // The modal date picker (PickDate).
  TCalForm(const TKalenderContext& context, const TCalPickerStart& start, QWidget* parent = nullptr);
  // The calendar that floats beside the main window for the whole run: while it exists it
  // follows `book` (its holiday and calendar settings, and the range of its years from the
  // book year `selBoekjaar` gives), which must outlive it.
  TCalForm(const TKalenderContext& context, const Book& book, std::function<int()> selBoekjaar,
           QWidget* parent = nullptr);
  ~TCalForm() override;

  // What the floating calendar sets before it shows again, and the picker reads afterwards.
  TDateTime CalDate() const { return cal_.CalDate; }
  void SetCalDate(TDateTime date) { cal_.CalDate = DateOf(date); }
  void SetRange(TDateTime minDate, TDateTime maxDate);
  void SetPickerMode(bool picker);
  bool PickerMode() const { return cal_.PickerMode; }
  const TCalendarModel& Model() const { return cal_; }
  const TCalGeometry& Geometry() const { return geom_; }
  const QImage& Picture() const { return picture_; }

  // The main window's calendar command: hides a shown window; otherwise shows it with the
  // range of the book years and today selected.
  void ToggleCalendar(int firstYear, int selBoekjaar);

  // Lets the user pick a date in a modal calendar at `topLeft` (screen position). True, with
  // `date` set and held within min..max, when the picker ended with a date.
  static bool PickDate(const TKalenderContext& context, const QPoint& topLeft, TDateTime& date, TDateTime minDate,
                       TDateTime maxDate, bool hideDateCalcBut, QWidget* parent = nullptr);

  QLabel* CCV = nullptr;
  QWidget* DateLabelPanel = nullptr;
  QLabel* FeestdagLabel = nullptr;
  QLabel* Feestdaglabel2 = nullptr;
  QPushButton* SelBut = nullptr;
  QPushButton* TodayBut = nullptr;
  QPushButton* DateCalcBut = nullptr;
  QToolButton* SBL = nullptr;
  QToolButton* SBR = nullptr;
  QToolButton* SettingsBut = nullptr;
  QWidget* TBPanel = nullptr;
  TMyTrackBar* TrackBar = nullptr;
  QLabel* TBCV = nullptr;
  QMenu* PopupMenu1 = nullptr;

public slots:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormShow();
  void BuildMenu();
  void TickMenu();
  void ApplyLayout();
  void PlaceStrip();
  void SetUpTrackBar();
  void DrawTrackLabels();
  void SyncTrackBar();
  void TrackBarChange();
  void PaintAll();
  void PaintBlock(QPainter& p, int x, int y, int monthIndex);
  void PaintCell(QPainter& p, int blockX, int blockY, const TCalCell& cell, bool withBackground);
  void RepaintCell(TDateTime date);
  void UpdateStripLabels();
  void SelectDate(TDateTime date, bool repaint, bool page);
  bool HandleKey(QKeyEvent* event);
  void SelButClick();
  void CalMouseUp(const QPoint& pos);
  void CalDoubleClick();
  void ShowFeestdagenEditor();

  TKalenderContext ctx_;
  TCalendarModel cal_;
  TCalGeometry geom_;
  TCalColors colors_;
  QFont dayFont_;
  QFont titleFont_;
  QFont smallFont_;
  QFont weekFont_;
  QImage picture_;
  TDateTime lastClickTime_ = -1;
  QMenu* transparencyMenu_ = nullptr;
  QMenu* colsMenu_ = nullptr;
  QMenu* rowsMenu_ = nullptr;
  QMenu* fontMenu_ = nullptr;
  // The followed book and its selected year; none for a picker. The book's years or settings
  // changed, or another book was opened: a shown calendar takes the range of the years and the
  // settings anew once the change is done.
  void RefillAfterChange();
  const Book* book_ = nullptr;
  std::function<int()> selBoekjaar_;
  std::optional<TBookRefill> refill_;
};

}  // namespace kv
