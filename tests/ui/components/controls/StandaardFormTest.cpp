#include "ui/components/controls/TKZStandaardForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "ChartFoldersHost.h"
#include "KalenderFixture.h"
#include "GuiTestUtil.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/calendar/TDateDeltasForm.h"
#include "ui/components/controls/LargeWindow.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/WindowFit.h"
#include "ui/tools/notes/TMemoForm.h"

namespace kv {

namespace {

void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &e);
}
void Release(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &e);
}
void StandaardFormStroke(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Press(w, key, mods);
  Release(w, key, mods);
}

// A dialog with a text field and a drop-down list.
class TTestForm : public TKZStandaardForm {
public:
  explicit TTestForm(int tag, QWidget* owner = nullptr) : TKZStandaardForm(owner, tag) {
    setWindowTitle("Testvenster");
    Edit = new QLineEdit(this);
    Combo = new QComboBox(this);
    Combo->addItems({"een", "twee", "drie"});
    ClientLayout()->addWidget(Edit);
    ClientLayout()->addWidget(Combo);
  }
  QLineEdit* Edit;
  QComboBox* Combo;
};

// A window whose constructor raises events of its own (children added, a key in its field, a
// resize) and whose filter counts every call that comes before the constructor is done: such a
// call would read members that are not set yet.
class TProbeForm : public TKZStandaardForm {
public:
  TProbeForm() : TKZStandaardForm(nullptr, 0) {
    Edit = new QLineEdit(this);
    ClientLayout()->addWidget(Edit);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(Edit, &key);
    resize(300, 200);
    built = true;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!built) ++halfBuiltCalls;
    if (watched == Edit && event->type() == QEvent::KeyPress) ++editKeys;
    return TKZStandaardForm::eventFilter(watched, event);
  }
  QLineEdit* Edit = nullptr;
  bool built = false;
  int halfBuiltCalls = 0;
  int editKeys = 0;
};

QRect Centred(const QRect& area, int width, int height) {
  return QRect(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2, width, height);
}

class StandaardForm : public test::KalenderFixture {
protected:
  StandaardForm() : session(clock) {
    SetDefaultOptions(opties);
    session.SelBoekjaar = 2025;
    book.FirstBoekjaar = 2018;
    main.setWindowTitle("Kasvolo");
    main.resize(640, 480);
    windows.MainForm = &main;
    windows.FormData = &table_;
    windows.Opties = &opties;
    windows.session = &session;
    windows.book = &book;
    windows.Kalender = &context;
    windows.CalculatorActionChecked = [this](bool on) { calculatorAction = on; };
    InstallWindows(&windows);
  }
  ~StandaardForm() override {
    InstallWindows(nullptr);
    delete windows.Calculator;
    delete windows.Memo;
    delete windows.Calendar;
    delete DateDeltasForm();
  }

  void MakeToolWindows() {
    folders = std::make_unique<test::ChartFoldersHost>(test::ShareDir().string() + "/", "", Folder());
    SetToolWindows(new TCalcForm(&main), new TMemoForm(&main, &session), new TCalForm(context, &main));
  }
  std::string Folder() const { return dir.Path().string() + "/"; }

  // Runs `act` inside the modal dialog while it is shown, then closes it.
  void RunModal(TKZStandaardForm& form, std::function<void()> act) {
    test::WhenModalShows([&form, act](QWidget*) {
      act();
      form.reject();
    });
    form.exec();
  }

  Session session;
  Book book;
  TFormDataTable table_{};
  TKZWindows windows;
  QWidget main;
  bool calculatorAction = false;
  std::unique_ptr<test::ChartFoldersHost> folders;  // the calculator's conversions
};

}  // namespace

// Without a stored placement a dialog opens at the size of what it holds and a window marked
// large at the default share of the screen, both centred (they have no owner here); the placement
// the user gives either comes back at its next opening.
TEST_F(StandaardForm, FirstOpeningIsCentredAndThePlacementComesBack) {
  const QRect work = QApplication::primaryScreen()->availableGeometry();
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large window" : "dialog");
    table_ = TFormDataTable{};
    QSize expected;
    {
      TTestForm form(20);
      if (large) {
        MarkLargeWindow(&form);
        const TFormRect size = DefaultFormSize(20, {work.x(), work.y(), work.width(), work.height()});
        expected = QSize(size.Width, size.Height);
      } else {
        // What it holds: its fields, and its title in the window manager's title bar.
        expected = ContentSize(&form);
        EXPECT_GE(expected.width(), form.sizeHint().width());
        EXPECT_GE(expected.width(), TitleWidth(&form));
        EXPECT_LT(expected.width(), work.width() / 2) << "a dialog of two fields is small";
      }
      form.show();
      EXPECT_EQ(form.geometry(), Centred(work, expected.width(), expected.height()));
      test::SaveShot(&form, large ? "standaardform_large" : "standaardform");
      form.setGeometry(30, 40, 420, 300);
    }
    const TFormPlacement stored = GetFormPlacement(table_[19]);
    EXPECT_TRUE(stored.InUse);
    EXPECT_EQ(stored.Normal, (TFormRect{30 - work.x(), 40 - work.y(), 420, 300}));

    TTestForm again(20);
    again.show();
    EXPECT_EQ(again.geometry(), QRect(30, 40, 420, 300));
  }
}

// A window made and thrown away without showing (a chart whose data failed, a launcher that
// stopped) leaves the book's entry of its number as it was: its placement and what it remembered.
TEST_F(StandaardForm, AWindowThatNeverShowedLeavesItsEntryAlone) {
  TFormDataEntry& entry = table_[19];
  PutInt32(&entry[kFdLeft], 120);
  PutInt32(&entry[kFdTop], 90);
  PutInt32(&entry[kFdWidth], 700);
  PutInt32(&entry[kFdHeight], 500);
  entry[kFdOwnArea] = 0x11;
  entry[kFdOwnArea + 599] = 0x22;
  entry[kFdInUse] = 1;
  const TFormDataTable before = table_;
  { TTestForm form(20); }
  EXPECT_EQ(table_, before);
  { TTestForm form(21); }
  EXPECT_FALSE(GetFormPlacement(table_[20]).InUse) << "an unused entry stays unused";
}

TEST_F(StandaardForm, WindowsWithoutANumberKeepNothing) {
  {
    TTestForm form(0);
    form.move(70, 80);
    form.show();
    EXPECT_EQ(form.pos(), QPoint(70, 80));
  }
  EXPECT_EQ(table_, TFormDataTable{});
}

// No filter of a window runs while the window is being built, not even for events raised in its
// own constructor; from its first showing on it sees every key of the application, each key of
// its controls once, and Escape closes it.
TEST_F(StandaardForm, FiltersSeeAWindowOnlyOnceItIsBuilt) {
  TProbeForm form;
  EXPECT_EQ(form.halfBuiltCalls, 0);
  EXPECT_FALSE(form.FiltersInstalled());
  // A second window built while the first is shown: the first sees its events, harmlessly.
  form.show();
  form.activateWindow();
  form.Edit->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(form.FiltersInstalled());
  TProbeForm second;
  EXPECT_EQ(second.halfBuiltCalls, 0);

  StandaardFormStroke(form.Edit, Qt::Key_B);
  EXPECT_EQ(form.editKeys, 1);  // once, application-wide
  // Hidden and shown again, the filters are not installed twice.
  form.hide();
  form.show();
  QApplication::setActiveWindow(&form);
  form.Edit->setFocus();
  QApplication::processEvents();
  StandaardFormStroke(form.Edit, Qt::Key_C);
  EXPECT_EQ(form.editKeys, 2);
  StandaardFormStroke(form.Edit, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(StandaardForm, EscapeClosesUnlessAnOpenListNeedsIt) {
  TTestForm form(0);
  form.show();
  form.activateWindow();
  form.Combo->setFocus();
  QApplication::processEvents();

  form.Combo->showPopup();
  ASSERT_TRUE(form.Combo->view()->isVisible());
  Press(form.Combo, Qt::Key_Escape);  // reaches the list's box while it is dropped down
  form.Combo->hidePopup();
  Release(form.Combo, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());

  StandaardFormStroke(form.Combo, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(StandaardForm, EscapeCanBeSwitchedOff) {
  TTestForm form(0);
  form.CloseOnEscape = false;
  form.show();
  form.activateWindow();
  form.Edit->setFocus();
  QApplication::processEvents();
  StandaardFormStroke(form.Edit, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  form.CloseOnEscape = true;
  StandaardFormStroke(form.Edit, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(StandaardForm, FunctionKeysOpenTheToolWindowsBesideADialog) {
  MakeToolWindows();
  TTestForm form(0, &main);
  RunModal(form, [&]() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    StandaardFormStroke(target, Qt::Key_F6);
    EXPECT_TRUE(windows.Calculator->isVisible());
    EXPECT_TRUE(windows.CalculatorShown);
    EXPECT_TRUE(calculatorAction);
    // The calculator floats on the dialog, so that the dialog does not block it.
    EXPECT_EQ(windows.Calculator->parentWidget(), &form);

    StandaardFormStroke(target, Qt::Key_F7);
    EXPECT_TRUE(windows.Calendar->isVisible());
    EXPECT_TRUE(windows.CalendarShown);
    // From the book's first year (earlier than five years back) to two years ahead.
    EXPECT_EQ(windows.Calendar->Model().CalMinDate, EncodeDate(2018, 1, 1));
    EXPECT_EQ(windows.Calendar->Model().CalMaxDate, EncodeDate(2027, 12, 31));
    StandaardFormStroke(target, Qt::Key_F7);
    EXPECT_FALSE(windows.Calendar->isVisible());
    EXPECT_FALSE(windows.CalendarShown);

    StandaardFormStroke(target, Qt::Key_F7, Qt::ShiftModifier);
    ASSERT_NE(DateDeltasForm(), nullptr);
    EXPECT_TRUE(DateDeltasForm()->isVisible());
    EXPECT_EQ(DateDeltasForm()->Enterdate1->DateEntered(), EncodeDate(2025, 12, 17));

    StandaardFormStroke(target, Qt::Key_F12);
    EXPECT_TRUE(windows.Memo->isVisible());
    EXPECT_TRUE(windows.MemoShown);
    test::SaveShot(&form, "standaardform_keys");
  });
  // Closing the dialog leaves the calculator shown, now beside the main window.
  EXPECT_TRUE(windows.Calculator->isVisible());
  EXPECT_EQ(windows.Calculator->parentWidget(), &main);
  EXPECT_EQ(windows.Memo->parentWidget(), &main);
}

TEST_F(StandaardForm, FloatingWindowsStepAsideForADialogAndComeBack) {
  MakeToolWindows();
  ShowCalculator(true);
  ASSERT_TRUE(windows.Calculator->isVisible());
  windows.Calculator->setGeometry(500, 100, windows.Calculator->width(), windows.Calculator->height());

  const QPoint placed = windows.Calculator->pos();
  HideFloatingWindows();
  EXPECT_FALSE(windows.Calculator->isVisible());
  EXPECT_TRUE(windows.CalculatorShown);
  // Its placement went into the table under the calculator's number.
  EXPECT_TRUE(GetFormPlacement(table_[kCalcFormTag - 1]).InUse);

  TTestForm form(0, &main);
  bool shownBeside = false;
  RunModal(form, [&]() {
    shownBeside = windows.Calculator->isVisible() && windows.Calculator->parentWidget() == &form;
    EXPECT_EQ(windows.Calculator->pos(), placed);
  });
  EXPECT_TRUE(shownBeside);
  EXPECT_TRUE(windows.Calculator->isVisible());

  // Hidden through its own action, a dialog does not bring it back.
  HideCalculator();
  EXPECT_FALSE(calculatorAction);
  HideFloatingWindows();
  TTestForm second(0, &main);
  RunModal(second, [&]() { EXPECT_FALSE(windows.Calculator->isVisible()); });
}

TEST_F(StandaardForm, ClosingTheCalculatorItselfStoresItAndClearsTheWish) {
  MakeToolWindows();
  ShowCalculator(true);
  windows.Calculator->reject();
  EXPECT_FALSE(windows.CalculatorShown);
  EXPECT_FALSE(calculatorAction);
  EXPECT_TRUE(GetFormPlacement(table_[kCalcFormTag - 1]).InUse);
}

TEST_F(StandaardForm, AMinimisedReportWindowStaysMinimised) {
  QWidget report(nullptr, Qt::Window);
  windows.ReportForm = &report;
  windows.ReportFormCreated = true;

  report.show();
  HideFloatingWindows();
  EXPECT_FALSE(report.isVisible());
  EXPECT_TRUE(windows.ReportWasHidden);
  TTestForm form(0, &main);
  form.show();
  EXPECT_TRUE(report.isVisible());
  EXPECT_FALSE(windows.ReportWasHidden);
  form.hide();

  report.showMinimized();
  HideFloatingWindows();
  EXPECT_TRUE(report.isVisible());
  EXPECT_FALSE(windows.ReportWasHidden);
  TTestForm other(0, &main);
  other.show();
  EXPECT_TRUE(report.isMinimized());
}

TEST_F(StandaardForm, BottomBarTakesTheRibbonGradient) {
  opties.BBarGradients = true;
  windows.RibGradientColor1 = 0x0000FF;  // red
  windows.RibGradientColor2 = 0xFF0000;  // blue
  TTestForm form(0);
  form.show();
  QApplication::processEvents();
  const QImage bar = form.Image1->pixmap().toImage();
  ASSERT_FALSE(bar.isNull());
  EXPECT_EQ(bar.size(), form.StdFormBottomPanel->size());
  EXPECT_EQ(QColor(bar.pixel(0, 10)), QColor(255, 0, 0));
  // The bands run to the second colour.
  const QColor last(bar.pixel(bar.width() - 1, 10));
  EXPECT_LT(last.red(), 8);
  EXPECT_GT(last.blue(), 247);
  test::SaveShot(&form, "standaardform_gradient");

  // The calculator keeps its plain bar.
  TTestForm calculatorLike(kCalcFormTag);
  calculatorLike.show();
  QApplication::processEvents();
  EXPECT_TRUE(calculatorLike.Image1->pixmap().isNull());
}

}  // namespace kv
