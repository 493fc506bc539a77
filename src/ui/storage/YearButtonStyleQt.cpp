/*
 * Copies the look of a book year onto a group button, one setter per property.
 */
#include "ui/storage/YearButtonStyleQt.h"

#include "ui/components/controls/TNBGroupBut.h"

namespace kv {

void ApplyYearButtonStyle(TNBGroupBut& b, const TYearButtonStyle& style) {
  b.SetButtonStyle(style.ButtonStyle);
  b.SetSubButtonStyle(style.SubButtonStyle);
  b.SetLine2Sunken(style.Line2Sunken);
  b.SetBackgroundColor(style.BackgroundColor);
  // The one setting that does not come from the style: each button styled here sizes itself.
  b.SetAutoSize(true);
  b.SetColor(style.ButtonColor);
  // The style's amount font is copied field by field into the TFont that the button takes.
  b.SetLine2Font(TFont{style.AmountFont.Name, style.AmountFont.Size, style.AmountFont.Color, style.AmountFont.Style});
  b.SetPositiveSaldoColor(style.PositiveSaldoColor);
  b.SetNegativeSaldoColor(style.NegativeSaldoColor);
  b.SetSunkenColor(style.SunkenColor);
  b.SetShadowColor(style.ShadowColor);
  b.SetEdgeColor(style.EdgeColor);
}

}  // namespace kv
