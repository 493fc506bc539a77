#include "engine/components/controls/FormText.h"

namespace kv {
namespace {

bool IsMarker(char c) { return c == '$' || c == '#'; }

// The length in bytes of the UTF-8 character that starts at text[k].
std::size_t CharLength(const std::string& text, std::size_t k) {
  const auto c = static_cast<unsigned char>(text[k]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, text.size() - k);
}

int SmallSize(int size) { return size > 11 ? size * 3 / 4 : size * 4 / 5; }

// Walks the text in pieces: plain runs and marked characters, in order.
template <class Plain, class Marked>
void WalkPieces(const std::string& text, Plain plain, Marked marked) {
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t m = text.find_first_of("$#", k);
    if (m == std::string::npos) {
      plain(text.substr(k));
      return;
    }
    if (m > k) plain(text.substr(k, m - k));
    if (m + 1 >= text.size()) return;  // a marker at the end marks nothing
    const std::size_t len = CharLength(text, m + 1);
    marked(text[m], text.substr(m + 1, len));
    k = m + 1 + len;
  }
}

}  // namespace

int FormTextHalfWidth(TCanvas& canvas, const std::string& text) {
  std::string rest;
  int markers = 0;
  for (char c : text) {
    if (IsMarker(c)) ++markers;
    else rest += c;
  }
  return (canvas.TextWidth(rest) - markers * (canvas.TextWidth("2") / 3)) / 2;
}

namespace {

// Draws the pieces of `text` one after the other with the canvas's font, a marked character in
// the small font: `put(along, across, piece)` draws a piece `along` from the text's start,
// `across` off its line (up for a '$' superscript, down for a '#' subscript). The canvas's font
// and brush come back as they were.
template <class Put>
void DrawPieces(TCanvas& canvas, const std::string& text, Put put) {
  const TBrush brush = canvas.Brush;
  const TFont normal = canvas.Font;
  TFont small = normal;
  small.Size = SmallSize(normal.Size);
  const int bigH = canvas.TextHeight("Hg");
  canvas.Font = small;
  const int h = canvas.TextHeight("2");
  canvas.Font = normal;
  canvas.Brush.Style = TBrushStyle::bsClear;
  int along = 0;
  WalkPieces(
      text,
      [&](const std::string& piece) {
        put(along, 0, piece);
        along += canvas.TextWidth(piece);
      },
      [&](char marker, const std::string& ch) {
        canvas.Font = small;
        put(along, marker == '$' ? -h / 5 : bigH - (h * 5) / 6, ch);
        along += canvas.TextWidth(ch);
        canvas.Font = normal;
      });
  canvas.Font = normal;
  canvas.Brush = brush;
}

}  // namespace

void FormTextOut(TCanvas& canvas, int x, int y, const std::string& text, bool centre) {
  if (text.empty()) return;
  if (centre) x -= FormTextHalfWidth(canvas, text);
  DrawPieces(canvas, text,
             [&](int along, int across, const std::string& piece) { canvas.TextOut(x + along, y + across, piece); });
}

// The text runs upwards from (x, y); a superscript stands to the left of its line.
void FormTextOutVertical(TCanvas& canvas, int x, int y, const std::string& text, bool centre) {
  if (text.empty()) return;
  if (centre) y += FormTextHalfWidth(canvas, text);
  DrawPieces(canvas, text, [&](int along, int across, const std::string& piece) {
    canvas.TextOutVertical(x + across, y - along, piece);
  });
}

std::string FormTextSuperscript(const std::string& text) {
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t len = CharLength(text, k);
    out += '$';
    out += text.substr(k, len);
    k += len;
  }
  return out;
}

}  // namespace kv
