// A user's machine for tests that start the program's run: a home folder whose data folder the
// settings key names, the sample book copied into it as "Jansen.KVD", the installed ribbon
// settings, bank-format table and help table, and the program's folder.
#pragma once

#include <filesystem>
#include <string>

#include "ScopedEnv.h"
#include "TestPaths.h"

namespace kv::test {

class UserMachine {
public:
  UserMachine()
      : home_("HOME", (dir / "home").string()),
        config_("XDG_CONFIG_HOME", (dir / "config").string()),
        docs_("XDG_DOCUMENTS_DIR", nullptr) {
    namespace fs = std::filesystem;
    data = (dir / "home" / "Documents" / "Kasvolo").string() + "/";
    fs::create_directories(data + "KVData");
    fs::create_directories(dir / "prog");
    WriteFileBytes(data + "KVData/Filesversion.txt", KV_VERSION "\r\n");
    // The ribbon settings, as the installation leaves them in the settings folder.
    fs::copy_file(ShareDir() / "ribbonSettings_orig.csv", data + "KVData/ribbonSettings.csv");
    // The bank-format table and the help table the installation copies into the settings folder.
    fs::copy_file(ShareDir() / "bankformaten300.csv", data + "KVData/bankformaten300.csv");
    fs::copy_file(ShareDir() / "HelpIDs.txt", data + "KVData/HelpIDs.txt");
    // The chart settings and the import filters the installation copies there too.
    for (const auto& e : fs::directory_iterator(ShareDir())) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".gof" || ext == ".KIF"))
        fs::copy_file(e.path(), data + "KVData/" + e.path().filename().string());
    }
    fs::create_directories(fs::path(RegistryFile()).parent_path());
    WriteFileBytes(RegistryFile(), "[SOFTWARE\\Kasvolo]\nFirst Run=0\nShow Startup Screen=0\n"
                                   "Data directory=" + data + "\nMainform Left=10\nMainform Top=10\n"
                                   "Mainform Width=1000\nMainform Height=650\nMainform maximized=0\n");
    book = data + "Jansen.KVD";
    fs::copy_file(ShareDir() / "data" / "KVVoorbeeld.KVD", book);
  }

  std::string RegistryFile() const { return (dir / "config" / "Kasvolo" / "registry.ini").string(); }
  // The program's folder, ending in "/".
  std::string ProgramFolder() const { return (dir / "prog").string() + "/"; }

  TempDir dir;
  std::string data;  // the data folder, ending in "/"
  std::string book;  // the sample book's copy

private:
  ScopedEnv home_;
  ScopedEnv config_;
  ScopedEnv docs_;
};

}  // namespace kv::test
