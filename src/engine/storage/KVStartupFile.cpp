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

// While it lives, the books whose password is asked are noted: a book that was asked for and
// is still not open had its password not given.
class TStartPasswordWatch {
public:
  explicit TStartPasswordWatch(TBookFileContext& file) : file_(file), ask_(file.askPassword) {
    if (!ask_) return;
    file_.askPassword = [this](const std::string& label, const std::string& fileName, int maxLength,
                               std::string& password) {
      // The book being opened is the current one: its whole name.
      asked_ = file_.session.DataFolder + file_.session.DataFileName;
      return ask_(label, fileName, maxLength, password);
    };
  }
  ~TStartPasswordWatch() { file_.askPassword = ask_; }
  TStartPasswordWatch(const TStartPasswordWatch&) = delete;
  TStartPasswordWatch& operator=(const TStartPasswordWatch&) = delete;
  const std::string& Asked() const { return asked_; }

private:
  TBookFileContext& file_;
  TAskPassword ask_;
  std::string asked_;
};

bool OpenExisting(TOpenBookContext& ctx, const std::string& fileName) {
  if (!StartupFileFileExists(fileName)) {
    ShowError("Kasvolo datafile \"" + fileName + "\" niet gevonden!");
    return false;
  }
  return OpenBookIfAllowed(ctx, fileName);
}

// The book the start opens, when it can: the steps of OpenStartupFile before the default book.
void OpenFirstBook(TOpenBookContext& ctx, TStartupSettings& startup, bool shiftDown,
                   const TShowImportForm& showImportForm) {
  const Session& s = ctx.file.session;
  const std::string& param = startup.CommandLineFile;
  if (StartupFileFileExists(param)) {
    const std::string ext = StartupFileExtensionUpper(param);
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
          OpenExisting(ctx, target) && showImportForm)
        showImportForm(slot, param);
    } else {
      // A file given without a folder was found where the program was started.
      OpenExisting(ctx, Absolute(param));
    }
  } else if (startup.AutoOpenLastFile && !shiftDown && ctx.recent.Count > 0) {
    const std::string last = RecentFilePath(ctx.recent.Files[0], ctx.folders.StdDataFolder);
    if (StartupFileFileExists(last)) OpenBookIfAllowed(ctx, last);
  }
}

}  // namespace
}  // namespace detail

void OpenStartupFile(TOpenBookContext& ctx, TStartupSettings& startup, bool shiftDown,
                     const TShowImportForm& showImportForm) {
  Session& s = ctx.file.session;
  std::string notGiven;
  {
    const detail::TStartPasswordWatch watch(ctx.file);
    detail::OpenFirstBook(ctx, startup, shiftDown, showImportForm);
    if (!s.BookLoaded) notGiven = watch.Asked();
  }
  if (!s.BookLoaded) {
    MakeDefaultBook(ctx);
    if (!notGiven.empty()) ShowInformation(PasswordNotGivenMessage(notGiven, s.DataFolder + s.DataFileName));
  }
  if (ctx.windows.UpdateMainActions) ctx.windows.UpdateMainActions();
}

std::string PasswordNotGivenMessage(const std::string& notOpened, const std::string& open) {
  return "De boekhouding \"" + notOpened + "\" is niet geopend: er is geen juist wachtwoord ingevoerd. Er is niets "
         "in opgeslagen." + LB + LB + "Geopend is de lege boekhouding \"" + open +
         "\". Open uw boekhouding opnieuw (Bestand, Openen...) om het wachtwoord alsnog in te voeren.";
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
