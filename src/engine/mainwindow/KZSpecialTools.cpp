/*
 * Carries out the special tools that act directly on the book, the settings folder or the ribbon
 * table. Most follow one pattern: ask, stop without a change on a refusal, do the work and report
 * by the return value. The two ribbon tools share one reader that fills the caller's table only
 * after a successful load. The two remark tools share another idea, a small lambda that rewrites
 * one text and counts it when it really differs. Saving a compatible copy is the one with a strict
 * order: save, write the copy, reopen the original.
 */
#include "engine/mainwindow/KZSpecialTools.h"

#include <tuple>
#include <utility>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The reading empties its table first: a file that cannot be read must not cost the user the
// settings the program holds (they are written back at the close).
bool ReadRibbonSettingsInto(TRibSettingsArray& table, const std::string& file) {
  // Loading goes into a local table, and the caller's is assigned only on success, so a failure
  // halfway cannot leave it empty or partly filled.
  TRibSettingsArray read;
  if (!LoadRibbonSettingsFromfile(read, file)) return false;
  table = read;
  return true;
}

}  // namespace

bool ToolsDateSort(Book& book) {
  if (!AskConfirmation("Deze functie sorteert de overschrijvingen opnieuw op datum. Dit wordt normaal automatisch "
                       "gedaan. Gebruik deze functie daarom alleen bij problemen en  op aanraden van de programmeur. "
                       "Wilt u doorgaan?"))
    return false;
  SortWOS(book);
  // Balances on a date follow the order: every source is shown anew.
  const TBookEventBatch batch(book);
  // Sources are numbered from 1, so the count itself is included.
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) NotifySourceChanged(book, bron);
  return true;
}

bool ToolsInstall(TInstallKind kind, const TInstallContext& ctx, const std::string& supportAddress) {
  const std::string folder = ctx.folders.GrafOptFolder;
  std::string question;
  // Only ikUpdate gets the mild question; any other kind gets the one that warns of overwritten
  // files and lost settings.
  if (kind == ikUpdate) {
    question =
        "Deze functie voert de update functie van Kasvolo uit. Hierbij worden nieuwe en ontbrekende bestanden van "
        "de \\program files\\Kasvolo\\ directory gekopieerd naar de instellingen directory (" +
        folder +
        "). Deze functie kan nuttig zijn indien u foutmeldingen krijgt over ontbrekende bestanden.\r\r"
        "Controleer voor het uitvoeren van deze functie de directory instellingen in het instellingenscherm\r\r"
        " Wilt u doorgaan?";
  } else {
    question =
        "Deze functie voert de nieuwe installatie functie van Kasvolo uit. Hierbij worden alle voorbeeld en "
        "instellingen bestanden van de \\program files\\Kasvolo\\ directory gekopieerd naar de instellingen "
        "directory (" +
        folder +
        ").\r\rHierbij worden alle bestaande bestanden overschreven en gaan instellingen verloren!!\r\r"
        "Controleer de directory instellingen voor het uitvoeren van deze functie en voer deze functie alleen uit "
        "indien de update functie geen effect heeft gehad. Stuur bij blijvende problemen een email naar " +
        supportAddress + "\r\r Wilt u doorgaan?";
  }
  if (!AskConfirmation(question)) return false;
  InstallSettingsFolder(kind, ctx);
  return true;
}

bool ToolsRibbonBackup(TRibSettingsArray& table, const std::string& backupDir, const TFormatSettings& fs) {
  const std::string file = backupDir + kRibbonSettingsFile;
  const TDateTime date = FileDateIfExists(file);
  // A date of 0 stands for a file that is not there, so this stops before a question that would
  // have no date to name.
  if (date == 0) {
    ShowInformation("Geen backup gevonden: " + file);
    return false;
  }
  if (!AskConfirmation("Wilt u de backup van de Ribbon instellingen terug zetten?\r\rDe backup is van " +
                       FormatDateTime(fs.ShortDateFormat + " " + fs.LongTimeFormat, date, fs)))
    return false;
  return ReadRibbonSettingsInto(table, file);
}

bool ToolsResetRibbonSettings(TRibSettingsArray& table, const std::string& settingsFolder,
                              const std::string& shippedFolder) {
  std::string file = settingsFolder + kRibbonSettingsOrigFile;
  // The settings folder goes first. The shipped file is tried only when that copy is absent and a
  // shipped folder was given; otherwise the first path stays and the read decides the result.
  if (FileDateIfExists(file) == 0 && !shippedFolder.empty()) file = shippedFolder + kRibbonSettingsOrigFile;
  return ReadRibbonSettingsInto(table, file);
}

int ToolsDirectoriesRelatief(Book& book, const std::string& dataFolder) {
  if (!AskConfirmation("Deze functie zet de directorynamen van bijlagen, die zich in bevinden subdirectories van de "
                       "directory met uw boekhouding, om in relatieve directorynamen. Hierdoor kunt u de Kasvolo "
                       "datadirectory verplaatsen naar een andere  directory of naar ander systeem, zonder dat de "
                       "links naar bijlagen ongeldig worden. Wilt u doorgaan?"))
    return -1;
  // With no folder there is nothing to look for; 0 reports no changes, as distinct from the -1 of
  // a refusal.
  if (dataFolder.empty()) return 0;
  int changed = 0;
  // The folder goes, its last separator stays as the stored start of a path below it.
  const auto relative = [&](std::string& text) {
    // With data folder "C:\Data\", the remark "C:\Data\Bonnen\a.pdf" becomes "\Bonnen\a.pdf". A
    // remark without the folder comes back equal and is not counted.
    const std::string now = ReplaceTextNoCase(text, dataFolder, "\\");
    if (now != text) {
      text = now;
      ++changed;
    }
  };
  for (WOSRemark& r : book.WOSRemarks) relative(r.Opmerking);
  for (WBronnen& b : book.Bronnen) relative(b.Opmerking);
  for (WBezittingen& b : book.Bezittingen) relative(b.Opmerkingen);
  for (KVRelaties& r : book.Relaties) relative(r.Opmerkingen);
  return changed;
}

int ToolsZoekEnVervangTekstBijlagen(Book& book) {
  if (!AskConfirmation("Deze functie zoekt en vervangt de ene tekst door de andere tekst in bijlagen. Deze functie is "
                       "niet hoofdletter gevoelig. Wilt u doorgaan?"))
    return -1;
  std::string oldText, newText;
  // The text to replace is only looked for; the new one is kept in the remarks.
  for (auto [prompt, text, use] : {std::tuple{"Te vervangen tekst:", &oldText, TInputUse::NotKept},
                                   std::tuple{"Vervangen door:", &newText, TInputUse::Kept}}) {
    // The tuples hold pointers to the two strings, so each answer lands in oldText or newText.
    // Stopping at either prompt returns before a remark has been touched.
    if (!InputText("Vervang tekst in bijlagen", prompt, *text, 200, use)) return -1;
    if (text->empty()) {
      ShowWarning("De tekst mag niet leeg zijn!");
      return -1;
    }
  }
  // Capitals make no difference to the search, which ignores case, but they do decide what is
  // stored: replacing "bank" by "giro" writes "GIRO".
  oldText = AnsiUpperCase(oldText);
  newText = AnsiUpperCase(newText);
  int changed = 0;
  const auto replace = [&](std::string& text, std::size_t max) {
    // The cut comes after the replacement because the text can grow: in a remark of 199
    // characters, "A" replaced by "ABC" gives 201, cut back to 200. Comparing the cut result means
    // that a remark counts once, however many matches it had.
    const std::string now = CutChars(ReplaceTextNoCase(text, oldText, newText), max);
    if (now != text) {
      text = now;
      ++changed;
    }
  };
  // The limits differ by record: 200 characters for transactions and sources, 150 for possessions
  // and counterparties.
  for (WOSRemark& r : book.WOSRemarks) replace(r.Opmerking, 200);
  for (WBezittingen& b : book.Bezittingen) replace(b.Opmerkingen, 150);
  for (WBronnen& b : book.Bronnen) replace(b.Opmerking, 200);
  for (KVRelaties& r : book.Relaties) replace(r.Opmerkingen, 150);
  ShowInformation(oldText + " vervangen door " + newText);
  return changed;
}

bool ToolsSaveAs290comp(TKVRun& run) {
  if (!AskConfirmation("Bestand wordt opgeslagen in een Kasvolo 2.7/2.8/2.9 compatibel formaat. Enige beperking zit "
                       "in niet opslaan van het standaard importbestand en website voor de nieuwste bankformaten. "
                       "Wilt u doorgaan?"))
    return false;
  // The save below leaves the book and the original is read again from its file: what was not
  // saved yet would otherwise be only in the copy.
  if (!run.Save(false, false, false)) return false;
  // Put together before the copy is written, so the reopening does not depend on what that save
  // does to the session's file name.
  const std::string original = run.session.DataFolder + run.session.DataFileName;

  // Lowers the number of bank formats for as long as it lives. The destructor puts the old number
  // back, also when the save throws.
  struct TCountDuringSave {
    explicit TCountDuringSave(TBookFileContext& c) : ctx(c), before(c.BankFormatCount) {
      ctx.BankFormatCount = kCompatibleBankFormatCount;
    }
    ~TCountDuringSave() { ctx.BankFormatCount = before; }
    TBookFileContext& ctx;
    int before;
  };
  bool saved = false;
  {
    // The inner block ends the lowered count before the original is opened, which then happens
    // with the full number of formats again.
    TCountDuringSave count(run.FileContext);
    saved = run.Save(false, true, true);
  }
  ShowInformation("Originele 3.0+ bestand wordt weer geopend!");
  // Done whether or not the copy was written, so a cancelled or failed save also ends with the
  // original open.
  run.OpenBook(original);
  return saved;
}

}  // namespace kv
