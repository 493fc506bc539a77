/*
 * Turns the choices made in the bookkeeping wizard into the first year of a new book. LoadItems
 * reads a text file into the table of groups, and StoreWizRekening puts the typed accounts into
 * numbered slots. WizardMaakBoekhouding then starts the book, sets its year and calls
 * WizardBouwJaar, where one TWizBuilder adds sources and groups and gives each button its place.
 * Groups refer to sources by their number in the book, so a source has to be added before the
 * group that lists it. Groups and accounts count from 1, the sources within a wizard group from 0.
 */
#include "engine/storage/KVWizUnit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/KVRegional.h"
#include "engine/core/KVTextFile.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KV_ImpExpImportlabels.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kWizUnitModule = "KVWizUnit";
constexpr const char* kUntouchedName = "Bankrekening nr.";
constexpr const char* kUntouchedAmount = "0.00";
constexpr const char* kUntouchedAmountComma = "0,00";
constexpr const char* kPictureAccounts = "munten 2-32.png";
constexpr const char* kPictureVermogen = "munten-32.png";
constexpr int kSheetMaxWidth = 5000;
constexpr int kSheetMaxHeight = 3000;

// A line of a data file that breaks the rules.
struct TWizLineError : std::runtime_error {
  // The line number goes into the text itself, so the handler in LoadItems can report what() as it
  // is.
  TWizLineError(std::size_t lineNr, const std::string& what)
      : std::runtime_error("regel " + std::to_string(lineNr) + ": " + what) {}
};

bool WizUnitIsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes ",<digit>" and "=<tick>" out of a line's text; what remains is the name. Without a
// comma the type stays `type`; a tick of "1" ticks the item.
struct TWizItem {
  std::string Naam;
  bool HasType = false;
  uint8_t Type = 0;
  bool Aangevinkt = false;
};

// "Salaris,5=1" gives the name "Salaris", type 5 and a tick. The first comma counts as the type
// mark, so a name cannot hold one itself, and the type is a single digit 0..9.
TWizItem ParseItem(std::string text, std::size_t lineNr) {
  TWizItem item;
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    if (comma + 1 >= text.size() || !WizUnitIsDigit(text[comma + 1]))
      throw TWizLineError(lineNr, "na de komma hoort een cijfer");
    item.HasType = true;
    item.Type = static_cast<uint8_t>(text[comma + 1] - '0');
    text.erase(comma, 2);
  }
  // Searched after the type has been taken out, so the position fits the shortened text. A bare
  // "=" at the end is allowed: "Huur=" gives "Huur" without a tick, and erase stops at the end of
  // the text.
  const std::size_t is = text.find('=');
  if (is != std::string::npos) {
    item.Aangevinkt = is + 1 < text.size() && text[is + 1] == '1';
    text.erase(is, 2);
  }
  // Trimmed only now, because taking out the marks can leave blanks behind: "Huur ,6" is "Huur "
  // at this point.
  item.Naam = CutToShortString(Trim(text), 40);
  return item;
}

TFontBytes FontBytes(const FontRecord& font) {
  // Starts zeroed, so a byte that WriteFontRecord leaves alone has a fixed value.
  TFontBytes bytes{};
  WriteFontRecord(bytes.data(), font);
  return bytes;
}

// Appends a source of the wizard with its place and look in `year`; returns its number.
int AddWizBron(Book& book, int year, const std::string& naam, uint8_t brontype, uint8_t subPagina,
               const FontRecord& font, int32_t kleur) {
  WBronnen b;
  b.Naam = CutToShortString(naam, 40);
  b.Brontype = brontype;
  const int nr = book.Bronnen.Add(b);
  // The fields per year are set on the stored record, found by the number Add gave, and only in
  // the slot of `year`; the other years keep what a fresh WBronnen holds.
  WBronnen& added = book.Bronnen[nr];
  const std::size_t ys = static_cast<std::size_t>(YearSlot(year));
  added.SubPagina[ys] = subPagina;
  added.ButtonX[ys] = 10;
  // ButtonY is 16 bits wide. Source 7 gets 70; from source 3277 on, ten times the number would
  // pass 32767 and the limit is stored instead.
  added.ButtonY[ys] = static_cast<int16_t>(std::min(nr * 10, 32767));
  added.Startsaldo[ys] = 0;
  added.ButtonFont[ys] = FontBytes(font);
  added.AchtergrondKleur[ys] = kleur;
  return nr;
}

// Builds one year into the open book. It keeps references to all its arguments but the year, so
// they must outlive it. Build adds new sources and groups on every call and is therefore meant to
// run once per builder; SecondPage has its answer only afterwards.
class TWizBuilder {
public:
  TWizBuilder(TOpenBookContext& ctx, const TWizGroepTabel& groepen, const TWizRekeningen& rekeningen,
              const TWizKeuzes& keuzes, const TWizMeasure& measure)
      : ctx_(ctx),
        book_(ctx.file.book),
        groepen_(groepen),
        rekeningen_(rekeningen),
        keuzes_(keuzes),
        look_(keuzes.Uiterlijk),
        measure_(measure),
        year_(keuzes.Boekjaar) {}

  TWizLayout Build() {
    // Comes before the first use of Slot(), which indexes the tables per year; a year outside them
    // must not get that far.
    if (!IsTableYear(year_))
      throw std::out_of_range("boekjaar " + std::to_string(year_) + " ligt niet tussen 1980 en 2050");
    TOpties& o = book_.Opties;
    auto& entry = ctx_.file.tables.YearButtonStyles[Slot()];
    // The entry is read first and written back whole, so the style fields the wizard does not set
    // keep their values.
    TYearButtonStyle style = ReadYearButtonStyle(entry);
    style.ButtonStyle = look_.ButtonStijl;
    style.SubButtonStyle = look_.SubButtonStijl;
    style.ButtonColor = look_.RekeningKleur;
    style.AmountFont = look_.BedragFont;
    WriteYearButtonStyle(style, entry);

    // The income column: the groups before the first expense group.
    const int inkomsten = std::clamp(groepen_.InkomstenCount, 0, groepen_.Count);
    // The columns are filled from left to right, because each one starts where the width of the
    // one before it ends. With an income column 150 wide the accounts start at 150 + 20 = 170; if
    // these are 120 wide, the expense column counts 180 for them and starts at 170 + 180 + 20 =
    // 370.
    Column income{10};
    for (int g = 1; g <= inkomsten; ++g)
      if (groepen_.Groepen[static_cast<std::size_t>(g)].Aangevinkt) Stack(income, MakeGroep(g, 1, look_.InkomstenKleur));

    int pictureAccounts = 0, pictureVermogen = 0;
    if (look_.Plaatjes) {
      pictureAccounts = FindOrAddBitmap(book_, kPictureAccounts);
      pictureVermogen = FindOrAddBitmap(book_, kPictureVermogen);
    }

    // The accounts, then the group of all bank accounts and loans below them.
    Column accounts{income.width + 20};
    bool first = true;
    for (int k = 1; k <= kWizMaxRekeningen; ++k) {
      const TWizRekening& r = rekeningen_[static_cast<std::size_t>(k)];
      if (!r.Used) continue;
      const int bron = MakeRekening(r, pictureAccounts);
      TWizButtonInhoud inhoud{r.Naam, {}, r.Saldo, look_.Plaatjes ? kPictureAccounts : ""};
      const TPoint at = accounts.Stack(measure_(inhoud));
      WBronnen& b = book_.Bronnen[bron];
      // Replaces the provisional place from AddWizBron, now that the button has been measured.
      // Sources made by MakeGroep keep the provisional one.
      b.ButtonX[Slot()] = static_cast<int16_t>(at.X);
      b.ButtonY[Slot()] = static_cast<int16_t>(at.Y);
      // The first used slot, not necessarily slot 1, supplies the book's standard source and the
      // default bank account for imports. Without any used slot both options stay as they were.
      if (first) {
        o.Standardbron = bron;
        o.DefaultBankRekImportBron = bron;
        first = false;
      }
    }
    // Has to follow the loop above: MakeVermogen gathers the accounts and loans that are in the
    // book at that moment.
    if (keuzes_.VermogenGroep) Stack(accounts, MakeVermogen(pictureVermogen));

    // The expense column: from the first expense group up to group 12.
    Column expense{accounts.x + std::max(180, accounts.width) + 20};
    // With 15 groups of which 3 are income, groups 4..12 go into this column and 13..15 to the
    // second sub-page.
    const int lastOnFirstPage = std::min(groepen_.Count, kWizLastExpenseColumnGroup);
    for (int g = inkomsten + 1; g <= lastOnFirstPage; ++g)
      if (groepen_.Groepen[static_cast<std::size_t>(g)].Aangevinkt) Stack(expense, MakeGroep(g, 1, look_.UitgavenKleur));

    // The further groups on the second sub-page, in rows.
    TWizLayout layout;
    int x = 10, y = 5, rowHeight = 0, bottom = 0;
    // The larger of the two starts keeps an income group from being made twice: with 14 income
    // groups the rows begin at group 15, since 1..14 already stand in the income column.
    for (int g = std::max(kWizLastExpenseColumnGroup + 1, inkomsten + 1); g <= groepen_.Count; ++g) {
      if (!groepen_.Groepen[static_cast<std::size_t>(g)].Aangevinkt) continue;
      TPlaced p = MakeGroep(g, 2, look_.UitgavenKleur);
      // A row breaks when the button would pass the layout's width. The test on x lets a button
      // wider than the whole layout still take the start of a row, instead of leaving an empty row
      // above it.
      if (x > 10 && x + p.size.Width > layout.Breedte) {
        x = 10;
        y += rowHeight + 5;
        rowHeight = 0;
      }
      Place(p, x, y);
      x += p.size.Width + 20;
      rowHeight = std::max(rowHeight, p.size.Height);
      bottom = std::max(bottom, y + p.size.Height);
      secondPage_ = true;
    }

    // One height serves both sub-pages, so the lowest button of either decides. The width only
    // grows, and only for the expense column; the rows were already wrapped to fit the starting
    // width.
    layout.Hoogte = std::max({income.bottom, accounts.bottom, expense.bottom, bottom});
    if (expense.x + expense.width + 20 > layout.Breedte) layout.Breedte = expense.x + expense.width + 20;
    style.BackgroundColor = look_.Achtergrond;
    WriteYearButtonStyle(style, entry);
    return layout;
  }

  // A group went to the second sub-page.
  bool SecondPage() const { return secondPage_; }

private:
  // A new button waiting for its place.
  struct TPlaced {
    // The group's number in book_.Groepen. The group is stored before its place is known, and
    // Place finds it again by this number.
    int index = 0;
    TSize size;
  };

  // A column of buttons stacked from y = 5, five pixels apart.
  struct Column {
    int x = 0;
    int y = 5;
    int width = 0;
    int bottom = 0;
    // Two buttons of heights 40 and 60 land at y = 5 and y = 50. `bottom` is then 110, the real
    // lower edge, while `y` is 115 because it includes the gap for a next button.
    TPoint Stack(TSize size) {
      const TPoint at{x, y};
      width = std::max(width, size.Width);
      bottom = std::max(bottom, y + size.Height);
      y += size.Height + 5;
      return at;
    }
  };

  std::size_t Slot() const { return static_cast<std::size_t>(YearSlot(year_)); }

  void Place(const TPlaced& p, int x, int y) {
    WGroepen& g = book_.Groepen[p.index];
    g.ButtonX = static_cast<int16_t>(x);
    g.ButtonY = static_cast<int16_t>(y);
  }
  void Stack(Column& column, const TPlaced& p) {
    const TPoint at = column.Stack(p.size);
    Place(p, at.X, at.Y);
  }

  // A wizard group as a main group of the year with a new source for each ticked source.
  TPlaced MakeGroep(int index, uint8_t subPagina, int32_t kleur) {
    const TWizGroep& wg = groepen_.Groepen[static_cast<std::size_t>(index)];
    TOpties& o = book_.Opties;
    WGroepen g;
    g.Boekjaar = static_cast<uint16_t>(year_);
    g.Naam = CutToShortString(wg.Naam, 40);
    g.Groeptype = wg.Groeptype;
    g.SubPagina = subPagina;
    g.ButtonKleur = kleur;
    g.ButtonFont = FontBytes(look_.ButtonFont);
    g.SubFont = FontBytes(look_.SubFont);
    g.Hoofdgroep = 1;
    g.WeergevenAlsButton = 1;
    g.Dropdown = 0;
    // Takes the shortened name from the group, so the button is measured with the text that is
    // stored.
    TWizButtonInhoud inhoud{g.Naam, {}, 0, ""};
    if (look_.Plaatjes && !wg.Plaatje.empty()) {
      g.BitmapNummer = FindOrAddBitmap(book_, wg.Plaatje);
      inhoud.Plaatje = wg.Plaatje;
    }
    const int sources = std::clamp(wg.BronCount, 0, kWizMaxBronnen);
    for (int k = 0; k < sources; ++k) {
      const std::size_t ks = static_cast<std::size_t>(k);
      if (!wg.BronAangevinkt[ks]) continue;
      const int bron = AddWizBron(book_, year_, wg.BronNamen[ks], wg.Brontype[ks], subPagina, look_.ButtonFont,
                                  look_.InkomstenKleur);
      // Members are packed without gaps: if sources 0 and 2 are ticked and 1 is not, they become
      // Bronnr[0] and Bronnr[1]. AantalLeden is both the next free place and the count.
      g.Bronnr[static_cast<std::size_t>(g.AantalLeden++)] = static_cast<uint16_t>(bron);
      inhoud.Regels.push_back(book_.Bronnen[bron].Naam);
      // Upper case makes the comparison ignore how the data file writes the name. These two
      // sources become the import defaults; if several groups have one ticked, the last one made
      // wins, and without any the option keeps its value.
      const std::string upper = AnsiUpperCase(book_.Bronnen[bron].Naam);
      if (upper == "DIVERSE INKOMSTEN") o.DefaultVanBronImportBron = bron;
      if (upper == "DIVERSE UITGAVEN") o.DefaultNaarBronImportBron = bron;
    }
    // Added only now, when the member list is complete, because Add is given the finished local
    // record.
    const int nr = book_.Groepen.Add(g);
    return TPlaced{nr, measure_(inhoud)};
  }

  int MakeRekening(const TWizRekening& r, int picture) {
    // Types 1 (account) and 2 (loan) are the ones MakeVermogen looks for; another value here would
    // drop the account from that group.
    const int bron = AddWizBron(book_, year_, r.Naam, r.Lening ? 2 : 1, 1, look_.ButtonFont, look_.RekeningKleur);
    WBronnen& b = book_.Bronnen[bron];
    b.GekoppeldStartsaldo[Slot()] = 1;
    // Taken over with its sign: StoreWizRekening has already made the balance of a loan negative.
    b.Startsaldo[Slot()] = r.Saldo;
    b.IBANRekeningnummer = CutToShortString(r.NummerTekst, 35);
    b.Rekeningnummer = r.Nummer;
    b.BitmapNummer[Slot()] = picture;
    return bron;
  }

  // The group "Vermogen" of every bank account and loan, shown as a button without lines.
  TPlaced MakeVermogen(int picture) {
    WGroepen g;
    g.Boekjaar = static_cast<uint16_t>(year_);
    g.Naam = "Vermogen";
    g.Groeptype = 4;
    // Walks all sources in the book, not just the wizard's account slots, so a ticked group source
    // of type 1 or 2 made earlier is included as well. Once the member list is full, the remaining
    // accounts are left out.
    for (int s = 1; s <= book_.Bronnen.Count() && g.AantalLeden < WGroepen::kMaxLeden; ++s) {
      const uint8_t t = book_.Bronnen[s].Brontype;
      if (t == 1 || t == 2) g.Bronnr[static_cast<std::size_t>(g.AantalLeden++)] = static_cast<uint16_t>(s);
    }
    g.ButtonKleur = look_.RekeningKleur;
    g.ButtonFont = FontBytes(look_.ButtonFont);
    g.SubFont = FontBytes(look_.SubFont);
    g.BitmapNummer = look_.Plaatjes ? picture : 0;
    g.Hoofdgroep = 0;
    g.WeergevenAlsButton = 1;
    g.SubPagina = 1;
    // Loans count as negative, so the sum is a net amount: an account of 1500 and a loan of -1000
    // show 500. Only members in the list are added, which keeps the amount in line with the group.
    double total = 0;
    for (int k = 0; k < g.AantalLeden; ++k) {
      const WBronnen& b = book_.Bronnen[g.Bronnr[static_cast<std::size_t>(k)]];
      total += b.Startsaldo[Slot()];
    }
    const int nr = book_.Groepen.Add(g);
    return TPlaced{nr, measure_(TWizButtonInhoud{"Vermogen", {}, total, look_.Plaatjes ? kPictureVermogen : ""})};
  }

  TOpenBookContext& ctx_;
  Book& book_;
  const TWizGroepTabel& groepen_;
  const TWizRekeningen& rekeningen_;
  const TWizKeuzes& keuzes_;
  const TWizUiterlijk& look_;
  const TWizMeasure& measure_;
  const int year_;
  bool secondPage_ = false;
};

}  // namespace
}  // namespace detail

std::string WizDataFileName(int n) { return "WZDAT" + std::to_string(n) + ".DAT"; }

// The first type has no number in its file name, and anything below 1 falls back to it; type 2
// gives "KVStandaardIL2.txt".
std::string WizLabelFileName(int n) { return n <= 1 ? "KVStandaardIL.txt" : "KVStandaardIL" + std::to_string(n) + ".txt"; }

// A line with "#" opens a group, "$" names the picture of the latest group, and any other
// non-blank line is a source of that group. The first line that breaks a rule stops the reading:
// the error is reported and the result is false, with the groups read so far still in the table,
// so the table is complete only after true.
bool LoadItems(const std::string& settingsFolder, int n, TWizGroepTabel& table) {
  const std::string name = WizDataFileName(n);
  std::string fileName = FindFileIgnoringCase(settingsFolder, name);
  // When the folder search finds nothing, the plain name still gives the reading and the error
  // report a full path.
  if (fileName.empty()) fileName = settingsFolder + name;
  table.Count = 0;
  table.InkomstenCount = 0;
  bool expenseSeen = false;
  try {
    const std::vector<std::string> lines = ReadTextFileLines(fileName);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Counted before blank lines are skipped, so the number in an error matches what a text
      // editor shows.
      const std::size_t lineNr = i + 1;
      const std::string line = Trim(lines[i]);
      if (line.empty()) continue;
      if (line[0] == '#') {
        if (table.Count >= kWizMaxGroepen)
          throw detail::TWizLineError(lineNr, "meer dan " + std::to_string(kWizMaxGroepen) + " groepen");
        const detail::TWizItem item = detail::ParseItem(line.substr(1), lineNr);
        if (!item.HasType) throw detail::TWizLineError(lineNr, "groep zonder groeptype");
        // Raised before use, so groups start at 1 and element 0 stays unused. The line has been
        // parsed by then; a bad group line adds nothing.
        TWizGroep& g = table.Groepen[static_cast<std::size_t>(++table.Count)];
        // Clears what an earlier file left in this element, since the start of LoadItems resets
        // only the counts.
        g = TWizGroep{};
        g.Naam = item.Naam;
        g.Groeptype = item.Type;
        g.Aangevinkt = item.Aangevinkt;
        if (g.Groeptype == 2) expenseSeen = true;
        // Follows Count until the first group of type 2 and then stands still. Types 1, 1, 2, 1
        // give 2: the fourth group falls on the expense side whatever its own type.
        if (!expenseSeen) table.InkomstenCount = table.Count;
        continue;
      }
      if (table.Count == 0) throw detail::TWizLineError(lineNr, "bron of plaatje voor de eerste groep");
      TWizGroep& g = table.Groepen[static_cast<std::size_t>(table.Count)];
      if (line[0] == '$') {
        g.Plaatje = CutToShortString(Trim(line.substr(1)), 30);
        continue;
      }
      if (g.BronCount >= kWizMaxBronnen)
        throw detail::TWizLineError(lineNr, "meer dan " + std::to_string(kWizMaxBronnen) + " bronnen in groep " + g.Naam);
      const detail::TWizItem item = detail::ParseItem(line, lineNr);
      const std::size_t k = static_cast<std::size_t>(g.BronCount++);
      g.BronNamen[k] = item.Naam;
      // A source without a type of its own gets 6: "Huur=1" is a ticked source of type 6.
      g.Brontype[k] = item.HasType ? item.Type : 6;
      g.BronAangevinkt[k] = item.Aangevinkt;
    }
  } catch (const std::exception& e) {
    ReportError(ekRead, detail::kWizUnitModule, "LoadItems", e.what(), fileName, "Wizard data file");
    return false;
  }
  return true;
}

// Steps from `from`, which is not tested itself, in the direction of `dir` (1 or -1, never 0, or
// the loop would not move). With groups 2 and 5 ticked, going up from 0 gives 2, from 2 gives 5,
// and from 5 gives 0, meaning none. Starting at Count + 1 with -1 finds the last one.
int NextTickedGroep(const TWizGroepTabel& table, int from, int dir) {
  for (int g = from + dir; g >= 1 && g <= table.Count; g += dir)
    if (table.Groepen[static_cast<std::size_t>(g)].Aangevinkt) return g;
  return 0;
}

void ClearWizRekeningen(TWizRekeningen& rekeningen) {
  rekeningen.fill(TWizRekening{});
  // Slot 1 starts as used, so a wizard whose accounts were never touched still makes one account.
  // Element 0 is not used.
  rekeningen[1].Used = true;
  rekeningen[1].Naam = "Bankrekening";
}

TWizRekeningVelden ShowWizRekening(const TWizRekeningen& rekeningen, int nr, bool euro, const Session& session) {
  TWizRekeningVelden v;
  if (nr < 1 || nr > kWizMaxRekeningen) return v;
  const TWizRekening& r = rekeningen[static_cast<std::size_t>(nr)];
  if (!r.Used) {
    // The proposed name and the zero amount are what IsUntouchedWizRekening recognises; the texts
    // of the two have to stay in step.
    v.Naam = detail::kUntouchedName + std::to_string(nr);
    // Zero as the user writes amounts ("0,00").
    v.Bedrag = FloatToText2(0.0, session.Regional.UserFormatSettings);
    return v;
  }
  v.Naam = r.Naam;
  v.Nummer = r.NummerTekst;
  // A loan is entered and shown as the amount owed.
  v.Bedrag = FloatToText2(EuroToValuta(session, euro, r.Lening ? std::fabs(r.Saldo) : r.Saldo),
                          session.Regional.UserFormatSettings);
  v.Lening = r.Lening;
  return v;
}

// Accepts both decimal signs, because the zero was written with the user's own settings. The name
// need only contain the proposal, so any slot number fits; a typed account number or another
// amount, even "0", makes the entry count as touched.
bool IsUntouchedWizRekening(const TWizRekeningVelden& velden) {
  return velden.Naam.find(detail::kUntouchedName) != std::string::npos && velden.Nummer.empty() &&
         (velden.Bedrag == detail::kUntouchedAmount || velden.Bedrag == detail::kUntouchedAmountComma);
}

// Everything is checked and converted before the slot is written, so a false result leaves the
// stored account as it was.
bool StoreWizRekening(TWizRekeningen& rekeningen, int nr, const TWizRekeningVelden& velden, bool euro,
                      const Session& session) {
  if (nr < 1 || nr > kWizMaxRekeningen) return false;
  // The account is judged as the source editor judges it: the source made from this entry holds
  // what that editor would have stored (an account written as text keeps no number).
  if (const std::string refusal = AccountFieldRefusal(velden.Nummer, kWizRekNrField); !refusal.empty()) {
    ShowWarning(refusal);
    return false;
  }
  double amount = 0;
  if (!ReadNumberField(velden.Bedrag, {.Name = "Startsaldo"}, session.Regional.UserFormatSettings, amount))
    return false;
  // Rounded to cents in the currency the user typed, before the conversion; an amount typed in
  // euros is kept as read.
  if (!euro) amount = ValutaToEuro(session, false, Round2Decimals(amount));
  // A debt may be typed with or without a minus: 1000 and -1000 are both stored as -1000.
  // ShowWizRekening takes the sign off again.
  if (velden.Lening) amount = -std::fabs(amount);
  TWizRekening& r = rekeningen[static_cast<std::size_t>(nr)];
  r.Used = true;
  r.Naam = velden.Naam;
  r.Saldo = amount;
  r.NummerTekst = CutToShortString(Trim(velden.Nummer), 35);
  // Derived from the text as stored, after trimming and cutting, so number and text belong
  // together.
  r.Nummer = RekNrToNumber(r.NummerTekst);
  r.Lening = velden.Lening;
  return true;
}

// Judges only text that looks like an IBAN and lets everything else pass; StoreWizRekening puts
// any text through the same refusal test later.
bool CheckWizIBAN(const std::string& text) {
  if (!IsIBANAccount(text)) return true;
  const std::string refusal = AccountFieldRefusal(text, kWizRekNrField);
  if (refusal.empty()) return true;
  ShowWarning(refusal);
  return false;
}

// The order is fixed: caption i belongs to Functies[i], which WizardMaakBoekhouding assigns to the
// ribbon options by position. Moving a caption means moving its assignment too.
const std::array<const char*, kWizFuncties> kWizFunctieCaptions = {
    "Relaties (Relaties toekennen aan elke overschrijving. Overzichten met overschrijvingen, inkomsten en uitgaven "
    "per relatie)",
    "Formules (Eigen berekeningen met bron- en groepsaldo's uitvoeren en weergeven op een button)",
    "Beleggen (Beleggingen in beleggingsfondsen of obligaties bijhouden)",
    "Bezittingen (Lijst met bezittingen bijhouden; o.a. aanschafdatum, garantietermijn en restwaarde)",
    "Verbruik (Brandstofverbruik van auto's of motoren of Gas, elektra of waterverbruik per woning bijhouden)",
    "Budgetten (Inkomsten en uitgaven per bron budgetteren)",
    "Sparen (Kosten (hypotheek)leningen en toekomstige saldo's spaarrekeningen  berekenen)",
    "Digitale Documenten (Links naar digitale kopien van Contracten/Facturen/Aanslagen)",
};

TWizUiterlijk WizStartUiterlijk(const TOpties& defaults) {
  TWizUiterlijk look;
  look.ButtonFont = defaults.DefButFont;
  look.BedragFont = defaults.DefLine2Font_old;
  look.SubFont = defaults.DefSubFont;
  // Has to come after the fonts are copied, because the scheme sets the colour of the button and
  // sub fonts. The amount font keeps the colour from the defaults.
  ApplyWizKleurenschema(look, 1);
  return look;
}

TYearButtonStyle WizStartStyle(const TOpties& defaults) {
  // A temporary set of tables gets the defaults, and the first year is read from it, so the
  // wizard's starting style comes from the same routine that resets a book's styles.
  auto tables = std::make_unique<TBookTables>();
  ResetYearButtonStyles(*tables, defaults);
  return YearButtonStyleOf(*tables, kFirstTableYear);
}

void ApplyWizKleurenschema(TWizUiterlijk& look, int schema) {
  // Schemes count from 1; any other number leaves the look unchanged.
  if (schema < 1 || schema > static_cast<int>(kWizKleurenschemas.size())) return;
  const TWizKleurenschema& s = kWizKleurenschemas[static_cast<std::size_t>(schema - 1)];
  look.InkomstenKleur = s.Inkomsten;
  look.UitgavenKleur = s.Uitgaven;
  look.RekeningKleur = s.Rekeningen;
  look.Achtergrond = s.Achtergrond;
  look.ButtonFont.Color = s.ButtonFont;
  look.SubFont.Color = s.SubButtonFont;
}

TWizLayout WizardBouwJaar(TOpenBookContext& ctx, const TWizGroepTabel& groepen, const TWizRekeningen& rekeningen,
                          const TWizKeuzes& keuzes, const TWizMeasure& measure) {
  detail::TWizBuilder builder(ctx, groepen, rekeningen, keuzes, measure);
  TWizLayout layout = builder.Build();
  Book& book = ctx.file.book;
  // The second sub-page needs a name to exist; it has one whenever a group stands on it.
  if (builder.SecondPage()) book.SubPagNames[static_cast<std::size_t>(YearSlot(keuzes.Boekjaar))][1] = "Overige";
  if (keuzes.StandaardLabels) {
    const std::string labels = WizLabelFileName(keuzes.Type);
    std::string file = FindFileIgnoringCase(ctx.folders.GrafOptFolder, labels);
    if (file.empty()) file = ctx.folders.GrafOptFolder + labels;
    ImportIL(book, file, TILFlags{}, true, true, false);
  }
  return layout;
}

// Declining to overwrite gives KeepOpen before anything in the book has changed. From InitBookFile
// on, an exception is reported and gives Failed, and what was built up to then is not undone here.
TWizCloseResult WizardMaakBoekhouding(TOpenBookContext& ctx, const TWizGroepTabel& groepen,
                                      const TWizRekeningen& rekeningen, const TWizKeuzes& keuzes,
                                      const TWizMeasure& measure) {
  const std::string folder = ctx.folders.StdDataFolder;
  const std::string full = folder + keuzes.Naam + ".KVD";
  // With an error code exists() does not throw on a folder it cannot read, which matters because
  // this stands outside the try block.
  std::error_code ec;
  if (std::filesystem::exists(full, ec) &&
      !AskConfirmation("Er bestaat al een file met de naam " + full + "! Wilt U deze overschrijven?"))
    return TWizCloseResult::KeepOpen;
  Session& s = ctx.file.session;
  Book& book = ctx.file.book;
  try {
    InitBookFile(ctx, folder, keuzes.Naam);
    // Tested here as well as in Build, because SubPagNames is indexed by this year before Build
    // runs.
    if (!IsTableYear(keuzes.Boekjaar))
      throw std::out_of_range("boekjaar " + std::to_string(keuzes.Boekjaar) + " ligt niet tussen 1980 en 2050");
    s.CurBoekjaar = keuzes.Boekjaar;
    book.FirstBoekjaar = book.LastBoekjaar = keuzes.Boekjaar;
    auto& names = book.SubPagNames[static_cast<std::size_t>(YearSlot(keuzes.Boekjaar))];
    names[0] = "Hoofdbronnen";
    // The detailed type has this page from the start; for the other types WizardBouwJaar names it
    // only when a group lands there.
    if (keuzes.Type == kWizTypeGedetailleerd) names[1] = "Overige";

    const TWizLayout layout = WizardBouwJaar(ctx, groepen, rekeningen, keuzes, measure);
    TYearSheetSize size;
    size.Breedte = static_cast<uint16_t>(std::min(layout.Breedte + 10, detail::kSheetMaxWidth));
    // The sheet is at least 1010 high and at most 3000: a layout of 640 gives 1010, one of 2995
    // gives 3000. These limits also keep the value within 16 bits.
    size.Hoogte = static_cast<uint16_t>(std::min(std::max(layout.Hoogte, 1000) + 10, detail::kSheetMaxHeight));
    // Every year in the table gets this size, not only the one just built.
    ctx.file.tables.YearSheetSizes.fill(size);

    TOpties& o = book.Opties;
    const auto& f = keuzes.Functies;
    o.RelatiesRibbon = f[0];
    o.FormuleRibbon = f[1];
    o.BeleggenRibbon = f[2];
    o.BezittingenRibbon = f[3];
    o.VerbruikRibbon = f[4];
    o.BudgetRibbon = f[5];
    o.SparenRibbon = f[6];
    o.DigiDocsRibbon = f[7];
    o.BronTypeMode = keuzes.BronTypeMode;
    // Reached only when the build has succeeded; an exception above skips the new file name and
    // folder.
    s.DataFileName = keuzes.Naam + ".KVD";
    s.DataFolder = folder;
    BuildGroepArray(book);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kWizUnitModule, "FormClose", e.what(), "", "Wizzard Boekhouding aanmaken!");
    return TWizCloseResult::Failed;
  }
  return TWizCloseResult::Built;
}

}  // namespace kv
