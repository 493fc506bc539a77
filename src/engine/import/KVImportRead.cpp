/*
 * Turns a statement file into records in the context's list, then sorts and checks that list. The
 * bytes are read whole, cleaned in memory and tested for their encoding; after the header is
 * skipped, each remaining line goes to the reader chosen by format number. That reader fills the
 * context's current record, which is completed and then moved into the list. Formats 25, 57 and 63
 * go to readers that take the whole file instead. The context carries the shared state (list
 * count, own account, separator, encoding flag), so this must be settled before the first line is
 * read.
 */
#include "engine/import/KVImportRead.h"

#include <cmath>
#include <filesystem>

#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVCAMT053Reader.h"
#include "engine/import/KVImpFields.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/import/KVImportZip.h"
#include "engine/import/KVMT940Reader.h"
#include "engine/import/KVQIFReader.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kImportReadModule = "KV_OSImporteren";

// compare shortens the range to the length of the text, so a text shorter than the prefix gives
// false and no exception.
bool ImportReadStartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool IsOneOf(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// These slots are read through a loaded filter only. Without one the loop has no reader for them,
// and each line that is not blank counts as failed.
bool FilterSlotNeedsFilter(int id) { return IsOneOf(id, {20, 23, 28, 31, 33, 42, 46, 47, 48, 49, 50, 55}); }

// The file's lines one after the other, each decoded when it is read: the lines of a large
// file are not all held at once.
class TLineCursor {
public:
  // Only a reference is kept, so the bytes must outlive the cursor and stay unchanged while it
  // reads.
  explicit TLineCursor(const std::string& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return next_ >= bytes_.size(); }
  bool Read(std::string& line) { return NextImportLine(bytes_, next_, line); }
  // The next line, valid until the cursor moves on.
  bool Next(const std::string*& line) {
    if (!NextImportLine(bytes_, next_, current_)) return false;
    line = &current_;
    return true;
  }

private:
  const std::string& bytes_;
  std::size_t next_ = 0;
  std::string current_;
};

// A line as the header rules compare it: in a UTF-8 file the text the bytes say, not their
// Windows-1252 reading that the line readers get.
std::string HeaderText(const TImportContext& ctx, const std::string& line) {
  return ctx.FileIsUtf8 ? RedecodeUtf8Text(line) : line;
}

// Sets text and number together so that they agree. Decoding comes before the cut, because a UTF-8
// letter read as Windows-1252 counts as several characters and the cut could split it.
void SetOwnAccount(TImportContext& ctx, const std::string& text) {
  ctx.EigenRekening = CutChars(HeaderText(ctx, text), kRekeningLen);
  ctx.EigenRekNr = RekNrToNumber(ctx.EigenRekening);
}

// Skips the header lines of the format; returns the first line the filter rule captured.
std::string SkipHeaderLines(TImportContext& ctx, int id, TLineCursor& in, int& lineNr) {
  const char sep = ctx.FileSeparator == ',' ? ',' : ';';
  std::string line;
  std::string captured;
  switch (id) {
    case 11:
      // Without this heading the loop runs to the end of the file and leaves no line to read; the
      // heading searches of the other formats behave the same way.
      while (in.Read(line)) {
        ++lineNr;
        if (ImportReadStartsWith(line, "Rekening;")) break;
      }
      break;
    case 12:
      if (in.Read(line)) {
        if (UpperCase(Trim(CutChars(line, 12))) == "COMFORT2BANK") {
          if (in.Read(line)) {
            ++lineNr;
            // Drops the first four characters, measured in bytes through CutChars because a
            // character may take more than one byte.
            std::string acc = line.substr(CutChars(line, 4).size());
            RemoveChar(acc, ';');
            SetOwnAccount(ctx, Trim(acc));
          }
          while (in.Read(line)) {
            ++lineNr;
            if (UpperCase(line).find("TERMINAL") != std::string::npos) break;
          }
        } else {
          SetOwnAccount(ctx, "");
        }
      }
      break;
    // These four formats lose two lines: the account line here and the column headings in the list
    // after the switch.
    case 17: case 32: case 37: case 53:
      if (in.Read(line)) {
        ++lineNr;
        NextImpField(line, sep);
        SetOwnAccount(ctx, NextImpField(line, sep));
      }
      break;
    case 30:
      while (in.Read(line)) {
        ++lineNr;
        const std::string low = LowerCase(line);
        if (ImportReadStartsWith(low, "valutadatum,")) break;
        // The comparison uses the lower-case copy, but the account is taken from the line itself,
        // after the 14 letters of the word.
        if (ImportReadStartsWith(low, "rekeningnummer")) SetOwnAccount(ctx, Trim(line.substr(14)));
      }
      break;
    case 40:
      while (in.Read(line)) {
        ++lineNr;
        if (ImportReadStartsWith(line, std::string("\"Verrichtingsdatum\"") + sep)) break;
        // NextImpField takes the field it returns off the string, so the test works on a copy.
        std::string copy = line;
        if (NextImpField(copy, sep) == "Rekeningnr") SetOwnAccount(ctx, NextImpField(copy, sep));
      }
      break;
    case 41:
      while (in.Read(line)) {
        ++lineNr;
        // The accented letter of a UTF-8 file matches only after decoding, hence HeaderText here
        // and the raw line in the tests below.
        if (ImportReadStartsWith(HeaderText(ctx, line), "Date;Libell\xC3\xA9")) break;
        if (ImportReadStartsWith(line, ";Solde")) {
          std::string copy = line;
          NextImpField(copy, ';');
          NextImpField(copy, ';');
          std::string amount = NextImpField(copy, ';');
          // Blanks, plain or non-breaking, and euro marks are removed before parsing: "1 234,56
          // EUR" becomes "1234,56".
          for (const char* junk : {" ", "\xC2\xA0", "\xC3\xBF", "\xE2\x82\xAC", "EUR"}) {
            std::size_t p;
            while ((p = amount.find(junk)) != std::string::npos) amount.erase(p, std::string(junk).size());
          }
          double v = 0;
          ctx.HeaderSaldoBekend = ParseNumber(amount, v, false, ctx.Fmt());
          // An amount that cannot be parsed leaves 0 with the flag false, which keeps it apart
          // from a real balance of zero.
          ctx.HeaderSaldo = ctx.HeaderSaldoBekend ? v : 0;
        }
        // With blanks and semicolons gone, "C CHQ NO;123" becomes "CCHQNO123", and the text after
        // the first six letters is the account 123.
        std::string bare = line;
        RemoveChar(bare, ' ');
        RemoveChar(bare, ';');
        if (ImportReadStartsWith(bare, "CCHQNO")) SetOwnAccount(ctx, bare.substr(6));
        else if (ImportReadStartsWith(bare, "COMPTEDE")) SetOwnAccount(ctx, bare.size() > 15 ? bare.substr(15) : "");
      }
      break;
    case 56:
      while (in.Read(line)) {
        ++lineNr;
        if (ImportReadStartsWith(UpperCase(line), "\"BUCHUNGSTAG\"")) break;
      }
      break;
    case 60:
      if (in.Read(line)) {
        ++lineNr;
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
          std::string acc = line.substr(colon + 1);
          RemoveChar(acc, ';');
          SetOwnAccount(ctx, Trim(acc));
        }
      }
      while (in.Read(line)) {
        ++lineNr;
        std::string copy = line;
        const std::string f = UpperCase(NextImpField(copy, ';'));
        if (f == "BUCHUNGSTAG" || f == "BOOKING DATE") break;
      }
      break;
    default:
      break;
  }
  if (IsOneOf(id, {2, 3, 7, 8, 9, 17, 18, 19, 21, 26, 27, 29, 32, 34, 35, 36, 37, 39, 43, 44, 45, 53, 54, 59, 61,
                   62, 64, 65})) {
    in.Read(line);
    ++lineNr;
    // Format 27 has a category column exactly when its header names one, whether the format was
    // detected or chosen by hand.
    if (id == 27) ctx.Category27 = UpperCase(Trim(GetImpField(line, 6, ','))) == "CATEGORY";
  }
  if (id == 38) {
    in.Read(line);
    in.Read(line);
    lineNr += 2;
  }
  if (ctx.FilterLoaded) {
    // EersteRegel is the first line to read: a value of 4 skips three lines, and 1 or less skips
    // none. The line captured is the last one skipped, here the third, and only when the option is
    // on and it has at least 31 characters.
    for (int k = 1; k < ctx.Filter.EersteRegel; ++k) {
      if (!in.Read(line)) break;
      ++lineNr;
      if (k == ctx.Filter.EersteRegel - 1 && ctx.book.Opties.KIFFilterOn && Utf8Length(line) >= 31) captured = line;
    }
  }
  return captured;
}

// The line holds nothing but `c`, blanks and NULs (or nothing at all).
bool OnlyOfBesideBlanks(const std::string& line, char c) {
  for (char ch : line)
    if (ch != c && ch != ' ' && ch != '\0') return false;
  return true;
}

void ShowOpenError(const std::string& fileName, const std::string& className, const std::string& message) {
  ShowInternalError("Fout bij het openen van het bestand \"" + fileName + "!", className + ": " + message);
  if (message.find("error 32") != std::string::npos)
    ShowInformation("I/O Error 32 = Sharing violation. Zorg ervoor dat het bestand niet geopend is door een ander "
                    "programma.");
}

}  // namespace

// The order matters. The code text must be filled before the SEPA test looks at it, and the
// account numbers before they are compared. Decoding comes last, because the import code and the
// SEPA split work on the text as the reader delivered it.
void CompleteImportRec(TImportContext& ctx, ImportRec& r, int formatId, const std::string& fileName, int lineNr) {
  r.Formaat = static_cast<uint8_t>(formatId);
  r.Bestand = fileName;
  r.Regel = lineNr;
  if (r.ValutaDatum == 0) r.ValutaDatum = r.BoekDatum;
  if (r.CodeTekst.empty()) r.CodeTekst = JoinOmsRegels(r);
  // Only a code text that opens with this tag is split; the first SEPA value then replaces the
  // description and the other fields follow from the values.
  if (ctx.SEPAVelden && ImportReadStartsWith(UpperCase(r.CodeTekst), "/TRTP")) {
    SplitSepaFields(r.CodeTekst, ctx.SepaTags(), ctx.SepaValues);
    SplitOmschrijving(r, ctx.SepaValues[0]);
    ApplySepaValues(r, ctx.SepaValues);
  }
  if (r.EigenRekNr == 0 && !r.EigenRekening.empty()) r.EigenRekNr = RekNrToNumber(r.EigenRekening);
  if (r.TegenRekNr == 0 && !r.TegenRekening.empty()) r.TegenRekNr = RekNrToNumber(r.TegenRekening);
  ForgetOwnCounterAccount(r);
  if (r.EigenRekNr == r.TegenRekNr) r.TegenRekNr = -1;  // neither account
  CheckImportAmount(ctx, r);
  // A code the reader already set is kept.
  if (r.ImportCode == 0) r.ImportCode = CalcCode(r);
  if (ctx.FileIsUtf8) RedecodeUtf8Texts(r);
}

// The steps build on each other: reset the state of the file, load the bytes, clean the line
// breaks, settle the encoding, count the lines, find the separator, then read. Counting has to
// follow the cleaning, which changes what a line is.
bool OpenImportDataFile(TImportContext& ctx, int formatId, const std::string& fileName) {
  bool result = false;
  int failures = 0;
  if (fileName.empty()) {
    ShowWarning("Er is geen " + fileName + " Import-Bestand gespecificeerd!" + " Geef het " + fileName +
                " Import-Bestand op in het Instellingen-Algemene Instellingen menu.");
    ctx.ImportRecCount = -1;
    return false;
  }
  // Every file starts without the own account and balance of the file before it.
  ctx.EigenRekening.clear();
  ctx.EigenRekNr = 0;
  ctx.HeaderSaldo = 0;
  ctx.HeaderSaldoBekend = false;
  ctx.FileIsUtf8 = false;
  // A number outside 0..kMaxFormatId becomes 0, since the value is used further on as an index
  // into the line readers.
  const int id = (formatId >= 0 && formatId <= kMaxFormatId) ? formatId : 0;

  std::string bytes;
  try {
    bytes = ReadImportFileBytes(fileName);
  } catch (const std::exception& e) {
    ShowOpenError(fileName, "EInOutError", e.what());
    ctx.ImportRecCount = -1;
    return false;
  }

  // Cleaned in memory only: the statement file stays as the bank (or whoever named it) made it.
  if (id == 29) ConvertChr13EOLfile(bytes);
  if (id == 12 || id == 40 || id == 56) RemoveChr10fromfile(bytes);
  if (id == 41 || (ctx.FilterLoaded && ctx.Filter.RegelEinde == 10)) RemoveChr1310fromfile(bytes);
  // Has to precede the two encoding tests below, which look at the converted bytes.
  if (ctx.FilterLoaded && ctx.Filter.Utf16) ConvertUTF16(bytes);

  // A byte-order mark settles the question; without one the whole text is tested, except for
  // format 63, whose flag then stays false.
  ctx.FileIsUtf8 = StripBomBytes(bytes);
  if (!ctx.FileIsUtf8 && id != 63) ctx.FileIsUtf8 = IsUtf8Text(bytes);
  // Stays 0 when the counting throws, and the progress sum therefore divides by at least 1.
  // Counting up to one past the limit is enough to know that a file is too long.
  int lineCount = 0;
  try {
    // An MT940 statement counts its statement lines: the information of one may take many lines.
    lineCount = id == 57 ? CountMT940StatementLines(bytes, kMaxImportLines + 1) : CountImportLines(bytes, kMaxImportLines + 1);
  } catch (const std::exception& e) {
    ReportError(ekRead, kImportReadModule, "OpenImportDataFile", e.what(), fileName, "NrOfRegels");
  }
  // CAMT.053 can hold every entry on one line, or spread one over twenty: its reader counts entries.
  if (id != 63 && lineCount > kMaxImportLines) {
    ShowWarning(TooManyImportLinesText());
    return false;
  }
  if (id != 63) ReserveImportRecs(ctx, lineCount);

  // The separator belongs to this file only.
  struct TSeparatorReset {
    TImportContext& c;
    // Runs on every way out of the function, so the early returns of the whole-file readers and
    // the error path reset the separator too.
    ~TSeparatorReset() { c.FileSeparator = 0; }
  } separatorReset{ctx};
  try {
    if (id == 63) return ReadCAMT053Format(ctx, id, fileName, bytes);
    // The separator the detection counted in the first line; a first line without either leaves
    // every reader its own.
    std::size_t start = 0;
    if (std::string first; NextImportLine(bytes, start, first)) {
      // The first line "a;b,c;d" has one comma and two semicolons, so the semicolon is chosen; a
      // tie also gives the semicolon.
      const int commas = CountChar(first, ','), semicolons = CountChar(first, ';');
      if (commas + semicolons > 0) ctx.FileSeparator = commas > semicolons ? ',' : ';';
    }
    // Both formats spread one entry over several lines, so their readers get all lines at once.
    if (id == 25) return ReadQIFFormat(ctx, id, fileName, SplitImportLines(bytes));
    if (id == 57) return ReadMT940Format(ctx, id, fileName, SplitImportLines(bytes));

    DialogHost().ProgressStart("Overschrijvingen importeren", 100);
    DialogHost().ProgressLines("Overschrijvingen importeren", fileName, "Inlezen kopregels :");
    DialogHost().ProgressPosition(0);
    if (!ctx.book.Opties.CheckImportFolder) ctx.ImportRecCount = -1;
    // ImportRecCount is the index of the last record, not a number of records: -1 means an empty
    // list, and the first new record then gets index 0.
    const int firstNew = ctx.ImportRecCount + 1;
    int lineNr = 0;
    TLineCursor in(bytes);
    const std::string firstLine = SkipHeaderLines(ctx, id, in, lineNr);

    // Points at a reader held in the context and copies nothing; it stays null when the format has
    // none.
    const TImportLineReader* reader = nullptr;
    if (FilterSlotNeedsFilter(id)) {
      if (ctx.FilterLoaded && ctx.FilterReader) reader = &ctx.FilterReader;
    } else if (id != 25 && id != 57 && id != 63 && ctx.LineReaders[static_cast<std::size_t>(id)]) {
      reader = &ctx.LineReaders[static_cast<std::size_t>(id)];
    }

    const int firstCount = ctx.ImportRecCount;
    // The line just stored was moved into the list; the record the reader filled holds it again
    // once the reading is over, as it held the last line read.
    bool lastStored = false;
    const auto restoreCurrent = [&] {
      // Copies back only when the last line read was stored. After a blank or failed last line the
      // record stays as the loop left it.
      if (lastStored) ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(ctx.ImportRecCount)];
      lastStored = false;
    };
    const std::string* linePtr = nullptr;
    while (in.Next(linePtr)) {
      const std::string& line = *linePtr;
      ++lineNr;
      if (ctx.ImportRecCount == 0 && CheckExcelSavedFile(line)) break;
      if (lineNr == 1 || lineNr % 100 == 0) {
        DialogHost().ProgressLines("Overschrijvingen importeren", fileName, "Inlezen regel " + std::to_string(lineNr) + ":");
        DialogHost().ProgressPosition(static_cast<int>(std::nearbyint(lineNr * 60.0 / std::max(lineCount, 1))));
      }
      // A fresh record for each line keeps values of the line before out of it, and its date of 0
      // is what the failure test below relies on.
      ctx.CurImportRec = ImportRec{};
      lastStored = false;
      if (OnlyOfBesideBlanks(line, ';')) {
        // In this format a blank line ends the list, and whatever follows it is not read.
        if (id == 56) break;
        continue;
      }
      if (OnlyOfBesideBlanks(line, ',')) continue;
      try {
        if (reader != nullptr) (*reader)(ctx, line);
        if (!(ctx.CurImportRec.BoekDatum > 0)) {
          // The question comes once, at the third failure in the file, and good lines in between
          // do not reset the count. When the user goes on, later failures are skipped without a
          // question.
          if (++failures == 3 &&
              AskConfirmation("Het importeren van 3 overschrijven is mislukt. Wilt u stoppen met importeren?")) {
            ctx.ImportRecCount = -1;
            DialogHost().ProgressEnd();
            return false;
          }
          continue;
        }
        CompleteImportRec(ctx, ctx.CurImportRec, id, fileName, lineNr);
        // The record is moved away, so nothing may use its contents after this until it is
        // restored or replaced.
        StoreImportRec(ctx, std::move(ctx.CurImportRec));
        lastStored = true;
      } catch (const std::exception& e) {
        // An exception costs this one line when the user continues, and it does not add to the
        // failures counted above.
        if (!AskContinueAfterLineError(lineNr, fileName, e.what())) {
          ctx.ImportRecCount = -1;
          DialogHost().ProgressEnd();
          return false;
        }
      }
    }
    restoreCurrent();
    // A heading is remembered only for a filter slot that delivered at least two records outside
    // automatic mode, and only when the header step captured a line.
    if (id >= kFirstFilterSlot && id <= kLastFilterSlot && ctx.ImportRecCount - firstCount >= 2 && !firstLine.empty() &&
        !ctx.Automatisch && ctx.Format(id) != nullptr)
      UpdateKIFFormatLine1(ctx, ctx.Format(id)->FilterBestand, firstLine);
    if (ctx.ImportRecCount == -1) ShowInformation("Bestand bevat geen overschrijvingen.");
    result = true;
    CheckInvertedRec(ctx, firstNew);
    DialogHost().ProgressEnd();
  } catch (const std::exception& e) {
    DialogHost().ProgressEnd();
    ShowOpenError(fileName, "Exception", e.what());
    ctx.ImportRecCount = -1;
    return false;
  }
  return result;
}

// Reads with the current format, falls back to the previous file, and then runs the checks over
// whatever list is left.
void LoadImportFile(TImportContext& ctx, const std::string& fileName) {
  std::string ext = UpperCase(std::filesystem::path(fileName).extension().string());
  if (ext == ".PDF") {
    ShowWarning("Kasvolo kan geen PDF's met afschriften inlezen. Kies voor een tekstformaat zoals .CSV, .TXT of .TAB.");
    return;
  }
  // Taken now because FileName is overwritten further down; it is the file to fall back on.
  const std::string previous = ctx.FileName.empty() ? "" : AddFolderIfNone(ctx.FileName, ctx.Folders.StdData);
  if (ctx.FileRead) {
    ctx.ImportRecCount = -1;
    ctx.FileRead = false;
  }
  // An empty list has no statements that do not add up.
  if (ctx.ImportRecCount < 0) ctx.Mismatches.clear();
  // Sorts only after a successful reading, but sets FileRead and ListEmpty either way, so after a
  // fallback they describe the second attempt.
  auto readOne = [&](const std::string& name) {
    const bool ok = OpenImportDataFile(ctx, ctx.FormatId, name);
    if (ok) {
      DialogHost().ProgressLines("", name, "Overschrijvingen op datum sorteren:");
      DialogHost().ProgressPosition(65);
      SortRecords(ctx);
    }
    ctx.FileRead = ok;
    ctx.ListEmpty = ctx.ImportRecCount < 0;
    return ok;
  };
  std::string read = fileName;
  // The previous file gets one attempt, and only when it is not the file that just failed. Its
  // name is the one kept, even if that attempt fails as well.
  if (!readOne(fileName) && !previous.empty() && previous != fileName) {
    read = previous;
    readOne(previous);
  }
  DialogHost().ProgressLines("", read, "Inlezen reeds geimporteerde overschrijvingen:");
  DialogHost().ProgressPosition(65);
  DialogHost().ProgressLines("", read, "Controle dubbele omschrijvingen:");
  CheckDoubleRecs(ctx);
  // The standard data folder is left out of the stored name; AddFolderIfNone above puts it back at
  // the next load.
  ctx.FileName = ctx.Folders.StdData.empty() ? read : StripFolderIfSame(read, ctx.Folders.StdData);
  ctx.CurIndex = 0;
  ctx.DatesBeforeFirstYear = false;
  DialogHost().ProgressEnd();
  // The window shows every letter; the book keeps what its code page holds. Said once per file.
  for (int i = 0; ctx.FileRead && i <= ctx.ImportRecCount; ++i) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(i)];
    for (const std::string* text : {&r.Omschrijving, &r.Naam, &r.Opmerking})
      if (!FitsCp1252(*text)) {
        ShowInformation(LettersOutsideCodePageMessage(*text));
        // Leaves the whole function at the first text found, which limits the message to one; a
        // step added after this loop would be skipped.
        return;
      }
  }
}

std::string LettersOutsideCodePageMessage(const std::string& example) {
  return LettersKeptAsNearestMessage("Dit bestand", "Bij het boeken", example);
}

std::string PrepareChosenImportFile(const std::string& chosen) {
  // With an error code, exists gives false on a failing path instead of throwing, so such a path
  // gets the same warning.
  std::error_code ec;
  if (!std::filesystem::exists(chosen, ec)) {
    ShowWarning(chosen + " niet gevonden!");
    return "";
  }
  if (LowerCase(std::filesystem::path(chosen).extension().string()) == ".zip") return UnpackImportZip(chosen);
  return chosen;
}

// The file holds pairs of lines, a filter name and then its heading. All pairs are read, one is
// replaced or added, and the file is written again as a whole.
void UpdateKIFFormatLine1(const TImportContext& ctx, const std::string& filterFile, const std::string& line) {
  const std::string fileName = ctx.Folders.Settings + "KIF_Format_Line1.txt";
  try {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::error_code ec;
    if (std::filesystem::exists(fileName, ec)) {
      std::string bytes = ReadImportFileBytes(fileName);
      StripBomBytes(bytes);
      const std::vector<std::string> lines = SplitImportLines(bytes);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        // The lines A, a, blank, B, b give the pairs (A, a) and (B, b): blanks are skipped only
        // where a name is expected. A name on the last line gets an empty heading.
        pairs.emplace_back(lines[i], i + 1 < lines.size() ? lines[i + 1] : "");
        ++i;
      }
    }
    bool write = true;
    bool found = false;
    for (auto& p : pairs) {
      if (AnsiUpperCase(p.first) != AnsiUpperCase(filterFile)) continue;
      found = true;
      // A heading that differs only in capitals counts as unchanged and leaves the file as it is.
      write = AnsiUpperCase(p.second) != AnsiUpperCase(line);
      p.second = line;
      break;
    }
    if (!found) pairs.emplace_back(filterFile, line);
    if (!write) return;
    std::string out;
    // The texts are held as UTF-8 in memory and go back to the Windows-1252 bytes of the file.
    for (const auto& p : pairs) out += Utf8ToCp1252(p.first) + "\r\n" + Utf8ToCp1252(p.second) + "\r\n";
    WriteFileSafely(fileName, out);
  } catch (const std::exception& e) {
    ReportError(ekRead, kImportReadModule, "UpdateKIFFormatLine1", e.what(), fileName);
  }
}

}  // namespace kv
