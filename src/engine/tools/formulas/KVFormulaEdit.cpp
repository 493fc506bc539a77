/*
 * Edits formulas on working copies: TFormulaLines holds the terms with their count and current
 * line, TFormulaLook the name and button appearance. Inserting and deleting lines touches only
 * those copies; StoreFormula checks them and writes them to the book. NewFormula and DeleteFormula
 * change the book directly. Each of these three reports a completed change through
 * NotifyRecordsChanged. Lines and formulas are numbered from 1, and group numbers are looked up
 * again by name when terms move to another year.
 */
#include "engine/tools/formulas/KVFormulaEdit.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZFormules.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

enum : uint8_t { kFormulaLineBron = 1, kFormulaLineGroep = 2, kFormulaLineFonds = 3 };
constexpr uint8_t kFormulaOpIs = 5;

// Turns a font record into the byte form a formula stores; the array starts zeroed, so bytes the
// writer leaves alone are 0.
TFontBytes FormulaFontBytes(const FontRecord& rec) {
  TFontBytes bytes{};
  WriteFontRecord(bytes.data(), rec);
  return bytes;
}

// Names that differ only in case compare as equal, and the stable sorts below then keep them in
// book order.
bool FormulaNameLess(const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); }

}  // namespace

std::string FormulaTooManyLinesText() {
  return "Een formule kan niet meer dan " + std::to_string(kFormulaMaxLines) +
         " regels bevatten. De regels worden niet ingevoegd.";
}

// Figures count from 1, hence the shift by one; 0 or 9 gives an empty text.
std::string FormulaFigureName(uint8_t figure) {
  static const char* const names[] = {"Startsaldo", "Eindsaldo", "Inkomsten", "Uitgaven",
                                      "Saldo",      "Koers",     "Aantal Aandelen", "Toekomstig Saldo"};
  return figure >= 1 && figure <= 8 ? names[figure - 1] : "";
}

std::string FormulaNumberKindName(uint8_t kind) {
  static const char* const names[] = {"Getal", "Datum", "Dag", "Maand", "Jaar", "Bezittingen totaal",
                                      "Bezittingen restwaarde"};
  return kind >= 1 && kind <= 7 ? names[kind - 1] : "";
}

// Only a fund line offers 6 and 7 (price and number of shares); only the other lines offer 8
// (future balance).
std::vector<uint8_t> FormulaFiguresOffered(uint8_t type) {
  if (type == kFormulaLineFonds) return {1, 2, 3, 4, 5, 6, 7};
  return {1, 2, 3, 4, 5, 8};
}

std::string FormulaOperatorText(uint8_t op) {
  static const char* const ops[] = {"+", "-", "*", "/", "="};
  return op >= 1 && op <= 5 ? ops[op - 1] : "";
}

// The stored count is clamped before it serves as a line number. The last line becomes current, or
// 0 when there are no terms or the formula does not exist.
TFormulaLines LoadFormulaLines(const Book& book, int formula) {
  TFormulaLines lines;
  if (!book.Formules.Valid(formula)) return lines;
  const WFormula& f = book.Formules[formula];
  lines.Terms = f.Terms;
  lines.Count = std::clamp(f.TermCount, 0, kFormulaMaxLines);
  lines.CurLine = lines.Count;
  return lines;
}

FormulaTerm NewFormulaLine(int bron) {
  FormulaTerm t;
  t.Type = kFormulaLineBron;
  t.TypeNummer = bron;
  t.SaldoType = 5;
  t.Dag = 1;
  t.Maand = 1;
  t.Jaar = 0;
  t.Bewerkingsteken = 1;
  return t;
}

bool InsertFormulaLine(TFormulaLines& lines, int bron) {
  if (lines.Count >= kFormulaMaxLines) {
    ShowWarning(FormulaTooManyLinesText());
    return false;
  }
  if (lines.Count == 0) {
    lines.CurLine = 1;
  } else if (lines.IsLine(lines.CurLine)) {
    for (int n = lines.Count; n >= lines.CurLine; --n) lines.Line(n + 1) = lines.Line(n);
  } else {
    lines.CurLine = lines.Count + 1;  // "<Nieuwe regel>": appended
  }
  ++lines.Count;
  lines.Line(lines.CurLine) = NewFormulaLine(bron);
  return true;
}

bool DeleteFormulaLine(TFormulaLines& lines) {
  if (!lines.IsLine(lines.CurLine)) return false;
  for (int n = lines.CurLine; n < lines.Count; ++n) lines.Line(n) = lines.Line(n + 1);
  lines.Line(lines.Count) = FormulaTerm{};
  --lines.Count;
  if (lines.CurLine > lines.Count) lines.CurLine = lines.Count;
  return true;
}

// Changes the terms in place, so callers pass a copy. A group term gets the number that its
// group's name has in the given year; an invalid or nameless group becomes -1. Other kinds of term
// keep their number.
void RepointFormulaGroups(const Book& book, std::span<FormulaTerm> terms, int count, int year) {
  const int n = std::clamp(count, 0, static_cast<int>(terms.size()));
  for (int j = 0; j < n; ++j) {
    FormulaTerm& t = terms[static_cast<std::size_t>(j)];
    if (t.Type != kFormulaLineGroep) continue;
    const std::string naam = book.Groepen.Valid(t.TypeNummer) ? book.Groepen[t.TypeNummer].Naam : "";
    t.TypeNummer = naam.empty() ? -1 : FindGroepByName(book, naam, year);
  }
}

bool InsertFormulaLines(const Book& book, TFormulaLines& lines, int from, int year) {
  if (!book.Formules.Valid(from)) return false;
  const WFormula& f = book.Formules[from];
  const int add = std::clamp(f.TermCount, 0, kFormulaMaxLines);
  if (lines.Count + add > kFormulaMaxLines) {
    ShowWarning(FormulaTooManyLinesText());
    return false;
  }
  if (lines.Count == 0 || !lines.IsLine(lines.CurLine)) lines.CurLine = lines.Count + 1;
  for (int n = lines.Count; n >= lines.CurLine; --n) lines.Line(n + add) = lines.Line(n);
  // Repointing works on this copy, so the formula the lines come from keeps its own group numbers.
  std::array<FormulaTerm, WFormula::kMaxTerms> copied = f.Terms;
  RepointFormulaGroups(book, copied, add, year);
  for (int k = 0; k < add; ++k) lines.Line(lines.CurLine + k) = copied[static_cast<std::size_t>(k)];
  lines.Count += add;
  lines.CurLine = lines.Count > 0 ? 1 : 0;
  return true;
}

TFormulaLook LoadFormulaLook(const Book& book, int formula) {
  TFormulaLook look;
  if (!book.Formules.Valid(formula)) {
    look.Kleur = book.Opties.ColorBron;
    look.Font = FormulaFontBytes(book.Opties.DefButFont);
    return look;
  }
  const WFormula& f = book.Formules[formula];
  look.Naam = f.Naam;
  look.Button = f.Button != 0;
  // StoreFormula writes 0 for a formula without a button; the editor then shows page 1.
  look.SubPagina = f.SubPagina > 0 ? f.SubPagina : 1;
  look.Kleur = f.Achtergrondkleur;
  look.Font = f.ButtonFont;
  look.WidthOn = f.ButtonBreedte != 0;
  // A stored width of 0 means no own width and shows as 100; others are brought into range, so 50
  // also shows as 100.
  look.Width = f.ButtonBreedte != 0 ? std::clamp<int>(f.ButtonBreedte, 100, 600) : 100;
  look.Picture = PictureChoiceOf(book, f.BitmapNummer);
  look.Decimalen = std::min<int>(f.Decimalen, 6);
  look.GebruikEenheid = f.GebruikEenheid != 0;
  look.Eenheid = f.Eenheid;
  return look;
}

// Names need to be unique within one year only. Formulas count from 1, so an `except` of 0 leaves
// none out.
bool FormulaNameTaken(const Book& book, int year, const std::string& naam, int except) {
  for (int i = 1; i <= book.Formules.Count(); ++i)
    if (i != except && book.Formules[i].Jaar == year && SameText(book.Formules[i].Naam, naam)) return true;
  return false;
}

// All refusals come before the first write, so a refused formula stays as it was in the book. A
// formula number that is not valid still gets the line and name checks, then returns false without
// a message of its own.
bool StoreFormula(Book& book, int formula, int year, const TFormulaLook& look, const TFormulaLines& lines) {
  const int count = std::clamp(lines.Count, 0, kFormulaMaxLines);
  const uint8_t code = CheckFormula(book, lines.InUse().first(static_cast<std::size_t>(count)), count, year);
  if (code != 0) {
    ShowError("Er bevindt zich een fout in de formule: " + FormulaErrorText(code) + " De formule wordt niet opgeslagen!");
    return false;
  }
  // Cut before the check for duplicates, so the name compared is the one that will be stored.
  const std::string naam = CutChars(look.Naam, 40);
  const bool shown = book.Formules.Valid(formula);
  if (shown && naam.empty()) {
    ShowWarning("De naam moet minstens 1 teken lang zijn!");
    return false;
  }
  if (FormulaNameTaken(book, year, naam, formula)) {
    ShowWarning("Er bestaat al een Formule met de naam \"" + naam + "\" in het jaar " + std::to_string(year) +
                "! Kies een andere naam.");
    return false;
  }
  if (!shown) return false;
  WFormula& f = book.Formules[formula];
  f.Naam = naam;
  f.BitmapNummer = StorePictureChoice(book, look.Picture);
  f.ButtonFont = look.Font;
  f.Achtergrondkleur = look.Kleur;
  f.Button = look.Button ? 1 : 0;
  f.SubPagina = look.Button ? static_cast<uint8_t>(std::clamp(look.SubPagina, 1, 10)) : 0;
  f.ButtonBreedte = look.WidthOn ? static_cast<uint16_t>(std::clamp(look.Width, 100, 600)) : 0;
  f.GebruikEenheid = look.GebruikEenheid ? 1 : 0;
  f.TermCount = count;
  f.Terms = lines.Terms;
  // The last line always closes with "=", whatever operator the editor held; without lines there
  // is no term to set.
  if (count >= 1) f.Terms[static_cast<std::size_t>(count) - 1].Bewerkingsteken = kFormulaOpIs;
  // Places past the count are emptied, so no leftover lines from the editor reach the book.
  for (std::size_t k = static_cast<std::size_t>(count); k < f.Terms.size(); ++k) f.Terms[k] = FormulaTerm{};
  f.Eenheid = CutChars(look.Eenheid, 10);
  f.Decimalen = static_cast<uint8_t>(std::clamp(look.Decimalen, 0, 6));
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  return true;
}

std::string NewFormulaNameRefusal(const Book& book, int year, const std::string& naam) {
  if (!FormulaNameTaken(book, year, naam, 0)) return "";
  return "Er bestaat al een Formule in " + std::to_string(year) + " met de naam \"" + naam +
         "\" ! Kies een andere naam.";
}

// Does not check the name itself; NewFormulaNameRefusal gives the caller that answer beforehand.
int NewFormula(Book& book, const Session& session, int year, const std::string& naam) {
  WFormula f;
  f.Jaar = static_cast<uint16_t>(year);
  f.Naam = CutChars(naam, 40);
  f.Button = year == session.CurBoekjaar ? 1 : 0;
  f.Achtergrondkleur = book.Opties.ColorBron;
  f.ButtonFont = FormulaFontBytes(book.Opties.DefButFont);
  f.ButtonX = -1;
  f.ButtonY = 10;
  f.SubPagina = session.DefaultSubPagina;
  f.Decimalen = 2;
  f.Eenheid = CutChars(session.Regional.OldValutaSymbol, 10);
  int model = 0;
  for (int i = 1; i <= book.Formules.Count(); ++i) {
    const WFormula& o = book.Formules[i];
    // Picks the namesake from the latest other year: with 2021 and 2023 in the book, a new formula
    // for 2022 follows 2023. In a tie the first one found stays.
    if (o.Jaar != year && SameText(o.Naam, naam) && (model == 0 || o.Jaar > book.Formules[model].Jaar)) model = i;
  }
  if (model != 0) {
    const WFormula& m = book.Formules[model];
    f.BitmapNummer = m.BitmapNummer;
    f.Button = m.Button;
    f.Achtergrondkleur = m.Achtergrondkleur;
    f.ButtonFont = m.ButtonFont;
    f.ButtonBreedte = m.ButtonBreedte;
    f.Decimalen = m.Decimalen;
    f.Eenheid = m.Eenheid;
    f.TermCount = std::clamp(m.TermCount, 0, kFormulaMaxLines);
    f.Terms = m.Terms;
    f.GebruikEenheid = m.GebruikEenheid;
    // The copied terms still hold the group numbers of the model's year.
    RepointFormulaGroups(book, f.Terms, f.TermCount, year);
  }
  // A button stands on the worksheet of the current book year only.
  if (year != session.CurBoekjaar) f.Button = 0;
  const int index = book.Formules.Add(f);
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  return index;
}

std::string DeleteFormulaQuestion(const std::string& naam) {
  return "De Formule \"" + naam + "\" wordt verwijderd! Doorgaan?";
}

void DeleteFormula(Book& book, int formula) {
  if (!book.Formules.Valid(formula)) return;
  book.Formules.Delete(formula);
  NotifyRecordsChanged(book, TRecordKind::Formulas);
}

std::vector<std::string> FormulaNamesOfYear(const Book& book, int year) {
  std::vector<std::string> names;
  for (const WFormula& f : book.Formules)
    if (f.Jaar == year) names.push_back(f.Naam);
  std::stable_sort(names.begin(), names.end(), FormulaNameLess);
  return names;
}

// The year is part of the sorted text, so equal names follow each other by year.
std::vector<std::string> CopyFormulaEntries(const Book& book, int except) {
  std::vector<std::string> entries;
  for (int i = 1; i <= book.Formules.Count(); ++i)
    if (i != except) entries.push_back(book.Formules[i].Naam + " [" + std::to_string(book.Formules[i].Jaar) + "]");
  std::stable_sort(entries.begin(), entries.end(), FormulaNameLess);
  return entries;
}

// Cuts from the end, so brackets inside the name do no harm: "Saldo [2024]" has 12 characters, the
// first 5 are the name and the 4 from position 7 the year. The digit test keeps std::stoi from
// throwing.
int FormulaOfCopyEntry(const Book& book, const std::string& entry) {
  // name + " [" + four-digit year + "]"
  if (entry.size() < 8 || entry.back() != ']') return -1;
  const std::string naam = entry.substr(0, entry.size() - 7);
  const std::string year = entry.substr(entry.size() - 5, 4);
  if (!std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return FindFormulaByName(book, naam, std::stoi(year));
}

}  // namespace kv
