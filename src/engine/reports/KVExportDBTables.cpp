/*
 * Writes a book out as text tables, one line per record, year or setting. MakeDBCatalogue pairs a
 * file name with a function that opens the table, and opening yields a TDBRows whose Next hands
 * out a header, then one row per call. DBTableText drives that loop and passes each line to
 * AppendDBLineBytes, which converts it to the Windows-1252 code page and ends it with CR LF. Row
 * sources build their text only when asked and keep references to the book or the format settings,
 * so both must outlive the rows and stay unchanged until the last one is read. Column names and
 * row values are written by separate code, so a column added to one has to be added at the same
 * place in the other.
 */
#include "engine/reports/KVExportDBTables.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/records/KVOpties.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/reports/KVExportDBLine.h"
#include "engine/storage/KZYearButtonStyles.h"

namespace kv {

namespace detail {
namespace {

// A table of `count` rows after an optional header; row k (0-based) comes from `row`.
class TDBIndexRows final : public TDBRows {
public:
  // With hasHeader false the header text is never handed out, whatever it holds. The count is
  // fixed here, so records added to a book after opening do not show up in the rows.
  TDBIndexRows(std::string header, bool hasHeader, std::size_t count, std::function<std::string(std::size_t)> row)
      : header_(std::move(header)), headerDue_(hasHeader), count_(count), row_(std::move(row)) {}
  // Returns false at the end and leaves the caller's line as it was, so the line is meaningful
  // only after true. A count of 0 still gives the header first, and calls after the end keep
  // returning false.
  bool Next(std::string& line) override {
    if (headerDue_) {
      headerDue_ = false;
      // The header is needed once, so it can be moved out. The flag above is already cleared,
      // which keeps the emptied string from being handed out by a later call.
      line = std::move(header_);
      return true;
    }
    if (next_ >= count_) return false;
    line = row_(next_);
    // If row_ throws, next_ still names the same row, and another call to Next would try that row
    // again instead of skipping it.
    ++next_;  // only a complete row counts
    return true;
  }

private:
  std::string header_;
  bool headerDue_;
  std::size_t count_;
  std::size_t next_ = 0;
  std::function<std::string(std::size_t)> row_;
};

// Shortcut for tables that do have a header; the settings table bypasses it for that reason. The
// row function is called with 0 to count - 1, in rising order.
std::unique_ptr<TDBRows> DBRows(std::string header, std::size_t count, std::function<std::string(std::size_t)> row) {
  return std::make_unique<TDBIndexRows>(std::move(header), true, count, std::move(row));
}

// The records 1..Count() of a book table, one row each.
template <class R>
std::unique_ptr<TDBRows> DBRecordRows(std::string header, const TRecordArray<R>& records,
                                      std::function<std::string(int, const R&)> row) {
  // A negative Count() must become 0 before the cast, because -1 as std::size_t would be a huge
  // number of rows. Count() is read once, here at opening.
  return DBRows(std::move(header), static_cast<std::size_t>(std::max(records.Count(), 0)),
                [&records, row = std::move(row)](std::size_t k) {
                  // Rows are counted from 0 and records from 1: k = 0 reads records[1], and the
                  // last row, k = Count() - 1, reads records[Count()]. The array is held by
                  // reference, so it must not shrink while rows are still being read.
                  const int index = static_cast<int>(k) + 1;
                  return row(index, records[index]);
                });
}

// Builds a header from fixed names alone. Headers that need generated or font columns use a
// TDBLine directly. The trailing choice should be the same for a table's header and its rows,
// since both go through TDBLine with it.
std::string DBHeader(const TFormatSettings& fs, std::initializer_list<const char*> names, bool trailing = false) {
  TDBLine line(fs, trailing);
  line.Names(names);
  return line.Take();
}

// The book years first..last that the per-year tables can hold.
std::vector<int> DBBookYears(const Book& book) {
  // The result is in rising order and is empty when FirstBoekjaar lies after LastBoekjaar. Years
  // outside the table range are dropped here, so callers can pass what they get to YearSlot
  // without checking again. A book from 2019 to 2021 gives 2019, 2020, 2021.
  std::vector<int> years;
  for (int y = book.FirstBoekjaar; y <= book.LastBoekjaar; ++y)
    if (IsTableYear(y)) years.push_back(y);
  return years;
}

// ---- 1 and 3: transactions ------------------------------------------------------------------

std::string DBTransactionHeader(const TFormatSettings& fs) {
  // Used for both the booked and the future transactions, so the 38 names must follow the order of
  // values in DBTransactionRow. The bytes C3 AF are the UTF-8 form of the i with diaeresis; the
  // hex escape ends at the m because that is not a hex digit. A following letter from a to f would
  // be swallowed by it.
  return DBHeader(fs, {"Datum", "Boekdatum", "Rentedatum", "Boekjaar", "VanBron", "NaarBron", "Omschrijving", "Valuta",
                       "Bedrag", "Origineel Bedrag", "Rekeningnummer", "Tegenrekeningnummer", "IBAN Rekeningnummer",
                       "IBAN Tegenrekeningnummer", "Relatie nummer", "Code", "Opmerking nummer", "SEPA Machtiging ID",
                       "SEPA Incassant ID", "SEPA KenMerk", "BF Aantal Aandelen", "BF Prijs Per Aandeel",
                       "BF Aan/Verkoop Kosten", "BF Vast aantal aandelen", "BF Vaste Kosten", "Ge\xC3\xAFmporteerd",
                       "Importeer Banknummer", "Importeer Code", "AOS code", "AOS Jaar", "AOS Nummer", "OS Nummer",
                       "Gerelateerde OS nummer", "OS code", "Toekomstige OS overslaan", "Geselecteerd", "Marker",
                       "DigiDocNr"});
}

// The row built in `line`'s room, its dates through `dates` (may be nullptr).
void DBTransactionRow(const Overschrijvingen& w, const TFormatSettings& fs, TDBDateCache* dates, std::string& line) {
  // The caller's string is moved into the line builder and moved back at the end, which lets its
  // allocated room serve the next row. In between, `line` has no usable content, and after an
  // exception its text cannot be relied on.
  TDBLine l(fs, std::move(line), dates);
  l.Date(w.Datum).Date(w.BoekDatum).Date(w.RenteDatum).UInt(w.Boekjaar).UInt(w.VanBron).UInt(w.NaarBron);
  l.Description(w.Omschrijving).UInt(w.Valuta).Dec(2, w.Bedrag).Dec(2, w.OrigineelBedrag);
  l.Int(w.Rekeningnummer).Int(w.Tegenrekeningnummer).Text(w.IBANRekeningnummer).Text(w.IBANTegenrekeningnummer);
  l.Int(w.RelatieNummer).Text(w.Code).Int(w.OpmerkingNummer).Text(w.MachtigingID).Text(w.IncassantID).Text(w.Kenmerk);
  // Decimals differ by kind of value: 8 for the number of shares, 4 for share price and costs,
  // against 2 for the two amounts above. Changing one of these changes the precision of the
  // written table.
  l.Dec(8, w.AantalAandelen).Dec(4, w.PrijsPerAandeel).Dec(4, w.Kosten).Flag(w.BFVastAantalAandelen);
  l.Flag(w.BFVasteKosten).UInt(w.Geimporteerd).UInt(w.ImportBanknummer).Int(w.ImportCode).UInt(w.AOSCode);
  l.Int(w.AOSJaar).Int(w.AOSNummer).Int(w.OSNummer).Int(w.GerelateerdeOSNummer).Int(w.OSCode);
  l.Flag(w.ToekomstigeOSOverslaan).Flag(w.Geselecteerd).Int(w.Marker).UInt(w.DigiDocNr);
  line = l.Take();
}

// For single rows with no line to reuse. It passes no date cache, so its caller needs no state
// that lasts from one row to the next; the future transactions are written this way.
std::string DBTransactionRow(const Overschrijvingen& w, const TFormatSettings& fs) {
  std::string line;
  DBTransactionRow(w, fs, nullptr, line);
  return line;
}

// The booked transactions along the list's links. The rows are built in the caller's line, so
// that a large book's rows reuse its room, and remember the dates they wrote.
class TDBTransactionRows final : public TDBRows {
public:
  // Starts at the head of the linked list. In a book without transactions next_ is null at once,
  // and the table consists of its header only.
  TDBTransactionRows(const Book& book, const TFormatSettings& fs) : fs_(fs), dates_(fs), next_(book.FirstWOS()) {}
  bool Next(std::string& line) override {
    if (headerDue_) {
      headerDue_ = false;
      line = DBTransactionHeader(fs_);
      return true;
    }
    if (next_ == nullptr) return false;
    // Works on the caller's own line, so the room is reused only if the caller passes the same
    // string to each Next, as DBTableText does.
    DBTransactionRow(*next_, fs_, &dates_, line);
    // The link is followed only after the row is complete. The current transaction must therefore
    // still exist at this point, and a row that throws is not passed over.
    next_ = next_->Next();
    return true;
  }

private:
  const TFormatSettings& fs_;
  // Lives as long as the row source, so dates repeated in later transactions can be taken from it.
  // Sharing it across tables would also share the format settings it was built with.
  TDBDateCache dates_;
  bool headerDue_ = true;
  // The transaction to write next, or null once the list is done. It points into the book, so
  // removing that transaction between two calls leaves it dangling.
  WOSPointer next_;
};

// ---- 4 and 5: sources -----------------------------------------------------------------------

std::string DBBronRow(int index, const WBronnen& b, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(index).Text(b.Naam).UInt(b.Brontype).UInt(b.Sneltoets).Int(b.Rekeningnummer).Text(b.IBANRekeningnummer);
  l.UInt(b.SaldoBewakingDagen).Flag(b.SBOverslaan).Dec(2, b.SBMinimumSaldo).Int(b.StandaardRelatienummer);
  l.Text(b.Opmerking).UInt(b.Spaarrekeningnummer).Int(b.Marker).Flag(b.Kruispost).UInt(b.DubbeleOSNietImporteren);
  l.Text(b.StandaardCode).Flag(b.VervangCode);
  return l.Take();
}

// The pairs of source and year are collected first, because the number of rows has to be known
// before the table is opened. Rows come out sorted by source and then by year.
std::unique_ptr<TDBRows> DBBronYearRows(const Book& book, const TFormatSettings& fs) {
  // Each source from 1980 on, in the years it is active in, up to the last book year.
  std::vector<std::pair<int, int>> rows;
  // Capping at kLastTableYear keeps YearSlot within the per-year arrays for books that run on
  // longer. The lower end is the first table year and not FirstBoekjaar, so active years before
  // the book's first year are written too, unlike in tables that use DBBookYears.
  const int last = std::min(book.LastBoekjaar, kLastTableYear);
  for (int s = 1; s <= book.Bronnen.Count(); ++s)
    for (int y = kFirstTableYear; y <= last; ++y)
      if (book.Bronnen[s].SubPagina[static_cast<std::size_t>(YearSlot(y))] > 0) rows.emplace_back(s, y);
  TDBLine h(fs);
  h.Names({"Bron nummer", "Boekjaar", "Button X", "Button Y", "SubPagina", "Startsaldo", "Inkomsten", "Uitgaven",
           "Gekoppeld Startsaldo", "AchtergrondKleur", "Button breedte"});
  // The font heading goes exactly where the rows call Font. Moving one without the other would put
  // later values under the wrong names.
  h.Text(DBFontHeader()).Text("Bitmap nummer");
  // The size is taken before the call because the order in which arguments are evaluated is not
  // fixed. Written inside the call, rows.size() could be read after the vector was moved into the
  // lambda and give 0 rows.
  const std::size_t count = rows.size();
  // The lambda owns the list of pairs but only refers to the book and the format settings. The
  // selection of rows is thus settled at opening, while the values are read from the book when
  // each row is built.
  return DBRows(h.Take(), count, [&book, &fs, rows = std::move(rows)](std::size_t k) {
    const auto [s, y] = rows[k];
    const WBronnen& b = book.Bronnen[s];
    const auto i = static_cast<std::size_t>(YearSlot(y));
    TDBLine l(fs);
    // Button positions are written as unsigned 16-bit numbers, so a stored -1 appears as 65535. A
    // reader of the table has to undo this to get negative positions back.
    l.Int(s).Int(y).UInt(static_cast<uint16_t>(b.ButtonX[i])).UInt(static_cast<uint16_t>(b.ButtonY[i]));
    l.UInt(b.SubPagina[i]).Dec(2, b.Startsaldo[i]).Dec(2, b.Inkomsten[i]).Dec(2, b.Uitgaven[i]);
    l.Flag(b.GekoppeldStartsaldo[i]).Colour(b.AchtergrondKleur[i]).UInt(b.ButtonBreedte[i]).Font(b.ButtonFont[i]);
    l.Int(b.BitmapNummer[i]);
    return l.Take();
  });
}

// ---- 7: groups ------------------------------------------------------------------------------

std::string DBGroepHeader(const TFormatSettings& fs) {
  // A group has two fonts, so the second set of font columns carries the SubFont prefix to tell
  // them apart. The numbered member columns come last, which matches the loop at the end of
  // DBGroepRow.
  TDBLine h(fs);
  h.Names({"Hoofdgroep nummer", "Boekjaar", "Naam", "Button X", "Button Y", "SubPagina", "Button Breedte", "Hoofdgroep",
           "Groeptype", "Weergeven als button", "Dropdown", "Button kleur"});
  h.Text(DBFontHeader());
  h.Names({"SubFont Naam", "SubFont grootte", "SubFont Kleur", "SubFont Vet", "SubFont Italic", "SubFont Onderstreept",
           "Bitmap nummer", "Marker"});
  // One column for each possible member, however many a group uses, so that rows keep the same
  // width. kMaxLeden must equal the length of the Bronnr array that the row writes.
  for (int k = 1; k <= WGroepen::kMaxLeden; ++k) h.Text("Bronnr." + std::to_string(k));
  return h.Take();
}

// The order of the two Font calls matters: first the button's font, then the sub font, as in the
// header. Button positions are written as unsigned 16-bit values here too.
std::string DBGroepRow(const WGroepen& g, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(g.HoofdgroepNummer).UInt(g.Boekjaar).Text(g.Naam).UInt(static_cast<uint16_t>(g.ButtonX));
  l.UInt(static_cast<uint16_t>(g.ButtonY)).UInt(g.SubPagina).UInt(g.ButtonBreedte).Flag(g.Hoofdgroep);
  l.UInt(g.Groeptype).Flag(g.WeergevenAlsButton).Flag(g.Dropdown).Colour(g.ButtonKleur).Font(g.ButtonFont);
  l.Font(g.SubFont).Int(g.BitmapNummer).Int(g.Marker);
  // Every member slot as stored, also those past the number of members.
  for (uint16_t m : g.Bronnr) l.UInt(m);
  return l.Take();
}

// ---- 8: counterparties ----------------------------------------------------------------------

std::string DBRelatieRow(const KVRelaties& r, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(r.Nummer).Text(r.Naam).Text(r.Voornaam).Text(r.Adres).Text(r.Plaats).Text(r.Postcode).Text(r.Postbus);
  l.Text(r.Land).Text(r.Telefoon).Text(r.Fax).Text(r.Mobiel).Text(r.TelefoonWerk);
  // A birth date of zero or below counts as not filled in. The empty text still takes up its
  // column, so the e-mail address and all that follows stay under their own headings.
  if (r.Geboortedatum > 0) l.Date(r.Geboortedatum);
  else l.Text("");
  l.Text(r.Email).Text(r.Website).Text(r.Contactpersoon).Text(r.Opmerkingen).Int(r.Rekeningnummer).Text(r.IBAN);
  l.Text(r.BIC).Text(r.Bank).Text(r.IncassantID).UInt(r.Categorie);
  // The labels end the row, one column each. The header for this table adds eight label columns,
  // so the record has to hold eight for the two to match.
  for (const std::string& label : r.Importlabels) l.Text(label);
  return l.Take();
}

// ---- 9 and 10: recurring transactions and budgets -------------------------------------------

std::string DBAutoOSRow(const AutoOverschrijvingen& a, const TFormatSettings& fs) {
  // Start and end dates are stored as separate year, month and day numbers, so they go through
  // DateOf, where the transaction rows use Date on a single value.
  TDBLine l(fs);
  l.UInt(a.Jaar).Text(a.Omschrijving).UInt(a.VanBron).UInt(a.NaarBron).Int(a.AOSNummer).Int(a.RelatieNummer);
  l.Dec(2, a.Bedrag).Flag(a.Variabel).DateOf(a.StartJaar, a.StartMaand, a.StartDag);
  l.DateOf(a.EindJaar, a.EindMaand, a.EindDag).UInt(a.PerX).UInt(a.HerhalingModus).Flag(a.PerMaand);
  l.Flag(a.VolAutomatisch).Text(a.MandaatID).UInt(a.Overslaan).Int(a.OpmerkingNummer).Flag(a.OpmerkingenKopieren);
  l.Int(a.Marker).UInt(a.DigiDocNr);
  return l.Take();
}

std::string DBBudgetHeader(const TFormatSettings& fs) {
  TDBLine h(fs);
  h.Names({"Jaar", "Bronnummer", "Budgettype", "Opmerking nummer", "Jaarbudget", "Vast maandbudget", "Marker"});
  // The month headings are taken from the format settings, so the header text changes with the
  // locale, while the fixed names before it do not. Reading the columns back by month name needs
  // the same settings.
  for (const std::string& month : fs.ShortMonthNames) h.Text(month);
  return h.Take();
}

std::string DBBudgetRow(const Budget& b, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.UInt(b.Jaar).UInt(b.Bronnummer).UInt(b.Budgettype).Int(b.OpmerkingNummer).Dec(2, b.Jaarbudget);
  l.Dec(2, b.Maandbudget).Int(b.Marker);
  // One amount per month in stored order, which lines up with the month headings only if both
  // arrays have the same length.
  for (double m : b.Maandbedragen) l.Dec(2, m);
  return l.Take();
}

// ---- 11 and 12: funds -----------------------------------------------------------------------

std::string DBFondsRow(const belegingsfondsen& f, const TFormatSettings& fs) {
  // Holds what is the same for the fund in any year. Prices and share counts per year are written
  // by DBFondsYearRows, which links back through the source number, not the fund's name.
  TDBLine l(fs);
  l.Text(f.Naam).Text(f.FondsCode).UInt(f.BronNr).UInt(f.KoersBronNr).UInt(f.DividendBronNr).UInt(f.KostenBronNr);
  l.Dec(2, f.AankoopProvisie).Dec(2, f.VerkoopProvisie).Flag(f.KostenAfkappen).Flag(f.VasteKosten);
  l.Flag(f.Obligatie).Text(f.KoersImportLabel).Int(f.Marker);
  return l.Take();
}

std::unique_ptr<TDBRows> DBFondsYearRows(const Book& book, const TFormatSettings& fs) {
  // The book years in which the fund's own source is active.
  std::vector<std::pair<int, int>> rows;
  const std::vector<int> years = DBBookYears(book);
  for (int f = 1; f <= book.Belfondsen.Count(); ++f) {
    const int bron = book.Belfondsen[f].BronNr;
    // The fund's source number is used as an index just below, so a number outside the source
    // table must be caught first. Such a fund gets no rows here but still appears in the funds
    // table.
    if (!book.Bronnen.Valid(bron)) continue;
    // Walks the book years only, so the first year is never before FirstBoekjaar. A book from 2019
    // to 2021 with a source that is active in 2020 alone gives one row for that fund.
    for (int y : years)
      if (book.Bronnen[bron].SubPagina[static_cast<std::size_t>(YearSlot(y))] > 0) rows.emplace_back(f, y);
  }
  // Read before the vector is moved in the call below, for the same reason as in DBBronYearRows.
  const std::size_t count = rows.size();
  return DBRows(DBHeader(fs, {"Hoofd-bronnummer", "Boekjaar", "Startprijs", "Huidige prijs", "Start aantal",
                              "Huidig aantal", "Dropdown box"}),
                count, [&book, &fs, rows = std::move(rows)](std::size_t k) {
                  const auto [f, y] = rows[k];
                  const belegingsfondsen& b = book.Belfondsen[f];
                  const auto i = static_cast<std::size_t>(YearSlot(y));
                  TDBLine l(fs);
                  // Prices have 3 decimals and share counts 8, whereas the transaction table
                  // writes a share price with 4. The first column is the fund's source number, so
                  // two funds on one source give rows with the same source and year.
                  l.UInt(b.BronNr).Int(y).Dec(3, b.StartKoers[i]).Dec(3, b.HuidigeKoers[i]).Dec(8, b.StartAantal[i]);
                  l.Dec(8, b.HuidigAantal[i]).Flag(b.Dropdown[i]);
                  return l.Take();
                });
}

// ---- 14 and 15: formulas --------------------------------------------------------------------

std::string DBFormulaRow(int index, const WFormula& f, const TFormatSettings& fs) {
  // The formula number is the record's position, and DBFormulaTermRows writes the same position,
  // so the two tables can be joined on it. Inserting or removing a formula shifts the numbers in
  // both.
  TDBLine l(fs);
  l.Int(index).UInt(f.Jaar).Text(f.Naam).Flag(f.Button).UInt(static_cast<uint16_t>(f.ButtonX));
  l.UInt(static_cast<uint16_t>(f.ButtonY)).Colour(f.Achtergrondkleur).Font(f.ButtonFont).UInt(f.SubPagina);
  l.Int(f.BitmapNummer).UInt(f.Decimalen).Text(f.Eenheid).Flag(f.GebruikEenheid).UInt(f.ButtonBreedte);
  l.Int(f.Hoofdformule).Int(f.Marker);
  return l.Take();
}

std::unique_ptr<TDBRows> DBFormulaTermRows(const Book& book, const TFormatSettings& fs) {
  // A stored count beyond the record's 40 lines reads only those 40.
  std::vector<std::pair<int, int>> rows;
  for (int f = 1; f <= book.Formules.Count(); ++f) {
    // The clamp works at both ends: a negative count becomes 0 and gives no rows, and a count of
    // 55 becomes 40. Without it the index into Terms below could leave the array.
    const int n = std::clamp(book.Formules[f].TermCount, 0, WFormula::kMaxTerms);
    // Line numbers start at 1, as they appear in the output.
    for (int j = 1; j <= n; ++j) rows.emplace_back(f, j);
  }
  const std::size_t count = rows.size();
  // The name Jaar occurs twice: the first is the year of the formula, the second the year stored
  // in the term. The columns of this table can therefore only be told apart by position.
  return DBRows(DBHeader(fs, {"Formulenummer", "Jaar", "Regel", "Type", "Type nummer", "Saldo type", "Dag", "Maand",
                              "Jaar", "Bewerkingsteken", "Haakje Open", "Haakje sluiten", "Constante"}),
                count, [&book, &fs, rows = std::move(rows)](std::size_t k) {
                  const auto [f, j] = rows[k];
                  const WFormula& formula = book.Formules[f];
                  const FormulaTerm& t = formula.Terms[static_cast<std::size_t>(j - 1)];
                  TDBLine l(fs);
                  l.Int(f).UInt(formula.Jaar).Int(j).UInt(t.Type).Int(t.TypeNummer).UInt(t.SaldoType).UInt(t.Dag);
                  // The term's year is written as an unsigned 16-bit value, so a negative one
                  // wraps: -1 comes out as 65535.
                  l.UInt(t.Maand).UInt(static_cast<uint16_t>(t.Jaar)).UInt(t.Bewerkingsteken).Flag(t.HaakjeOpen);
                  l.Flag(t.HaakjeSluiten).Num(t.Constante);
                  return l.Take();
                });
}

// ---- 17 to 20: selections, possessions, documents -------------------------------------------

std::string DBSelectieRow(const WSelecties& s, const TFormatSettings& fs) {
  // IncassantID comes before MachtigingID here, the reverse of the order in DBTransactionRow. The
  // header of this table follows the same order, so the two must not be copied from one another.
  TDBLine l(fs);
  l.Text(s.Naam).Text(s.ZoekOpdracht).UInt(s.VanBron).UInt(s.NaarBron).Date(s.StartDatum).Date(s.EindDatum);
  l.Dec(2, s.MinBedrag).Dec(2, s.MaxBedrag).Int(s.RelatieNr).Text(s.Code).Int(s.RekNr).Int(s.TegenRekNr);
  l.Text(s.RekNrTekst).Text(s.TegenRekNrTekst).Text(s.IncassantID).Text(s.MachtigingID).Text(s.Kenmerk);
  return l.Take();
}

// The purchase date is stored as one value and the sale date as year, month and day, which is why
// the first uses Date and the second DateOf.
std::string DBBezittingRow(const WBezittingen& b, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Text(b.Omschrijving).Text(b.Merk).Text(b.Typenummer).Text(b.Winkel).Text(b.Serienummer).Date(b.Datum);
  l.Int(b.VanBron).Int(b.NaarBron).Dec(2, b.Aanschafwaarde).Dec(2, b.HuidigeWaarde).UInt(b.Garantie);
  l.UInt(b.BezittingenGroep).UInt(b.Afschrijving).Int(b.Relatienummer).DateOf(b.VerkoopJaar, b.VerkoopMaand, b.VerkoopDag);
  l.Text(b.Opmerkingen).UInt(b.DigiDocNr).UInt(b.VolgNr);
  return l.Take();
}

// The document number is taken from the record and not from its position in the table, so it does
// not change when other documents are removed. The three links and the two transaction numbers are
// written as they are stored, with no check that they lead anywhere.
std::string DBDigiDocRow(const WDigiDoc& d, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(d.DigiDocNr).Text(d.Omschrijving).Int(d.JaarVolgNr).Dec(2, d.Bedrag).Int(d.VanBron).Int(d.NaarBron);
  l.Int(d.RelatieNr).Date(d.StartDatum).Date(d.EindDatum).Int(d.PeriodeNr).Int(d.PeriodeCounter).Text(d.Link1);
  l.Text(d.Link2).Text(d.Link3).Int(d.AutoOSNr).Int(d.WOSNr).Text(d.Opmerking).UInt(d.DocumentType);
  l.Flag(d.VolgNrMode);
  return l.Take();
}

// ---- 21: the window table -------------------------------------------------------------------

std::string DBVensterHeader(const TFormatSettings& fs) {
  // The trailing option has to be true in both this header and DBVensterRow, or their lines would
  // be built differently at the end.
  TDBLine h(fs, true);
  h.Names({"Venster nummer", "Top", "Links", "Hoogte", "Breedte", "Maximized", "Data opgeslagen", "Data 0"});
  // Together with "Data 0" this gives 300 data columns, named 1 to 299 after the first.
  // DBVensterRow writes one value for every two bytes, so the columns fit an own area of 600
  // bytes.
  for (int k = 1; k < 300; ++k) h.Int(k);
  return h.Take();
}

// Window numbers start at 1 and table entries at 0. The catalogue turns row k into window k + 1,
// and the subtraction here turns it back, so w must be at least 1.
std::string DBVensterRow(const Book& book, int w, const TFormatSettings& fs) {
  const auto& e = book.Tables.FormDataTable[static_cast<std::size_t>(w - 1)];
  TDBLine l(fs, true);
  // Each entry is a block of raw bytes, so the fields are decoded from their fixed offsets. The
  // order of the offsets in these calls decides the columns, and it has to follow the header.
  l.Int(w).Int(GetInt32(&e[kFdTop])).Int(GetInt32(&e[kFdLeft])).Int(GetInt32(&e[kFdHeight]));
  l.Int(GetInt32(&e[kFdWidth])).Flag(e[kFdMaximized]).Flag(e[kFdInUse]);
  // Reads the area as 16-bit values, two bytes per column: k = 0 takes the bytes at offsets 0 and
  // 1, k = 3 those at 6 and 7. The values are written without regard to what a given window keeps
  // there.
  for (std::size_t k = 0; k < kFdOwnAreaSize / 2; ++k) l.UInt(GetUInt16(&e[kFdOwnArea + 2 * k]));
  return l.Take();
}

// ---- 22 to 26: dwellings, meters, cars ------------------------------------------------------

std::string DBWoningHeader(const TFormatSettings& fs) {
  // Makes 85 columns: 15 fixed names, 10 filters and 3 series of 20. DBWoningRow writes whole
  // arrays for the last two groups, so their lengths have to stay at 10 and 20.
  TDBLine h(fs, true);
  h.Names({"Woningnummer", "Naam", "Verbruik Overige1", "Verbruik Overige2", "Verbruik X-as", "Verbruik Y-as",
           "Kosten X-as", "Kosten Y-as", "Maand X-as", "Jaar X-as", "Startdatum", "Einddatum", "Graaddag Referentie",
           "Gewogen Graaddagen", "Importeer filter"});
  for (int k = 1; k <= 10; ++k) h.Text("Import Filter " + std::to_string(k));
  // All columns of one series come before those of the next, in the order consumption, cost,
  // month. The loops in DBWoningRow keep the same order.
  for (const char* series : {"Verbuik series ", "Kosten series ", "Maand series "})
    for (int k = 1; k <= 20; ++k) h.Text(series + std::to_string(k));
  return h.Take();
}

std::string DBWoningRow(const WWoning& w, const TFormatSettings& fs) {
  TDBLine l(fs, true);
  l.Int(w.Woningnummer).Text(w.Naam).Text(w.NaamOverige1).Text(w.NaamOverige2).Int(w.VerbruikXAs);
  l.Int(w.VerbruikYAs).Int(w.KostenXAs).Int(w.KostenYAs).Int(w.MaandXAs).UInt(w.JaarXAs).Date(w.StartDatum);
  l.Date(w.EindDatum).UInt(w.GraaddagReferentie).Flag(w.GewogenGraaddagen).UInt(w.ImporteerFilter);
  // The arrays hold bytes, which UInt writes as numbers. They are written in full, including
  // entries that are zero.
  for (uint8_t b : w.ImportFilter) l.UInt(b);
  for (uint8_t b : w.VerbruikSeries) l.UInt(b);
  for (uint8_t b : w.KostenSeries) l.UInt(b);
  for (uint8_t b : w.MaandSeries) l.UInt(b);
  return l.Take();
}

// The unit factor goes through Num, which is given no number of decimals, while the price has a
// fixed 4. The dwelling number ties the type to a row of the dwellings table.
std::string DBGLWTypeRow(const WGLWType& t, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(t.Verbruiktypenummer).Text(t.Naam).Int(t.Woningnummer).UInt(t.Hoofdverbruiksoort).Text(t.Eenheid1);
  l.Text(t.Eenheid2).UInt(t.StandDecimalen).UInt(t.Eenheid1Decimalen).UInt(t.Eenheid2Decimalen);
  l.Num(t.Eenheid2Factor).Date(t.StartDatum).Dec(4, t.PrijsPerEenheid).UInt(t.Weertype).Flag(t.KostenNegeren);
  return l.Take();
}

// Reading, price, fixed costs and the new start reading share 4 decimals, whatever number of
// decimals the consumption type itself asks for. Those settings are in the row written by
// DBGLWTypeRow.
std::string DBGLWStandRow(const WGasLichtWater2& s, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(s.Woningnummer).Int(s.Verbruiktypenummer).Date(s.Datum).Dec(4, s.Meterstand).Dec(4, s.PrijsPerEenheid);
  l.Dec(4, s.VasteKosten).Flag(s.NieuweMeter).Dec(4, s.StartStand).Int(s.OpmerkingNr);
  return l.Take();
}

// The distance driven and the price per litre get 3 decimals, the two odometer readings 2. All of
// them are written as stored; the distance is not worked out from the readings here.
std::string DBAutoVerbruikRow(const WAutoVerbruik& v, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(v.Autonummer).Date(v.Datum).Dec(2, v.KMStart).Dec(2, v.KMTot).Dec(3, v.KM).Dec(2, v.Liters);
  l.Dec(2, v.Bedrag).Dec(3, v.PrijsPerLiter).UInt(v.InvoerMethode).Int(v.Relatienummer).Text(v.Opmerking);
  return l.Take();
}

// The nine source numbers follow one another as plain integers, so swapping two of them would not
// show in the output. Their order must be compared with the header names one by one.
std::string DBAutoRow(const WAuto& a, const TFormatSettings& fs) {
  TDBLine l(fs);
  l.Int(a.Autonummer).Text(a.Naam).Dec(2, a.KMStand).UInt(a.Brandstofsoort).Text(a.Kenteken);
  l.Int(a.BrandstofverbruikBron).Int(a.MotorrijtuigenbelastingBron).Int(a.VerzekeringBron).Int(a.ReparatieBron);
  l.Int(a.OnderhoudBron).Int(a.AfschrijvingBron).Int(a.DiversenBron).Int(a.KMHeffingBron).Int(a.FinancieringBron);
  l.Date(a.Aanschafdatum).Date(a.Verkoopdatum).Flag(a.Verkocht).Dec(2, a.Aanschafprijs).Dec(2, a.Verkoopprijs);
  l.Dec(2, a.StartKMStand).Flag(a.KMStandInMiles);
  return l.Take();
}

// ---- 27, 28 and 30: per book year -----------------------------------------------------------

std::unique_ptr<TDBRows> DBYearRows(const Book& book, std::string header,
                                    std::function<std::string(int year)> row) {
  std::vector<int> years = DBBookYears(book);
  // Taken before `years` is moved into the lambda, since the call could otherwise see an empty
  // vector.
  const std::size_t n = years.size();
  return DBRows(std::move(header), n, [years = std::move(years), row = std::move(row)](std::size_t k) {
    // Translates the row number into a year, so the row functions never see k. For the years 2019
    // to 2021, k = 1 calls row(2020). Only years accepted by IsTableYear get here, which is what
    // makes YearSlot usable in those functions.
    return row(years[k]);
  });
}

// The ten columns must match the number of names stored per year, because the rows write every
// name in that year's array. Like those rows, the header uses the trailing option.
std::string DBSubPageHeader(const TFormatSettings& fs) {
  TDBLine h(fs, true);
  h.Text("Jaar");
  for (int k = 1; k <= 10; ++k) h.Text("SubPagina " + std::to_string(k));
  return h.Take();
}

std::string DBButtonStyleRow(const Book& book, int y, const TFormatSettings& fs) {
  // The style is stored as packed bytes, one block per table year, and is unpacked once here so
  // that the fields below can be used by name.
  const TYearButtonStyle s = ReadYearButtonStyle(book.Tables.YearButtonStyles[static_cast<std::size_t>(YearSlot(y))]);
  TDBLine l(fs);
  l.Int(y).UInt(s.ButtonStyle).UInt(s.SubButtonStyle).Flag(s.Line2Sunken).Colour(s.PositiveSaldoColor);
  l.Colour(s.NegativeSaldoColor).Colour(s.BackgroundColor).Colour(s.SunkenColor).Colour(s.ShadowColor);
  l.Colour(s.ArrowColor).Colour(s.EdgeColor).Colour(s.ButtonColor);
  // Font expects the stored byte form of a font, while the unpacked style holds a font record.
  // Writing it back to bytes lets this table use the same font columns as the others.
  TFontBytes font{};
  WriteFontRecord(font.data(), s.AmountFont);
  l.Font(font).Flag(s.FixedBedragWidth);
  return l.Take();
}

// ---- 31: the settings -----------------------------------------------------------------------

enum TDBOptForm : uint8_t { kOptFlag, kOptByte, kOptWord, kOptInt, kOptRate, kOptText, kOptColour, kOptDate, kOptFont };

// One setting in the export. Form decides how many bytes are read from Position: 1 for a flag or
// byte, 2 for a word, 4 for an integer or colour, 8 for a rate or date. Adjacent fonts lie 42
// bytes apart, as with 78 and 120. A wrong form gives a wrong value without an error.
struct TDBOptKey {
  const char* Key;
  std::size_t Position;  // in the stored settings block
  TDBOptForm Form;
};

// The order here is the order of the exported rows and of DBSettingsKeys, and it does not follow
// the positions. The array size must change along with the list: too many entries do not compile,
// and too few leave entries at the end with a null key, which would then be used as text.
const std::array<TDBOptKey, 164> kDBOptKeys = {{
    {"SnapOn", 26, kOptFlag},
    {"AutoBackup", 27, kOptFlag},
    {"BackupConfirm", 32, kOptFlag},
    {"UseFixedGridBM", 288, kOptFlag},
    {"ShowArrows", 310, kOptFlag},
    {"VPAutoScroll", 330, kOptFlag},
    {"AskForNewYear", 599, kOptFlag},
    {"FixedGridCellShadow", 600, kOptFlag},
    {"GridFocusRect", 609, kOptFlag},
    {"GroupMarkersOn", 786, kOptFlag},
    {"GroupListOn", 788, kOptFlag},
    {"Statusbar", 791, kOptFlag},
    {"BronListDivBron", 813, kOptFlag},
    {"BronListKoersBron", 814, kOptFlag},
    {"BronlistBelfBron", 815, kOptFlag},
    {"ImpRenteDatum", 819, kOptFlag},
    {"FortisBelgieFormat", 837, kOptFlag},
    {"PrintTabelBGColor", 838, kOptFlag},
    {"ToonToekomstigeOS", 839, kOptFlag},
    {"MemoActive", 840, kOptFlag},
    {"HideBudgetStatus", 845, kOptFlag},
    {"ArgentaBelgieFormat", 846, kOptFlag},
    {"FileOpened", 935, kOptFlag},
    {"ShowHints", 936, kOptFlag},
    {"PrintCurrenciesInBW", 937, kOptFlag},
    {"BBarGradients", 938, kOptFlag},
    {"ShowRelaties", 939, kOptFlag},
    {"ShowCode", 940, kOptFlag},
    {"PrintScreenPP", 945, kOptFlag},
    {"BelfRendColor", 950, kOptFlag},
    {"BelfToonKoersHints", 953, kOptFlag},
    {"BronRekeningHints", 954, kOptFlag},
    {"InfoMarkerOn", 955, kOptFlag},
    {"MakeBackups", 960, kOptFlag},
    {"ShowRekNrPanel", 968, kOptFlag},
    {"BankRekHintsOnly", 970, kOptFlag},
    {"ReadRegistryWebsites", 983, kOptFlag},
    {"SaldoSunken", 1032, kOptFlag},
    {"ButBarLargeIcons", 1033, kOptFlag},
    {"StatusBarLeft", 1063, kOptFlag},
    {"UseRijndael", 1073, kOptFlag},
    {"BronListKostBron", 1074, kOptFlag},
    {"ShowLockedIcon", 1077, kOptFlag},
    {"ShowSEPAPanel", 1080, kOptFlag},
    {"ShowRenteDate", 1081, kOptFlag},
    {"GraphAntiAlias", 1084, kOptFlag},
    {"IgnoreInternetStatus", 1085, kOptFlag},
    {"DisplayCur", 327, kOptByte},
    {"LatestCur", 328, kOptByte},
    {"FundCur", 329, kOptByte},
    {"MenuIcons", 790, kOptByte},
    {"BronListSortMode", 816, kOptByte},
    {"DisplaySubPag", 817, kOptByte},
    {"PostbankGirotelFormat", 826, kOptByte},
    {"SettingsVersion", 835, kOptByte},
    {"BackupThreshold", 836, kOptByte},
    {"postbankZakelijkFormat", 934, kOptByte},
    {"BelfRendColorMonths", 951, kOptByte},
    {"BelfRendColorThresshold", 952, kOptByte},
    {"BackupFreq", 956, kOptByte},
    {"BackupLastMonth", 957, kOptByte},
    {"LastKVStatus", 969, kOptByte},
    {"MainButStyle", 1030, kOptByte},
    {"SubButStyle", 1031, kOptByte},
    {"CalenderCols", 1064, kOptByte},
    {"CalenderRow", 1065, kOptByte},
    {"CalenderTransp", 1066, kOptByte},
    {"PUCalenderCols", 1067, kOptByte},
    {"PUCalenderRow", 1068, kOptByte},
    {"CalenderFontScale", 1069, kOptByte},
    {"PUCalenderFontScale", 1070, kOptByte},
    {"EuroToFl", 319, kOptRate},
    {"Xsnap", 18, kOptInt},
    {"Ysnap", 22, kOptInt},
    {"BackupTime", 28, kOptInt},
    {"DefGridHeaderHeight", 587, kOptInt},
    {"DefGridRowHeight", 591, kOptInt},
    {"MaxGridRowHeight", 595, kOptInt},
    {"Standardbron", 841, kOptInt},
    {"StandardGroup", 847, kOptInt},
    {"DefaultBankRekImportBron", 941, kOptInt},
    {"DefaultVanBronImportBron", 971, kOptInt},
    {"DefaultNaarBronImportBron", 975, kOptInt},
    {"LastBankNr", 979, kOptInt},
    {"TestAmountStr", 289, kOptText},
    {"BBInstFile", 792, kOptText},
    {"SearchStr", 331, kOptText},
    {"EuroSign", 311, kOptText},
    {"FlSign", 315, kOptText},
    {"QuickenDateFormat", 984, kOptText},
    {"AltCurString", 917, kOptText},
    {"ButBarBackGroundBMP", 851, kOptText},
    {"StdFormPanelBMP", 884, kOptText},
    {"GridPosCurrencyColor", 601, kOptColour},
    {"GridNegCurrencyColor", 605, kOptColour},
    {"DefGridFixedMarkedColor", 820, kOptColour},
    {"GridBgColor1", 827, kOptColour},
    {"GridBgColor2", 831, kOptColour},
    {"ButtonEdgeColor", 946, kOptColour},
    {"GradientColor1", 1034, kOptColour},
    {"Gradientcolor2", 1038, kOptColour},
    {"LastDate", 2, kOptDate},
    {"DefButFont", 78, kOptFont},
    {"DefLine2Font_old", 120, kOptFont},
    {"DefSubFont", 162, kOptFont},
    {"GridFixedFont", 204, kOptFont},
    {"GridFont", 246, kOptFont},
    {"PrintHeaderFont", 610, kOptFont},
    {"PrintSubHeaderFont", 652, kOptFont},
    {"PrintGridFixedFont", 694, kOptFont},
    {"PrintGridCellFont", 736, kOptFont},
    {"TabFont", 988, kOptFont},
    {"PrintLMargin", 778, kOptWord},
    {"PrintRMargin", 780, kOptWord},
    {"PrintTopMargin", 782, kOptWord},
    {"PrintBottomMargin", 784, kOptWord},
    {"DefButWidth", 824, kOptWord},
    {"BackupLastYear", 958, kOptWord},
    {"WeatherStation", 1071, kOptWord},
    {"LastClosedYear", 1075, kOptWord},
    {"DesignPPI", 1078, kOptWord},
    {"OmschrVergelijkingRange", 1082, kOptWord},
    {"BronTypeMode", 1086, kOptFlag},
    {"NeutralOSInOSList", 1087, kOptFlag},
    {"SkipBronTypeCheck", 1088, kOptFlag},
    {"KruisPostBron", 1089, kOptInt},
    {"UseKruisPost", 1093, kOptFlag},
    {"RelatiesRibbon", 1094, kOptFlag},
    {"FormuleRibbon", 1095, kOptFlag},
    {"BeleggenRibbon", 1096, kOptFlag},
    {"BezittingenRibbon", 1097, kOptFlag},
    {"VerbruikRibbon", 1098, kOptFlag},
    {"BudgetRibbon", 1099, kOptFlag},
    {"SparenRibbon", 1100, kOptFlag},
    {"ImportUseCr", 1101, kOptFlag},
    {"MainFormRibbonTabSel", 1102, kOptByte},
    {"KZOverlijstRibbonTabSel", 1103, kOptByte},
    {"GirotelImpRibbonTabSel", 1104, kOptByte},
    {"GLWVerbruikRibbonTabsel", 1105, kOptByte},
    {"AutoVerbruikRibbonTabSel", 1106, kOptByte},
    {"GrafFormRibbonTabsel", 1107, kOptByte},
    {"AutoToekOs", 1108, kOptFlag},
    {"BWBStatus", 1109, kOptByte},
    {"SaldoVoorspellerDateMode", 1110, kOptByte},
    {"RapportTabSel", 1111, kOptByte},
    {"ImporterenOpmerkingVeld", 1112, kOptFlag},
    {"MaandJaarOSTabSel", 1113, kOptByte},
    {"IBANFormated", 1114, kOptFlag},
    {"BudgetTabSel", 1115, kOptByte},
    {"HideValutaBut", 1116, kOptFlag},
    {"CHMHelp", 1117, kOptFlag},
    {"EscCloseOverzicht", 1118, kOptFlag},
    {"DigiDocsRibbon", 1119, kOptFlag},
    {"ColorPosSaldo", 34, kOptColour},
    {"ColorNegSaldo", 38, kOptColour},
    {"ColorSaldo0", 42, kOptColour},
    {"ColorSaldoBackground", 46, kOptColour},
    {"ColorArrow", 50, kOptColour},
    {"ColorBackGround", 54, kOptColour},
    {"ColorBron", 58, kOptColour},
    {"ColorButtonShadow", 62, kOptColour},
    {"ColorGridcell", 66, kOptColour},
    {"ColorGridSelCell", 70, kOptColour},
    {"ColorFixedCell", 74, kOptColour},
}};

std::unique_ptr<TDBRows> DBSettingsRows(const Book& book, const TFormatSettings& fs) {
  // A copy of the settings in their stored layout, which the lambda below keeps for itself. Later
  // changes to the book's settings therefore do not reach rows of a table that is already open.
  const std::array<uint8_t, kOptiesSize> bytes = OptiesBytes(book.Opties);
  // The text settings as the record holds them, by position.
  std::map<std::size_t, std::string> texts;
  // Visits the fields of the settings with their offsets. Only those described by two values, a
  // length and a text, are kept. The offset serves as the key and must equal the Position given in
  // kDBOptKeys for the text to be found.
  ForEachOptiesField(book.Opties, [&texts](std::size_t offset, auto&&... field) {
    // The check is made at compile time for each kind of field. With a plain if, the binding to
    // two names would also be compiled for fields that come with another number of values, and
    // that fails.
    if constexpr (sizeof...(field) == 2) {
      // The tuple holds references to the arguments, and binding it to a const reference keeps it
      // alive to the end of the block. The text is copied into the map, so nothing refers to the
      // arguments afterwards.
      const auto& [n, text] = std::forward_as_tuple(field...);
      (void)n;
      texts[offset] = text;
    }
  });
  // The only table without a header: its first line is already a setting. That is why it creates
  // TDBIndexRows itself instead of calling DBRows, which would hand out an empty line first.
  return std::make_unique<TDBIndexRows>(
      "", false, kDBOptKeys.size(), [&fs, bytes, texts = std::move(texts)](std::size_t k) {
        const TDBOptKey& key = kDBOptKeys[k];
        // Points into the lambda's own copy of the bytes. Positions such as 319 and 841 are odd,
        // so multi-byte values are read through the Get functions and not by casting this pointer
        // to a wider type.
        const uint8_t* p = bytes.data() + key.Position;
        TDBLine l(fs);
        l.Text(key.Key);
        // Each form adds the value after the key, so a row is the name followed by its value; a
        // font may fill several columns. A new form needs a case here, otherwise its rows would
        // hold the key alone.
        switch (key.Form) {
          case kOptFlag: l.Flag(p[0]); break;
          case kOptByte: l.UInt(p[0]); break;
          case kOptWord: l.UInt(GetUInt16(p)); break;
          case kOptInt: l.Int(GetInt32(p)); break;
          case kOptRate: l.Dec(6, GetDouble(p)); break;
          case kOptText: {
            const auto t = texts.find(key.Position);
            // A text setting whose position was not collected is written as empty, so the row and
            // its key are still there. The bytes at p are not used for texts.
            l.Text(t != texts.end() ? t->second : std::string());
            break;
          }
          case kOptColour: l.Colour(GetInt32(p)); break;
          case kOptDate: l.Date(GetDouble(p)); break;
          case kOptFont: l.Font(p); break;
        }
        return l.Take();
      });
}

// ---- The catalogue --------------------------------------------------------------------------

using TDBOpen = std::function<std::unique_ptr<TDBRows>(const Book&, const TFormatSettings&)>;

// Builds the list in output order. Entries hold functions and no book data, so one catalogue can
// serve any number of books.
std::vector<TDBTable> MakeDBCatalogue() {
  std::vector<TDBTable> t;
  // Names are given with their final dot, and "TAB" is added here: "Bronnen." becomes
  // "Bronnen.TAB". A name without the dot would run straight into the extension.
  auto add = [&t](const char* name, TDBOpen open) { t.push_back({std::string(name) + "TAB", std::move(open)}); };
  add("Overschrijvingen.", [](const Book& b, const TFormatSettings& fs) {
    return std::make_unique<TDBTransactionRows>(b, fs);
  });
  // The record type is spelled out because it cannot be deduced from a lambda passed where a
  // std::function is expected. Once it is given, the lambda converts. The same holds for the other
  // DBRecordRows calls.
  add("Opmerkingen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WOSRemark>(DBHeader(fs, {"Opmerking nummer", "Opmerking"}), b.WOSRemarks,
                                   [&fs](int, const WOSRemark& r) {
                                     TDBLine l(fs);
                                     return l.Int(r.Nummer).Text(r.Opmerking).Take();
                                   });
  });
  add("Toekomstige Overschrijvingen.", [](const Book& b, const TFormatSettings& fs) {
    // Entries 1..count; an entry that names no transaction has no row to give.
    std::vector<WOSPointer> future;
    // The list of future transactions is used from index 1 up to and including its count, and slot
    // 0 is not read. Empty slots are left out before the rows are counted, so the dereference in
    // the row function below never meets a null pointer.
    for (int k = 1; k <= b.ToekWOSCount(); ++k)
      if (b.ToekWOS[static_cast<std::size_t>(k)] != nullptr) future.push_back(b.ToekWOS[static_cast<std::size_t>(k)]);
    const std::size_t count = future.size();
    // The pointers are copied but the transactions are not. Reordering the book's list after
    // opening does no harm, while deleting a transaction does.
    return DBRows(DBTransactionHeader(fs), count, [&fs, future = std::move(future)](std::size_t k) {
      return DBTransactionRow(*future[k], fs);
    });
  });
  add("Bronnen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WBronnen>(
        DBHeader(fs, {"Bron nummer", "Naam", "Brontype", "Sneltoets", "Rekeningnummer", "IBAN rekeningnummer",
                      "Saldo bewaking dagen", "SB overslaan", "SB minimum saldo", "Standaard Relatienummer",
                      "Opmerking", "Spaarrekeningnummer", "Marker", "Kruispost", "Dubbele OS niet importeren",
                      "Standaard Code", "Vervang ge\xC3\xAFmporteerde code"}),
        b.Bronnen, [&fs](int index, const WBronnen& r) { return DBBronRow(index, r, fs); });
  });
  // The function already has the signature of an opener, so it is passed as it is. It runs only
  // when the table is opened and not while the catalogue is built.
  add("Bronnen_JaarEigenschappen.", DBBronYearRows);
  add("Bronnen_Importeerlabels.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<ImportLabel>(DBHeader(fs, {"Bron nummer", "Positie", "Importeerlabel"}), b.ImportLabels,
                                     [&fs](int, const ImportLabel& r) {
                                       TDBLine l(fs);
                                       return l.Int(r.BronNummer).Int(r.Positie).Text(r.Importeerlabel).Take();
                                     });
  });
  add("Groepen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WGroepen>(DBGroepHeader(fs), b.Groepen,
                                  [&fs](int, const WGroepen& r) { return DBGroepRow(r, fs); });
  });
  add("Relaties.", [](const Book& b, const TFormatSettings& fs) {
    TDBLine h(fs);
    h.Names({"RelatieNummer", "Naam/Bedrijfsnaam", "Voornaam/Bedrijfstype", "Adres", "Plaats", "Postcode", "Postbus",
             "Land", "Telefoonnummer", "Faxnummer", "Mobiel nummer", "Telefoonnummer werk", "Geboortedatum",
             "Emailadres", "Website", "Kontaktpersoon", "Opmerkingen", "Rekeningnummer", "IBAN rekeningnummer",
             "BIC nummer", "Bank", "Incassant ID", "Relatiegroep"});
    // All eight columns carry the same name, without a number, so a reader has to tell the labels
    // apart by their position.
    for (int k = 0; k < 8; ++k) h.Text("Importeerlabel");
    return DBRecordRows<KVRelaties>(h.Take(), b.Relaties,
                                    [&fs](int, const KVRelaties& r) { return DBRelatieRow(r, fs); });
  });
  add("Automatische_Overschrijvingen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<AutoOverschrijvingen>(
        DBHeader(fs, {"Jaar", "Omschrijving", "VanBron", "NaarBron", "AOS nummer", "Relatie nummer", "Bedrag",
                      "Variabel", "Startdatum", "Einddatum", "Per X maanden/weken", "Herhaling modus", "Per maand",
                      "Vol automatisch", "Mandaat ID", "Overslaan", "Opmerking nummer", "Opmerkingen kopieren",
                      "Marker", "DigiDocNr"}),
        b.AutoWOS, [&fs](int, const AutoOverschrijvingen& r) { return DBAutoOSRow(r, fs); });
  });
  add("Budgetten.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<Budget>(DBBudgetHeader(fs), b.Budgetten,
                                [&fs](int, const Budget& r) { return DBBudgetRow(r, fs); });
  });
  add("Beleggingsfondsen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<belegingsfondsen>(
        DBHeader(fs, {"Naam", "Code", "Hoofd-bronnummer", "Koers-bronnummerOpmerking", "Dividend-bronnummer",
                      "Kosten-bronnummer", "Aankoopprovisie", "Verkoopprovisie", "Aandeelaantal afkappen",
                      "Vaste kosten", "Obligatiefonds", "Importeerlabel", "Marker"}),
        b.Belfondsen, [&fs](int, const belegingsfondsen& r) { return DBFondsRow(r, fs); });
  });
  add("Beleggingsfondsen_JaarEigenschappen.", DBFondsYearRows);
  add("Bitmaps.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WBitmaps>(DBHeader(fs, {"Nummer", "Naam", "Transparant"}), b.Bitmaps,
                                  [&fs](int, const WBitmaps& r) {
                                    TDBLine l(fs);
                                    return l.Int(r.Nummer).Text(r.Naam).Flag(r.Transparant).Take();
                                  });
  });
  add("Formules.", [](const Book& b, const TFormatSettings& fs) {
    TDBLine h(fs);
    h.Names({"Formulenummer", "Jaar", "Naam", "Button", "Button X", "Button Y", "Achtergrondkleur"});
    h.Text(DBFontHeader());
    h.Names({"Sub pagina", "Bitmap nummer", "Decimalen", "Eenheid", "Gebruik eenheid", "Button breedte",
             "Hoofdformule", "Marker"});
    return DBRecordRows<WFormula>(h.Take(), b.Formules,
                                  [&fs](int index, const WFormula& r) { return DBFormulaRow(index, r, fs); });
  });
  add("Formule_regels.", DBFormulaTermRows);
  add("Verbindingen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WVerbindingen>(DBHeader(fs, {"Jaar", "VanBron", "NaarBron", "Marker"}), b.Verbindingen,
                                       [&fs](int, const WVerbindingen& r) {
                                         TDBLine l(fs);
                                         return l.UInt(r.Jaar).UInt(r.VanBron).UInt(r.NaarBron).Int(r.Marker).Take();
                                       });
  });
  add("Selecties.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WSelecties>(
        DBHeader(fs, {"Omschrijving", "Zoekopdracht", "VanBron", "NaarBron", "Startdatum", "Einddatum",
                      "Minimum bedrag", "Maximum bedrag", "Relatienummer", "Code", "Rekening nummer",
                      "Tegenrekeningnummer", "IBAN Rekeningnummer", "IBAN Tegenrekeningnummer", "SEPA Incassant ID",
                      "SEPA Machtiging ID", "SEPA Kenmerk"}),
        b.Selecties, [&fs](int, const WSelecties& r) { return DBSelectieRow(r, fs); });
  });
  add("Bezittingen.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WBezittingen>(
        DBHeader(fs, {"Omschrijving", "Merk", "Typenummer", "Winkel", "Serienummer", "Datum", "VanBron", "NaarBron",
                      "Aanschafwaarde", "Huidige waarde", "Garantie", "Bezittingen-groep", "Afschrijving",
                      "Relatienummer", "Verkoopdatum", "Opmerkingen", "DigiDocNr", "VolgNr"}),
        b.Bezittingen, [&fs](int, const WBezittingen& r) { return DBBezittingRow(r, fs); });
  });
  add("Digitale Documenten.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WDigiDoc>(
        DBHeader(fs, {"DigiDocNr", "Omschrijving", "Jaar/VolgNr", "Bedrag", "VanBron", "NaarBron", "RelatieNr",
                      "StartDatum", "EindDatum", "PeriodeNr", "PeriodeCounter", "Link 1", "Link 2", "Link 3",
                      "AutoOS Nr", "WOS Nr", "Opmerking", "DocumentType", "VolgNrMode"}),
        b.DigiDocs, [&fs](int, const WDigiDoc& r) { return DBDigiDocRow(r, fs); });
  });
  add("Digitale Documenttypes.", [](const Book& b, const TFormatSettings& fs) {
    // Both captures refer to the caller's book and settings, not to this function's parameters, so
    // they stay usable after it returns. Document types are numbered from 0, so the first row has
    // Nr 0, unlike the record tables, whose positions start at 1.
    return DBRows(DBHeader(fs, {"Nr", "DocumentType"}), b.DigiDocSoorten.size(), [&b, &fs](std::size_t k) {
      TDBLine l(fs);
      return l.UInt(k).Text(b.DigiDocSoorten[k]).Take();
    });
  });
  add("Vensters.", [](const Book& b, const TFormatSettings& fs) {
    // The number of rows is the fixed number of window entries. Windows without saved data are
    // written as well, and the in-use flag in the row tells them apart.
    return DBRows(DBVensterHeader(fs), kFormDataEntries,
                  [&b, &fs](std::size_t k) { return DBVensterRow(b, static_cast<int>(k) + 1, fs); });
  });
  add("Locaties.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WWoning>(DBWoningHeader(fs), b.Woningen,
                                 [&fs](int, const WWoning& r) { return DBWoningRow(r, fs); });
  });
  add("Gas_Licht_Water_Verbruikstypes.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WGLWType>(
        DBHeader(fs, {"Verbruiktypenummer", "Naam", "Woningnummer", "Hoofdverbruiksoort", "Eenheid 1", "Eenheid 2",
                      "Stand decimalen", "Eenheid 1 decimalen", "Eenheid 2 decimalen", "Eenheid 2 Factor",
                      "Startdatum", "Prijs per eenheid", "Weertype", "Kosten negeren"}),
        b.GLWTypes, [&fs](int, const WGLWType& r) { return DBGLWTypeRow(r, fs); });
  });
  add("Gas_Licht_Water_Verbruik.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WGasLichtWater2>(
        DBHeader(fs, {"Woningnummer", "Verbuiktypenummer", "Datum", "Meterstand", "Prijs per eenheid 1",
                      "Vaste kosten", "Reset meterstand", "Nieuwe meterstand", "Opmerking nummer"}),
        b.GLWStanden, [&fs](int, const WGasLichtWater2& r) { return DBGLWStandRow(r, fs); });
  });
  add("Brandstofverbruik.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WAutoVerbruik>(DBHeader(fs, {"Autonummer", "Datum", "KM start", "KM tot", "KM", "Liters",
                                                     "Bedrag", "Prijs per liter", "Invoer methode", "Relatienummer",
                                                     "Opmerking"}),
                                       b.AutoVerbruiken,
                                       [&fs](int, const WAutoVerbruik& r) { return DBAutoVerbruikRow(r, fs); });
  });
  add("Autos.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<WAuto>(
        DBHeader(fs, {"Autonummer", "Naam", "KM stand", "Brandstofsoort", "Kenteken", "Brandstofverbruik bronnummer",
                      "Motorrijtuigenbelasting bronnummer", "Verzekering bronnummer", "Reparatie bronnummer",
                      "Onderhoud bronnummer", "Afschrijving bronnummer", "Diversen bronnummer",
                      "KM heffing bronnummer", "Financiering bronnummer", "Aanschafdatum", "Verkoopdatum", "Verkocht",
                      "Aanschafprijs", "Verkoopprijs", "Start KM stand", "KM stand in miles"}),
        b.Autos, [&fs](int, const WAuto& r) { return DBAutoRow(r, fs); });
  });
  add("Subpaginas.", [](const Book& b, const TFormatSettings& fs) {
    // The header and the row both turn on the trailing option. The year is written first and the
    // names follow in stored order, with an empty name still taking its column.
    return DBYearRows(b, DBSubPageHeader(fs), [&b, &fs](int y) {
      TDBLine l(fs, true);
      l.Int(y);
      for (const std::string& name : b.SubPagNames[static_cast<std::size_t>(YearSlot(y))]) l.Text(name);
      return l.Take();
    });
  });
  add("Werkbladafmetingen.", [](const Book& b, const TFormatSettings& fs) {
    return DBYearRows(b, DBHeader(fs, {"Jaar", "Breedte", "Hoogte"}), [&b, &fs](int y) {
      const TYearSheetSize& s = b.Tables.YearSheetSizes[static_cast<std::size_t>(YearSlot(y))];
      TDBLine l(fs);
      return l.Int(y).UInt(s.Breedte).UInt(s.Hoogte).Take();
    });
  });
  add("Overschrijvingen_niet_importeren.", [](const Book& b, const TFormatSettings& fs) {
    return DBRecordRows<ImportedRec>(DBHeader(fs, {"Banknummer", "Rekeningnummer", "Importcode"}), b.ImportedRecs,
                                     [&fs](int, const ImportedRec& r) {
                                       TDBLine l(fs);
                                       return l.UInt(r.Bank).Int(r.Rekening).Int(r.Code).Take();
                                     });
  });
  add("ButtonStijlen.", [](const Book& b, const TFormatSettings& fs) {
    TDBLine h(fs);
    h.Names({"Jaar", "Buttonstijl", "Subbuttonstijl", "Verzonken", "Positief saldo", "Negatief Saldo", "Achtergrond",
             "Saldo Achtergrond", "Button Schaduw", "Verbinding", "Rand", "Button"});
    // One font heading and the fixed-width flag end the header, as Font and Flag end the row in
    // DBButtonStyleRow.
    h.Text(DBFontHeader()).Text("Vaste Bedragbreedte");
    return DBYearRows(b, h.Take(), [&b, &fs](int y) { return DBButtonStyleRow(b, y, fs); });
  });
  add("Instellingen.", DBSettingsRows);
  return t;
}

}  // namespace
}  // namespace detail

// Built on the first call and then kept until the program ends. The language guarantees that this
// happens once even if several threads call at the same time. As the list is never changed
// afterwards, references and pointers to its entries remain valid.
const std::vector<TDBTable>& DBTableCatalogue() {
  static const std::vector<TDBTable> catalogue = detail::MakeDBCatalogue();
  return catalogue;
}

// The name must match exactly, including capitals and the "TAB" ending, so "bronnen.TAB" finds
// nothing. The result points into the catalogue, so the caller must not delete it, and it is null
// for an unknown name.
const TDBTable* FindDBTable(const std::string& fileName) {
  for (const TDBTable& t : DBTableCatalogue())
    if (t.FileName == fileName) return &t;
  return nullptr;
}

// Adds to what `out` already holds and does not clear it. The line must be UTF-8 without its own
// line ending, because that is added here.
void AppendDBLineBytes(std::string& out, const std::string& utf8Line) {
  // Most lines are ASCII, which the code page writes as it is: no copy of those.
  if (IsAscii(utf8Line)) out += utf8Line;
  else out += Utf8ToCp1252(utf8Line);
  // Added after the last line as well, so a table's text ends with a line break.
  out += "\r\n";
}

std::string DBTableText(const TDBTable& table, const Book& book, const TFormatSettings& fs) {
  std::string out;
  std::unique_ptr<TDBRows> rows = table.Open(book, fs);
  // Declared outside the loop so that its room is kept from row to row, which the transaction rows
  // depend on for reuse. The text is converted and copied to `out` before the next call overwrites
  // it.
  std::string line;
  while (rows->Next(line)) AppendDBLineBytes(out, line);
  // The whole table is held in memory. It is empty only if the row source gives no line at all,
  // since a header alone already produces text.
  return out;
}

// Gives the names and byte positions in the order of the exported settings rows, without the form,
// so a caller can match a setting in the export to its place in the stored block. The keys are
// copied into strings owned by the result.
std::vector<std::pair<std::string, std::size_t>> DBSettingsKeys() {
  std::vector<std::pair<std::string, std::size_t>> keys;
  for (const detail::TDBOptKey& key : detail::kDBOptKeys) keys.emplace_back(key.Key, key.Position);
  return keys;
}

}  // namespace kv
