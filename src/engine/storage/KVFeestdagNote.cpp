#include "engine/storage/KVFeestdagNote.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/core/KVFeestdagen.h"
#include "engine/core/records/KVOpties.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/storage/KVBookFormat.h"

namespace kv {
namespace {

// The first line of every note the program writes: only a file that begins with it is the
// program's own.
constexpr const char* kFeestdagNoteHeader = "Kasvolo: plaats van de eigen kalenderdagen van deze boekhouding";

// The stamp of the last save the book file carries, as the note keeps it; none for what is no
// book file (missing, no plain file, too short, no version the program reads).
std::optional<std::string> FeestdagNoteBookStamp(const std::string& bookFile) {
  try {
    const std::string head = ReadRegularFile(bookFile, kSettingsOffset + kOptiesSize);
    if (head.size() < kSettingsOffset + kOptiesSize) return std::nullopt;
    const auto* p = reinterpret_cast<const uint8_t*>(head.data());
    if (!IsReadableBookVersion(GetInt32(p))) return std::nullopt;
    const TOpties o = ReadOpties(p + kSettingsOffset);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%016" PRIx64 " %u %u", std::bit_cast<uint64_t>(o.LastDate),
                  static_cast<unsigned>(o.RandomByte1), static_cast<unsigned>(o.RandomByte2));
    return std::string(stamp);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct TFeestdagNoteText {
  std::string Stamp;
  std::string OwnFile;
};

// The note at `note` when it is one of the program's (its first line); none otherwise. A note
// is small: more than a few kilobytes is no note of ours.
std::optional<TFeestdagNoteText> ReadFeestdagNote(const std::string& note, bool& ours) {
  ours = false;
  std::string text;
  try {
    text = ReadRegularFile(note, 4096);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  std::istringstream lines(text);
  std::string header;
  TFeestdagNoteText read;
  if (!std::getline(lines, header) || header != kFeestdagNoteHeader) return std::nullopt;
  ours = true;
  if (!std::getline(lines, read.Stamp) || !std::getline(lines, read.OwnFile) || read.OwnFile.empty())
    return std::nullopt;
  return read;
}

void RemoveFeestdagNote(const std::string& note) {
  std::error_code ec;
  std::filesystem::remove(note, ec);
}

}  // namespace

std::string FeestdagNoteName(const std::string& bookFile) {
  return RemoveExtension(bookFile) + "_Kalenderdagen.plaats";
}

bool NoteEigenFeestdagBestand(const std::string& bookFile, const std::string& ownFile) {
  if (bookFile.empty() || ownFile.empty()) return false;
  const std::optional<std::string> stamp = FeestdagNoteBookStamp(bookFile);
  if (!stamp) return false;
  const std::string note = FeestdagNoteName(bookFile);
  // Never over a file of somebody else's that happens to bear the name.
  std::error_code ec;
  if (!RegularFileOrNothing(note)) return false;
  if (std::filesystem::exists(note, ec) && std::filesystem::file_size(note, ec) > 0) {
    bool ours = false;
    ReadFeestdagNote(note, ours);
    if (!ours) return false;
  }
  try {
    WriteFileSafely(note, std::string(kFeestdagNoteHeader) + "\n" + *stamp + "\n" + ownFile + "\n",
                    TSafeFileWriter::TMode::KeepTargetMode, TSafeFileWriter::TLinks::RegularOnly);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool TakeFeestdagNote(const std::string& bookFile, CalendarSettings& settings) {
  const std::string note = FeestdagNoteName(bookFile);
  if (!RegularFileOrNothing(note)) return false;
  // What a killed write of the note left beside it.
  RemoveStaleTempFiles(note);
  bool ours = false;
  const std::optional<TFeestdagNoteText> read = ReadFeestdagNote(note, ours);
  if (!ours) return false;
  std::error_code ec;
  const std::optional<std::string> stamp = FeestdagNoteBookStamp(bookFile);
  if (!read || !stamp || read->Stamp != *stamp || !std::filesystem::is_regular_file(read->OwnFile, ec)) {
    // The book was saved since (it names its days itself), or the days are gone.
    RemoveFeestdagNote(note);
    return false;
  }
  // A note naming a file that is no days file (put there by another hand) is no place of the
  // days: the book keeps the place it names itself, and the user hears why once.
  try {
    if (const std::string refusal = FeestdagenFileRefusal(read->OwnFile); !refusal.empty()) {
      ShowWarning(refusal);
      RemoveFeestdagNote(note);
      return false;
    }
  } catch (const std::exception&) {
    // Unreadable: the reading of the days says so.
  }
  settings.EigenFeestdagBestand = read->OwnFile;
  return true;
}

}  // namespace kv
