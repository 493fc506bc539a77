// The new-book wizard without its window: the wizard data files of standard groups and
// sources, the table of accounts the user enters, the choices of the later pages, and the
// building of the first book year (sources, groups, pictures, the worksheet layout, the ribbon
// functions and the standard import labels) into a new current book.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/records/KVFontRecord.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/platform/KVCanvas.h"
#include "engine/storage/KVOpenBook.h"

namespace kv {

constexpr int kWizMaxGroepen = 23;
constexpr int kWizMaxBronnen = 30;
constexpr int kWizMaxRekeningen = 20;
constexpr int kWizDataFiles = 3;
constexpr int kWizLastExpenseColumnGroup = 12;  // groups after it go to the second sub-page

// The kinds of book the data files hold: 1 "Gedetailleerd", 2 "Eenvoudig", 3 "Gemiddeld".
inline constexpr std::array<const char*, kWizDataFiles> kWizTypeNamen = {"Gedetailleerd", "Eenvoudig", "Gemiddeld"};
constexpr int kWizTypeGedetailleerd = 1;
constexpr int kWizTypeGemiddeld = 3;

// "WZDAT" + n + ".DAT".
std::string WizDataFileName(int n);
// The standard labels of each kind: "KVStandaardIL.txt", "KVStandaardIL2.txt", "KVStandaardIL3.txt".
std::string WizLabelFileName(int n);

// One group of a wizard data file with its sources.
struct TWizGroep {
  std::string Naam;  // at most 40 characters
  std::array<std::string, kWizMaxBronnen> BronNamen;
  int32_t BronCount = 0;
  bool Aangevinkt = false;
  std::array<bool, kWizMaxBronnen> BronAangevinkt{};
  uint8_t Groeptype = 0;
  std::array<uint8_t, kWizMaxBronnen> Brontype{};
  std::string Plaatje;  // picture file relative to the picture folder, at most 30 characters
};

// The groups read from a data file; entries 1..Count (entry 0 stays empty).
struct TWizGroepTabel {
  std::array<TWizGroep, kWizMaxGroepen + 1> Groepen;
  int Count = 0;
  // The groups before the first group of type 2 ("Uitgaven"): the income column.
  int InkomstenCount = 0;
};

// Reads "WZDAT<n>.DAT" of `settingsFolder` (Windows-1252, one item a line, empty lines
// skipped). A missing file or a line that breaks the rules (a source or picture before the
// first group, more than 23 groups or 30 sources in a group, a group line without its type
// digit) is reported and leaves the groups read until then. False after such an error.
bool LoadItems(const std::string& settingsFolder, int n, TWizGroepTabel& table);

// The next (dir 1) or previous (dir -1) ticked group from `from`; 0 when there is none.
int NextTickedGroep(const TWizGroepTabel& table, int from, int dir);

// --- Accounts ---------------------------------------------------------------------------------

struct TWizRekening {
  bool Used = false;
  std::string Naam;
  double Saldo = 0;  // euro; a loan holds minus its amount
  int64_t Nummer = 0;
  std::string NummerTekst;  // the account number as typed
  bool Lening = false;
};

// Entries 1..20 (entry 0 stays empty).
using TWizRekeningen = std::array<TWizRekening, kWizMaxRekeningen + 1>;

// Empties the table; entry 1 is used and named "Bankrekening".
void ClearWizRekeningen(TWizRekeningen& rekeningen);

// What the account page shows of one entry.
struct TWizRekeningVelden {
  std::string Naam;
  std::string Nummer;
  std::string Bedrag;  // in the currency of the field
  bool Lening = false;
};

// The fields of entry `nr`; an entry not yet used shows "Bankrekening nr." + nr, no number,
// zero in the user's number format ("0,00") and a bank account.
TWizRekeningVelden ShowWizRekening(const TWizRekeningen& rekeningen, int nr, bool euro, const Session& session);

// A new entry the user has not touched: its name still holds "Bankrekening nr.", no number
// and a zero ("0,00", or "0.00"). It is never stored: moving over it leaves no account behind.
bool IsUntouchedWizRekening(const TWizRekeningVelden& velden);

// The caption of the wizard's account field; a refused account is refused by this name.
inline constexpr const char* kWizRekNrField = "Rekeningnummer";

// Stores the fields in entry `nr` after checking the account (AccountFieldRefusal: an IBAN, an
// account number or an account written as text, which keeps number 0) and the amount (each
// refusal shows its message and leaves the entry as it was). A loan is kept as minus its
// amount; an amount in guilders is taken to whole guilder cents and converted to euro.
bool StoreWizRekening(TWizRekeningen& rekeningen, int nr, const TWizRekeningVelden& velden, bool euro,
                      const Session& session);

// The warning, as the field is left, when an account text that looks like an IBAN is refused
// (AccountFieldRefusal, by the field's name: an account written as text is none). False when the
// warning was shown.
bool CheckWizIBAN(const std::string& text);

// --- Looks --------------------------------------------------------------------------------------

// Income, expense and account buttons, the worksheet, the button font, the sub-button font.
struct TWizKleurenschema {
  int32_t Inkomsten;
  int32_t Uitgaven;
  int32_t Rekeningen;
  int32_t Achtergrond;
  int32_t ButtonFont;
  int32_t SubButtonFont;
};
inline constexpr std::array<TWizKleurenschema, 5> kWizKleurenschemas = {{
    {0x809180, 0x808091, 0x808080, 0xC0C0C0, 0x00FFFF, 0xFFFFFF},
    {0x008000, 0x000080, 0x008080, 0xDCDCBA, 0x00FFFF, 0xFFFFFF},
    {0x4B6E4B, 0x4B4B6E, 0x804000, 0x808080, 0x00FFFF, 0xFFFFFF},
    {0xC0C0C0, 0xC0C0C0, 0x808080, 0xE1E1E1, 0x800000, 0x000000},
    {0xBECABE, 0xBEBECA, 0xC0C0C0, 0xE1E1E1, 0x800000, 0x000000},
}};

// The look chosen on the "Uiterlijk" page: the three sample buttons and the worksheet.
struct TWizUiterlijk {
  int32_t InkomstenKleur = 0;
  int32_t UitgavenKleur = 0;
  int32_t RekeningKleur = 0;
  int32_t Achtergrond = 0;
  FontRecord ButtonFont;   // the button's name
  FontRecord BedragFont;   // the amounts
  FontRecord SubFont;      // the member lines
  uint8_t ButtonStijl = 1;     // 1..3
  uint8_t SubButtonStijl = 1;  // 1..4
  bool Plaatjes = false;       // "Gebruik Plaatjes"
};

// Colour scheme 1..5 applied to the look.
void ApplyWizKleurenschema(TWizUiterlijk& look, int schema);

// The look the wizard starts with: the fonts of the defaults file, styles 1 and scheme 1.
TWizUiterlijk WizStartUiterlijk(const TOpties& defaults);
// The button style of a year as the defaults file resets it: what the sample buttons start from.
TYearButtonStyle WizStartStyle(const TOpties& defaults);

// The ribbon functions of the "Functionaliteit" page, in the order of the page.
constexpr int kWizFuncties = 8;
extern const std::array<const char*, kWizFuncties> kWizFunctieCaptions;

// Everything the pages after the accounts decide.
struct TWizKeuzes {
  int Type = kWizTypeGemiddeld;  // the data file read
  bool VermogenGroep = true;     // "Maak groep voor "Vermogen""
  TWizUiterlijk Uiterlijk;
  std::array<bool, kWizFuncties> Functies{true, false, false, false, false, false, false, false};
  std::string Naam = "Boekhouding";  // the new book's name, without ".KVD"
  int Boekjaar = 0;
  bool StandaardLabels = true;  // "Standaard importeerlabels en rekeningnummers gebruiken"
  bool BronTypeMode = true;     // the source-type mode of the worksheet
};

// --- Building the book -----------------------------------------------------------------------

// What a worksheet button would show, for measuring it as the sample buttons draw.
struct TWizButtonInhoud {
  std::string Naam;
  std::vector<std::string> Regels;  // member lines of a main group
  double Bedrag = 0;
  std::string Plaatje;  // picture file name; "" for none
};
// The size the button takes on the worksheet, in pixels at 96 per inch.
using TWizMeasure = std::function<TSize(const TWizButtonInhoud& inhoud)>;

// Where the buttons of the new year ended up.
struct TWizLayout {
  int Breedte = 1790;
  int Hoogte = 990;
};

enum class TWizCloseResult { KeepOpen, Built, Failed };

// The wizard's close with "OK": asks before an existing book of the name is replaced ("Nee"
// keeps the wizard open), makes the new empty book current in the data folder and builds its
// first year. A failure while building is reported and leaves the partly built book current.
TWizCloseResult WizardMaakBoekhouding(TOpenBookContext& ctx, const TWizGroepTabel& groepen,
                                      const TWizRekeningen& rekeningen, const TWizKeuzes& keuzes,
                                      const TWizMeasure& measure);

// Builds the year `keuzes.Boekjaar` into the current (empty) book; the layout of its buttons
// comes back. Throws on a year outside 1980..2050.
TWizLayout WizardBouwJaar(TOpenBookContext& ctx, const TWizGroepTabel& groepen, const TWizRekeningen& rekeningen,
                          const TWizKeuzes& keuzes, const TWizMeasure& measure);

}  // namespace kv
