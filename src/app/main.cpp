// The program's main block: installs the Qt dialog host and starts the main window.
#include <QApplication>
#include <QMainWindow>

#include "platform/QtDialogHost.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kasvolo");
  QApplication::setApplicationVersion(KV_VERSION);
  kv::TQtDialogHost host;
  kv::InstallDialogHost(&host);

  QMainWindow window;
  window.setObjectName("TKasvoloMainForm");
  window.setWindowTitle("Kasvolo");
  window.resize(1024, 700);
  window.show();
  const int rc = QApplication::exec();
  kv::InstallDialogHost(nullptr);
  return rc;
}
