/*
 * Carries a worksheet entry's data onto an amount button and hands its mouse presses to the
 * worksheet. The constructor and Apply both leave measuring paused, so the setters they call only
 * store values until the caller runs EndUpdate. ApplyValues changes a few values later and resumes
 * measuring only if it was running. MouseDown keeps the press's arguments, because the hook
 * receives only the button and modifier keys and may still want the ordinary press through
 * BaseMouseDown.
 */
#include "ui/components/controls/TKasvoloButton.h"

namespace kv {

TKasvoloButton::TKasvoloButton(QWidget* owner) : TNBGroupBut(owner) {
  BeginUpdate();
  hide();
  SetLineSpacing(2);
  SetDigits(2);
  SetUseHighColors(true);
  SetCurencyCode(0);
  SetFormulaMarker(false);
}

TKasvoloButton::~TKasvoloButton() = default;

void TKasvoloButton::Apply(const TWerkbladButton& setup) {
  BeginUpdate();
  static_cast<TWerkbladButtonFields&>(*this) = setup;
  const TNBGroupButData& d = setup.Data;
  // The old lines go first, since the loop below appends; applying a second setup would otherwise
  // leave both sets on the button.
  ClearBronLines();
  SetValutaSettings(d.EuroSymbol, d.OldValutaSymbol, d.GuldenRate);
  SetFormatSettings(d.FormatSettings);
  SetCurencyCode(d.CurencyCode);
  SetLine1(d.Line1);
  SetLine2(d.Line2);
  SetLine1Font(d.Line1Font);
  SetLine2Font(d.Line2Font);
  SetBronLinesFont(d.BronLinesFont);
  SetBedrag(d.Bedrag);
  SetMaxBedrag(d.MaxBedrag);
  SetDigits(d.Digits);
  SetPositiveSaldoColor(d.PositiveSaldoColor);
  SetNegativeSaldoColor(d.NegativeSaldoColor);
  SetSunkenColor(d.SunkenColor);
  SetLine2Sunken(d.Line2Sunken);
  SetFixedBedragWidth(d.FixedBedragWidth);
  SetLineSpacing(d.LineSpacing);
  SetMinimumWidth(d.MinimumWidth);
  SetAutoSize(d.AutoSize);
  SetAlwaysExpanded(d.AlwaysExpanded);
  SetAllowExpansion(d.AllowExpansion);
  SetInfoHint(d.InfoHint);
  SetGroupMarker(d.GroupMarker);
  SetFormulaMarker(d.FormulaMarker);
  SetBankRekMarker(d.BankRekMarker);
  SetInfoMarker(d.InfoMarker);
  for (int i = 0; i < d.LineCount(); ++i) {
    const TNBLineState& line = d.Lines[static_cast<std::size_t>(i)];
    AddBronLine(d.BronNamen[static_cast<std::size_t>(i)], line.BankMarker, line.Amount, line.InfoMarker,
                d.BronHints[static_cast<std::size_t>(i)], d.SubBronHints[static_cast<std::size_t>(i)]);
  }
  SetColor(setup.Look.Color);
  SetEdgeColor(setup.Look.EdgeColor);
  SetShadowColor(setup.Look.ShadowColor);
  SetBackgroundColor(setup.Look.BackgroundColor);
  SetButtonStyle(setup.Look.ButtonStyle);
  SetSubButtonStyle(setup.Look.SubButtonStyle);
  SetUseHighColors(setup.Look.UseHighColors);
  SetHint(setup.Hint);
  SetShowHint(setup.ShowHint);
  // SizeToContents passes the current width on to the sizing, so a fixed width has to be in place
  // before the caller ends the pause.
  if (!d.AutoSize) resize(setup.Width, height());
}

void TKasvoloButton::ApplyValues(const TButtonValues& v) {
  // Read before the pause starts: called between Apply and the caller's EndUpdate, this finds
  // false and leaves the button paused.
  const bool measuring = Measuring();
  BeginUpdate();
  SetButtonValues(v.FindName, v.NewName, v.Amount, v.IsLine, v.BankMarker, v.InfoMarker, v.RemarkText, v.HintText);
  if (measuring) EndUpdate();
}

std::string TKasvoloButton::LineBedragText(int line) const {
  const auto& amounts = BronBedragen();
  return line >= 0 && line < static_cast<int>(amounts.size()) ? amounts[static_cast<std::size_t>(line)] : "";
}

// The qualified call bypasses the override below, which would call the hook again and recurse.
void TKasvoloButton::BaseMouseDown() { TNBGroupBut::MouseDown(downButton_, downShift_, downX_, downY_); }

void TKasvoloButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  downButton_ = button;
  downShift_ = shift;
  downX_ = x;
  downY_ = y;
  if (!OnKasvoloMouseDown) {
    TNBGroupBut::MouseDown(button, shift, x, y);
    return;
  }
  // Buttons other than right and middle, the extra side buttons included, count as left.
  const TMouseKnop knop = button == Qt::RightButton    ? TMouseKnop::mkRechts
                          : button == Qt::MiddleButton ? TMouseKnop::mkMidden
                                                       : TMouseKnop::mkLinks;
  const TShiftKeys keys{(shift & Qt::ShiftModifier) != 0, (shift & Qt::ControlModifier) != 0,
                        (shift & Qt::AltModifier) != 0};
  OnKasvoloMouseDown(*this, knop, keys);
}

}  // namespace kv
