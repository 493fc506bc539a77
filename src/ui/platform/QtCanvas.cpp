/*
 * Paints the engine's drawing calls with a QPainter and converts colours, fonts and pictures
 * between the engine's forms and Qt's. Pen, Brush and Font are read anew at each call: a drawing
 * method first hands the painter what it needs of them, then draws, so a change takes effect with
 * the next shape. Rectangles come in with right and bottom exclusive, and OutlineRect adapts them
 * to Qt's outlines. The painter is either borrowed or made over an image, and pixels can be read
 * back only in the second case.
 */
#include "ui/platform/QtCanvas.h"

#include <QFontMetrics>
#include <QPolygon>

#include "ui/platform/KVQtText.h"

namespace kv {

// The result is a copy of the palette's colours at this moment, so it must be made again after the
// palette changes. Grey text and inactive caption text come from the disabled group, the rest from
// the active one.
TSystemColors SystemColorsFromPalette(const QPalette& pal) {
  using R = QPalette::ColorRole;
  struct Entry {
    QPalette::ColorGroup group;
    R role;
  };
  const QPalette::ColorGroup A = QPalette::Active, D = QPalette::Disabled;
  // Indexed by the system colour number.
  static const Entry kTable[kSystemColorCount] = {
      {A, R::Button},           // 0 scroll bar
      {A, R::Window},           // 1 desktop
      {A, R::Highlight},        // 2 active caption
      {A, R::Mid},              // 3 inactive caption
      {A, R::Window},           // 4 menu
      {A, R::Base},             // 5 window
      {A, R::Shadow},           // 6 window frame
      {A, R::WindowText},       // 7 menu text
      {A, R::Text},             // 8 window text
      {A, R::HighlightedText},  // 9 caption text
      {A, R::Button},           // 10 active border
      {A, R::Button},           // 11 inactive border
      {A, R::Dark},             // 12 application work space
      {A, R::Highlight},        // 13 highlight
      {A, R::HighlightedText},  // 14 highlight text
      {A, R::Button},           // 15 button face
      {A, R::Dark},             // 16 button shadow
      {D, R::Text},             // 17 grey text
      {A, R::ButtonText},       // 18 button text
      {D, R::WindowText},       // 19 inactive caption text
      {A, R::Light},            // 20 button highlight
      {A, R::Shadow},           // 21 3D dark shadow
      {A, R::Midlight},         // 22 3D light
      {A, R::ToolTipText},      // 23 info text
      {A, R::ToolTipBase},      // 24 info background
      {A, R::Button},           // 25 (unused)
      {A, R::Link},             // 26 hot light
      {A, R::Highlight},        // 27 gradient active caption
      {A, R::Mid},              // 28 gradient inactive caption
      {A, R::Highlight},        // 29 menu highlight
      {A, R::Window},           // 30 menu bar
  };
  TSystemColors s;
  for (int i = 0; i < kSystemColorCount; ++i) s.Rgb[i] = FromQColor(pal.color(kTable[i].group, kTable[i].role));
  return s;
}

// The colour goes through the system colours first, because the three byte getters need a plain
// RGB value.
QColor ToQColor(TColor c, const TSystemColors& sys) {
  const TColor rgb = sys.ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Red sits in the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 gives 255 + 128 *
// 256 = 33023.
TColor FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The Liberation families have the same character widths as the fonts they replace, so a layout
// measured for those still fits. Names not listed pass unchanged, and Qt then picks the nearest
// font.
QString QtFontFamily(const std::string& name) {
  const QString n = QStr(name);
  if (n.compare("Arial", Qt::CaseInsensitive) == 0) return "Liberation Sans";
  if (n.compare("Times New Roman", Qt::CaseInsensitive) == 0) return "Liberation Serif";
  if (n.compare("Courier New", Qt::CaseInsensitive) == 0) return "Liberation Mono";
  if (n.compare("Tahoma", Qt::CaseInsensitive) == 0) return "DejaVu Sans";
  return n;
}

QFont ToQFont(const TFont& font) {
  QFont f(QtFontFamily(font.Name));
  // Qt refuses a point size that is not positive, so 0 and less become 8.
  f.setPointSize(font.Size > 0 ? font.Size : 8);
  f.setBold(font.Style & fsBold);
  f.setItalic(font.Style & fsItalic);
  f.setUnderline(font.Style & fsUnderline);
  f.setStrikeOut(font.Style & fsStrikeOut);
  return f;
}

TPixelImage ToPixelImage(const QImage& image) {
  // With this format a scan line can be read as an array of QRgb, whatever the source's depth.
  // Alpha is not carried over.
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  TPixelImage out(src.width(), src.height(), clBlack);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < src.width(); ++x) out.SetPixel(x, y, qRed(line[x]) | (qGreen(line[x]) << 8) | (qBlue(line[x]) << 16));
  }
  return out;
}

QImage ToQImage(const TPixelImage& image) {
  QImage out(image.Width, image.Height, QImage::Format_ARGB32);
  const TColor transparent = image.TransparentColor();
  for (int y = 0; y < image.Height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.Width; ++x) {
      const TColor c = image.Pixel(x, y);
      // Every pixel with exactly this colour becomes clear, also inside the picture; a shade one
      // step off stays opaque.
      const int alpha = image.Transparent && c == transparent ? 0 : 255;
      line[x] = qRgba(GetRValue(c), GetGValue(c), GetBValue(c), alpha);
    }
  }
  return out;
}

// Only a pointer is kept, so the painter must outlive the canvas.
TQtCanvas::TQtCanvas(QPainter& painter, const TSystemColors& systemColors) : TCanvas(systemColors), p_(&painter) {}

// p_ reads own_, so own_ must be declared before p_ in the class: members are initialised in that
// order. The image must outlive the canvas, whose painter works on it until the end.
TQtCanvas::TQtCanvas(QImage& image, const TSystemColors& systemColors)
    : TCanvas(systemColors), own_(std::make_unique<QPainter>(&image)), p_(own_.get()), image_(&image) {}

TQtCanvas::~TQtCanvas() = default;

int TQtCanvas::Width() const { return p_->device() ? p_->device()->width() : 0; }
int TQtCanvas::Height() const { return p_->device() ? p_->device()->height() : 0; }

// The mode stays set in the painter, so shapes set it again before they draw. With pmXor, drawing
// the same shape twice brings the old pixels back.
void TQtCanvas::UseMode() {
  p_->setCompositionMode(Pen.Mode == TPenMode::pmXor ? QPainter::RasterOp_SourceXorDestination
                                                     : QPainter::CompositionMode_SourceOver);
}

void TQtCanvas::UsePen() {
  if (Pen.Style == TPenStyle::psClear) {
    p_->setPen(Qt::NoPen);
    return;
  }
  // A cosmetic pen with flat ends leaves out a line's end pixel, as the program draws lines.
  QPen pen(ToQColor(Pen.Color, SystemColors()));
  // Width 0 is Qt's cosmetic pen: one pixel wide under any transformation.
  pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (Pen.Style) {
    case TPenStyle::psDash: pen.setStyle(Qt::DashLine); break;
    case TPenStyle::psDot: pen.setStyle(Qt::DotLine); break;
    case TPenStyle::psDashDot: pen.setStyle(Qt::DashDotLine); break;
    case TPenStyle::psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  p_->setPen(pen);
}

// With a hatch style, Brush.Color is the colour of the hatch lines.
void TQtCanvas::UseBrush() {
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (Brush.Style) {
    case TBrushStyle::bsSolid: style = Qt::SolidPattern; break;
    case TBrushStyle::bsClear: style = Qt::NoBrush; break;
    case TBrushStyle::bsHorizontal: style = Qt::HorPattern; break;
    case TBrushStyle::bsVertical: style = Qt::VerPattern; break;
    case TBrushStyle::bsFDiagonal: style = Qt::FDiagPattern; break;
    case TBrushStyle::bsBDiagonal: style = Qt::BDiagPattern; break;
    case TBrushStyle::bsCross: style = Qt::CrossPattern; break;
    case TBrushStyle::bsDiagCross: style = Qt::DiagCrossPattern; break;
  }
  p_->setBrush(QBrush(ToQColor(Brush.Color, SystemColors()), style));
}

void TQtCanvas::UsePenOnly() {
  UseMode();
  UsePen();
  p_->setBrush(Qt::NoBrush);
}

void TQtCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  UsePenOnly();
  p_->drawLine(x1, y1, x2, y2);
}

namespace {
QPolygon ToQPolygon(const std::vector<TPoint>& points) {
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const TPoint& p : points) poly << QPoint(p.X, p.Y);
  return poly;
}
// The pixels [left, right) x [top, bottom) as a rectangle outlined by an aliased 1-pixel pen.
QRect OutlineRect(int left, int top, int right, int bottom) {
  // Qt's outline covers one pixel more than the rectangle's width. From left 10 to right 15 the
  // width is 4, and pixels 10 to 14 are drawn.
  return QRect(left, top, right - left - 1, bottom - top - 1);
}
}  // namespace

void TQtCanvas::Polyline(const std::vector<TPoint>& points) {
  UsePenOnly();
  p_->drawPolyline(ToQPolygon(points));
}

// Qt joins the last point to the first, so callers need not repeat it; Polyline stays open.
void TQtCanvas::Polygon(const std::vector<TPoint>& points) {
  UseMode();
  UsePen();
  UseBrush();
  p_->drawPolygon(ToQPolygon(points));
}

void TQtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  UseMode();
  if (Brush.Style != TBrushStyle::bsClear) {
    UseBrush();
    // The fill is separate from the outline and spans the full area. Filling through OutlineRect
    // without a pen would miss the last column and row.
    p_->fillRect(QRect(left, top, right - left, bottom - top), p_->brush());
  }
  if (Pen.Style == TPenStyle::psClear) return;
  UsePen();
  p_->setBrush(Qt::NoBrush);
  // A side of one pixel would give OutlineRect a size of 0, so a line is drawn, ending one pixel
  // further because its end pixel is left out. Left 10, right 15, top 3, bottom 4 gives a line
  // from (10, 3) to (15, 3), covering 10 to 14.
  if (right - left == 1 || bottom - top == 1)
    p_->drawLine(left, top, right - 1 + (bottom - top == 1 ? 1 : 0), bottom - 1 + (right - left == 1 ? 1 : 0));
  else
    p_->drawRect(OutlineRect(left, top, right, bottom));
}

// The pen's colour and style play no part here, but its mode does, through UseMode.
void TQtCanvas::FillRect(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top || Brush.Style == TBrushStyle::bsClear) return;
  UseMode();
  UseBrush();
  p_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), p_->brush());
}

// Corner sizes are whole diameters and Qt takes radii, so both are halved: 12 becomes 6.
void TQtCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  UseMode();
  UsePen();
  UseBrush();
  p_->drawRoundedRect(OutlineRect(left, top, right, bottom), cornerWidth / 2.0, cornerHeight / 2.0);
}

void TQtCanvas::Ellipse(int left, int top, int right, int bottom) {
  UseMode();
  UsePen();
  UseBrush();
  p_->drawEllipse(OutlineRect(left, top, right, bottom));
}

// Angles come in degrees and Qt counts in sixteenths of a degree: 90 becomes 1440. Positive values
// run counterclockwise. Pie does the same.
void TQtCanvas::Chord(int left, int top, int right, int bottom, double startAngle, double spanAngle) {
  UseMode();
  UsePen();
  UseBrush();
  p_->drawChord(OutlineRect(left, top, right, bottom), qRound(startAngle * 16), qRound(spanAngle * 16));
}

void TQtCanvas::Pie(int left, int top, int right, int bottom, double startAngle, double spanAngle) {
  UseMode();
  UsePen();
  UseBrush();
  p_->drawPie(OutlineRect(left, top, right, bottom), qRound(startAngle * 16), qRound(spanAngle * 16));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
  const QFont font = ToQFont(Font);
  p_->setFont(font);
  // Measuring for the painter's own device keeps the background as wide as the text at that
  // device's resolution.
  const QFontMetrics fm(font, p_->device());
  const QString s = QStr(text);
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (Brush.Style != TBrushStyle::bsClear)
    p_->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(Brush.Color, SystemColors()));
  p_->setPen(ToQColor(Font.Color, SystemColors()));
  // y is the top of the text and Qt wants the baseline: top 20 with ascent 12 draws at 32.
  p_->drawText(QPoint(x, y + fm.ascent()), s);
}

void TQtCanvas::TextOutVertical(int x, int y, const std::string& text) {
  const QFont font = ToQFont(Font);
  p_->save();
  p_->setFont(font);
  const QFontMetrics fm(font, p_->device());
  const QString s = QStr(text);
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Moving comes before turning, so that (x, y) itself is not turned. The text then runs upwards
  // from that point and its height extends to the right: 40 long and 14 high at (10, 100) takes x
  // from 10 to 24 and y from 100 up to 60.
  p_->translate(x, y);
  p_->rotate(-90);
  if (Brush.Style != TBrushStyle::bsClear)
    p_->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ToQColor(Brush.Color, SystemColors()));
  p_->setPen(ToQColor(Font.Color, SystemColors()));
  p_->drawText(QPoint(0, fm.ascent()), s);
  // Undoes the move and turn, which would otherwise displace later drawing.
  p_->restore();
}

// Uses the same font and device as TextOut, so the size equals the background TextOut fills.
TSize TQtCanvas::TextExtent(const std::string& text) {
  const QFontMetrics fm(ToQFont(Font), p_->device());
  return {fm.horizontalAdvance(QStr(text)), fm.height()};
}

TColor TQtCanvas::Pixel(int x, int y) const {
  // A canvas on a borrowed painter has no image to read, so it answers clNone, as does a point
  // outside the image.
  if (!image_ || !image_->valid(x, y)) return clNone;
  const QRgb c = image_->pixel(x, y);
  return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

void TQtCanvas::SetPixel(int x, int y, TColor c) {
  // Source replaces the pixel whatever Pen.Mode says; the usual mode is put back afterwards.
  p_->setCompositionMode(QPainter::CompositionMode_Source);
  p_->fillRect(QRect(x, y, 1, 1), ToQColor(c, SystemColors()));
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQtCanvas::Draw(int x, int y, const TPixelImage& image) {
  if (image.Empty()) return;
  // Blending by alpha is what lets the clear pixels from ToQImage leave the background visible.
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_->drawImage(QPoint(x, y), ToQImage(image));
}

// Replaces an earlier clip instead of narrowing it.
void TQtCanvas::SetClipRect(const TRect& r) { p_->setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height())); }

// Switches clipping off altogether; no earlier clip comes back.
void TQtCanvas::ResetClip() { p_->setClipping(false); }

}  // namespace kv
