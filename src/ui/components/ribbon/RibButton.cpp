/*
 * Moves a ribbon's state into and out of a settings table, and keeps captions and window contents
 * in step with it. Loading empties the toolbar and replays the table's entries in order, looking
 * up toolbar actions by name on the panels and adding them at the left end. Storing therefore
 * walks the buttons from last to first, so that a later load rebuilds the same row. Standard
 * exceptions in the load and store routines are reported, not passed on.
 */
#include "ui/components/ribbon/RibButton.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

#include "engine/platform/ODialog.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/platform/KVQtText.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kRibButtonModule = "RibButton";

}  // namespace
}  // namespace detail

// An existing button is found by the action's object name, so two actions with the same name count
// as one and the second gets no button. Separators skip this search and may occur repeatedly.
void AddButtonToToolbar(TRibToolbar* toolbar, QAction* action, bool toggle, bool separator, bool append) {
  try {
    if (!toolbar) return;
    if (!separator) {
      if (!action) return;
      if (TRibToolButton* existing = toolbar->FindButton(action->objectName())) {
        if (toggle) {
          existing->setHidden(!existing->isHidden());
          toolbar->Arrange();
        }
        return;
      }
    }
    toolbar->AddButton(separator ? nullptr : action, append);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibButtonModule, "AddButtonToToolbar", e.what());
  }
}

bool AddActionNameToToolbar(TRibPageControl& ribbon, const QString& name) {
  try {
    if (name == kRibSeparatorName) {
      AddButtonToToolbar(ribbon.Toolbar(), nullptr, false, true, false);
      return true;
    }
    // The first control placed directly on a panel whose action has this name decides; controls
    // nested deeper are not looked at.
    for (int p = 0; p < ribbon.PageCount(); ++p)
      for (TRibPanel* panel : ribbon.Page(p)->Panels())
        for (QObject* o : panel->children()) {
          auto* w = qobject_cast<QWidget*>(o);
          QAction* a = w ? ControlAction(w) : nullptr;
          if (a && a->objectName() == name) {
            AddButtonToToolbar(ribbon.Toolbar(), a, false, false, false);
            return true;
          }
        }
    return false;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "RibPageControl", "AddActionNameToToolbar", e.what(), "", std::to_string(ribbon.Tag()));
    return false;
  }
}

void LoadRibSettings(const TRibSettingsArray& table, TRibPageControl& ribbon) {
  try {
    // Toolbar entries only add buttons, and an action already there is not added again, so without
    // this the old buttons would keep their old places.
    ribbon.Toolbar()->FreeButtons();
    for (const RibSetting& e : table.Entries()) {
      if (e.Tag != ribbon.Tag()) continue;
      const QString name = QStr(e.Name);
      switch (e.Kind) {
        case rskToolbar: AddActionNameToToolbar(ribbon, name); break;
        case rskOption: {
          // A switch is on only for the value 1; the toolbar location below takes the number
          // itself.
          const bool on = e.Value == 1;
          if (e.Name == kRibOptHints)
            ribbon.SetRibShowHint(on);
          else if (e.Name == kRibOptToolbarShow)
            ribbon.SetRibbonToolbarVisible(on);
          else if (e.Name == kRibOptToolbarLocation)
            ribbon.SetToolbarLocation(e.Value);
          else if (e.Name == kRibOptLargeImages)
            ribbon.SetRibbonToolBarLargeImages(on);
          else if (e.Name == kRibOptMinimized)
            ribbon.SetRibbonMinimized(on);
          else if (e.Name == kRibOptAllowCollapse)
            ribbon.SetRibbonAllowCollapse(on);
          break;
        }
        case rskHiddenPanel:
          for (int p = 0; p < ribbon.PageCount(); ++p)
            for (TRibPanel* panel : ribbon.Page(p)->Panels())
              if (panel->objectName().compare(name, Qt::CaseInsensitive) == 0) panel->hide();
          break;
        case rskHiddenPage: ribbon.HidePage(name, true); break;
        default: break;
      }
    }
    // Hiding a panel above does not move its neighbours; this closes the gaps on all pages before
    // the indicator is refreshed once.
    ribbon.AlignPanels(-1);
    ribbon.UpdateHiddenIndicator();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibButtonModule, "LoadRibSettings", e.what(), "", std::to_string(ribbon.Tag()));
  }
}

void StoreRibSettings(TRibSettingsArray& table, TRibPageControl& ribbon) {
  try {
    TRibbonStoredState s;
    for (int p = 0; p < ribbon.PageCount(); ++p)
      for (TRibPanel* panel : ribbon.Page(p)->Panels())
        if (panel->isHidden()) s.HiddenPanels.push_back(StdStr(panel->objectName()));
    const std::vector<TRibToolButton*>& buttons = ribbon.Toolbar()->Buttons();
    // With buttons A, B, C the list becomes C, B, A; adding them at the left end in that order
    // gives A, B, C again. Hidden buttons are left out, and a button without an action is written
    // as a separator.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
      if ((*it)->isHidden()) continue;
      s.ToolbarRightToLeft.push_back((*it)->IsSeparator() || !(*it)->Action() ? std::string(kRibSeparatorName)
                                                                               : StdStr((*it)->Action()->objectName()));
    }
    s.Hints = ribbon.RibShowHint();
    s.ToolbarVisible = ribbon.RibbonToolbarVisible();
    s.ToolbarLocation = ribbon.ToolbarLocation();
    s.LargeImages = ribbon.RibbonToolBarLargeImages();
    s.Minimized = ribbon.RibbonMinimized();
    s.AllowCollapse = ribbon.RibbonAllowCollapse();
    for (int p = 0; p < ribbon.PageCount(); ++p)
      if (!ribbon.Page(p)->TabVisible()) s.HiddenPages.push_back(StdStr(ribbon.Page(p)->objectName()));
    StoreRibbonState(table, ribbon.Tag(), s);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibButtonModule, "StoreRibSettings", e.what(), "", std::to_string(ribbon.Tag()));
  }
}

void KeepContentsBelowRibbon(QWidget* form, TRibPageControl& ribbon) {
  QObject::connect(&ribbon, &TRibPageControl::ClientAreaChanged, form, [form, &ribbon]() {
    const QRect r = ribbon.ClientArea();
    // QRect's right and bottom are the last pixels inside, hence the extra 1: a form 800 wide with
    // r.right() at 799 gets a right margin of 0.
    form->setContentsMargins(r.left(), r.top(), std::max(0, form->width() - r.right() - 1),
                             std::max(0, form->height() - r.bottom() - 1));
    ribbon.raise();
  });
}

void CenterActionCaptions(QWidget* form, TRibPageControl& ribbon) {
  if (!form) return;
  const bool dark = ribbon.Theme().DarkModeSetting;
  if (dark == ribbon.CaptionsCentredDark()) return;
  const QFontMetrics fm(ribbon.font());
  const TTextWidth measure = [&](const std::string& s) { return fm.horizontalAdvance(QStr(s)); };
  for (QAction* a : form->findChildren<QAction*>()) {
    const std::string caption = StdStr(a->text());
    // The carriage return parts the two lines of a caption; without one there is nothing to
    // centre.
    if (caption.find('\r') == std::string::npos) continue;
    a->setText(QStr(CenteredActionCaption(caption, dark, measure)));
  }
  ribbon.SetCaptionsCentredDark(dark);
}

}  // namespace kv
