// Where the program keeps its files: the program's own folder and the files it ships, the
// standard data folder with the folders derived from it (settings, charts, reports, backups,
// import, attachments), the button pictures and the folder for temporary plain copies. Every
// folder ends in "/".
#pragma once

#include <string>

namespace kv {

struct TKVFolders {
  std::string ExeFolder;      // the folder of the program file
  std::string ShareFolder;    // the files the program ships (share/kasvolo/)
  std::string InstallPrefix;  // the installation; no place for a user's data
  std::string StdDataFolder;  // books, the sample book and the default book
  std::string GrafOptFolder;  // the settings folder ("KVDEFHC.SET", "ribbonSettings.csv", ...)
  std::string PictureFolder;  // button pictures
  std::string GrafiekenDir;   // chart files
  std::string RapportenDir;   // report worksheets
  std::string BackupDir;      // backups
  std::string AttachmentDir;  // base of attached documents
  std::string ImportFolder;   // the watched folder of statement files
  std::string TempDir;        // temporary plain copies of a protected book (private to the user)

  // What the program ships for each folder: the settings files lie in the share folder
  // itself, the data folder's files (the sample book), reports, charts and pictures in its
  // sub-folders.
  std::string ShippedSettingsFolder() const { return ShareFolder; }
  std::string ShippedDataFolder() const { return ShareFolder + "data/"; }
  std::string ShippedRapportenFolder() const { return ShareFolder + "rapporten/"; }
  std::string ShippedGrafiekenFolder() const { return ShareFolder + "Grafieken/"; }
  std::string ShippedPictureFolder() const { return ShareFolder + "Bitmaps/"; }
  std::string ShippedHelpFolder() const { return ShareFolder.empty() ? "" : ShareFolder + "help/"; }
};

// `folder` with "/" at its end (a Windows path from older settings gets "\").
std::string FolderWithSlash(const std::string& folder);

// Makes `folder` the data folder and derives the settings ("KVData/"), chart ("Grafieken/"),
// report ("Rapporten/"), backup ("Backups/") and import ("Import/") folders and the
// attachment folder from it, and the picture folder from the shipped files. Creates nothing.
void SetDataFolders(TKVFolders& folders, const std::string& folder);

// False when `folder` lies inside the program's installation, cannot be written by the user,
// or names a Windows "Program Files" folder (compared in capitals): such a folder cannot hold
// the user's books and settings.
bool NotInProgramFiles(const std::string& folder, const std::string& installPrefix);

// The program's installation and shipped files for a program in `exeFolder`: an installed
// program ("<prefix>/bin/") has them in "<prefix>/share/kasvolo/"; a program run from its
// build tree uses `buildShareFolder`. The installation prefix is the folder above "bin/", or
// the program's folder itself.
void LocateInstallation(TKVFolders& folders, const std::string& exeFolder, const std::string& buildShareFolder);

}  // namespace kv
