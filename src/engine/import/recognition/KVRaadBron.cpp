/*
 * Guesses the source for the open side of an import line: the From side for incoming money, the To
 * side for outgoing. RaadBron2 builds a TRun that shares the book, the line, the boxes and the
 * result, then runs either Std, where rules are tried in order until one gives a source, or
 * Scores, where rules add weights and the highest total wins. Both lean on the same helpers for
 * account numbers, names, mandates and description similarity. The chosen source is written to the
 * box first, and only then can the cross-posting step replace it.
 */
#include "engine/import/recognition/KVRaadBron.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/recognition/KVImpLabelMatch.h"
#include "engine/import/recognition/KVLevenshtein.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

// The position in the list is the rule number, also used for Tekst, so the empty slot 0 keeps both
// in step. Captions 2 and 4 may be replaced during a run.
TBronUitleg::TBronUitleg() {
  Caption = {"",
             "1. Bron met tegenrekeningnummer gevonden :",
             "2. Machtiging ID = importeerlabel:",
             "3. Incassant ID = importeerlabel :",
             "4. Geimporteerde relatie = importeerlabel:",
             "5. Code = importeerlabel:",
             "6. Bron-rekeningnummer gevonden  in omschrijving:",
             "7. Importeerlabel(s) gevonden in omschrijving:",
             "8. Bronnaam gevonden  in omschrijving:",
             "9. Omschrijving vergelijking:",
             "10. Standaard Van/NaarBron:",
             "11. Rekening naar rekening overschrijving: Bron vervangen door kruispost"};
}

namespace detail {
namespace {

// Source numbers start at 1, so the "not found" values 0 and -1 both fail here; ActiveBron relies
// on this test coming before it indexes the list.
bool ValidBron(const Book& book, int bron) { return bron >= 1 && bron <= book.Bronnen.Count(); }

bool ActiveBron(const Book& book, int bron, int year) { return ValidBron(book, bron) && book.Bronnen[bron].ActiveIn(year); }

std::string RaadBronBronNaam(const Book& book, int bron) { return ValidBron(book, bron) ? book.Bronnen[bron].Naam : ""; }

// Takes its argument by value because the separators are removed in place. The text searched for
// account numbers must go through here, otherwise a number written in groups would not be found.
std::string CleanedAccountText(std::string text) {
  RemoveNumberSeparators(text);
  return text;
}

// The account text of source i, from the index or computed.
std::string BronRekTekst(const Book& book, int i, const TRecognitionIndex* index) {
  if (index) return index->BronRekeningTekst(i);
  const WBronnen& b = book.Bronnen[i];
  return RecognitionAccountText(b.IBANRekeningnummer, b.Rekeningnummer, true, true);
}

std::string BronNaamUpper(const Book& book, int i, const TRecognitionIndex* index) {
  return index ? index->BronNaamUpper(i) : KeptUpperCase(book.Bronnen[i].Naam);
}

// FindBronByRekeningNr without preference, through the index when there is one.
int BronMetTegenRekening(const Book& book, int year, int64_t account, const TRecognitionIndex* index) {
  if (!index) return FindBronByRekeningNr(book, year, false, account);
  // A year outside the book or an account of 0 or less gives no source. After that the first
  // active source in the index list wins.
  if (year < book.FirstBoekjaar || year > book.LastBoekjaar || account <= 0) return 0;
  if (const std::vector<int>* list = index->BronnenMetRekening(account))
    for (int b : *list)
      if (book.Bronnen[b].ActiveIn(year)) return b;
  return 0;
}

// The first recurring transaction of `year` with this mandate ID decides: the source on the
// guessed side when its other side is the box's source, else 0. aos receives its index.
int BronViaMachtiging(const Book& book, const ImportRec& rec, const TImportBronBoxes& boxes, int& aos) {
  aos = 0;
  const int year = YearOf(rec.BoekDatum);
  for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
    const AutoOverschrijvingen& a = book.AutoWOS[i];
    if (a.Jaar != year || !SameKeptText(a.MandaatID, rec.MachtigingID)) continue;
    aos = i;
    // For incoming money the line's own source must be on the To side of the recurring
    // transaction, and its From side is the answer; outgoing money is the mirror image. A mismatch
    // gives 0 at once, without trying later transactions that carry the same ID, although aos is
    // already set. Callers therefore use aos only when the result is a valid source.
    if (rec.Bij) return a.NaarBron == boxes.NaarBron ? a.VanBron : 0;
    return a.VanBron == boxes.VanBron ? a.NaarBron : 0;
  }
  return 0;
}

std::string OmsRegelsText(const ImportRec& rec) { return JoinOmsRegels(rec); }

// T of rule 7: the description lines, the counter account number and text, the imported name.
std::string DescriptionPlus(const ImportRec& rec) {
  return OmsRegelsText(rec) + " " + std::to_string(rec.TegenRekNr) + " " + rec.TegenRekening + " " + rec.Naam;
}

// Turns an own account of 0 or less into the -1 by which the label search knows that there is
// none.
int64_t OwnAccountOrNone(const ImportRec& rec) { return rec.EigenRekNr > 0 ? rec.EigenRekNr : -1; }

std::string Percent(double w) { return std::to_string(static_cast<long long>(std::nearbyint(w * 100))); }

}  // namespace
}  // namespace detail

// A date outside the book's years falls back to the session's current year, so that the active
// tests have a year the book knows.
int ImportLineYear(const Book& book, const Session& session, const ImportRec& rec) {
  const int y = YearOf(rec.BoekDatum);
  return y < book.FirstBoekjaar || y > book.LastBoekjaar ? session.CurBoekjaar : y;
}

// When several sources fit, the last one wins: the plain loop keeps overwriting the result, and
// the index branch walks its hits from the back, which relies on them being in source order.
// Sources with the line's own account are passed over, since that number may well stand in the
// description. No match or an exception gives -1.
int ZoekRekNr(const Book& book, const std::string& text, int year, int64_t ownAccount, const TRecognitionIndex* index) {
  int result = -1;
  try {
    const std::string t = detail::CleanedAccountText(text);
    if (index) {
      // The sources whose account text is in there, the last one that counts.
      std::vector<int> found;
      index->BronnenMetRekeningIn(t, found);
      for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const WBronnen& b = book.Bronnen[*it];
        if (b.ActiveIn(year) && b.Rekeningnummer != ownAccount) return *it;
      }
      return -1;
    }
    for (int i = 1; i <= book.Bronnen.Count(); ++i) {
      const WBronnen& b = book.Bronnen[i];
      if (!b.ActiveIn(year) || b.Rekeningnummer == ownAccount) continue;
      if (HoldsPart(t, detail::BronRekTekst(book, i, index))) result = i;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KV_HBImpFunctions", "ZoekRekNr", e.what());
  }
  return result;
}

// Works like ZoekRekNr, with the last match winning, but on names. The source in passBy is skipped
// during the search, so another name in the same text can still be found.
int ZoekTekst(const Book& book, const std::string& text, int year, const TRecognitionIndex* index, int passBy) {
  int result = -1;
  try {
    const std::string t = KeptUpperCase(text);
    if (index) {
      std::vector<int> found;
      index->BronnenMetNaamIn(t, found);
      for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (*it != passBy && book.Bronnen[*it].ActiveIn(year)) return *it;
      return -1;
    }
    for (int i = 1; i <= book.Bronnen.Count(); ++i)
      if (i != passBy && book.Bronnen[i].ActiveIn(year) && HoldsPart(t, detail::BronNaamUpper(book, i, index))) result = i;
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KV_HBImpFunctions", "ZoekTekst", e.what());
  }
  return result;
}

// Records in each entry the best similarity between the text and recent transactions, together
// with the number of the transaction that gave it. It awards no points; FindHighestLD must follow
// to turn the best similarity into a score.
void FindWithLevenshteinDistance(const Book& book, const Session& session, const TLDSearch& s, TScoreArray& scores,
                                 const TRecognitionIndex* index) {
  if (Utf8Length(s.Text) <= 2) return;
  // The counter account goes in front on both sides, so transactions with the same account come
  // out closer. Number and space also guarantee that lenA is above zero for the division below.
  const std::u32string a = ToChars32(std::to_string(s.CounterAccount) + " " + KeptUpperCase(s.Text));
  const double lenA = static_cast<double>(a.size());
  const double minimum = s.MinOvereenkomst / 100.0;
  const TDateTime limit = session.Today() - book.Opties.OmschrVergelijkingRange;

  // The transactions before the range cannot count: with the index the walk starts where the
  // range starts, as long as the list is in date order.
  const TWOSNode* start = book.FirstWOS();
  // The start place only makes sense in a list sorted by date; an unsorted list is walked from the
  // front. The date test in the loop stays in force either way.
  if (index && book.WOS.IsSortedByDate()) start = book.WOS.FindInsertPlace(limit);

  for (const TWOSNode* p = start; p; p = p->Next()) {
    const Overschrijvingen& w = *p;
    if (!(w.Datum > limit)) continue;
    if (!detail::ActiveBron(book, w.VanBron, s.Year) || !detail::ActiveBron(book, w.NaarBron, s.Year)) continue;
    if ((s.From != 0 && s.From != w.VanBron) || (s.To != 0 && s.To != w.NaarBron)) continue;
    if (Utf8Length(w.Omschrijving) <= 2) continue;
    // A fixed slot is used for a tie, where entries stand by rank. Otherwise the open side of the
    // transaction, the one the search left at 0, gives the source and so the slot.
    const std::size_t slot = static_cast<std::size_t>(s.Slot >= 1 ? s.Slot : s.From == 0 ? w.VanBron : w.NaarBron);
    if (slot >= scores.size()) continue;
    const TBronScore& e = scores[slot];

    const std::u32string b = ToChars32(std::to_string(w.Tegenrekeningnummer) + " " + KeptUpperCase(w.Omschrijving));
    std::u32string rest;
    bool series = false;
    if (w.AOSCode != 0) {
      const std::size_t close = b.find(U')');
      if (close != std::u32string::npos) {
        series = true;
        // Drops everything up to the first ")" and the two characters after it: with ")" at
        // position 8 the rest starts at position 11. The min keeps substr within range when the
        // text ends sooner. The smaller of the two distances counts, so a changed series number
        // does not weigh against a match.
        rest = b.substr(std::min(b.size(), close + 3));
      }
    }
    int d = 0;
    if (index) {
      // Only a distance that gives more than both the minimum and the entry's best can change
      // anything; the bounded distance is exact up to there.
      const double beat = std::max(minimum, e.Overeenkomst);
      // Looks for the largest distance that still improves on the entry. With 20 characters and
      // 0.75 to beat, 5 gives exactly 0.75 and is not enough, so k becomes 4. Once the entry holds
      // a perfect 1.0, even distance 0 cannot improve it, k drops to -1 and the transaction is
      // skipped.
      int k = static_cast<int>(a.size());
      while (k >= 0 && !(1.0 - static_cast<double>(k) / lenA > beat)) --k;
      if (k < 0) continue;
      d = BoundedLevenshtein32(a, b, k);
      if (series) d = std::min(d, BoundedLevenshtein32(a, rest, k));
    } else {
      d = LevenshteinDistance32(a, b);
      if (series) d = std::min(d, LevenshteinDistance32(a, rest));
    }
    const double sim = 1.0 - static_cast<double>(d) / lenA;
    // Both tests are strict, so of equally similar transactions the first one walked is kept.
    if (sim > minimum && sim > e.Overeenkomst) {
      TBronScore& best = scores.Touch(slot);
      best.Overeenkomst = sim;
      best.OvereenkomstOS = w.OSNummer;
    }
  }
}

int FindHighestLD(TScoreArray& scores, int32_t weight, int32_t minOvereenkomst) {
  try {
    // Only written entries hold a similarity; the others hold 0, which is above no minimum of
    // 0 or more, so they need not be looked at.
    std::size_t best = 0;
    if (minOvereenkomst >= 0) {
      for (const uint32_t i : scores.Written())
        if (best == 0 || scores[i].Overeenkomst > scores[best].Overeenkomst) best = i;
    } else {
      for (std::size_t i = 1; i < scores.size(); ++i)
        if (best == 0 || scores[i].Overeenkomst > scores[best].Overeenkomst) best = i;
    }
    // The similarity must lie above the minimum; one exactly equal to it gives 0 and no points.
    if (best == 0 || !(scores[best].Overeenkomst > minOvereenkomst / 100.0)) return 0;
    TBronScore& e = scores.Touch(best);
    e.ScoreTotaal += weight;
    e.OvereenkomstHit = true;
    // Returns the source stored in the entry and not the slot, because after a sort the slot is
    // only a rank.
    return e.ScoreBron;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "FindHighestLD", e.what());
    return 0;
  }
}

std::string OSOmschrijvingByNummer(const Book& book, int32_t nummer, const TRecognitionIndex* index) {
  if (index) {
    const TWOSNode* p = index->WOSMetNummer(book, nummer);
    if (!p) return "";
    // The index may be older than the book, so its node counts only while it is still listed under
    // the same number.
    if (p->Place() == TWOSPlace::Listed && p->OSNummer == nummer) return p->Omschrijving;
    // The transaction changed since the index was built: walk.
  }
  for (const TWOSNode* p = book.FirstWOS(); p; p = p->Next())
    if (p->OSNummer == nummer) return p->Omschrijving;
  return "";
}

namespace detail {
namespace {

// The state of one RaadBron2 call, mostly references to its arguments, so it must not outlive that
// call. It is filled by position in a brace list, which makes the order of the fields matter.
struct TRun {
  Book& book;
  const Session& session;
  const ImportRec& rec;
  const std::string& osOmschrijving;
  const TBronHerkenningOpties& opties;
  TImportBronBoxes& boxes;
  const TRecognitionIndex* index;
  TBronHerkenning& out;
  int year;

  const TFormatSettings& Fmt() const { return session.Regional.UserFormatSettings; }
  int Guessed() const { return rec.Bij ? rec.VanBron : rec.NaarBron; }
  int Default() const {
    return rec.Bij ? book.Opties.DefaultVanBronImportBron : book.Opties.DefaultNaarBronImportBron;
  }
  TLabelSearch Search(int64_t account, double amount) const {
    TLabelSearch s;
    s.Year = year;
    s.Account = account;
    s.Amount = amount;
    return s;
  }
  // Points the search at this run's score array and weights, so that ZoekZString adds to the
  // entries directly and its return value can be ignored.
  TLabelSearch ScoreSearch(int kind, int64_t account, double amount) {
    TLabelSearch s = Search(account, amount);
    s.ScoreMode = true;
    s.RuleKind = kind;
    s.Scores = &out.Scores;
    s.Gewichten = &opties.Gewichten;
    return s;
  }
  // A slotBron of 0 leaves the guessed side open to all sources, while the line's own side is
  // fixed by its box. A slot of 0 lets the comparison derive the entry from the transaction.
  TLDSearch LDSearch(const std::string& text, int slotBron, int slot) const {
    TLDSearch s;
    s.Text = text;
    s.CounterAccount = rec.TegenRekNr;
    s.Slot = slot;
    s.Year = year;
    s.MinOvereenkomst = opties.MinOvereenkomst;
    if (rec.Bij) {
      s.From = slotBron;
      s.To = boxes.NaarBron;
    } else {
      s.From = boxes.VanBron;
      s.To = slotBron;
    }
    return s;
  }
  int W(int kind) const { return opties.Gewichten[static_cast<std::size_t>(kind)]; }
  // Touch marks the entry as written, and later steps walk only the written ones, so changes must
  // go through here.
  TBronScore& Entry(int bron) { return out.Scores.Touch(static_cast<std::size_t>(bron)); }
  // The source in the box of the line's own side: the other side is never it (a booking between
  // one source and itself is refused), so a rule that finds it has found nothing.
  int Own() const { return rec.Bij ? boxes.NaarBron : boxes.VanBron; }
  // Resets c to 0 so that the next rule gets its turn, and wipes the explanation the failed rule
  // had already filled in.
  void NotOwn(int& c, std::size_t rule) {
    if (c < 1 || c != Own()) return;
    c = 0;
    out.Uitleg.Tekst[rule].clear();
  }

  int Std();
  int Scores();
};

// Each rule runs only while c is below 1, so the order of the blocks is their priority. A line
// that already names a source for the open side skips them all.
int TRun::Std() {
  TBronUitleg& u = out.Uitleg;
  int c = 0;
  std::string hit;
  if (Guessed() >= 1) {
    c = Guessed();
    u.Tekst[10] = RaadBronBronNaam(book, c);
  } else {
    // 1. The counter account is a source's account.
    c = BronMetTegenRekening(book, year, rec.TegenRekNr, index);
    if (c >= 1) u.Tekst[1] = Int64ToTextOrEmpty(rec.TegenRekNr);
    NotOwn(c, 1);
    // 2. The mandate ID: a recurring transaction that carries it, else a label.
    if (c < 1 && !rec.MachtigingID.empty()) {
      int aos = 0;
      c = BronViaMachtiging(book, rec, boxes, aos);
      if (c >= 1 && ValidBron(book, c)) {
        Entry(c).MachtigingViaAOS = true;
        u.Tekst[2] = book.AutoWOS[aos].Omschrijving;
        u.Caption[2] = "2. Machtiging ID = Machtiging ID Autom.Over.:";
      } else {
        // The labels are tried only when no recurring transaction gave a source. The -1 values
        // tell the search that there is no account or amount to test.
        c = ZoekZString(book, rec.MachtigingID, hit, Search(-1, -1), Fmt(), index);
        if (c >= 1) u.Tekst[2] = hit + " = " + rec.MachtigingID;
      }
      NotOwn(c, 2);
    }
    // 3. The creditor ID.
    if (c < 1 && !rec.IncassantID.empty()) {
      c = ZoekZString(book, rec.IncassantID, hit, Search(-1, -1), Fmt(), index);
      if (c >= 1) u.Tekst[3] = hit + " = " + rec.IncassantID;
      NotOwn(c, 3);
    }
    // 4. The imported counterparty name.
    if (c < 1) {
      c = ZoekZString(book, rec.Naam, hit, Search(-1, -1), Fmt(), index);
      if (c >= 1) u.Tekst[4] = hit + " = " + rec.Naam;
      NotOwn(c, 4);
    }
    // 5. The source the line names, else the code.
    if (c < 1) {
      // The loop does not stop at a hit, so the last active source with this name counts. The code
      // is looked at only when the name gives nothing.
      if (!rec.Rubriek.empty())
        for (int i = 1; i <= book.Bronnen.Count(); ++i)
          if (book.Bronnen[i].ActiveIn(year) && SameKeptText(book.Bronnen[i].Naam, rec.Rubriek)) c = i;
      if (c >= 1) {
        u.Tekst[5] = book.Bronnen[c].Naam;
      } else {
        c = ZoekZString(book, rec.Code, hit, Search(-1, -1), Fmt(), index);
        if (c >= 1) u.Tekst[5] = hit + " = " + rec.Code;
      }
      NotOwn(c, 5);
    }
    // 6. A source's account number in the description.
    std::string t = OmsRegelsText(rec);
    if (c < 1) {
      c = ZoekRekNr(book, t, year, rec.EigenRekNr, index);
      if (c >= 1) {
        const WBronnen& b = book.Bronnen[c];
        u.Tekst[6] = b.IBANRekeningnummer.empty() ? Int64ToTextOrEmpty(b.Rekeningnummer) : b.IBANRekeningnummer;
      }
      NotOwn(c, 6);
    }
    t = DescriptionPlus(rec);
    // 7. Labels in the description, counter account and name.
    if (c < 1) {
      // The one label search in this method that passes the own account and the amount, so labels
      // that test those can take effect only here.
      c = ZoekZString(book, t, hit, Search(OwnAccountOrNone(rec), rec.Bedrag), Fmt(), index);
      if (c >= 1) u.Tekst[7] = hit;
      NotOwn(c, 7);
    }
    // 8. A source's name in there.
    if (c < 1) {
      // The own source is passed by inside the search, which is why no NotOwn follows.
      c = ZoekTekst(book, t, year, index, Own());
      if (c >= 1) u.Tekst[8] = book.Bronnen[c].Naam;
    }
    // 9. The description compared with recent transactions.
    if (c < 1 && opties.OmschrijvingVergelijking) {
      if (opties.DubbeleSpaties) t = CollapseSpaces(t);
      FindWithLevenshteinDistance(book, session, LDSearch(t, 0, 0), out.Scores, index);
      c = FindHighestLD(out.Scores, W(skOvereenkomst), opties.MinOvereenkomst);
      if (c >= 1 && ValidBron(book, c)) {
        u.Tekst[9] = Percent(Entry(c).Overeenkomst) + " %";
        u.Hint9 = OSOmschrijvingByNummer(book, Entry(c).OvereenkomstOS, index);
      }
      NotOwn(c, 9);
      // NotOwn clears only the text of the rule, so the hint needs its own reset when the source
      // was refused.
      if (c < 1) u.Hint9.clear();
    }
    // 10. The standard source of the side.
    if (c < 1 && ValidBron(book, Default())) {
      c = Default();
      u.Tekst[10] = book.Bronnen[c].Naam;
    }
  }
  // The guessed source, the one from a recurring transaction and the standard source come in
  // without a year test, so all results are checked once more here. The next line brings -1 down
  // to 0.
  if (c >= 1 && !ActiveBron(book, c, year)) c = 0;
  if (c < 1) c = 0;
  if (c >= 1) u.GevondenBron = book.Bronnen[c].Naam;
  return c;
}

// Points are first collected in entries addressed by source number; after the first SortLDMatches
// the same slots are ranks, with the best in slot 1. Code that uses Entry with a source number
// must therefore stay above that sort.
int TRun::Scores() {
  TScoreArray& sc = out.Scores;
  const int count = book.Bronnen.Count();
  auto active = [&](int i) { return book.Bronnen[i].ActiveIn(year); };
  if (Guessed() >= 1 && static_cast<std::size_t>(1) < sc.size()) {
    TBronScore& e = sc.Touch(1);
    e = TBronScore{};
    e.ScoreBron = Guessed();
    e.ScoreTotaal = W(skTegenRekNr);
    e.StdBronHit = Guessed();
  } else if (count >= 1) {
    std::string hit;
    // Kind 1: the counter account.
    if (rec.TegenRekNr > 0) {
      // Every active source with this account gets the weight, where the standard method takes
      // just the first.
      if (index) {
        if (const std::vector<int>* list = index->BronnenMetRekening(rec.TegenRekNr))
          for (int i : *list)
            if (active(i)) {
              Entry(i).ScoreTotaal += W(skTegenRekNr);
              Entry(i).TegenRekNrHit = true;
            }
      } else {
        for (int i = 1; i <= count; ++i)
          if (active(i) && book.Bronnen[i].Rekeningnummer == rec.TegenRekNr) {
            Entry(i).ScoreTotaal += W(skTegenRekNr);
            Entry(i).TegenRekNrHit = true;
          }
      }
    }
    // Kind 8: the mandate ID.
    if (!rec.MachtigingID.empty()) {
      int aos = 0;
      const int b = BronViaMachtiging(book, rec, boxes, aos);
      if (b > 0 && ValidBron(book, b)) {
        Entry(b).ScoreTotaal += W(skMachtiging);
        Entry(b).MachtigingViaAOS = true;
        LogScoreHit(Entry(b), skMachtiging, book.AutoWOS[aos].Omschrijving);
      } else {
        ZoekZString(book, rec.MachtigingID, hit, ScoreSearch(skMachtiging, -1, -1), Fmt(), index);
      }
    }
    // Kinds 9, 2: the creditor ID and the imported name.
    if (!rec.IncassantID.empty())
      ZoekZString(book, rec.IncassantID, hit, ScoreSearch(skIncassant, -1, -1), Fmt(), index);
    if (!rec.Naam.empty()) ZoekZString(book, rec.Naam, hit, ScoreSearch(skRelatie, -1, -1), Fmt(), index);
    // The source the line names, then kind 3: the code.
    if (!rec.Rubriek.empty())
      for (int i = 1; i <= count; ++i)
        if (active(i) && SameKeptText(book.Bronnen[i].Naam, rec.Rubriek)) Entry(i).ScoreTotaal += W(skCode);
    // Comes on top of the points for the named source, so a line with both can earn the weight
    // twice.
    if (!rec.Code.empty()) ZoekZString(book, rec.Code, hit, ScoreSearch(skCode, -1, -1), Fmt(), index);
    // Kind 4: a source's account in the description.
    std::string t = OmsRegelsText(rec);
    const std::string u = CleanedAccountText(t);
    // The sources whose account text is in there, through the index or one by one.
    std::vector<int> hits;
    if (index) {
      index->BronnenMetRekeningIn(u, hits);
    } else {
      for (int i = 1; i <= count; ++i)
        if (HoldsPart(u, BronRekTekst(book, i, nullptr))) hits.push_back(i);
    }
    for (const int i : hits) {
      if (!active(i) || book.Bronnen[i].Rekeningnummer == rec.EigenRekNr) continue;
      Entry(i).ScoreTotaal += W(skRekNrInOmschrijving);
      Entry(i).RekNrInOmschrijving = true;
    }
    // Kinds 5 and 6: labels and names in the description, counter account and name.
    t = DescriptionPlus(rec);
    if (!t.empty()) {
      ZoekZString(book, t, hit, ScoreSearch(skLabel, OwnAccountOrNone(rec), rec.Bedrag), Fmt(), index);
      const std::string upper = KeptUpperCase(t);
      if (index) {
        index->BronnenMetNaamIn(upper, hits);
      } else {
        // The list still holds the account hits of kind 4, which would otherwise be given points
        // for a name as well.
        hits.clear();
        for (int i = 1; i <= count; ++i)
          if (HoldsPart(upper, BronNaamUpper(book, i, nullptr))) hits.push_back(i);
      }
      for (const int i : hits)
        if (active(i)) {
          Entry(i).ScoreTotaal += W(skNaam);
          Entry(i).NaamInOmschrijving = true;
        }
    }
    // The line's own source scores nothing: the other side is never it.
    const auto dropOwn = [&] {
      const std::size_t own = static_cast<std::size_t>(std::max(Own(), 0));
      if (own < 1 || own >= sc.size()) return;
      const TBronScore& was = sc[own];
      // An untouched entry is left alone, so that it is not marked as written for nothing.
      if (was.ScoreTotaal == 0 && was.Overeenkomst == 0 && was.NotLabelHit == 0) return;
      TBronScore& e = sc.Touch(own);
      e = TBronScore{};
      e.ScoreBron = static_cast<int32_t>(own);
    };
    // Must come before the test for kind 7: points on the own source would otherwise count as a
    // score and hold back the description comparison.
    dropOwn();
    // Kind 7: only when nothing scored.
    const std::vector<uint32_t> written = sc.Written();
    if (opties.OmschrijvingVergelijking &&
        std::none_of(written.begin(), written.end(), [&sc](uint32_t i) { return sc[i].ScoreTotaal > 0; })) {
      FindWithLevenshteinDistance(book, session, LDSearch(osOmschrijving, 0, 0), sc, index);
      FindHighestLD(sc, W(skOvereenkomst), opties.MinOvereenkomst);
      dropOwn();
    }
    // Turns the total of a source with a found "NOT " label around, so 7 becomes -7 and the more
    // it had scored the lower it sorts. This has to happen before the sort.
    for (const uint32_t i : sc.Written())
      if (sc[i].NotLabelHit != 0) sc.Touch(i).ScoreTotaal = -sc[i].ScoreTotaal;
    SortLDMatches(sc);
    // A tie at the top: the description comparison over each tied source's own transactions.
    if (opties.OmschrijvingVergelijking && sc.size() > 2 && sc[1].ScoreTotaal == sc[2].ScoreTotaal &&
        sc[1].ScoreTotaal > 0) {
      // Only the entries tied at the top, looked for among the first ten, are compared, each
      // writing to the slot of its own rank. The best one then gets the extra weight: two sources
      // at 5 with a weight of 2 become 7 and 5. If no similarity passes the minimum, the tie
      // stands.
      const int top = sc[1].ScoreTotaal;
      for (std::size_t i = 1; i <= 10 && i < sc.size(); ++i)
        if (sc[i].ScoreTotaal == top)
          FindWithLevenshteinDistance(book, session, LDSearch(osOmschrijving, sc[i].ScoreBron, static_cast<int>(i)), sc,
                                      index);
      FindHighestLD(sc, W(skOvereenkomst), opties.MinOvereenkomst);
      SortLDMatches(sc);
    }
  }
  // The result, or the standard source of the side.
  if (sc.size() > 1 && !(sc[1].ScoreTotaal > 0)) {
    // With no positive total, slot 1 is overwritten by the standard source, or by an empty entry
    // with source 0 when none is set.
    const int d = ValidBron(book, Default()) ? Default() : 0;
    TBronScore& e = sc.Touch(1);
    e = TBronScore{};
    e.ScoreBron = d;
    e.StdBronHit = d;
    if (d > 0) e.ScoreTotaal = W(skStandaard);
  }
  int c = sc.size() > 1 ? sc[1].ScoreBron : 0;
  if (!ActiveBron(book, c, year)) c = 0;
  if (!opties.NaamLabelCaption.empty())
    out.Uitleg.Caption[4] = "4. " + opties.NaamLabelCaption + " = importeerlabel:";
  if (c >= 1) out.Uitleg.GevondenBron = book.Bronnen[c].Naam;

  // The score list: the entries with points among the first ten, and a source a "NOT " label
  // pushed to the bottom after them.
  const std::size_t first = std::min<std::size_t>(10, sc.size() - 1);
  int n = 0;
  // Totals of 9, 4, 0 and -6 give two rows here; the -6 entry is then copied to slot 3 and the
  // list has three rows. Such a last entry is negative and so never among the counted rows, which
  // means the slot after them exists.
  while (static_cast<std::size_t>(n) < first && sc[static_cast<std::size_t>(n) + 1].ScoreBron > 0 &&
         sc[static_cast<std::size_t>(n) + 1].ScoreTotaal > 0)
    ++n;
  if (sc.size() > 1 && sc.back().ScoreBron > 0 && sc.back().ScoreTotaal < 0) {
    sc.Touch(static_cast<std::size_t>(n) + 1) = TBronScore(sc.back());
    ++n;
  }
  out.ScoreRijen = n;
  out.ScoreButtonCaption = std::string("Als nieuwe ") + (rec.Bij ? "Van" : "Naar") + "Bron selecteren";
  return c;
}

}  // namespace
}  // namespace detail

TBronHerkenning RaadBron2(Book& book, const Session& session, const ImportRec& rec, const std::string& osOmschrijving,
                          const TBronHerkenningOpties& opties, TImportBronBoxes& boxes,
                          const TRecognitionIndex* index, TScoreArray&& spare) {
  TBronHerkenning out;
  out.Scores = NewScoreArray(book.Bronnen.Count(), std::move(spare));
  detail::TRun run{book, session, rec, osOmschrijving, opties, boxes, index, out, ImportLineYear(book, session, rec)};
  // A reference to the box itself, so the cross-posting test below sees the new source through
  // boxes.
  int& side = rec.Bij ? boxes.VanBron : boxes.NaarBron;
  try {
    out.Bron = opties.ScoreMode ? run.Scores() : run.Std();
    // Reached only when the method finished; after an exception the box still has its old value
    // for the handler to return.
    side = out.Bron;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, opties.ScoreMode ? "RaadBron2Scores" : "RaadBron2Std", e.what());
    out.Bron = side;  // the boxes keep what they held
  }

  // Cross-posting: between two flagged sources the cross-posting source takes the guessed side.
  const int kruis = book.Opties.KruisPostBron;
  // Both numbers must be valid before their flags can be read, so a line for which no source was
  // found never becomes a cross-posting.
  if (detail::ValidBron(book, kruis) && detail::ValidBron(book, boxes.VanBron) &&
      detail::ValidBron(book, boxes.NaarBron) && book.Bronnen[boxes.VanBron].Kruispost != 0 &&
      book.Bronnen[boxes.NaarBron].Kruispost != 0) {
    // Uses the year of the line's date itself, without the fallback to the current year that the
    // rules used. If the cross-posting source is not active then, the found source stays and the
    // user is warned.
    const int bookingYear = YearOf(rec.BoekDatum);
    if (book.Bronnen[kruis].ActiveIn(bookingYear)) {
      side = kruis;
      out.Bron = kruis;
    } else {
      ShowWarning("Kruispostbron \"" + book.Bronnen[kruis].Naam + "\"  niet actief in " + std::to_string(bookingYear));
    }
    out.Uitleg.KruispostGetoond = true;
  }
  out.LabelBron = side;
  return out;
}

}  // namespace kv
