#include "engine/reports/KVExportDB.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/components/controls/KZFormData.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

// Data word 1 of the window's own area: the folder's length, its characters after it.
constexpr std::size_t kExportDBFolderWord = kFdOwnArea + 2;

// How much of a table is made ready before the archive takes it.
constexpr std::size_t kDBChunk = 64 * 1024;

// The entries' deflate level. Compressing is most of an export's time: on a book of 200,000
// transactions (37 MB of text) level 2 takes about 0.17 s for an archive of 4.8 MB, zlib's usual
// level 6 about 0.6 s for 4.2 MB, and the library's own default, the strongest, several times
// as long again. Any level is plain deflate, which every reader of zip archives reads.
constexpr zip_uint32_t kDBDeflateLevel = 2;

// One table as a source of the archive: its lines are made while the archive reads them.
class TDBZipSource {
public:
  TDBZipSource(const TDBTable& table, const Book& book, const TFormatSettings& fs, std::size_t number,
               const std::function<void(std::size_t)>& progress, std::time_t mtime)
      : table_(table), book_(book), fs_(fs), number_(number), progress_(progress), mtime_(mtime) {
    zip_error_init(&error_);
  }
  ~TDBZipSource() { zip_error_fini(&error_); }
  TDBZipSource(const TDBZipSource&) = delete;
  TDBZipSource& operator=(const TDBZipSource&) = delete;

  bool Failed() const { return failed_; }
  const std::string& Message() const { return message_; }
  const TDBTable& Table() const { return table_; }

  static zip_int64_t Callback(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<TDBZipSource*>(user)->Command(data, len, cmd);
  }

private:
  zip_int64_t Command(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        Open();
        return 0;
      case ZIP_SOURCE_READ:
        return Read(static_cast<char*>(data), len);
      case ZIP_SOURCE_CLOSE:
        rows_.reset();
        pending_.clear();
        pending_.shrink_to_fit();
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &error_);
        if (st == nullptr) return -1;
        zip_stat_init(st);
        st->valid |= ZIP_STAT_MTIME;
        st->mtime = mtime_;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, len);
      case ZIP_SOURCE_FREE:
        return 0;  // the writer owns this object
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  void Open() {
    // The archive may read a source again from its start: the table starts over.
    rows_.reset();
    pending_.clear();
    pos_ = 0;
    ended_ = false;
    failed_ = false;
    message_.clear();
    Guard([this] {
      if (progress_) progress_(number_);
      rows_ = table_.Open(book_, fs_);
    });
  }

  zip_int64_t Read(char* out, zip_uint64_t len) {
    zip_uint64_t done = 0;
    while (done < len) {
      if (pos_ == pending_.size()) {
        pending_.clear();
        pos_ = 0;
        if (!Fill()) break;
      }
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len - done), pending_.size() - pos_);
      std::memcpy(out + done, pending_.data() + pos_, n);
      pos_ += n;
      done += n;
    }
    return static_cast<zip_int64_t>(done);
  }

  // Makes the next lines ready; false at the end of the table.
  bool Fill() {
    if (ended_) return false;
    Guard([this] {
      std::string line;
      while (pending_.size() < kDBChunk) {
        if (!rows_ || !rows_->Next(line)) {
          ended_ = true;
          return;
        }
        AppendDBLineBytes(pending_, line);
      }
    });
    return !pending_.empty();
  }

  // A failure ends the table where it stands: what was made before it stays.
  template <class F>
  void Guard(F&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      Fail(e.what());
    } catch (...) {
      Fail("onbekende fout");
    }
  }

  void Fail(const std::string& message) {
    failed_ = true;
    ended_ = true;
    message_ = message;
  }

  const TDBTable& table_;
  const Book& book_;
  const TFormatSettings& fs_;
  std::size_t number_;
  const std::function<void(std::size_t)>& progress_;
  std::time_t mtime_;
  zip_error_t error_;
  std::unique_ptr<TDBRows> rows_;
  std::string pending_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  std::string message_;
};

// Gives up an archive that is not complete: libzip removes its temporary file.
struct TDBZipDiscard {
  void operator()(zip_t* z) const {
    if (z != nullptr) zip_discard(z);
  }
};

[[noreturn]] void ThrowDBZip(const std::string& what, zip_t* z) {
  throw std::runtime_error(what + ": " + zip_strerror(z));
}

// Keeps the progress window up for as long as the archive is written.
class TDBProgressWindow {
public:
  TDBProgressWindow(const std::string& archive, std::size_t tables) {
    DialogHost().ProgressStart("Exporteer Database", static_cast<int>(tables));
    DialogHost().ProgressLines("Database exporteren", archive, "");
  }
  ~TDBProgressWindow() { DialogHost().ProgressEnd(); }
  TDBProgressWindow(const TDBProgressWindow&) = delete;
  TDBProgressWindow& operator=(const TDBProgressWindow&) = delete;
};

}  // namespace
}  // namespace detail

std::string DBArchiveName(const std::string& folder, const std::string& dataFileName) {
  // The book's bare name, whatever folder the stored name carries.
  std::string name = dataFileName;
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t point = name.rfind('.');
  if (point != std::string::npos && point > 0) name.erase(point);
  return WithBackslash(folder) + name + "_Database.zip";
}

void WriteDBArchive(const std::string& archiveName, const Book& book, const TFormatSettings& fs,
                    const std::vector<TDBTable>& tables, std::vector<TDBTableFailure>& failures,
                    const std::function<void(std::size_t)>& progress) {
  using detail::TDBZipSource;
  // The sources outlive the archive: discarding it hands each of them back.
  std::vector<std::unique_ptr<TDBZipSource>> sources;
  sources.reserve(tables.size());
  int code = 0;
  // Truncate: an existing file of the name is never read, and stays until the new one is done.
  std::unique_ptr<zip_t, detail::TDBZipDiscard> archive(
      zip_open(archiveName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error(message);
  }
  const std::time_t now = std::time(nullptr);
  for (std::size_t k = 0; k < tables.size(); ++k) {
    sources.push_back(std::make_unique<TDBZipSource>(tables[k], book, fs, k + 1, progress, now));
    zip_source_t* source = zip_source_function(archive.get(), &TDBZipSource::Callback, sources.back().get());
    if (source == nullptr) detail::ThrowDBZip(tables[k].FileName, archive.get());
    const zip_int64_t index = zip_file_add(archive.get(), tables[k].FileName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      detail::ThrowDBZip(tables[k].FileName, archive.get());
    }
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 detail::kDBDeflateLevel) != 0)
      detail::ThrowDBZip(tables[k].FileName, archive.get());
  }
  // The tables are read, compressed and written now; the archive takes its name at the end.
  const int closed = zip_close(archive.get());
  for (const auto& s : sources)
    if (s->Failed()) failures.push_back({s->Table().FileName, s->Message()});
  if (closed != 0) detail::ThrowDBZip(archiveName, archive.get());
  archive.release();  // closed: freed by libzip
}

TExportDBOutcome ExportDatabase(const Book& book, const Session& session, const std::string& folder,
                                const std::vector<TDBTable>& tables) {
  if (folder.empty()) {
    ShowWarning(kExportDBNoFolder);
    return TExportDBOutcome::NoFolder;
  }
  const std::string archive = DBArchiveName(folder, session.DataFileName);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(archive), ec) &&
      !AskConfirmation("Het bestand \"" + archive + "\" bestaat reeds! Wilt u deze overschrijven?"))
    return TExportDBOutcome::Declined;

  std::vector<TDBTableFailure> failures;
  std::string failure;
  {
    detail::TDBProgressWindow window(archive, tables.size());
    try {
      WriteDBArchive(archive, book, session.Regional.UserFormatSettings, tables, failures, [&tables](std::size_t k) {
        DialogHost().ProgressLines("Database exporteren", tables[k - 1].FileName, "Tabel " + std::to_string(k) +
                                                                                      " van " +
                                                                                      std::to_string(tables.size()));
        DialogHost().ProgressPosition(static_cast<int>(k));
      });
    } catch (const std::exception& e) {
      failure = e.what();
      if (failure.empty()) failure = "onbekende fout";
    }
  }
  for (const TDBTableFailure& f : failures)
    ReportError(ekWrite, kExportDBModule, "ExportDatabase", f.Message, f.FileName);
  if (!failure.empty()) {
    ReportError(ekWrite, kExportDBModule, "ExportDatabase", failure, archive);
    return TExportDBOutcome::Failed;
  }
  ShowInformation(archive + " aangemaakt." + LB + kExportDBEncoding);
  return TExportDBOutcome::Written;
}

std::string ExportDBFolderFromData(const TFormDataBlock& block) {
  std::string folder;
  if (!FormDataInUse(block)) return folder;
  if (!GetFormText(block, detail::kExportDBFolderWord, kExportDBMaxFolder, folder)) folder.clear();
  return folder;
}

void StoreExportDBFolder(TFormDataBlock& block, const std::string& folder) {
  if (!PutFormText(block, detail::kExportDBFolderWord, kExportDBMaxFolder, folder))
    PutFormText(block, detail::kExportDBFolderWord, kExportDBMaxFolder, "");
}

bool AcceptExportDBFolder(const std::string& folder) {
  if (Utf8ToUtf16(folder).size() <= kExportDBMaxFolder) return true;
  ShowWarning(kExportDBFolderTooLong);
  return false;
}

}  // namespace kv
