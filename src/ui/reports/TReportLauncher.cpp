#include "ui/reports/TReportLauncher.h"

#include "engine/mainwindow/KVRun.h"
#include "ui/reports/TReportForm.h"
#include "ui/tools/KZLaunchersQt.h"

namespace kv {

TReportLauncher::TReportLauncher(QWidget& owner, TKVRun& run, const TKalenderContext& kalender, TKZWindows& windows,
                                 TAskPassword askPassword, TAskNewPassword askNewPassword)
    : owner_(owner), run_(run), kalender_(kalender), windows_(windows), askPassword_(std::move(askPassword)),
      askNewPassword_(std::move(askNewPassword)) {}

void TReportLauncher::Show() {
  if (!windows_.ReportForm) {
    HideFloatingWindows();
    TKVRun& run = run_;
    TReportFormContext context{
        kalender_,
        run.Folders.RapportenDir,
        run.Folders.BackupDir,
        &run.FileState,
        askPassword_,
        askNewPassword_};
    auto* form = new TReportForm(&owner_, run.book, run.session, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    windows_.ReportForm = form;
    windows_.ReportFormCreated = true;
  }
  QWidget* form = windows_.ReportForm;
  if (form->isMinimized()) {
    form->showNormal();
  } else if (!form->isVisible()) {
    form->show();
  }
  form->raise();
  form->activateWindow();
}

}  // namespace kv
