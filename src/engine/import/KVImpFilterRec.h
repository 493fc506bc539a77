// The user's import filter (".KIF"): one 571-byte record that describes a statement layout the
// built-in readers do not know, its codec, the filter a new one starts from, the names of the
// 28 field kinds, and loading and saving a filter file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kv {

struct TFormatSettings;

// Field kinds of a filter column (1..28); 255 is a column that is read and ignored.
constexpr int kFilterKinds = 28;
constexpr int kFilterPositionKinds = 31;  // position pairs exist for kinds 1..31
constexpr int kFilterColumns = 101;
constexpr uint8_t kLeegVeld = 255;
constexpr uint16_t kFilterLayoutMarker = 11111;

struct ImpFilterRec {
  static constexpr std::size_t kSize = 571;

  uint8_t VasteLengte = 0;          // 0: fields separated by a character, 1: fixed width
  uint8_t Scheidingsteken = ',';    // the separator (9 = TAB)
  int32_t EersteRegel = 1;          // first line that holds data, 1 = the file's first line
  std::array<uint8_t, kFilterColumns> Kolommen{};  // kind per column, 0 after the last
  std::array<int32_t, 42> Posities1{};  // kinds 1..21: first position, position after the last
  uint8_t AantalSoorten = 0;        // kinds the editor offered when it wrote the filter
  std::string EuroCode;             // String[10]
  std::string AfCode;               // String[10]
  uint8_t ValutaModus = 1;          // 1 euro, 0 guilders, 2 the "Valuta" column decides
  std::string StdVanBron;           // String[40]
  std::string StdNaarBron;          // String[40]
  int32_t StdVanBronNr = 0;
  int32_t StdNaarBronNr = 0;
  uint8_t DubbeleSpaties = 0;       // 1: runs of blanks become one blank
  uint8_t VraagBronnen = 0;         // 1: the editor's test import asks for unknown sources
  uint8_t LineFeeds = 0;            // 10: stray line feeds are removed before reading
  std::string DatumFormaat;         // String[20]
  uint8_t Marker1 = 0;              // 255 when Utf16 is held
  uint8_t Utf16 = 0;
  uint16_t LayoutMarker = 0;        // 11111 when Posities2 is held
  std::array<int32_t, 20> Posities2{};  // kinds 22..31
  uint8_t Marker2 = 0;              // 255 when DecimaalTeken is held
  uint8_t DecimaalTeken = 0;        // 0 per amount, 1 point, 2 comma

  // The record as last read; the reserved tail travels with it.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, ImpFilterRec& r);
// Writes the fields over the image; the unused bytes after each string's text are zero.
void WriteRecord(const ImpFilterRec& r, uint8_t* dst);

// The position pair of kind 1..31 (first position, position after the last character); {0, 0}
// for any other kind.
std::pair<int32_t, int32_t> FilterPositions(const ImpFilterRec& f, int kind);
void SetFilterPositions(ImpFilterRec& f, int kind, int32_t first, int32_t end);

// The name the editor shows for a kind ("Datum", "Bedrag Bij/Af", ...), "Leeg Veld" for 255,
// "" for any other number; and the kind of a name (255 for any unknown text).
std::string FilterKindName(int kind);
int FilterKindOfName(const std::string& name);

// A new filter: separated by ",", data from line 1, the columns 1..28 in order, euro code "EUR",
// debit code "-", all amounts in euro, "VanBron ?" and "NaarBron ?" as the standard sources,
// the user's date format, the layout marker set, every option off.
ImpFilterRec NewImpFilter(const TFormatSettings& fs);

// Decodes a filter file's bytes (its first record); false for fewer than 571 bytes. Options a
// filter of an older version does not hold read as off: the UTF-16 option without marker 1, the
// positions 2 without the layout marker, the decimal mark without marker 2.
bool DecodeImpFilter(const std::string& bytes, ImpFilterRec& filter);
// The 571 bytes of the filter.
std::string EncodeImpFilter(const ImpFilterRec& filter);

// Loads a ".KIF" file into `filter`: false and the filter unchanged when the file does not
// exist; a file that cannot be read (or is too short to hold a filter) is reported and gives
// false with the filter unchanged.
bool OpenFilter(const std::string& fileName, ImpFilterRec& filter);
// Writes the filter as the file's one record (replacing it); a failure is reported and gives
// false.
bool SaveFilter(const std::string& fileName, const ImpFilterRec& filter);

}  // namespace kv
