// The notes of a book: the note file (plain text next to the book, named after it with
// ".TXT" unless the user chose another), its loading and saving, and what the notes window
// keeps in its window-data block. The window holds the text; this holds the rest.
// A note file the book names is only read: a note is written only when it changed, and only to
// a file the user chose in this run or to the book's own note beside the book: the default one,
// or the free name beside it the program chose for this book's note when that could not be
// written (the block keeps which). Beside the book a note is written only where a plain file or
// nothing stands (never through a link, never into a FIFO), through a temporary file renamed into
// place; a file the user set read-only is never written.
#pragma once

#include <string>
#include <vector>

#include "engine/tools/KVFormData.h"

namespace kv {

// The default note file of a book: data folder + book name without extension + ".TXT".
std::string DefaultMemoFile(const std::string& dataFolder, const std::string& dataFileName);

// The file part of a name; "\" counts as a separator too (names stored by older versions).
std::string MemoFilePart(const std::string& name);

// Note files: Windows-1252 text, lines ended by CR LF (a lone LF or CR is read as a line end
// as well). Reading never waits on what is no plain file; writing replaces the file whole. A
// file the user chose is written through a link that stands there (`followLinks`); otherwise only
// a plain file or nothing may stand at the name. Failures are reported as I/O errors and give
// false.
bool ReadMemoFile(const std::string& name, std::vector<std::string>& lines);
bool WriteMemoFile(const std::string& name, const std::vector<std::string>& lines, bool followLinks = false);

// The window-data block (619 bytes): at 17 the length n of the note file's name, at 19 its n
// UTF-16 characters, at 615 the word-wrap switch; byte 617 says the block holds stored values.
// Byte 618, which earlier versions left 0, holds the number n when the name is the book's note
// "<book> (n).TXT" that the program chose beside the book (0: the name is no such choice).
// Reading gives false when it holds none. A name of 299 characters or more is not stored.
bool ReadMemoFormData(const TFormDataBlock& block, std::string& name, bool& wrap);
bool WriteMemoFormData(TFormDataBlock& block, const std::string& name, bool wrap);
int ReadMemoOwnNumber(const TFormDataBlock& block);
void WriteMemoOwnNumber(TFormDataBlock& block, int number);

// The name beside the book the program gives the book's note when its own note cannot take it:
// data folder + book name without extension + " (n).TXT".
std::string NumberedMemoFile(const std::string& dataFolder, const std::string& dataFileName, int n);

// What the notes window does to show the stored note of a book.
struct TMemoShow {
  bool TakeLines = false;   // the editor takes `lines`
  bool HasWrap = false;     // the block held a word-wrap state
  bool Wrap = false;
};

class TMemoNote {
public:
  std::string DataFolder;    // folder of the open book, ending in a separator
  std::string DataFileName;  // the book's file name without folder

  std::string MemoFile;      // full name of the note file
  bool FileChosen = false;   // the user chose MemoFile in this run ("Nieuw", "Openen", "Opslaan als")
  bool SaveOnClose = false;  // save when the window closes or hides
  bool MemoChanged = false;  // typed in since the note was loaded, created or opened
  bool MemoLoaded = false;   // the window has taken its stored data
  std::string UnreadFile;    // a note file that is there but could not be read: never written over
  int OwnNumber = 0;         // n of the name "<book> (n).TXT" the program chose for this book's note

  // Reads a note file into `lines`: an empty name means the book's default file (read when it
  // exists); a name that does not exist is looked for in the data folder by its file part;
  // a file that is still missing gives the error "<name> niet gevonden!". True when `lines`
  // hold the note read; MemoFile then names it. A file that is there but cannot be read
  // becomes UnreadFile.
  bool LoadMemo(const std::string& name, std::vector<std::string>& lines);
  // Rewrites MemoFile with the lines (nothing without a name) when it may be written
  // (MayWriteMemoFile); otherwise the file is left as it was and the note goes to the book's own
  // note beside the book (another name beside it, "<book> (n).TXT", when that one holds another
  // note, is no plain file, is read-only or could not be read), which becomes MemoFile, and the
  // user is told where it went. A write that fails is reported.
  bool SaveMemo(const std::vector<std::string>& lines);
  // Whether MemoFile may be written: chosen in this run, or the book's own note (the default
  // name, or the name the program chose beside the book for it) where a plain file or nothing
  // stands; never a file that could not be read, never one the user set read-only.
  bool MayWriteMemoFile() const;
  // When the note was changed and the user says "Ja" to "Huidig bestand opslaan?", saves it.
  void AskSaveMemo(const std::vector<std::string>& lines);

  // The first show after start or after a new book: takes the stored note file and word wrap
  // from the block, or the book's default file. A stored note that is missing or cannot be read
  // stays MemoFile, so that what is typed is saved beside the book (SaveMemo). What saves of the
  // note that never finished left beside it is removed (RemoveStaleTempFiles).
  TMemoShow TakeStoredData(const TFormDataBlock& block, std::vector<std::string>& lines);
  // Closing or hiding: saves the note when SaveOnClose and it was changed (an empty note never
  // replaces a file that has text; "Opslaan" still can), then puts the name and wrap state into
  // the block, and whether the name is the one the program chose beside the book.
  void StoreMemoData(const std::vector<std::string>& lines, bool wrap, TFormDataBlock& block);

  // "Nieuw": asks a name, creates that file in the data folder (".txt" added when the name has
  // no "."), offers to save the current note and switches to the new one. A plain file of that
  // name that already exists is opened, not emptied; a link or anything else there is refused as
  // a name. True when the window takes `lines`.
  bool NewMemo(const std::vector<std::string>& current, std::vector<std::string>& lines);
  // "Openen" after the file dialog (`chosen` empty when it was cancelled): an existing file is
  // loaded, another name becomes the note file of an empty note. True when the window takes
  // `lines`.
  bool OpenMemo(const std::string& chosen, std::vector<std::string>& lines);
  // "Opslaan als": the chosen name becomes the note file, then the note is saved.
  bool SaveMemoAs(const std::string& chosen, const std::vector<std::string>& lines);

  std::string Caption() const { return MemoFilePart(MemoFile); }
};

}  // namespace kv
