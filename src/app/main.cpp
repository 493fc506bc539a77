// The program's main block: the application, its dialog host and the five long-lived windows in
// their order (the main window, whose creation runs whole first, then the transaction entry
// window, the notes window, the calculator and the calendar), then the message loop until the
// main window has closed.
#include <QApplication>
#include <QIcon>

#include "ui/mainwindow/KZDialogHost.h"
#include "ui/mainwindow/KZFormHost.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/KVQtTranslations.h"
#include "ui/mainwindow/TKVWizForm.h"
#include "ui/tools/TCalForm.h"
#include "ui/tools/TCalcForm.h"
#include "ui/tools/TMemoForm.h"
#include "ui/transactions/TOverschrForm2.h"

int main(int argc, char* argv[]) {
  kv::TStartArguments args;
  kv::StartLoadTimer(args.LoadTimer);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kasvolo");
  QApplication::setApplicationVersion(KV_VERSION);
  // The desktop matches the windows to the program's menu entry, and shows its icon, by this name.
  QGuiApplication::setDesktopFileName("nl.kasvolo.Kasvolo");
  QApplication::setWindowIcon(QIcon::fromTheme("nl.kasvolo.Kasvolo"));
  kv::LoadQtTranslations(app);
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
      mainForm.OverschrForm2 = new kv::TOverschrForm2(mainForm.run.book, mainForm.run.session, mainForm.KalenderContext(),
                                                      &mainForm);
      auto* memo = new kv::TMemoForm(&mainForm);
      auto* calculator = new kv::TCalcForm(mainForm.run.session.DataFolder, mainForm.run.Folders.GrafOptFolder, &mainForm);
      auto* calendar = new kv::TCalForm(mainForm.KalenderContext(), mainForm.run.book,
                                        [&mainForm]() { return mainForm.run.session.SelBoekjaar; }, &mainForm);
      mainForm.TakeToolWindows(memo, calculator, calendar);
      mainForm.NewBookWizard = [&mainForm](const std::string& name) {
        return kv::ShowKVWizard(mainForm.run.OpenContext, name, &mainForm);
      };
      mainForm.show();
      rc = QApplication::exec();
    }
  }
  kv::InstallDialogHost(nullptr);
  return rc;
}
