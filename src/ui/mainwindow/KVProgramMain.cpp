#include "ui/mainwindow/KVProgramMain.h"

#include <QApplication>
#include <QIcon>

#include "engine/platform/KVLargeBlocks.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtTranslations.h"

namespace kv {

namespace {
// What the start's windows take of the heap, with room to spare.
constexpr std::size_t kStartHeapBytes = std::size_t{32} << 20;
}  // namespace

void PrepareProgramMemory() { PrepareHeapFor(kStartHeapBytes); }

void SetUpProgramApplication(QApplication& app) {
  QApplication::setApplicationName("Kasvolo");
  QApplication::setApplicationVersion(KV_VERSION);
  // The desktop matches the windows to the program's menu entry, and shows its icon, by this name.
  QGuiApplication::setDesktopFileName("nl.kasvolo.Kasvolo");
  QApplication::setWindowIcon(QIcon::fromTheme("nl.kasvolo.Kasvolo"));
  LoadQtTranslations(app);
  // Every text field of every window: typed letters the book's code page lacks are told.
  InstallCodePageNotice();
}

void CreateProgramWindows(TKasvoloMainForm& mainForm) { mainForm.MakeProgramWindows(); }

}  // namespace kv
