// What the desktop takes a file for: the shared MIME data that the desktop's openers read
// ("mime/" below $XDG_DATA_HOME and each folder of $XDG_DATA_DIRS): the magic rules that type a
// file by its first bytes, the name patterns that type it by its name, and which type is a kind of
// which. The documents' road asks it whether the desktop could take a file for a program or a
// desktop entry; it answers for every type any rule or pattern gives, not only the one an opener
// would pick, so that no opener's choice can start something. The data is the user's to write,
// so its reading is bounded: its files together are read up to kMimeDataMostBytes and it keeps
// at most kMimeDataMostEntries entries (data beyond either is not used at all), rules nest at most
// kMimeMagicMaxDepth deep, a type's kinds are found once each however the subclasses loop, and
// the magic may take at most kMimeMagicWorkPerFile steps for one file; the data is read once and
// read again only when one of its files changed (TMimeDataCache).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kv {

// How deep magic rules may nest (the desktop's own data nests a few levels); a deeper rule is
// left out, and a rule whose deeper rules were left out matches on its own, so that what it
// types the file as is still counted.
constexpr int kMimeMagicMaxDepth = 32;
// The most steps (an offset tried, a byte compared) the magic rules may take for one file.
constexpr std::uint64_t kMimeMagicWorkPerFile = 8'000'000;
// What LaunchingTypeOf gives when the magic took more than that: the file is not known to be a
// document, so it is counted as one the desktop could start.
inline constexpr char kMimeTooMuchWork[] = "(te veel MIME-regels)";
// The most the data may hold, so that any data costs at most about a second and tens of
// megabytes to read and to look through: the bytes of its files together, and the entries it
// keeps (each magic section, magic rule, name pattern, subclass line and alias line). The
// desktop's own data holds about 100 KB and 3,700 entries. Data beyond either bound is dropped
// whole (TMimeData::TooLarge): what part of it types a file as a program cannot be known, so
// every look then answers kMimeTooMuchWork, as when the magic takes too much work.
constexpr std::size_t kMimeDataMostBytes = std::size_t{4} << 20;
constexpr std::size_t kMimeDataMostEntries = 100'000;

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
  // it is no such file or breaks off (the sections read before it stay), or when the data passes
  // its bounds. Each Add counts its text's bytes and the entries it keeps against the bounds.
  bool AddMagic(const std::string& bytes);
  // Adds the lines "weight:type:pattern[:flags]" of a globs2 file.
  void AddGlobs(const std::string& text);
  // Adds the lines "type parent" of a subclasses file.
  void AddSubclasses(const std::string& text);
  // Adds the lines "alias type" of an aliases file.
  void AddAliases(const std::string& text);

  // Every type one of whose magic sections matches `head`, the first bytes of a file. With
  // `work`, each step is taken from it and the look stops when it is used up (*work then 0).
  std::set<std::string> MagicTypes(const std::string& head, std::uint64_t* work = nullptr) const;
  // Every type one of whose patterns matches the file name (without folder).
  std::set<std::string> GlobTypes(const std::string& fileName) const;
  // Whether `type` is `base` or a kind of it, through aliases and subclasses: each type is
  // looked at once, a loop in the subclasses ends.
  bool IsA(const std::string& type, const std::string& base) const;
  // Whether `type` is a launching type (LaunchingMimeTypes) or a kind of one: a lookup.
  bool IsLaunching(const std::string& type) const;
  // How many first bytes of a file the magic rules look at.
  std::size_t MagicExtent() const;
  // The data passed kMimeDataMostBytes or kMimeDataMostEntries: nothing of it is kept, nothing
  // more is added, and LaunchingTypeOf answers kMimeTooMuchWork for every file.
  bool TooLarge() const { return tooLarge_; }

  const std::vector<TMimeMagicSection>& Sections() const { return sections_; }

private:
  std::string Canonical(const std::string& type) const;
  // The parents of each type (names made canonical) and the launching types with their kinds,
  // made again whenever subclasses or aliases are added.
  void IndexKinds();
  // Counts `n` bytes of text, or one entry kept, against the bounds; false (and the data
  // dropped) once they are passed.
  bool TakeBytes(std::size_t n);
  bool TakeEntry();
  void DropAll();

  std::size_t bytes_ = 0;
  std::size_t entries_ = 0;
  bool tooLarge_ = false;
  std::vector<TMimeMagicSection> sections_;
  std::size_t extent_ = 0;
  struct TGlob {
    std::string Type;
    std::string Pattern;
    bool CaseSensitive = false;
  };
  std::vector<TGlob> globs_;
  std::map<std::string, std::vector<std::string>> parents_;
  std::map<std::string, std::string> aliases_;
  std::map<std::string, std::vector<std::string>> canonicalParents_;
  std::set<std::string> launching_;
};

// The desktop's MIME data for a run: read at the first look, then kept; read again only when the
// list of folders or one of their files changed (its size, time or identity), so that a package
// installed meanwhile still counts. Safe to use from more than one thread.
class TMimeDataCache {
public:
  // The data of the given folders (empty: DesktopMimeFolders()).
  std::shared_ptr<const TMimeData> Get(const std::vector<std::string>& folders = {});
  // How often the data was read.
  int Reads() const;

private:
  struct TStamp {
    bool operator==(const TStamp&) const = default;
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long sec = 0;
    long nsec = 0;
  };
  static std::vector<TStamp> StampsOf(const std::vector<std::string>& folders);

  mutable std::mutex lock_;
  std::vector<std::string> folders_;
  std::vector<TStamp> stamps_;
  std::shared_ptr<const TMimeData> data_;
  int reads_ = 0;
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
// opener decodes cannot slip past. "" when none; kMimeTooMuchWork when the magic took more than
// kMimeMagicWorkPerFile steps before it found one, or the data is TooLarge.
std::string LaunchingTypeOf(const TMimeData& data, const std::string& fileName, const std::string& head);

// The program's own knowledge that needs no MIME data: the head read as text (byte order marks
// and UTF-16 understood) holds a desktop entry's group line ("[Desktop Entry]", "[KDE Desktop
// Entry]", "[Desktop Action ...]") on a line of its own, or starts with "#!".
bool LooksLikeDesktopEntryOrScript(const std::string& head);

// The head as text: a UTF-8 byte order mark dropped, UTF-16 (with a byte order mark, or plain
// ASCII with every other byte zero) turned into UTF-8; otherwise the bytes as they are.
std::string HeadAsText(const std::string& head);

}  // namespace kv
