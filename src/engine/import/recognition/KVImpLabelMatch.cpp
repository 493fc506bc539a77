/*
 * Decides which source or counterparty an import line belongs to by testing stored labels against
 * its text, with text and labels both put through KeptUpperCase first. ImpPos judges a single
 * label; ZoekBronLabels walks one source's labels group by group and calls ImpPos for each part;
 * ZoekZString runs that walk over the active sources and either stops at the first match or lets
 * scores pile up. ZoekRelZString is a separate path for counterparties that uses a plain substring
 * search, without amount, account or word-boundary labels. Both searches can change the book,
 * because a stray sign on a group's first label is erased in place.
 */
#include "engine/import/recognition/KVImpLabelMatch.h"

#include <cstdlib>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportLabels.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

// Bytes outside 0-9 and A-Z, those of accented letters included, count as a word boundary, so
// callers must pass text that is already in capitals.
bool IsAZ09(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

bool ImpLabelMatchStartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

bool Signed(const std::string& label) { return !label.empty() && (label[0] == '+' || label[0] == '-'); }

}  // namespace
}  // namespace detail

int ImpPos(const std::string& label, const std::string& upperText, int64_t account, double amount,
           const TFormatSettings& fs) {
  try {
    std::string l = KeptUpperCase(Trim(label));
    // A bare "EUR" is left to the text search below, as is each EUR label when the amount is -1.
    // Otherwise the rest is a comparison with "=" as the default: "EUR>100" with amount 150 parses
    // 100 and gives 1, with amount 100 it gives 0. Equality compares both sides rounded to two
    // decimals, so binary fractions cannot spoil it.
    if (detail::ImpLabelMatchStartsWith(l, "EUR") && l != "EUR" && amount != -1) {
      std::string rest = Trim(l.substr(3));
      if (rest.empty()) return 0;
      char cmp = '=';
      if (rest[0] == '>' || rest[0] == '<' || rest[0] == '=') {
        cmp = rest[0];
        rest.erase(0, 1);
      }
      double number = 0;
      if (!ParseNumber(rest, number, false, fs)) return 0;
      if (cmp == '>') return amount > number ? 1 : 0;
      if (cmp == '<') return amount < number ? 1 : 0;
      return Round2Decimals(amount) == Round2Decimals(number) ? 1 : 0;
    }
    if (detail::ImpLabelMatchStartsWith(l, "RKNR") && l != "RKNR") {
      const std::string rest = Trim(l.substr(4));
      if (rest.empty()) return 0;
      const int64_t own = account < 0 ? -account : account;
      return RekNrToNumber(rest) == own ? 1 : 0;
    }
    // An underscore at either end asks for a word boundary there and is not part of the searched
    // text. "_ING" in "BETALING" is found at offset 5, but the "L" before it is a letter, so the
    // result is 0; in "VAN ING" the space lets it pass and the result is 5.
    bool before = false, after = false;
    if (!l.empty() && l.front() == '_') {
      before = true;
      l.erase(0, 1);
    }
    if (!l.empty() && l.back() == '_') {
      after = true;
      l.pop_back();
    }
    // A label of nothing but underscores or blanks ends here; std::string::find would report an
    // empty text at offset 0 and the label would match every line.
    if (l.empty()) return 0;
    const std::size_t at = upperText.find(l);
    if (at == std::string::npos) return 0;
    if (before && at > 0 && detail::IsAZ09(upperText[at - 1])) return 0;
    const std::size_t end = at + l.size();
    if (after && end < upperText.size() && detail::IsAZ09(upperText[end])) return 0;
    return static_cast<int>(at) + 1;
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KV_HBImpFunctions", "ZoekZstring-ImpPos", e.what());
    return 0;
  }
}

namespace detail {
namespace {

// One source's run of labels First..Last. Standard method: true when a group matches. Score
// method: the weights are added and the walk goes on.
bool ZoekBronLabels(Book& book, int bron, int first, int last, const std::string& text, std::string& hitText,
                    const TLabelSearch& s, const TFormatSettings& fs) {
  auto label = [&book](int j) -> std::string& { return book.ImportLabels[j].Importeerlabel; };
  int j = first;
  while (j <= last) {
    hitText.clear();
    bool matching = true;
    bool fromJoined = false;  // the group's account label was skipped and a joined label leads
    // Without an own account the leading account label cannot be judged, so it is stepped over. If
    // a signed label follows, as in "RKNR123", "+HUUR", that label opens the group and keeps its
    // sign; an unsigned one simply starts a group of its own.
    if (s.Account < 0 && ImpLabelMatchStartsWith(UpperCase(Trim(label(j))), "RKNR")) {
      ++j;
      if (j > last) return false;
      fromJoined = Signed(label(j));
    }
    // Only the first label of the run can arrive here with a sign, since the end of the loop skips
    // signed labels. The erase works on the book's own string; after a refusal the sign stays and
    // is searched for as part of the text.
    if (!fromJoined && Signed(label(j))) {
      if (AskConfirmation("Onverwacht \"+\" of \"-\" gevonden in importeerlabel \"" + label(j) + "\" van bron \"" +
                          book.Bronnen[bron].Naam + "\"! Wilt u dit \"+\" of \"-\" teken verwijderen?"))
        label(j).erase(0, 1);
    }
    const std::string lead = label(j);
    int next = j + 1;
    if (fromJoined) {
      next = j;  // the joined labels are tested from this one on
    } else if (ImpLabelMatchStartsWith(UpperCase(TrimLeft(lead)), "NOT ")) {
      // The standard method does not even test a "NOT " label. In the score method a hit stores
      // the label's index in the entry, which the scoring code later reads as a mark against the
      // source; the group itself never earns the weight.
      if (s.ScoreMode && s.Scores) {
        if (ImpPos(TrimLeft(lead).substr(4), text, s.Account, s.Amount, fs) > 0) {
          TBronScore& e = s.Scores->Touch(static_cast<std::size_t>(bron));
          e.NotLabelHit = j;
          hitText = lead;
          LogScoreHit(e, s.RuleKind, hitText);
        }
      }
      matching = false;
    } else if (ImpPos(lead, text, s.Account, s.Amount, fs) > 0) {
      hitText = lead;
    } else {
      matching = false;
    }
    if (matching) {
      // Each joined label must agree with its sign: found for "+", absent for "-". With "HUUR",
      // "+MAART", "-BORG" the text "HUUR MAART" matches and hitText becomes "HUUR+MAART-BORG". A
      // lone "+" fails its group, because an empty label is never found. The label that breaks the
      // group is already in hitText when the loop stops.
      while (next <= last && Signed(label(next))) {
        const std::string& joined = label(next);
        const bool found = ImpPos(joined.substr(1), text, s.Account, s.Amount, fs) > 0;
        hitText += joined;
        ++next;
        if (found != (joined[0] == '+')) {
          matching = false;
          break;
        }
      }
      if (matching) {
        if (!s.ScoreMode) return true;
        if (s.Scores && s.Gewichten) {
          TBronScore& e = s.Scores->Touch(static_cast<std::size_t>(bron));
          e.ScoreTotaal += (*s.Gewichten)[static_cast<std::size_t>(s.RuleKind)];
          LogScoreHit(e, s.RuleKind, hitText);
        }
      }
    }
    // On to the next group: past this label and every joined one after it.
    ++j;
    while (j <= last && Signed(label(j))) ++j;
  }
  return false;
}

}  // namespace
}  // namespace detail

int ZoekZString(Book& book, const std::string& text, std::string& hitText, const TLabelSearch& search,
                const TFormatSettings& fs, const TRecognitionIndex* index) {
  int result = -1;
  if (text.empty()) return result;
  try {
    const std::string upper = KeptUpperCase(text);
    // Entries are addressed by source number, which starts at 1, so the array needs one slot more
    // than there are sources.
    if (search.ScoreMode && search.Scores &&
        search.Scores->size() < static_cast<std::size_t>(book.Bronnen.Count()) + 1)
      search.Scores->Resize(static_cast<std::size_t>(book.Bronnen.Count()) + 1);
    // A first index below 1 means the source has no labels. In the score method this is false even
    // after hits, so the loops below reach every source.
    auto tryBron = [&](int bron, int first, int last) {
      if (first < 1 || !book.Bronnen[bron].ActiveIn(search.Year)) return false;
      return detail::ZoekBronLabels(book, bron, first, last, upper, hitText, search, fs) && !search.ScoreMode;
    };
    if (index) {
      for (const auto& run : index->LabelRuns())
        if (tryBron(run.Bron, run.First, run.Last)) return result = run.Bron;
    } else {
      for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
        int first = 0, last = 0;
        FindBronImportLabels(book, bron, first, last);
        if (tryBron(bron, first, last)) return result = bron;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KV_HBImpFunctions", "ZoekZString", e.what());
  }
  return result;
}

namespace detail {
namespace {

// One counterparty's labels against the text in capitals: true with the hit text when a group
// matches. A group's first label that begins with "+" loses the sign.
bool ZoekRelatieLabels(KVRelaties& r, const std::string& upper, std::string& hitText) {
  auto& labels = r.Importlabels;
  std::size_t p = 0;
  while (p < labels.size()) {
    // Only the counterparty's very first label can still carry a "+" here, because the walk below
    // moves p past the joined ones. A "-" has no special meaning in these labels and is searched
    // for as text.
    if (!labels[p].empty() && labels[p][0] == '+') labels[p].erase(0, 1);
    std::size_t q = p + 1;
    const std::string lead = KeptUpperCase(labels[p]);
    if (!lead.empty() && upper.find(lead) != std::string::npos) {
      std::string hit = labels[p];
      bool ok = true;
      for (; q < labels.size() && !labels[q].empty() && labels[q][0] == '+'; ++q) {
        const std::string part = KeptUpperCase(labels[q].substr(1));
        if (part.empty() || upper.find(part) == std::string::npos) {
          ok = false;
          break;
        }
        hit += "+" + labels[q];
      }
      if (ok) {
        hitText = hit;
        return true;
      }
    }
    while (q < labels.size() && !labels[q].empty() && labels[q][0] == '+') ++q;
    p = q;
  }
  return false;
}

}  // namespace
}  // namespace detail

int ZoekRelZString(Book& book, const std::string& text, std::string& hitText, const TRecognitionIndex* index) {
  hitText.clear();
  try {
    const std::string upper = KeptUpperCase(text);
    if (index) {
      // The first matching group of the index; a counterparty before it whose first label
      // begins with "+" is walked as without the index (it may match first, and loses the sign).
      const TRecognitionIndex::TRelLabelGroep* g = index->EersteRelatieLabelGroep(upper);
      for (const int i : index->RelatiesMetPlusLabel()) {
        // The counterparty of the index hit is still walked itself, since its group with the "+"
        // may come before the one the index found. Stopping after it relies on the list being in
        // ascending order.
        if (g && i > g->Relatie) break;
        if (i > book.Relaties.Count()) break;
        if (detail::ZoekRelatieLabels(book.Relaties[i], upper, hitText)) return book.Relaties[i].Nummer;
      }
      if (g) {
        hitText = g->Hit;
        return book.Relaties[g->Relatie].Nummer;
      }
    } else {
      for (KVRelaties& r : book.Relaties)
        if (detail::ZoekRelatieLabels(r, upper, hitText)) return r.Nummer;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KV_HBImpFunctions", "ZoekRelZString", e.what());
  }
  // Reached without a match or after an exception, so a half-built hit text never goes out with
  // -1.
  hitText.clear();
  return -1;
}

}  // namespace kv
