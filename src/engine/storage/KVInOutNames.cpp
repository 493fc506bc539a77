/*
 * Chooses the captions for money flowing in and out from two tables in the session, and moves
 * those tables to and from a text file. The file holds no labels: a cell is known only by its
 * line's position, so LoadInOutName and StoreInOutNames must walk rows and columns in the same
 * order. Text is UTF-8 in memory and Windows-1252 in the file.
 */
#include "engine/storage/KVInOutNames.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFmxUtils.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kInOutNamesModule = "KZAlgFunkties";
constexpr std::size_t kCellLength = 20;

// Columns 0, 1 and 2 follow the order of the lines in the file; any other number also gives the
// last cell.
std::string& Cell(TInUitNamen& row, int column) {
  return column == 0 ? row.Naam : (column == 1 ? row.In : row.Uit);
}
const std::string& Cell(const TInUitNamen& row, int column) {
  return column == 0 ? row.Naam : (column == 1 ? row.In : row.Uit);
}

// Reads one line as a String[20] takes it: at most 20 characters, the rest of the line skipped.
// At the end of the file the cell becomes empty, as reading past the end gives.
std::string ReadCell(std::istream& in, const std::string& fileName) {
  std::string line;
  if (!std::getline(in, line)) {
    if (in.bad()) throw std::system_error(errno, std::generic_category(), fileName);
    return std::string();
  }
  // getline takes away the LF only, so the CR must go before the length is measured.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Cut while a character is still one byte; after the conversion to UTF-8 a cut could split one.
  if (line.size() > kCellLength) line.resize(kCellLength);
  return Cp1252ToUtf8(line);
}

std::string CutToCell(const std::string& utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > kCellLength) bytes.resize(kCellLength);
  return bytes;
}

}  // namespace
}  // namespace detail

std::string InOutName(const Book& book, const Session& session, int bron, bool into) {
  if (bron <= 0 || bron > book.Bronnen.Count()) return std::string();
  int t = book.Bronnen[bron].Brontype;
  // The types above 12 share one row. The mode test below sees the replaced type.
  if (t > 12) t = kBrontypeGeen;
  if (book.Opties.BronTypeMode && t < 8) return into ? "Inkomsten" : "Uitgaven";
  const TInUitNamen& row = session.BrontypeInUitNamen[static_cast<std::size_t>(t)];
  return into ? row.In : row.Uit;
}

std::string GroupInOutName(const Book& book, const Session& session, int groupIndex, bool into) {
  if (groupIndex <= 0) return std::string();
  if (book.Opties.BronTypeMode) return into ? "Inkomsten" : "Uitgaven";
  // Checked after the mode test, so in source-type mode a number past the end of the list still
  // gets a word and no error is reported.
  if (groupIndex > book.Groepen.Count()) {
    ReportError(ekFunction, detail::kInOutNamesModule, "GroupInOutName", "Groep " + std::to_string(groupIndex) + " bestaat niet");
    return std::string();
  }
  const int g = book.Groepen[groupIndex].Groeptype;
  if (g >= static_cast<int>(session.GroeptypeInUitNamen.size())) {
    ReportError(ekFunction, detail::kInOutNamesModule, "GroupInOutName", "Ongeldig groeptype " + std::to_string(g));
    return std::string();
  }
  const TInUitNamen& row = session.GroeptypeInUitNamen[static_cast<std::size_t>(g)];
  return into ? row.In : row.Uit;
}

void LoadInOutName(Session& session, const std::string& settingsFolder) {
  const std::string fileName = FindFileIgnoringCase(settingsFolder, kInOutNamesFile);
  if (fileName.empty()) return;
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), fileName);
    // The source rows are read without a test for the end: a file of 40 lines leaves the last two
    // of these 42 cells empty.
    for (TInUitNamen& row : session.BrontypeInUitNamen)
      for (int c = 0; c < 3; ++c) detail::Cell(row, c) = detail::ReadCell(in, fileName);
    for (TInUitNamen& row : session.GroeptypeInUitNamen)
      for (int c = 0; c < 3; ++c) {
        // Looks ahead before a cell is touched, so cells without a line keep their words. A file
        // of 42 lines changes no group row, one of 43 only the first group's name.
        if (in.peek() == std::char_traits<char>::eof()) return;
        detail::Cell(row, c) = detail::ReadCell(in, fileName);
      }
  } catch (const std::exception& e) {
    ReportError(ekRead, detail::kInOutNamesModule, "LoadInOutName", e.what(), fileName, "Standaard benaming ingesteld.");
  }
}

bool StoreInOutNames(const Session& session, const std::string& settingsFolder) {
  const std::string fileName = settingsFolder + kInOutNamesFile;
  try {
    std::string text;
    for (const TInUitNamen& row : session.BrontypeInUitNamen)
      for (int c = 0; c < 3; ++c) text += detail::CutToCell(detail::Cell(row, c)) + "\r\n";
    for (const TInUitNamen& row : session.GroeptypeInUitNamen)
      for (int c = 0; c < 3; ++c) text += detail::CutToCell(detail::Cell(row, c)) + "\r\n";
    // The whole text is ready before the file is touched, so a failure in building it cannot leave
    // a partial file.
    WriteFileSafely(fileName, text);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kInOutNamesModule, "StoreInOutNames", e.what(), fileName);
    return false;
  }
}

}  // namespace kv
