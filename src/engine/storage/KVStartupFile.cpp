/*
 * Picks the book that is current once the program has started, and keeps one current around the
 * new-book wizard. The start works through the command-line file and then the last book, and
 * passes back the name it tried; whether a book is open is read from the session's BookLoaded, not
 * from that name. If none is loaded, the default book is made and the reason left in the file
 * state becomes a message. The wizard's route has the same last resort, but tries the earlier book
 * first.
 */
#include "engine/storage/KVStartupFile.h"

#include <filesystem>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {
namespace {

// The error-code overload makes a path that cannot be examined count as absent instead of
// throwing; a folder is refused too.
bool StartupFileFileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// Folders are cut off first, so a dot in a folder name is not taken for an extension:
// "/a.b/boek.kvd" gives ".KVD" and "/a.b/boek" gives "".
std::string StartupFileExtensionUpper(const std::string& name) {
  const std::string bare = std::filesystem::path(name).filename().string();
  const std::size_t dot = bare.rfind('.');
  return dot == std::string::npos ? std::string() : UpperCase(bare.substr(dot));
}

// Dots are resolved in the text alone: "../x.kvd" started from "/home/a" becomes "/home/x.kvd". If
// the current folder cannot be determined, the name comes back unchanged.
std::string Absolute(const std::string& name) {
  std::error_code ec;
  const std::string abs = std::filesystem::absolute(name, ec).lexically_normal().string();
  return ec ? name : abs;
}

bool OpenExisting(TOpenBookContext& ctx, const std::string& fileName) {
  if (!StartupFileFileExists(fileName)) {
    // The user hears the reason here, so Refused keeps NotOpenedAtStartMessage from telling it a
    // second time.
    ShowError("Kasvolo datafile \"" + fileName + "\" niet gevonden!");
    ctx.state.NotOpened = TNotOpened::Refused;
    return false;
  }
  return OpenBookIfAllowed(ctx, fileName);
}

// The book the start opens, when it can: the steps of OpenStartupFile before the default book.
// The full name of the book it tried to open, "" when none.
std::string OpenFirstBook(TOpenBookContext& ctx, TStartupSettings& startup, bool shiftDown,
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
      // Must precede the reading of DIStandardBankNew, which may still be -1. The slot is then
      // copied, so the question and the import window use the same one.
      ConvertDIStandardBank(startup, ctx.file.book.Opties);
      const int slot = startup.DIStandardBankNew;
      const std::string format = s.BankFormats.Valid(slot) ? s.BankFormats[slot].KorteNaam : std::string();
      // Declining returns an empty name: the default book follows without a message, as nothing
      // was tried.
      if (!AskConfirmation("Het importbestand \"" + param + "\" wordt geimporteerd in de Kasvolo boekhouding \"" +
                           target + "\". Het verwachtte formaat is \"" + format + "\"" + LB + LB +
                           "Wilt u doorgaan?"))
        return {};
      if (OpenExisting(ctx, target) && showImportForm) showImportForm(slot, param);
      return target;
    }
    // A file given without a folder was found where the program was started.
    const std::string book = Absolute(param);
    OpenExisting(ctx, book);
    return book;
  }
  if (startup.AutoOpenLastFile && !shiftDown && ctx.recent.Count > 0) {
    const std::string last = RecentFilePath(ctx.recent.Files[0], ctx.folders.StdDataFolder);
    // A last book that has vanished is passed over silently, unlike one named on the command line,
    // which gives an error when missing.
    if (StartupFileFileExists(last)) {
      OpenBookIfAllowed(ctx, last);
      return last;
    }
  }
  return {};
}

}  // namespace
}  // namespace detail

void OpenStartupFile(TOpenBookContext& ctx, TStartupSettings& startup, bool shiftDown,
                     const TShowImportForm& showImportForm) {
  Session& s = ctx.file.session;
  const std::string tried = detail::OpenFirstBook(ctx, startup, shiftDown, showImportForm);
  if (!s.BookLoaded) {
    // Read before MakeDefaultBook, while the state still concerns the book tried. With no book
    // tried, whatever the state holds is ignored.
    const TNotOpened why = tried.empty() ? TNotOpened::No : ctx.state.NotOpened;
    MakeDefaultBook(ctx);
    // The session's folder and file name are those of the default book by now.
    const std::string told = NotOpenedAtStartMessage(tried, why, s.DataFolder + s.DataFileName);
    if (!told.empty()) ShowInformation(told);
  }
  if (ctx.windows.UpdateMainActions) ctx.windows.UpdateMainActions();
}

std::string NotOpenedAtStartMessage(const std::string& notOpened, TNotOpened why, const std::string& open) {
  std::string reason, next;
  // Each reason carries its own leading punctuation because it is joined directly to "is niet
  // geopend"; WrongPassword gives "is niet geopend: er is geen juist wachtwoord ingevoerd."
  switch (why) {
    case TNotOpened::MarkedOpen:
      reason = ", omdat die gemarkeerd staat als geopend";
      next = "Is uw boekhouding nergens anders geopend, open haar dan opnieuw (Bestand, Openen...) en kies Ja bij de "
             "vraag of u haar toch wilt openen.";
      break;
    case TNotOpened::NoPassword:
    case TNotOpened::WrongPassword:
      reason = why == TNotOpened::NoPassword ? ": er is geen wachtwoord ingevoerd" : ": er is geen juist wachtwoord ingevoerd";
      next = "Open uw boekhouding opnieuw (Bestand, Openen...) om het wachtwoord alsnog in te voeren.";
      break;
    case TNotOpened::Unreadable:
      reason = ": de boekhouding kon niet worden gelezen";
      next = "U kunt een back-up van uw boekhouding openen (Bestand, Openen...).";
      break;
    case TNotOpened::No:
    case TNotOpened::Refused: return {};  // nothing tried, or its own message said why
  }
  return "De boekhouding \"" + notOpened + "\" is niet geopend" + reason + ". Er is niets in opgeslagen." + LB + LB +
         "Geopend is de lege boekhouding \"" + open + "\". " + next;
}

void RunNewBookWizard(TOpenBookContext& ctx, const std::string& name, const TNewBookWizard& wizard) {
  Session& s = ctx.file.session;
  // Copied before the wizard runs, because a finished wizard leaves the session naming the new
  // book.
  const std::string remembered = s.BookLoaded ? s.DataFolder + s.DataFileName : std::string();
  if (wizard && wizard(name)) {
    if (ctx.windows.BuildWorksheet) ctx.windows.BuildWorksheet();
    if (ctx.windows.UpdateMainActions) ctx.windows.UpdateMainActions();
    AddFileToLastList(ctx.recent, s.DataFolder + s.DataFileName, ctx.folders.StdDataFolder);
    s.BookLoaded = 1;
  }
  // Reached with BookLoaded clear only if the wizard did not succeed; a book still loaded after a
  // cancel is left as it is.
  if (!s.BookLoaded && detail::StartupFileFileExists(remembered)) OpenBookIfAllowed(ctx, remembered);
  if (!s.BookLoaded) MakeDefaultBook(ctx);
}

}  // namespace kv
