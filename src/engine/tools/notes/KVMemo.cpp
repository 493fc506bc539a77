#include "engine/tools/notes/KVMemo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"

namespace kv {

namespace detail {

constexpr std::size_t MemoNameOffset = 17;
constexpr std::size_t MemoWrapOffset = 615;
constexpr std::size_t MaxStoredNameUnits = 298;
constexpr std::size_t MemoOwnNumberOffset = 618;

bool IsFile(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

bool MemoHasText(const std::string& name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(name, ec);
  return !ec && size > 0;
}

// A note file the user set read-only: the program never writes it.
bool MemoReadOnly(const std::string& name) { return HasFileAttr(name, faReadOnly); }

// A name beside the book that a note may go to: nothing there, or an empty plain file that may be
// written.
bool MemoNameFree(const std::string& name) {
  return RegularFileOrNothing(name) && !MemoHasText(name) && !MemoReadOnly(name);
}

bool IsEmptyNote(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (!l.empty()) return false;
  return true;
}

}  // namespace detail

std::string DefaultMemoFile(const std::string& dataFolder, const std::string& dataFileName) {
  return dataFolder + RemoveExtension(dataFileName) + ".TXT";
}

std::string NumberedMemoFile(const std::string& dataFolder, const std::string& dataFileName, int n) {
  return dataFolder + RemoveExtension(dataFileName) + " (" + std::to_string(n) + ").TXT";
}

std::string MemoFilePart(const std::string& name) {
  const auto p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

bool ReadMemoFile(const std::string& name, std::vector<std::string>& lines) {
  std::string bytes;
  try {
    bytes = ReadRegularFile(name);
  } catch (const std::exception& e) {
    ReportIOError(name, 0, e.what());
    return false;
  }
  const std::string text = Cp1252ToUtf8(bytes);
  lines.clear();
  std::string line;
  bool pending = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += c;
      pending = true;
    }
  }
  if (pending) lines.push_back(line);
  return true;
}

bool WriteMemoFile(const std::string& name, const std::vector<std::string>& lines, bool followLinks) {
  std::string bytes;
  for (const std::string& l : lines) bytes += Utf8ToCp1252(l) + "\r\n";
  try {
    WriteFileSafely(name, bytes, TSafeFileWriter::TMode::KeepTargetMode,
                    followLinks ? TSafeFileWriter::TLinks::Follow : TSafeFileWriter::TLinks::RegularOnly);
  } catch (const std::exception& e) {
    ReportIOError(name, 1, e.what());
    return false;
  }
  return true;
}

bool ReadMemoFormData(const TFormDataBlock& block, std::string& name, bool& wrap) {
  if (!FormDataInUse(block)) return false;
  name.clear();
  GetFormText(block, detail::MemoNameOffset, detail::MaxStoredNameUnits, name);  // a damaged name reads as none
  wrap = GetFormWord(block, detail::MemoWrapOffset) == 1;
  return true;
}

bool WriteMemoFormData(TFormDataBlock& block, const std::string& name, bool wrap) {
  if (!PutFormText(block, detail::MemoNameOffset, detail::MaxStoredNameUnits, name)) return false;
  PutFormWord(block, detail::MemoWrapOffset, wrap ? 1 : 0);
  return true;
}

int ReadMemoOwnNumber(const TFormDataBlock& block) { return block[detail::MemoOwnNumberOffset]; }

void WriteMemoOwnNumber(TFormDataBlock& block, int number) {
  block[detail::MemoOwnNumberOffset] = static_cast<uint8_t>(number >= 2 && number <= 255 ? number : 0);
}

bool TMemoNote::LoadMemo(const std::string& name, std::vector<std::string>& lines) {
  std::string file = name.empty() ? DefaultMemoFile(DataFolder, DataFileName) : name;
  if (name.empty()) {
    MemoFile = file;
    // An existing note of the book is shown, so that closing never replaces it unseen.
    if (!detail::IsFile(file)) return false;
  } else {
    if (!detail::IsFile(file)) file = DataFolder + MemoFilePart(name);
    if (!detail::IsFile(file)) {
      ShowError(file + " niet gevonden!");
      return false;
    }
  }
  if (!ReadMemoFile(file, lines)) {
    UnreadFile = file;  // there, but not shown: never written over
    return false;
  }
  MemoFile = file;
  return true;
}

bool TMemoNote::MayWriteMemoFile() const {
  if (MemoFile == UnreadFile || detail::MemoReadOnly(MemoFile)) return false;
  if (FileChosen) return true;
  // The book's own note, where a plain file or nothing stands.
  const bool own = MemoFile == DefaultMemoFile(DataFolder, DataFileName) ||
                   (OwnNumber != 0 && MemoFile == NumberedMemoFile(DataFolder, DataFileName, OwnNumber));
  return own && RegularFileOrNothing(MemoFile);
}

bool TMemoNote::SaveMemo(const std::vector<std::string>& lines) {
  if (MemoFile.empty()) return false;
  if (MayWriteMemoFile()) return WriteMemoFile(MemoFile, lines, FileChosen);
  // The book's own note, or a free name beside it when that holds a note of its own (or is no
  // plain file, is read-only, or is the note that could not be read).
  const std::string named = MemoFile;
  const bool readOnly = detail::MemoReadOnly(named);
  const std::string own = DefaultMemoFile(DataFolder, DataFileName);
  std::string target = own;
  int n = 1;
  while (target == UnreadFile || target == named || !detail::MemoNameFree(target))
    target = NumberedMemoFile(DataFolder, DataFileName, ++n);
  if (!WriteMemoFile(target, lines, false)) return false;
  MemoFile = target;
  // The book's note from now on, in later sessions too (the block keeps the number).
  OwnNumber = n > 1 ? n : 0;
  FileChosen = false;
  ShowInformation("De notitie is opgeslagen in " + target + ". Het bestand " + named +
                  (readOnly ? " is alleen lezen en is niet veranderd."
                            : " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd."));
  return true;
}

void TMemoNote::AskSaveMemo(const std::vector<std::string>& lines) {
  if (MemoChanged && AskConfirmation("Huidig bestand opslaan?")) SaveMemo(lines);
}

TMemoShow TMemoNote::TakeStoredData(const TFormDataBlock& block, std::vector<std::string>& lines) {
  TMemoShow show;
  if (MemoLoaded) return show;
  MemoLoaded = true;
  SaveOnClose = true;
  FileChosen = false;  // the book names the file
  UnreadFile.clear();
  OwnNumber = 0;
  std::string name;
  bool wrap = false;
  if (ReadMemoFormData(block, name, wrap)) {
    show.TakeLines = LoadMemo(name, lines);
    show.HasWrap = true;
    show.Wrap = wrap;
    // The name the program chose beside this book for its note, as it stands beside it now.
    const int n = ReadMemoOwnNumber(block);
    if (n != 0 && MemoFilePart(name) == MemoFilePart(NumberedMemoFile(DataFolder, DataFileName, n))) OwnNumber = n;
  } else {
    show.TakeLines = LoadMemo("", lines);
  }
  // A note the book names that could not be shown is still the note the window is on: what the
  // user types then goes beside the book when it is saved (SaveMemo), never nowhere.
  if (!show.TakeLines) MemoFile = !UnreadFile.empty() ? UnreadFile : name.empty() ? MemoFile : name;
  // What a save of the note that was killed left beside it.
  if (MayWriteMemoFile()) RemoveStaleTempFiles(MemoFile);
  MemoChanged = false;
  return show;
}

void TMemoNote::StoreMemoData(const std::vector<std::string>& lines, bool wrap, TFormDataBlock& block) {
  if (SaveOnClose && MemoChanged && !(detail::IsEmptyNote(lines) && detail::MemoHasText(MemoFile)) && SaveMemo(lines))
    MemoChanged = false;
  if (WriteMemoFormData(block, MemoFile, wrap))
    WriteMemoOwnNumber(block, OwnNumber != 0 && MemoFile == NumberedMemoFile(DataFolder, DataFileName, OwnNumber) ? OwnNumber : 0);
}

bool TMemoNote::NewMemo(const std::vector<std::string>& current, std::vector<std::string>& lines) {
  std::string name;
  // A file name is a name of the file system, kept as typed: nothing to tell of the book's letters.
  if (!InputText("Nieuw notitiebestand", "Geef een naam voor het nieuwe notitiebestand:", name, 255,
                 TInputUse::NotKept))
    return false;
  if (name.find('.') == std::string::npos) name += ".txt";
  const std::string file = DataFolder + name;
  // Beside the book only a plain file is opened, and a new one is made only where nothing stands:
  // never through a link, never into a FIFO.
  const bool existed = detail::IsFile(file) && RegularFileOrNothing(file);
  if (!existed) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
      ShowWarning(file + " is geen geldige bestandsnaam! Kies een andere naam. Interne foutmelding:" +
                  std::strerror(errno));
      return false;
    }
    close(fd);
  }
  AskSaveMemo(current);
  lines.clear();
  if (existed && !ReadMemoFile(file, lines)) lines.clear();
  MemoFile = file;
  FileChosen = true;
  MemoChanged = false;
  return true;
}

bool TMemoNote::OpenMemo(const std::string& chosen, std::vector<std::string>& lines) {
  bool take = false;
  if (!chosen.empty()) {
    if (detail::IsFile(chosen)) {
      take = LoadMemo(chosen, lines);
    } else {
      MemoFile = chosen;
      lines.clear();
      take = true;
    }
    if (take) FileChosen = true;
  }
  MemoChanged = false;
  return take;
}

bool TMemoNote::SaveMemoAs(const std::string& chosen, const std::vector<std::string>& lines) {
  if (chosen.empty()) return false;
  MemoFile = chosen;
  FileChosen = true;
  return SaveMemo(lines);
}

}  // namespace kv
