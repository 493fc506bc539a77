// The watched import folder: zip archives in it are unpacked once, every statement file is
// listed, and the files changed since the last complete import are detected and read together
// into one list of import lines in date order. Also the small rules of the folder's controls.
#pragma once

#include <string>
#include <vector>

#include "engine/import/KVImportContext.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// One row of the window's file list.
struct TImportFileRow {
  std::string Bestand;       // the file name
  std::string FullName;      // folder and name
  TDateTime DatumTijd = 0;   // last-write time
  std::string Formaat = "?"; // the detected format's display name
  int FormatId = 0;
  int Aantal = 0;            // lines read from it
  bool Rood = true;          // not read: the row is shown in red
};

struct TAutoImportScan {
  std::vector<TImportFileRow> Rows;
  int FilesRead = 0;
  int ZipsUnpacked = 0;
};

// The last-write time of a file as a local date and time; 0 when it cannot be asked.
TDateTime ImportFileTime(const std::string& fileName);

// The per-user list of archives that were unpacked: an archive counts as processed while its
// full name, size and last-write time are listed, so a new download under the same name is
// unpacked again. The list is a small text file of our own ("verwerkte_zips.txt" in the
// settings folder); names are kept as they are on disk (UTF-8) so that they match exactly.
class TProcessedArchives {
public:
  explicit TProcessedArchives(std::string listFile) : file_(std::move(listFile)) {}
  bool IsProcessed(const std::string& zipName) const;
  void MarkProcessed(const std::string& zipName);
  // Takes the archive off the list, so that the next scan unpacks it again.
  void ResetMark(const std::string& zipName);
  const std::string& FileName() const { return file_; }

private:
  std::vector<std::string> Read() const;
  void Write(const std::vector<std::string>& lines) const;
  static std::string Key(const std::string& zipName);
  std::string file_;
};

// The list file of processed archives for the settings folder `settingsFolder`.
std::string ProcessedArchivesFile(const std::string& settingsFolder);

// Unpacks every "*.zip" of `folder` that is not on the list into a new folder of its own beside
// it (UnpackZipEntries), tells the user where its files went, and puts it on the list. A failing
// archive is reported and stays off the list. The number of archives unpacked.
int UnpackNewImportZips(const std::string& folder, TProcessedArchives& processed);

// The statement files of `folder` (regular files with an accepted extension) and of the folders
// archives were unpacked into there ("bank_uitgepakt/afschrift.csv"), as rows sorted by name as
// the folder lists them on the design's platform.
std::vector<TImportFileRow> ListImportFiles(const std::string& folder);

// The scan of the import folder (the window's "AutoImportNewFiles"): nothing unless the book has
// more than two sources and `importFolder` is set and exists. Unpacks new archives, lists the
// files and reads each file changed after LastImportCheck whose format is recognised into
// ctx's one list, which is then sorted by date and its identical lines numbered. A file that
// fails leaves the lines of the files before it as they were. True when a file was read.
bool AutoImportNewFiles(TImportContext& ctx, const std::string& importFolder, const std::string& dataFileName,
                        TAutoImportScan& scan);

// "Directory zoeken": the folder the user chose, with a trailing separator; when its last
// folder is the open book's own sub-folder (the book's name without extension, ignoring case),
// its parent, so that each book finds its sub-folder through GetImportFolder.
std::string ImportFolderFromChoice(const std::string& chosen, const std::string& dataFileName);

// A file's time in the list, "d-m-y h:mm".
std::string ImportFileTimeText(TDateTime t, const TFormatSettings& fs);
// The label of the last check of the import folder: its time as "d-m-y h:mm" + ")", or "-)"
// when the folder was never checked.
std::string LastImportCheckText(TDateTime lastCheck, const TFormatSettings& fs);

}  // namespace kv
