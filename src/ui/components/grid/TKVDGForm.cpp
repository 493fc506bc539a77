// The filter dialog of a grid column. It is laid out with English captions; the Dutch texts the
// user sees are set by each control's Tag when the dialog shows.
#include "ui/components/grid/TKVDGForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/TFormHost.h"

namespace kv {

namespace detail {
namespace {

// The Dutch captions, by Tag 100..120.
const char* const kFilterCaptions[] = {
    "Nummers",                                     // 100
    "Tekst",                                       // 101
    "Min-Max",                                     // 102
    "Tekst zoeken",                                // 103
    "Unieke waarden",                              // 104
    "Samenvatting gefilterde data",                // 105
    "Minimum:",                                    // 106
    "Maximum:",                                    // 107
    "Aantal geldige waarden:",                     // 108
    "Gemiddelde:",                                 // 109
    "Standaard deviatie:",                         // 110
    "Min-Max gebaseerd op alfabetische volgorde",  // 111
    "Alle selecteren",                             // 112
    "Geen selecteren",                             // 113
    "Toepassen",                                   // 114
    "Filter Verwijderen",                          // 115
    "Annuleren",                                   // 116
    "Alle laden",                                  // 117
    "Datum formaat",                               // 118
    "Alle filters verwijderen",                    // 119
    "Totaal:",                                     // 120
};
// A caption's place in kFilterCaptions is its Tag minus kFirstCaptionTag, so Tag 118 reads entry
// 18. The table and these two bounds must change together.
constexpr int kFirstCaptionTag = 100;
constexpr int kLastCaptionTag = 120;

// Stores the Tag as a dynamic property, which ApplyTagCaptions later looks up on every child
// widget. The widget is handed back so that the call can wrap its creation.
template <class W>
W* Tagged(W* w, int tag) {
  w->setProperty("Tag", tag);
  return w;
}

// A small calendar leaf: a red band over a white page with the days as dots.
QIcon CalendarIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(1, 2, 14, 13), Qt::white);
  p.fillRect(QRect(1, 2, 14, 4), QColor(200, 40, 40));
  p.setPen(QColor(90, 90, 90));
  p.drawRect(QRect(1, 2, 13, 12));
  // Three rows at y 8, 10 and 12 with dots at x 3, 6, 9 and 12.
  for (int y = 8; y <= 12; y += 2)
    for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
  return QIcon(pm);
}

QPushButton* KVDGFormButton(const char* name, const char* caption, int tag, QWidget* parent) {
  QPushButton* b = Tagged(WithName(new QPushButton(caption, parent), name), tag);
  // In a QDialog a push button is auto-default, so Enter could press it. Here Enter in an edit
  // moves the focus on, so no button may claim it.
  b->setAutoDefault(false);
  return b;
}

}  // namespace
}  // namespace detail

// Builds all three pages, whichever will be used, and ends on the text data type. The dialog
// applies no filter itself: it closes with a result code, and DialogRecord gives what was filled
// in. `calendar` may be null, in which case the calendar button stays hidden; otherwise the
// pointer is kept and must stay valid as long as the dialog uses it.
TKVDGForm::TKVDGForm(const TFormatSettings& fs, TDateTime today, const TKalenderContext* calendar, QWidget* parent)
    : QDialog(parent), fs_(fs), today_(today), calendar_(calendar) {
  setProperty("HelpContext", 5010);
  using detail::KVDGFormButton;
  using detail::Tagged;
  setObjectName("KVDGForm");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  PageControl1 = WithName(new QTabWidget(this), "PageControl1");
  // The pages start without a parent; addTab below takes them into the tab widget. Their Tags
  // stand for the tab captions, since a plain page has no text of its own.
  MinMaxSheet = Tagged(WithName(new QWidget, "MinMaxSheet"), 102);
  SearchSheet = Tagged(WithName(new QWidget, "SearchSheet"), 103);
  ValuesSheet = Tagged(WithName(new QWidget, "ValuesSheet"), 104);
  PageControl1->addTab(MinMaxSheet, "Min-Max");
  PageControl1->addTab(SearchSheet, "Text search");
  PageControl1->addTab(ValuesSheet, "Unique values");

  // Page "Min-Max".
  DTRadioGroup = WithName(new QGroupBox("Data type", MinMaxSheet), "DTRadioGroup");
  DTNumbers = WithName(new QRadioButton("Numbers", DTRadioGroup), "DTNumbers");
  DTText = WithName(new QRadioButton("Text", DTRadioGroup), "DTText");
  DTDate = WithName(new QRadioButton("Date", DTRadioGroup), "DTDate");
  // The buttons' ids are the fdt values themselves, so the checked id is the data type and needs
  // no translation.
  dataTypes_ = new QButtonGroup(this);
  dataTypes_->addButton(DTNumbers, fdtNumbers);
  dataTypes_->addButton(DTText, fdtText);
  dataTypes_->addButton(DTDate, fdtDates);
  auto* dtLayout = new QHBoxLayout(DTRadioGroup);
  dtLayout->addWidget(DTNumbers);
  dtLayout->addWidget(DTText);
  dtLayout->addWidget(DTDate);

  // Radio buttons with the same parent exclude each other. All six of these sit on MinMaxSheet, so
  // each pair gets a group of its own; without it, choosing one for the minimum would uncheck the
  // choice for the maximum.
  const auto pair = [this](const char* n1, const char* c1, const char* n2, const char* c2, QRadioButton*& b1,
                           QRadioButton*& b2) {
    b1 = WithName(new QRadioButton(QString::fromUtf8(c1), MinMaxSheet), n1);
    b2 = WithName(new QRadioButton(QString::fromUtf8(c2), MinMaxSheet), n2);
    auto* group = new QButtonGroup(this);
    group->addButton(b1);
    group->addButton(b2);
  };
  pair("MinRB", ">", "MinEqRB", "\xE2\x89\xA5", MinRB, MinEqRB);
  pair("MaxRB", "<", "MaxEqRB", "\xE2\x89\xA4", MaxRB, MaxEqRB);
  pair("IsRB", "=", "IsNotRB", "\xE2\x89\xA0", IsRB, IsNotRB);
  // To begin with, both bounds include their own value and the third edit asks for equality.
  MinEqRB->setChecked(true);
  MaxEqRB->setChecked(true);
  IsRB->setChecked(true);
  MinEdit = WithName(new QLineEdit(MinMaxSheet), "MinEdit");
  MaxEdit = WithName(new QLineEdit(MinMaxSheet), "MaxEdit");
  IsEdit = WithName(new QLineEdit(MinMaxSheet), "IsEdit");
  AlphabeticalLabel = Tagged(WithName(new QLabel("Min-Max based on alphabetical order", MinMaxSheet), "AlphabeticalLabel"), 111);
  DateLabel = Tagged(WithName(new QLabel("Date format", MinMaxSheet), "DateLabel"), 118);
  DateFormatLabel = WithName(new QLabel(MinMaxSheet), "DateFormatLabel");
  CalImg = WithName(new QToolButton(MinMaxSheet), "CalImg");
  CalImg->setIcon(detail::CalendarIcon());
  CalImg->setAutoRaise(true);
  CalImg->setFocusPolicy(Qt::NoFocus);  // the date edit keeps the focus
  CalImg->hide();

  StatGroup = Tagged(WithName(new QGroupBox("Summary filtered data", MinMaxSheet), "StatGroup"), 105);
  auto* statLayout = new QGridLayout(StatGroup);
  // Adds one line of the summary: the caption with its Tag, and the value's label, which is
  // returned. The value starts as "-", the text CalImgClick takes to mean that there is no value.
  // It can be selected with the mouse for copying.
  const auto statLine = [this, statLayout](int line, const char* caption, int tag, const char* name) {
    statLayout->addWidget(Tagged(new QLabel(caption, StatGroup), tag), line, 0);
    QLabel* value = WithName(new QLabel("-", StatGroup), name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statLayout->addWidget(value, line, 1);
    return value;
  };
  MinLab = statLine(0, "Minimum:", 106, "MinLab");
  MaxLab = statLine(1, "Maximum:", 107, "MaxLab");
  CntLab = statLine(2, "Valid values:", 108, "CntLab");
  AvgLab = statLine(3, "Average:", 109, "AvgLab");
  StdDevLab = statLine(4, "Standard deviation:", 110, "StdDevLab");
  TotLab = statLine(5, "Total:", 120, "TotLab");
  statLayout->setColumnStretch(1, 1);

  auto* minMax = new QGridLayout(MinMaxSheet);
  minMax->addWidget(DTRadioGroup, 0, 0, 1, 3);
  minMax->addWidget(MinRB, 1, 0);
  minMax->addWidget(MinEqRB, 1, 1);
  minMax->addWidget(MinEdit, 1, 2);
  minMax->addWidget(MaxRB, 2, 0);
  minMax->addWidget(MaxEqRB, 2, 1);
  minMax->addWidget(MaxEdit, 2, 2);
  minMax->addWidget(IsRB, 3, 0);
  minMax->addWidget(IsNotRB, 3, 1);
  minMax->addWidget(IsEdit, 3, 2);
  minMax->addWidget(CalImg, 1, 3);
  minMax->addWidget(AlphabeticalLabel, 4, 0, 1, 3);
  auto* dateLine = new QHBoxLayout;
  dateLine->addWidget(DateLabel);
  dateLine->addWidget(DateFormatLabel);
  dateLine->addStretch(1);
  minMax->addLayout(dateLine, 5, 0, 1, 3);
  minMax->addWidget(StatGroup, 6, 0, 1, 3);
  minMax->setColumnStretch(2, 1);

  // Page "Tekst zoeken".
  TSEdit1 = WithName(new QLineEdit(SearchSheet), "TSEdit1");
  TSEdit2 = WithName(new QLineEdit(SearchSheet), "TSEdit2");
  TSEdit3 = WithName(new QLineEdit(SearchSheet), "TSEdit3");
  // What the filter and the search look for is never kept.
  for (QLineEdit* e : {MinEdit, MaxEdit, IsEdit, TSEdit1, TSEdit2, TSEdit3}) ExemptFromCodePageNotice(e);
  NotCB1 = WithName(new QCheckBox("not", SearchSheet), "NotCB1");
  notCB2 = WithName(new QCheckBox("not", SearchSheet), "notCB2");
  NotCB3 = WithName(new QCheckBox("not", SearchSheet), "NotCB3");
  // Grouped in pairs for the same reason as on the first page: both and/or choices share
  // SearchSheet and must not uncheck each other. "and" is the starting choice.
  const auto andOr = [this](const char* andName, const char* orName, QRadioButton*& a, QRadioButton*& o) {
    a = WithName(new QRadioButton("and", SearchSheet), andName);
    o = WithName(new QRadioButton("or", SearchSheet), orName);
    auto* group = new QButtonGroup(this);
    group->addButton(a);
    group->addButton(o);
    a->setChecked(true);
  };
  andOr("andRB1", "OrRB1", andRB1, OrRB1);
  andOr("AndRB2", "OrRB2", AndRB2, OrRB2);
  auto* search = new QGridLayout(SearchSheet);
  search->addWidget(NotCB1, 0, 0);
  search->addWidget(TSEdit1, 0, 1, 1, 2);
  search->addWidget(andRB1, 1, 1);
  search->addWidget(OrRB1, 1, 2);
  search->addWidget(notCB2, 2, 0);
  search->addWidget(TSEdit2, 2, 1, 1, 2);
  search->addWidget(AndRB2, 3, 1);
  search->addWidget(OrRB2, 3, 2);
  search->addWidget(NotCB3, 4, 0);
  search->addWidget(TSEdit3, 4, 1, 1, 2);
  search->setRowStretch(5, 1);
  search->setColumnStretch(2, 1);

  // Page "Unieke waarden".
  CLB = WithName(new QListWidget(ValuesSheet), "CLB");
  // Each click turns one value on or off and leaves the others as they are, with no Ctrl key
  // needed.
  CLB->setSelectionMode(QAbstractItemView::MultiSelection);
  SelectAllButton = KVDGFormButton("SelectAllButton", "Select all", 112, ValuesSheet);
  SelectNoneButton = KVDGFormButton("SelectNoneButton", "Select none", 113, ValuesSheet);
  LoadAllButton = KVDGFormButton("LoadAllButton", "Load all", 117, ValuesSheet);
  LoadAllButton->setToolTip("Load all unique items. To save time, by default only the first 250 unique items are loaded.");
  auto* values = new QGridLayout(ValuesSheet);
  values->addWidget(CLB, 0, 0, 4, 1);
  values->addWidget(SelectAllButton, 0, 1);
  values->addWidget(SelectNoneButton, 1, 1);
  values->addWidget(LoadAllButton, 2, 1);
  values->setRowStretch(3, 1);

  // Bottom.
  ApplyButton = KVDGFormButton("ApplyButton", "Apply", 114, this);
  RemoveFilterButton = KVDGFormButton("RemoveFilterButton", "Remove filter", 115, this);
  CancelButton = KVDGFormButton("CancelButton", "Cancel", 116, this);
  RemoveAllButton = KVDGFormButton("RemoveAllButton", "Remove all filters", 119, this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ApplyButton);
  bottom->addWidget(RemoveFilterButton);
  bottom->addWidget(CancelButton);
  bottom->addWidget(RemoveAllButton);
  auto* main = new QVBoxLayout(this);
  main->addWidget(PageControl1);
  main->addLayout(bottom);

  // Each button ends the dialog with its own result code, and the code that opened it has to act
  // on that. Nothing in the dialog is changed or cleared by these four.
  connect(ApplyButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(RemoveFilterButton, &QPushButton::clicked, this, [this] { done(mrRemoveFilter); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(RemoveAllButton, &QPushButton::clicked, this, [this] { done(mrRemoveAllFilters); });
  connect(SelectAllButton, &QPushButton::clicked, CLB, &QListWidget::selectAll);
  connect(SelectNoneButton, &QPushButton::clicked, CLB, &QListWidget::clearSelection);
  connect(CalImg, &QToolButton::clicked, this, [this] { CalImgClick(); });
  connect(LoadAllButton, &QPushButton::clicked, this, [this] {
    // The selection is dropped before closing, so a DialogRecord taken afterwards has no Items
    // from the shorter list.
    CLB->clearSelection();
    done(mrLoadAll);
  });
  // Another data type: the grid opens the dialog again for it.
  connect(dataTypes_, &QButtonGroup::idClicked, this, [this](int id) {
    // idClicked comes from the user's clicks only, not from the setChecked in SetDataTypeIndex, so
    // setting the type from code never closes the dialog. Clicking the type that is already set
    // does nothing either.
    if (id != dataType_) done(mrDataTypeChanged);
  });

  // Needs the type buttons and the labels, so it can't move up before they are made.
  SetDataTypeIndex(fdtText);
  // Today's date, written in the short date format, serves as an example of how a date is to be
  // typed.
  DateFormatLabel->setText(QStr(FormatDateTime(fs_.ShortDateFormat, today_, fs_)));

  // Last, once every member is set: no filter sees the window half-built.
  for (QLineEdit* e : {MinEdit, MaxEdit, IsEdit, TSEdit1, TSEdit2, TSEdit3}) e->installEventFilter(this);
}

// checkedId is -1 while no button is checked; the type set last then counts.
int TKVDGForm::DataTypeIndex() const {
  const int id = dataTypes_->checkedId();
  return id < 0 ? dataType_ : id;
}

// dataType_ remembers the type the dialog was set to, and the click handler compares a click with
// it. An index without a button checks nothing.
void TKVDGForm::SetDataTypeIndex(int index) {
  dataType_ = index;
  if (QAbstractButton* b = dataTypes_->button(index)) b->setChecked(true);
  ShowTypeLabels();
}

int TKVDGForm::PageIndex() const { return PageControl1->currentIndex(); }
void TKVDGForm::SetPageIndex(int page) { PageControl1->setCurrentIndex(page); }

// The labels show ready-made texts. The whole record is kept as well, because CalImgClick needs
// its smallest and largest values as dates, not as texts.
void TKVDGForm::ShowStatistics(const TFilterColumnStats& stats) {
  stats_ = stats;
  MinLab->setText(QStr(stats.MinLab));
  MaxLab->setText(QStr(stats.MaxLab));
  AvgLab->setText(QStr(stats.AvgLab));
  StdDevLab->setText(QStr(stats.StdDevLab));
  CntLab->setText(QStr(stats.CntLab));
  TotLab->setText(QStr(stats.TotLab));
  MinLab->setToolTip(QStr(stats.MinHint));
  MaxLab->setToolTip(QStr(stats.MaxHint));
}

// Clearing the list also loses its selection, so SelectValues has to come after this.
void TKVDGForm::SetValueList(const std::vector<TFilterListItem>& items) {
  CLB->clear();
  for (const TFilterListItem& item : items) CLB->addItem(QStr(item.Text));
}

// Adds to the selection and clears nothing. Values are matched on their whole text, case included;
// a text that isn't in the list is skipped, and one that is in it more than once is selected at
// each place.
void TKVDGForm::SelectValues(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) {
    const QString q = QStr(t);
    for (int i = 0; i < CLB->count(); ++i)
      if (CLB->item(i)->text() == q) CLB->item(i)->setSelected(true);
  }
}

// The trimmed text is for the dialog's own checks, so an edit holding only spaces counts as empty.
// DialogRecord hands over the texts as typed.
std::string TKVDGForm::Text(const QLineEdit* edit) const { return Trim(StdStr(edit->text())); }

// Collects the controls of all three pages whatever page is in front; Page tells which one that
// was. The texts are neither checked nor converted here. Items follow the order of the list, not
// the order in which they were selected.
TKVDGFilterRec TKVDGForm::DialogRecord() const {
  TKVDGFilterRec d;
  d.Page = static_cast<uint8_t>(PageIndex());
  d.DataType = static_cast<uint8_t>(DataTypeIndex());
  d.MinText = StdStr(MinEdit->text());
  d.MaxText = StdStr(MaxEdit->text());
  d.IsText = StdStr(IsEdit->text());
  // The flags record the first button of each pair: ">" with 10 gives MinExclusive true, so 10
  // itself is left out, while the other button gives false.
  d.MinExclusive = MinRB->isChecked();
  d.MaxExclusive = MaxRB->isChecked();
  d.IsEqual = IsRB->isChecked();
  d.Not1 = NotCB1->isChecked();
  d.Not2 = notCB2->isChecked();
  d.Not3 = NotCB3->isChecked();
  d.And1 = andRB1->isChecked();
  d.And2 = AndRB2->isChecked();
  d.SearchText1 = StdStr(TSEdit1->text());
  d.SearchText2 = StdStr(TSEdit2->text());
  d.SearchText3 = StdStr(TSEdit3->text());
  for (int i = 0; i < CLB->count(); ++i)
    if (CLB->item(i)->isSelected()) d.Items.push_back(StdStr(CLB->item(i)->text()));
  d.ItemCount = static_cast<int32_t>(d.Items.size());
  return d;
}

void TKVDGForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TKVDGForm::FormShow() {
  ApplyTagCaptions();
  ShowTypeLabels();
  // Only the first page holds MinEdit. The focus coming in there also brings up the calendar
  // button when the column holds dates and there is a calendar.
  if (PageIndex() == 0) MinEdit->setFocus();
}

// Replaces the English captions by the Dutch ones. The two type buttons carry no Tag and get
// theirs directly. A widget without a Tag reads as 0 and is skipped, as is Tag 100 itself, because
// the test uses <=. DTDate has no Tag either and keeps its text.
void TKVDGForm::ApplyTagCaptions() {
  DTNumbers->setText(detail::kFilterCaptions[0]);
  DTText->setText(detail::kFilterCaptions[1]);
  for (QWidget* w : findChildren<QWidget*>()) {
    const int tag = w->property("Tag").toInt();
    if (tag <= detail::kFirstCaptionTag || tag > detail::kLastCaptionTag) continue;
    const QString caption = QString::fromUtf8(detail::kFilterCaptions[tag - detail::kFirstCaptionTag]);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(caption);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(caption);
    // indexOf gives -1 for whatever is not a page. For SearchSheet, with Tag 103, the tab gets
    // entry 3, "Tekst zoeken".
    const int page = PageControl1->indexOf(w);
    if (page >= 0) PageControl1->setTabText(page, caption);
  }
}

// Run again after the type changes and at each show, so that the hint under the edits fits the
// type: the alphabetical note for text, the date format for dates, neither for numbers.
void TKVDGForm::ShowTypeLabels() {
  const int type = DataTypeIndex();
  AlphabeticalLabel->setVisible(type == fdtText);
  DateLabel->setVisible(type == fdtDates);
  DateFormatLabel->setVisible(type == fdtDates);
}

// Sees the events of the six edits before they do. Only Enter is swallowed; the focus events still
// reach the edit, which needs them for its cursor. When the focus moves from one value edit to the
// next, the first one's FocusOut hides the calendar button and the second one's FocusIn shows it
// again.
bool TKVDGForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit != nullptr && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();  // Enter moves on, as Tab does
      return true;
    }
  }
  const bool valueEdit = edit == MinEdit || edit == MaxEdit || edit == IsEdit;
  if (valueEdit && event->type() == QEvent::FocusIn)
    CalImg->setVisible(calendar_ != nullptr && DataTypeIndex() == fdtDates);
  if (edit != nullptr && event->type() == QEvent::FocusOut) {
    // Leaving the edit for another control of the dialog, not for another window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Without this test, switching to another program or opening an edit's context menu would
    // already run the checks and bring up their warnings while the user is still typing.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (valueEdit) CalImg->hide();
      if (edit == MinEdit || edit == MaxEdit) MinMaxEditExit(edit);
      else if (edit == IsEdit) IsEditExit();
    }
  }
  return QDialog::eventFilter(watched, event);
}

// False (after the warning) when a date column's edit holds a text that is no date.
bool TKVDGForm::CheckDate(QLineEdit* edit) {
  if (DataTypeIndex() != fdtDates) return true;
  const std::string text = Text(edit);
  // An empty edit is fine, as it sets no condition. TextToDate's 0 is taken as "no date".
  if (text.empty() || TextToDate(text, fs_, today_) != 0) return true;
  ShowWarning(text + " is geen geldige datum!");
  return false;
}

// Runs when either bound is left and looks at both, as each may clash with the other. The minimum
// is compared with the maximum only for numbers and only when both are filled in. After that a
// bound and an "equal to" value can't stand together: the edit just left wins, so IsEdit is
// cleared here, while IsEditExit clears the bounds.
void TKVDGForm::MinMaxEditExit(QLineEdit* edit) {
  CheckDate(edit);
  if (DataTypeIndex() == fdtNumbers) {
    const std::string minText = Text(MinEdit);
    const std::string maxText = Text(MaxEdit);
    if (!minText.empty() && !maxText.empty()) {
      double minimum = 0, maximum = 0;
      // Each text is paired with the variable its number goes into, the minimum first. The first
      // text that is no number is reported and ends the method, so the user gets one message at a
      // time. With 10 and 5 both convert, and 10 > 5 brings the warning below.
      for (const auto& [text, value] : {std::pair{minText, &minimum}, std::pair{maxText, &maximum}}) {
        if (!TryStrToFloat(text, fs_, *value)) {
          ShowError("'" + text + "' is not a valid floating point value");
          return;
        }
      }
      if (minimum > maximum) ShowWarning("Het minimum is groter dan het maximum!");
    }
  }
  if (!Text(IsEdit).empty() && (!Text(MinEdit).empty() || !Text(MaxEdit).empty())) {
    ShowWarning("Een combinatie van filteren op \"Is (on)gelijk aan\" en Minimum en/of Maximum is niet mogelijk. "
                "Het \"Is (on)gelijk aan\" veld word gewist!");
    IsEdit->clear();
  }
}

// The mirror of MinMaxEditExit: the value just entered stays and both bounds go. Clearing them
// from code moves no focus, so their own exit check doesn't run.
void TKVDGForm::IsEditExit() {
  CheckDate(IsEdit);
  if (!Text(IsEdit).empty() && (!Text(MinEdit).empty() || !Text(MaxEdit).empty())) {
    ShowWarning("Een combinatie van filteren op \"Is (on)gelijk aan\" en Minimum en/of Maximum is niet mogelijk. "
                "De Minimum en Maximum velden worden gewist!");
    MinEdit->clear();
    MaxEdit->clear();
  }
}

// The calendar picks a date between the column's first and last, starting on the last.
void TKVDGForm::CalImgClick() {
  // A "-" means the column has no smallest or largest value, which leaves the calendar no range to
  // offer.
  if (calendar_ == nullptr || MinLab->text() == "-" || MaxLab->text() == "-") return;
  // The button never takes the focus, so the focus widget is still the edit the date is meant for.
  // With the focus anywhere else the click does nothing.
  auto* edit = qobject_cast<QLineEdit*>(focusWidget());
  if (edit != MinEdit && edit != MaxEdit && edit != IsEdit) return;
  TDateTime date = stats_.MaxValue;
  const QPoint beside = CalImg->mapToGlobal(QPoint(CalImg->width(), 0));
  // The edit changes only when PickDate returns true. The date is written with the same fs_ that
  // CheckDate reads it with when the edit is left.
  if (FormHost().PickDate(*calendar_, beside, date, stats_.MinValue, stats_.MaxValue, false, this))
    edit->setText(QStr(FormatDateTime(fs_.ShortDateFormat, date, fs_)));
}

}  // namespace kv
