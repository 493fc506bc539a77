// The button that shows an item with an amount: a name, the currency and amount, a picture,
// up to four markers and a list of per-source lines that can stay open or drop out under the
// mouse. Hovering a line highlights it and shows its hint; clicking a line marks it. Every
// worksheet button is one, and the editors show one as a preview.
#pragma once

#include <QElapsedTimer>

#include "ui/components/controls/TNBDraw.h"

namespace kv {

class TNBGroupBut : public TNBDraw {
  Q_OBJECT

public:
  explicit TNBGroupBut(QWidget* owner = nullptr);
  ~TNBGroupBut() override;

  const TNBGroupButData& Data() const { return d_; }
  const TNBGroupButMetrics& Metrics() const { return m_; }

  const std::string& Line1() const { return d_.Line1; }
  void SetLine1(const std::string& value);
  const std::string& Line2() const { return d_.Line2; }
  void SetLine2(const std::string& value);
  const TFont& Line1Font() const { return d_.Line1Font; }
  void SetLine1Font(const TFont& value);
  const TFont& Line2Font() const { return d_.Line2Font; }
  void SetLine2Font(const TFont& value);
  const TFont& BronLinesFont() const { return d_.BronLinesFont; }
  void SetBronLinesFont(const TFont& value);
  double Bedrag() const { return d_.Bedrag; }
  void SetBedrag(double value);
  double MaxBedrag() const { return d_.MaxBedrag; }
  void SetMaxBedrag(double value);
  uint8_t Digits() const { return d_.Digits; }
  void SetDigits(uint8_t value);
  uint8_t CurencyCode() const { return d_.CurencyCode; }
  // Always re-measures.
  void SetCurencyCode(uint8_t value);
  // The book's currency symbols and guilder rate that CurencyCode chooses from.
  void SetValutaSettings(const std::string& euroSymbol, const std::string& oldValutaSymbol, double guldenRate);
  void SetFormatSettings(const TFormatSettings& fs);
  TColor PositiveSaldoColor() const { return d_.PositiveSaldoColor; }
  void SetPositiveSaldoColor(TColor value);
  TColor NegativeSaldoColor() const { return d_.NegativeSaldoColor; }
  void SetNegativeSaldoColor(TColor value);
  TColor SunkenColor() const { return d_.SunkenColor; }
  void SetSunkenColor(TColor value);
  bool Line2Sunken() const { return d_.Line2Sunken; }
  void SetLine2Sunken(bool value);
  bool FixedBedragWidth() const { return d_.FixedBedragWidth; }
  void SetFixedBedragWidth(bool value);
  int Line1LeftMargin() const { return d_.Line1LeftMargin; }
  void SetLine1LeftMargin(int value);
  int LineSpacing() const { return d_.LineSpacing; }
  // Values above 49 become 50.
  void SetLineSpacing(int value);
  int MinimumWidth() const { return d_.MinimumWidth; }
  void SetMinimumWidth(int value);
  bool AutoSize() const { return d_.AutoSize; }
  void SetAutoSize(bool value);
  const TPixelImage& Bitmap() const { return picture_; }
  // Pictures above 250 x 200 pixels are refused with a warning and dropped.
  void SetBitmap(const TPixelImage& value);
  bool BMPTransparent() const { return bmpTransparent_; }
  void SetBMPTransparent(bool value);
  bool AlwaysExpanded() const { return d_.AlwaysExpanded; }
  void SetAlwaysExpanded(bool value);
  bool AllowExpansion() const { return d_.AllowExpansion; }
  void SetAllowExpansion(bool value) { d_.AllowExpansion = value; }
  const std::string& InfoHint() const { return d_.InfoHint; }
  void SetInfoHint(const std::string& value) { d_.InfoHint = value; }
  void SetGroupMarker(bool on);
  void SetFormulaMarker(bool on);
  void SetBankRekMarker(bool on);
  void SetInfoMarker(bool on);

  const std::vector<std::string>& BronNamen() const { return d_.BronNamen; }
  const std::vector<std::string>& BronBedragen() const { return d_.BronBedragen; }
  const std::vector<std::string>& BronHints() const { return d_.BronHints; }
  const std::vector<std::string>& SubBronHints() const { return d_.SubBronHints; }
  bool LineMarked(int index) const;
  // Marks or unmarks a line as a click on it would; nothing for a line that does not exist.
  void SetLineMark(int index, bool on);

  // Measuring pauses while an owner sets many properties; EndUpdate measures and sizes once.
  void BeginUpdate() { measuring_ = false; }
  void EndUpdate();
  bool Measuring() const { return measuring_; }
  // For a button set up from a stored form: sizes the line arrays and ends the pause.
  void Loaded();

  void AddBronLine(const std::string& name, bool bankMarker, double amount, bool infoMarker,
                   const std::string& bronHint, const std::string& subBronHint);
  // Stores without measuring; the caller ends with EndUpdate.
  void SetButtonValues(const std::string& findName, const std::string& newName, double amount, bool isLine,
                       bool bankMarker, bool infoMarker, const std::string& remarkText, const std::string& hintText);
  void UnselectLines();
  void ClearBronLines();
  void ClearBitmap();
  void Collapse();

  // Set by the owner while a popup menu of the button is open: leaving does not close the lines.
  void SetPopupFlag(bool on) { popupFlag_ = on; }
  bool Expanded() const { return expanded_ || d_.AlwaysExpanded; }
  int HoveredLine() const { return hovered_; }
  int ClickedLine() const { return clicked_; }

  void Measure() override;
  void SizeToContents() override;

protected:
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
  void MouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons, int x, int y) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void Changed();
  void DrawFace() override;
  void DrawLinesOnFace();
  void DrawLineOnFace(int index, TNBLineDrawState state);
  void ShowLineHint(const std::string& text, QPoint at);

  TNBGroupButData d_;
  TNBGroupButMetrics m_;
  bool measuring_ = false;
  bool expanded_ = false;
  bool bmpTransparent_ = false;
  int hovered_ = -1;
  int clicked_ = -1;
  int movedUp_ = 0;
  bool popupFlag_ = false;
  std::string lastHint_;
  QElapsedTimer lastHintTime_;
};

}  // namespace kv
