/*
 * Collects the technical details for a bug report and puts them, after the user's description,
 * into a mail link or a clipboard text. BugReportInfoLines turns the book, session, folders and
 * system data into Dutch text lines; the caller hands these to BugReportMailLink, which is bound
 * to a maximum length, or to BugReportClipboardText, which is not. RecurringLabel stands apart
 * from this: it finds the recurring transaction behind a booking and gives it a neutral name,
 * which the anonymous copy uses.
 */
#include "engine/tools/bugreport/KVBugReport.h"

#include <algorithm>
#include <cstdlib>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVPasswords.h"
#include "engine/tools/KVFormData.h"

namespace kv {

namespace {

constexpr const char* kBugReportModule = "KV_BugReport";
// Counted from 1, so its entry in FormDataTable is number 38.
constexpr int kBugReportImportFormTag = 39;  // the bank-import window's stored values

std::string BugReportFactor(double value, const TFormatSettings& fs) { return FormatFloat("0.00", value, fs); }

std::string BugReportJaNee(bool value, const char* yes, const char* no) { return value ? yes : no; }

// The encoded pieces of `text`, one per character (a UTF-8 sequence stays one piece).
void AppendBugReportPieces(const std::string& text, std::vector<std::string>& pieces) {
  std::size_t i = 0;
  while (i < text.size()) {
    // The first byte of a UTF-8 sequence tells its length: 0xC3 starts two bytes (as in "é"), 0xE2
    // three (as in the euro sign), 0xF0 four. A lower value is taken as a piece of one byte.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    // A text that breaks off inside a sequence gives a shorter last piece, so the index never
    // passes the end.
    len = std::min(len, text.size() - i);
    pieces.push_back(PercentEncode(text.substr(i, len)));
    i += len;
  }
}

}  // namespace

std::vector<std::string> BugReportInfoLines(const Book& book, const Session& session, const TKVFolders& folders,
                                            const TBookFileState& fileState, const TBugReportSystem& sys) {
  const TOpties& o = book.Opties;
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  std::vector<std::string> l;
  l.push_back("Versie: " + sys.ProgramVersion + "/" + std::to_string(std::abs(session.DataFileVersion)) + "/" +
              std::to_string(o.SettingsVersion));
  l.push_back(sys.OSDescription);
  if (!sys.Processor.empty()) l.push_back("Proc: " + sys.Processor);
  l.push_back("Bestand: " + session.DataFolder + session.DataFileName);
  l.push_back("Bitmaps: " + folders.PictureFolder);
  l.push_back("Grafieken: " + folders.GrafiekenDir);
  l.push_back("Boekhouding: " + folders.StdDataFolder);
  l.push_back("Back-up: " + folders.BackupDir);
  l.push_back("Instellingen: " + folders.GrafOptFolder);
  l.push_back("EXE: " + folders.ExeFolder);
  l.push_back("Temp: " + folders.TempDir);
  l.push_back("Rapporten: " + folders.RapportenDir);
  l.push_back("Mijn documenten: " + sys.DocumentsFolder);
  l.push_back("Datum: " + fs.ShortDateFormat);
  // Writes the number one thousand with the user's separators, for example "1.000,00", so a wrong
  // setting shows at once.
  l.push_back(std::string("Getal: 1") + fs.ThousandSeparator + "000" + fs.DecimalSeparator + "00");
  l.push_back(std::string("Modus: ") + (o.BronTypeMode ? "BronType" : "Geldbron"));
  l.push_back("PPI: " + std::to_string(sys.ScreenPPI) + " (" + BugReportFactor(sys.PPIFactor, fs) + ")");
  // The cast keeps the fraction: 144 PPI on a design of 96 gives 1.5, where whole numbers would
  // give 1. Without a design PPI the factor is 1, which also avoids dividing by zero.
  const double kvFactor = o.DesignPPI > 0 ? static_cast<double>(sys.ScreenPPI) / o.DesignPPI : 1.0;
  l.push_back("KV PPI: " + std::to_string(o.DesignPPI) + " (" + BugReportFactor(kvFactor, fs) + ")");
  l.push_back(std::string("UAC: ") + BugReportJaNee(sys.UAC, "ja", "nee") + " Admin: " +
              BugReportJaNee(sys.Admin, "ja", "nee"));
  l.push_back("Scherm: " + std::to_string(sys.ScreenWidth) + "x" + std::to_string(sys.ScreenHeight) + "[" +
              std::to_string(sys.Monitor) + "]");
  l.push_back("Windows Werkblad:" + std::to_string(sys.DeskLeft) + "," + std::to_string(sys.DeskTop) + "/" +
              std::to_string(sys.DeskWidth) + "x" + std::to_string(sys.DeskHeight));
  // A year outside the table has no slot to read, so the line is then left out.
  if (IsTableYear(session.CurBoekjaar)) {
    const TYearSheetSize& sheet = book.Tables.YearSheetSizes[static_cast<std::size_t>(YearSlot(session.CurBoekjaar))];
    l.push_back("Kasvolo Werkblad: " + std::to_string(sheet.Breedte) + "x" + std::to_string(sheet.Hoogte));
  }
  l.push_back("Boekjaren: " + std::to_string(book.FirstBoekjaar) + "-" + std::to_string(book.LastBoekjaar));
  l.push_back("Opgeslagen: " + SavedMomentText(o.LastDate, fs));
  // Tells only whether there is a password; the password itself does not go into the report.
  l.push_back(std::string("WW: ") + BugReportJaNee(HasBookPassword(fileState.CurrentPassword), "Ja", "Nee"));
  l.push_back(std::string("Rijndael: ") + (fileState.IsAESBook ? "True" : "False"));
  if (book.FirstWOS())
    l.push_back("OS datums: " + FormatDateTime(fs.ShortDateFormat, book.FirstWOS()->Datum, fs) + "-" +
                FormatDateTime(fs.ShortDateFormat, book.LastWOS()->Datum, fs));
  l.push_back("BankNr: " + std::to_string(o.LastBankNr));
  {
    // Starts as zeros and is filled from the stored entry, because GetFormWord reads from a block
    // of this type.
    TFormDataBlock block{};
    const auto& stored = book.Tables.FormDataTable[static_cast<std::size_t>(kBugReportImportFormTag - 1)];
    std::copy(stored.begin(), stored.end(), block.begin());
    std::string line = "Opties: Import: ";
    // The values carry no labels, so their order in the line is all that identifies them: seven
    // words from the window, then the folder option as 1 or 0. Adding or moving an offset changes
    // how older reports must be read.
    for (std::size_t offset : {23, 25, 37, 19, 43, 45, 49}) line += std::to_string(GetFormWord(block, offset)) + ",";
    line += o.CheckImportFolder ? "1" : "0";
    l.push_back(line);
  }
  l.push_back("Niet importeren: " + std::to_string(book.ImportedRecs.Count()));
  l.push_back(std::string(sys.Online ? "Internet: Online(" : "Internet: Offline (") + sys.ConnectionText + ")");
  l.push_back("Aantallen (max):");
  const TBookCounts c = CountBookRecords(book, session, sys.ButtonCount);
  const auto n = [](int v) { return std::to_string(v); };
  for (const std::string& line :
       {"OS: " + n(c.Overschrijvingen), "OSNr: " + n(c.LastWOSNumber), "Bronnen: " + n(c.Bronnen),
        "Groepen: " + n(c.Groepen), "Groepnamen: " + n(c.Groepnamen), "Bel.fondsen: " + n(c.Belfondsen),
        "Auto.OS: " + n(c.AutoWOS), "Selecties: " + n(c.Selecties), "Bitmaps: " + n(c.Bitmaps),
        "Subpagina's: " + n(c.SubPaginas) + " (10)",
        "Buttons: " + n(c.Buttons) + " in boekjaar " + n(session.CurBoekjaar), "Toek.OS: " + n(c.ToekWOS),
        "Formules: " + n(c.Formules), "Bezittingen: " + n(c.Bezittingen), "Budgetten: " + n(c.Budgetten),
        "Relaties: " + n(c.Relaties), "Opmerkingen: " + n(c.Opmerkingen), "Locaties: " + n(c.Locaties),
        "Verbruiken: " + n(c.Verbruiken), "GLW: " + n(c.GLW), "Auto's: " + n(c.Autos),
        "Brandstof: " + n(c.Brandstof), "Import labels: " + n(c.ImportLabels),
        "Verbindingen: " + n(c.Verbindingen), "Documenten: " + n(c.Documenten)})
    l.push_back(line);
  l.push_back("Timing: " + std::to_string(sys.StartupMs) + "/" + std::to_string(sys.OpenMs) + "/" +
              std::to_string(sys.SaveMs));
  return l;
}

// The description goes first, so when the link gets too long it is the end of the technical lines
// that is lost.
std::string BugReportMailLink(const std::string& address, const std::vector<std::string>& description,
                              const std::vector<std::string>& info) {
  std::string body;
  for (const std::string& line : description) body += line + "\n";
  body += "\n";
  for (const std::string& line : info) body += line + "\n";
  std::vector<std::string> pieces;
  AppendBugReportPieces(body, pieces);
  std::string link = "mailto:" + address + "?subject=Kasvolo%20Bug%20report&body=";
  for (const std::string& piece : pieces) {
    // Stops at the first piece that does not fit, instead of trying shorter ones after it, so the
    // text has no gaps. Since a piece is a whole encoded character, the cut cannot fall inside a
    // percent code or halfway a UTF-8 sequence.
    if (link.size() + piece.size() > kBugReportMailLinkMax) break;
    link += piece;
  }
  if (link.size() > kBugReportMailLinkMax) link.resize(kBugReportMailLinkMax);  // only an endless address
  return link;
}

// Same order as the mail link, but with Windows line ends, unencoded and without a limit.
std::string BugReportClipboardText(const std::vector<std::string>& description,
                                   const std::vector<std::string>& info) {
  std::string text;
  for (const std::string& line : description) text += line + "\r\n";
  text += "\r\n";
  for (const std::string& line : info) text += line + "\r\n";
  return text;
}

// Looks for a recurring transaction of the given year whose description occurs somewhere in the
// booking's, ignoring case. The caller also gets the line number in found, with 0 for none;
// AnonymiseBook uses it as the amount.
std::string RecurringLabel(const Book& book, const std::string& description, int occurrenceYear, int occurrence,
                           int& found) {
  found = 0;
  const std::string upper = AnsiUpperCase(description);
  for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
    const AutoOverschrijvingen& a = book.AutoWOS[i];
    if (a.Jaar != occurrenceYear) continue;
    // The loop goes on after a hit, so with several matches the last line wins.
    if (upper.find(AnsiUpperCase(a.Omschrijving)) != std::string::npos) found = i;
  }
  if (found == 0) return "Onbekende automatische overschrijving";
  return "KVA " + std::to_string(found) + " (" + std::to_string(occurrence) + "/" + std::to_string(occurrenceYear) +
         ")";
}

}  // namespace kv
