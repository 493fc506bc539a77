/*
 * Recognises the bank format of a statement file from its first lines and makes a format slot
 * current. GetImportFormat decodes the head of the file and lets a detector try its rules in a
 * fixed order, with the user's filter formats as the last resort. SwitchBank picks the file, asks
 * for that recognition when the choice is automatic, empties the list, sets the filter and SEPA
 * tags of the slot and only then loads the file. LoadBankFilter and SetSepaTags first wipe what
 * the previous slot left, so nothing of it leaks into the next reading.
 */
#include "engine/import/KVImportDetect.h"

#include <filesystem>

#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImpFields.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kImportDetectModule = "KV_OSImporteren";

bool ImportDetectStartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool ImportDetectContains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The n characters from position `from` (1-based) of a Windows-1252 line.
std::string Mid(const std::string& s, std::size_t from, std::size_t n) {
  // The range check matters because substr throws on a start beyond the end; here a short line
  // simply fails the comparison. Near the end fewer than n characters come back.
  return from >= 1 && from <= s.size() ? s.substr(from - 1, n) : "";
}

// Good for one run: next_ moves forward through the lines, and F splits by whatever sep_ holds at
// that moment. A rule therefore gives the right answer only after Run has set the separator for
// its group.
class TDetector {
public:
  TDetector(TImportContext& ctx, std::vector<std::string> lines, bool utf8)
      : ctx_(ctx), lines_(std::move(lines)), utf8_(utf8) {}

  // From the blank-first-line test on, a step runs only while id is still 0, so the earlier rule
  // wins. Moving a loose rule forward can take files away from a stricter one.
  int Run() {
    std::string raw1;
    Next(raw1);
    // Stops before any rule is tried; with 0 GetImportFormat ends in false.
    if (CheckExcelSavedFile(raw1)) return 0;
    std::string raw2, raw3;
    Next(raw2);
    Next(raw3);
    l1_ = UpperCase(raw1);
    l2_ = UpperCase(raw2);
    l3_ = UpperCase(raw3);
    int id = 0;

    // The separator is not yet known here, so this first test reads its fields with a semicolon.
    sep_ = ';';
    if (F(l1_, 1) == "GLS BANK" && F(l3_, 1) == "UMSATZANZEIGE") id = 56;
    else if (ImportDetectContains(l1_, "LICHES KONTO") && (ImportDetectContains(l1_, "KUNDENNUMMER:") || ImportDetectContains(l1_, "CUSTOMER NUMBER:"))) id = 60;

    // Few separators point to fixed columns, more than three tabs to a tab-separated line; the
    // comma and semicolon counts choose the separator for the later header rules.
    const int c = CountChar(l1_, ','), s = CountChar(l1_, ';'), t = CountChar(l1_, '\t');
    if (c < 4 && s < 3 && t == 0) {
      // Fixed widths count characters of the file, one byte each.
      const std::string b = utf8_ ? l1_ : Utf8ToCp1252(l1_);
      // The length must match exactly before the 1-based positions mean anything: in a line of
      // 275, position 273 starts the last three characters.
      if (b.size() == 278 && (Mid(b, 11, 3) == "EUR" || Mid(b, 11, 3) == "NLG")) id = 52;
      if (b.size() == 307 && (Mid(b, 284, 2) == "AF" || Mid(b, 284, 2) == "BI") && IsDate(Mid(b, 14, 10), "DD-MM-YYYY"))
        id = 4;
      if (b.size() == 275 && Mid(b, 273, 3) == "EUR" && (Mid(b, 111, 1) == "A" || Mid(b, 111, 1) == "B") &&
          IsDate(Mid(b, 23, 8), "YYYYMMDD"))
        id = 51;
    }

    if (id == 0 && Trim(l1_).empty()) id = BlankFirstLine();

    if (id == 0 && t > 3) {
      sep_ = '\t';
      if (F(l1_, 2) == "EUR" && IsDate(F(l1_, 3), "YYYYMMDD")) id = 1;
      else if (F(l1_, 5) == "EUR" && IsDate(F(l1_, 6), "DD-MM-YYYY")) id = 58;
      else if (F(l1_, 4) == "EUR" && IsDate(F(l1_, 2), "DD-MM-YYYY")) id = 6;
      else if (F(l1_, 1) == "REKENINGNUMMER" && F(l1_, 3) == "PRODUCT TYPE") id = 26;
    }

    // A tie goes to the semicolon: 3 commas and 3 semicolons give ';'. Headers8, Headers9 and
    // DataLine10 all split with this choice.
    sep_ = c > s ? ',' : ';';
    if (id == 0) id = Headers8();
    if (id == 0) id = Headers9();
    if (id == 0) id = DataLine10();
    if (id == 0 && (ImportDetectContains(l3_, "<BKTOCSTMRSTMT>") || ImportDetectContains(l1_, "<BKTOCSTMRSTMT>"))) id = 63;
    // The scan for MT940 and CAMT.053 looks at the whole file from its first line: files as banks
    // write them may begin with blank lines (read on by the blank-first-line rules above), or
    // carry the statement element on line 2 (a document without an XML declaration).
    for (std::size_t i = 0; id == 0 && i < lines_.size(); ++i) {
      const std::string& line = lines_[i];
      // Lines are taken in file order, so whichever mark comes first decides. Blanks before ":61:"
      // do not matter.
      if (ImportDetectStartsWith(TrimLeft(line), ":61:")) id = 57;
      else if (ImportDetectContains(UpperCase(line), "<BKTOCSTMRSTMT>")) id = 63;
    }
    if (id == 0 && ctx_.book.Opties.KIFFilterOn) id = CheckKiFFormats(ctx_, l1_);
    return id;
  }

private:
  // Past the end the line is emptied, so a file of one or two lines can still be tested: its
  // missing lines compare as empty text.
  bool Next(std::string& line) {
    if (next_ >= lines_.size()) {
      line.clear();
      return false;
    }
    line = lines_[next_++];
    return true;
  }

  std::string F(const std::string& line, int n) const { return GetImpField(line, n, sep_); }
  // A result above 0 counts as a date; the mask has to fit the layout of the bank concerned.
  bool IsDate(const std::string& text, const char* mask) const {
    return MaskedTextToDate(text, mask, false, ctx_.Fmt()) > 0;
  }

  // Goes on reading behind the three lines Run has taken, for two layouts that start with a blank
  // line. It moves next_, which the later scan does not use, as that starts again at the first
  // line.
  int BlankFirstLine() {
    std::string line;
    int id = 0;
    if (l2_ == "BOEKINGSDATUM VANAF;" && l3_ == "BOEKINGSDATUM TOT EN MET;") {
      while (id == 0 && Next(line)) {
        if (UpperCase(line.substr(0, 9)) != "REKENING;") continue;
        // The line under the "REKENING;" header is the first data line, and its tenth field must
        // be a date. If it is not, the search goes on to a next such header.
        Next(line);
        const std::string text = ConvertDateByOrder(GetImpField(line, 10, ';'), "DMY", false, ctx_.Fmt());
        if (TextToDate(text, ctx_.Fmt(), ctx_.session.Today()) > 0) id = 11;
      }
      return id;
    }
    while (id <= 0 && Next(line)) {
      const std::string u = UpperCase(line);
      // -1 marks that the customer number line has been seen; only after it does the column header
      // count. A file that ends in this state is turned into 0 below.
      if (ImportDetectStartsWith(u, "KLANTNUMMER")) id = -1;
      if (id == -1 && ImportDetectStartsWith(u, "VALUTADATUM,") && Trim(UpperCase(GetImpField(line, 3, ','))) == "BESCHRIJVING")
        id = 30;
    }
    return id < 0 ? 0 : id;
  }

  int Headers8() {
    std::string c1 = l1_, c2 = l2_;
    const std::string h1 = WithoutChar(NextImpField(c1, sep_), ' ');
    const std::string h2 = WithoutChar(NextImpField(c2, sep_), ' ');
    if (h1 == "NRV/DREKENING:" || h1 == "NRV/DREKENING") {
      int id = h2 == "NRV/DVERRICHTING" ? 17 : h2 == "VALUTADATUM" ? 53 : 0;
      if (id != 0) return F(l3_, 5) == "EUR" ? id : 0;
    }
    if (h1 == "REKENINGNUMMER:" && h2 == "VERRICHTINGSNUMMER" && F(l3_, 5) == "EUR") return 32;
    if (h1 == "REKENINGNR" && h2 == "NAAM") return 40;
    // The accented letters are the bytes of a small é within capitals, so a match needs UpperCase
    // to leave them alone. The literal is split before "CHARGEMENT" because its C would otherwise
    // be read as part of the hex escape.
    if (ImportDetectStartsWith(h1, "T\xC3\xA9L\xC3\xA9" "CHARGEMENT") || ImportDetectStartsWith(h2, "T\xC3\xA9L\xC3\xA9" "CHARGEMENT")) return 41;
    if (h1 == "KNABEXPORT" && h2 == "REKENINGNUMMER") return 38;
    if (ImportDetectStartsWith(l1_, "COMFORT2BANK") && ImportDetectStartsWith(l2_, "IBAN")) return 12;
    return 0;
  }

  // Tells formats apart by their first two column headers, without spaces, plus one further check.
  // An account number header that fits none of the first three cases still goes through the table,
  // where format 7 starts with it too.
  int Headers9() {
    std::string copy = l1_;
    const std::string a = WithoutChar(NextImpField(copy, sep_), ' ');
    const std::string b = WithoutChar(NextImpField(copy, sep_), ' ');
    if (a == "REKENINGNUMMER") {
      if (b == "DATUM" && F(l1_, 4) == "MUNT") return 31;
      if (b == "NAAMVANDEREKENING" && F(l1_, 8) == "MUNTEENHEID") return 36;
      if (b == "RUBRIEKNAAM" && F(l1_, 4) == "MUNT") return 29;
    }
    struct Rule { const char* a; const char* b; bool (TDetector::*third)() const; int id; };
    // Order counts where headers are shared: "VOLGNUMMER" with "UITVOERINGSDATUM" tries 61, then
    // 19, then 45, and "DATUM" with "BEDRAG" tries 2 before 42. Header texts here are written
    // without spaces, as a and b are stripped; the checks below read the fields with F and keep
    // their spaces.
    static const Rule rules[] = {
        {"DATUM", "TEGENREKENING", &TDetector::R64, 64},
        {"VERRICHTINGSDATUM", "UURVERRICHTING", &TDetector::R59, 59},
        {"DATUM", "NAAM/OMSCHRIJVING", &TDetector::R21, 21},
        {"DATUM", "REKENING", &TDetector::R55, 55},
        {"DATUM", "TIJD", &TDetector::R23, 23},
        {"KONTONUMMER", "BUCHUNGSTAG", &TDetector::R20, 20},
        {"JAAR+REFERTE", "UITVOERINGSDATUM", &TDetector::R54, 54},
        {"BOEKDATUM", "VALUTADATUM", &TDetector::R9, 9},
        {"IBANOPDRACHTGEVER", "BOEKDATUM", &TDetector::R43, 43},
        {"REKENINGNUMMER", "TRANSACTIEDATUM", &TDetector::R7, 7},
        {"UITTREKSEL", "DATUM", &TDetector::R44, 44},
        {"VOLGNUMMER", "UITVOERINGSDATUM", &TDetector::R61, 61},
        {"VOLGNUMMER", "UITVOERINGSDATUM", &TDetector::R19, 19},
        {"VOLGNUMMER", "UITVOERINGSDATUM", &TDetector::R45, 45},
        {"DATUM", "BEDRAG", &TDetector::R2, 2},
        {"IBAN/BBAN", "MUNT", &TDetector::R3, 3},
        {"DATUM", "BEDRAG", &TDetector::R42, 42},
        {"REKENING", "BOEKDATUM", &TDetector::R18, 18},
        {"DATE", "PAYEE", &TDetector::R27, 27},
        {"BOEKDATUM", "BEDRAG", &TDetector::R34, 34},
        {"BEZEICHNUNGAUFTRAGSKONTO", "IBANAUFTRAGSKONTO", &TDetector::R62, 62},
        {"TYPE", "PRODUCT", &TDetector::R65, 65},
    };
    for (const Rule& r : rules) {
      if (a != r.a || b != r.b || !(this->*r.third)()) continue;
      // A side effect of recognition: the flag is set only when format 27 is found and otherwise
      // keeps its old value.
      if (r.id == 27) ctx_.Category27 = F(l1_, 6) == "CATEGORY";
      return r.id;
    }
    return 0;
  }
  bool R64() const { return F(l1_, 4) == "SOORT"; }
  bool R59() const { return IsDate(F(l2_, 3), "DD/MM/YYYY"); }
  // Either the first data line says "BIJ" or the header itself reads "AF BIJ"; a first line booked
  // the other way is then still covered by the header.
  bool R21() const { return F(l2_, 6) == "BIJ" || F(l1_, 6) == "AF BIJ"; }
  bool R55() const { return IsDate(F(l2_, 1), "YYYYMMDD"); }
  bool R23() const { return Trim(F(l1_, 6)) == "STATUS"; }
  bool R20() const { return F(l1_, 3) == "WERTSTELLUNG"; }
  bool R54() const { return F(l1_, 6) == "TEGENPARTIJ VAN DE VERRICHTING"; }
  bool R9() const { return F(l1_, 3) == "REK.NR.KLANT"; }
  bool R43() const { return F(l1_, 15) == "DAGAFSCHRIFTNUMMER"; }
  bool R7() const { return F(l1_, 7) == "TYPE"; }
  bool R44() const { return F(l1_, 4) == "REKENING"; }
  bool R61() const { return F(l1_, 9) == "NAAM VAN DE TEGENPARTIJ"; }
  bool R19() const { return F(l1_, 6) == "TEGENPARTIJ VAN DE VERRICHTING"; }
  bool R45() const { return F(l1_, 6) == "DETAILS"; }
  bool R2() const { return F(l1_, 4) == "TEGENREKENING"; }
  bool R3() const { return F(l1_, 3) == "BIC"; }
  bool R42() const { return F(l1_, 5) == "TEGENPARTIJ"; }
  bool R18() const { return F(l1_, 8) == "VERRICHTINGSDATUM"; }
  bool R27() const { return F(l1_, 3) == "ACCOUNT NUMBER"; }
  bool R34() const { return F(l1_, 3) == "DEBIT/CREDIT"; }
  bool R62() const { return F(l1_, 3) == "BIC AUFTRAGSKONTO"; }
  bool R65() const { return F(l1_, 3) == "STARTED DATE"; }

  int DataLine10() const {
    if (F(l1_, 2) == "EUR" && (F(l1_, 4) == "D" || F(l1_, 4) == "C") && IsDate(F(l1_, 3), "YYYYMMDD")) return 24;
    if (F(l1_, 8) == "EUR" && F(l1_, 10) == "EUR" && IsDate(F(l1_, 1), "DD-MM-YYYY")) return 5;
    if ((F(l1_, 4) == "DEBET" || F(l1_, 4) == "CREDIT") && IsDate(F(l2_, 1), "DD-MM-YYYY")) return 15;
    if (F(l1_, 5) == "EUR" && F(l1_, 15) == "OPENING BALANCE") return 35;
    if (F(l1_, 12) == "EUR" && (F(l1_, 9) == "A" || F(l1_, 9) == "B") && IsDate(F(l2_, 2), "YYYYMMDD")) return 10;
    // The loosest test, a date and an account number, hence placed after the ones that also ask
    // for a currency or a debit or credit mark.
    if (IsDate(F(l1_, 1), "DD-MM-YYYY") && RekNrToNumber(F(l1_, 5)) > 0) return 33;
    return 0;
  }

  TImportContext& ctx_;
  std::vector<std::string> lines_;
  bool utf8_ = false;  // the lines are the file's UTF-8 text (else its Windows-1252 reading)
  // Index of the line Next gives out; it only moves forward.
  std::size_t next_ = 0;
  std::string l1_, l2_, l3_;
  char sep_ = ';';
};

}  // namespace

// True only with an id above 0. A missing file gives false without a message; an exception is
// reported here and also ends in false, so callers need no handling of their own.
bool GetImportFormat(TImportContext& ctx, const std::string& fileName, int& formatId) {
  formatId = 0;
  try {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return false;
    // Decided by extension alone, in any case of letters, before the file is opened.
    if (UpperCase(std::filesystem::path(fileName).extension().string()) == ".QIF") {
      formatId = 25;
      return true;
    }
    // Only the head of the file: every rule looks at the first lines, and the scan for a
    // statement line or element finds it near the top. The reader of the format found reads the
    // whole file afterwards, within its own limits.
    std::string bytes = ReadImportFileHead(fileName, kImportDetectHeadBytes);
    // Headers are compared as the text the file holds: a UTF-8 file, with or without its mark,
    // is read as UTF-8 ("Libellé"); a UTF-16 file (a CAMT.053 document) as the text it holds.
    const bool cut = bytes.size() >= kImportDetectHeadBytes;
    const bool utf16 = DecodeUtf16Text(bytes);
    // The cut may fall inside a character of several bytes; that half character would make a
    // proper UTF-8 text fail the test below.
    if (cut && !utf16) CutToWholeUtf8(bytes);
    // StripBomBytes stands first so that it runs in all cases; a mark left in place would stick to
    // the first header and spoil its comparison.
    const bool utf8 = StripBomBytes(bytes) || utf16 || IsUtf8Text(bytes);
    const int id = TDetector(ctx, SplitImportLines(bytes, utf8), utf8).Run();
    formatId = ValidFormatId(ctx.session, id) ? id : 0;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportDetectModule, "GetImportFormat", e.what(), "", "Importeerformaat herkeningsfunctie");
    formatId = 0;
  }
  return formatId > 0;
}

// The file holds pairs: the name of a filter, then the first line of a statement it reads. Gives
// the slot whose filter has that name, or 0. With several matches the last one wins, as the search
// does not stop at the first.
int CheckKiFFormats(const TImportContext& ctx, const std::string& line) {
  const std::string fileName = ctx.Folders.Settings + "KIF_Format_Line1.txt";
  int result = 0;
  try {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return 0;
    std::string bytes = ReadImportFileBytes(fileName);
    StripBomBytes(bytes);
    const std::vector<std::string> lines = SplitImportLines(bytes);
    const std::string wanted = AnsiUpperCase(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Blank lines are skipped only where a name is expected; a blank line right after a name is
      // taken as its statement line.
      if (Trim(lines[i]).empty()) continue;
      const std::string filter = AnsiUpperCase(lines[i]);
      const std::string first = i + 1 < lines.size() ? lines[i + 1] : "";
      ++i;
      if (AnsiUpperCase(first) != wanted) continue;
      for (int slot = kFirstFilterSlot; slot <= kLastFilterSlot; ++slot)
        if (ctx.session.BankFormats.Valid(slot) && AnsiUpperCase(ctx.session.BankFormats[slot].FilterBestand) == filter)
          result = slot;
    }
  } catch (const std::exception& e) {
    ReportError(ekRead, kImportDetectModule, "CheckKiFFormats", e.what(), fileName, "Fout automatische detectie KIF filters");
  }
  return result;
}

// The flag is dropped first, so each early return leaves no filter loaded; ctx.Filter may then
// still hold the previous one and must be read only while FilterLoaded is true.
void LoadBankFilter(TImportContext& ctx, int slot) {
  ctx.FilterLoaded = false;
  const WBankFormat* f = ValidFormatId(ctx.session, slot) ? ctx.Format(slot) : nullptr;
  if (f == nullptr || f->FilterBestand == "none") return;
  // A name with a slash or backslash is used as a path; a bare name is looked up in the settings
  // folder.
  const std::string name = f->FilterBestand.find('/') != std::string::npos || f->FilterBestand.find('\\') != std::string::npos
                               ? f->FilterBestand
                               : ctx.Folders.Settings + f->FilterBestand;
  std::error_code ec;
  bool loaded = false;
  if (std::filesystem::is_regular_file(name, ec)) {
    if (!ctx.FilterOpener) return;  // the filter reader is not part of this program yet
    // Filled apart and copied only on success, so a failed load does not leave half a filter in
    // the context.
    TImportFilterInfo info;
    loaded = ctx.FilterOpener(name, info);
    if (loaded) {
      info.FilterBestand = f->FilterBestand;
      ctx.Filter = info;
      ctx.FilterLoaded = true;
    }
  }
  if (!loaded)
    ShowWarning("Kasvolo Import Filter " + f->FilterBestand +
                " niet gevonden! Wijzig de instellingen in het KIF Toevoegen aan standaard formaten scherm.");
}

// Tables and found values are emptied before anything is set, also for an invalid slot. Table A
// follows the slot's own record, table B depends on the slot number; one filled entry in B is
// enough for SepaTags to prefer it.
void SetSepaTags(TImportContext& ctx, int slot) {
  for (auto& v : ctx.SepaValues) v.clear();
  ctx.SepaTagsA = {};
  ctx.SepaTagsB = {};
  const WBankFormat* f = ValidFormatId(ctx.session, slot) ? ctx.Format(slot) : nullptr;
  if (f != nullptr && f->MetSepa)
    for (std::size_t k = 0; k < 15; ++k) ctx.SepaTagsA[k] = CutChars(f->SepaTags[k], 30);
  if (slot == 1 || slot == 5 || slot == 16 || slot == 22 || slot == 57 || slot == 63)
    ctx.SepaTagsB = {"/REMI/", "/CSID/", "/MARF/", "/NAME/", "/IBAN/", "/BIC/", "/EREF/", "/ORDP/"};
  else if (slot == 21 || slot == 39)
    ctx.SepaTagsB = {"OMSCHRIJVING:", "CREDITEUR:", "MANDAAT:", "NAAM:", "IBAN:", "BIC:", "KENMERK:"};
}

// A file handed over goes before the standard file of the slot. The early returns in the automatic
// branch come before the reset, so the old format and list then stay in place.
void SwitchBank(TImportContext& ctx, int slot) {
  // Declared outside the try so that the error report can still name the file.
  std::string toRead;
  try {
    const std::string previous = ctx.FileName;
    bool stored = false;  // the name comes from the book, not from the user in this run
    if (!ValidFormatId(ctx.session, slot)) slot = 0;  // a stale or foreign slot is no format
    if (!ctx.PendingFileName.empty()) {
      ctx.FileName = ctx.PendingFileName;
      toRead = AddFolderIfNone(ctx.PendingFileName, ctx.Folders.StdData);
      // Cleared at once, so a file that is not recognised is not offered again at the next switch.
      ctx.PendingFileName.clear();
    } else if (slot >= 0) {
      // A slot beyond the book's table has no standard file and gives an empty name.
      const std::string standard =
          static_cast<std::size_t>(slot) < ctx.book.IBImportFiles2.size() ? ctx.book.IBImportFiles2[static_cast<std::size_t>(slot)] : "";
      ctx.FileName = standard;
      toRead = standard.empty() ? "" : AddFolderIfNone(standard, ctx.Folders.StdData);
      stored = true;
    }
    std::error_code ec;
    const auto readable = [&](const std::string& path) {
      return stored ? IsStoredStatementFile(path) : std::filesystem::exists(path, ec);
    };
    if (ctx.Automatisch) {
      if (Trim(toRead).empty()) return;
      if (readable(toRead)) {
        int id = 0;
        if (GetImportFormat(ctx, toRead, id)) {
          slot = id;
        } else {
          ShowWarning(std::string("Automatische formaatherkenning: ") + LB +
                      "Onbekend importeerformaat! Probeer het opnieuw door het importeerformaat handmatig te "
                      "selecteren.");
          // The list still belongs to the previous file, so its name is put back as well.
          ctx.FileName = previous;
          return;
        }
      } else {
        // An unreadable file does not stop the switch: the reset below goes on with no format.
        slot = 0;
      }
    }
    ctx.FormatId = slot;
    // -1 empties the list by its count alone; the records in the vector stay and are overwritten
    // by later storing.
    ctx.ImportRecCount = -1;
    ctx.FileRead = false;
    ctx.ListEmpty = true;
    ctx.CurImportRec = ImportRec{};
    // Filter and tags have to be those of the new slot before LoadImportFile runs.
    LoadBankFilter(ctx, slot);
    SetSepaTags(ctx, slot);
    // A name holding '*' is not opened; the list then stays empty.
    if (!toRead.empty() && toRead.find('*') == std::string::npos) {
      if (readable(toRead)) LoadImportFile(ctx, toRead);
      else ctx.CurIndex = 0;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportDetectModule, "SwitchBank", e.what(), "", std::to_string(slot) + " " + toRead);
  }
}

// Counts down, so when sources 2 and 5 both have this slot, 5 is given. Slot 0 matches no source
// and goes straight to the default of the book; 0 means that this default is not valid either.
int FindBronByBankFormat(const Book& book, int slot) {
  for (int b = book.Bronnen.Count(); b >= 1; --b)
    if (slot > 0 && book.Bronnen[b].StandaardImportBron == slot) return b;
  const int standard = book.Opties.DefaultBankRekImportBron;
  return book.Bronnen.Valid(standard) ? standard : 0;
}

}  // namespace kv
