/*
 * Maps a window's print settings to and from their 55 bytes through one shared field list, so an
 * offset changed there moves for reading and writing alike.
 */
#include "engine/core/records/TPrintSettingsRec.h"

namespace kv {
namespace {

// The fifteen one-byte values fill 4..18 and the four margins 19..34; with the skips of 4 and 20
// bytes that covers all 55.
template <class IO, class R>
void PrintSettingsRecFields(IO& io, R& r) {
  io.Skip(0, 4);
  io.Num(4, r.ShowFontScale);
  io.Num(5, r.ShowPrintSelection);
  io.Num(6, r.ShowAutoFitColumns);
  io.Num(7, r.ShowPageScale);
  io.Num(8, r.Portrait);
  io.Num(9, r.AutoFontScale);
  io.Num(10, r.AutoFitColumns);
  io.Num(11, r.PrintSelection);
  io.Num(12, r.OnePageWide);
  io.Num(13, r.FontScale);
  io.Num(14, r.PageScale);
  io.Num(15, r.ShowPrintHeaders);
  io.Num(16, r.PrintHeaders);
  io.Num(17, r.ShowAutoSelection);
  io.Num(18, r.AutoSelection);
  io.Num(19, r.LeftMargin);
  io.Num(23, r.RightMargin);
  io.Num(27, r.TopMargin);
  io.Num(31, r.BottomMargin);
  io.Skip(35, 20);
}

}  // namespace

void ReadRecord(const uint8_t* src, TPrintSettingsRec& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { PrintSettingsRecFields(io, rec); });
}

void WriteRecord(const TPrintSettingsRec& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { PrintSettingsRecFields(io, rec); });
}

}  // namespace kv
