// The program's main block: the heap prepared, the application, its dialog host and the five long-lived windows in
// their order (the main window, whose creation runs whole first, then the transaction entry
// window, the notes window, the calculator and the calendar), then the message loop until the
// main window has closed.
#include <QApplication>

#include "ui/mainwindow/KVProgramMain.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/mainwindow/KZFormHost.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/platform/KVQtText.h"

int main(int argc, char* argv[]) {
  kv::PrepareProgramMemory();
  kv::TStartArguments args;
  kv::StartLoadTimer(args.LoadTimer);
  QApplication app(argc, argv);
  kv::SetUpProgramApplication(app);
  kv::TKZDialogHost host;
  kv::InstallDialogHost(&host);
  kv::InstallProgramFormHost();

  const QStringList params = QCoreApplication::arguments();
  for (qsizetype i = 1; i < params.size(); ++i) args.Params.push_back(kv::StdStr(params[i]));
  args.ExeFolder = kv::StdStr(QCoreApplication::applicationDirPath()) + "/";
  args.BuildShareFolder = KV_SHARE_DIR_BUILD;
  args.ShiftDown = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
  // Another download address (a mirror, a server on this computer) than the program's own.
  if (const QByteArray area = qgetenv("KASVOLO_DOWNLOAD_AREA"); !area.isEmpty()) args.DownloadArea = area.toStdString();

  int rc = 0;
  {
    kv::TKasvoloMainForm mainForm(args);
    if (!mainForm.Terminated()) {
      kv::CreateProgramWindows(mainForm);
      mainForm.show();
      rc = QApplication::exec();
    }
  }
  kv::InstallDialogHost(nullptr);
  return rc;
}
