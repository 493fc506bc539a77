// What the formula editor does with the formulas of one book year, apart from its controls: the
// working lines (inserting, deleting, inserting another formula's lines, never beyond the 40
// lines a record holds), the look of the formula's button, storing the shown formula with the
// program's refusals, new formulas that carry over the look and lines of the same name in
// other years, deleting, and the list of "Kopieer formule".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/components/controls/KZPictureChoice.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr int kFormulaMaxLines = WFormula::kMaxTerms;

// The warning when a formula would get more lines than a record holds.
std::string FormulaTooManyLinesText();

// The figures by code (1..8) and the kinds of number by code (1..7); "" outside.
std::string FormulaFigureName(uint8_t figure);
std::string FormulaNumberKindName(uint8_t kind);
// The figures offered for a line of this type (1 source, 2 group, 3 fund), in the order shown.
std::vector<uint8_t> FormulaFiguresOffered(uint8_t type);
// The operators as shown: "+", "-", "*", "/", "=" for 1..5.
std::string FormulaOperatorText(uint8_t op);

// The editor's working lines: the 40 slots, how many are in use and the line shown.
struct TFormulaLines {
  std::array<FormulaTerm, WFormula::kMaxTerms> Terms{};
  int Count = 0;
  // 1..Count: a line; Count + 1: "<Nieuwe regel>"; 0 only without lines.
  int CurLine = 0;

  bool IsLine(int n) const { return n >= 1 && n <= Count; }
  FormulaTerm& Line(int n) { return Terms.at(static_cast<std::size_t>(n - 1)); }
  const FormulaTerm& Line(int n) const { return Terms.at(static_cast<std::size_t>(n - 1)); }
  std::span<const FormulaTerm> InUse() const { return {Terms.data(), static_cast<std::size_t>(Count)}; }
};

// The lines of formula `formula` (none for an invalid one), the last one current.
TFormulaLines LoadFormulaLines(const Book& book, int formula);

// The line "Regel invoegen" makes: the source's "Saldo" on the evaluation date, "+".
FormulaTerm NewFormulaLine(int bron);

// "Regel invoegen": a new line before the current one (after the last on "<Nieuwe regel>"),
// which becomes current. Refused with the warning when the formula has 40 lines.
bool InsertFormulaLine(TFormulaLines& lines, int bron);
// "Regel verwijderen": the current line goes; false when no line is current.
bool DeleteFormulaLine(TFormulaLines& lines);
// "Formule invoegen": the lines of formula `from` before the current line, their group lines
// pointing to the same-named groups of `year`; the first line becomes current. Refused with
// the warning when the lines together would pass 40; false also when `from` is no formula.
bool InsertFormulaLines(const Book& book, TFormulaLines& lines, int from, int year);

// Every group line of `terms` (the first `count`) to the group of `year` with the same name as
// its old group; -1 when `year` has none (the formula then names an unknown group).
void RepointFormulaGroups(const Book& book, std::span<FormulaTerm> terms, int count, int year);

// The look of a formula's button and its number format, as the editor's controls hold them.
struct TFormulaLook {
  std::string Naam;
  bool Button = false;       // "Toon als button"
  int SubPagina = 1;         // the sub-page chosen (1..10)
  int32_t Kleur = 0;
  TFontBytes Font{};
  bool WidthOn = false;      // "Breedte button"
  int Width = 100;           // 100..600
  TPictureChoice Picture;
  int Decimalen = 2;         // 0..6
  bool GebruikEenheid = false;  // "Andere eenheid"
  std::string Eenheid;
};

// The look of formula `formula`; for no formula the settings' default colour and font.
TFormulaLook LoadFormulaLook(const Book& book, int formula);

// Another formula of `year` than `except` with this name, without regard to case.
bool FormulaNameTaken(const Book& book, int year, const std::string& naam, int except);

// Stores the look and lines into formula `formula` of `year`. Refused, after the message, when
// the lines do not check, the name is empty or another formula of the year has it; false too
// for no formula. The stored last line carries "=". Tells the book's channel.
bool StoreFormula(Book& book, int formula, int year, const TFormulaLook& look, const TFormulaLines& lines);

// The warning when `year` already has a formula of the name "Nieuw" was given; "" when free.
std::string NewFormulaNameRefusal(const Book& book, int year, const std::string& naam);

// Appends formula `naam` to `year` and returns it: the defaults (a button only in the current
// book year, unplaced, two decimals, the old currency's symbol as unit), or, when other years
// have a formula of that name, the look and lines of the highest such year with every group
// line pointing to the same-named group of `year`. Tells the book's channel.
int NewFormula(Book& book, const Session& session, int year, const std::string& naam);

std::string DeleteFormulaQuestion(const std::string& naam);
// Removes formula `formula` (only that year's); later records move down. Tells the channel.
void DeleteFormula(Book& book, int formula);

// The names of the formulas of `year`, sorted without regard to case.
std::vector<std::string> FormulaNamesOfYear(const Book& book, int year);

// "Kopieer formule": every formula but `except` as name + " [" + year + "]", sorted.
std::vector<std::string> CopyFormulaEntries(const Book& book, int except);
// The formula an entry of that list names; -1 when none.
int FormulaOfCopyEntry(const Book& book, const std::string& entry);

}  // namespace kv
