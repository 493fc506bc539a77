/*
 * Carries the user's display settings over to Qt widgets and steps combo boxes. The engine's
 * functions work out the values, and the code here hands them to the ribbon or to the tooltips.
 * For the tips, ApplyScreenTipsColors fills the manager's Colors first and Apply then reads them.
 * Tooltip palette and font belong to the whole program, so the last Apply counts for all windows.
 */
#include "ui/components/ribbon/ApplyDisplaySettings.h"

#include <QComboBox>
#include <QLinearGradient>
#include <QToolTip>

#include "ui/components/ribbon/TRibPageControl.h"

namespace kv {

void ApplyRibbonColors(TRibPageControl& ribbon, const TOpties& o, TColor ribGradientColor1,
                       TColor ribGradientColor2) {
  const TRibbonDisplaySettings s = RibbonDisplaySettings(o, ribGradientColor1, ribGradientColor2);
  ribbon.SetRibPanelColorTop(s.PanelColorTop);
  ribbon.SetRibPanelColorBottom(s.PanelColorBottom);
  ribbon.SetRibbonBGColorToCB(s.BGColorToCB);
  ribbon.SetKeyBoardControl(s.KeyBoardControl);
  ribbon.SetKeyBoardControlKey(s.KeyBoardControlKey);
  ribbon.SetRibbonToolBarGradient(s.ToolBarGradient);
  ribbon.SetRibbonFont(s.Font);
  ribbon.ChangeFonts();
}

TScreenTipsManager::TScreenTipsManager(QObject* owner) : QObject(owner) {}

void TScreenTipsManager::Apply(const QWidget* colorsFrom) const {
  // Starts from the present palette and font, so whatever is not set below stays as it was.
  QPalette pal = QToolTip::palette();
  // Runs downwards over 40 pixels: at 20 the colours are mixed half and half, and below 40 a
  // taller tip keeps the end colour.
  QLinearGradient gradient(0, 0, 0, 40);
  gradient.setColorAt(0, ThemeQColor(Colors.GradientStartColor, colorsFrom));
  gradient.setColorAt(1, ThemeQColor(Colors.GradientEndColor, colorsFrom));
  pal.setBrush(QPalette::ToolTipBase, QBrush(gradient));
  pal.setColor(QPalette::ToolTipText, ThemeQColor(Colors.TextColor, colorsFrom));
  QToolTip::setPalette(pal);
  QFont f = QToolTip::font();
  // A point size must be above zero; without one the tips keep their current size.
  if (Colors.FontSize > 0) f.setPointSize(Colors.FontSize);
  QToolTip::setFont(f);
}

TRibTheme RibThemeOf(const TRegionalSettings& regional) {
  TRibTheme theme;
  // The count comes from the theme, so regional.ThemeColors needs at least that many entries.
  for (std::size_t i = 0; i < theme.Colors.size(); ++i) theme.Colors[i] = static_cast<TColor>(regional.ThemeColors[i]);
  theme.DarkModeSetting = regional.DarkModeSetting != 0;
  return theme;
}

TScreenTipsManager& ApplyScreenTipsColors(TScreenTipsManager& manager, const TOpties& o, TColor ribGradientColor1,
                                          TColor ribGradientColor2, const TRibTheme& theme,
                                          const QWidget* colorsFrom) {
  manager.Colors = ScreenTipColors(o, ribGradientColor1, ribGradientColor2, theme.Text());
  manager.Apply(colorsFrom);
  return manager;
}

void StepComboBoxDir(QComboBox* box, int direction) {
  if (!box) return;
  const int to = StepComboIndexDir(box->currentIndex(), box->count(), direction);
  // A negative target means there is no step to make: the index stays and the change handler does
  // not run.
  if (to >= 0) box->setCurrentIndex(to);
}

void StepComboBox(QComboBox* box, bool forward) {
  if (!box) return;
  const int to = StepComboIndex(box->currentIndex(), box->count(), forward);
  if (to >= 0) box->setCurrentIndex(to);
}

}  // namespace kv
