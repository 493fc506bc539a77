// One group of commands on a ribbon page: its controls laid out in columns of up to three
// rows above a caption strip, folded into a single drop-down button when the ribbon runs short
// of width, hidden on the user's request, and painted over its own gradient background.
#pragma once

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/KVColors.h"
#include <initializer_list>

#include "ui/components/controls/RibMenus.h"

class QCheckBox;
class QRadioButton;

namespace kv {

class TRibMenu;
class TRibSpeedButton;
class TRibPageControl;

// Check boxes and radio buttons in a panel carry their action in this property (a QAction*).
inline constexpr const char* kRibActionProperty = "RibAction";
void SetControlAction(QWidget* control, QAction* action);
// A panel check box named `name` that runs `action` and follows it: its caption, check and
// enabled state. Only a change of the action's own visibility shows or hides the box: a folded
// panel keeps its controls hidden.
QCheckBox* NewActionCheckBox(QAction* action, QWidget* parent, const QString& name);
// A panel radio button named `name` that runs its (checkable) action and follows its check and
// enabled state; with `caption` false it shows no text of its own (a label beside it names it).
QRadioButton* NewActionRadioButton(QAction* action, QWidget* parent, const QString& name, bool caption = true);
// A row for a panel: a label `labelWidth` wide, then each box of `boxes` as wide as its entry of
// `widths`.
QWidget* NewLabelledBoxRow(QWidget* parent, const QString& name, const QString& text, int labelWidth,
                           std::initializer_list<QWidget*> boxes, std::initializer_list<int> widths);
// The action a panel control runs: a button's action, or the property above; null for none.
QAction* ControlAction(const QWidget* control);
// Controls keyboard navigation reaches: ribbon buttons, check boxes, radio buttons, combo boxes.
bool IsKeyControl(const QWidget* control);
// Controls a folded panel turns into menu items: ribbon buttons, check boxes, radio buttons.
bool IsMenuControl(const QWidget* control);

class TRibPanel : public QWidget {
  Q_OBJECT

public:
  explicit TRibPanel(QWidget* page = nullptr);
  ~TRibPanel() override;

  const std::string& RibGroupName() const { return groupName_; }
  void SetRibGroupName(const std::string& name);
  int CollapsedImageNumber() const { return collapsedImage_; }
  void SetCollapsedImageNumber(int index) { collapsedImage_ = index; }
  TColor BackgroundColorTop() const { return colorTop_; }
  TColor BackgroundColorBottom() const { return colorBottom_; }
  void SetBackgroundColors(TColor top, TColor bottom);
  QAction* PanelAction() const { return panelAction_; }
  void SetPanelAction(QAction* action);
  int RibFixedNrOfRows() const { return fixedRows_; }
  void SetRibFixedNrOfRows(int rows) { fixedRows_ = rows; }
  bool RibPanelAllowHide() const { return allowHide_; }
  void SetRibPanelAllowHide(bool value) { allowHide_ = value; }
  bool RibPanelCanCollapse() const { return canCollapse_; }
  void SetRibPanelCanCollapse(bool value) { canCollapse_ = value; }

  // Order on its page, 1-based by position; set by the ribbon.
  int OrderNumber() const { return order_; }
  void SetOrderNumber(int order) { order_ = order; }
  bool Folded() const { return folded_; }
  int LargeButtonHeight() const { return largeHeight_; }
  int CaptionHeight() const { return captionHeight_; }
  void SetHeights(int largeButtonHeight, int captionHeight);

  // Keyboard marks: the letters of the controls, or the panel's number.
  bool ShowLetters() const { return showLetters_; }
  bool ShowPanelNumber() const { return showNumber_; }
  void SetMarks(bool letters, bool number);

  QWidget* CaptionLabel() const { return label_; }
  TRibSpeedButton* FoldButton() const { return foldButton_; }
  TRibSpeedButton* LauncherButton() const { return launcher_; }
  TRibMenu* Menu() const { return menu_; }

  // After the window has built its controls: the launcher's glyph, hint and visibility.
  void Loaded();
  // Lays out the controls; windows call it after changing a caption or hiding a control.
  void ScalePanel();
  void CollapsePanel();
  void RestorePanel();
  // Children by position (computed once; ResetOrder after adding controls later).
  const std::vector<QWidget*>& SortedControls();
  int ColumnOf(QWidget* control);
  void ResetOrder();
  // Visible menu controls (explicitly visible, whatever the page's own visibility).
  int MenuControlCount() const;

  // The background (gradient, caption, marks) is drawn anew from the panel's state at its next
  // paint, or when it is asked for: a panel that never shows never draws it.
  void PaintBackGround() { backgroundStale_ = true; }
  const QImage& Background();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void GetPanelRibOrder();
  void DrawBackground();
  void ShowFoldMenu();
  TRibPageControl* Ribbon() const;

  std::string groupName_;
  int collapsedImage_ = 0;
  TColor colorTop_ = clWhite;
  TColor colorBottom_ = clBtnFace;
  QPointer<QAction> panelAction_;
  int fixedRows_ = -1;
  bool allowHide_ = true;
  bool canCollapse_ = true;
  int order_ = 0;
  bool folded_ = false;
  int largeHeight_ = 70;
  int captionHeight_ = 19;
  bool showLetters_ = false;
  bool showNumber_ = false;
  bool orderComputed_ = false;
  std::vector<QWidget*> sorted_;
  std::map<QWidget*, int> columns_;
  std::map<QWidget*, bool> savedVisible_;
  QWidget* label_ = nullptr;
  TRibSpeedButton* foldButton_ = nullptr;
  TRibSpeedButton* launcher_ = nullptr;
  TRibMenu* menu_ = nullptr;
  QImage background_;
  bool backgroundStale_ = true;
};

}  // namespace kv
