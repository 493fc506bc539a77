// The ribbon's options menu and its keyboard navigation.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/components/ribbon/TTBEditForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {
namespace detail {
namespace {

// The tag is stored as the action's data, which is how MenuItemByTag and SetMenuItem find an item
// later. Captions can therefore change or repeat without breaking the lookup.
QAction* AddTagged(TRibMenu* menu, const QString& caption, int tag, bool checkable) {
  QAction* a = menu->addAction(caption);
  a->setData(tag);
  a->setCheckable(checkable);
  return a;
}

// A check item of the options menu, checked when `on`; choosing it runs `flip` (in `context`).
template <class F>
QAction* AddSwitch(TRibMenu* menu, const QString& caption, int tag, bool on, QObject* context, F flip) {
  QAction* a = AddTagged(menu, caption, tag, true);
  a->setChecked(on);
  // The connection is on triggered, which setChecked does not emit, so CheckMenuItem can tick an
  // item from code without running `flip` again.
  QObject::connect(a, &QAction::triggered, context, flip);
  return a;
}

// The Qt key of a Windows key code, for the keys a user can choose as the control key.
int QtKeyOfVK(int vk) {
  // Digits and capital letters have the same codes in both sets, and the function keys are mapped
  // by offset: 0x74 lies 4 past 0x70 and gives Key_F5. A code outside the table gives -1, which
  // equals no Qt key, so such a control key simply matches no key event.
  if (vk == 32) return Qt::Key_Space;
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x10: return Qt::Key_Shift;
    case 0x11: return Qt::Key_Control;
    case 0x12: return Qt::Key_Alt;
    case 0x13: return Qt::Key_Pause;
    case 0x14: return Qt::Key_CapsLock;
    case 0x1B: return Qt::Key_Escape;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    case 0x5D: return Qt::Key_Menu;
    case 0x91: return Qt::Key_ScrollLock;
    default: return -1;
  }
}

}  // namespace
}  // namespace detail

// ---- Options menu -----------------------------------------------------------------------------

void TRibPageControl::BuildOptionsMenu() {
  try {
    // Each build starts from an empty menu and takes its captions and check marks from the state
    // at that moment. Deleting the old menu also ends its connections, so nothing is connected
    // twice.
    delete optionsMenu_;
    optionsMenu_ = new TRibMenu(this);
    optionsMenu_->setObjectName("RibbonOptionsMenu");
    optionsMenu_->Theme = theme_;
    SetMenuBackground(optionsMenu_, theme_.Menu());
    if (!hideTabs_)
      detail::AddSwitch(optionsMenu_, "Ribbon Inklappen", kRibTagMinimize, minimized_, this,
                        [this] { SetRibbonMinimized(!minimized_); });
    detail::AddSwitch(optionsMenu_, "Hints weergeven\tCTRL+SHIFT+H", kRibTagHints, showHint_, this,
                      [this] { SetRibShowHint(!showHint_); });
    if (toolbarVisible_) {
      TRibMenu* bar = optionsMenu_->AddSubMenu("Werkbalk snelle toegang");
      detail::AddSwitch(bar, "Weergeven", kRibTagToolbarShow, toolbarVisible_, this,
                        [this] { SetRibbonToolbarVisible(!toolbarVisible_); });
      detail::AddSwitch(bar, "Grote iconen", kRibTagLargeImages, largeImages_, this,
                        [this] { SetRibbonToolBarLargeImages(!largeImages_); });
      bar->addSeparator();
      // An action group is exclusive by default, so ticking one place unticks the former one. The
      // index i serves both as tag offset and as location number: "Links" is i = 2, gets tag
      // kRibTagLocationBase + 2 and calls SetToolbarLocation(2).
      auto* group = new QActionGroup(bar);
      const char* places[] = {"Top, boven Ribbon", "Top, onder Ribbon", "Links", "Rechts", "Onder"};
      for (int i = 0; i < 5; ++i) {
        QAction* a = detail::AddTagged(bar, places[i], kRibTagLocationBase + i, true);
        group->addAction(a);
        a->setChecked(i == toolbarLocation_);
        connect(a, &QAction::triggered, this, [this, i] { SetToolbarLocation(i); });
      }
      optionsMenu_->addSeparator();
    }
    hiddenPanelsMenu_ = optionsMenu_->AddSubMenu("Verborgen Groepen weergeven");
    hiddenPanelsMenu_->menuAction()->setData(kRibTagHiddenPanels);
    // A fixed set of slots is made once, with a number as placeholder caption, and
    // PrepareHiddenPanelsMenu fills them in before the menu opens. The handler reads the caption
    // at the moment of choosing, so that caption has to be the group's name; remove() works on a
    // copy and leaves the item's text as it is.
    for (int i = 0; i < kRibHiddenPanelItems; ++i) {
      QAction* a = detail::AddTagged(hiddenPanelsMenu_, QString::number(i), kRibTagHiddenPanelBase + i, false);
      connect(a, &QAction::triggered, this, [this, a] { ShowHiddenPanels(StdStr(a->text().remove('&'))); });
    }
    detail::AddSwitch(optionsMenu_, "Groepen inklappen bij ruimtegebrek", kRibTagAllowCollapse, allowCollapse_, this,
                      [this] {
                        // The setting is read when the item is chosen. The order differs per
                        // branch: the panels are expanded before collapsing is switched off, and
                        // collapsing is switched on before CollapsePanels runs.
                        if (allowCollapse_) {
                          ExpandAllPanels(activePage_);
                          SetRibbonAllowCollapse(false);
                        } else {
                          SetRibbonAllowCollapse(true);
                          CollapsePanels();
                        }
                      });
    optionsMenu_->addSeparator();
    if (!hideTabs_) {
      for (int i = 0; i < PageCount(); ++i) {
        // The handler keeps the page pointer and the tag keeps the page's index, so both hold just
        // for the present page list. After adding, removing or reordering pages the menu has to be
        // built again.
        TRibPage* page = pages_[static_cast<std::size_t>(i)];
        // The item says "verbergen", so its check mark is the inverse of TabVisible: a ticked item
        // is a hidden tab.
        detail::AddSwitch(optionsMenu_, QStr("Tab " + page->Caption() + " verbergen"), kRibTagTabBase + i,
                          !page->TabVisible(), this, [this, page] { SetTabVisible(page, !page->TabVisible()); });
      }
      optionsMenu_->addSeparator();
    }
    // Help through the program around the ribbon, as every window asks for it: the ribbon's own
    // page, and the page of the window that holds the ribbon.
    connect(optionsMenu_->addAction("Ribbon Help"), &QAction::triggered, this,
            [] { FormHost().ShowHelp(kRibbonHelpContext); });
    connect(optionsMenu_->addAction("Scherm Help"), &QAction::triggered, this, [this] { ShowWindowHelp(this); });
    connect(optionsMenu_, &QMenu::aboutToShow, this, &TRibPageControl::PrepareHiddenPanelsMenu);
  } catch (const std::exception& e) {
    Report("RibPageControl.Loaded", e);
  }
}

QAction* TRibPageControl::MenuItemByTag(int tag) const {
  if (!optionsMenu_) return nullptr;
  for (QAction* a : optionsMenu_->actions()) {
    // Separators and the two help items carry no data, and an invalid QVariant converts to 0, so
    // without the isValid test they would match a tag of 0. The search goes one submenu deep, and
    // a submenu's own item is tested before the items inside it.
    if (a->data().isValid() && a->data().toInt() == tag) return a;
    if (QMenu* sub = a->menu())
      for (QAction* s : sub->actions())
        if (s->data().isValid() && s->data().toInt() == tag) return s;
  }
  return nullptr;
}

void TRibPageControl::CheckMenuItem(int tag, bool checked) {
  try {
    // An item that was not built, such as the toolbar items while the toolbar is hidden, is passed
    // over silently.
    if (QAction* a = MenuItemByTag(tag)) a->setChecked(checked);
  } catch (const std::exception& e) {
    Report("RibPageControl.CheckMenuItem", e);
  }
}

// Reaches just the slots of the hidden groups submenu; tags elsewhere in the options menu are not
// looked at.
void TRibPageControl::SetMenuItem(int tag, const std::string& caption, bool visible) {
  try {
    if (!hiddenPanelsMenu_) return;
    for (QAction* a : hiddenPanelsMenu_->actions())
      if (a->data().toInt() == tag) {
        a->setText(QStr(caption));
        a->setVisible(visible);
      }
  } catch (const std::exception& e) {
    Report("RibPageControl.SetMenuItem", e);
  }
}

void TRibPageControl::PrepareHiddenPanelsMenu() {
  if (!hiddenPanelsMenu_) return;
  // n is the next free slot. With two hidden groups on the active page, slots 0 and 1 get their
  // names, the rest go back to their number and are hidden, and the submenu stays visible because
  // n is 2. Groups beyond kRibHiddenPanelItems are left out.
  int n = 0;
  if (const TRibPage* page = ActivePage())
    for (TRibPanel* p : page->Panels())
      if (p->isHidden() && p->RibPanelAllowHide() && n < kRibHiddenPanelItems)
        SetMenuItem(kRibTagHiddenPanelBase + n++, RemoveLineBreaks(p->RibGroupName()), true);
  for (int i = n; i < kRibHiddenPanelItems; ++i) SetMenuItem(kRibTagHiddenPanelBase + i, std::to_string(i), false);
  hiddenPanelsMenu_->menuAction()->setVisible(n > 0);
}

void TRibPageControl::ShowOptionsMenu() {
  if (!optionsMenu_) return;
  PrepareHiddenPanelsMenu();
  SetMenuBackground(optionsMenu_, theme_.Menu());
  optionsMenu_->popup(optionsButton_->mapToGlobal(QPoint(0, optionsButton_->height())));
}

void TRibPageControl::EditToolbar(QPoint pos) {
  // exec() is modal, so the call returns when the form is closed. The form lives on the stack and
  // is gone after that.
  TTBEditForm form(this, window());
  form.move(pos);
  form.exec();
}

// ---- Keyboard ---------------------------------------------------------------------------------

void TRibPageControl::ToggleKeyboardControl() {
  if (!keyControl_) return;
  if (keyboardMode_) {
    LeaveKeyboardMode();
    return;
  }
  // Key releases go to the widget with the focus, so the ribbon takes it to receive the number and
  // letter that follow in keyReleaseEvent.
  setFocus(Qt::ShortcutFocusReason);
  preselected_ = -1;
  if (const TRibPage* page = ActivePage()) {
    // With a single visible panel there is nothing to choose by number, so it is preselected and
    // the letters of its controls show at once. With more panels preselected_ stays -1 and the
    // panels show their numbers.
    int visible = 0;
    TRibPanel* only = nullptr;
    for (TRibPanel* p : page->Panels())
      if (!p->isHidden()) {
        ++visible;
        only = p;
      }
    if (visible == 1) preselected_ = only->OrderNumber();
  }
  ShowKeyboardMarks(true);
  UnfoldRibbon();
}

void TRibPageControl::LeaveKeyboardMode() {
  // Reset first, so that the next start of the keyboard mode begins with choosing a panel.
  preselected_ = -1;
  ShowKeyboardMarks(false);
}

void TRibPageControl::ShowKeyboardMarks(bool on) {
  // Before initialisation the call changes nothing, not even keyboardMode_.
  if (notInitialised_) return;
  for (int i = 0; i < PageCount(); ++i)
    for (TRibPanel* p : pages_[static_cast<std::size_t>(i)]->Panels()) {
      // The loop visits the panels of each page, so marks left on a page that is no longer active
      // are cleared too. On the active page a preselected_ of -1 gives each visible panel its
      // number; a preselected_ of 2 gives panel 2 its letters and the others no mark.
      const bool here = on && i == activePage_ && !p->isHidden();
      p->SetMarks(here && p->OrderNumber() == preselected_, here && preselected_ < 0);
    }
  keyboardMode_ = on;
}

int TRibPageControl::ActiveControls(TRibPanel* panel) {
  int n = 0;
  try {
    if (!panel) return 0;
    for (QWidget* w : panel->SortedControls())
      if (!w->isHidden() && w->isEnabled() && IsKeyControl(w)) ++n;
  } catch (const std::exception& e) {
    Report("RibPageControl.ActiveControls", e);
  }
  return n;
}

void TRibPageControl::ChoosePanel(int number) {
  // A number that is too high beeps and leaves the keyboard mode on, so the user can try another.
  // Numbers below 1 are not tested here; keyReleaseEvent passes on just positive ones.
  if (number > PanelCount(activePage_)) {
    if (Beep) Beep();
    return;
  }
  TRibPanel* panel = PanelByOrder(activePage_, number);
  preselected_ = number;
  // The count decides what follows: with 0 there is nothing to start and the mode ends, with 1
  // that control starts without asking for a letter, and with more the letters appear and the mode
  // waits. A null panel counts as 0.
  const int active = ActiveControls(panel);
  if (active == 0) {
    LeaveKeyboardMode();
  } else if (active == 1) {
    const std::vector<QWidget*>& sorted = panel->SortedControls();
    // j has to be the index in the full sorted list, hidden controls included, because StartAction
    // indexes that same list. The break also means `sorted` is not read again after an action that
    // may have changed the panel.
    for (std::size_t j = 0; j < sorted.size(); ++j) {
      QWidget* w = sorted[j];
      if (!w->isHidden() && w->isEnabled() && IsKeyControl(w)) {
        StartAction(panel, static_cast<int>(j));
        break;
      }
    }
    LeaveKeyboardMode();
  } else {
    ShowKeyboardMarks(true);
  }
}

void TRibPageControl::StartAction(TRibPanel* panel, int position) {
  if (!panel) return;
  // Declared outside the try block so that the error report can still name the control.
  std::string name;
  try {
    // On a folded panel position 1 stands for the fold button, which opens the menu holding the
    // panel's actions.
    if (panel->Folded() && position == 1) {
      panel->FoldButton()->click();
      return;
    }
    const std::vector<QWidget*>& sorted = panel->SortedControls();
    if (position < 0 || position >= static_cast<int>(sorted.size())) {
      if (Beep) Beep();
      return;
    }
    QWidget* w = sorted[static_cast<std::size_t>(position)];
    name = StdStr(w->objectName());
    if (auto* s = qobject_cast<TRibSpeedButton*>(w)) {
      // A popup list goes before the button's own action: a button that has both opens its menu.
      if (!s->RibPopupActionlist().empty())
        ShowDropDownMenu(s);
      else if (s->Action())
        s->Action()->trigger();
      else
        s->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      combo->setFocus(Qt::ShortcutFocusReason);
      // An editable box gets just the focus, ready for typing; a fixed list opens right away.
      if (!combo->isEditable()) combo->showPopup();
    } else if (IsMenuControl(w)) {
      // The action is triggered directly instead of through a click. A check box or radio button
      // made with NewActionCheckBox or NewActionRadioButton then follows through the action's
      // changed signal.
      if (QAction* a = ControlAction(w))
        a->trigger();
      else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
    }
  } catch (const std::exception& e) {
    Report("RibPageControl.StartAction", e, " " + name);
  }
}

bool TRibPageControl::IsKeyBoardControlKey(int qtKey) const { return qtKey == detail::QtKeyOfVK(controlKey_); }

void TRibPageControl::keyReleaseEvent(QKeyEvent* event) {
  // The tests run from most to least specific: the Ctrl+Shift keys, the control key, folding of a
  // minimized ribbon, and then panel numbers and letters. Whatever none of them takes goes to
  // QWidget.
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool ctrlShift = (mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier);
  if (ctrlShift && key == Qt::Key_H) {
    SetRibShowHint(!showHint_);
    return;
  }
  // In keyboard mode this combination is left alone, so O can still be the letter of a control.
  if (ctrlShift && key == Qt::Key_O && !keyboardMode_) {
    ShowOptionsMenu();
    return;
  }
  // Tested before the numbers and letters, so a control key that is itself a digit or letter still
  // ends the keyboard mode.
  if (keyControl_ && key == detail::QtKeyOfVK(controlKey_)) {
    ToggleKeyboardControl();
    return;
  }
  if (minimized_) {
    if (folded_ && (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      UnfoldRibbon();
      return;
    }
    if (!folded_ && key == Qt::Key_Up) {
      CollapseRibbon();
      return;
    }
  }
  if (keyboardMode_) {
    const int number = PanelNumberFromKey(key, mods & Qt::KeypadModifier, preselected_ >= 0);
    if (number > 0) {
      ChoosePanel(number);
      return;
    }
    const int letter = LetterPositionFromKey(key);
    // Letters count once a panel has been chosen. The mode ends after StartAction even if the
    // position was out of range, unlike a wrong panel number, which keeps it on.
    if (preselected_ >= 0 && letter > 0) {
      StartAction(PanelByOrder(activePage_, preselected_), letter);
      LeaveKeyboardMode();
      return;
    }
  }
  QWidget::keyReleaseEvent(event);
}

namespace {

// A character key in a field that takes text is typing there (a space between two words), not
// the ribbon's keyboard key.
bool TypesIntoFocus(const QKeyEvent* event) {
  // Function and modifier keys bring no text, and Backspace, Tab and Return bring a control
  // character, so none of these count as typing. A space is printable and does.
  if (event->text().isEmpty() || !event->text().at(0).isPrint()) return false;
  QWidget* focus = QApplication::focusWidget();
  if (auto* e = qobject_cast<QLineEdit*>(focus)) return !e->isReadOnly();
  if (auto* e = qobject_cast<QPlainTextEdit*>(focus)) return !e->isReadOnly();
  if (auto* e = qobject_cast<QTextEdit*>(focus)) return !e->isReadOnly();
  // An editable combo box and a spin box hold the focus themselves on behalf of their inner edit
  // field, so the QLineEdit test above does not catch them.
  if (auto* e = qobject_cast<QComboBox*>(focus)) return e->isEditable();
  return qobject_cast<QAbstractSpinBox*>(focus) != nullptr;
}

}  // namespace

bool TRibPageControl::KeyboardControlKeyReleased(QKeyEvent* event) {
  // A held key repeats its release events, and each of those would switch the mode again.
  if (!KeyBoardControl() || !IsKeyBoardControlKey(event->key()) || event->isAutoRepeat()) return false;
  if (TypesIntoFocus(event)) return false;
  const QWidget* focus = QApplication::focusWidget();
  // With the focus inside the ribbon the key is left to keyReleaseEvent; toggling here as well
  // would switch the mode on and straight off again. The result is true in both cases, because the
  // key was the ribbon's.
  if (!(focus && (focus == this || isAncestorOf(focus)))) {
    event->accept();
    ToggleKeyboardControl();
  }
  return true;
}

}  // namespace kv
