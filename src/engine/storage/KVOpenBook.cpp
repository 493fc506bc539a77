#include "engine/storage/KVOpenBook.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/platform/KZFileUtils.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVFeestdagNote.h"
#include "engine/storage/KVImportedRecFile.h"
#include "engine/storage/KVLoadProgress.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVSettings.h"

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenBookModule = "KZAlgFunkties";
// The settings key's values of a marker left in a read-only book (ReadMarkerLeft).
constexpr const char* kMarkerLeftName = "Open marker left";
constexpr const char* kMarkerLeftStampName = "Open marker left stamp";

bool OpenBookFileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(name, ec);
}

bool OpenBookSameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// The same name, written alike or not ("a//b", "a/./b"); nothing on disk is looked at.
bool OpenBookSameName(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

std::string FolderOf(const std::string& name) {
  const std::size_t p = name.find_last_of("/\\");
  return p == std::string::npos ? std::string() : name.substr(0, p + 1);
}

std::string OpenBookBareName(const std::string& name) {
  const std::size_t p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

// The version at the front of a plain file; throws when it cannot be read (never waiting on
// what is no plain file).
int32_t ReadVersion(const std::string& fileName) {
  const std::string front = ReadRegularFile(fileName, 4);
  if (front.size() != 4) throw std::runtime_error("Het bestand is te kort voor een Kasvolo boekhouding.");
  return GetInt32(reinterpret_cast<const uint8_t*>(front.data()));
}

TBackupContext BackupContextOf(TOpenBookContext& ctx) {
  TBackupContext b;
  b.backupDir = ctx.folders.BackupDir;
  b.useWindowsCopy = ctx.useWindowsCopy;
  b.opties = &ctx.file.book.Opties;
  b.now = ctx.file.session.Clock().Now();
  b.format = ctx.file.session.Regional.UserFormatSettings;
  b.askBackupName = ctx.windows.AskBackupName;
  b.pending = &ctx.file.state.OpeningBackup;
  b.holdCopy = ctx.windows.AfterPainted;
  return b;
}

// Leaves the current book: saved by the main window when it can, and in every case its open
// marker cleared, since this session no longer holds it.
void LeaveCurrentBook(TOpenBookContext& ctx) {
  if (ctx.windows.LeaveCurrentBook) ctx.windows.LeaveCurrentBook();
  ReleaseOpenMarker(ctx);
}

void OpenBookUpdateMainActions(TOpenBookContext& ctx) {
  if (ctx.windows.UpdateMainActions) ctx.windows.UpdateMainActions();
}

}  // namespace
}  // namespace detail

bool CheckDataFileVersion(const std::string& fileName, int32_t version) {
  const std::string suffix = std::string(LB) + LB + "Bestandsversie: " + std::to_string(-static_cast<int64_t>(version)) +
                             " Ondersteunde versienummers 15 t/m " + std::to_string(-kBookFileVersion);
  if (version > 0) {
    ShowError("\"" + fileName + "\" heeft een niet ondersteund versienummer!" + LB +
              "Dit is geen Kasvolo boekhouding-bestand of het bestand is corrupt." + LB +
              "Probeer in dat geval een backup te openen op de bestands-tab!" + suffix);
    return false;
  }
  if (IsReadableBookVersion(version)) return true;
  if (version < kBookFileVersion) {
    ShowError("\"" + fileName + "\" is geen geldige Kasvolo datafile (KVD)!" + LB +
              "U gebruikt waarschijnlijk een oude versie van Kasvolo! Controleer of u meerdere Kasvolo versies op "
              "uw PC heeft geinstalleerd!" +
              suffix);
    return false;
  }
  ShowError("\"" + fileName +
            "\" is gemaakt met een te oude versie van Kasvolo en kan niet geopend met deze versie van Kasvolo!" + LB +
            "Probeer dit bestand eerst te openen met Kasvolo 2.4.9 en daarna pas met de huidige Kasvolo versie !" +
            suffix);
  return false;
}

bool KVDFileOpen(const std::string& fileName, const TOpenBookState* state, TNotOpened* why) {
  TNotOpened ignored = TNotOpened::No;
  TNotOpened& result = why ? *why : ignored;
  result = TNotOpened::Refused;
  try {
    if (HasFileAttr(fileName, faReadOnly)) {
      result = TNotOpened::No;
      return false;
    }
    std::array<uint8_t, kSettingsOffset + kOptiesSize> head{};
    const std::string front = ReadRegularFile(fileName, head.size());
    std::copy(front.begin(), front.end(), head.begin());
    const std::size_t got = front.size();
    if (got < kSettingsOffset) throw std::runtime_error("Het bestand is te kort voor een Kasvolo boekhouding.");
    if (!CheckDataFileVersion(fileName, GetInt32(head.data()))) return true;
    if (got < head.size()) throw std::runtime_error("Het bestand is te kort voor een Kasvolo boekhouding.");
    const TOpties o = ReadOpties(head.data() + kSettingsOffset);
    // The marker of the book this session holds itself is no warning, nor is the one this user's
    // last session had to leave in a file made read-only, as long as the file is as it was left.
    const bool ownMarker = state && detail::OpenBookSameFile(fileName, state->MarkedOpenFile);
    const bool leftMarker = o.FileOpened && state && detail::OpenBookSameFile(fileName, state->MarkerLeftFile) &&
                            FileStampOf(fileName) == state->MarkerLeftStamp;
    if (leftMarker)
      ShowInformation("De boekhouding " + fileName + " staat gemarkeerd als geopend, maar dat teken is van uzelf: " +
                      "het bestand was alleen-lezen gemaakt toen Kasvolo het de vorige keer sloot, zodat Kasvolo het " +
                      "teken er niet uit kon halen. De boekhouding is nergens anders geopend.");
    if (o.FileOpened && !ownMarker && !leftMarker &&
        !AskConfirmation("De boekhouding " + fileName + " staat gemarkeerd als geopend! Een boekhouding meer dan 1 keer openen " +
                         "kan tot dataverlies leiden!" + LB + LB +
                         "Deze melding kan ook het gevolg zijn van een computer en/of Kasvolo crash. In dat geval kunt u "
                         "deze melding negeren en op Ja klikken." +
                         LB + LB + "Wilt u de boekhouding toch openen?")) {
      result = TNotOpened::MarkedOpen;
      return true;
    }
    result = TNotOpened::No;
    return false;
  } catch (const std::exception& e) {
    ReportError(ekRead, detail::kOpenBookModule, "KVDFileOpen", e.what(), fileName);
    return true;
  }
}

std::string RepairedOriginalName(const std::string& fileName) {
  const std::string base = RemoveExtension(fileName);
  const std::string ext = fileName.substr(base.size());
  std::string candidate = base + "_origineel_voor_herstel" + ext;
  for (int n = 2; detail::OpenBookFileExists(candidate); ++n)
    candidate = base + "_origineel_voor_herstel (" + std::to_string(n) + ")" + ext;
  return candidate;
}

namespace detail {
namespace {

void KeepRepairedOriginal(TOpenBookContext& ctx, const std::string& fileName) {
  const std::string kept = RepairedOriginalName(fileName);
  const std::string what = ctx.file.state.Repaired > 0 ? "records uit de boekhouding verwijderd of hersteld"
                                                       : "de boekhouding zonder de overtollige bytes gelezen";
  std::error_code ec;
  fs::copy_file(fileName, kept, fs::copy_options::none, ec);
  if (!ec) {
    ctx.state.KeptOriginal = kept;
    ShowInformation("Kasvolo heeft bij het openen " + what + ". Het oorspronkelijke bestand is ongewijzigd bewaard als " +
                    kept + "." + LB + LB + "Bij het opslaan wordt " + fileName +
                    " overschreven met de herstelde boekhouding.");
    return;
  }
  ctx.state.RepairedOriginalNotKept = true;
  ShowWarning("Kasvolo heeft bij het openen " + what + ", maar kon het oorspronkelijke bestand niet bewaren als " +
              kept + " (" + ec.message() + ")." + LB + LB +
              "De boekhouding wordt daarom niet automatisch opgeslagen. Maak eerst zelf een kopie van " + fileName +
              " voordat u opslaat.");
}

}  // namespace
}  // namespace detail

bool InitBookFile(TOpenBookContext& ctx, const std::string& folder, const std::string& fileName) {
  Session& s = ctx.file.session;
  Book& b = ctx.file.book;
  std::string name = fileName;
  if (RemoveExtension(name) == name) name += ".KVD";
  s.DataFolder = FolderWithSlash(folder);
  s.DataFileName = name;
  ctx.state.Caption = "Kasvolo - " + name;
  ctx.state.MarkedOpenFile.clear();
  ctx.state.OpenedImage.reset();
  ctx.state.KeptOriginal.clear();
  ctx.state.RepairedOriginalNotKept = false;
  ctx.file.settingsFolder = ctx.folders.GrafOptFolder;

  // An empty book with the tables a new book starts from, and the settings of the defaults file.
  // Nothing is read into it: the memory the transactions of the book before kept goes back.
  ClearBookForReading(ctx.file);
  b.WOS.GiveBackSpareMemory();
  TSettingsUpgradeContext upgrade;
  upgrade.ScreenPPI = ctx.file.screenPPI;
  LoadKVSetDefaults(ctx.folders.GrafOptFolder, b.Opties, ctx.file.run, ctx.file.session, upgrade);
  ResetYearButtonStyles(ctx.file.tables, b.Opties);
  TOpties& o = b.Opties;
  o.DefaultBankRekImportBron = 0;
  o.DefaultVanBronImportBron = 0;
  o.DefaultNaarBronImportBron = 0;
  o.Standardbron = 0;
  o.StandardGroup = 0;
  o.UseRijndael = false;
  const TDateTime today = s.Today();
  o.BackupLastMonth = static_cast<uint8_t>(MonthOf(today));
  o.BackupLastYear = static_cast<uint16_t>(YearOf(today));

  s.CurBoekjaar = s.SelBoekjaar;
  b.FirstBoekjaar = b.LastBoekjaar = s.SelBoekjaar;
  s.DataFileVersion = kBookFileVersion;
  s.BookLoaded = 1;
  ctx.file.state.CurrentPassword.clear();
  ctx.file.state.PasswordMayBeCut = false;
  ctx.file.state.FullPassword.clear();
  ctx.file.state.IsAESBook = false;
  BuildGroepArray(b);
  return true;
}

void KVOpenBkFile(TOpenBookContext& ctx, const std::string& fileName) {
  Session& s = ctx.file.session;
  Book& b = ctx.file.book;
  // Every refusal before the reading says why itself.
  ctx.state.NotOpened = TNotOpened::Refused;
  if (!detail::OpenBookFileExists(fileName)) {
    ShowError("Kasvolo datafile \"" + fileName + "\" niet gevonden!");
    s.BookLoaded = 0;
    return;
  }
  if (HasFileAttr(fileName, faReadOnly)) {
    ShowError("Kasvolo datafile \"" + fileName + "\" is gemarkeerd als \"Alleen lezen\"!" + LB + LB +
              "Het bestandsattribuut alleen lezen/read only staat aan! Kasvolo moet naar het bestand kunnen schrijven. "
              "Zet het attribuut uit en open het bestand opnieuw.");
    s.BookLoaded = 0;
    return;
  }
  // Saving writes a new file beside the book: a folder nobody may write in makes the book as
  // read-only as the attribute does, and it is refused the same way before anything is changed.
  const std::string folder = detail::FolderOf(fileName);
  if (HasFileAttr(folder.empty() ? "." : folder, faReadOnly)) {
    ShowError("Kasvolo datafile \"" + fileName + "\" staat in een map die \"Alleen lezen\" is!" + LB + LB +
              "Kasvolo moet in de map \"" + folder + "\" kunnen schrijven om de boekhouding op te slaan. "
              "Geef schrijfrechten op de map of verplaats het bestand, en open het bestand opnieuw.");
    s.BookLoaded = 0;
    return;
  }
  // What saves that never finished left beside the book.
  RemoveStaleTempFiles(fileName);
  TBackupContext backups = detail::BackupContextOf(ctx);
  const std::string base = RemoveExtension(detail::OpenBookBareName(fileName));

  // An older book is converted as it is read: first a copy of it as it was.
  int32_t version = 0;
  try {
    version = detail::ReadVersion(fileName);
  } catch (const std::exception&) {
    version = 0;  // the reader reports what is wrong with the file
  }
  if (IsReadableBookVersion(version) && version > kBookFileVersion) {
    const std::string copy = ctx.folders.BackupDir + base + "_oude versie.KVU";
    if (MakeBackup2(fileName, bkConversion, backups)) {
      ShowInformation("Uw Boekhouding wordt omgezet naar het " + ctx.programVersion +
                      " formaat. Er is een back-up gemaakt van uw oude boekhouding " + "onder de naam " + copy + "!");
    } else if (!AskConfirmation("Uw boekhouding moet omgezet worden naar het " + ctx.programVersion +
                                " formaat. Echter het maken van de back-up " + copy +
                                " is mislukt! Wilt u toch doorgaan met het openen en omzetten van uw boekhouding?")) {
      s.BookLoaded = 0;
      return;
    }
  }

  ctx.state.LoadingBook = true;
  TStopwatch watch;
  StartLoadTimer(watch);
  bool marked = false;
  {
    TLoadProgress progress("Boekhouding laden", fileName);
    try {
      ShowLoadProgress(&progress, 5, "Files worden geopend");
      s.DataFolder = detail::FolderOf(fileName);
      s.DataFileName = detail::OpenBookBareName(fileName);
      s.BookLoaded = ReadBookFile(s.DataFolder, s.DataFileName, ctx.file) ? 1 : 0;
      // Own days the last session put elsewhere while this file was not saved again.
      if (s.BookLoaded) TakeFeestdagNote(fileName, b.Kalender);
      ShowLoadProgress(&progress, 20, "Data wordt geladen");
      // Before anything writes to the file (the open marker included), a repaired book's
      // original goes aside: the next save writes the repaired book over it.
      if (s.BookLoaded && (ctx.file.state.Repaired > 0 || ctx.file.state.UnreadTail > 0))
        detail::KeepRepairedOriginal(ctx, fileName);
      if (s.BookLoaded) {
        // The book is ours now: other programs, and this one after a crash, are warned.
        MarkOpenBySession(ctx, fileName);
        marked = true;
        // The opening backup is copied by a worker while the opening goes on; the book is not
        // written again before it is settled (the next save, leaving the book).
        MakeBackup2(fileName, bkOpening, backups);
        if (s.DataFileVersion > -20) OpenImportedRecFile(b, fileName);
        // Paths keep their case here: on this system the capitals would name another file.
        ctx.state.Caption = "Kasvolo - " + fileName;
        s.CurBoekjaar = (s.SelBoekjaar >= b.FirstBoekjaar && s.SelBoekjaar <= b.LastBoekjaar) ? s.SelBoekjaar
                                                                                                : b.LastBoekjaar;
        BuildGroepArray(b);
        ShowLoadProgress(&progress, 30, "Jaarsaldo's worden berekend.");
        RebuildSaldos(b, ctx.file.state.Totals, 30, 25, true);
        ctx.file.state.Totals.Clear();
        // The first window that asks for balances finds the index of the transactions by source
        // made, instead of walking the book and then making it: once the worksheet has been
        // painted where the main window can wait for that (a question asked before then is
        // walked, with the same numbers), else now. A book whose transactions changed by then is
        // indexed when it is asked, as after every change. Only the list's counter is compared:
        // the book's own counter moves on the way without a transaction changing (the run tells
        // BookReplaced once the opening is over, the main window applies its settings), and an
        // index left unmade for that made the first window walk the book twice and then make it.
        if (ctx.windows.AfterPainted)
          ctx.windows.AfterPainted([&b, list = b.WOS.Changes()]() {
            if (b.WOS.Changes() == list && !b.SaldoIndex.IsMade(b)) b.SaldoIndex.Make(b);
          });
        else
          b.SaldoIndex.Make(b);
        ShowLoadProgress(&progress, 40, "Scherm Opbouwen");
        if (ctx.windows.BuildWorksheet) ctx.windows.BuildWorksheet();
        AddFileToLastList(ctx.recent, fileName, ctx.folders.StdDataFolder);
        ShowLoadProgress(&progress, 95, "Backup maken van huidige boekhouding");
        ctx.state.LastSaveTime = TimeOf(s.Clock().Now());
        BackupFile(ctx.folders.GrafOptFolder + "ribbonSettings.csv", 15, backups);
        ShowLoadProgress(&progress, 100, "Bestand geopend");
        ctx.state.BookOpenMs = LoadTimerMs(watch);
      }
    } catch (const std::exception& e) {
      ShowError("Fout tijdens het openen van het bestand \"" + fileName + "\"!" +
                " U wordt aangeraden een backup te maken van van uw backupfile" +
                " en probeer deze vervolgens te openen. (KVOpenBkFile, " + e.what() + ")");
      s.BookLoaded = 0;
      // Half a book is no book: it is emptied, and the marker this opening set is taken back.
      b.Clear();
      if (marked) {
        // The backup of a failed opening is not kept: the older backups stay as they were.
        DropBackup(ctx.file.state.OpeningBackup);
        MarkFileAs(fileName, false);
        ctx.state.MarkedOpenFile.clear();
      }
    }
  }
  ctx.state.LoadingBook = false;
  if (s.BookLoaded)
    ctx.state.NotOpened = TNotOpened::No;
  else if (ctx.file.state.PasswordStep == TPasswordStep::NotGiven)
    ctx.state.NotOpened = TNotOpened::NoPassword;
  else if (ctx.file.state.PasswordStep == TPasswordStep::Wrong)
    ctx.state.NotOpened = TNotOpened::WrongPassword;
  else
    ctx.state.NotOpened = TNotOpened::Unreadable;
  detail::OpenBookUpdateMainActions(ctx);
  if (!s.BookLoaded) return;
  // The book as the opening leaves it, before the user is asked anything: what the user changes
  // from here on is saved. What the opening itself worked out besides the transactions (a button
  // without a place put on a free spot, a year's totals) is written with the user's first change,
  // not before; the transactions are compared with the file itself. An older book, converted as
  // it was read (its conversion told above), a repaired one and one the user changed by answering
  // the reading's questions are written at the next save. The file's transactions are summed on
  // a thread of their own once the worksheet is painted.
  ctx.state.OpenedImage.reset();
  const TBookFileState& read = ctx.file.state;
  if (s.DataFileVersion == kBookFileVersion && read.Repaired == 0 && read.UnreadTail == 0 && !read.AnsweredAtReading) {
    try {
      ctx.state.OpenedImage = TakeBookFingerprint(ctx.file);
      const std::weak_ptr<TBookFileTransactions> file = ctx.state.OpenedImage->File;
      if (ctx.windows.AfterPainted)
        ctx.windows.AfterPainted([file]() {
          if (const auto sum = file.lock()) sum->Start();
        });
      else
        ctx.state.OpenedImage->File->Start();
    } catch (const std::exception& e) {
      ReportError(ekProcedure, detail::kOpenBookModule, "KVOpenBkFile", e.what(), fileName);
    }
  }

  if (s.CurBoekjaar < s.SelBoekjaar && b.Opties.AskForNewYear) {
    const int answer = AskYesNoCancel("De pagina met het jaar " + std::to_string(s.SelBoekjaar) +
                                      " bestaat nog niet." +
                                      " Wilt U deze aanmaken? (Kies Annuleren om deze controle in het vervolg uit te "
                                      "schakelen)");
    if (answer == mrYes) {
      if (ctx.windows.ShowBoekjaren) ctx.windows.ShowBoekjaren();
    } else if (answer == mrCancel) {
      b.Opties.AskForNewYear = false;
    }
  }
  if (ctx.windows.AfterOpen) ctx.windows.AfterOpen();
  MakeBackup2(fileName, bkPeriodic, backups);
  CheckSaldoBewaker(b, s, ctx.windows.SaldoVoorspellerWindow);
  if (b.Opties.AutoImportOnOpen && ctx.windows.AutoImport) ctx.windows.AutoImport();
}

void MakeDefaultBook(TOpenBookContext& ctx) {
  InitBookFile(ctx, ctx.folders.StdDataFolder, kDefaultBookName);
  if (ctx.windows.BuildWorksheet) ctx.windows.BuildWorksheet();
}

bool OpenBookIfAllowed(TOpenBookContext& ctx, const std::string& fileName) {
  if (KVDFileOpen(fileName, &ctx.state, &ctx.state.NotOpened)) return false;
  InitBookFile(ctx, detail::FolderOf(fileName), detail::OpenBookBareName(fileName));
  KVOpenBkFile(ctx, fileName);
  return ctx.file.session.BookLoaded != 0;
}

bool OpenNamedBook(TOpenBookContext& ctx, const std::string& fileName) {
  Session& s = ctx.file.session;
  if (!detail::OpenBookFileExists(fileName)) {
    ShowError("Bestand " + fileName + " niet gevonden!");
    return false;
  }
  // Tested before the current book is left: a refused file changes nothing.
  if (KVDFileOpen(fileName, &ctx.state, &ctx.state.NotOpened)) return false;
  const std::string current = s.DataFolder + s.DataFileName;
  const std::string previous = s.BookLoaded && s.DataFileName != kDefaultBookName ? current : std::string();
  // Leaving the book saves it: opening a backup, the user hears so first.
  if (!previous.empty() && UpperCase(std::filesystem::path(fileName).extension().string()) == ".KVU")
    ShowInformation("Voordat de back-up " + fileName + " wordt geopend, wordt de huidige boekhouding " + current +
                    " opgeslagen.");
  detail::LeaveCurrentBook(ctx);

  InitBookFile(ctx, detail::FolderOf(fileName), detail::OpenBookBareName(fileName));
  KVOpenBkFile(ctx, fileName);
  if (s.BookLoaded) return true;

  // The file could not be opened: back to the book that was open, else the default book.
  if (!previous.empty() && detail::OpenBookFileExists(previous)) OpenBookIfAllowed(ctx, previous);
  if (!s.BookLoaded) MakeDefaultBook(ctx);
  return false;
}

void MarkOpenBySession(TOpenBookContext& ctx, const std::string& fileName) {
  TOpenBookState& st = ctx.state;
  st.FileBeforeMark = FileStampOf(fileName);
  if (st.FileBeforeMark.Kind != TFileStamp::TKind::Regular) return;
  MarkFileAs(fileName, true);
  st.MarkedOpenFile = fileName;
  st.FileLeft = FileStampOf(fileName);
  st.LinkLeft = LinkTargetOf(fileName);
  // The marker this session set is its own now: a note of one left behind is done with.
  if (detail::OpenBookSameName(st.MarkerLeftFile, fileName)) {
    st.MarkerLeftFile.clear();
    st.MarkerLeftStamp = {};
  }
}

void ReleaseOpenMarker(TOpenBookContext& ctx) {
  SettleBackup(ctx.file.state.OpeningBackup);
  TOpenBookState& st = ctx.state;
  if (st.MarkedOpenFile.empty()) return;
  const TFileStamp now = FileStampOf(st.MarkedOpenFile);
  // A file written by another hand since (a sync tool, another computer) holds that hand's
  // marker, not this session's; a link put in its place names another file.
  if (now.Kind == TFileStamp::TKind::Regular && now == st.FileLeft && LinkTargetOf(st.MarkedOpenFile) == st.LinkLeft) {
    if (HasFileAttr(st.MarkedOpenFile, faReadOnly)) {
      ShowWarning("De boekhouding " + st.MarkedOpenFile +
                  " is alleen-lezen gemaakt terwijl Kasvolo haar open had. Kasvolo kan daarom niet het teken uit het "
                  "bestand halen dat de boekhouding geopend is." + LB + LB +
                  "Kasvolo onthoudt dat het teken van u is: als u deze boekhouding hier weer opent, wordt niet "
                  "gevraagd of zij elders geopend is.");
      st.MarkerLeftFile = st.MarkedOpenFile;
      st.MarkerLeftStamp = now;
    } else {
      MarkFileAs(st.MarkedOpenFile, false);
      // Only the marker of this session changed it: its time was the book's, not the marker's.
      SetFileModified(st.MarkedOpenFile, st.FileBeforeMark);
    }
  }
  st.MarkedOpenFile.clear();
}

void ReadMarkerLeft(const TKVRegistry& registry, TOpenBookState& state) {
  state.MarkerLeftFile.clear();
  state.MarkerLeftStamp = {};
  if (!registry.ValueExists(detail::kMarkerLeftName) || !registry.ValueExists(detail::kMarkerLeftStampName)) return;
  TFileStamp& t = state.MarkerLeftStamp;
  unsigned long long dev = 0, ino = 0, size = 0;
  long long sec = 0, nsec = 0;
  const std::string stamp = registry.ReadString(detail::kMarkerLeftStampName);
  if (std::sscanf(stamp.c_str(), "%llu %llu %llu %lld %lld", &dev, &ino, &size, &sec, &nsec) != 5) return;
  t.Kind = TFileStamp::TKind::Regular;
  t.Device = dev;
  t.Inode = ino;
  t.Size = size;
  t.ModifiedSec = sec;
  t.ModifiedNsec = nsec;
  state.MarkerLeftFile = registry.ReadString(detail::kMarkerLeftName);
}

void WriteMarkerLeft(TKVRegistry& registry, const TOpenBookState& state) {
  // Without a note the key holds neither value, as it did before there were notes.
  if (state.MarkerLeftFile.empty()) {
    for (const char* name : {detail::kMarkerLeftName, detail::kMarkerLeftStampName})
      if (registry.ValueExists(name)) registry.DeleteValue(name);
    return;
  }
  const TFileStamp& t = state.MarkerLeftStamp;
  registry.WriteString(detail::kMarkerLeftName, state.MarkerLeftFile);
  registry.WriteString(detail::kMarkerLeftStampName, std::to_string(t.Device) + " " + std::to_string(t.Inode) + " " +
                                                         std::to_string(t.Size) + " " + std::to_string(t.ModifiedSec) +
                                                         " " + std::to_string(t.ModifiedNsec));
}

TBookFileFate BookFileFate(const TOpenBookState& state, const std::string& fileName) {
  if (state.MarkedOpenFile.empty() || !detail::OpenBookSameName(state.MarkedOpenFile, fileName))
    return TBookFileFate::AsLeft;
  // A link where this session left a plain file, or one naming another place than it did.
  if (const std::string link = LinkTargetOf(fileName); !link.empty() && link != state.LinkLeft) return TBookFileFate::Link;
  const TFileStamp now = FileStampOf(fileName);
  switch (now.Kind) {
    case TFileStamp::TKind::Missing: return TBookFileFate::Missing;
    case TFileStamp::TKind::Other: return TBookFileFate::NotPlain;
    default: return now == state.FileLeft ? TBookFileFate::AsLeft : TBookFileFate::Changed;
  }
}

bool IsMarkedBySession(const TOpenBookState& state, const std::string& fileName) {
  return detail::OpenBookSameFile(state.MarkedOpenFile, fileName);
}

}  // namespace kv
