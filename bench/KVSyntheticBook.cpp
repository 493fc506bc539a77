/*
 * Fills a book with invented but repeatable data and can write it to disk. BuildSyntheticBook
 * empties the context's book and adds sources first, because funds, groups, formulas, budgets and
 * transactions refer to the numbers these get; the balances are rebuilt at the end. The random
 * choices come from one seeded generator, so adding, removing or moving a draw changes what is
 * drawn after it. WriteSyntheticBook builds and stores in one call, while
 * WriteAsEarlierSessionsLeftIt takes the book already in the context and gives its transactions
 * other numbers in the file.
 */
#include "KVSyntheticBook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/KVCodeer.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {

namespace {

// Draws from a fixed seed with the same results on every platform (no library distributions).
class TDraw {
public:
  explicit TDraw(uint32_t seed) : gen_(seed) {}
  // Both ends are included: Int(2, 8) takes the draw modulo 7 and adds 2. `hi` must not be below
  // `lo`; at lo - 1 the modulus would be zero.
  int Int(int lo, int hi) { return lo + static_cast<int>(gen_() % static_cast<uint32_t>(hi - lo + 1)); }
  // The draw divided by 2^32 lies from 0 up to but not including 1; rounding to cents can still
  // reach `hi`. A draw of 2^31 in Amount(1, 250) gives 1 + 249 * 0.5 = 125.50.
  double Amount(double lo, double hi) {
    const double cents = std::round((lo + (hi - lo) * (gen_() / 4294967296.0)) * 100.0);
    return cents / 100.0;
  }

private:
  std::mt19937 gen_;
};

const std::array<const char*, 12> kExpenses = {"Boodschappen", "Huur",      "Energie", "Water",
                                               "Verzekering",  "Telefoon",  "Kleding", "Vakantie",
                                               "Auto",         "Restaurant", "Hobby",   "Gezondheid"};
const std::array<const char*, 4> kIncome = {"Salaris", "Toeslagen", "Rente", "Verkopen"};
const std::array<const char*, 10> kDescriptions = {"Pinbetaling", "Overschrijving", "Incasso", "Acceptgiro",
                                                   "iDEAL betaling", "Periodieke overboeking", "Storting",
                                                   "Geldautomaat", "Terugboeking", "Maandafrekening"};

}  // namespace

void BuildSyntheticBook(TBookFileContext& ctx, const TSyntheticBookSpec& spec) {
  ClearBookForReading(ctx);
  Book& book = ctx.book;
  SetDefaultOptions(book.Opties);
  TDraw draw(spec.Seed);
  const int first = spec.FirstYear;
  // The last year is included: 2005 with 20 years ends in 2024.
  const int last = spec.FirstYear + spec.Years - 1;
  book.FirstBoekjaar = first;
  book.LastBoekjaar = last;

  // Sources: bank accounts, an asset, a loan, then income and expense sources.
  auto addBron = [&](const std::string& naam, uint8_t type) {
    WBronnen b;
    b.Naam = naam;
    b.Brontype = type;
    // Taken before the source is added, so it is the number of the new source, counting from 1; it
    // also decides the button's place.
    const int n = book.Bronnen.Count() + 1;
    for (int y = first; y <= last; ++y) {
      const int s = YearSlot(y);
      b.SubPagina[static_cast<std::size_t>(s)] = 1;
      // The first year has no year before it to take a starting balance from.
      b.GekoppeldStartsaldo[static_cast<std::size_t>(s)] = y > first ? 1 : 0;
      // A grid of 10 columns and 15 rows: source 12 lands at X 170, Y 80. Source 151 is back in
      // the first row, on the place of source 1.
      b.ButtonX[static_cast<std::size_t>(s)] = static_cast<int16_t>(20 + 150 * ((n - 1) % 10));
      b.ButtonY[static_cast<std::size_t>(s)] = static_cast<int16_t>(20 + 60 * ((n - 1) / 10 % 15));
      b.ButtonBreedte[static_cast<std::size_t>(s)] = 140;
    }
    b.EigenNummer = n;
    return book.Bronnen.Add(b);
  };
  // Source numbers by role, from which the later records pick their sources. The sources of the
  // funds are in none of them.
  std::vector<int> balance, income, expense;
  for (int k = 0; k < spec.Sources; ++k) {
    if (k < 3) {
      const int b = addBron(k == 0 ? "Betaalrekening" : k == 1 ? "Spaarrekening" : "Creditcard", 1);
      book.Bronnen[b].Rekeningnummer = 100000000 + 7919LL * b;
      book.Bronnen[b].IBANRekeningnummer = "NL00BANK0" + std::to_string(book.Bronnen[b].Rekeningnummer);
      // The three accounts start with different amounts, 1000 times their number, set in the first
      // year alone.
      book.Bronnen[b].Startsaldo[static_cast<std::size_t>(YearSlot(first))] = 1000.0 * b;
      balance.push_back(b);
    } else if (k == 3) {
      balance.push_back(addBron("Kas", 0));
    } else if (k == 4) {
      balance.push_back(addBron("Hypotheek", 2));
    } else if (k % 4 == 0) {
      // Reached from k = 8 on: 8 gives "Rente 8" of type 3, 12 gives "Verkopen 12" of type 5.
      income.push_back(addBron(std::string(kIncome[static_cast<std::size_t>(k / 4) % kIncome.size()]) + " " +
                                   std::to_string(k),
                               static_cast<uint8_t>(k % 8 == 0 ? 3 : 5)));
    } else {
      // For example, k = 5 gives "Telefoon 5" of type 6 and k = 6 gives "Kleding 6" of type 4.
      expense.push_back(addBron(std::string(kExpenses[static_cast<std::size_t>(k) % kExpenses.size()]) + " " +
                                    std::to_string(k),
                                static_cast<uint8_t>(k % 3 == 0 ? 4 : 6)));
    }
  }
  // With 8 sources or fewer the loop makes no income source, with 5 or fewer no expense. The code
  // below picks from both lists, so neither may stay empty; these extras come on top of
  // spec.Sources.
  if (income.empty()) income.push_back(addBron("Salaris", 3));
  if (expense.empty()) expense.push_back(addBron("Uitgaven", 6));

  // Each fund adds four sources beyond spec.Sources, which is why BenchMachineBookSpec subtracts 4
  // per fund from its 300.
  for (int k = 1; k <= spec.Funds; ++k) {
    belegingsfondsen f;
    f.Naam = "Fonds " + std::to_string(k);
    f.BronNr = static_cast<uint16_t>(addBron(f.Naam, 11));
    f.KoersBronNr = static_cast<uint16_t>(addBron(f.Naam + ": Koers", 9));
    f.DividendBronNr = static_cast<uint16_t>(addBron(f.Naam + ": Dividend", 8));
    f.KostenBronNr = static_cast<uint16_t>(addBron(f.Naam + ": Kosten", 12));
    f.DecimalenAantal = 4;
    f.DecimalenKoers = 4;
    book.Belfondsen.Add(f);
  }

  for (int r = 1; r <= spec.Relaties; ++r) {
    KVRelaties rel;
    rel.Nummer = r;
    rel.Naam = "Relatie " + std::to_string(r);
    rel.Plaats = "Utrecht";
    rel.Postcode = "3500 AA";
    rel.Rekeningnummer = 200000000 + r;
    rel.IBAN = "NL00BANK0" + std::to_string(rel.Rekeningnummer);
    book.Relaties.Add(rel);
  }
  book.RelatieIdCounter = spec.Relaties;

  // Groups per year and a formula per year.
  for (int y = first; y <= last; ++y) {
    for (int g = 0; g < spec.GroupsPerYear; ++g) {
      WGroepen grp;
      grp.Boekjaar = static_cast<uint16_t>(y);
      grp.Naam = "Groep " + std::to_string(g + 1);
      grp.SubPagina = 1;
      grp.WeergevenAlsButton = 1;
      grp.ButtonX = static_cast<int16_t>(20 + 150 * g);
      grp.ButtonY = 900;
      // Members are drawn independently, so the same expense can occur twice in a group.
      const int members = draw.Int(2, 8);
      for (int m = 0; m < members; ++m)
        grp.Bronnr[static_cast<std::size_t>(m)] =
            static_cast<uint16_t>(expense[static_cast<std::size_t>(draw.Int(0, static_cast<int>(expense.size()) - 1))]);
      grp.AantalLeden = members;
      book.Groepen.Add(grp);
    }
    WFormula f;
    f.Jaar = static_cast<uint16_t>(y);
    f.Naam = "Vermogen";
    // Capped at what the fixed array of terms holds.
    f.TermCount = static_cast<int32_t>(std::min<std::size_t>(balance.size(), WFormula::kMaxTerms));
    for (int t = 0; t < f.TermCount; ++t) {
      f.Terms[static_cast<std::size_t>(t)].Type = 1;
      f.Terms[static_cast<std::size_t>(t)].TypeNummer = balance[static_cast<std::size_t>(t)];
      f.Terms[static_cast<std::size_t>(t)].Bewerkingsteken = 1;
    }
    book.Formules.Add(f);
    WVerbindingen v;
    v.Jaar = static_cast<uint16_t>(y);
    v.VanBron = static_cast<uint16_t>(income[0]);
    v.NaarBron = static_cast<uint16_t>(balance[0]);
    book.Verbindingen.Add(v);
    for (int e : expense) {
      Budget b;
      b.Bronnummer = static_cast<uint16_t>(e);
      b.Jaar = static_cast<uint16_t>(y);
      b.Budgettype = 1;
      b.Maandbudget = draw.Amount(50, 500);
      book.Budgetten.Add(b);
    }
  }

  // Transactions in date order: most from a balance source to an expense, some income.
  const TDateTime start = EncodeDate(first, 1, 1);
  const TDateTime end = EncodeDate(last, 12, 31);
  // Both end days count: the year 2005 alone gives 364 + 1 = 365 days.
  const int days = static_cast<int>(end - start) + 1;
  std::vector<int> dayOf(static_cast<std::size_t>(spec.Transactions));
  // All days are drawn and sorted before the first transaction is made, so that the numbers given
  // below rise with the dates.
  for (int& d : dayOf) d = draw.Int(0, days - 1);
  std::sort(dayOf.begin(), dayOf.end());
  for (int i = 0; i < spec.Transactions; ++i) {
    Overschrijvingen t;
    const bool isIncome = draw.Int(0, 9) == 0;
    // Draws one of the three bank accounts at the front of the list, so spec.Sources must be at
    // least 3. The asset and the loan get no transactions.
    const int bal = balance[static_cast<std::size_t>(draw.Int(0, 2))];
    if (isIncome) {
      t.VanBron = static_cast<uint16_t>(income[static_cast<std::size_t>(draw.Int(0, static_cast<int>(income.size()) - 1))]);
      t.NaarBron = static_cast<uint16_t>(bal);
      t.Bedrag = draw.Amount(100, 3500);
    } else {
      t.VanBron = static_cast<uint16_t>(bal);
      t.NaarBron =
          static_cast<uint16_t>(expense[static_cast<std::size_t>(draw.Int(0, static_cast<int>(expense.size()) - 1))]);
      t.Bedrag = draw.Amount(1, 250);
    }
    t.OrigineelBedrag = t.Bedrag;
    t.Valuta = 1;
    // With three equal dates the totals per year are the same whichever date the book's option
    // selects.
    t.Datum = t.BoekDatum = t.RenteDatum = start + dayOf[static_cast<std::size_t>(i)];
    t.Boekjaar = static_cast<uint16_t>(YearOf(t.Datum));
    t.Omschrijving = std::string(kDescriptions[static_cast<std::size_t>(draw.Int(0, kDescriptions.size() - 1))]) +
                     " " + std::to_string(i + 1);
    t.Code = draw.Int(0, 1) ? "BEA" : "GEA";
    // 0 can be drawn too and matches none of the relations, which are numbered from 1.
    t.RelatieNummer = draw.Int(0, spec.Relaties);
    // The bank account's own number, whether the money leaves it or arrives there.
    t.Rekeningnummer = book.Bronnen[bal].Rekeningnummer;
    t.IBANRekeningnummer = book.Bronnen[bal].IBANRekeningnummer;
    t.OSNummer = i + 1;
    book.WOS.Append(book.WOS.NewBlock(t));
  }
  book.LastWOSNumber = spec.Transactions;
  // Comes last, once the starting balances and transactions it works from are in place.
  RebuildSaldos(book, 0, 0, false);
}

bool WriteSyntheticBook(TBookFileContext& ctx, const TSyntheticBookSpec& spec) {
  BuildSyntheticBook(ctx, spec);
  ctx.session.BookLoaded = 1;
  ctx.state.CurrentPassword = kGeenWachtwoord;
  ctx.state.FullPassword.clear();
  ctx.book.Opties.UseRijndael = false;
  return KVStoreFiles2(ctx, false);
}

// `number` is called with each transaction's place, from 1, and returns the number to store there.
// The numbers change in the file image alone; the book in memory keeps its own.
bool WriteAsEarlierSessionsLeftIt(TBookFileContext& ctx, const std::function<int32_t(int32_t place)>& number) {
  ctx.session.BookLoaded = 1;
  ctx.state.CurrentPassword = kGeenWachtwoord;
  ctx.state.FullPassword.clear();
  ctx.state.IsAESBook = false;
  std::string image = BookImageAsSaved(ctx, false, NewSaveStamp(ctx.session.Clock()));
  const std::size_t at = BookRestDigest(ctx).TransactionsAt;
  // Points into the image, which must not be resized while the loop steps through it one record at
  // a time.
  auto* record = reinterpret_cast<uint8_t*>(image.data()) + at;
  for (int32_t place = 1; place <= ctx.book.WOS.Count(); ++place, record += Overschrijvingen::kSize)
    PutInt32(record + TListedLayout::kNumberAt, number(place));
  TFileKey key{};
  // A failure here returns before the existing file is opened and emptied.
  if (!DeriveFileKey(PasswordInCapitals(kGeenWachtwoord), key)) return false;
  // Has to follow the renumbering, which writes into plain bytes. The front, kScramblerPlainLength
  // bytes long, stays unscrambled.
  ScrambleBuffer(image, kScramblerPlainLength, false, key);
  std::ofstream out(ctx.session.DataFolder + ctx.session.DataFileName, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  return static_cast<bool>(out);
}

}  // namespace kv
