/*
 * Connects the general form code to the running program. Nearly every answer comes from the table
 * that Windows() returns, which is asked for again at each call, because the table or a single
 * entry in it may be absent. In that case the methods fall back to a harmless result: an empty
 * folder name, hints on, no painted bar or no action.
 */
#include "ui/mainwindow/KZFormHost.h"
#include "ui/mainwindow/KZRibbonHost.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <utility>

#include "engine/core/KVSession.h"
#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVFolders.h"
#include "engine/platform/KVWinUtil.h"
#include "ui/components/chart/TLoadImageForm.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/calculator/TCalcForm.h"

namespace kv {

// The kv:: prefix is needed: the member hides the free function of the same name, and without the
// prefix this would call itself without end.
void TProgramFormHost::ReadFormData(QWidget* form, int tag, TFormDataEntry& buf) { kv::ReadFormData(form, tag, buf); }

void TProgramFormHost::WriteFormData(QWidget* form, int tag, TFormDataEntry& buf) {
  kv::WriteFormData(form, tag, buf);
}

void TProgramFormHost::FormShown(QWidget* form) { ShowFloatingWindowsAgain(form); }

void TProgramFormHost::FormReleased(QWidget* form) { ReleaseFloatingWindows(form); }

bool TProgramFormHost::ShowHints() const {
  const TKZWindows* windows = Windows();
  // Hints are off only when options are present and switch them off; with no table or no options
  // the answer is true.
  return !(windows && windows->Opties && !windows->Opties->ShowHints);
}

void TProgramFormHost::FunctionKey(int key, bool shift) {
  switch (key) {
    case Qt::Key_F5: StartExplorer(); break;
    case Qt::Key_F6: {
      const TKZWindows* w = Windows();
      // F6 only opens the calculator: when it is already visible the key does nothing, whereas F7
      // without shift toggles the calendar.
      if (w && w->Calculator && !w->Calculator->isVisible()) ShowCalculator(true);
      break;
    }
    case Qt::Key_F7:
      if (shift) {
        const TKZWindows* w = Windows();
        // The date calculator starts from the session's own Today(), so shift+F7 does nothing
        // while there is no session.
        if (w && w->session) OpenDateCalculator(w->session->Today());
      } else {
        ToggleCalendar();
      }
      break;
    case Qt::Key_F12: ShowMemo(false); break;
    default: break;
  }
}

bool TProgramFormHost::PaintBottomBar(QImage& picture, int tag) {
  const TKZWindows* w = Windows();
  // False means the picture was left untouched. The calculator's form is excluded by its tag even
  // when gradients are switched on.
  if (!w || !w->Opties || !w->Opties->BBarGradients || tag == kCalcFormTag) return false;
  PaintRibbonImage(picture, static_cast<TColor>(w->RibGradientColor1), static_cast<TColor>(w->RibGradientColor2));
  return true;
}

bool TProgramFormHost::PickDate(const TKalenderContext& context, const QPoint& topLeft, TDateTime& date,
                                TDateTime minDate, TDateTime maxDate, bool hideDateCalcBut, QWidget* parent) {
  return TCalForm::PickDate(context, topLeft, date, minDate, maxDate, hideDateCalcBut, parent);
}

std::string TProgramFormHost::DataFolder() const {
  const TKZWindows* w = Windows();
  return w && w->session ? w->session->DataFolder : std::string();
}

std::string TProgramFormHost::PictureFolder() const {
  const TKZWindows* w = Windows();
  return w && w->PictureFolder ? *w->PictureFolder : std::string();
}

bool TProgramFormHost::ShowAfbeeldingen(bool importInfo, QWidget* owner) {
  // The floating windows are hidden before the modal picture window opens.
  HideFloatingWindows();
  TLoadImageUse use;
  use.OpenFolder = GetSpecialFolder(TSpecialFolder::Personal);
  use.PictureFolder = PictureFolder();
  use.ImportInfo = importInfo;
  TLoadImageForm form(owner, std::move(use));
  form.exec();
  // True tells that the window was shown, not how the user closed it: the result of exec() is not
  // used.
  return true;
}

void TProgramFormHost::ShowHelp(int context) {
  const TKZWindows* w = Windows();
  if (w && w->ShowHelp) w->ShowHelp(context);
}

std::string TProgramFormHost::ChartLayoutFolder() const {
  const TKZWindows* w = Windows();
  return w && w->Folders ? w->Folders->GrafOptFolder : std::string();
}

std::string TProgramFormHost::SavedChartsFolder() const {
  const TKZWindows* w = Windows();
  return w && w->Folders ? w->Folders->GrafiekenDir : std::string();
}

void InstallProgramFormHost() {
  // Static, because the installed pointer must stay valid after this function returns. A second
  // call installs the same object again.
  static TProgramFormHost host;
  InstallFormHost(&host);
  InstallProgramRibbonHost();
}

}  // namespace kv
