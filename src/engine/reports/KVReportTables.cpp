/*
 * Holds the messages and function descriptions of the report language as constant rows and looks
 * them up by number. An error code and its detail go into GetErrorText, which picks the row and
 * fills in the detail; the catalogue's syntax and help go through one shared search, and both
 * tables can also be read whole as spans. The rows do not change at run time, so the lookups need
 * no call order and share no mutable state. An unknown number gives empty text, not an exception.
 */
#include "engine/reports/KVReportTables.h"

#include <array>

#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace {

// The code in a row is the key, not its position: code 5 stands in the fourth row, since 4 is not
// used. A new row needs a unique code and a raised array size; one row too many does not compile,
// but a size larger than the rows would add entries with code 0 and a null message. Code has eight
// bits, so the compiler refuses a constant above 255 in these braces. Code 0 must stay out,
// because it marks a cell without an error.
constexpr std::array<TReportError, 87> kReportErrorRows = {{
    {1, "Ongelijk aantal open en sluit haakjes"},
    {2, "Onbekende functie: $ERR$"},
    {3, "Onbekende error"},
    {5, "Cel $ERR$ bevat geen getal, maar wordt wel gebruikt in een formule"},
    {6, "2 operators na elkaar of operator aan het begin of einde van formule"},
    {7, "Delen door 0"},
    {8, "Onverwachte Error in Berekeningsroutine"},
    {9, "Lege formule"},
    {10, "Foutief formaat Bron-functie, verwacht formaat \"bron[bronnaam].subfunctie[datum/jaar]\""},
    {11, "Bron \"$ERR$\" niet gevonden in boekhouding"},
    {12, "Fout in Bron-TKSaldo subfunctie ($ERR$)"},
    {13, "Fout in Bron-Startsaldo subfunctie ($ERR$)"},
    {14, "Fout in Bron-Eindsaldo subfunctie ($ERR$)"},
    {15, "Fout in Bron-Inkomsten subfunctie ($ERR$)"},
    {16, "Fout in Bron-Uitgaven-subfunctie ($ERR$)"},
    {17, "Fout in Bron-Budget subfunctie ($ERR$)"},
    {18, "Fout in Bron-Saldo subfunctie ($ERR$)"},
    {19, "Onbekende Bron subfunctie \"$ERR$\""},
    {20, "Foutief formaat Groep-functie, verwacht formaat \"groep[groepnaam].subfunctie[datum/jaar]\"."},
    {21, "Groep \"$ERR$\" niet gevonden in boekhouding en/of boekjaar"},
    {23, "Fout in Groep-subfunctie Startsaldo, Eindsaldo, Inkomsten of Uitgaven ($ERR$)"},
    {28, "Fout in Groep-subfunctie TKSaldo of Saldo subfunctie ($ERR$)"},
    {29, "Onbekende Groep subfunctie \"$ERR$\""},
    {31, "Foutieve dag in Datum-functie ($ERR$)"},
    {32, "Foutieve maand in Datum-functie ($ERR$)"},
    {33, "Foutief jaar in Datum-functie ($ERR$)"},
    {34, "Ongeldige datum in Datum-functie ($ERR$)"},
    {35, "Oneven aantal Quotes (\")"},
    {36, "Functie niet toegestaan met tekst (strings)"},
    {40, "Foutief formaat Belfonds-functie, verwacht formaat \"belfonds[Belfondsnaam].subfunctie[datum/jaar]\"."},
    {41, "Beleggingsfonds \"$ERR$\" niet gevonden in boekhouding"},
    {43, "Fout in Belfonds-subfunctie Startsaldo, Eindsaldo, Inkomsten of Uitgaven ($ERR$)"},
    {48, "Fout in Belfonds-subfunctie Saldo, Aantaand of Koers subfunctie ($ERR$)"},
    {49, "Onbekende Belfonds subfunctie \"$ERR$\""},
    {50, "Foutief formaat VanNaar-functie, verwacht formaat \"VanNaar[Bronnaam1,Bronnaam2,Startdatum,Einddatum]"},
    {51, "...VanNaar functie: Bron \"$ERR$\" niet gevonden in boekhouding"},
    {52, "...VanNaar functie: Foutieve datum: \"$ERR$\""},
    {53, "...VanNaar functie: Bron1=alle en Bron2=alle, deze combinatie is niet toegestaan"},
    {54, "Foutief formaat GroepVanNaar-functie, verwacht formaat \"GroepVanNaar[Groepnaam,[\"van\"/\"naar\"/\"saldo\"],Startdatum,Einddatum]"},
    {55, "...GroepVanNaar functie: Groep \"$ERR$\" niet gevonden in boekhouding"},
    {60, "Foutief formaat Formule-functie, verwacht formaat \"Formule[Formulenaam].subfunctie[datum/jaar]\"."},
    {61, "Formule \"$ERR$\" niet gevonden in boekhouding"},
    {63, "Fout in Formule-subfunctie Jaar ($ERR$)"},
    {68, "Fout in Formule-subfunctie OpDatum ($ERR$)"},
    {69, "Onbekende Formule-subfunctie \"$ERR$\""},
    {81, "Bron-functie: Cel bevat geen Bronnaam ($ERR$)"},
    {82, "Groep-functie: Cel bevat geen Groepnaam ($ERR$)"},
    {83, "Belfond-functie: Cel bevat geen Belfondsnaam ($ERR$)"},
    {84, "VanNaar-functie: Cel bevat geen Bronnaam ($ERR$)"},
    {85, "Formule-functie: Cel bevat geen Formulenaam ($ERR$)"},
    {86, "GroepVanNaar-functie: Cel bevat geen Groepnaam ($ERR$)"},
    {90, "Datum buiten bereik boekhouding"},
    {91, "Jaar buiten bereik boekhouding"},
    {92, "Maand: getal tussen 1 en 12 verwacht"},
    {101, "SOM functie: Foutieve verwijzing \"$ERR$\""},
    {102, "GEM functie: Foutieve verwijzing \"$ERR$\""},
    {103, "MIN functie: Foutieve verwijzing \"$ERR$\""},
    {104, "MAX functie: Foutieve verwijzing \"$ERR$\""},
    {105, "AANTAL functie: Foutieve verwijzing \"$ERR$\""},
    {106, "STDEV functie: Foutieve verwijzing \"$ERR$\""},
    {111, "SOM functie: Cel $ERR$ bevat een foutieve formule/error"},
    {112, "GEM functie: Cel $ERR$ bevat een foutieve formule/error"},
    {113, "MIN functie: Cel $ERR$ bevat een foutieve formule/error"},
    {114, "MAX functie: Cel $ERR$ bevat een foutieve formule/error"},
    {115, "AANTAL functie: Cel $ERR$ bevat een foutieve formule/error"},
    {116, "STDEV functie: Cel $ERR$ bevat een foutieve formule/error"},
    {120, "JAAR functie: Fout in datum ($ERR$)"},
    {121, "MAAND functie: Fout in datum ($ERR$)"},
    {122, "DAG functie: Fout in datum ($ERR$)"},
    {123, "WEEK functie: Fout in datum ($ERR$)"},
    {124, "DAGVDWEEK functie: Fout in datum ($ERR$)"},
    {130, "$Maandnaam functie: Getal of verwijzing verwacht"},
    {131, "$Maandnaam functie: Getal tussen de 1 en 12 verwacht"},
    {132, "$Dagnaam functie: Getal of verwijzing verwacht"},
    {133, "$Dagnaam functie: Getal tussen de 1 en 7 verwacht"},
    {150, "Fout in Bron BudgetPerMaandBron subfunctie ($ERR$)"},
    {151, "Fout in Bron GemSaldo subfunctie ($ERR$)"},
    {152, "Fout in Bron InkomstenPerMaandBron subfunctie ($ERR$)"},
    {153, "Fout in Bron UitgavenPerMaandBron subfunctie ($ERR$)"},
    {160, "Fout in Lijst functie. Ongeldige mode (0 t/m 4)"},
    {161, "Fout in Lijst functie. Ongeldig jaartal"},
    {162, "Fout in Lijst functie. Ongeldige actieve link (0 of 1)"},
    {163, "Fout in Lijst functie. Ongeldige brontype/groepnaam"},
    {170, "ALS functie: Geen of onbekende operator in $ERR$ (Toegestaan: <, <=, =, <>, >, >=)"},
    {171, "ALS functie: Formule in verwijzing ($ERR$) niet berekend. (mogelijke kringverwijzing?)"},
    {172, "ALS functie: Onbekende functie $ERR$. Plaats tekst tussen quotes: \"\""},
    {199, "$ERR$ bevat een error of is een kringverwijzing"},
}};

// A sub-function's code is its function's number times 100 plus a small number: Formule is 15 and
// has 1500 and 1501. The wizard collects sub-functions by that range, so a code outside it is not
// offered under its function. Words between double quotes in Syntax are placeholders that
// WizardFormulaText replaces, quotes included; a new word needs a matching fill there or it stays
// in the formula. WizardSubLayout also searches a sub-function's syntax for "Jaar" and "Maand" to
// choose the input fields, so renaming these changes the panel.
constexpr std::array<TReportFunctionEntry, 59> kReportCatalogueRows = {{
    {1, "Bron", "Bron[\"Bronnaam\"]", "Saldo's van een bron"},
    {2, "Groep", "Groep[\"Groepnaam\"]", "Saldo's van een groep"},
    {3, "Belfonds", "Belfonds[\"Belfondsnaam/code\"]", "Saldo's of aantal aandelen van een belfonds"},
    {4, "Som", "Som(\"Cel1\",\"Cel2\")", "De som van alle getallen in het gebied van cel1 t/m cel2"},
    {5, "Gem", "Gem(\"Cel1\",\"Cel2\")", "Het gemiddelde van alle getallen in het gebied van cel1 t/m cel2"},
    {6, "Min", "Min(\"Cel1\",\"Cel2\")", "Het minumum van alle getallen in het gebied van cel1 t/m cel2"},
    {7, "Max", "Max(\"Cel1\",\"Cel2\")", "Het maximum van alle getallen in het gebied van cel1 t/m cel2"},
    {8, "Aantal", "Aantal(\"Cel1\",\"Cel2\")", "Het aantal cellen met getallen in het gebied van cel1 t/m cel2"},
    {9, "Datum", "Datum(HDag,HMaand,HJaar)", "De datum als getal (HDag, HMaand, HJaar: Huidige dag, maand, jaar)"},
    {10, "VanNaar", "VanNaar[\"Bronnaam1\",\"Bronnaam2\",\"StartDatum\",\"EindDatum\"]", "Geeft het totaalbedrag dat is overgeschreven van bron1 naar bron2"},
    {11, "MinVanNaar", "MinVanNaar[\"Bronnaam1\",\"Bronnaam2\",\"StartDatum\",\"EindDatum\"]", "Geeft het laagste bedrag dat is overgeschreven van bron1 naar bron2"},
    {12, "MaxVanNaar", "MaxVanNaar[\"Bronnaam1\",\"Bronnaam2\",\"StartDatum\",\"EindDatum\"]", "Geeft het hoogste bedrag dat is overgeschreven van bron1 naar bron2"},
    {13, "GemVanNaar", "GemVanNaar[\"Bronnaam1\",\"Bronnaam2\",\"StartDatum\",\"EindDatum\"]", "Geeft het gemiddelde bedrag dat is overgeschreven van bron1 naar bron2"},
    {14, "AantalVanNaar", "AantalVanNaar[\"Bronnaam1\",\"Bronnaam2\",\"StartDatum\",\"EindDatum\"]", "Geeft het aantal overschrijvingen bron1 naar bron2"},
    {15, "Formule", "Formule[\"Formulenaam\"]", "Geeft het resultaat van een formule"},
    {16, "StDev", "StDev(\"Cel1\",\"Cel2\")", "De standaard deviatie van alle getallen in het gebied van cel1 t/m cel2"},
    {17, "StDevVanNaar", "StDevVanNaar[\"Bronnaam1\",\"Bronnaam2\",\"StartDatum\",\"EindDatum\"]", "Geeft de standaard deviatie van alle bedragen van bron1 naar bron2"},
    {18, "Week", "Week(\"Datum\")", "Geeft het weeknummer van de datum"},
    {19, "DagVDWeek", "DagVDWeek(\"Datum\")", "Geeft de dag van de week (1=Maandag)"},
    {20, "Dag", "Dag(\"Datum\")", "Geeft de dag van de datum"},
    {21, "Maand", "Maand(\"Datum\")", "Geeft de maand van de datum"},
    {22, "Jaar", "Jaar(\"Datum\")", "Geeft het jaar van de datum"},
    {30, "GroepVanNaar", "GroepVanNaar[\"Groepnaam\",\"Van/Naar/Saldo\",\"StartDatum\",\"EindDatum\"]", "Geeft het totaalbedrag dat is overgeschreven van groep1 naar groep2"},
    {50, "ALS", "ALS(Cel1 < Cel2,\"waar\",\"onwaar\")", "Test vergelijking tussen cel1 en cel2"},
    {51, "Afronden", "Afronden(Getal,Decimalen)", "Getal afronden op gegegeven aantal decimalen"},
    {52, "Geheel", "Geheel(Getal,Decimalen)", "Getal afkappen op gegeven aantal decimalen"},
    {100, "Saldo", ".Saldo[\"Datum\"]", "Het saldo op datum"},
    {101, "TKSaldo", ".TKSaldo[\"Datum\"]", "Het voorspelde toekomstige saldo op datum"},
    {102, "Startsaldo", ".StartSaldo[\"Jaar\"]", "Het startsaldo in het jaar"},
    {103, "Eindsaldo", ".EindSaldo[\"Jaar\"]", "Het eindsaldo in het jaar"},
    {104, "Inkomsten", ".Inkomsten[\"Jaar\"]", "De inkomsten in het jaar"},
    {105, "Uitgaven", ".Uitgaven[\"Jaar\"]", "De uitgaven in het jaar"},
    {106, "Budget", ".Budget[\"Jaar\"]", "Het budget in het jaar"},
    {107, "GemSaldo", ".Gemsaldo[\"Jaar\"]", "Het gemiddelde saldo in het jaar"},
    {108, "BudgetPerMaand", ".BudgetPerMaand[\"Maand\"][\"Jaar\"]", "Het budget in de opgegeven maand"},
    {109, "InkomstenPerMaand", ".InkomstenPerMaand[\"Maand\"][\"Jaar\"]", "De inkomsten in de opgegeven maand"},
    {110, "UitgavenPerMaand", ".UitgavenPerMaand[\"Maand\"][\"Jaar\"]", "De uitgaven in de opgegeven maand"},
    {200, "Saldo", ".Saldo[\"Datum\"]", "Het saldo op datum"},
    {201, "TKSaldo", ".TKSaldo[\"Datum\"]", "Het voorspelde toekomstige saldo op datum"},
    {202, "Startsaldo", ".StartSaldo[\"Jaar\"]", "Het startsaldo in het jaar"},
    {203, "Eindsaldo", ".EindSaldo[\"Jaar\"]", "Het eindsaldo in het jaar"},
    {204, "Inkomsten", ".Inkomsten[\"Jaar\"]", "De inkomsten in het jaar"},
    {205, "Uitgaven", ".Uitgaven[\"Jaar\"]", "De uitgaven in het jaar"},
    {206, "GemSaldo", ".Gemsaldo[\"Jaar\"]", "Het gemiddelde saldo in het jaar"},
    {300, "Saldo", ".Saldo[\"Datum\"]", "Het saldo op datum"},
    {301, "Startsaldo", ".StartSaldo[\"Jaar\"]", "Het startsaldo in het jaar"},
    {302, "Eindsaldo", ".EindSaldo[\"Jaar\"]", "Het eindsaldo in het jaar"},
    {303, "Inkomsten", ".Inkomsten[\"Jaar\"]", "De inkomsten in het jaar"},
    {304, "Uitgaven", ".Uitgaven[\"Jaar\"]", "De uitgaven in het jaar"},
    {306, "Koers", ".Koers[\"Datum\"]", "De koers van het beleggingsfonds op datum"},
    {307, "AantAand", ".AantAand[\"Datum\"]", "Het aantal aandelen in het beleggingsfonds op datum"},
    {308, "Aankopen", ".Aankopen[\"Jaar\"]", "Het totaal aan aandelen aankopen in het jaar"},
    {309, "Verkopen", ".Verkopen[\"Jaar\"]", "Het totaal aan aandelen verkopen in het jaar"},
    {310, "Dividend", ".Dividend[\"Jaar\"]", "Het totaal aan dividend in het jaar"},
    {311, "Kosten", ".Kosten[\"Jaar\"]", "Het totaal aan kosten in het jaar"},
    {312, "Koerscorrectie", ".KoersCorrectie[\"Jaar\"]", "Het totaal aan koerscorrecties in het jaar"},
    {313, "Transactiekosten", ".Transactiekosten[\"Jaar\"]", "Het totaal aan kosten voor aandelen aan- en verkopen in het jaar"},
    {1500, "Datum", ".OpDatum[\"Datum\"]", "Formule uit huidig boekjaar op datum"},
    {1501, "Jaar", ".Jaar[\"Jaar\"]", "Formule uit boekjaar jaar"},
}};

// Gives the address of the first row with this code. The pointer refers to the constant table, so
// it stays valid for the whole run and must not be freed. A search by name would be ambiguous:
// "Saldo" stands under 100, 200 and 300.
const TReportFunctionEntry* FindCatalogueEntry(int32_t code) {
  // The loop variable has to be a reference: with a copy, the address returned below would be that
  // of a local that no longer exists after the return.
  for (const TReportFunctionEntry& e : kReportCatalogueRows)
    if (e.Code == code) return &e;
  // Null is an ordinary answer here, because the wizard passes 0 for VAN, NAAR and SALDO. A caller
  // must test for it before reading a field.
  return nullptr;
}

}  // namespace

// The span is a view of the array, not a copy. The array has static storage, so a caller may keep
// the span, and its const elements cannot be changed through it.
std::span<const TReportError> ReportErrorTable() { return kReportErrorRows; }

// Functions and sub-functions come in one list, so a caller has to filter on Code, as
// WizardSortedEntries does. That function builds a std::string from the Name of each row it
// selects, so a name must not be null; a zero-filled row at the end would fall in the range 0 to
// 99 that WizardFunctions asks for.
std::span<const TReportFunctionEntry> FunctionCatalogue() { return kReportCatalogueRows; }

// Code 5 with detail "B12" gives "Cel B12 bevat geen getal, maar wordt wel gebruikt in een
// formule". Code 7 has no "$ERR$" in its message, so the detail is not used and the text stays
// "Delen door 0".
std::string GetErrorText(uint8_t code, const std::string& detail) {
  const char* message = nullptr;
  // The loop has no break, so with a duplicate code the last row would win, whereas
  // FindCatalogueEntry takes the first. Unique codes keep that difference from showing.
  for (const TReportError& e : kReportErrorRows)
    if (e.Code == code) message = e.Message;
  // Must come before the replacement, which needs a real text to work on. Code 0 of a cell without
  // an error also ends here.
  if (message == nullptr) return {};
  // An empty detail leaves a gap instead of the marker: code 2 then reads "Onbekende functie: "
  // with nothing behind the colon.
  return ReplaceTextNoCase(message, "$ERR$", detail);
}

// The empty string for an unknown code lets WizardSubLayout append the result without a test: for
// function 30 with sub-function 0 the line is simply the syntax of function 30.
std::string CatalogueSyntax(int32_t code) {
  const TReportFunctionEntry* e = FindCatalogueEntry(code);
  return e ? e->Syntax : std::string();
}

// Each row has a help text, so an empty result means that the code is unknown. The caller gets its
// own string and may change it without touching the table.
std::string CatalogueHelp(int32_t code) {
  const TReportFunctionEntry* e = FindCatalogueEntry(code);
  return e ? e->Help : std::string();
}

}  // namespace kv
