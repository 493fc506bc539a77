// Copying the user's display settings onto the ribbon and the screen tips of a window, and
// stepping a list box for the previous and next buttons of many windows. The grid's share is
// ApplyGridSettings on the grid's model (engine/mainwindow/ApplyGridSettings.h).
#pragma once

#include <QObject>

#include "engine/components/ribbon/DisplaySettings.h"
#include "engine/core/KVRegional.h"
#include "ui/components/controls/RibMenus.h"

class QComboBox;

namespace kv {

class TRibPageControl;

// The ribbon theme of the user's style: its five colours and the dark-mode choice.
TRibTheme RibThemeOf(const TRegionalSettings& regional);

// The panel colours, drop-down colouring, keyboard control and its key, toolbar gradient and
// font of the settings onto one ribbon, which then re-applies its font.
void ApplyRibbonColors(TRibPageControl& ribbon, const TOpties& o, TColor ribGradientColor1,
                       TColor ribGradientColor2);

// The look of a window's screen tips: a gradient in the ribbon's panel colours, the text in
// the style's text colour, at the size of the ribbon font.
class TScreenTipsManager : public QObject {
  Q_OBJECT

public:
  explicit TScreenTipsManager(QObject* owner = nullptr);
  TScreenTipColors Colors;
  // Makes the tips of the program look so.
  void Apply(const QWidget* colorsFrom) const;
};

TScreenTipsManager& ApplyScreenTipsColors(TScreenTipsManager& manager, const TOpties& o, TColor ribGradientColor1,
                                          TColor ribGradientColor2, const TRibTheme& theme,
                                          const QWidget* colorsFrom = nullptr);

// Direction 0: the next item unless the box is at its last; 1: the previous one unless at its
// first. A move sets the box's index, which runs its change handler (currentIndexChanged).
void StepComboBoxDir(QComboBox* box, int direction);
// Forward: the next item; otherwise the previous one.
void StepComboBox(QComboBox* box, bool forward);

}  // namespace kv
