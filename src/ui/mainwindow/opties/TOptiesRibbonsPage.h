// The options window's page "&Ribbons": the ribbons' font, gradient colours and switches, which
// act at once on a sample ribbon, the quick-access toolbar's place and options, and the key that
// activates the ribbon (typed into its field, which the window hands the field's keys).
#pragma once

#include <functional>

#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class TPNGImageList_GrayDisable;
class TRibPageControl;

class TOptiesRibbonsPage : public TOptiesFormPage {
public:
  // `fontChanged`: the tab font changed; the sample table's tabs show it too.
  TOptiesRibbonsPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page,
                     std::function<void()> fontChanged);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;
  // The sample ribbon and the gradient buttons in the present colours.
  void DrawSampleRibbon();
  // The font button is offered only in a light style.
  void FontButtonFollowsStyle();
  // The window's event filter hands every event here first: true when it was the activation
  // key field's and is used up.
  bool KeyEdFilter(QObject* watched, QEvent* event);

  TRibPageControl* SampleRibbon = nullptr;
  QPushButton* RibFontBut = nullptr;
  QPushButton* RibColor1But = nullptr;
  QPushButton* RibColor2But = nullptr;
  QCheckBox* RibGradientCB = nullptr;
  QCheckBox* BBarGradientCB = nullptr;
  QCheckBox* RibBGColorCB = nullptr;
  QComboBox* ToolbarLocCB = nullptr;
  QPushButton* ToolbarLocBut = nullptr;
  QRadioButton* LargeIconsOnRB = nullptr;
  QRadioButton* LargeIconsOffRB = nullptr;
  QRadioButton* HintsOnRB = nullptr;
  QRadioButton* HintsOffRB = nullptr;
  QRadioButton* CollapseOnRB = nullptr;
  QRadioButton* CollapseOffRB = nullptr;
  QLineEdit* KeyEd = nullptr;
  QLabel* KeyLabel = nullptr;
  QCheckBox* KeyControlCB = nullptr;
  QCheckBox* BookSpecificCB = nullptr;

private:
  void BuildSampleRibbon(QWidget* holder);
  void RibColorButClick(bool bottom);
  void RibGradientCBClick();
  void ToolbarLocButClick();
  void KeyEdKey(QKeyEvent* event);

  std::function<void()> fontChanged_;
  TPNGImageList_GrayDisable* ribbonLarge_ = nullptr;
  TPNGImageList_GrayDisable* ribbonSmall_ = nullptr;
};

}  // namespace kv
