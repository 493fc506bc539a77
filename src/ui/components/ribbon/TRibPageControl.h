// The program's ribbon: a row of page tabs over pages of command panels, with the quick-access
// toolbar, the options menu and its two neighbours at the right of the tab row, keyboard
// navigation by panel numbers and letters, folding of panels when the width runs short and
// of the whole ribbon to its tab row when it is minimised. It places itself at the top of its
// window and the toolbar where the user chose; the window uses what ClientArea leaves.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/records/KVFontRecord.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/components/controls/RibMenus.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "engine/platform/KVColors.h"

class QAction;
class QKeyEvent;

namespace kv {

class TPNGImageList_GrayDisable;
class TRibPanel;
class TRibSpeedButton;
class TRibPageControl;

// One page: its caption is the tab's text; its objectName the name the settings store.
class TRibPage : public QWidget {
  Q_OBJECT

public:
  TRibPage(TRibPageControl* ribbon, const QString& name, const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool TabVisible() const { return tabVisible_; }
  int PageIndex() const;
  // Panels in child order.
  std::vector<TRibPanel*> Panels() const;
  TRibPanel* AddPanel(const QString& name, const std::string& groupName);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  friend class TRibPageControl;
  TRibPageControl* ribbon_;
  std::string caption_;
  bool tabVisible_ = true;
};

class TRibPageControl : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxPages = 31;

  explicit TRibPageControl(QWidget* parent);
  ~TRibPageControl() override;

  // The ribbon's entries in the settings table: 1 for the main window, else its window number.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // ---- Pages ----------------------------------------------------------------------------------
  TRibPage* AddPage(const QString& name, const std::string& caption);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TRibPage* Page(int index) const;
  // The page with that objectName, ignoring case; null when none.
  TRibPage* PageByName(const QString& name) const;
  int ActivePageIndex() const { return activePage_; }
  TRibPage* ActivePage() const { return Page(activePage_); }
  void SetActivePageIndex(int index);
  void SetTabVisible(TRibPage* page, bool visible);

  // ---- Published properties -------------------------------------------------------------------
  TPNGImageList_GrayDisable* RibbonImages() const { return images_; }
  void SetRibbonImages(TPNGImageList_GrayDisable* images) { images_ = images; }
  TPNGImageList_GrayDisable* RibbonToolbarImages() const { return toolbarImages_; }
  void SetRibbonToolbarImages(TPNGImageList_GrayDisable* images);
  TColor RibPanelColorTop() const { return panelTop_; }
  TColor RibPanelColorBottom() const { return panelBottom_; }
  void SetRibPanelColorTop(TColor c);
  void SetRibPanelColorBottom(TColor c);
  bool RibbonBGColorToCB() const { return bgToCB_; }
  void SetRibbonBGColorToCB(bool value);
  bool RibbonToolbarVisible() const { return toolbarVisible_; }
  void SetRibbonToolbarVisible(bool value);
  bool RibbonToolBarGradient() const { return toolbarGradient_; }
  void SetRibbonToolBarGradient(bool value);
  bool RibbonToolBarLargeImages() const { return largeImages_; }
  void SetRibbonToolBarLargeImages(bool value);
  bool RibbonHideTabs() const { return hideTabs_; }
  void SetRibbonHideTabs(bool value);
  bool RibbonMinimized() const { return minimized_; }
  void SetRibbonMinimized(bool value);
  bool RibbonAllowCollapse() const { return allowCollapse_; }
  void SetRibbonAllowCollapse(bool value);
  bool KeyBoardControl() const { return keyControl_; }
  void SetKeyBoardControl(bool value) { keyControl_ = value; }
  // A Windows key code (32 = space); letters and digits are their characters.
  uint8_t KeyBoardControlKey() const { return controlKey_; }
  void SetKeyBoardControlKey(uint8_t vk) { controlKey_ = vk; }
  bool RibShowHint() const { return showHint_; }
  // The hints switch: the menu item, the hints button and the toolbar's hints follow it.
  void SetRibShowHint(bool value);
  const TFontDesc& RibbonFont() const { return font_; }
  void SetRibbonFont(const TFontDesc& font) { font_ = font; }

  // Colours of the active style; set before Loaded, and again after a change of style.
  const TRibTheme& Theme() const { return theme_; }
  void SetTheme(const TRibTheme& theme);

  // ---- Operations the windows call ------------------------------------------------------------
  // The window has built its pages, panels and buttons.
  void Loaded();
  // After the window applied its stored settings on show.
  void UpdateFonts();
  void ChangeFonts();
  void InitHeights();
  void ScalePanels(int page);
  void AlignPanels(int page);
  void CollapsePanels();
  void CollapseRibbon();
  void UnfoldRibbon();
  void ToggleKeyboardControl();
  // Whether the Qt key is the key that toggles keyboard navigation (KeyBoardControlKey).
  bool IsKeyBoardControlKey(int qtKey) const;
  // A key released in the ribbon's window: the keyboard key, released outside the ribbon (which
  // handles its own keys), switches the keyboard control. True when the key was the keyboard key.
  bool KeyboardControlKeyReleased(QKeyEvent* event);
  void ShowKeyboardMarks(bool on);
  void HidePage(const QString& name, bool hide);
  bool PageVisible(const QString& name) const;
  void ShowOptionsMenu();
  void UpdateOptionsGlyph();
  void SetToolbarLocation(int location);
  void AddToolbarAction(QAction* action);
  void StartAction(TRibPanel* panel, int position);
  int ActiveControls(TRibPanel* panel);
  void UpdateHiddenIndicator();

  // A right click on a command: its action goes onto the toolbar, or is hidden or shown there.
  void ToolbarToggleAction(QAction* action);
  // A right click on a panel: asks, then hides it.
  void AskHidePanel(TRibPanel* panel);
  // Shows the hidden panels of the active page whose name (without line breaks) is `name`.
  void ShowHiddenPanels(const std::string& name);
  // The toolbar editor for a right click at `pos` on the toolbar.
  void EditToolbar(QPoint pos);

  // ---- State ----------------------------------------------------------------------------------
  bool Initialised() const { return !notInitialised_; }
  bool Folded() const { return folded_; }
  bool KeyboardMode() const { return keyboardMode_; }
  int PreselectedPanel() const { return preselected_; }
  const TRibHeights& Heights() const { return heights_; }
  int TabRowBottom() const;
  QRect TabRect(int pageIndex) const;
  int ToolbarLocation() const { return toolbarLocation_; }
  TRibToolbar* Toolbar() const { return toolbar_; }
  TRibMenu* OptionsMenu() const { return optionsMenu_; }
  TRibSpeedButton* OptionsButton() const { return optionsButton_; }
  TRibSpeedButton* HintsButton() const { return hintsButton_; }
  TRibSpeedButton* HiddenIndicator() const { return hiddenIndicator_; }
  // The two arrows that scroll the tab row when its tabs do not fit, and the page of its first
  // tab shown.
  TRibSpeedButton* TabsBackButton() const { return tabsBack_; }
  TRibSpeedButton* TabsOnButton() const { return tabsOn_; }
  int FirstTabShown() const { return firstTab_; }
  int PanelCount(int page) const;
  int UnfoldedCount(int page) const;
  // Panels of a page by order number (1-based); null when there is none.
  TRibPanel* PanelByOrder(int page, int order) const;
  // Checks the options-menu item with this tag (top level or submenu).
  void CheckMenuItem(int tag, bool checked);
  QAction* MenuItemByTag(int tag) const;
  // Caption and visibility of an item of "Verborgen Groepen weergeven".
  void SetMenuItem(int tag, const std::string& caption, bool visible);
  // The part of the window the ribbon and its toolbar leave free.
  QRect ClientArea() const;
  // The value of the dark-style flag the window's captions were last centred for.
  bool CaptionsCentredDark() const { return captionsDark_; }
  void SetCaptionsCentredDark(bool dark) { captionsDark_ = dark; }
  // Places the ribbon and its toolbar in the window.
  void ArrangeInWindow();

  // Hooks the window sets.
  std::function<void()> Beep;              // a key that chooses nothing
  std::function<void(int page)> OnChange;  // the active page changed

signals:
  void ClientAreaChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Change();
  void GetPanelRibOrder();
  void ExpandAllPanels(int page);
  void BuildOptionsMenu();
  void PrepareHiddenPanelsMenu();
  void PlaceSmallButtons();
  // Where the tabs end: before the small buttons and the scroll arrows that are shown.
  int TabsEnd() const;
  // Where the tabs would end without the arrows: before the small buttons shown.
  int SmallButtonsStart() const;
  // Shows the scroll arrows when the tabs do not fit and scrolls the active page's tab into view.
  void UpdateTabScroll();
  // Lets the tab row start at `first` (a page index) and enables the arrows accordingly.
  void ScrollTabsTo(int first);
  int ShownPageBefore(int index) const;  // -1: none
  int ShownPageAfter(int index) const;   // -1: none
  void RecolourPanels();
  void RecolourInputControls();
  void ApplyToolbarLook();
  // After a panel colour changed: the panels, the toolbar and the input boxes take it.
  void PanelColorsChanged();
  void ChoosePanel(int number);
  void LeaveKeyboardMode();
  void FocusChanged(QWidget* old, QWidget* now);
  void Fit();
  bool OwnsWidget(const QWidget* w) const;
  void Report(const char* routine, const std::exception& e, const std::string& extra = "") const;

  int tag_ = 0;
  std::vector<TRibPage*> pages_;
  int activePage_ = -1;
  TPNGImageList_GrayDisable* images_ = nullptr;
  TPNGImageList_GrayDisable* toolbarImages_ = nullptr;
  TColor panelTop_ = clWhite;
  TColor panelBottom_ = clBtnFace;
  bool bgToCB_ = false;
  bool toolbarVisible_ = false;
  bool toolbarGradient_ = false;
  bool largeImages_ = false;
  bool hideTabs_ = false;
  bool minimized_ = false;
  bool allowCollapse_ = true;
  bool keyControl_ = true;
  uint8_t controlKey_ = 32;
  bool showHint_ = true;
  TFontDesc font_{"Tahoma", 8, clWindowText, 0};
  TRibTheme theme_;

  bool orderComputed_ = false;
  std::vector<int> panelCount_;
  std::vector<int> unfoldedCount_;
  int preselected_ = -1;
  QPointer<TRibToolbar> toolbar_;  // on the window, which may free it first
  int toolbarLocation_ = 0;
  int appliedLocation_ = -1;  // -1: aligned right, as made
  TRibHeights heights_ = RibHeights(13);
  TRibSpeedButton* optionsButton_ = nullptr;
  TRibSpeedButton* hintsButton_ = nullptr;
  TRibSpeedButton* hiddenIndicator_ = nullptr;
  TRibSpeedButton* tabsBack_ = nullptr;
  TRibSpeedButton* tabsOn_ = nullptr;
  int firstTab_ = 0;
  int lastFitWidth_ = 0;
  TFontDesc lastFont_{};
  TRibMenu* optionsMenu_ = nullptr;
  TRibMenu* hiddenPanelsMenu_ = nullptr;
  bool folded_ = false;
  bool keyboardMode_ = false;
  bool pageJustChanged_ = false;
  bool notInitialised_ = true;
  bool loaded_ = false;
  int lastActivePage_ = -1;
  bool captionsDark_ = false;
  bool arranging_ = false;
};

}  // namespace kv
