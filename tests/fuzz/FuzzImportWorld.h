// What the import fuzz targets share: a user who answers every question with "Ja" (so reading
// goes on past bad lines), a book with three sources over 2020..2026, the shipped bank-format
// table, filters and line readers, and a scratch folder of this process for the files a target
// writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVFilterImport.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVLineReaders.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVDialogHost.h"

namespace kv::fuzz {

struct TYesHost : TDialogHost {
  int MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
  bool InputText(const std::string&, const std::string&, std::string&, int) override { return false; }
};

// The scratch folder, made once per process and emptied by the target as it goes.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    const auto p = std::filesystem::temp_directory_path() / ("kv-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p / "settings");
    return p;
  }();
  return folder;
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFileBytesOrEmpty(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TImportWorld {
public:
  TImportWorld() : clock_(EncodeDate(2026, 6, 1)), session_(clock_) {
    static TYesHost host;
    InstallDialogHost(&host);
    book_.FirstBoekjaar = 2020;
    book_.LastBoekjaar = 2026;
    for (const char* naam : {"Bank", "Kas", "Boodschappen"}) {
      WBronnen b;
      b.Naam = naam;
      b.SubPagina.fill(1);
      book_.Bronnen.Add(b);
    }
    book_.Opties.QuickenDateFormat = "MDY";
    folders_.Settings = (ScratchFolder() / "settings").string() + "/";
    folders_.Shipped = std::string(KV_SHARE_DIR) + "/";
    ReadBankFormats(session_, book_, folders_);
    // The shipped filters, where the formats that are read through one look for them.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(KV_SHARE_DIR, ec))
      if (e.path().extension() == ".KIF")
        std::filesystem::copy_file(e.path(), folders_.Settings + e.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
  }
  Book& book() { return book_; }
  Session& session() { return session_; }
  // Sets up a fresh import run over this book and format table.
  void Prepare(TImportContext& ctx) const {
    ctx.Folders = folders_;
    InstallLineReaders(ctx);
    InstallFilterReader(ctx);
    ctx.SEPAVelden = true;
  }

private:
  TFixedClock clock_;
  Session session_;
  Book book_;
  TImportFolders folders_;
};

}  // namespace kv::fuzz
