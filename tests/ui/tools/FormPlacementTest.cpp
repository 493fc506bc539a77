// Window placement from the book's table, as it is applied to a window that already stands on
// the screen: a maximized window stays maximized without passing through its normal size.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {
namespace {

class StateChanges : public QObject {
public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange) ++count;
    return false;
  }
};

TEST(FormPlacement, AMaximizedWindowStoredMaximizedIsLeftStanding) {
  TFormDataTable table{};
  TKZWindows windows;
  windows.FormData = &table;
  InstallWindows(&windows);
  constexpr int kTag = 1;

  QWidget form;
  form.resize(1024, 700);
  form.show();
  form.setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  ASSERT_TRUE(form.isMaximized());
  // The book stores it maximized with a normal size of 1024 x 700.
  TFormDataEntry stored{};
  stored[kFdInUse] = 1;
  WriteFormData(&form, kTag, stored);
  const QRect maximized = form.geometry();

  StateChanges changes;
  form.installEventFilter(&changes);
  TFormDataEntry buf{};
  ReadFormData(&form, kTag, buf);
  QApplication::processEvents();
  EXPECT_EQ(changes.count, 0) << "the window went through its normal size";
  EXPECT_TRUE(form.isMaximized());
  EXPECT_EQ(form.geometry(), maximized);

  // A window that is not maximized takes the stored size and then the maximized state.
  form.setWindowState(Qt::WindowNoState);
  form.resize(300, 200);
  QApplication::processEvents();
  ReadFormData(&form, kTag, buf);
  QApplication::processEvents();
  EXPECT_TRUE(form.isMaximized());
  InstallWindows(nullptr);
}

}  // namespace
}  // namespace kv
