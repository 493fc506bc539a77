#include "engine/tools/notes/KVMemo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZFileUtils.h"

namespace kv {

namespace detail {

constexpr std::size_t MemoNameOffset = 17;
constexpr std::size_t MemoWrapOffset = 615;
constexpr std::size_t MaxStoredNameUnits = 298;

bool IsFile(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

bool MemoHasText(const std::string& name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(name, ec);
  return !ec && size > 0;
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

std::string MemoFilePart(const std::string& name) {
  const auto p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

bool ReadMemoFile(const std::string& name, std::vector<std::string>& lines) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream ss;
  if (in) ss << in.rdbuf();
  if (!in || in.bad()) {
    ReportIOError(name, 0, std::strerror(errno));
    return false;
  }
  const std::string text = Cp1252ToUtf8(ss.str());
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

bool WriteMemoFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += Utf8ToCp1252(l) + "\r\n";
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) {
    ReportIOError(name, 1, std::strerror(errno));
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

bool TMemoNote::LoadMemo(const std::string& name, std::vector<std::string>& lines) {
  if (name.empty()) {
    MemoFile = DefaultMemoFile(DataFolder, DataFileName);
    // An existing note of the book is shown, so that closing never replaces it unseen.
    if (!detail::IsFile(MemoFile)) return false;
    return ReadMemoFile(MemoFile, lines);
  }
  std::string file = name;
  if (!detail::IsFile(file)) file = DataFolder + MemoFilePart(name);
  if (!detail::IsFile(file)) {
    ShowError(file + " niet gevonden!");
    return false;
  }
  if (!ReadMemoFile(file, lines)) return false;
  MemoFile = file;
  return true;
}

bool TMemoNote::MayWriteMemoFile() const {
  return FileChosen || MemoFile == DefaultMemoFile(DataFolder, DataFileName);
}

bool TMemoNote::SaveMemo(const std::vector<std::string>& lines) {
  if (MemoFile.empty()) return false;
  if (MayWriteMemoFile()) return WriteMemoFile(MemoFile, lines);
  // The book's own note, or a free name beside it when that holds a note of its own.
  const std::string named = MemoFile;
  const std::string own = DefaultMemoFile(DataFolder, DataFileName);
  std::string target = own;
  for (int n = 2; detail::MemoHasText(target); ++n)
    target = DataFolder + RemoveExtension(DataFileName) + " (" + std::to_string(n) + ").TXT";
  if (!WriteMemoFile(target, lines)) return false;
  MemoFile = target;
  FileChosen = target != own;  // written by this run at the user's word: it may be written again
  ShowInformation("De notitie is opgeslagen in " + target + ". Het bestand " + named +
                  " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd.");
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
  std::string name;
  bool wrap = false;
  if (ReadMemoFormData(block, name, wrap)) {
    show.TakeLines = LoadMemo(name, lines);
    show.HasWrap = true;
    show.Wrap = wrap;
  } else {
    show.TakeLines = LoadMemo("", lines);
  }
  MemoChanged = false;
  return show;
}

void TMemoNote::StoreMemoData(const std::vector<std::string>& lines, bool wrap, TFormDataBlock& block) {
  if (SaveOnClose && MemoChanged && !(detail::IsEmptyNote(lines) && detail::MemoHasText(MemoFile)) && SaveMemo(lines))
    MemoChanged = false;
  WriteMemoFormData(block, MemoFile, wrap);
}

bool TMemoNote::NewMemo(const std::vector<std::string>& current, std::vector<std::string>& lines) {
  std::string name;
  if (!InputText("Nieuw notitiebestand", "Geef een naam voor het nieuwe notitiebestand:", name, 255)) return false;
  if (name.find('.') == std::string::npos) name += ".txt";
  const std::string file = DataFolder + name;
  const bool existed = detail::IsFile(file);
  if (!existed) {
    std::ofstream create(file, std::ios::binary | std::ios::app);
    if (!create) {
      ShowWarning(file + " is geen geldige bestandsnaam! Kies een andere naam. Interne foutmelding:" +
                  std::strerror(errno));
      return false;
    }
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
