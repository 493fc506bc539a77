#include "ui/mainwindow/KVProgramMain.h"

#include <QApplication>
#include <QIcon>
#include <string>

#include "ui/mainwindow/TBookingRoad.h"
#include "ui/mainwindow/TKVWizForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/platform/KVQtTranslations.h"
#include "ui/tools/TCalForm.h"
#include "ui/tools/TCalcForm.h"
#include "ui/tools/TMemoForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {

void SetUpProgramApplication(QApplication& app) {
  QApplication::setApplicationName("Kasvolo");
  QApplication::setApplicationVersion(KV_VERSION);
  // The desktop matches the windows to the program's menu entry, and shows its icon, by this name.
  QGuiApplication::setDesktopFileName("nl.kasvolo.Kasvolo");
  QApplication::setWindowIcon(QIcon::fromTheme("nl.kasvolo.Kasvolo"));
  LoadQtTranslations(app);
}

void CreateProgramWindows(TKasvoloMainForm& mainForm) {
  mainForm.OverschrForm2 = mainForm.Road->MakeEntryWindow();
  auto* memo = new TMemoForm(&mainForm, &mainForm.run.session);
  // The calculation prints with the open book's print settings and fonts.
  auto* calculator = new TCalcForm(&mainForm, [&mainForm]() { return &mainForm.run.book; });
  auto* calendar = new TCalForm(mainForm.KalenderContext(), mainForm.run.book,
                                [&mainForm]() { return mainForm.run.session.SelBoekjaar; }, &mainForm);
  mainForm.TakeToolWindows(memo, calculator, calendar);
  mainForm.NewBookWizard = [&mainForm](const std::string& name) {
    return ShowKVWizard(mainForm.run.OpenContext, name, &mainForm);
  };
}

}  // namespace kv
