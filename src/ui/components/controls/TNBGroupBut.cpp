/*
 * Keeps an amount button's texts, amounts and source lines in d_, measures them into m_ and draws
 * the face from both. Setters store a value and call Changed, which does nothing while measuring
 * is paused; EndUpdate catches up in one go. Measure has to run before SizeToContents, which
 * computes the size from m_. When expansion is allowed, the mouse entering opens the list of lines
 * and leaving closes it, while hovered_ and clicked_ hold line indexes, -1 for none.
 */
#include "ui/components/controls/TNBGroupBut.h"

#include <QEnterEvent>
#include <QToolTip>

#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace {
// How long a shown line hint keeps the same text from being shown again, in milliseconds.
constexpr int kHintHidePause = 2500;
constexpr int kMaxBitmapWidth = 250;
constexpr int kMaxBitmapHeight = 200;
}  // namespace

TNBGroupBut::TNBGroupBut(QWidget* owner) : TNBDraw(owner) {}

TNBGroupBut::~TNBGroupBut() = default;

void TNBGroupBut::Changed() {
  if (!measuring_) return;
  Measure();
  SizeToContents();
  update();
}

// Tells whether the value really changed, so that setting the same value again costs no measuring.
template <typename T>
static bool Store(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

void TNBGroupBut::SetLine1(const std::string& value) {
  d_.Line1 = value;
  Changed();
}

void TNBGroupBut::SetLine2(const std::string& value) {
  d_.Line2 = value;
  Changed();
}

void TNBGroupBut::SetLine1Font(const TFont& value) {
  if (Store(d_.Line1Font, value)) Changed();
}
void TNBGroupBut::SetLine2Font(const TFont& value) {
  if (Store(d_.Line2Font, value)) Changed();
}
void TNBGroupBut::SetBronLinesFont(const TFont& value) {
  if (Store(d_.BronLinesFont, value)) Changed();
}
void TNBGroupBut::SetBedrag(double value) {
  if (Store(d_.Bedrag, value)) Changed();
}
void TNBGroupBut::SetMaxBedrag(double value) {
  if (Store(d_.MaxBedrag, value)) Changed();
}
void TNBGroupBut::SetDigits(uint8_t value) {
  if (Store(d_.Digits, value)) Changed();
}
void TNBGroupBut::SetCurencyCode(uint8_t value) {
  d_.SetCurencyCode(value);
  Changed();
}
void TNBGroupBut::SetValutaSettings(const std::string& euroSymbol, const std::string& oldValutaSymbol,
                                    double guldenRate) {
  d_.EuroSymbol = euroSymbol;
  d_.OldValutaSymbol = oldValutaSymbol;
  d_.GuldenRate = guldenRate;
  // Comes after the three assignments, so the currency code is applied with the new symbols and
  // rate in place.
  d_.SetCurencyCode(d_.CurencyCode);
  Changed();
}
void TNBGroupBut::SetFormatSettings(const TFormatSettings& fs) {
  d_.FormatSettings = fs;
  Changed();
}
void TNBGroupBut::SetPositiveSaldoColor(TColor value) {
  if (Store(d_.PositiveSaldoColor, value)) Changed();
}
void TNBGroupBut::SetNegativeSaldoColor(TColor value) {
  if (Store(d_.NegativeSaldoColor, value)) Changed();
}
void TNBGroupBut::SetSunkenColor(TColor value) {
  if (Store(d_.SunkenColor, value)) Changed();
}
void TNBGroupBut::SetLine2Sunken(bool value) {
  if (Store(d_.Line2Sunken, value)) Changed();
}
void TNBGroupBut::SetFixedBedragWidth(bool value) {
  if (Store(d_.FixedBedragWidth, value)) Changed();
}
void TNBGroupBut::SetLine1LeftMargin(int value) {
  if (Store(d_.Line1LeftMargin, value)) Changed();
}
void TNBGroupBut::SetLineSpacing(int value) {
  const int before = d_.LineSpacing;
  d_.SetLineSpacing(value);
  // Compares the stored spacing rather than the argument, because d_ decides what it keeps.
  if (d_.LineSpacing != before) Changed();
}
void TNBGroupBut::SetMinimumWidth(int value) {
  if (Store(d_.MinimumWidth, value)) Changed();
}
void TNBGroupBut::SetAutoSize(bool value) {
  if (Store(d_.AutoSize, value)) Changed();
}
void TNBGroupBut::SetGroupMarker(bool on) {
  if (Store(d_.GroupMarker, on)) Changed();
}
void TNBGroupBut::SetFormulaMarker(bool on) {
  if (Store(d_.FormulaMarker, on)) Changed();
}
void TNBGroupBut::SetBankRekMarker(bool on) {
  if (Store(d_.BankRekMarker, on)) Changed();
}
void TNBGroupBut::SetInfoMarker(bool on) {
  if (Store(d_.InfoMarker, on)) Changed();
}

void TNBGroupBut::SetBitmap(const TPixelImage& value) {
  // Exceeding one limit is enough: 250 by 200 is accepted, 251 by 10 is refused. A refusal also
  // removes the picture shown until then.
  if (value.Width > kMaxBitmapWidth || value.Height > kMaxBitmapHeight) {
    ShowWarning("Een bitmap mag niet groter zijn dan 250 bij 200 pixels!");
    SetPicture(TPixelImage());
  } else {
    SetPicture(value);
    // SetPicture copied the new image's own flag, so the button's setting is put back over it.
    picture_.Transparent = bmpTransparent_;
  }
  Changed();
}

void TNBGroupBut::SetBMPTransparent(bool value) {
  // Set even when the button's setting is unchanged, since the picture may carry a different flag.
  // Transparency needs only a redraw, not a new measurement.
  picture_.Transparent = value;
  if (bmpTransparent_ == value) return;
  bmpTransparent_ = value;
  if (measuring_) {
    FaceChanged();
    update();
  }
}

void TNBGroupBut::SetAlwaysExpanded(bool value) {
  if (Store(d_.AlwaysExpanded, value)) Changed();
}

bool TNBGroupBut::LineMarked(int index) const {
  return index >= 0 && index < static_cast<int>(d_.Lines.size()) && d_.Lines[index].Mark;
}

// An index out of range or an unchanged mark is ignored. Only the lines are redrawn, without
// measuring.
void TNBGroupBut::SetLineMark(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(d_.Lines.size()) || d_.Lines[index].Mark == on) return;
  d_.Lines[index].Mark = on;
  DrawLinesOnFace();
  update();
}

void TNBGroupBut::EndUpdate() {
  // Must come first, as Measure and SizeToContents return at once while it is false. It is a flag
  // and not a count: one call ends the pause however many times it was begun.
  measuring_ = true;
  Measure();
  SizeToContents();
  update();
}

void TNBGroupBut::Loaded() {
  d_.SyncLineArrays();
  EndUpdate();
}

void TNBGroupBut::AddBronLine(const std::string& name, bool bankMarker, double amount, bool infoMarker,
                              const std::string& bronHint, const std::string& subBronHint) {
  d_.AddBronLine(name, bankMarker, amount, infoMarker, bronHint, subBronHint);
  Changed();
}

// The current hint goes in by pointer so that d_ can alter it, and is put back only when the
// values concern the button itself. Nothing is measured here; ApplyValues does that through
// EndUpdate.
void TNBGroupBut::SetButtonValues(const std::string& findName, const std::string& newName, double amount, bool isLine,
                                  bool bankMarker, bool infoMarker, const std::string& remarkText,
                                  const std::string& hintText) {
  std::string hint = Hint();
  d_.SetButtonValues(findName, newName, amount, isLine, bankMarker, infoMarker, remarkText, hintText, &hint);
  if (!isLine) SetHint(hint);
}

void TNBGroupBut::UnselectLines() {
  d_.ClearMarks();
  clicked_ = -1;
  FaceChanged();
  repaint();
}

// The indexes are reset because they would point at removed lines. The caller has to trigger the
// measuring, by a later setter or EndUpdate.
void TNBGroupBut::ClearBronLines() {
  d_.ClearBronLines();
  hovered_ = -1;
  clicked_ = -1;
}

void TNBGroupBut::ClearBitmap() {
  ClearPicture();
  picture_.Transparent = bmpTransparent_;
}

void TNBGroupBut::Measure() {
  if (!measuring_) return;
  d_.SyncLineArrays();
  faceLeft_ = 0;
  // Measuring needs a canvas but draws nothing that is kept, so one pixel is enough and the real
  // face stays untouched.
  QImage scratch(1, 1, QImage::Format_RGB32);
  const TSystemColors sys = SysColors();
  TQtCanvas c(scratch, sys);
  m_ = MeasureNBGroupBut(c, Look(), d_, picture_, Expanded());
  faceLeft_ = m_.FaceLeft;
  faceTop_ = m_.FaceTop;
}

void TNBGroupBut::SizeToContents() {
  if (!measuring_) return;
  const TNBButtonSize s = SizeNBGroupBut(d_, m_, picture_, width());
  resize(s.Width, s.Height);
  // Also marks the face to be drawn, so each new measurement ends in a fresh face at the next
  // paint.
  SetFaceSize(s.FaceWidth, s.FaceHeight);
}

void TNBGroupBut::DrawFace() {
  if (face_.isNull()) return;
  const TSystemColors sys = SysColors();
  TQtCanvas c(face_, sys);
  DrawNBGroupButFace(c, {Look(), d_, m_, picture_, markers_, Expanded()});
}

void TNBGroupBut::DrawLinesOnFace() {
  // A face still marked would be drawn in full later, over these lines, and could have the wrong
  // size now; so it is completed first.
  BringFaceUpToDate();
  if (face_.isNull() || !Expanded()) return;
  const TSystemColors sys = SysColors();
  TQtCanvas c(face_, sys);
  const TNBFaceContext f{Look(), d_, m_, picture_, markers_, Expanded()};
  DrawNBGroupButLines(c, f);
  // The context passed to the line drawing holds no hover state, so the highlight is added
  // afterwards. A marked line keeps its marked look.
  if (hovered_ >= 0 && hovered_ < d_.LineCount() && !LineMarked(hovered_))
    DrawNBGroupButLine(c, f, hovered_, NBLineTop(m_, hovered_), lsHovered);
}

void TNBGroupBut::DrawLineOnFace(int index, TNBLineDrawState state) {
  BringFaceUpToDate();
  if (face_.isNull() || !Expanded() || index < 0 || index >= d_.LineCount()) return;
  const TSystemColors sys = SysColors();
  TQtCanvas c(face_, sys);
  DrawNBGroupButLine(c, {Look(), d_, m_, picture_, markers_, Expanded()}, index, NBLineTop(m_, index), state);
}

// A button that is always expanded only loses its hover highlight. Otherwise the lines close and
// the button returns to the place it had before enterEvent moved it.
void TNBGroupBut::Collapse() {
  if (d_.AlwaysExpanded) {
    if (hovered_ >= 0 && !LineMarked(hovered_)) {
      DrawLineOnFace(hovered_, lsNormal);
      update();
    }
    hovered_ = -1;
    return;
  }
  expanded_ = false;
  hovered_ = -1;
  Measure();
  SizeToContents();
  if (movedUp_ != 0) {
    move(x(), y() + movedUp_);
    // Zeroed so that a second Collapse does not move the button down again.
    movedUp_ = 0;
  }
  update();
}

void TNBGroupBut::enterEvent(QEnterEvent* event) {
  TNBDraw::enterEvent(event);
  hovered_ = -1;
  if (!d_.AllowExpansion) {
    if (expanded_) {
      expanded_ = false;
      Measure();
      SizeToContents();
      update();
    }
  } else if (!d_.AlwaysExpanded) {
    expanded_ = true;
    Measure();
    if (QWidget* parent = parentWidget()) {
      const int reach = y() + height() + m_.LinesHeight + ShadowLength() + 1;
      const int bottom = parent->contentsRect().bottom() + 1;
      if (reach > bottom) {
        movedUp_ = reach - bottom;
        move(x(), y() - movedUp_);
      }
    }
    SizeToContents();
    // The opened lines may lie over neighbouring buttons, so this one goes on top.
    raise();
    update();
  }
  if (OnButtonActivated) OnButtonActivated(-1);
}

void TNBGroupBut::leaveEvent(QEvent* event) {
  TNBDraw::leaveEvent(event);
  // While popupFlag_ is set the lines stay open after the mouse has left, and closing them takes a
  // later call to Collapse.
  if (!popupFlag_) Collapse();
}

void TNBGroupBut::ShowLineHint(const std::string& text, QPoint at) {
  if (text.empty()) return;
  // A suppressed hint does not restart the clock: the same text asked for at 0, 1000 and 2600 ms
  // is shown at the first and the last. A different text is shown at once.
  if (text == lastHint_ && lastHintTime_.isValid() && lastHintTime_.elapsed() < kHintHidePause) return;
  lastHint_ = text;
  lastHintTime_.start();
  QToolTip::showText(mapToGlobal(at), DisplayText(text), this);
}

void TNBGroupBut::MouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons, int x, int y) {
  TNBDraw::MouseMove(shift, buttons, x, y);
  if (shift & Qt::AltModifier) return;
  const QPoint face = FacePosition();
  // The measurements in m_ count from the face's corner, so the mouse position is converted first.
  const int fx = x - face.x(), fy = y - face.y();
  if (NBOverInfoMarker(d_, m_, face_.width(), fx, fy)) ShowLineHint(d_.InfoHint, QPoint(width(), 0));
  if (Expanded() && fy >= m_.LinesTop) {
    const int n = NBLineAt(m_, d_.LineCount(), true, fy);
    if (n < 0) return;
    // Forgetting the last text lets a neighbouring line with the same hint show it without waiting
    // for the pause to pass.
    if (n != hovered_) lastHint_.clear();
    if (NBOverLineInfoMarker(d_, n, fx))
      ShowLineHint(d_.BronHints[n], QPoint(x, y));
    else
      ShowLineHint(d_.SubBronHints[n], QPoint(x, y));
    if (n != hovered_) {
      // The line being left gets its own look back before hovered_ changes, so at most one line is
      // highlighted.
      if (hovered_ >= 0) DrawLineOnFace(hovered_, LineMarked(hovered_) ? lsMarked : lsNormal);
      hovered_ = n;
      DrawLineOnFace(n, LineMarked(n) ? lsMarked : lsHovered);
      update();
      if (OnButtonActivated) OnButtonActivated(n);
    }
  } else if (hovered_ >= 0) {
    DrawLineOnFace(hovered_, LineMarked(hovered_) ? lsMarked : lsNormal);
    hovered_ = -1;
    update();
    if (OnButtonActivated) OnButtonActivated(-1);
  }
}

// A press on a line toggles its mark and stops there: the base class is not called, so the button
// does not go down and OnMouseDown does not run. With Alt held, lines are skipped and the press
// starts a drag.
void TNBGroupBut::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (!(shift & Qt::AltModifier)) {
    const int fy = y - FacePosition().y();
    const int n = NBLineAt(m_, d_.LineCount(), Expanded(), fy);
    if (n >= 0) {
      clicked_ = n;
      d_.Lines[n].Mark = !d_.Lines[n].Mark;
      DrawLinesOnFace();
      repaint();
      return;
    }
    clicked_ = -1;
  }
  TNBDraw::MouseDown(button, shift, x, y);
}

void TNBGroupBut::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if ((shift & Qt::AltModifier) || clicked_ < 0) {
    TNBDraw::MouseUp(button, shift, x, y);
  } else {
    // With StayUpOnClick the mark lasts only as long as the press; without it, the toggled mark
    // remains. The upper bound is checked again because the lines may have changed since the
    // press, for example in the OnClick handler, which runs before this.
    if (StayUpOnClick() && clicked_ < static_cast<int>(d_.Lines.size())) {
      d_.Lines[clicked_].Mark = false;
      DrawLinesOnFace();
    }
    repaint();
  }
  clicked_ = -1;
}

}  // namespace kv
