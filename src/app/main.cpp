// The program's main block: the application, its dialog host and the five long-lived windows in
// their order (the main window, whose creation runs whole first, then the transaction entry
// window, the notes window, the calculator and the calendar), then the message loop until the
// main window has closed.
#include <QApplication>

#include "mainwindow/KZDialogHost.h"
#include "mainwindow/TKasvoloMainForm.h"
#include "mainwindow/TWerkblad.h"
#include "platform/KVQtText.h"
#include "storage/TKVWizForm.h"
#include "tools/TCalForm.h"
#include "tools/TCalcForm.h"
#include "tools/TMemoForm.h"
#include "transactions/TOverschrForm2.h"

int main(int argc, char* argv[]) {
  kv::TStartArguments args;
  kv::StartLoadTimer(args.LoadTimer);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kasvolo");
  QApplication::setApplicationVersion(KV_VERSION);
  kv::TKZDialogHost host;
  kv::InstallDialogHost(&host);

  const QStringList params = QCoreApplication::arguments();
  for (qsizetype i = 1; i < params.size(); ++i) args.Params.push_back(kv::StdStr(params[i]));
  args.ExeFolder = kv::StdStr(QCoreApplication::applicationDirPath()) + "/";
  args.BuildShareFolder = KV_SHARE_DIR_BUILD;
  args.ShiftDown = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;

  int rc = 0;
  {
    kv::TKasvoloMainForm mainForm(args);
    if (!mainForm.Terminated()) {
      mainForm.OverschrForm2 = new kv::TOverschrForm2(mainForm.book, mainForm.session, mainForm.KalenderContext(),
                                                      &mainForm);
      auto* memo = new kv::TMemoForm(&mainForm);
      auto* calculator = new kv::TCalcForm(mainForm.session.DataFolder, mainForm.Folders.GrafOptFolder, &mainForm);
      auto* calendar = new kv::TCalForm(mainForm.KalenderContext(), &mainForm);
      mainForm.TakeToolWindows(memo, calculator, calendar);
      host.OnUpdateBron = [&mainForm](int bron) { mainForm.Werkblad->UpdateBron(bron); };
      mainForm.NewBookWizard = [&mainForm](const std::string& name) {
        return kv::ShowKVWizard(mainForm.OpenContext, name, &mainForm);
      };
      mainForm.show();
      rc = QApplication::exec();
      host.OnUpdateBron = nullptr;
    }
  }
  kv::InstallDialogHost(nullptr);
  return rc;
}
