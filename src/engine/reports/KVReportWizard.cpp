/*
 * Decides which inputs the formula panel offers for a function and turns the chosen values into
 * formula text. WizardLayout switches the parts on by function number and, for functions with
 * sub-functions, lets WizardSubLayout adapt the date part and the syntax and help lines; a later
 * choice of sub-function goes through that same method on the existing layout. WizardFormulaText
 * starts from such a syntax line and replaces its quoted words.
 */
#include "engine/reports/KVReportWizard.h"

#include <algorithm>

#include "engine/platform/KZUtilsText.h"
#include "engine/reports/KVReportTables.h"

namespace kv {

namespace {

bool WizardIsRangeFunction(int w) { return (w >= 4 && w <= 8) || w == 16; }
bool WizardIsVanNaar(int w) { return (w >= 10 && w <= 14) || w == 17; }

std::vector<std::pair<std::string, int>> WizardSortedEntries(int from, int to) {
  std::vector<std::pair<std::string, int>> out;
  for (const TReportFunctionEntry& e : FunctionCatalogue())
    if (e.Code >= from && e.Code <= to) out.emplace_back(e.Name, e.Code);
  // Comparing in upper case puts "Afronden" before "ALS"; plain byte order would reverse them. The
  // order also decides the first choice, since WizardLayout takes the front entry: for Bron that
  // is Budget, code 106.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return AnsiUpperCase(a.first) < AnsiUpperCase(b.first); });
  return out;
}

std::string WizardDateText(TDateTime date) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  return "Datum(" + std::to_string(d) + "," + std::to_string(m) + "," + std::to_string(y) + ")";
}

void WizardFill(std::string& text, const char* placeholder, const std::string& value) {
  text = ReplaceTextNoCase(text, placeholder, value);
}

}  // namespace

std::vector<std::pair<std::string, int>> WizardFunctions() { return WizardSortedEntries(0, 99); }

TWizardLayout WizardLayout(int w) {
  TWizardLayout l;
  if (w == 1 || w == 2 || w == 3 || w == 15 || w == 30) {
    l.Name = l.SubFunction = l.Date = true;
    l.EndDate = w == 30;
    l.NameKind = w == 1 ? wnBron : (w == 2 || w == 30) ? wnGroep : w == 3 ? wnBelfonds : wnFormule;
    l.NameCaption = w == 1 ? "[Bronnaam]" : (w == 2 || w == 30) ? "[Groepnaam]" : w == 3 ? "[Beleggingsfondsnaam]"
                                                                                        : "[Formulenaam]";
    if (w == 30) {
      l.DateCaption = "[StartDatum]";
      l.DateField = true;
      l.StartOfYear = true;
      l.SubFunctions = {{"VAN", 0}, {"NAAR", 0}, {"SALDO", 0}};
    } else {
      l.DateCaption = "[Datum]";
      l.SubFunctions = WizardSortedEntries(w * 100, w * 100 + 99);
    }
    WizardSubLayout(l, w, l.SubFunctions.empty() ? 0 : l.SubFunctions.front().second);
    // Returns here because the lines at the end would replace the combined syntax and help with
    // those of the function alone.
    return l;
  }
  if (WizardIsRangeFunction(w)) {
    l.Range = true;
    l.RangeCaption = kWizardRangeStart;
  } else if (WizardIsVanNaar(w)) {
    l.Name = l.Name2 = l.Date = l.EndDate = true;
    l.NameKind = wnBron;
    l.BronAlle = true;
    l.NameCaption = "[Bronnaam1]";
    l.DateCaption = "[StartDatum]";
    l.DateField = true;
    l.StartOfYear = true;
  } else if (w >= 18 && w <= 23) {
    l.Date = l.DateField = true;
    l.DateCaption = "(Datum)";
  }
  l.SyntaxLine = CatalogueSyntax(w);
  l.HelpLine = CatalogueHelp(w);
  return l;
}

// Above 0, all three date flags are set anew, so none lingers from an earlier choice: 106 has
// "Jaar" in its syntax and gives the year selector. With 0, the date part that WizardLayout set
// for function 30 stays.
void WizardSubLayout(TWizardLayout& l, int w, int s) {
  if (s > 0) {
    const std::string sub = CatalogueSyntax(s);
    l.YearSelector = sub.find("Jaar") != std::string::npos;
    l.MonthList = sub.find("Maand") != std::string::npos;
    l.DateField = !l.YearSelector && !l.MonthList;
    l.DateCaption = l.DateField ? "[Datum]" : l.MonthList ? "[Maand][Jaar]" : "[Jaar]";
  }
  l.SyntaxLine = CatalogueSyntax(w) + CatalogueSyntax(s);
  l.HelpLine = CatalogueHelp(w) + "/" + CatalogueHelp(s);
}

// With source Kas and year 2024, Bron["Bronnaam"].Budget["Jaar"] becomes Bron[Kas].Budget[2024].
// The quotes belong to each placeholder, so "Datum" does not match inside "StartDatum".
std::string WizardFormulaText(const TWizardChoices& ch) {
  const int w = ch.Function;
  std::string t = ch.SyntaxLine;
  if (w == 50) t = "ALS(";
  if (w == 51) t = "Afronden(";
  if (w == 52) t = "Geheel(";
  // The prompts shown before a range is chosen start with a blank; the test keeps them out of the
  // formula.
  if (WizardIsRangeFunction(w) && !ch.RangeCaption.empty() && ch.RangeCaption[0] != ' ')
    WizardFill(t, "\"Cel1\",\"Cel2\"", ch.RangeCaption);
  if (WizardIsVanNaar(w)) {
    WizardFill(t, "\"Bronnaam1\"", ch.BronAlle ? kWizardAlle : ch.Bron);
    WizardFill(t, "\"Bronnaam2\"", ch.Bron2Alle ? kWizardAlle : ch.Bron2);
  } else if (!ch.Bron.empty()) {
    WizardFill(t, "\"Bronnaam\"", ch.Bron);
  }
  if (w == 30) WizardFill(t, "\"Van/Naar/Saldo\"", ch.SubText);
  WizardFill(t, "\"Groepnaam\"", ch.Groep);
  WizardFill(t, "\"Belfondsnaam/code\"", ch.Belfonds);
  WizardFill(t, "\"Formulenaam\"", ch.Formule);
  if (ch.Huidig) {
    WizardFill(t, "\"Jaar\"", "HJaar");
    WizardFill(t, "\"StartDatum\"", "HDatum");
    WizardFill(t, "\"Datum\"", "HDatum");
    WizardFill(t, "\"Maand\"", "HMaand");
  } else {
    WizardFill(t, "\"Jaar\"", std::to_string(ch.Year));
    WizardFill(t, "\"StartDatum\"", WizardDateText(ch.Date));
    WizardFill(t, "\"Datum\"", WizardDateText(ch.Date));
    WizardFill(t, "\"Maand\"", std::to_string(ch.Month));
  }
  WizardFill(t, "\"EindDatum\"", ch.Huidig2 ? std::string("HDatum") : WizardDateText(ch.EndDate));
  return t;
}

}  // namespace kv
