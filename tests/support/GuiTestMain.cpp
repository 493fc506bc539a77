// main() of the GUI test programs: a QApplication (offscreen in CI) around GoogleTest, with the
// program's form host and its watch over typed letters installed as the program installs them.
#include <QApplication>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/mainwindow/KZFormHost.h"

namespace {

// Ends the window watchers a test left waiting when it ends.
class TWatcherEnd : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { ++kv::test::WatcherGeneration(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Without a platform chosen the program runs offscreen: so it also lists its cases (ctest's
  // discovery at build time) on a machine without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kv::InstallProgramFormHost();
  kv::InstallCodePageNotice();
  // A window test fails on an error report it did not ask for (an inner routine that failed
  // while the window still went on).
  kv::ScriptedDialogHost::CheckErrorReports(true);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TWatcherEnd);
  return RUN_ALL_TESTS();
}
