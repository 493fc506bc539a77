/*
 * Each command takes the book and the texts of a window, checks them, asks or warns through the
 * dialog helpers and writes the result straight into the book. Label rows pass through a plain
 * list of strings: ImpLabelRows fills it, SelToImportLabel adds to it, and nothing reaches the
 * book until StoreImpLabels is called. Texts bound for the book are trimmed or cut on whole
 * characters first. The two ID assignments release the old holder before a new one is picked, so a
 * cancel after that point leaves the ID with nobody.
 */
#include "engine/import/KVImpFormCommands.h"

#include <filesystem>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportHistory.h"
#include "engine/import/KVImportLabels.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVDocumentOpen.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {
namespace {

// The first `n` characters of a UTF-8 text, and the rest.
std::string Utf8Left(const std::string& s, std::size_t n) {
  // `i` moves by whole characters, so the cut never falls inside a multi-byte one: one character
  // of "é1" gives two bytes. A text shorter than `n` comes back whole.
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) NextCodePoint(s, i);
  return s.substr(0, i);
}

// Skips as many bytes as Utf8Left takes, so the two parts joined always give the original text;
// empty when the text has `n` characters or fewer.
std::string Utf8From(const std::string& s, std::size_t n) { return s.substr(Utf8Left(s, n).size()); }

// The slot is the index itself, so slot 7 in a list of three entries first grows it to eight, the
// new ones empty. The slot must not be negative: the cast would turn it into a huge size. The
// returned reference is valid only until the list grows again.
std::string& SlotEntry(std::vector<std::string>& list, int slot) {
  if (list.size() <= static_cast<std::size_t>(slot)) list.resize(static_cast<std::size_t>(slot) + 1);
  return list[static_cast<std::size_t>(slot)];
}

}  // namespace
}  // namespace detail

// --- Import labels ------------------------------------------------------------------------------

std::vector<std::string> ImpLabelRows(const Book& book, int bron) {
  // One entry extra lets a label's place serve directly as index. An unknown source gets the same
  // full-size list, so a caller may index it without a check.
  std::vector<std::string> rows(kImpLabelRows + 1);
  if (bron <= 0) return rows;
  // The range test guards the write into `rows`, as a place read from the book may lie outside the
  // grid. If two labels share a place, the later one in the book wins.
  for (const ImportLabel& l : book.ImportLabels)
    if (l.BronNummer == bron && l.Positie >= 1 && l.Positie <= kImpLabelRows)
      rows[static_cast<std::size_t>(l.Positie)] = l.Importeerlabel;
  return rows;
}

void StoreImpLabels(Book& book, int bron, const std::vector<std::string>& rows) {
  if (bron <= 0) return;
  // The list is rebuilt rather than edited in place: labels of other sources are copied in their
  // order and this source's labels follow at the end.
  TRecordArray<ImportLabel> kept;
  for (const ImportLabel& l : book.ImportLabels)
    if (l.BronNummer != bron) kept.Add(l);
  int positie = 0;
  // A list shorter than the grid is accepted; its absent rows count as empty.
  for (int r = 1; r <= kImpLabelRows && static_cast<std::size_t>(r) < rows.size(); ++r) {
    const std::string text = Trim(rows[static_cast<std::size_t>(r)]);
    if (Utf8Length(text) < 2) continue;
    ImportLabel l;
    l.Importeerlabel = AsStoredInCp1252(text, kImpLabelMax);
    l.BronNummer = bron;
    // The place counts stored labels, not grid rows, so gaps close: texts in rows 1, 4 and 7 get
    // places 1, 2 and 3.
    l.Positie = ++positie;
    kept.Add(l);
  }
  book.ImportLabels = std::move(kept);
  book.MarkChanged();
}

// An empty cell passes because it is simply a free row. "a" is refused by its length, three blanks
// by the trim.
bool ImpLabelCellTooShort(const std::string& cell) {
  if (cell.empty()) return false;
  return Utf8Length(cell) == 1 || Trim(cell).empty();
}

int SelToImportLabel(std::vector<std::string>& rows, std::string& selected) {
  // Converted before it is measured, so the length limits apply to the text that will be stored.
  const std::string text = AsStoredInCp1252(Trim(selected));
  const std::size_t len = Utf8Length(text);
  if (text.empty()) {
    ShowWarning("Geen tekst geselecteerd!");
    return 0;
  }
  // 39 characters is the most two rows can hold: 20 in the first, and "+" with the other 19 in the
  // second, which makes 20 again.
  if (len >= 40) {
    ShowWarning(
        "Te lange tekst geselecteerd! Selecteer bij voorkeur <20 karakters. Indien tussen de 21 en 39 karakters "
        "geselecteerd worden, maakt Kasvolo hiervan 2 importeerlabels gekoppeld met een \"+\". U heeft meer dan 39 "
        "karakters geselecteerd!");
    selected.clear();
    return 0;
  }
  if (rows.size() < kImpLabelRows + 1) rows.resize(kImpLabelRows + 1);
  const auto free = [&rows](int r) { return Trim(rows[static_cast<std::size_t>(r)]).empty(); };
  int row = 0;
  // A text of up to 20 characters needs one free row, a longer one two adjacent free rows. The
  // search ends at row 198, so `r + 1` stays inside the list.
  for (int r = 1; r <= kImpLabelRows - 2 && row == 0; ++r)
    if (free(r) && (len < 21 || free(r + 1))) row = r;
  if (row == 0) {
    ShowWarning("Geen vrije regel gevonden in Importeerlabel tabel");
    return 0;
  }
  // This limit must agree with the `len < 21` test in the search, or the second row could be
  // overwritten while in use. A text of 25 characters puts 20 in `row` and "+" with the last 5 in
  // the next.
  if (len <= kImpLabelMax) {
    rows[static_cast<std::size_t>(row)] = text;
  } else {
    rows[static_cast<std::size_t>(row)] = detail::Utf8Left(text, kImpLabelMax);
    rows[static_cast<std::size_t>(row) + 1] = "+" + detail::Utf8From(text, kImpLabelMax);
  }
  return row;
}

bool StoreBronRekeningnummer(Book& book, int bron, const std::string& text) {
  // Without a valid source there is nothing to store or refuse, so the result is true and the
  // field may be left.
  if (!book.Bronnen.Valid(bron)) return true;
  WBronnen& b = book.Bronnen[bron];
  const std::string shown = Trim(text);
  if (shown.empty()) {
    // Number and text describe the same account and are cleared together, before the notification
    // goes out.
    b.Rekeningnummer = 0;
    b.IBANRekeningnummer.clear();
    NotifyRecordsChanged(book, TRecordKind::Sources);
    return true;
  }
  // The account the source holds is kept as it is, whatever an earlier version let it be.
  if (shown == Trim(b.IBANRekeningnummer)) return true;
  // An empty refusal means the account is accepted. Nothing in the source has been changed yet, so
  // returning false leaves the old account intact.
  if (const std::string refusal = AccountFieldRefusal(shown, "Rekeningnummer"); !refusal.empty()) {
    ShowWarning(refusal);
    return false;
  }
  b.IBANRekeningnummer = detail::Utf8Left(shown, 35);
  // As the source editor stores it: an account written as text keeps no number (not the one the
  // source had before).
  b.Rekeningnummer = RekNrToNumber(b.IBANRekeningnummer);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  return true;
}

// --- Website and standard file ------------------------------------------------------------------

bool IsWebAddress(const std::string& text) {
  const std::string u = UpperCase(Trim(text));
  return u.rfind("WWW.", 0) == 0 || u.rfind("HTTP://", 0) == 0 || u.rfind("HTTPS://", 0) == 0;
}

bool LoadWebsite(const std::string& text, const std::string& dataFolder, const TWebsiteOpeners& openers) {
  try {
    const std::string t = Trim(text);
    // An empty text is no error: false without a report, unlike a document that could not be
    // opened.
    if (t.empty()) return false;
    if (IsWebAddress(t)) {
      // An unset opener tests as false and the desktop's own function is used. A web address
      // counts as handed over once the call returns; no result of the browser is looked at.
      if (openers.OpenURL) openers.OpenURL(t);
      else OpenURL(t);
      return true;
    }
    // Anything else is opened as a document only: the design's "start the program" would let a
    // book run any program it names.
    std::string why;
    if (ShellOpenAsDocument(ResolveStoredPath(t, dataFolder), &why, openers.OpenDocument)) return true;
    ReportError(ekProcedure, "TGTImpForm", "LoadWebsite", "Website niet geopend: " + why, "", t);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "TGTImpForm", "LoadWebsite", e.what(), "", text);
  }
  return false;
}

bool EditWebsite(Book& book, const Session& session, int slot) {
  // Must come before SlotEntry, which cannot take a negative slot.
  if (slot < 1) {
    ShowWarning("Geen bankformaat geselecteerd!");
    return false;
  }
  (void)session;
  // The dialog edits a copy, so cancelling leaves the stored address alone.
  std::string text = detail::SlotEntry(book.IBImportFiles, slot);
  if (!InputText("Website internetbankieren", "Geef het adres van de internetbankieren website:", text, 200))
    return false;
  // The entry is looked up again after the dialog instead of keeping a reference while it is open.
  detail::SlotEntry(book.IBImportFiles, slot) = detail::Utf8Left(Trim(text), 200);
  return true;
}

std::string StandardFileFolder(const std::string& standard, const std::string& dataFolder) {
  if (Trim(standard).empty()) return std::string();
  // Taking the parent drops the last part of the path, so a pattern such as "*.CSV" is never
  // itself looked up on disk.
  const std::filesystem::path folder = std::filesystem::path(ResolveStoredPath(standard, dataFolder)).parent_path();
  std::error_code ec;
  // With `ec` passed, a path that cannot be examined counts as no folder instead of throwing.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return std::string();
  return folder.string();
}

bool StandaardBestandExecute(Book& book, int slot, bool autoFormaat, bool currentFile, const std::string& openFile,
                             const std::string& dataFolder, std::string& remembered) {
  // Strips the data folder when the name begins with exactly that text: with "D:\Data\" the name
  // "D:\Data\Export.TAB" becomes "Export.TAB". The comparison is case-sensitive, and an empty
  // folder strips nothing.
  const auto shown = [&dataFolder](const std::string& name) {
    if (!dataFolder.empty() && name.rfind(dataFolder, 0) == 0) return name.substr(dataFolder.size());
    return name;
  };
  // With automatic format the text belongs to slot 1, whatever slot is passed in.
  const int target = autoFormaat ? 1 : slot;
  std::string text;
  if (currentFile) {
    if (openFile.empty()) {
      ShowInformation("Geen importbestand geopend!");
      return false;
    }
    text = shown(openFile);
  } else {
    // Checked here because SlotEntry is about to use the slot; the same check further down serves
    // the path of the current file, which comes past no lookup.
    if (target < 1) {
      ShowWarning("Geen bankformaat geselecteerd!");
      return false;
    }
    text = shown(detail::SlotEntry(book.IBImportFiles2, target));
    // A slot without a standard file proposes the open file, which may itself be empty.
    if (text.empty()) text = shown(openFile);
  }
  if (target < 1) {
    ShowWarning("Geen bankformaat geselecteerd!");
    return false;
  }
  if (!InputText("Standaard importbestand of zoekopdracht",
                 "Standaard importeerbestand of zoekopdracht (b.v. \"D:\\Mijn documenten\\Kasvolo\\*.CSV\" of "
                 "\"Export.TAB\"):",
                 text, 200))
    return false;
  // The folder is stripped once more because the user may have typed or pasted a full path.
  const std::string stored = detail::Utf8Left(shown(Trim(text)), 200);
  detail::SlotEntry(book.IBImportFiles2, target) = stored;
  remembered = stored;
  return true;
}

// --- Creditor and mandate IDs -------------------------------------------------------------------

bool AssignIncassantID(Book& book, const std::string& id, const std::string& relatieTekst,
                       const std::function<std::string()>& chooseRelatie) {
  if (Trim(id).empty()) {
    ShowInformation("Geen Incassant ID om toe te kennen!");
    return false;
  }
  const int holder = FindRelatieByZString(book, id);
  if (holder > 0) {
    if (!AskConfirmation("Incassant ID \"" + id + "\" is reeds toegekend aan relatie \"" +
                         RelatieDisplayName(book.Relaties[holder]) +
                         "\". Wilt u deze toekenning verwijderen en toevoegen aan een andere relatie?"))
      return false;
    // The old holder is released before the new one is known. If the choice below is then
    // cancelled or its name is not found, the ID stays unassigned.
    book.Relaties[holder].IncassantID.clear();
    NotifyRecordsChanged(book, TRecordKind::Counterparties);
  }
  // Shared by the relation box and the chooser: both deliver a display text, which must be found
  // back in the book before anything is written.
  const auto assign = [&book, &id](const std::string& tekst) {
    const int r = FindRelatieByDisplayName(book, tekst);
    if (r < 1) {
      ShowError("Relatie \"" + tekst + " niet gevonden!");
      return false;
    }
    book.Relaties[r].IncassantID = AsStoredInCp1252(id, 35);
    NotifyRecordsChanged(book, TRecordKind::Counterparties);
    return true;
  };
  // After a yes the outcome of `assign` is final, also when the name is not found; only a no or an
  // empty box leads on to the chooser.
  if (!relatieTekst.empty() &&
      AskConfirmation("Wilt u de incassant ID \"" + id + "\" toekennen aan de relatie \"" + relatieTekst + "\"?"))
    return assign(relatieTekst);
  // An absent chooser is treated like a cancelled one.
  const std::string chosen = chooseRelatie ? chooseRelatie() : std::string();
  return !chosen.empty() && assign(chosen);
}

int FindOrAddImportedRelatie(Book& book, const std::string& naam, const std::string& tegenRekening,
                             const std::string& incassantID) {
  const std::string name = Trim(naam);
  if (name.empty()) return 0;
  // The name as the book keeps it finds a counterparty made from it before, also one whose name
  // was cut to its field.
  const std::string stored = AsStoredInCp1252(name, 40);
  int place = FindRelatieByName(book, name);
  if (place < 1) place = FindRelatieByName(book, stored);
  if (place > 0) return place;
  KVRelaties r;
  // The counter moves only once both lookups have failed, so finding an existing counterparty uses
  // up no id.
  r.Nummer = ++book.RelatieIdCounter;
  r.Naam = stored;
  r.IBAN = AsStoredInCp1252(Trim(tegenRekening), 34);
  // Derived from the IBAN text as just stored, so number and text describe the same account.
  r.Rekeningnummer = RekNrToNumber(r.IBAN);
  r.IncassantID = AsStoredInCp1252(Trim(incassantID), 35);
  const int added = book.Relaties.Add(r);
  NotifyRecordsChanged(book, TRecordKind::Counterparties);
  return added;
}

int AssignMachtigingID(Book& book, const std::string& id, int aosGevonden, int year,
                       const std::function<std::string(int year)>& chooseAOS) {
  if (Trim(id).empty()) {
    ShowInformation("Geen Machtiging ID om toe te kennen!");
    return 0;
  }
  if (book.AutoWOS.Valid(aosGevonden)) {
    if (!AskConfirmation("Machtiging ID \"" + id + "\" is reeds toegekend aan Automatische overschrijving \"" +
                         book.AutoWOS[aosGevonden].Omschrijving +
                         "\". Wilt u deze toewijzing verwijderen en toekennen aan een andere Automatische "
                         "overschrijving?"))
      return 0;
    // Only the transaction passed in is released; the loop below does not look for other holders
    // of the ID.
    book.AutoWOS[aosGevonden].MandaatID.clear();
    NotifyRecordsChanged(book, TRecordKind::Recurring);
  }
  const std::string chosen = chooseAOS ? chooseAOS(year) : std::string();
  if (chosen.empty()) return 0;
  int n = 0;
  // No stop at the first match: several transactions of one year may carry the same name, and each
  // of them gets the ID.
  for (AutoOverschrijvingen& a : book.AutoWOS)
    if (a.Jaar == year && AnsiUpperCase(a.Omschrijving) == AnsiUpperCase(chosen)) {
      a.MandaatID = AsStoredInCp1252(id, 35);
      ++n;
    }
  if (n > 0) NotifyRecordsChanged(book, TRecordKind::Recurring);
  return n;
}

// --- History ------------------------------------------------------------------------------------

int MarkAllAsImported(Book& book, const Session& session, TImportContext& ctx) {
  TBookEventBatch batch(book);
  int added = 0;
  // Each mark an earlier version left stands for one line of the file.
  TLegacyMarkOwners owners;
  // Built before the loop, because the loop itself adds marks to the book.
  owners.Build(book, ctx);
  // ImportRecCount is the last index, not a count: 4 means the five records 0 to 4.
  for (int i = 0; i <= ctx.ImportRecCount; ++i) {
    ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(i)];
    if (AddImportedMark(book, session, ctx.CurImportRec, nullptr, {&owners, i})) ++added;
  }
  // The loop used CurImportRec as its working record, so the line the window stands on is put
  // back. With CurIndex out of range the last record handled stays.
  if (ctx.CurIndex >= 0 && ctx.CurIndex <= ctx.ImportRecCount)
    ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(ctx.CurIndex)];
  return added;
}

int ImporteergeschiedenisWissen(Book& book, int slot) {
  ShowInformation(
      "Vanaf versie 2.5.0 wist deze functie alleen de \"Niet importeren overschrijvingen\" geschiedenis. "
      "Geïmporteerde overschrijvingen die uit de boekhouding verwijderd zijn, worden nu automatisch weer als nieuw "
      "herkend");
  const int answer = AskYesNoCancel(
      "Importeergeschiedenis van alle banken wissen kies JA/YES.\rAlleen de geschiedenis van de huidige bank wissen "
      "kies NEE/NO.\rOm deze functie niet uit te voeren kies Annuleren/Cancel.");
  // 6 is yes and 7 is no; any other answer leaves the marks untouched.
  if (answer == 6) {
    book.ImportedRecs.Clear();
    book.MarkChanged();
  } else if (answer == 7) {
    BlankImportedMarks(book, slot);
  }
  return answer;
}

bool AskReloadAfterImportedList() {
  return AskConfirmation(
      "Er zijn waarschijnlijk overschrijvingen gewijzigd. Daardoor klopt de herkkening van de reeds geïmporteerde "
      "overschrijvingen mogelijk niet meer. Wilt u de lijst opnieuw laden?");
}

// --- Settings -----------------------------------------------------------------------------------

const std::array<TOmschrijvingVolgordeActie, 6> kOmschrijvingVolgordes = {{
    {"Omschrijving-Relatie-Tegenrekeningnummer", 2001},
    {"Omschrijving-Tegenrekeningnummer-Relatie", 2002},
    {"Tegenrekeningnummer-Omschrijving-Relatie", 2003},
    {"Tegenrekeningnummer-Relatie-Omschrijving1", 2004},
    {"Relatie-Omschrijving-Tegenrekeningnummer", 2005},
    {"Relatie-Tegenrekeningnummer-Omschrijving", 2006},
}};

// Tag 2003 gives 3. The 0 for a foreign tag cannot be confused with an order, as those start at 1.
int OmschrijvingVolgordeVanTag(int tag) { return tag >= 2001 && tag <= 2006 ? tag - 2000 : 0; }

bool DubbeleDagenExecute(int& dagen) {
  std::string text = std::to_string(dagen);
  if (!InputText("Dubbele overschrijving dagen", "Maximum aantal dagen tussen dubbele overschrijvingen (0-4)?", text,
                 10))
    return false;
  // The answer goes into a local first, so `dagen` keeps its old value on a cancel, on a text such
  // as "twee" and on 5.
  int32_t value = -1;
  if (!TryStrToInt(Trim(text), value) || value < 0 || value > 4) {
    ShowError("Getal tussen 0 en 4 verwacht!");
    return false;
  }
  dagen = value;
  return true;
}

bool QIFDatumFormaatWijzigen(Book& book) {
  std::string text = book.Opties.QuickenDateFormat;
  if (!InputText("Datumformaat QIF importeerfilter", "Geef het datumformaat van het QIF bestand (b.v. MDY of DMY)",
                 text, 3))
    return false;
  // Counted in characters and without trimming, so blanks count too. The letters are stored in
  // capitals: "dmy" becomes "DMY".
  if (Utf8Length(text) != 3) {
    ShowWarning("Een string van 3 karakters verwacht!");
    return false;
  }
  book.Opties.QuickenDateFormat = UpperCase(text);
  return true;
}

}  // namespace kv
