#include "engine/storage/KVStartupFile.h"

#include <filesystem>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {
namespace {

bool StartupFileFileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

std::string StartupFileExtensionUpper(const std::string& name) {
  const std::string bare = std::filesystem::path(name).filename().string();
  const std::size_t dot = bare.rfind('.');
  return dot == std::string::npos ? std::string() : UpperCase(bare.substr(dot));
}

std::string Absolute(const std::string& name) {
  std::error_code ec;
  const std::string abs = std::filesystem::absolute(name, ec).lexically_normal().string();
  return ec ? name : abs;
}

bool OpenExisting(TOpenBookContext& ctx, const std::string& fileName) {
  if (!StartupFileFileExists(fileName)) {
    ShowError("Kasvolo datafile \"" + fileName + "\" niet gevonden!");
    return false;
  }
  return OpenBookIfAllowed(ctx, fileName);
}

}  // namespace
}  // namespace detail

void OpenStartupFile(TOpenBookContext& ctx, TStartupSettings& startup, bool shiftDown,
                     const TShowImportForm& showImportForm) {
  Session& s = ctx.file.session;
  const std::string& param = startup.CommandLineFile;
  if (detail::StartupFileFileExists(param)) {
    const std::string ext = detail::StartupFileExtensionUpper(param);
    if (ext != ".KVD" && ext != ".KVU") {
      const std::string target = startup.DIUseDefaultKVD
                                     ? startup.DIStandardKVD
                                     : (ctx.recent.Count > 0
                                            ? RecentFilePath(ctx.recent.Files[0], ctx.folders.StdDataFolder)
                                            : std::string());
      ConvertDIStandardBank(startup, ctx.file.book.Opties);
      const int slot = startup.DIStandardBankNew;
      const std::string format = s.BankFormats.Valid(slot) ? s.BankFormats[slot].KorteNaam : std::string();
      if (AskConfirmation("Het importbestand \"" + param + "\" wordt geimporteerd in de Kasvolo boekhouding \"" +
                          target + "\". Het verwachtte formaat is \"" + format + "\"" + LB + LB + "Wilt u doorgaan?") &&
          detail::OpenExisting(ctx, target) && showImportForm)
        showImportForm(slot, param);
    } else {
      // A file given without a folder was found where the program was started.
      detail::OpenExisting(ctx, detail::Absolute(param));
    }
  } else if (startup.AutoOpenLastFile && !shiftDown && ctx.recent.Count > 0) {
    const std::string last = RecentFilePath(ctx.recent.Files[0], ctx.folders.StdDataFolder);
    if (detail::StartupFileFileExists(last)) OpenBookIfAllowed(ctx, last);
  }
  if (!s.BookLoaded) MakeDefaultBook(ctx);
  if (ctx.windows.UpdateMainActions) ctx.windows.UpdateMainActions();
}

void RunNewBookWizard(TOpenBookContext& ctx, const std::string& name, const TNewBookWizard& wizard) {
  Session& s = ctx.file.session;
  const std::string remembered = s.BookLoaded ? s.DataFolder + s.DataFileName : std::string();
  if (wizard && wizard(name)) {
    if (ctx.windows.BuildWorksheet) ctx.windows.BuildWorksheet();
    if (ctx.windows.UpdateMainActions) ctx.windows.UpdateMainActions();
    AddFileToLastList(ctx.recent, s.DataFolder + s.DataFileName, ctx.folders.StdDataFolder);
    s.BookLoaded = 1;
  }
  if (!s.BookLoaded && detail::StartupFileFileExists(remembered)) OpenBookIfAllowed(ctx, remembered);
  if (!s.BookLoaded) MakeDefaultBook(ctx);
}

}  // namespace kv
