// The formula wizard of the report window without its controls: which parts the panel shows for
// a function and sub-function, with their captions and the syntax and help lines, and the formula
// text "Invoegen" builds from the user's choices by filling the placeholders of the catalogue's
// syntax (a word between double quotes).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/KVDateCore.h"

namespace kv {

// What the name part of the panel offers.
enum TWizardNameKind : uint8_t { wnNone, wnBron, wnGroep, wnBelfonds, wnFormule };

struct TWizardLayout {
  // The parts, left to right.
  bool Name = false;
  bool SubFunction = false;
  bool Name2 = false;
  bool Date = false;
  bool EndDate = false;
  bool Range = false;
  TWizardNameKind NameKind = wnNone;
  bool BronAlle = false;  // the source boxes start with the entry "Alle"
  std::string NameCaption;
  std::string DateCaption;
  // Inside the date part.
  bool DateField = false;
  bool MonthList = false;
  bool YearSelector = false;
  bool StartOfYear = false;  // the date field shows 1 January of this year and the end date today
  std::vector<std::pair<std::string, int>> SubFunctions;  // name and code, sorted by name
  std::string RangeCaption;
  std::string SyntaxLine;
  std::string HelpLine;
};

// The functions the wizard offers (codes below 100), sorted by name.
std::vector<std::pair<std::string, int>> WizardFunctions();
// The panel for function `function`, its first sub-function chosen when it has them.
TWizardLayout WizardLayout(int function);
// The panel after sub-function `subFunction` (0 for VAN, NAAR and SALDO) was chosen.
void WizardSubLayout(TWizardLayout& layout, int function, int subFunction);

inline constexpr const char* kWizardRangeStart = " Klik om te starten met selectie";
inline constexpr const char* kWizardRangeSelect = " Selecteer gebied en klik opnieuw";
inline constexpr const char* kWizardAlle = "Alle";

// What the user chose on the panel.
struct TWizardChoices {
  int Function = 0;
  std::string SyntaxLine;
  std::string RangeCaption;      // "A1,B5" once a range was chosen; starts with a blank before
  bool BronAlle = false;         // the first source box is on "Alle"
  std::string Bron;              // the first source box's source; empty: none
  bool Bron2Alle = false;
  std::string Bron2;
  std::string SubText;           // VAN, NAAR or SALDO
  std::string Groep;
  std::string Belfonds;
  std::string Formule;
  bool Huidig = false;           // the current date, month or year instead of the fields
  bool Huidig2 = false;          // the current date instead of the end date
  TDateTime Date = 0;
  TDateTime EndDate = 0;
  int Month = 1;
  int Year = 0;
};

// The formula text of the choices (without "=").
std::string WizardFormulaText(const TWizardChoices& choices);


}  // namespace kv
