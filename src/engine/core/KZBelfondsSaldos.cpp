#include "engine/core/KZBelfondsSaldos.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZSaldosDetail.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {

namespace {

const char* const kBelfondsSaldosModule = "KZSaldos";

// Shares below this count as none: a booking without shares is no purchase or sale.
constexpr double kGeenAandelen = 0.0001;

// One fund booking (its link code) or one price change (code 0) of a year, with its parts.
struct TBelfEntry {
  int32_t code = 0;
  TWOSNode* main = nullptr;
  TWOSNode* price = nullptr;
  TWOSNode* cost = nullptr;
};

// The text of the error report of RebuildBelfonds names the fund.
std::string FondsExtraText(const Book& book, int fonds) {
  const std::string naam = book.Belfondsen.Valid(fonds) ? book.Belfondsen[fonds].Naam : "";
  return CutToShortString("Fonds: " + naam, 47);
}

}  // namespace

void BelfSaldoOnDate(const Book& book, int fonds, TDateTime date, bool includeDay, double& price, double& shares) {
  price = 0;
  shares = 0;
  try {
    if (fonds < 1) return;
    const int year = YearOf(date);
    if (year < book.FirstBoekjaar || year > book.LastBoekjaar) return;
    const belegingsfondsen& f = detail::FondsAt(book, fonds);
    const int slot = detail::CheckedSlot(year);
    shares = f.StartAantal[slot];
    price = f.StartKoers[slot];
    // Only the year's transactions count: the walk starts where they do.
    for (const TWOSNode* t = book.WOS.FirstOfYear(year); t; t = t->Next()) {
      if (includeDay ? t->Datum > date : t->Datum >= date) break;
      if (t->Boekjaar != year) continue;
      if (t->VanBron == f.BronNr) {
        shares -= t->AantalAandelen;
        price = t->PrijsPerAandeel;
      } else if (t->NaarBron == f.BronNr) {
        shares += t->AantalAandelen;
        price = t->PrijsPerAandeel;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBelfondsSaldosModule, "BelfSaldoOnDate", e.what());
  }
}

void FindFirstKoers(const Book& book, int fonds, double& price, TDateTime& date) {
  price = 0;
  date = 0;
  try {
    if (fonds < 1) return;
    const int eigen = detail::FondsAt(book, fonds).BronNr;
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (t->VanBron != eigen && t->NaarBron != eigen) continue;
      date = t->Datum;
      price = t->PrijsPerAandeel;
      if (price != 0) break;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kBelfondsSaldosModule, "FindFirstKoers", e.what());
  }
}

void GetAanVerkopen(const Book& book, int fonds, TDateTime startDate, TDateTime endDate, double& purchases,
                    double& sales, double& costs) {
  purchases = 0;
  sales = 0;
  costs = 0;
  try {
    const belegingsfondsen& f = detail::FondsAt(book, fonds);
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (t->Datum > endDate) break;
      if (t->Datum <= startDate) continue;
      if (t->VanBron == f.BronNr && t->AantalAandelen > kGeenAandelen) sales += t->Bedrag;
      if (t->NaarBron == f.BronNr && t->AantalAandelen > kGeenAandelen) purchases += t->Bedrag;
      if (t->VanBron == f.BronNr && t->NaarBron == f.KostenBronNr) costs += t->Bedrag;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBelfondsSaldosModule, "GetAanVerkopen", e.what());
  }
}

void GetDividend(const Book& book, int fonds, TDateTime startDate, TDateTime endDate, double& dividend,
                 double& dividendPerShare) {
  dividend = 0;
  dividendPerShare = 0;
  try {
    double price = 0;
    double shares = 0;
    BelfSaldoOnDate(book, fonds, startDate, false, price, shares);
    const belegingsfondsen& f = detail::FondsAt(book, fonds);
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (t->Datum <= startDate || t->Datum > endDate) continue;
      // Dividend is booked out of the dividend source into the account it is paid to.
      if (t->VanBron == f.DividendBronNr) {
        dividend += t->Bedrag;
        if (shares > kGeenAandelen) dividendPerShare += t->Bedrag / shares;
      } else if (t->NaarBron == f.DividendBronNr) {
        dividend -= t->Bedrag;
        if (shares > kGeenAandelen) dividendPerShare -= t->Bedrag / shares;
      }
      if (t->AantalAandelen > 0) {
        if (t->VanBron == f.BronNr)
          shares -= t->AantalAandelen;
        else if (t->NaarBron == f.BronNr)
          shares += t->AantalAandelen;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBelfondsSaldosModule, "GetDividend", e.what());
  }
}

double BelfondsRendement(const Book& book, const Session& session, int fonds, int months, bool withDividend,
                         bool annualise) {
  const TDateTime today = session.Today();
  const TDateTime jan1 = EncodeDate(session.SelBoekjaar, 1, 1);
  const TDateTime periodStart = months == -1 ? jan1 : today - months * 30.4;
  double p0 = 0;
  double p1 = 0;
  double shares = 0;
  BelfSaldoOnDate(book, fonds, periodStart, false, p0, shares);
  BelfSaldoOnDate(book, fonds, today, true, p1, shares);
  if (!(p0 > 0) || p1 == 0) return kGeenRendement;
  double d = 0;
  if (withDividend) {
    double dividend = 0;
    GetDividend(book, fonds, periodStart, today, dividend, d);
  }
  const double r = (p1 - p0 + d) * 100 / p0;
  if (!annualise) return r;
  if (months == -1) {
    const double days = today - jan1;
    return days >= 1 ? r * 365 / days : r * 365;
  }
  // A period of no months has no yearly rate.
  if (months == 0) return kGeenRendement;
  return r * 12 / months;
}

void RebuildBelfonds(Book& book, const Session& session, int startYear, int fonds, bool refresh) {
  if (fonds <= 0) return;
  try {
    belegingsfondsen& f = detail::FondsAt(book, fonds);
    const int eigen = f.BronNr;
    const int koers = f.KoersBronNr;
    const int kosten = f.KostenBronNr;
    WBronnen& eigenBron = detail::BronAt(book, eigen);
    // The sources whose year totals are recomputed, each once.
    std::vector<int> totalen;
    for (int s : {eigen, kosten, koers}) {
      if (s <= 0) continue;
      detail::BronAt(book, s);
      if (std::find(totalen.begin(), totalen.end(), s) == totalen.end()) totalen.push_back(s);
    }

    // The transactions on the fund's own, cost and price sources, per booking year from
    // startYear on, in list order: the walk table reads only the pages that hold one of them. A
    // price part rewritten below stays between the fund's own and price sources, so stays among
    // them.
    const int years = std::max(book.LastBoekjaar - startYear + 1, 0);
    std::vector<std::vector<TWOSNode*>> ofYear(static_cast<std::size_t>(years));
    if (years > 0)
      book.WOS.WalkTable().ForEachOn(totalen, [&](const TWOSWalkEntry& t, uint32_t slot) {
        if (t.Boekjaar >= startYear && t.Boekjaar <= book.LastBoekjaar)
          ofYear[static_cast<std::size_t>(t.Boekjaar - startYear)].push_back(book.WOS.BlockInSlot(slot));
      });

    std::vector<TBelfEntry> entries;
    entries.reserve(1000);
    std::unordered_map<int32_t, std::size_t> entryOfCode;
    for (int y = startYear; y <= book.LastBoekjaar; ++y) {
      if (!eigenBron.ActiveIn(y)) continue;
      const std::vector<TWOSNode*>& transactions = ofYear[static_cast<std::size_t>(y - startYear)];
      const int slot = YearSlot(y);
      entries.clear();
      entryOfCode.clear();
      double lastPrice = f.StartKoers[slot];

      // Collect the fund bookings and price changes of the year.
      auto place = [&](TBelfEntry& e, TWOSNode* t) {
        if (t->VanBron == koers || t->NaarBron == koers) {
          e.price = t;
        } else if (t->NaarBron == kosten && t->AantalAandelen == 0) {
          e.cost = t;
        } else if (t->VanBron == eigen || t->NaarBron == eigen) {
          e.main = t;
          f.HuidigeKoers[slot] = t->PrijsPerAandeel;
        }
      };
      for (TWOSNode* t : transactions) {
        const bool opEigen = t->VanBron == eigen || t->NaarBron == eigen;
        if (t->OSCode > 0 && opEigen) {
          auto [it, added] = entryOfCode.try_emplace(t->OSCode, entries.size());
          if (added) entries.push_back(TBelfEntry{t->OSCode});
          place(entries[it->second], t);
        } else if ((t->VanBron == eigen && t->NaarBron == koers) || (t->VanBron == koers && t->NaarBron == eigen)) {
          TBelfEntry e;
          e.price = t;
          entries.push_back(e);
          f.HuidigeKoers[slot] = t->PrijsPerAandeel;
        }
      }

      // Book the price result of every entry on its price part.
      eigenBron.Startsaldo[slot] = Round2Decimals(f.StartAantal[slot] * f.StartKoers[slot]);
      double shares = f.StartAantal[slot];
      double previous = eigenBron.Startsaldo[slot];
      for (TBelfEntry& e : entries) {
        double priceUsed = lastPrice;
        double value = previous;
        double diff = 0;
        // What the entry's parts other than its price part move into the fund source. A
        // book from disk may lack a part: a missing cost part costs nothing, a missing main
        // part buys or sells nothing.
        double flow = 0;
        if (e.code == 0) {
          priceUsed = e.price->PrijsPerAandeel;
          value = Round2Decimals(shares * priceUsed);
          diff = value - previous;
        } else {
          const double c = e.cost ? e.cost->Bedrag : 0;
          if (e.main) {
            const TWOSNode& m = *e.main;
            priceUsed = m.PrijsPerAandeel;
            if (m.NaarBron == eigen) {
              shares = shares + m.AantalAandelen;
              value = Round2Decimals(shares * priceUsed);
              diff = value - m.Bedrag + c - previous;
              flow = m.Bedrag - c;
            } else {
              shares = shares - m.AantalAandelen;
              value = Round2Decimals(shares * priceUsed);
              diff = value + m.Bedrag + c - previous;
              flow = -m.Bedrag - c;
            }
          } else {
            if (e.price) priceUsed = e.price->PrijsPerAandeel;
            value = Round2Decimals(shares * priceUsed);
            diff = value + c - previous;
            flow = -c;
          }
        }
        lastPrice = priceUsed;
        if (!e.price) {
          // Nothing to book the result on: the fund source keeps what its parts moved, and
          // the next price result makes up the difference.
          previous += flow;
          continue;
        }
        previous = value;
        TWOSNode& p = *e.price;
        p.Valuta = 1;
        std::string word;
        // A result that rounds to no cent is a gain of 0,00, as the booking entered it, never a
        // loss of -0,00 out of the fund.
        const double cents = Round2Decimals(diff);
        if (cents >= 0) {
          p.Bedrag = cents == 0 ? 0.0 : cents;
          p.VanBron = static_cast<uint16_t>(koers);
          p.NaarBron = static_cast<uint16_t>(eigen);
          word = "Koerswinst";
        } else {
          p.Bedrag = Round2Decimals(-diff);
          p.VanBron = static_cast<uint16_t>(eigen);
          p.NaarBron = static_cast<uint16_t>(koers);
          word = "Koersverlies";
        }
        p.Omschrijving =
            CutToShortString(word + " beleggingsfonds (Nieuwe Koers: " + FormatKoers(session, f, true, lastPrice) + ")", 255);
        book.WOS.Rewritten(&p);
      }

      // The year totals of the fund's sources and its number of shares.
      for (int s : totalen) {
        book.Bronnen[s].Inkomsten[slot] = 0;
        book.Bronnen[s].Uitgaven[slot] = 0;
      }
      f.HuidigAantal[slot] = f.StartAantal[slot];
      for (const TWOSNode* t : transactions) {
        for (int s : totalen) {
          if (t->VanBron == s) book.Bronnen[s].Uitgaven[slot] += t->Bedrag;
          if (t->NaarBron == s) book.Bronnen[s].Inkomsten[slot] += t->Bedrag;
        }
        if (t->VanBron == eigen)
          f.HuidigAantal[slot] -= t->AantalAandelen;
        else if (t->NaarBron == eigen)
          f.HuidigAantal[slot] += t->AantalAandelen;
      }
      f.HuidigeKoers[slot] = lastPrice;
      if (y < kLastTableYear) {
        f.StartKoers[slot + 1] = lastPrice;
        f.StartAantal[slot + 1] = RoundToDecimals(f.DecimalenAantal, f.HuidigAantal[slot]);
        f.HuidigAantal[slot] = f.StartAantal[slot + 1];
      }
    }

    RebuildBronSaldo(book, eigen, startYear, book.LastBoekjaar);
    if (refresh) {
      TBookEventBatch batch(book);
      NotifyRecordsChanged(book, TRecordKind::Funds);
      NotifySourceChanged(book, eigen);
      NotifySourceChanged(book, kosten);
      NotifySourceChanged(book, koers);
      NotifySourceChanged(book, f.DividendBronNr);
    } else {
      book.MarkChanged();  // the caller tells
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBelfondsSaldosModule, "RebuildBelfonds", e.what(), "", FondsExtraText(book, fonds));
  }
}

}  // namespace kv
