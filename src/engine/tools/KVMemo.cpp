/*
 * Keeps the note that goes with a book: a text file in code page 1252, plus a window-data block
 * that remembers the file's name and the word-wrap choice. TakeStoredData opens the remembered
 * note once, the menu actions switch to other files, and StoreMemoData saves the note and the
 * block at the end. All of them share MemoFile, the file that saving writes to, so unsaved lines
 * have to be saved before it is pointed elsewhere. Functions that fill `lines` return whether the
 * caller should show them.
 */
#include "tools/KVMemo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ODialog.h"
#include "platform/KVBinary.h"
#include "platform/KVCp1252.h"
#include "tools/ToolboxStandIn.h"

namespace kv {

namespace detail {

constexpr std::size_t MemoNameOffset = 17;
constexpr std::size_t MemoWrapOffset = 615;
constexpr std::size_t FormDataInUse = 617;
constexpr std::size_t FormDataSize = 619;
// The name's count is at 17 and its units start at 19; 298 units of two bytes end at byte 614,
// just before the wrap word at 615.
constexpr std::size_t MaxStoredNameUnits = 298;

// The leading byte decides the length: E2 82 AC is a three-byte form and gives U+20AC. A byte that
// starts no sequence, or one whose sequence is cut off by the end of the text, becomes U+FFFD and
// the reading moves on by one byte.
std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) { cp = c; }
    else if ((c >> 5) == 6 && i + 1 < s.size()) { cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu); len = 2; }
    else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      len = 4;
    }
    i += len;
    if (cp >= 0x10000) {
      // Above U+FFFF two units are needed: U+1F600 less 0x10000 is 0xF600, which splits into D83D
      // and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      // The second half of the pair has been used, so the loop must not meet it again.
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      // Half a pair on its own has no valid UTF-8 form and is replaced.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool IsFile(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// Goes by size alone, so a file with just a line end counts as text; a file that is missing or
// cannot be measured does not.
bool HasText(const std::string& name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(name, ec);
  return !ec && size > 0;
}

// No lines at all also count as empty, but a line holding a space does not.
bool IsEmptyNote(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (!l.empty()) return false;
  return true;
}

}  // namespace detail

std::string DefaultMemoFile(const std::string& dataFolder, const std::string& dataFileName) {
  // Joined without a separator, so the folder has to end in one; the same holds where DataFolder
  // is used below.
  return dataFolder + detail::RemoveExtension(dataFileName) + ".TXT";
}

std::string MemoFilePart(const std::string& name) {
  const auto p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

bool ReadMemoFile(const std::string& name, std::vector<std::string>& lines) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream ss;
  if (in) ss << in.rdbuf();
  // Only the state of `in` is tested: an empty file makes the insertion fail on `ss`, and it must
  // still read as a note without lines.
  if (!in || in.bad()) {
    ReportIOError(name, 0, std::strerror(errno));
    return false;
  }
  const std::string text = Cp1252ToUtf8(ss.str());
  // Cleared after the read has succeeded, so a failure leaves the caller's lines as they were.
  lines.clear();
  std::string line;
  bool pending = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is one line end; without this skip it would add an empty line after each line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += c;
      pending = true;
    }
  }
  // A last line without a line end is kept, while "a\r\n" gives one line and not a second, empty
  // one.
  if (pending) lines.push_back(line);
  return true;
}

bool WriteMemoFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  // The bytes are complete before the file is opened, because opening it with trunc empties it at
  // once.
  for (const std::string& l : lines) bytes += Utf8ToCp1252(l) + "\r\n";
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Buffered bytes may reach the disk only on closing, so the check for failure has to follow it.
  if (out) out.close();
  if (!out) {
    ReportIOError(name, 1, std::strerror(errno));
    return false;
  }
  return true;
}

bool ReadMemoFormData(std::span<const uint8_t> block, std::string& name, bool& wrap) {
  // The size is tested first, since the in-use byte can only be read from a full block.
  if (block.size() < detail::FormDataSize || block[detail::FormDataInUse] != 1) return false;
  // A stored count above 298 is cut, which keeps the reading out of the wrap word and inside the
  // block.
  const std::size_t n = std::min<std::size_t>(GetUInt16(&block[detail::MemoNameOffset]), detail::MaxStoredNameUnits);
  std::u16string units;
  for (std::size_t k = 0; k < n; ++k)
    units += static_cast<char16_t>(GetUInt16(&block[detail::MemoNameOffset + 2 + 2 * k]));
  name = detail::Utf16ToUtf8(units);
  wrap = GetUInt16(&block[detail::MemoWrapOffset]) == 1;
  return true;
}

bool WriteMemoFormData(std::span<uint8_t> block, const std::string& name, bool wrap) {
  const std::u16string units = detail::Utf8ToUtf16(name);
  // Both refusals come before the first write, so a name that does not fit leaves the block
  // unchanged. The in-use byte is not set here, and ReadMemoFormData accepts the block only when
  // it is 1.
  if (block.size() < detail::FormDataSize || units.size() > detail::MaxStoredNameUnits) return false;
  PutUInt16(&block[detail::MemoNameOffset], static_cast<uint16_t>(units.size()));
  for (std::size_t k = 0; k < units.size(); ++k) PutUInt16(&block[detail::MemoNameOffset + 2 + 2 * k], units[k]);
  PutUInt16(&block[detail::MemoWrapOffset], wrap ? 1 : 0);
  return true;
}

bool TMemoNote::LoadMemo(const std::string& name, std::vector<std::string>& lines) {
  if (name.empty()) {
    // Set even when the file does not exist yet, so that a later save creates the book's own note.
    MemoFile = DefaultMemoFile(DataFolder, DataFileName);
    // An existing note of the book is shown, so that closing never replaces it unseen.
    if (!detail::IsFile(MemoFile)) return false;
    return ReadMemoFile(MemoFile, lines);
  }
  std::string file = name;
  // A remembered path that no longer exists is tried by its file name in the data folder, which
  // finds a note that moved along with the book.
  if (!detail::IsFile(file)) file = DataFolder + MemoFilePart(name);
  if (!detail::IsFile(file)) {
    ShowError(file + " niet gevonden!");
    return false;
  }
  if (!ReadMemoFile(file, lines)) return false;
  // Taken over only after a successful read; otherwise a save would write the lines on screen to a
  // file that was never shown.
  MemoFile = file;
  return true;
}

bool TMemoNote::SaveMemo(const std::vector<std::string>& lines) {
  if (MemoFile.empty()) return false;
  return WriteMemoFile(MemoFile, lines);
}

void TMemoNote::AskSaveMemo(const std::vector<std::string>& lines) {
  if (MemoChanged && AskConfirmation("Huidig bestand opslaan?")) SaveMemo(lines);
}

TMemoShow TMemoNote::TakeStoredData(std::span<const uint8_t> block, std::vector<std::string>& lines) {
  TMemoShow show;
  // Later calls get the default TMemoShow and touch neither the lines nor the flags.
  if (MemoLoaded) return show;
  MemoLoaded = true;
  SaveOnClose = true;
  std::string name;
  bool wrap = false;
  if (ReadMemoFormData(block, name, wrap)) {
    show.TakeLines = LoadMemo(name, lines);
    show.HasWrap = true;
    show.Wrap = wrap;
  } else {
    show.TakeLines = LoadMemo("", lines);
  }
  // Lines that come from the file are no change by the user.
  MemoChanged = false;
  return show;
}

void TMemoNote::StoreMemoData(const std::vector<std::string>& lines, bool wrap, std::span<uint8_t> block) {
  // An empty note does not replace a file that has contents; it is written when the file is empty
  // or missing.
  if (SaveOnClose && !(detail::IsEmptyNote(lines) && detail::HasText(MemoFile))) SaveMemo(lines);
  // The name and the wrap choice are stored also when the note was not saved.
  WriteMemoFormData(block, MemoFile, wrap);
}

bool TMemoNote::NewMemo(const std::vector<std::string>& current, std::vector<std::string>& lines) {
  std::string name;
  if (!InputText("Nieuw notitiebestand", "Geef een naam voor het nieuwe notitiebestand:", name, 255)) return false;
  // "lijst" becomes "lijst.txt"; a name with a dot anywhere stays as typed.
  if (name.find('.') == std::string::npos) name += ".txt";
  const std::string file = DataFolder + name;
  const bool existed = detail::IsFile(file);
  if (!existed) {
    // Creating the file tests the name before anything of the current note changes, and append
    // mode never empties a file.
    std::ofstream create(file, std::ios::binary | std::ios::app);
    if (!create) {
      ShowWarning(file + " is geen geldige bestandsnaam! Kies een andere naam. Interne foutmelding:" +
                  std::strerror(errno));
      return false;
    }
  }
  // Has to run while MemoFile still names the old note. An existing file is read after it, so
  // choosing the current note's own name shows what was just saved.
  AskSaveMemo(current);
  lines.clear();
  if (existed && !ReadMemoFile(file, lines)) lines.clear();
  MemoFile = file;
  MemoChanged = false;
  return true;
}

bool TMemoNote::OpenMemo(const std::string& chosen, std::vector<std::string>& lines) {
  bool take = false;
  if (!chosen.empty()) {
    if (detail::IsFile(chosen)) {
      take = LoadMemo(chosen, lines);
    } else {
      // A name that does not exist yet starts an empty note; the file itself appears at the first
      // save.
      MemoFile = chosen;
      lines.clear();
      take = true;
    }
  }
  MemoChanged = false;
  return take;
}

bool TMemoNote::SaveMemoAs(const std::string& chosen, const std::vector<std::string>& lines) {
  if (chosen.empty()) return false;
  // Set before writing, as SaveMemo writes to MemoFile; later saves go to the chosen file too.
  MemoFile = chosen;
  return SaveMemo(lines);
}

}  // namespace kv
