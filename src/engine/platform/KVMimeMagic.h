// What the desktop takes a file for: the shared MIME data that the desktop's openers read
// ("mime/" below $XDG_DATA_HOME and each folder of $XDG_DATA_DIRS): the magic rules that type a
// file by its first bytes, the name patterns that type it by its name, and which type is a kind of
// which. The documents' road asks it whether the desktop could take a file for a program or a
// desktop entry; it answers for every type any rule or pattern gives, not only the one an opener
// would pick, so that no opener's choice can start something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv {

// One magic rule: `Value` (under `Mask` where that is not empty) at one of `Range` offsets from
// `Start`; the rules indented one deeper below it must match too, one of them at least.
struct TMimeMagicRule {
  int Indent = 0;
  uint32_t Start = 0;
  uint32_t Range = 1;
  std::string Value;
  std::string Mask;
  std::vector<TMimeMagicRule> Children;
};

struct TMimeMagicSection {
  int Priority = 50;
  std::string Type;
  std::vector<TMimeMagicRule> Rules;  // the top rules: one matching is enough
};

class TMimeData {
public:
  // The data of the desktop: each folder's "magic", "globs2", "subclasses" and "aliases", the
  // user's own first. A folder or file that is missing or damaged adds what it can.
  static TMimeData Desktop();
  // The same from the given "mime/" folders (each ending in "/").
  static TMimeData FromFolders(const std::vector<std::string>& folders);

  // Adds the sections of a compiled magic file ("MIME-Magic\0\n" and its sections); false when
  // it is no such file or breaks off (the sections read before it stay).
  bool AddMagic(const std::string& bytes);
  // Adds the lines "weight:type:pattern[:flags]" of a globs2 file.
  void AddGlobs(const std::string& text);
  // Adds the lines "type parent" of a subclasses file.
  void AddSubclasses(const std::string& text);
  // Adds the lines "alias type" of an aliases file.
  void AddAliases(const std::string& text);

  // Every type one of whose magic sections matches `head`, the first bytes of a file.
  std::set<std::string> MagicTypes(const std::string& head) const;
  // Every type one of whose patterns matches the file name (without folder).
  std::set<std::string> GlobTypes(const std::string& fileName) const;
  // Whether `type` is `base` or a kind of it, through aliases and subclasses.
  bool IsA(const std::string& type, const std::string& base) const;
  // How many first bytes of a file the magic rules look at.
  std::size_t MagicExtent() const;

  const std::vector<TMimeMagicSection>& Sections() const { return sections_; }

private:
  std::string Canonical(const std::string& type) const;

  std::vector<TMimeMagicSection> sections_;
  struct TGlob {
    std::string Type;
    std::string Pattern;
    bool CaseSensitive = false;
  };
  std::vector<TGlob> globs_;
  std::map<std::string, std::vector<std::string>> parents_;
  std::map<std::string, std::string> aliases_;
};

// The "mime/" folders of the desktop, the user's own first: $XDG_DATA_HOME (else ~/.local/share)
// and each folder of $XDG_DATA_DIRS (else /usr/local/share and /usr/share).
std::vector<std::string> DesktopMimeFolders();

// The types the desktop starts or runs rather than shows: desktop entries and the programs of
// every kind (native, Windows, scripts, Java, AppImages, shortcuts).
const std::vector<std::string>& LaunchingMimeTypes();

// The first launching type (LaunchingMimeTypes, a kind of one counts) that `data` gives the file
// `fileName` with the first bytes `head` by its name or its magic; the magic is also tried on
// the head read as text (without a byte order mark, UTF-16 turned into UTF-8), so that a file an
// opener decodes cannot slip past. "" when none.
std::string LaunchingTypeOf(const TMimeData& data, const std::string& fileName, const std::string& head);

// The program's own knowledge that needs no MIME data: the head read as text (byte order marks
// and UTF-16 understood) holds a desktop entry's group line ("[Desktop Entry]", "[KDE Desktop
// Entry]", "[Desktop Action ...]") on a line of its own, or starts with "#!".
bool LooksLikeDesktopEntryOrScript(const std::string& head);

// The head as text: a UTF-8 byte order mark dropped, UTF-16 (with a byte order mark, or plain
// ASCII with every other byte zero) turned into UTF-8; otherwise the bytes as they are.
std::string HeadAsText(const std::string& head);

}  // namespace kv
