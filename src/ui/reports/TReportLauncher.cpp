/*
 * Opens the report window, or brings back the one already open. Show makes a form only while
 * windows_.ReportForm is empty, then runs the same restore or show, raise and activate steps on a
 * new or an existing one. The form destroys itself on closing, so the next Show depends on that
 * slot reading null by then.
 */
#include "ui/reports/TReportLauncher.h"

#include "ui/reports/TReportForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TReportLauncher::TReportLauncher(QWidget& owner, TRunBook run, TBookFileState& fileState,
                                 const TKVFolders& folders, const TKalenderContext& kalender, TKZWindows& windows,
                                 TAskPassword askPassword, TAskNewPassword askNewPassword)
    : owner_(owner), run_(run), fileState_(fileState), folders_(folders), kalender_(kalender), windows_(windows), askPassword_(std::move(askPassword)),
      askNewPassword_(std::move(askNewPassword)) {}

void TReportLauncher::Show() {
  if (!windows_.ReportForm) {
    HideFloatingWindows();
    TReportFormContext context{
        kalender_,
        folders_.RapportenDir,
        folders_.BackupDir,
        &fileState_,
        askPassword_,
        askNewPassword_};
    auto* form = new TReportForm(&owner_, run_.book, run_.session, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    windows_.ReportForm = form;
    windows_.ReportFormCreated = true;
  }
  // A form made just now is neither minimized nor visible, so it takes the show() branch below.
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
