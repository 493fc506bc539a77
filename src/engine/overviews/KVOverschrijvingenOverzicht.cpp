/*
 * Builds the list in fixed steps: gather, count, size, write. Voorbereiden files the transactions
 * of the period under their sources and picks the groups and sources to list, Opzet sizes the grid
 * from the count Rijen makes of those lists, and Vullen writes titles, transactions and totals
 * from top to bottom. The writing methods share the cursor `row`, and each moves it past what it
 * wrote, so Rijen and Vullen must agree on every row. Sums are kept in euro and converted when a
 * cell is written.
 */
#include "engine/overviews/KVOverschrijvingenOverzicht.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVMaandTotalen.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

const char* const kRoutine = "FillOverschrijvingenOverzicht";

// One main group to list: `entry` is its index in book.Groepen. `leden` can be empty only when
// sources without transactions are listed too.
struct TLijstGroep {
  int entry = 0;
  std::vector<int> leden;  // the listed members, in stored order
};

// The state of one fill, made afresh for each call. It holds references to the book, the session
// and the grid, and perBron points straight at nodes of book.WOS, so the book must not change
// while it lives. The cursor starts at 1 because row 0 is the header.
struct TOverzicht {
  const Book& book;
  const Session& session;
  TKVGridModel& g;
  SelItemsRecord velden;
  bool noOS = false;
  bool totalen = false;
  int year = 0;
  TDateTime startDate = 0;
  TDateTime endDate = 0;

  std::vector<int> extra;                                // item of each extra column, from column 6
  std::vector<std::vector<const TWOSNode*>> perBron;     // the period's transactions of each source
  std::vector<TLijstGroep> groepen;
  std::vector<int> bronnen;                              // listed sources without main group
  std::unique_ptr<TMaandTotalen> maanden;                // balances before the period, when shown
  int row = 1;

  TOverzicht(const Book& b, const Session& s, TKVGridModel& grid) : book(b), session(s), g(grid) {}

  // Extra columns are packed, so their place depends on which items are checked: with only items 0
  // and 2 checked, ovRelatie (2) is in column 7. The result is -1 when the item is not shown,
  // which callers test before writing.
  int Kolom(int item) const {
    for (std::size_t i = 0; i < extra.size(); ++i)
      if (extra[i] == item) return 6 + static_cast<int>(i);
    return -1;
  }
  // The bounds test also covers a perBron that is still empty, as after a failed preparation.
  bool HeeftOS(int b) const { return b >= 1 && b < static_cast<int>(perBron.size()) && !perBron[b].empty(); }
  int Aantal(int b) const { return HeeftOS(b) ? static_cast<int>(perBron[b].size()) : 0; }

  void Voorbereiden() {
    for (int i = 0; i < velden.ItemCount(); ++i)
      if (velden.ItemChecked[static_cast<std::size_t>(i)]) extra.push_back(i);
    // One pass over the period: each transaction under its from- and its to-source.
    perBron.assign(static_cast<std::size_t>(book.Bronnen.Count()) + 1, {});
    // The loop stops at the first date after the period, so it relies on the list running in date
    // order. Nodes before the start are skipped, whatever place the search returns.
    const TWOSNode* t = book.WOS.FindInsertPlace(startDate);
    for (; t && t->Datum <= endDate; t = t->Next()) {
      if (t->Datum < startDate) continue;
      if (book.Bronnen.Valid(t->VanBron)) perBron[t->VanBron].push_back(t);
      // A transaction with the same source on both sides is filed once, otherwise it would get two
      // rows in one block.
      if (book.Bronnen.Valid(t->NaarBron) && t->NaarBron != t->VanBron) perBron[t->NaarBron].push_back(t);
    }
    std::vector<char> lid(perBron.size(), 0);
    for (int i = 1; i <= book.Groepen.Count(); ++i) {
      const WGroepen& gr = book.Groepen[i];
      if (gr.Boekjaar != year || gr.Hoofdgroep == 0) continue;
      TLijstGroep lg{i, {}};
      for (int m = 0; m < std::clamp(gr.AantalLeden, 0, WGroepen::kMaxLeden); ++m) {
        const int b = gr.Bronnr[static_cast<std::size_t>(m)];
        if (!book.Bronnen.Valid(b)) continue;
        // Marked before the test on transactions: a member left out of its group for lack of
        // transactions must not turn up among the sources without main group.
        lid[static_cast<std::size_t>(b)] = 1;
        if (noOS || HeeftOS(b)) lg.leden.push_back(b);
      }
      // Without noOS a group whose members all lack transactions disappears, title and total
      // included.
      if (noOS || !lg.leden.empty()) groepen.push_back(std::move(lg));
    }
    std::stable_sort(groepen.begin(), groepen.end(), [&](const TLijstGroep& a, const TLijstGroep& b) {
      return NaamVoor(book.Groepen[a.entry].Naam, book.Groepen[b.entry].Naam);
    });
    for (int b = 1; b <= book.Bronnen.Count(); ++b)
      if (!lid[static_cast<std::size_t>(b)] && book.Bronnen[b].ActiveIn(year) && (noOS || HeeftOS(b)))
        bronnen.push_back(b);
    std::stable_sort(bronnen.begin(), bronnen.end(),
                     [&](int a, int b) { return NaamVoor(book.Bronnen[a].Naam, book.Bronnen[b].Naam); });
    // Stays null when neither balance column is shown; Blok and Vullen then work with opening
    // balances of 0.
    if (Kolom(ovBronsaldo) >= 0 || Kolom(ovGroepsaldo) >= 0) maanden = std::make_unique<TMaandTotalen>(book, year);
  }

  // Counted row by row, so that a source in two main groups gets the rows of both blocks.
  int Rijen() const {
    // Example with totals on, one group with one source of three transactions and no other
    // sources: 2 + (1 + 1) + (1 + 3 + 1) = 9, the rows 0 to 8. The section row counts even when no
    // source follows it.
    const int t = totalen ? 1 : 0;
    int rows = 1 + 1;  // header and the section row
    for (const TLijstGroep& lg : groepen) {
      rows += 1 + t;
      for (int b : lg.leden) rows += 1 + Aantal(b) + t;
    }
    for (int b : bronnen) rows += 1 + Aantal(b) + t;
    return rows;
  }

  void Opzet() {
    const int cols = 6 + static_cast<int>(extra.size());
    const int rows = Rijen();
    SizeOverzichtGrid(g, rows, cols, 1);
    g.AltFont1.Color = book.Opties.GridPosCurrencyColor;
    g.AltFont2.Color = book.Opties.GridNegCurrencyColor;
    if (rows > 1) {
      g.SetCellFlags(1, rows - 1, 0, 0, cfDate);
      g.SetCellFlags(1, rows - 1, 1, 3, cfText);
      g.SetCellFlags(1, rows - 1, 4, 4, cfCurrency | cfAltFont1);
      g.SetCellFlags(1, rows - 1, 5, 5, cfCurrency | cfAltFont2);
      for (std::size_t i = 0; i < extra.size(); ++i) {
        const int col = 6 + static_cast<int>(i);
        const bool bedrag = extra[i] == ovBronsaldo || extra[i] == ovGroepsaldo;
        g.SetCellFlags(1, rows - 1, col, col, bedrag ? cfCurrency : cfText);
      }
    }
    // Assigned after the column flags, so that the header keeps none of the date or currency
    // flags.
    SetRowFlags(g, 0, cfText);
    g.CellData(0, 0) = "Datum";
    g.CellData(1, 0) = "Omschrijving";
    g.CellData(2, 0) = "Van";
    g.CellData(3, 0) = "Naar";
    g.CellData(4, 0) = session.BrontypeInUitNamen[kBrontypeGeen].In;
    g.CellData(5, 0) = session.BrontypeInUitNamen[kBrontypeGeen].Uit;
    for (std::size_t i = 0; i < extra.size(); ++i)
      g.CellData(6 + static_cast<int>(i), 0) = velden.ItemNames[static_cast<std::size_t>(extra[i])];
  }

  std::string Naam(int b) const { return book.Bronnen.Valid(b) ? book.Bronnen[b].Naam : std::string(); }

  // A title row merged over columns 0..last.
  void Titel(const std::string& text, int last, uint32_t look) {
    // The merge stops at `last`, but the look is added to the whole row. Source and group titles
    // end at column 2, which leaves the balance columns free for the opening balance on the same
    // row.
    g.CellData(0, row) = text;
    for (int c = 0; c < last; ++c) g.CellFlags(c, row) = cfText | cfMerged;
    g.CellFlags(last, row) = cfText | cfMergeEnd;
    AddRowFlags(g, row, look);
  }

  template <class TValue>
  void ZetAls(int item, TValue&& value) {
    const int col = Kolom(item);
    if (col >= 0) g.CellData(col, row) = TCellValue(value());
  }

  void OSRij(const TWOSNode& t, int inCol, bool naar, double bronsaldo, const double* groepsaldo) {
    g.CellData(0, row) = t.Datum;
    g.CellData(1, row) = t.Omschrijving;
    g.CellData(2, row) = Naam(t.VanBron);
    g.CellData(3, row) = Naam(t.NaarBron);
    // Columns 4 and 5 are a pair adding up to 9, so 9 - inCol is always the other one.
    g.CellData(naar ? inCol : 9 - inCol, row) = ToValuta(session, t.Bedrag);
    // A field's value is looked up only when its column is shown.
    ZetAls(ovBronsaldo, [&] { return ToValuta(session, bronsaldo); });
    if (groepsaldo) ZetAls(ovGroepsaldo, [&] { return ToValuta(session, *groepsaldo); });
    ZetAls(ovRelatie, [&] { return GetRelatieName(book, t.RelatieNummer); });
    ZetAls(ovCode, [&] { return t.Code; });
    ZetAls(ovRekeningnr, [&] { return Int64ToTextOrEmpty(t.Rekeningnummer); });
    ZetAls(ovTegenrekeningnr, [&] { return Int64ToTextOrEmpty(t.Tegenrekeningnummer); });
    ZetAls(ovOpmerking, [&] { return GetRemarkText(book, t.OpmerkingNummer); });
    ++row;
  }

  // The block of one source: its title row, its transactions and its total; with a group, the
  // group's sums run on. Returns the source's received column.
  int Blok(int b, const std::string& titel, int groep, double& groepIn, double& groepOut, double groepStart) {
    // The sign of the source decides both its balance and its received column. With sign -1, a
    // begin balance of -100 opens at 100, and a receipt of 30 goes to column 5 and brings it to
    // 70.
    Titel(titel, 2, cfBackground1 | cfLineTop);
    const int s = BronSaldoSign(book, b);
    const double start = maanden ? s * maanden->SaldoBegin(b, MonthOf(startDate)) : 0.0;
    if (Kolom(ovBronsaldo) >= 0) g.CellData(Kolom(ovBronsaldo), row) = ToValuta(session, start);
    ++row;
    const int inCol = s == 1 ? 4 : 5;
    double in = 0, out = 0;
    const int gs = groep ? GroepSaldoSign(book, groep) : 1;
    if (HeeftOS(b))
      for (const TWOSNode* t : perBron[b]) {
        const bool naar = t->NaarBron == b;
        (naar ? in : out) += t->Bedrag;
        // The group sums run on from block to block, so the group balance follows the order of the
        // blocks and not the dates. A transfer of 40 between two members adds 40 to groepOut in
        // one block and to groepIn in the other, and so cancels out.
        if (groep) (naar ? groepIn : groepOut) += t->Bedrag;
        const double groepsaldo = gs * (groepIn - groepOut) + groepStart;
        OSRij(*t, inCol, naar, s * (in - out) + start, groep ? &groepsaldo : nullptr);
      }
    if (totalen) {
      g.CellData(0, row) = "Totaal bron";
      g.CellData(inCol, row) = ToValuta(session, in);
      g.CellData(9 - inCol, row) = ToValuta(session, out);
      if (Kolom(ovBronsaldo) >= 0)
        g.CellData(Kolom(ovBronsaldo), row) = ToValuta(session, start) + CellNumber(g, 4, row) - CellNumber(g, 5, row);
      AddRowFlags(g, row, cfLineTop);
      ++row;
    }
    return inCol;
  }

  void Vullen() {
    for (const TLijstGroep& lg : groepen) {
      const WGroepen& gr = book.Groepen[lg.entry];
      Titel("Groep: " + gr.Naam, 2, cfBackground2 | cfThickTop | cfBold);
      double groepStart = 0;
      if (maanden && Kolom(ovGroepsaldo) >= 0) {
        // Adds up every valid member and not just the listed ones, because a member without
        // transactions in the period still has a balance that belongs to the group.
        for (int m = 0; m < std::clamp(gr.AantalLeden, 0, WGroepen::kMaxLeden); ++m) {
          const int b = gr.Bronnr[static_cast<std::size_t>(m)];
          if (book.Bronnen.Valid(b)) groepStart += maanden->SaldoBegin(b, MonthOf(startDate));
        }
        groepStart *= GroepSaldoSign(book, lg.entry);
        g.CellData(Kolom(ovGroepsaldo), row) = ToValuta(session, groepStart);
      }
      ++row;
      double groepIn = 0, groepOut = 0;
      int inCol = 4;
      for (int b : lg.leden)
        inCol = Blok(b, "Groep: " + gr.Naam + " - Bron: " + Naam(b), lg.entry, groepIn, groepOut, groepStart);
      if (totalen) {
        g.CellData(0, row) = "Totaal groep";
        g.CellData(inCol, row) = ToValuta(session, groepIn);
        g.CellData(9 - inCol, row) = ToValuta(session, groepOut);
        if (Kolom(ovGroepsaldo) >= 0)
          g.CellData(Kolom(ovGroepsaldo), row) =
              ToValuta(session, groepStart) + CellNumber(g, 4, row) - CellNumber(g, 5, row);
        AddRowFlags(g, row, cfLineTop);
        ++row;
      }
    }
    Titel("Bronnen zonder hoofdgroep", g.GetColumns() - 1, cfBackground2 | cfThickTop | cfBold);
    ++row;
    // Blok needs sums to refer to; with group 0 it leaves these untouched.
    double geenIn = 0, geenOut = 0;
    for (int b : bronnen) Blok(b, "Bron: " + Naam(b), 0, geenIn, geenOut, 0);
  }
};

}  // namespace

void FillOverschrijvingenOverzicht(const Book& book, const Session& session, int year, TKVGridModel& grid,
                                   int startMonth, int endMonth, const SelItemsRecord& extraFields, bool noOS,
                                   bool totalen) {
  TOverzicht o(book, session, grid);
  o.velden = extraFields;
  o.noOS = noOS;
  o.totalen = totalen;
  o.year = year;
  o.startDate = EncodeDate(year, startMonth, 1);
  // The last day comes from the calendar, so February 2024 ends on the 29th.
  o.endDate = EncodeDate(year, endMonth, DaysInAMonth(year, endMonth));
  // A failure here is reported on its own, and the grid is still set up and filled with whatever
  // was gathered by then.
  try {
    o.Voorbereiden();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, kRoutine, e.what(), "", "Boekhouding Overschrijvingen Overzicht Initialisatie");
  }
  try {
    o.Opzet();
    o.Vullen();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, kRoutine, e.what(), "", "Boekhouding Overschrijvingen Overzicht");
  }
}

}  // namespace kv
