/*
 * Shows a block of months in a window that either floats beside a book or runs modally as a date
 * picker. The model cal_ holds the selected date, its range, the layout and the first month shown;
 * mouse and keys yield a date that goes through SelectDate, which repaints two cells or the whole
 * picture. The slider takes another path: TrackBarChange moves the first month. Drawing goes into
 * picture_, which is then copied to the label CCV. Showing runs FormShow, which reads the stored
 * layout and sizes everything through ApplyLayout before painting; done() stores the layout again.
 */
#include "ui/tools/calendar/TCalForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QActionGroup>
#include <utility>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <filesystem>

#include "engine/core/KVBook.h"
#include "engine/core/KZUtilsDate.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/calendar/TDateDeltasForm.h"
#include "ui/tools/holidays/TEditFeestdagenForm.h"
#include "ui/components/controls/TMyTrackBar.h"

namespace kv {

namespace {
// The panel is split into 30 pixels for the slider and the remaining 60 for its labels.
// kSmallButton is the distance between two strip buttons, which are themselves 2 pixels narrower.
constexpr int kTrackPanelWidth = 90;
constexpr int kTrackWidth = 30;
constexpr int kSmallButton = 24;
}  // namespace

TCalForm::TCalForm(const TKalenderContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
  setProperty("HelpContext", 3640);
  setObjectName("CalForm");
  setWindowTitle("Kalender");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  // Creation values; showing replaces them by the stored layout.
  cal_.FontScale = 3;
  cal_.Cols = 3;
  cal_.Rows = 3;
  cal_.Transparency = 1;
  cal_.CalDate = ctx_.Today();
  cal_.SetFirstShownIndex(TCalendarModel::MonthIndexOf(ctx_.Today()));
  dayFont_ = QFont("Arial", 10);
  titleFont_ = QFont("Arial", 16);
  smallFont_ = QFont("Arial", 8);
  weekFont_ = QFont("Small Fonts", 6);

  CCV = Named<QLabel>(this, "CCV");
  CCV->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  TBPanel = Named<QWidget>(this, "TBPanel");
  TrackBar = new TMyTrackBar(TBPanel);
  TrackBar->OnChange = [this]() { TrackBarChange(); };
  TBCV = Named<QLabel>(TBPanel, "TBCV");

  DateLabelPanel = Named<QWidget>(this, "DateLabelPanel");
  FeestdagLabel = Named<QLabel>(DateLabelPanel, "FeestdagLabel", "-");
  FeestdagLabel->setAlignment(Qt::AlignCenter);
  Feestdaglabel2 = Named<QLabel>(DateLabelPanel, "Feestdaglabel2", "-");
  Feestdaglabel2->setAlignment(Qt::AlignCenter);
  SelBut = Named<QPushButton>(DateLabelPanel, "SelBut");
  SelBut->setToolTip("De geselecteerde datum bevestigen <ENTER>");
  TodayBut = Named<QPushButton>(DateLabelPanel, "TodayBut");
  TodayBut->setToolTip("Spring naar de huidige datum <HOME>");
  DateCalcBut = Named<QPushButton>(DateLabelPanel, "DateCalcBut", "+/-");
  DateCalcBut->setToolTip("Datum berekeningen");
  SBL = Named<QToolButton>(DateLabelPanel, "SBL");
  SBL->setArrowType(Qt::LeftArrow);
  SBL->setAutoRaise(true);
  SBR = Named<QToolButton>(DateLabelPanel, "SBR");
  SBR->setArrowType(Qt::RightArrow);
  SBR->setAutoRaise(true);
  SettingsBut = Named<QToolButton>(DateLabelPanel, "SettingsBut");
  SettingsBut->setText("\u2261");
  SettingsBut->setAutoRaise(true);
  // The window sees every key first; its buttons are worked with the mouse.
  for (QWidget* w : std::initializer_list<QWidget*>{SelBut, TodayBut, DateCalcBut, SBL, SBR, SettingsBut})
    w->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);

  connect(SelBut, &QPushButton::clicked, this, [this]() { SelButClick(); });
  connect(TodayBut, &QPushButton::clicked, this, [this]() { SelectDate(ctx_.Today(), true, false); });
  connect(DateCalcBut, &QPushButton::clicked, this, [this]() { ShowDateCalculator(ctx_, cal_.CalDate); });
  // The arrows move the slider by one page of months instead of changing the model, so the change
  // takes the same route through TrackBarChange as a move of the slider itself.
  connect(SBL, &QToolButton::clicked, this, [this]() { TrackBar->setValue(TrackBar->value() - cal_.PageMonths()); });
  connect(SBR, &QToolButton::clicked, this, [this]() { TrackBar->setValue(TrackBar->value() + cal_.PageMonths()); });
  connect(SettingsBut, &QToolButton::clicked, this, [this]() {
    PopupMenu1->popup(SettingsBut->mapToGlobal(QPoint(SettingsBut->width() + 10, 0)));
  });

  BuildMenu();

  // Last, once every member is set: no filter sees the window half-built.
  CCV->installEventFilter(this);
}

// Time parts are dropped, so the last day counts in full and the comparisons in PaintCell work on
// whole days.
void TCalForm::SetRange(TDateTime minDate, TDateTime maxDate) {
  cal_.CalMinDate = DateOf(minDate);
  cal_.CalMaxDate = DateOf(maxDate);
}

// Qt hides a visible window when its flags change, so the mode has to be set before showing, as
// the picker constructor does.
void TCalForm::SetPickerMode(bool picker) {
  cal_.PickerMode = picker;
  setWindowFlags(picker ? (Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
                        : (Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint));
}

void TCalForm::BuildMenu() {
  PopupMenu1 = Named<QMenu>(this, "PopupMenu1");
  // Builds one submenu of exclusive choices whose values count up from `first`: "Normaal" is the
  // third entry from 1 and gives FontScale 3, while "Uit" gives Transparency 0. Each action stores
  // its value as data, which TickMenu compares with the model. `take` is captured by value because
  // the actions outlive this call.
  const auto numbered = [this](const QString& title, const QStringList& entries, int first,
                               std::function<void(int)> take) {
    QMenu* menu = PopupMenu1->addMenu(title);
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < entries.size(); ++i) {
      QAction* a = menu->addAction(entries[i]);
      a->setCheckable(true);
      a->setData(first + i);
      group->addAction(a);
      connect(a, &QAction::triggered, this, [take, value = first + i]() { take(value); });
    }
    return menu;
  };
  colsMenu_ = numbered("Kolommen", {"1", "2", "3", "4"}, 1, [this](int v) {
    cal_.Cols = v;
    ApplyLayout();
  });
  rowsMenu_ = numbered("Rijen", {"1", "2", "3", "4"}, 1, [this](int v) {
    cal_.Rows = v;
    ApplyLayout();
  });
  fontMenu_ = numbered("Font grootte", {"Kleiner", "Klein", "Normaal", "Groot"}, 1, [this](int v) {
    cal_.FontScale = v;
    ApplyLayout();
  });
  // No new layout is needed here: the value is used by changeEvent, the next time the window gains
  // or loses activation.
  transparencyMenu_ = numbered("Transparantie", {"Uit", "1", "2", "3"}, 0,
                               [this](int v) { cal_.Transparency = static_cast<uint8_t>(v); });
  PopupMenu1->addAction("Feestdagen", this, [this]() { ShowFeestdagenEditor(); });
}

// setChecked does not emit triggered, so ticking the entries does not run their handlers and
// cannot start another layout. A picker does not offer the transparency menu.
void TCalForm::TickMenu() {
  const auto tick = [](QMenu* menu, int value) {
    for (QAction* a : menu->actions()) a->setChecked(a->data().toInt() == value);
  };
  tick(colsMenu_, cal_.Cols);
  tick(rowsMenu_, cal_.Rows);
  tick(fontMenu_, cal_.FontScale);
  tick(transparencyMenu_, cal_.Transparency);
  transparencyMenu_->menuAction()->setVisible(!cal_.PickerMode);
}

// A visible window is hidden and nothing else happens. Otherwise the range is renewed and the
// selection goes back to today before show(), whose show event then reads the layout and paints
// through FormShow.
void TCalForm::ToggleCalendar(int firstYear, int selBoekjaar) {
  if (isVisible()) {
    hide();
    return;
  }
  TDateTime lo = 0, hi = 0;
  TCalendarModel::WindowRange(firstYear, selBoekjaar, lo, hi);
  SetRange(lo, hi);
  SetCalDate(ctx_.Today());
  // The range is the book's as it is now: nothing told while hidden is left to follow.
  if (refill_) refill_->Refilled();
  show();
}

// Keeps a pointer to the book, which therefore has to outlive the window. Changes to its settings
// or years, or its replacement, lead to RefillAfterChange. The other constructors leave refill_
// empty, which is why ToggleCalendar tests it.
TCalForm::TCalForm(const TKalenderContext& context, const Book& book, std::function<int()> selBoekjaar,
                   QWidget* parent)
    : TCalForm(context, parent) {
  book_ = &book;
  selBoekjaar_ = std::move(selBoekjaar);
  refill_.emplace(this, book, TBookConcerns{.Settings = true, .Years = true, .Replaced = true},
                  [this](const TBookChanges&) { RefillAfterChange(); });
}

TCalForm::TCalForm(const TKalenderContext& context, const TCalPickerStart& start, QWidget* parent)
    : TCalForm(context, parent) {
  SetPickerMode(true);
  SetCalDate(start.Date);
  SetRange(start.MinDate, start.MaxDate);
  if (start.HideDateCalcBut) DateCalcBut->hide();
}

TCalForm::~TCalForm() = default;

// Takes the range from the book again and pulls the selected date inside it: if the range now ends
// on 31 December 2024, a selection of 5 March 2025 becomes 31 December 2024. Without a
// selBoekjaar_ callback the last year of the book is used. FormShow then redoes the layout and the
// painting.
void TCalForm::RefillAfterChange() {
  TDateTime lo = 0, hi = 0;
  TCalendarModel::WindowRange(book_->FirstBoekjaar, selBoekjaar_ ? selBoekjaar_() : book_->LastBoekjaar, lo, hi);
  SetRange(lo, hi);
  SetCalDate(std::clamp(cal_.CalDate, cal_.CalMinDate, cal_.CalMaxDate));
  FormShow();
}

// Runs a picker on the stack and writes `date` only after acceptance. done() turns each result of
// a picker into Accepted, so Escape also hands over the selected date. The result is clamped to
// whole days within the range, and `topLeft` is only a wish, since FormShow may shift the window
// to fit the screen.
bool TCalForm::PickDate(const TKalenderContext& context, const QPoint& topLeft, TDateTime& date, TDateTime minDate,
                        TDateTime maxDate, bool hideDateCalcBut, QWidget* parent) {
  TCalForm picker(context, {date, minDate, maxDate, hideDateCalcBut}, parent);
  picker.move(topLeft);
  if (picker.exec() != QDialog::Accepted) return false;
  date = std::clamp(picker.CalDate(), DateOf(minDate), DateOf(maxDate));
  return true;
}

void TCalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Runs at each show and after a change of the book. The order matters: the layout and the colours
// must be in place before ApplyLayout, which measures and paints with them, and the window must
// have its new size before it is fitted to the screen.
void TCalForm::FormShow() {
  TFeestdagen& table = *ctx_.Feestdagen;
  CalendarSettings& fds = *ctx_.FeestdagSettings;
  // The holidays are loaded once and shared through the context. If the configured file is not a
  // regular file, the one in the settings folder takes its place, provided it exists. The
  // error_code overloads keep an unreadable path from throwing.
  if (!table.FeestdagenLoaded) {
    LoadFeestdagen(table, fds, ctx_.Fs);
    std::error_code ec;
    const std::string shipped = ctx_.SettingsDir + "Feestdagen.txt";
    if (!std::filesystem::is_regular_file(fds.StandaardFeestdagBestand, ec) &&
        std::filesystem::is_regular_file(shipped, ec))
      fds.StandaardFeestdagBestand = shipped;
  }
  cal_.TakeLayout(*ctx_.Opties);
  colors_ = TCalColors::For(ctx_.DarkStyle, ctx_.ThemeText, ctx_.ThemeMenuHighlight, ctx_.ThemeWindow,
                            FromQColor(palette().color(QPalette::WindowText)));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(colors_.Background));
  pal.setColor(QPalette::WindowText, ToQColor(colors_.FontColor));
  setPalette(pal);
  cal_.SetUpTrack();
  cal_.PlaceFirstShownMonth(ctx_.Today());
  ApplyLayout();
  // Keep the whole window on the screen.
  if (QScreen* s = screen()) {
    const QRect work = s->availableGeometry();
    QRect g = frameGeometry();
    // Shifts by the overshoot: with a work area ending at 1919 and a frame ending at 2000 the
    // window moves 81 pixels to the left.
    if (g.right() > work.right()) g.moveRight(work.right());
    if (g.bottom() > work.bottom()) g.moveBottom(work.bottom());
    if (g.topLeft() != frameGeometry().topLeft()) move(g.topLeft());
  }
  TickMenu();
  raise();
}

// Derives each size from the fonts and the numbers of columns and rows, and has to run again when
// one of these changes. With three columns of 200 pixels the picture is 615 wide, the slider panel
// starts at 610 and the window is 705 wide.
void TCalForm::ApplyLayout() {
  dayFont_.setPointSize(cal_.DayFontSize());
  titleFont_.setPointSize(cal_.TitleFontSize());
  const QFontMetrics day(dayFont_), title(titleFont_);
  geom_ = TCalGeometry::Measure(day.horizontalAdvance("Ma"), day.height(), title.height(),
                                title.horizontalAdvance("September-2222"), cal_.Cols);
  const int picHeight = cal_.Rows * geom_.BlockHeight + 10;
  const int picWidth = cal_.Cols * geom_.BlockWidth + 15;
  const int width = cal_.Cols * geom_.BlockWidth + 10 + kTrackPanelWidth + 5;
  setFixedSize(width, picHeight + geom_.StripHeight);
  // A new QImage has undefined content; PaintAll at the end of this method fills it before it is
  // shown.
  picture_ = QImage(picWidth, picHeight, QImage::Format_RGB32);
  CCV->setGeometry(0, 0, picWidth, picHeight);
  TBPanel->setGeometry(cal_.Cols * geom_.BlockWidth + 10, 0, kTrackPanelWidth, picHeight);
  // The picture runs 5 pixels under the panel, so the panel has to lie on top.
  TBPanel->raise();
  TrackBar->setGeometry(0, 10, kTrackWidth, picHeight - 20);
  TBCV->setGeometry(kTrackWidth, 0, kTrackPanelWidth - kTrackWidth, picHeight);
  DateLabelPanel->setGeometry(0, picHeight, width, geom_.StripHeight);
  PlaceStrip();
  SetUpTrackBar();
  SyncTrackBar();
  PaintAll();
}

// The four small buttons keep their place at the right and the date buttons share what is left. At
// a width of 705 they start at 603, each date button gets the maximum of 185 and the second starts
// at 200. At 300 they start at 198, the halves shrink to 91 and the second starts at 106.
void TCalForm::PlaceStrip() {
  const int w = DateLabelPanel->width();
  const int buttonsLeft = w - 4 * kSmallButton - 6;
  int x = buttonsLeft;
  for (QWidget* b : std::initializer_list<QWidget*>{SBL, SBR, DateCalcBut, SettingsBut}) {
    b->setGeometry(x, 2, kSmallButton - 2, 22);
    x += kSmallButton;
  }
  // One column has no room for two halves, so the parts are stacked and the holiday label of today
  // is left out.
  if (cal_.Cols == 1) {
    SelBut->setGeometry(8, 2, buttonsLeft - 12, 22);
    FeestdagLabel->setGeometry(8, 24, w - 16, 18);
    TodayBut->setGeometry(8, 41, buttonsLeft - 12, 22);
    Feestdaglabel2->hide();
  } else {
    const int half = std::min(185, (buttonsLeft - 16) / 2);
    const int todayLeft = std::min(200, 8 + half + 7);
    SelBut->setGeometry(8, 2, half, 25);
    TodayBut->setGeometry(todayLeft, 2, half, 25);
    FeestdagLabel->setGeometry(8, 28, half, 20);
    Feestdaglabel2->setGeometry(todayLeft, 28, half, 20);
    Feestdaglabel2->setVisible(Feestdaglabel2->text() != "-");
  }
}

void TCalForm::SetUpTrackBar() {
  // Changing the limits can make Qt clamp the value and signal a change; blocking that keeps the
  // first month shown from moving during the setup.
  QSignalBlocker block(TrackBar);
  TrackBar->setMinimum(0);
  TrackBar->setMaximum(cal_.TrackMax());
  TrackBar->setTickInterval(cal_.TrackFrequency());
  DrawTrackLabels();
}

// Uses the position and height of the slider to line the labels up with it, so it must run after
// ApplyLayout has placed both. drawText wants a baseline, hence the ascent added to the top of
// each label.
void TCalForm::DrawTrackLabels() {
  QPixmap pm(TBCV->size());
  pm.fill(ToQColor(colors_.Background));
  QPainter p(&pm);
  p.setFont(smallFont_);
  p.setPen(ToQColor(colors_.SmallFont));
  const QFontMetrics fm(smallFont_);
  for (const TCalTrackLabel& l : CalendarTrackLabels(cal_, TrackBar->y(), TrackBar->height(), fm.height()))
    p.drawText(QPoint(0, l.Y + fm.ascent()), QStr(l.Text));
  p.end();
  TBCV->setPixmap(pm);
}

// Moves the slider after the model, the reverse of TrackBarChange. The blocked signal and the
// updated LastPosition keep this move from coming back as a user's scroll.
void TCalForm::SyncTrackBar() {
  QSignalBlocker block(TrackBar);
  TrackBar->setValue(cal_.TrackPositionOfFirstMonth());
  TrackBar->LastPosition = TrackBar->value();
}

// During a drag only the hint with the month follows the slider, which spares a full repaint at
// each step. Other moves set the first month and paint at once. An unchanged position is ignored.
void TCalForm::TrackBarChange() {
  const int position = TrackBar->value();
  if (position == TrackBar->LastPosition) return;
  const int first = cal_.FirstIndexForTrack(position);
  if (TrackBar->Dragging) {
    // Estimates the middle of the thumb, with 10 pixels left free at both ends: for a slider at y
    // 10, 400 high and at position 50 of 100 this gives 10 + 190 + 10 = 210. The lower bound of 1
    // prevents a division by zero when the maximum is 0.
    const int thumbY = TrackBar->y() + (TrackBar->height() - 20) * position / std::max(1, TrackBar->maximum()) + 10;
    QToolTip::showText(TBPanel->mapToGlobal(QPoint(kTrackWidth, thumbY)), QStr(CalendarTrackHint(first)), TBPanel);
  } else {
    QToolTip::hideText();
    cal_.SetFirstShownIndex(first);
    PaintAll();
  }
  TrackBar->LastPosition = position;
}

void TCalForm::PaintAll() {
  // Before the first ApplyLayout there is no picture to paint on.
  if (picture_.isNull()) return;
  picture_.fill(ToQColor(colors_.Background));
  QPainter p(&picture_);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int r = 0; r < cal_.Rows; ++r)
    for (int c = 0; c < cal_.Cols; ++c)
      PaintBlock(p, kCalMargin + c * geom_.BlockWidth, kCalMargin + r * geom_.BlockHeight, cal_.BlockIndex(c, r));
  p.end();
  CCV->setPixmap(QPixmap::fromImage(picture_));
  UpdateStripLabels();
}

void TCalForm::PaintBlock(QPainter& p, int x, int y, int monthIndex) {
  // Months are numbered through as year * 12 + month - 1, so 24306 is month 7 of 2025.
  const int year = monthIndex / 12, month = monthIndex % 12 + 1;
  if (monthIndex == TCalendarModel::MonthIndexOf(ctx_.Today()))
    p.fillRect(QRect(QPoint(x - 5, y - 5), QPoint(x + geom_.BlockWidth - 15, y + geom_.BlockHeight)),
               ToQColor(colors_.CurrentMonth));
  p.setFont(titleFont_);
  p.setPen(ToQColor(colors_.FontColor));
  p.drawText(QRect(x, y, geom_.BlockWidth, geom_.TitleHeight), Qt::AlignLeft | Qt::AlignTop,
             QStr(CalendarMonthTitle(year, month)));

  const int namesY = y + geom_.TitleHeight;
  p.setPen(ToQColor(colors_.DayNames));
  for (int k = 0; k < 7; ++k) {
    QFont f = dayFont_;
    f.setBold(k >= 5);
    p.setFont(f);
    p.drawText(QRect(x + k * geom_.CellWidth, namesY, geom_.CellWidth, geom_.CellHeight), Qt::AlignCenter,
               QStr(CalendarDayName(k + 1)));
  }

  const std::vector<TCalCell> cells = TCalendarModel::MonthCells(year, month);
  // The block's background is already there, so the cells are drawn without their own; filling it
  // again is for RepaintCell.
  for (const TCalCell& cell : cells) PaintCell(p, x, y, cell, false);

  p.setFont(weekFont_);
  p.setPen(ToQColor(colors_.WeekNumbers));
  const int weekX = x + 7 * geom_.CellWidth;
  p.drawText(QRect(weekX, namesY, geom_.BlockWidth - 7 * geom_.CellWidth, geom_.CellHeight),
             Qt::AlignLeft | Qt::AlignVCenter, "Wk");
  const std::vector<int> weeks = TCalendarModel::WeekNumbers(year, month);
  for (int row = 0; row < static_cast<int>(weeks.size()); ++row) {
    // The first row below the title holds the day names, so week row 0 lies one cell lower.
    const int rowY = namesY + (row + 1) * geom_.CellHeight;
    p.drawText(QRect(weekX + 3, rowY, geom_.BlockWidth - 7 * geom_.CellWidth, geom_.CellHeight),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(weeks[static_cast<std::size_t>(row)]));
  }
}

// Draws in layers: background, holiday colour, the frames and finally the number, so that nothing
// covers the number. Days of neighbouring months get neither colour nor frames, which keeps a date
// from being marked twice when two adjoining months both show it.
void TCalForm::PaintCell(QPainter& p, int blockX, int blockY, const TCalCell& cell, bool withBackground) {
  const QRect r(blockX + cell.Col * geom_.CellWidth, blockY + geom_.TitleHeight + (cell.Row + 1) * geom_.CellHeight,
                geom_.CellWidth, geom_.CellHeight);
  const TDateTime today = ctx_.Today();
  if (withBackground)
    p.fillRect(r, ToQColor(TCalendarModel::MonthIndexOf(cell.Date) == TCalendarModel::MonthIndexOf(today)
                               ? colors_.CurrentMonth
                               : colors_.Background));
  if (cell.InMonth) {
    if (ctx_.FeestdagSettings->FeestdagenInKalender) {
      const int32_t kleur = FeestdagKleur(*ctx_.FeestdagSettings,
                                          GetFeestdagTypeOnDate(*ctx_.Feestdagen, *ctx_.FeestdagSettings, cell.Date));
      // A negative colour means that this day gets no fill.
      if (kleur >= 0) p.fillRect(r, ToQColor(kleur));
    }
    p.setBrush(Qt::NoBrush);
    if (cell.Date == today) {
      p.setPen(QPen(Qt::red, 2));
      p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (cell.Date == cal_.CalDate) {
      p.setPen(QPen(ToQColor(colors_.Selection), 2));
      // Inset further than the red frame of today, so both remain visible when today is selected.
      p.drawRect(r.adjusted(3, 2, -3, -2));
    }
  }
  int32_t color = cell.InMonth ? colors_.DayNumbers : colors_.NeighbourDays;
  // Overrides both normal colours; the first and last day of the range themselves still count as
  // inside.
  if (cell.Date < cal_.CalMinDate || cell.Date > cal_.CalMaxDate) color = kCalOutOfRangeColor;
  QFont f = dayFont_;
  f.setBold(cell.Col >= 5);
  p.setFont(f);
  p.setPen(ToQColor(color));
  p.drawText(r, Qt::AlignCenter, QString::number(DayOf(cell.Date)));
}

// Redraws a day in its own month, background included, because the old selection frame has to be
// erased. A date that CellRect cannot place is skipped. It changes picture_ alone; the caller has
// to copy that to CCV.
void TCalForm::RepaintCell(TDateTime date) {
  int x = 0, y = 0;
  if (!cal_.CellRect(date, geom_, x, y)) return;
  // Blocks are counted row by row: with three columns, block 4 is in column 1 of row 1, both
  // counted from 0.
  const int block = TCalendarModel::MonthIndexOf(date) - cal_.FirstShownIndex();
  const int blockX = kCalMargin + (block % cal_.Cols) * geom_.BlockWidth;
  const int blockY = kCalMargin + (block / cal_.Cols) * geom_.BlockHeight;
  const int index = TCalendarModel::MonthIndexOf(date);
  for (const TCalCell& cell : TCalendarModel::MonthCells(index / 12, index % 12 + 1))
    if (cell.Date == DateOf(date)) {
      QPainter p(&picture_);
      PaintCell(p, blockX, blockY, cell, true);
    }
}

void TCalForm::UpdateStripLabels() {
  const TDateTime today = ctx_.Today();
  TodayBut->setText(QStr(LongDateCaption(today, ctx_.Fs)));
  SelBut->setText(QStr(LongDateCaption(cal_.CalDate, ctx_.Fs)));
  const CalendarSettings& fds = *ctx_.FeestdagSettings;
  if (!fds.FeestdagenInKalender) return;
  const int nr = FindFeestdag(*ctx_.Feestdagen, fds, cal_.CalDate);
  FeestdagLabel->setText(nr ? QStr(ctx_.Feestdagen->Item(nr).Omschrijving) : QString());
  FeestdagLabel->setVisible(nr != 0);
  // The text "-" marks that no holiday has been filled in for today; PlaceStrip tests the same
  // text to decide whether the label shows. Once a description is in it, the lookup is not
  // repeated.
  if (cal_.Cols > 1 && Feestdaglabel2->text() == "-") {
    const int todayNr = FindFeestdag(*ctx_.Feestdagen, fds, today);
    if (todayNr) Feestdaglabel2->setText(QStr(ctx_.Feestdagen->Item(todayNr).Omschrijving));
    Feestdaglabel2->setVisible(todayNr != 0);
  }
}

// The model decides what the new date changes on screen. If only cells change, the old and new one
// are redrawn, and the picture and captions are refreshed here because PaintAll is not called. For
// a full change the slider is synchronised first; with `repaint` false the painting is left to the
// caller.
void TCalForm::SelectDate(TDateTime date, bool repaint, bool page) {
  const TCalendarModel::TSelectResult r = cal_.SelectDate(date, page, ctx_.Fs);
  if (r.Repaint == TCalendarModel::TRepaint::Cells) {
    RepaintCell(r.OldDate);
    RepaintCell(r.NewDate);
    CCV->setPixmap(QPixmap::fromImage(picture_));
    UpdateStripLabels();
  } else if (r.Repaint == TCalendarModel::TRepaint::All) {
    SyncTrackBar();
    if (repaint) PaintAll();
  }
}

void TCalForm::SelButClick() {
  if (cal_.PickerMode)
    done(QDialog::Accepted);
  else
    SelectDate(cal_.CalDate, true, false);
}

// Returns true for a key it has used, so that keyPressEvent passes on just the others. Escape goes
// through close(), which in a visible QDialog ends in done() and so also stores the layout.
bool TCalForm::HandleKey(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  TCalKey key;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: SelButClick(); return true;
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Left: key = TCalKey::Left; break;
    case Qt::Key_Right: key = TCalKey::Right; break;
    case Qt::Key_Up: key = TCalKey::Up; break;
    case Qt::Key_Down: key = TCalKey::Down; break;
    case Qt::Key_PageUp: key = TCalKey::PageUp; break;
    case Qt::Key_PageDown: key = TCalKey::PageDown; break;
    case Qt::Key_Home: key = TCalKey::Home; break;
    default: return false;
  }
  bool page = false;
  // KeyDate also fills `page`, which SelectDate needs along with the date.
  const TDateTime next = cal_.KeyDate(key, ctrl, ctx_.Today(), page);
  SelectDate(next, true, page);
  return true;
}

void TCalForm::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

void TCalForm::CalMouseUp(const QPoint& pos) {
  const std::optional<TDateTime> date = cal_.DateAt(pos.x(), pos.y(), geom_);
  if (!date) return;
  SelectDate(*date, true, true);
  UpdateStripLabels();
  // Noted only after a click on a date, since CalDoubleClick relies on it.
  lastClickTime_ = ctx_.Now();
}

void TCalForm::CalDoubleClick() {
  // Times are in days, so 1/86400 is one second. A double click confirms only within a second of a
  // click that hit a date; a negative time counts as no such click.
  if (lastClickTime_ >= 0 && ctx_.Now() - lastClickTime_ < 1.0 / 86400.0) SelButClick();
}

bool TCalForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CCV) {
    if (event->type() == QEvent::MouseButtonRelease) {
      CalMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      CalDoubleClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TCalForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange)
    setWindowOpacity(isActiveWindow() ? 1.0 : InactiveOpacity(cal_.Transparency));
  QDialog::changeEvent(event);
}

void TCalForm::done(int result) {
  cal_.StoreLayout(*ctx_.Opties);
  // However a picker is closed, the caller takes the date selected at that moment.
  QDialog::done(cal_.PickerMode ? QDialog::Accepted : result);
}

void TCalForm::ShowFeestdagenEditor() {
  // A picker stays up under the editor: hiding it would end its modal run.
  const bool floating = !cal_.PickerMode;
  if (floating) hide();
  {
    TEditFeestdagenForm editor(ctx_, this);
    editor.exec();
  }
  // Reloads only if the table is no longer marked as loaded after the editor has closed, so the
  // painting below has holidays to work with.
  if (!ctx_.Feestdagen->FeestdagenLoaded) LoadFeestdagen(*ctx_.Feestdagen, *ctx_.FeestdagSettings, ctx_.Fs);
  PaintAll();
  if (floating) show();
}

}  // namespace kv
