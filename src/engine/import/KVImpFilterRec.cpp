/*
 * Translates a filter between its 571-byte file image and ImpFilterRec, and handles field kinds by
 * number, name and position. One field list serves both ReadRecord and WriteRecord.
 * DecodeImpFilter puts the size test and the marker rules around the reading, and OpenFilter and
 * SaveFilter add the file itself, turning a failed read or write into an error report and false.
 */
#include "engine/import/KVImpFilterRec.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/records/KVRecordIO.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kImpFilterRecModule = "KV_HBImpFunctions";

// The index is the kind number that filter files store, so the order must not change; entry 0 only
// fills the place of the end mark.
constexpr std::array<const char*, kFilterKinds + 1> kKindNames = {
    "",                     "Datum",                "Bedrag Bij/Af",        "Omschrijving regel 1",
    "Omschrijving regel 2", "Omschrijving regel 3", "Omschrijving regel 4", "Omschrijving regel 5",
    "Omschrijving regel 6", "Valuta",               "Bij/Af",               "Vanbron",
    "Naarbron",             "Vanbron-nummer",       "Naarbron-nummer",      "Naar Rekening-Nr",
    "Van Rekening-Nr",      "Bedrag Bij",           "Bedrag Af",            "Relatie",
    "Code",                 "Saldo",                "Incassant",            "Machtiging",
    "Kenmerk",              "Opmerking",            "Aantal Aandelen",      "Koers",
    "Kosten"};

// The numbers are byte offsets in the file and must run on from each other: 42 positions of 4
// bytes fill 107..274, and the string of 10 at 276 takes a length byte plus 10, up to 286. Reading
// and writing share this list, so they cannot drift apart.
template <class IO, class R>
void ImpFilterRecFields(IO& io, R& r) {
  io.Num(0, r.VasteLengte);
  io.Num(1, r.Scheidingsteken);
  io.Num(2, r.EersteRegel);
  io.Num(6, r.Kolommen);
  io.Num(107, r.Posities1);
  io.Num(275, r.AantalSoorten);
  io.Str(276, 10, r.EuroCode);
  io.Str(287, 10, r.AfCode);
  io.Num(298, r.ValutaModus);
  io.Str(299, 40, r.StdVanBron);
  io.Str(340, 40, r.StdNaarBron);
  io.Num(381, r.StdVanBronNr);
  io.Num(385, r.StdNaarBronNr);
  io.Num(389, r.DubbeleSpaties);
  io.Num(390, r.VraagBronnen);
  io.Num(391, r.LineFeeds);
  io.Str(392, 20, r.DatumFormaat);
  io.Num(413, r.Marker1);
  io.Num(414, r.Utf16);
  io.Num(415, r.LayoutMarker);
  io.Num(417, r.Posities2);
  io.Num(497, r.Marker2);
  io.Num(498, r.DecimaalTeken);
  io.Skip(499, 72);
}

// The string fields' offsets and widths, for zeroing what lies after their text.
constexpr std::array<std::pair<std::size_t, std::size_t>, 5> kStrings = {
    {{276, 10}, {287, 10}, {299, 40}, {340, 40}, {392, 20}}};

}  // namespace

void ReadRecord(const uint8_t* src, ImpFilterRec& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { ImpFilterRecFields(io, rec); });
}

void WriteRecord(const ImpFilterRec& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { ImpFilterRecFields(io, rec); });
  // Clears what may still stand behind a shorter text: "EUR" at 276 has length 3 and its text in
  // 277..279, so 280..286 become zero.
  for (const auto& [offset, width] : kStrings) {
    const std::size_t used = dst[offset];
    std::memset(dst + offset + 1 + used, 0, width - used);
  }
}

// Kinds 1..21 sit in Posities1 and 22..31 in Posities2, two numbers each: kind 21 is at 40 and 41,
// kind 22 at 0 and 1 of the second array.
std::pair<int32_t, int32_t> FilterPositions(const ImpFilterRec& f, int kind) {
  if (kind >= 1 && kind <= 21) {
    const std::size_t k = static_cast<std::size_t>(kind - 1) * 2;
    return {f.Posities1[k], f.Posities1[k + 1]};
  }
  if (kind >= 22 && kind <= kFilterPositionKinds) {
    const std::size_t k = static_cast<std::size_t>(kind - 22) * 2;
    return {f.Posities2[k], f.Posities2[k + 1]};
  }
  return {0, 0};
}

void SetFilterPositions(ImpFilterRec& f, int kind, int32_t first, int32_t end) {
  if (kind >= 1 && kind <= 21) {
    const std::size_t k = static_cast<std::size_t>(kind - 1) * 2;
    f.Posities1[k] = first;
    f.Posities1[k + 1] = end;
  } else if (kind >= 22 && kind <= kFilterPositionKinds) {
    const std::size_t k = static_cast<std::size_t>(kind - 22) * 2;
    f.Posities2[k] = first;
    f.Posities2[k + 1] = end;
  }
}

std::string FilterKindName(int kind) {
  if (kind == kLeegVeld) return "Leeg Veld";
  if (kind >= 1 && kind <= kFilterKinds) return kKindNames[static_cast<std::size_t>(kind)];
  return "";
}

int FilterKindOfName(const std::string& name) {
  // Starts at 1 so that an empty text does not match entry 0; the comparison is exact, capitals
  // included.
  for (int k = 1; k <= kFilterKinds; ++k)
    if (name == kKindNames[static_cast<std::size_t>(k)]) return k;
  return kLeegVeld;
}

ImpFilterRec NewImpFilter(const TFormatSettings& fs) {
  ImpFilterRec f;
  f.VasteLengte = 0;
  f.Scheidingsteken = ',';
  f.EersteRegel = 1;
  for (int k = 1; k <= kFilterKinds; ++k) f.Kolommen[static_cast<std::size_t>(k - 1)] = static_cast<uint8_t>(k);
  f.AantalSoorten = kFilterKinds;
  f.EuroCode = "EUR";
  f.AfCode = "-";
  f.ValutaModus = 1;
  f.StdVanBron = "VanBron ?";
  f.StdNaarBron = "NaarBron ?";
  f.DatumFormaat = fs.ShortDateFormat.substr(0, 20);
  // Without the marker DecodeImpFilter would clear Posities2 when the saved filter is loaded
  // again.
  f.LayoutMarker = kFilterLayoutMarker;
  return f;
}

bool DecodeImpFilter(const std::string& bytes, ImpFilterRec& filter) {
  if (bytes.size() < ImpFilterRec::kSize) return false;
  ImpFilterRec f;
  ReadRecord(reinterpret_cast<const uint8_t*>(bytes.data()), f);
  if (f.Marker1 != 255) f.Utf16 = 0;
  if (f.LayoutMarker != kFilterLayoutMarker) {
    // Without the marker these bytes are not positions. Once cleared they are valid, so the marker
    // is set and positions filled in later survive a save and reload.
    f.Posities2.fill(0);
    f.LayoutMarker = kFilterLayoutMarker;
  }
  if (f.Marker2 != 255) f.DecimaalTeken = 0;
  filter = f;
  return true;
}

std::string EncodeImpFilter(const ImpFilterRec& filter) {
  std::string out(ImpFilterRec::kSize, '\0');
  WriteRecord(filter, reinterpret_cast<uint8_t*>(out.data()));
  return out;
}

bool OpenFilter(const std::string& fileName, ImpFilterRec& filter) {
  std::error_code ec;
  // A missing file gives false without a report, and the error-code form keeps the test itself
  // from throwing a file system error outside the try.
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec)) return false;
  try {
    const std::string bytes = ReadImportFileBytes(fileName);
    // Thrown so that a short file takes the same path to ReportError as a read failure.
    if (!DecodeImpFilter(bytes, filter)) throw std::runtime_error("Read beyond end of file");
    return true;
  } catch (const std::exception& e) {
    ReportError(ekRead, kImpFilterRecModule, "OpenFilter", e.what(), fileName);
    return false;
  }
}

bool SaveFilter(const std::string& fileName, const ImpFilterRec& filter) {
  try {
    WriteFileSafely(fileName, EncodeImpFilter(filter));
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KVEditImpFilter", "SaveFilterButClick", e.what(), fileName);
    return false;
  }
}

}  // namespace kv
