// The formula engine: a formula's terms are figures of sources, groups and funds, numbers and
// date parts, joined by + - * / with brackets and closed by "="; this evaluates a formula for a
// date or a book year, checks one before it is evaluated, and gives the texts of its terms and
// of its errors.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// Entry j (1..count) holds the value of term j, entry count + 1 the formula's value; entry 0
// is not used.
using TResultsArray = std::vector<double>;

// The error codes of a formula; CheckFormula gives 1..9, the evaluation 1, 9 and 10.
enum TFormulaError : uint8_t {
  feGeen = 0,
  feHaakjeGesloten = 1,      // a closing bracket before its opening one
  feHaakjesOngelijk = 2,     // more opening than closing brackets or the reverse
  feIsTekenMidden = 3,       // "=" on a term that is not the last
  feOnbekendeBron = 4,
  feOnbekendeGroep = 5,
  feOnbekendFonds = 6,
  feBronNietActief = 7,
  feFondsNietActief = 8,
  feOnbekend = 9,
  feDelingDoorNul = 10,      // the evaluation divided by a term whose value is 0
};

// Evaluates formula `formula` for the evaluation date into results. 0 when it has a value;
// otherwise the error code, and the formula's value (results[count + 1]) is 0: a division by
// zero (feDelingDoorNul, no message), a closing bracket without an opening one
// (feHaakjeGesloten, after a warning) or an unexpected error (feOnbekend, reported).
uint8_t CalcFormula(const Book& book, const Session& session, int formula, TResultsArray& results, TDateTime date);

// The formula's value for a book year: evaluated on 31 December of a past year, today in the
// running year, 1 January of a coming year. errorCode receives CalcFormula's answer.
double CalcFormulaForYear(const Book& book, const Session& session, int formula, int year,
                          uint8_t* errorCode = nullptr);

// 0 when terms 1..count can be evaluated, else the code of the last problem found; the source
// and fund of a term must be active in its year (the given year for a term relative to the
// evaluation date or the formula's year).
uint8_t CheckFormula(const Book& book, std::span<const FormulaTerm> terms, int count, int year);

// The message for an error code; "" for 0 and unknown codes.
std::string FormulaErrorText(uint8_t code);

// The display text of one term: brackets, operand, figure with its year or date, operator.
std::string FormulaTermToText(const Book& book, const Session& session, const FormulaTerm& term);

}  // namespace kv
