#include "engine/tools/notes/KVMemo.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <algorithm>

#include "FifoGuard.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVSafeFile.h"

namespace kv {

namespace {

using Lines = std::vector<std::string>;
using Block = std::array<uint8_t, 619>;

std::string MemoFolder(const test::TempDir& dir) { return dir.Path().string() + "/"; }

// The names in a folder.
std::vector<std::string> MemoFolderNames(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  return names;
}

// The notes of a book "Huis.KVD" in a fresh folder.
struct BookNotes {
  test::TempDir dir;
  TMemoNote note;
  BookNotes() {
    note.DataFolder = MemoFolder(dir);
    note.DataFileName = "Huis.KVD";
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
};

Block StoredBlock(const std::string& name, bool wrap) {
  Block block{};
  EXPECT_TRUE(WriteMemoFormData(block, name, wrap));
  block[617] = 1;
  return block;
}

}  // namespace

TEST(MemoFile, DefaultNameFollowsTheBook) {
  EXPECT_EQ(DefaultMemoFile("/d/", "Huis.KVD"), "/d/Huis.TXT");
  EXPECT_EQ(DefaultMemoFile("/d/", "mijn.boek.kvd"), "/d/mijn.boek.TXT");
  EXPECT_EQ(DefaultMemoFile("/d/", "KASVOLO"), "/d/KASVOLO.TXT");
  EXPECT_EQ(MemoFilePart("C:\\Users\\x\\Huis.TXT"), "Huis.TXT");
  EXPECT_EQ(MemoFilePart("/home/x/Huis.TXT"), "Huis.TXT");
}

TEST(MemoFile, LinesInWindows1252WithCrLf) {
  test::TempDir dir;
  const std::string file = (dir / "n.txt").string();
  ASSERT_TRUE(WriteMemoFile(file, {"caf\xC3\xA9", "", "\xE2\x82\xAC 5"}));
  EXPECT_EQ(test::ReadFileBytes(file), "caf\xE9\r\n\r\n\x80 5\r\n");
  Lines lines;
  ASSERT_TRUE(ReadMemoFile(file, lines));
  EXPECT_EQ(lines, (Lines{"caf\xC3\xA9", "", "\xE2\x82\xAC 5"}));

  struct Case {
    const char* bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},           {"a", {"a"}},          {"a\r\nb", {"a", "b"}},   {"a\nb\n", {"a", "b"}},
      {"a\rb", {"a", "b"}}, {"a\r\n\r\n", {"a", ""}}, {"\n", {""}},
  };
  for (const Case& c : cases) {
    test::WriteFileBytes(file, c.bytes);
    ASSERT_TRUE(ReadMemoFile(file, lines));
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
  ASSERT_TRUE(WriteMemoFile(file, {}));
  EXPECT_EQ(test::ReadFileBytes(file), "");
}

TEST(MemoFile, ReadAndWriteFailuresAreReported) {
  ScriptedDialogHost host;
  test::TempDir dir;
  Lines lines{"x"};
  EXPECT_FALSE(ReadMemoFile((dir / "geen.txt").string(), lines));
  EXPECT_EQ(lines, Lines{"x"});
  EXPECT_FALSE(WriteMemoFile((dir / "map" / "n.txt").string(), {"x"}));
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_NE(host.Messages()[0].find("het lezen van het bestand \"" + (dir / "geen.txt").string()), std::string::npos);
  EXPECT_NE(host.Messages()[1].find("het schrijven naar het bestand"), std::string::npos);
}

TEST(MemoFormData, NameAndWrapInTheBlock) {
  Block block{};
  ASSERT_TRUE(WriteMemoFormData(block, "/d/\xC3\xA9.txt", true));
  EXPECT_EQ(block[17], 8);
  EXPECT_EQ(block[18], 0);
  EXPECT_EQ(block[19], '/');
  EXPECT_EQ(block[20], 0);
  EXPECT_EQ(block[19 + 2 * 3], 0xE9);  // UTF-16
  EXPECT_EQ(block[615], 1);

  std::string name;
  bool wrap = false;
  EXPECT_FALSE(ReadMemoFormData(block, name, wrap));  // not marked as stored
  block[617] = 1;
  ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
  EXPECT_EQ(name, "/d/\xC3\xA9.txt");
  EXPECT_TRUE(wrap);

  // 298 characters fit; 299 are not stored, and neither is the wrap state then.
  const std::string longest(298, 'a');
  ASSERT_TRUE(WriteMemoFormData(block, longest, false));
  ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
  EXPECT_EQ(name, longest);
  EXPECT_FALSE(WriteMemoFormData(block, std::string(299, 'b'), true));
  ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
  EXPECT_EQ(name, longest);
  EXPECT_FALSE(wrap);
}

TEST(MemoNote, DefaultFileIsReadAndNeverEmptiedByClosing) {
  BookNotes b;
  test::WriteFileBytes(b.File("Huis.TXT"), "boodschappen\r\nmelk\r\n");
  Lines lines;
  Block block{};
  const TMemoShow show = b.note.TakeStoredData(block, lines);
  EXPECT_EQ(b.note.MemoFile, b.File("Huis.TXT"));
  EXPECT_TRUE(show.TakeLines);
  EXPECT_FALSE(show.HasWrap);
  EXPECT_EQ(lines, (Lines{"boodschappen", "melk"}));
  EXPECT_TRUE(b.note.SaveOnClose);
  EXPECT_EQ(b.note.Caption(), "Huis.TXT");

  // Closing with an empty editor keeps the file; a note with text is saved.
  b.note.MemoChanged = true;  // the user emptied the editor
  b.note.StoreMemoData({}, false, block);
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "boodschappen\r\nmelk\r\n");
  b.note.StoreMemoData({"", ""}, false, block);
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "boodschappen\r\nmelk\r\n");
  b.note.StoreMemoData({"melk"}, true, block);
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "melk\r\n");
  EXPECT_FALSE(b.note.MemoChanged) << "saved";

  // The block now names the file.
  block[617] = 1;
  std::string name;
  bool wrap = false;
  ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
  EXPECT_EQ(name, b.File("Huis.TXT"));
  EXPECT_TRUE(wrap);

  // "Opslaan" does what the user asks, also with an empty note.
  EXPECT_TRUE(b.note.SaveMemo({}));
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "");
}

TEST(MemoNote, WithoutADefaultFileTheFirstCloseCreatesIt) {
  BookNotes b;
  Lines lines{"oud"};
  Block block{};
  EXPECT_FALSE(b.note.TakeStoredData(block, lines).TakeLines);
  EXPECT_EQ(lines, Lines{"oud"});
  EXPECT_EQ(b.note.MemoFile, b.File("Huis.TXT"));
  b.note.MemoChanged = true;  // typed
  b.note.StoreMemoData({"nieuw"}, false, block);
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "nieuw\r\n");

  // The stored data are taken once; a later show changes nothing.
  b.note.MemoFile = "x";
  EXPECT_FALSE(b.note.TakeStoredData(block, lines).TakeLines);
  EXPECT_EQ(b.note.MemoFile, "x");
}

TEST(MemoNote, StoredFileThatMovedIsFoundInTheDataFolder) {
  BookNotes b;
  test::WriteFileBytes(b.File("lijst.txt"), "a\r\n");
  Lines lines;
  const TMemoShow show = b.note.TakeStoredData(StoredBlock("C:\\Oud\\lijst.txt", true), lines);
  EXPECT_TRUE(show.TakeLines);
  EXPECT_TRUE(show.HasWrap);
  EXPECT_TRUE(show.Wrap);
  EXPECT_EQ(lines, Lines{"a"});
  EXPECT_EQ(b.note.MemoFile, b.File("lijst.txt"));
}

TEST(MemoNote, MissingStoredFileIsReported) {
  BookNotes b;
  ScriptedDialogHost host;
  Lines lines{"blijft"};
  const TMemoShow show = b.note.TakeStoredData(StoredBlock("/weg/notes.txt", false), lines);
  EXPECT_FALSE(show.TakeLines);
  EXPECT_EQ(lines, Lines{"blijft"});
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, b.File("notes.txt") + " niet gevonden!");
  EXPECT_EQ(host.LastBox().caption, "Fout");
}

TEST(MemoNote, NewNoteFile) {
  struct Case {
    const char* typed;
    const char* file;
  };
  const Case cases[] = {{"lijst", "lijst.txt"}, {"lijst.doc", "lijst.doc"}};
  for (const Case& c : cases) {
    BookNotes b;
    ScriptedDialogHost host;
    host.AnswerInput(c.typed, true);
    b.note.MemoChanged = true;
    host.Answer(mrNo);  // "Huidig bestand opslaan?"
    Lines lines{"oud"};
    ASSERT_TRUE(b.note.NewMemo({"oud"}, lines)) << c.typed;
    EXPECT_EQ(host.Boxes()[0].caption, "Nieuw notitiebestand");
    EXPECT_EQ(host.Boxes()[0].message, "Geef een naam voor het nieuwe notitiebestand:");
    EXPECT_EQ(host.Boxes()[1].message, "Huidig bestand opslaan?");
    EXPECT_TRUE(std::filesystem::is_regular_file(b.File(c.file))) << c.typed;
    EXPECT_EQ(b.note.MemoFile, b.File(c.file));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(b.note.MemoChanged);
    EXPECT_EQ(b.note.Caption(), c.file);
  }
}

TEST(MemoNote, NewNoteSavesTheOldOneWhenAsked) {
  BookNotes b;
  ScriptedDialogHost host;
  b.note.MemoFile = b.File("Huis.TXT");
  b.note.MemoChanged = true;
  host.AnswerInput("lijst", true);
  host.Answer(mrYes);
  Lines lines;
  ASSERT_TRUE(b.note.NewMemo({"bewaar mij"}, lines));
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "bewaar mij\r\n");
}

TEST(MemoNote, NewNoteWithAnExistingNameKeepsThatFile) {
  BookNotes b;
  ScriptedDialogHost host;
  test::WriteFileBytes(b.File("lijst.txt"), "inhoud\r\n");
  host.AnswerInput("lijst", true);
  Lines lines;
  ASSERT_TRUE(b.note.NewMemo({}, lines));
  EXPECT_EQ(test::ReadFileBytes(b.File("lijst.txt")), "inhoud\r\n");
  EXPECT_EQ(lines, Lines{"inhoud"});
}

TEST(MemoNote, NewNoteRefusedOrCancelled) {
  BookNotes b;
  ScriptedDialogHost host;
  b.note.MemoFile = "oud.txt";
  host.AnswerInput("lijst", false);
  Lines lines{"oud"};
  EXPECT_FALSE(b.note.NewMemo({}, lines));
  EXPECT_FALSE(std::filesystem::exists(b.File("lijst.txt")));

  host.AnswerInput("geen/map", true);
  EXPECT_FALSE(b.note.NewMemo({}, lines));
  ASSERT_EQ(host.Count(), 3u);
  const std::string expected = b.File("geen/map.txt") +
                               " is geen geldige bestandsnaam! Kies een andere naam. Interne foutmelding:";
  EXPECT_EQ(host.LastBox().message.substr(0, expected.size()), expected);
  EXPECT_GT(host.LastBox().message.size(), expected.size());
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(b.note.MemoFile, "oud.txt");
  EXPECT_EQ(lines, Lines{"oud"});
}

TEST(MemoNote, OpenAndSaveAs) {
  BookNotes b;
  test::WriteFileBytes(b.File("a.txt"), "regel\r\n");
  Lines lines;
  b.note.MemoChanged = true;
  EXPECT_FALSE(b.note.OpenMemo("", lines));  // cancelled
  EXPECT_FALSE(b.note.MemoChanged);

  ASSERT_TRUE(b.note.OpenMemo(b.File("a.txt"), lines));
  EXPECT_EQ(lines, Lines{"regel"});
  EXPECT_EQ(b.note.MemoFile, b.File("a.txt"));

  ASSERT_TRUE(b.note.OpenMemo(b.File("nieuw.txt"), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(b.note.MemoFile, b.File("nieuw.txt"));
  EXPECT_FALSE(std::filesystem::exists(b.File("nieuw.txt")));

  ASSERT_TRUE(b.note.SaveMemoAs(b.File("kopie.txt"), {"x", "y"}));
  EXPECT_EQ(b.note.MemoFile, b.File("kopie.txt"));
  EXPECT_EQ(test::ReadFileBytes(b.File("kopie.txt")), "x\r\ny\r\n");
}

// A note file the book names (here a script outside the book's folder) is only read: closing
// the window with nothing typed leaves it byte for byte, and a note typed in goes to the book's
// own note beside the book (or a free name beside it when that holds a note), with a word to
// the user. A file the user chose in this run is written as before.
TEST(MemoNote, AFileTheBookNamesIsOnlyRead) {
  const std::string script = "#!/bin/sh\necho hallo\n";
  struct Case {
    const char* what;
    bool typed;
    bool ownNoteHasText;
    bool chosenByUser;
    const char* writtenTo;  // "" for nothing written
  } cases[] = {
      {"shown and closed", false, false, false, ""},
      {"typed in", true, false, false, "Huis.TXT"},
      {"typed in, the own note holds another", true, true, false, "Huis (2).TXT"},
      {"chosen with Openen, typed in", true, false, true, "buiten/script.sh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookNotes b;
    ScriptedDialogHost host;
    std::filesystem::create_directories(b.dir / "buiten");
    const std::string outside = b.File("buiten/script.sh");
    test::WriteFileBytes(outside, script);
    if (c.ownNoteHasText) test::WriteFileBytes(b.File("Huis.TXT"), "eigen\r\n");
    Lines lines;
    Block block = StoredBlock(outside, false);
    ASSERT_TRUE(b.note.TakeStoredData(block, lines).TakeLines);
    EXPECT_EQ(lines, (Lines{"#!/bin/sh", "echo hallo"}));
    if (c.chosenByUser) {
      ASSERT_TRUE(b.note.OpenMemo(outside, lines));
    }
    if (c.typed) {
      lines.push_back("melk");
      b.note.MemoChanged = true;
    }
    b.note.StoreMemoData(lines, false, block);

    const std::string written = *c.writtenTo ? b.File(c.writtenTo) : "";
    EXPECT_EQ(test::ReadFileBytes(outside) == script, written != outside) << "the script as it was";
    if (c.ownNoteHasText) {
      EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "eigen\r\n");
    }
    if (written.empty()) {
      EXPECT_FALSE(std::filesystem::exists(b.File("Huis.TXT")));
      EXPECT_EQ(host.Count(), 0u);
      continue;
    }
    EXPECT_EQ(test::ReadFileBytes(written), "#!/bin/sh\r\necho hallo\r\nmelk\r\n");
    EXPECT_EQ(b.note.MemoFile, written);
    std::string name;
    bool wrap = true;
    block[617] = 1;
    ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
    EXPECT_EQ(name, written) << "the book names the file the note went to";
    if (c.chosenByUser) {
      EXPECT_EQ(host.Count(), 0u);
    } else {
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_EQ(host.LastBox().message, "De notitie is opgeslagen in " + written + ". Het bestand " + outside +
                                            " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd.");
    }
  }
}

// A note file the book names that is not there (deleted, or the book copied to another computer
// without it): the user is told at the show, and what is typed then still reaches the disk, by
// "Opslaan" as well as by closing: into the book's own note beside the book, with the word that
// says where it went when the book named another file. The name the book keeps is the missing one
// until the note is saved.
TEST(MemoNote, ANoteTypedWhileItsFileIsMissingGoesBesideTheBook) {
  struct Case {
    const char* what;
    const char* stored;  // as the block names it; "@" stands for the book's folder
    const char* missing;  // the file the box names
    bool told;            // the note went elsewhere than the book named: the user is told where
    bool byOpslaan;       // saved by "Opslaan" (else by closing the window)
  } cases[] = {
      {"the book's note on another computer, closed", "/oude/pc/Huis.TXT", "Huis.TXT", true, false},
      {"another note elsewhere, saved", "C:\\Mijn map\\boodschappen.txt", "boodschappen.txt", true, true},
      {"another note beside the book, closed", "@lijst.txt", "lijst.txt", true, false},
      {"the book's own note deleted, saved", "@Huis.TXT", "Huis.TXT", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookNotes b;
    ScriptedDialogHost host;
    std::string stored = c.stored;
    if (stored[0] == '@') stored = b.note.DataFolder + stored.substr(1);
    Block block = StoredBlock(stored, true);
    Lines lines;
    const TMemoShow show = b.note.TakeStoredData(block, lines);
    EXPECT_FALSE(show.TakeLines);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, b.File(c.missing) + " niet gevonden!");
    EXPECT_EQ(b.note.Caption(), MemoFilePart(stored));

    // Closed without a word typed: nothing is written and the book keeps its name.
    b.note.StoreMemoData({}, true, block);
    EXPECT_EQ(MemoFolderNames(b.dir), std::vector<std::string>{});
    std::string name;
    bool wrap = false;
    ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
    EXPECT_EQ(name, stored);

    const Lines typed{"bel de loodgieter", "melk halen"};
    b.note.MemoChanged = true;
    if (c.byOpslaan) {
      EXPECT_TRUE(b.note.SaveMemo(typed));
    } else {
      b.note.StoreMemoData(typed, true, block);
      EXPECT_FALSE(b.note.MemoChanged);
    }
    EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "bel de loodgieter\r\nmelk halen\r\n");
    EXPECT_EQ(MemoFolderNames(b.dir), std::vector<std::string>{"Huis.TXT"}) << "only the book's own note";
    EXPECT_EQ(b.note.MemoFile, b.File("Huis.TXT"));
    if (c.told) {
      ASSERT_EQ(host.Count(), 2u);
      EXPECT_EQ(host.LastBox().message, "De notitie is opgeslagen in " + b.File("Huis.TXT") + ". Het bestand " +
                                            stored + " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd.");
      EXPECT_EQ(host.LastBox().caption, "Informatie");
    } else {
      EXPECT_EQ(host.Count(), 1u);
    }
    b.note.StoreMemoData(typed, true, block);
    ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
    EXPECT_EQ(name, b.File("Huis.TXT")) << "the book names its own note from now on";
  }
}

// The book's own note beside the book is written only where a plain file or nothing stands: a
// link there is never followed (its file stays as it was, a dangling one makes nothing), a FIFO
// never blocks the window; the note goes to a free name beside the book and the user is told.
// "Nieuw" with such a name makes nothing through it either.
TEST(MemoNote, NothingIsWrittenThroughALinkOrIntoAFifoBesideTheBook) {
  namespace fs = std::filesystem;
  enum Kind { LinkToAFile, DanglingLink, Fifo };
  struct Case {
    const char* what;
    Kind kind;
  } cases[] = {{"a link to a file elsewhere", LinkToAFile}, {"a link to nothing", DanglingLink}, {"a FIFO", Fifo}};
  for (const Case& c : cases) {
    for (const bool byNieuw : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (byNieuw ? ", by Nieuw" : ", by closing"));
      BookNotes b;
      ScriptedDialogHost host;
      fs::create_directories(b.dir / "elders");
      const fs::path elsewhere = b.dir / "elders" / "profiel";
      if (c.kind == LinkToAFile) test::WriteFileBytes(elsewhere, "export PATH=/usr/bin\n");
      const std::string file = b.File(byNieuw ? "lijst.txt" : "Huis.TXT");
      std::unique_ptr<test::FifoGuard> fifo;
      if (c.kind == Fifo) {
        fifo = std::make_unique<test::FifoGuard>(file);
        ASSERT_TRUE(fifo->Made());
      } else {
        fs::create_symlink(elsewhere, file);
      }
      Lines lines;
      Block block{};
      if (byNieuw) {
        b.note.MemoFile = b.File("Huis.TXT");
        host.AnswerInput("lijst", true);
        EXPECT_FALSE(b.note.NewMemo({}, lines));
        const std::vector<std::string> told = host.Messages();
        EXPECT_EQ(told.size(), 2u);
        EXPECT_EQ(told.back().rfind(file + " is geen geldige bestandsnaam! Kies een andere naam.", 0), 0u) << told.back();
        EXPECT_EQ(b.note.MemoFile, b.File("Huis.TXT"));
      } else {
        b.note.TakeStoredData(block, lines);
        b.note.MemoChanged = true;
        b.note.StoreMemoData({"boodschappen"}, false, block);
        EXPECT_EQ(test::ReadFileBytes(b.File("Huis (2).TXT")), "boodschappen\r\n");
        EXPECT_EQ(b.note.MemoFile, b.File("Huis (2).TXT"));
        EXPECT_EQ(host.Messages(), std::vector<std::string>{"De notitie is opgeslagen in " + b.File("Huis (2).TXT") +
                                                            ". Het bestand " + file +
                                                            " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd."});
      }
      if (fifo) {
        EXPECT_FALSE(fifo->Blocked()) << "the window hung on the FIFO";
        EXPECT_TRUE(fifo->StillThere());
      } else {
        EXPECT_TRUE(fs::is_symlink(file));
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink(file, ec), elsewhere);
        if (c.kind == LinkToAFile) {
          EXPECT_EQ(test::ReadFileBytes(elsewhere), "export PATH=/usr/bin\n");
        } else {
          EXPECT_FALSE(fs::exists(elsewhere)) << "made through the link";
        }
      }
    }
  }
}

// The book's own note is a link: the first session's note goes to a free name beside the book,
// once told; that file is the book's note from then on (the block says the program chose it), so
// the later sessions write it again without a word, and the folder holds one note beside the book.
TEST(MemoNote, TheNoteTheProgramChoseBesideTheBookStaysTheBooksNote) {
  namespace fs = std::filesystem;
  BookNotes b;
  fs::create_directories(b.dir / "elders");
  const fs::path elsewhere = b.dir / "elders" / "profiel";
  test::WriteFileBytes(elsewhere, "export PATH=/usr/bin\n");
  fs::create_symlink(elsewhere, b.File("Huis.TXT"));
  Block block{};  // a new book: nothing stored yet
  const std::string second = b.File("Huis (2).TXT");
  for (int session = 1; session <= 3; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    ScriptedDialogHost host;
    TMemoNote note;  // a new run of the program
    note.DataFolder = b.note.DataFolder;
    note.DataFileName = "Huis.KVD";
    Lines lines;
    note.TakeStoredData(block, lines);
    lines.push_back("regel " + std::to_string(session));
    note.MemoChanged = true;
    note.StoreMemoData(lines, false, block);
    EXPECT_EQ(note.MemoFile, second);
    EXPECT_EQ(host.Count(), session == 1 ? 1u : 0u) << (host.Count() ? host.LastBox().message : "");
    std::string want = "export PATH=/usr/bin\r\n";  // the link's file was shown in the first session
    for (int k = 1; k <= session; ++k) want += "regel " + std::to_string(k) + "\r\n";
    EXPECT_EQ(test::ReadFileBytes(second), want);
    std::vector<std::string> names = MemoFolderNames(b.dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Huis (2).TXT", "Huis.TXT", "elders"})) << "one note beside the book";
    EXPECT_EQ(test::ReadFileBytes(elsewhere), "export PATH=/usr/bin\n");
    block[617] = 1;
  }
  // A book of an earlier version names that file without the mark: it is only read.
  block[618] = 0;
  ScriptedDialogHost host;
  TMemoNote note;
  note.DataFolder = b.note.DataFolder;
  note.DataFileName = "Huis.KVD";
  Lines lines;
  note.TakeStoredData(block, lines);
  EXPECT_FALSE(note.MayWriteMemoFile());
}

// A note file the user set read-only keeps its bytes and its mark, whoever named it (the book's
// own note, the name the program chose, a file the user opened in this run): the note goes to a
// free name beside the book and the user is told that the file is read-only.
TEST(MemoNote, AReadOnlyNoteFileIsNeverWritten) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* file;   // the read-only file, in the book's folder
    int ownNumber;      // the block names it as the program's choice
    bool opened;        // the user opened it with "Openen"
    const char* wrote;  // where the note went
  } cases[] = {
      {"the book's own note", "Huis.TXT", 0, false, "Huis (2).TXT"},
      {"the name the program chose", "Huis (2).TXT", 2, false, "Huis (3).TXT"},
      {"a file opened in this run", "lijst.txt", 0, true, "Huis (2).TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookNotes b;
    ScriptedDialogHost host;
    const std::string file = b.File(c.file);
    test::WriteFileBytes(file, "bewaren\r\n");
    if (std::string(c.file) != "Huis.TXT") test::WriteFileBytes(b.File("Huis.TXT"), "eigen\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Block block = StoredBlock(file, false);
    WriteMemoOwnNumber(block, c.ownNumber);  // the program chose the name
    Lines lines;
    ASSERT_TRUE(b.note.TakeStoredData(block, lines).TakeLines);
    if (c.opened) {
      ASSERT_TRUE(b.note.OpenMemo(file, lines));
    }
    EXPECT_FALSE(b.note.MayWriteMemoFile());
    lines.push_back("melk");
    b.note.MemoChanged = true;
    b.note.StoreMemoData(lines, false, block);
    EXPECT_EQ(test::ReadFileBytes(file), "bewaren\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(test::ReadFileBytes(b.File(c.wrote)), "bewaren\r\nmelk\r\n");
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"De notitie is opgeslagen in " + b.File(c.wrote) +
                                                        ". Het bestand " + file + " is alleen lezen en is niet veranderd."});
    std::string name;
    bool wrap = false;
    ASSERT_TRUE(ReadMemoFormData(block, name, wrap));
    EXPECT_EQ(name, b.File(c.wrote));
  }
}

// A save of the note killed halfway leaves its marked temporary file beside the note; the next
// show of the book's note removes it, and leaves the user's copies of the note alone.
TEST(MemoNote, WhatAKilledSaveOfTheNoteLeftGoesAtTheNextShow) {
  namespace fs = std::filesystem;
  BookNotes b;
  ScriptedDialogHost host;
  test::WriteFileBytes(b.File("Huis.TXT"), "eigen\r\n");
  std::string left;
  {
    TSafeFileWriter w(b.File("Huis.TXT"));
    w.Write("half", 4);
    left = w.TempName();
    ASSERT_EQ(fs::hard_link_count(left), 1u);
    fs::create_hard_link(left, left + "-kept");
  }
  fs::rename(left + "-kept", left);
  test::WriteFileBytes(b.File("Huis.TXT.backup"), "kopie\r\n");
  Block block = StoredBlock(b.File("Huis.TXT"), false);
  Lines lines;
  ASSERT_TRUE(b.note.TakeStoredData(block, lines).TakeLines);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT.backup")), "kopie\r\n");
  EXPECT_EQ(test::ReadFileBytes(b.File("Huis.TXT")), "eigen\r\n");
}

}  // namespace kv
