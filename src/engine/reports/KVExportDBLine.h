// One line of a table of the database export: its fields in the forms the export writes them
// (whole numbers, fixed decimals, the general number form, dates, flags, colours, texts,
// transaction descriptions and the six fields of a stored font), joined by a TAB. Lines live
// in UTF-8 until the table is written out.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/records/KVRecordIO.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

inline constexpr char kDBSeparator = '\t';

// The six header names of a font's fields.
std::string DBFontHeader();

// The dates a table has written, each as DBDateText wrote it with the table's settings: the
// rows of a large table name the same days again and again (a transaction's three dates are
// mostly one day, and the list runs by date), and writing a date by its mask is costly. A value
// is looked up by its exact bits, so a time of day in the value or in the mask is kept.
class TDBDateCache {
public:
  // The settings must not change while the cache lives.
  explicit TDBDateCache(const TFormatSettings& fs) : fs_(fs) {}
  std::string_view Text(double dayNumber);

private:
  struct TSlot {
    uint64_t Bits = 0;
    bool Used = false;
    std::string Text;
  };
  const TFormatSettings& fs_;
  std::array<TSlot, 256> slots_{};
};

class TDBLine {
public:
  // `trailing`: every field is followed by the separator (the line ends in one) instead of
  // fields being separated by it.
  explicit TDBLine(const TFormatSettings& fs, bool trailing = false) : fs_(fs), trailing_(trailing) {}
  // A line built in `storage` (emptied first, its room kept), its dates through `dates` when
  // given: a table writes its rows one after another in the same string.
  TDBLine(const TFormatSettings& fs, std::string&& storage, TDBDateCache* dates)
      : fs_(fs), trailing_(false), dates_(dates), line_(std::move(storage)) {
    line_.clear();
  }

  // A field as it is; texts the record stores go in unchanged, TAB and line breaks included.
  TDBLine& Text(std::string_view s) {
    Begin();
    line_.append(s.data(), s.size());
    End();
    return *this;
  }
  // Several header names at once.
  TDBLine& Names(std::initializer_list<const char*> names);
  TDBLine& Int(int64_t v);
  TDBLine& UInt(uint64_t v);
  // Exactly `decimals` decimals with the regional separator, no thousands separators; a value
  // that rounds to zero has no minus sign.
  TDBLine& Dec(int decimals, double v);
  // The shortest general form of at most 15 significant digits.
  TDBLine& Num(double v);
  // A day number as the regional short date; a value that is no date gives an empty field.
  TDBLine& Date(double dayNumber);
  // A date from its parts; parts that do not form a date give an empty field.
  TDBLine& DateOf(int year, int month, int day);
  TDBLine& Flag(uint8_t b) { return Text(b != 0 ? "1" : "0"); }
  // Six hexadecimal digits red, green, blue of the colour's low three bytes (a system colour's
  // negative value included).
  TDBLine& Colour(int32_t c);
  // A transaction's description on one line: CR removed, LF becomes "|".
  TDBLine& Description(std::string_view s);
  // Name, size, colour and the bold, italic and underline flags of a stored font.
  TDBLine& Font(const TFontBytes& font);
  TDBLine& Font(const uint8_t* fontRecord);

  const std::string& Str() const { return line_; }
  std::string Take() { return std::move(line_); }

private:
  void Begin() {
    if (!trailing_ && !first_) line_ += kDBSeparator;
    first_ = false;
  }
  void End() {
    if (trailing_) line_ += kDBSeparator;
  }

  const TFormatSettings& fs_;
  bool trailing_;
  bool first_ = true;
  TDBDateCache* dates_ = nullptr;
  std::string line_;
};

// The value forms on their own, for tests and for the settings table.
std::string DBDecText(int decimals, double v, const TFormatSettings& fs);
// DBDecText appended to `out`.
void AppendDBDecText(std::string& out, int decimals, double v, const TFormatSettings& fs);
std::string DBDateText(double dayNumber, const TFormatSettings& fs);
std::string DBColourText(int32_t c);

}  // namespace kv
