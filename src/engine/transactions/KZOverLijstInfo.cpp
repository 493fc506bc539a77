// The transaction list's totals, count and sum lines and the detail panel's texts.
#include "engine/transactions/KZOverLijstInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Turns a filled transaction list and its grid into display texts. The totals come straight from
// amounts the list already holds, while the count and sum lines are worked out from the grid's
// cells, so they follow its marks and filters. The detail texts start from the current row of one
// of two grids, fetch the transaction behind it and pass a copy to one formatter. Exceptions met
// while reading the grids are reported under this module name, after which a result is still
// returned.
constexpr const char* kOverLijstInfoModule = "KZOverLijst";

// A cell that does not convert to a number counts as 0, so a row with no number in either amount
// column lands among the neutral rows of CheckMultiSel.
double CellNumber(const TKVGridModel& grid, int col, int row) {
  double v = 0;
  if (!VarToNumber(grid.CellData(col, row), grid.FormatSettings, v)) return 0;
  return v;
}

std::string HeaderText(const TKVGridModel& grid, int col) {
  if (grid.FixedRows() < 1) return "";
  return VarToStr(grid.CellData(col, 0), grid.FormatSettings);
}

// "Za 15 Jun 2024": the day and the month part, each with a capital.
std::string DetailDate(TDateTime d, const TFormatSettings& fs) {
  if (d == 0) return "";
  return CapitalizeFirst(FormatDateTime("ddd d", d, fs)) + " " + CapitalizeFirst(FormatDateTime("mmm yyyy", d, fs));
}

// Halves round away from zero: 26 pixels at factor 1.25 is 32.5 and gives 33.
int OverLijstInfoScaled(double p, int pixels) { return static_cast<int>(std::lround(p * pixels)); }

}  // namespace

std::string OverLijstMoneyText(const Session& session, double value) {
  // "%n": two decimals with thousands separators.
  return ValutaSymbol(session, session.ValutaMode != 0) + " " +
         FormatFloat("#,##0.00", value, session.Regional.UserFormatSettings);
}

TOverLijstTotals OverLijstTotals(const TOverLijst& list) {
  TOverLijstTotals t;
  t.TotInkStr = FormatBedrag(list.session, list.TotInk);
  t.TotUitStr = FormatBedrag(list.session, list.TotUit);
  t.StartSaldoStr = FormatBedrag(list.session, list.StartSaldo);
  t.HSaldoStr = FormatBedrag(list.session, list.EindSaldo);
  t.Symbol = ValutaSymbol(list.session, list.session.ValutaMode != 0);
  return t;
}

// Marked rows take precedence over a filter, and a filter over the whole list. An early return
// leaves Visible false and both labels empty.
TOverLijstInfo CheckMultiSel(const TOverLijst& list, const TKVGridModel& grid) {
  TOverLijstInfo info;
  try {
    const int n = list.book.ListWOSCount;
    if (n < 1) return info;
    // A grid not yet laid out for this list (a window still opening, its filters cleared before
    // its columns are made) has no amounts to sum: the count of another list is no reason to
    // read its cells.
    const int inCol = list.Kind() == TOverLijstKind::Bron ? 4 : 5;
    const int outCol = inCol + 1;
    if (grid.GetColumns() <= outCol) return info;
    // Row 0 is the header, so data rows run from 1; the smaller bound keeps the loops inside both
    // the list and the grid.
    const int last = std::min(n, grid.GetRows() - 1);
    const bool filtered = grid.ActiveFilterCount > 0;
    auto passes = [&](int r) {
      return static_cast<std::size_t>(r) < grid.RowVisible.size() ? static_cast<bool>(grid.RowVisible[static_cast<std::size_t>(r)])
                                                                    : true;
    };
    info.NrsLabel = "Aantallen: Totaal: " + std::to_string(n);
    if (filtered) {
      int shown = 0;
      for (int r = 1; r <= last; ++r)
        if (passes(r)) ++shown;
      info.NrsLabel += ", Gefilterd: " + std::to_string(shown);
    }
    if (grid.MarkedRowCount > 0) info.NrsLabel += ", Geselecteerd: " + std::to_string(grid.MarkedRowCount);
    info.Visible = true;

    std::string prefix;
    std::function<bool(int)> summed;
    if (grid.MarkedRowCount > 0) {
      prefix = "Selectie: ";
      summed = [&](int r) { return grid.IsRowMarked(r); };
    } else if (!filtered) {
      prefix = "Totaal: ";
      summed = [](int) { return true; };
    } else {
      prefix = "Gefilterd: ";
      summed = passes;
    }
    double inSum = 0, outSum = 0, neutralSum = 0;
    int inCount = 0, outCount = 0, neutralCount = 0;
    for (int r = 1; r <= last; ++r) {
      if (!summed(r)) continue;
      const double in = CellNumber(grid, inCol, r), out = CellNumber(grid, outCol, r);
      // Equal amounts, 0 and 0 included, cancel out in the balance, so they stay out of both sums.
      // Such a row adds its amount once: 40 in and 40 out adds 40 to the neutral sum.
      if (in == out) {
        ++neutralCount;
        neutralSum += in;
        continue;
      }
      // A row counts on one side, yet both its amounts are summed: 50 in and 20 out raises inCount
      // by 1, inSum by 50 and outSum by 20.
      if (in > 0) ++inCount;
      else ++outCount;
      inSum += in;
      outSum += out;
    }
    const Session& s = list.session;
    // Leaves its bracket open for the text joined behind it to close. At count 0 the average is
    // left out, which also avoids dividing by zero.
    auto part = [&](const std::string& name, double sum, int count) {
      std::string t = name + ": " + OverLijstMoneyText(s, sum) + " (#" + std::to_string(count);
      if (count >= 1) t += ", gem. " + OverLijstMoneyText(s, sum / count);
      return t;
    };
    std::string text = prefix + part(HeaderText(grid, inCol), inSum, inCount) + "); " +
                       part(HeaderText(grid, outCol), outSum, outCount);
    if (neutralCount >= 1) text += "); " + part("Neutraal", neutralSum, neutralCount);
    // Rows of 100 in, 50 in and 30 out give sums of 150 (#2, average 75) and 30 (#1), and a
    // balance of 120.
    text += "); Saldo: " + OverLijstMoneyText(s, inSum - outSum);
    info.SaldoInfoLabel = text;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstInfoModule, "CheckMultiSel", e.what());
  }
  return info;
}

// VanBron 0 means there is no transaction: the relation name, four dashes and the height are set,
// and the other fields keep their defaults.
TOverLijstDetail DetailOf(const Book& book, const Session& session, const Overschrijvingen& w, bool future,
                          double p) {
  TOverLijstDetail d;
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  int y = OverLijstInfoScaled(p, 85);
  d.Relatie = GetRelatieName(book, w.RelatieNummer);
  if (w.VanBron != 0) {
    d.HasTransaction = true;
    auto naam = [&](int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string(); };
    d.VanBron = naam(w.VanBron) + " -> " + naam(w.NaarBron);
    d.BoekDatum = DetailDate(w.BoekDatum, fs);
    d.RenteDatum = DetailDate(w.RenteDatum, fs);
    const bool display = session.ValutaMode != 0;
    d.Bedrag = FormatBedragValuta(session, w.Bedrag);
    // The original amount is added when the transaction's currency flag differs from the display
    // currency, with the symbol belonging to that flag.
    if ((w.Valuta != 0) != display) {
      d.Bedrag += " (" + ValutaSymbol(session, w.Valuta != 0) + " " + FormatFloat("#,##0.00", w.OrigineelBedrag, fs) + ")";
      d.BedragCaption = "Bedrag (Origineel)";
    }
    d.AutoOs = w.AOSCode != 0;
    d.AutoOsText = d.AutoOs ? "Ja" : "Nee";
    if (d.AutoOs) d.AutoOsNr = std::to_string(w.AOSCode) + "/" + std::to_string(w.AOSJaar);
    d.ToekOs = future ? "Ja" : "Nee";
    d.Omschrijving = LineBreaksToBars(w.Omschrijving);
    d.OmschrijvingHint = w.Omschrijving;
    d.Code = w.Code;
    d.Opmerking = w.OpmerkingNummer > 0 ? GetRemarkText(book, w.OpmerkingNummer) : std::string();
    d.OpmerkingHint = BarsToLineBreaks(d.Opmerking);
    d.Rekeningnummer = FormatIBAN(book.Opties.IBANFormated, w.IBANRekeningnummer);
    d.Tegenrekeningnummer = FormatIBAN(book.Opties.IBANFormated, w.IBANTegenrekeningnummer);
    d.Geimporteerd = "Nee";
    if (w.Geimporteerd != 0) {
      d.Geimporteerd = "Ja";
      if (w.ImportBanknummer > 0 && session.BankFormats.Valid(w.ImportBanknummer))
        d.Geimporteerd += " (" + session.BankFormats[w.ImportBanknummer].KorteNaam + ")";
    }
    d.Gewijzigd = w.Marker >= 1 ? "Ja" : "Nee";
    d.ImportCode = std::to_string(w.ImportCode);
    d.Nummer = std::to_string(w.OSNummer);
    d.Incassant = w.IncassantID;
    d.Machtiging = w.MachtigingID;
    d.Kenmerk = w.Kenmerk;
    y += OverLijstInfoScaled(p, 13) + OverLijstInfoScaled(p, 26);
    if (IsBelfondsBron(book, w.VanBron) || IsBelfondsBron(book, w.NaarBron)) {
      // VanBron is tried first, then NaarBron. If neither gives a valid fund, the row still shows
      // costs and code, but Aantal and Koers stay empty.
      int fund = IsBelfondsBron(book, w.VanBron) ? BelfondsBronIndex(book, w.VanBron, false) : 0;
      if (fund <= 0) fund = BelfondsBronIndex(book, w.NaarBron, false);
      d.FundRow = true;
      if (fund > 0 && book.Belfondsen.Valid(fund)) {
        const belegingsfondsen& f = book.Belfondsen[fund];
        d.Aantal = FloatToTextDec(f.DecimalenAantal, w.AantalAandelen, fs);
        d.Koers = FormatKoers(session, f, display, w.PrijsPerAandeel);
        d.AantalCaption = f.Obligatie ? "Nominale waarde" : "Aantal aandelen";
      }
      const double kosten = std::round(w.Kosten * 100.0) / 100.0;
      d.Kosten = w.BFVasteKosten ? FormatBedragValutaIn(session, display, kosten) : FloatToTextDec(2, kosten, fs) + " %";
      d.FundCode = w.OSCode >= 1 ? std::to_string(w.OSCode) : std::string();
      y += OverLijstInfoScaled(p, 13);
    }
  } else {
    d.VanBron = d.BoekDatum = d.RenteDatum = d.Bedrag = "-";
  }
  // At factor 1 this is 85 + 13 + 26 + 3 = 127, or 140 with the fund row and 88 without a
  // transaction. The parts are rounded separately and the last 3 pixels are not scaled.
  d.Height = y + 3;
  return d;
}

// The grid is chosen once: if the future grid is active and has rows, an unusable row there leads
// to the fallback at the end, not to the main grid.
TOverLijstDetail FillDetailData(const TOverLijst& list, const TKVGridModel& grid, const TKVGridModel* toGrid,
                                double p) {
  try {
    const Book& book = list.book;
    if (list.TOGridActief && toGrid && book.ToekWOSRowCount > 0) {
      const int r = toGrid->GetDataRow(std::clamp(toGrid->Row, 0, std::max(0, toGrid->GetRows() - 1)));
      if (r >= 0 && r < book.ToekWOSRowCount) {
        // The bound check counts rows from 0 while ToekWOSRows is read one further, so data row 0
        // takes entry 1.
        const int idx = book.ToekWOSRows[static_cast<std::size_t>(r + 1)];
        if (const WOSPointer w = book.ToekWOS[static_cast<std::size_t>(idx)]) {
          const Overschrijvingen copy = *w;
          return DetailOf(book, list.session, copy, true, p);
        }
      }
    } else if (book.ListWOSCount > 0 && grid.GetRows() > 1) {
      // Row is a shown position, which GetDataRow translates before the list is read; clamping
      // from 1 skips the header.
      const int r = grid.GetDataRow(std::clamp(grid.Row, 1, grid.GetRows() - 1));
      if (const WOSPointer w = ListWOSAt(book, r)) {
        const Overschrijvingen copy = *w;
        return DetailOf(book, list.session, copy, false, p);
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstInfoModule, "FillDetailData", e.what());
  }
  return DetailOf(list.book, list.session, Overschrijvingen{}, false, p);
}

}  // namespace kv
