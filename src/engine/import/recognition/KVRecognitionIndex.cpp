/*
 * Turns a book's sources, counterparties and labels into hash maps, text tables and multi-pattern
 * searchers, so that a question about an import line is a lookup instead of a walk over the book.
 * Build fills the tables and notes the book's change counter; Ensure rebuilds when that counter
 * has moved, so it has to run before the const questions are asked. A searcher answers with
 * pattern ids, and lists indexed by those ids lead on to the sources, counterparties or label
 * groups. Transactions by number are gathered apart, at the first question, as pointers into the
 * book's own list.
 */
#include "engine/import/recognition/KVRecognitionIndex.h"

#include <algorithm>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

// An IBAN that holds nothing but separators is empty after the clean-up and falls through to the
// number, just like a missing one.
std::string RecognitionAccountText(const std::string& iban, int64_t nummer, bool upperIban, bool positiveOnly) {
  std::string t = upperIban ? KeptUpperCase(iban) : iban;
  RemoveNumberSeparators(t);
  if (!t.empty()) return t;
  if (positiveOnly ? nummer > 0 : nummer != 0) return std::to_string(nummer);
  return "";
}

void TRecognitionIndex::Ensure(const Book& book) {
  if (!built_ || book.Changes() != builtAt_) Build(book);
}

void TRecognitionIndex::NoteInserted(const Book& book, const TWOSNode* p) {
  // Without a built index there is nothing to keep up: the next Ensure builds it anyway.
  if (!built_ || !p) return;
  // Up to date before the insert (the caller's promise): only the list changed.
  if (wosBuilt_) wosByNr_.emplace(p->OSNummer, p);
  // Taking over the counter makes the next Ensure see no change. Any other change since the last
  // Ensure would be hidden by this as well, hence the caller's promise.
  builtAt_ = book.Changes();
}

void TRecognitionIndex::Build(const Book& book) {
  const int bronCount = book.Bronnen.Count();
  runs_.clear();
  {
    // One pass over the labels: the first run of each source, as FindBronImportLabels reads it.
    std::vector<int> seen(static_cast<std::size_t>(bronCount) + 1, 0);
    const int count = book.ImportLabels.Count();
    for (int i = 1; i <= count; ++i) {
      const int bron = book.ImportLabels[i].BronNummer;
      // A source counts only with its first run. Labels of the sources 2, 2, 5, 2 give the runs
      // 1..2 for source 2 and 3..3 for source 5; the fourth label is passed over.
      if (bron < 1 || bron > bronCount || seen[static_cast<std::size_t>(bron)]) continue;
      seen[static_cast<std::size_t>(bron)] = 1;
      int last = i;
      while (last < count && book.ImportLabels[last + 1].BronNummer == bron) ++last;
      runs_.push_back({bron, i, last});
    }
    // The runs were found in label order, while LabelRuns hands them out by source number.
    std::sort(runs_.begin(), runs_.end(), [](const TLabelRun& a, const TLabelRun& b) { return a.Bron < b.Bron; });
  }

  bronByRek_.clear();
  // Sources count from 1, so slot 0 stays empty and the tables can be indexed by source number
  // directly.
  bronRekTekst_.assign(static_cast<std::size_t>(bronCount) + 1, "");
  bronNaam_.assign(static_cast<std::size_t>(bronCount) + 1, "");
  for (int i = 1; i <= bronCount; ++i) {
    const WBronnen& b = book.Bronnen[i];
    bronByRek_[b.Rekeningnummer].push_back(i);
    bronRekTekst_[static_cast<std::size_t>(i)] = RecognitionAccountText(b.IBANRekeningnummer, b.Rekeningnummer, true, true);
    bronNaam_[static_cast<std::size_t>(i)] = KeptUpperCase(b.Naam);
  }
  bronNamen_.Clear();
  bronRekeningen_.Clear();
  bronByNaam_.clear();
  bronByRekTekst_.clear();
  for (int i = 1; i <= bronCount; ++i) {
    // Files source i under the id of its text. A negative id means the searcher holds no pattern
    // for the text, so the source cannot be found by it.
    const auto add = [i](TMultiFind& find, std::vector<std::vector<int>>& by, const std::string& text) {
      const int id = find.Add(text);
      if (id < 0) return;
      if (static_cast<std::size_t>(id) >= by.size()) by.resize(static_cast<std::size_t>(id) + 1);
      by[static_cast<std::size_t>(id)].push_back(i);
    };
    add(bronNamen_, bronByNaam_, bronNaam_[static_cast<std::size_t>(i)]);
    add(bronRekeningen_, bronByRekTekst_, bronRekTekst_[static_cast<std::size_t>(i)]);
  }
  bronNamen_.Build();
  bronRekeningen_.Build();

  const int relCount = book.Relaties.Count();
  relByRek_.clear();
  relByIncassant_.clear();
  relByWeergave_.clear();
  relByWeergave_.reserve(static_cast<std::size_t>(relCount));
  relNaam_.assign(static_cast<std::size_t>(relCount) + 1, "");
  relRekTekst_.assign(static_cast<std::size_t>(relCount) + 1, "");
  relNrTekst_.assign(static_cast<std::size_t>(relCount) + 1, "");
  for (int i = 1; i <= relCount; ++i) {
    const KVRelaties& r = book.Relaties[i];
    // The assignment lets the last counterparty win for an account number, while emplace keeps the
    // first for a creditor ID: when 3 and 7 share both, the answers are 7 and 3.
    if (r.Rekeningnummer != 0) relByRek_[r.Rekeningnummer] = i;
    if (!r.IncassantID.empty()) relByIncassant_.emplace(KeptUpperCase(r.IncassantID), i);
    relByWeergave_[KeptUpperCase(RelatieDisplayName(r))].push_back(i);
    relNaam_[static_cast<std::size_t>(i)] = KeptUpperCase(r.Naam);
    // Unlike a source's text, this one keeps the case of the IBAN and accepts a negative number:
    // without an IBAN, -12 gives "-12" here and "" for a source.
    relRekTekst_[static_cast<std::size_t>(i)] = RecognitionAccountText(r.IBAN, r.Rekeningnummer, false, false);
    relNrTekst_[static_cast<std::size_t>(i)] = r.Rekeningnummer != 0 ? std::to_string(r.Rekeningnummer) : "";
  }
  // Reads the name, account and number texts, so it has to follow the loop that fills them.
  BuildRelatieTeksten(book);

  wosByNr_.clear();
  // The old pointers may belong to transactions that are gone; the next question gathers them
  // again.
  wosBuilt_ = false;

  builtAt_ = book.Changes();
  built_ = true;
  ++builds_;
}

const std::vector<int>* TRecognitionIndex::BronnenMetRekening(int64_t account) const {
  const auto it = bronByRek_.find(account);
  return it == bronByRek_.end() ? nullptr : &it->second;
}

int TRecognitionIndex::RelatieMetRekening(int64_t account) const {
  if (account == 0) return 0;
  const auto it = relByRek_.find(account);
  return it == relByRek_.end() ? 0 : it->second;
}

int TRecognitionIndex::RelatieMetIncassant(const std::string& incassantId) const {
  if (incassantId.empty()) return 0;
  const auto it = relByIncassant_.find(KeptUpperCase(incassantId));
  return it == relByIncassant_.end() ? 0 : it->second;
}

int TRecognitionIndex::RelatieMetWeergavenaam(const Book& book, const std::string& text) const {
  const auto it = relByWeergave_.find(KeptUpperCase(text));
  if (it == relByWeergave_.end()) return 0;
  // Indexes above the present count are skipped, so a list that became shorter since the build
  // yields no counterparty that is no longer there.
  for (const int i : it->second)
    if (i <= book.Relaties.Count()) return i;
  return 0;
}

const TWOSNode* TRecognitionIndex::WOSMetNummer(const Book& book, int32_t nummer) const {
  if (!wosBuilt_) {
    wosByNr_.clear();
    wosByNr_.reserve(static_cast<std::size_t>(book.WOS.Count()));
    // emplace ignores a number that is already present, which keeps the first listed transaction
    // among duplicates.
    for (const TWOSNode* p = book.FirstWOS(); p; p = p->Next()) wosByNr_.emplace(p->OSNummer, p);
    wosBuilt_ = true;
  }
  const auto it = wosByNr_.find(nummer);
  return it == wosByNr_.end() ? nullptr : it->second;
}

void TRecognitionIndex::BuildRelatieTeksten(const Book& book) {
  const int relCount = book.Relaties.Count();
  relNamen_.Clear();
  relNummers_.Clear();
  relRekeningen_.Clear();
  relLabels_.Clear();
  relByNaam_.clear();
  laatsteRelByNummer_.clear();
  laatsteRelByRekening_.clear();
  relGroepen_.clear();
  groepenByLead_.clear();
  relPlusLabel_.clear();
  // Gives the slot of a pattern id and grows the list when needed; new slots start as an empty
  // list or as 0, which stands for none.
  const auto at = [](auto& list, int id) -> auto& {
    if (static_cast<std::size_t>(id) >= list.size()) list.resize(static_cast<std::size_t>(id) + 1);
    return list[static_cast<std::size_t>(id)];
  };
  for (int i = 1; i <= relCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    // A name keeps all its counterparties, but the two number searches below overwrite their slot,
    // and as i ascends the highest index remains.
    if (const int id = relNamen_.Add(relNaam_[n]); id >= 0) at(relByNaam_, id).push_back(i);
    if (book.Relaties[i].Rekeningnummer != 0)
      if (const int id = relNummers_.Add(relNrTekst_[n]); id >= 0) at(laatsteRelByNummer_, id) = i;
    if (const int id = relRekeningen_.Add(relRekTekst_[n]); id >= 0) at(laatsteRelByRekening_, id) = i;

    // The groups as the label search walks them; a group with an empty label never matches.
    const auto& labels = book.Relaties[i].Importlabels;
    if (!labels[0].empty() && labels[0][0] == '+') {
      relPlusLabel_.push_back(i);
      continue;
    }
    const auto plus = [&labels](std::size_t q) { return q < labels.size() && !labels[q].empty() && labels[q][0] == '+'; };
    std::size_t p = 0;
    // Labels "Huur", "+Jan", "Gas" give two groups: HUUR with part JAN, and GAS without parts. An
    // empty label ends a group and leads the next one, which is then dropped together with its "+"
    // labels.
    while (p < labels.size()) {
      TRelLabelGroep g;
      g.Relatie = i;
      g.Lead = relLabels_.Add(KeptUpperCase(labels[p]));
      g.Hit = labels[p];
      bool possible = g.Lead >= 0;
      std::size_t q = p + 1;
      // Runs on after a part without a pattern, so that q still passes all "+" labels and the next
      // group starts at a true lead.
      for (; plus(q); ++q) {
        const int part = relLabels_.Add(KeptUpperCase(labels[q].substr(1)));
        if (part < 0) possible = false;
        g.Parts.push_back(part);
        g.Hit += "+" + labels[q];
      }
      if (possible) {
        // The group's index is the size before the push, and g.Lead is read before g is moved
        // away. Groups are numbered in ascending order, which the search for the first group
        // relies on.
        at(groepenByLead_, g.Lead).push_back(static_cast<int>(relGroepen_.size()));
        relGroepen_.push_back(std::move(g));
      }
      p = q;
    }
  }
  relNamen_.Build();
  relNummers_.Build();
  relRekeningen_.Build();
  relLabels_.Build();
}

namespace detail {
namespace {

void Gather(const TMultiFind& find, const std::vector<std::vector<int>>& by, const std::string& text,
            std::vector<int>& out) {
  out.clear();
  std::vector<int> ids;
  find.FindAll(text, ids);
  for (const int id : ids) {
    const std::vector<int>& list = by[static_cast<std::size_t>(id)];
    out.insert(out.end(), list.begin(), list.end());
  }
  // Lists of different patterns follow one another: {1, 4} and {2} arrive as 1, 4, 2 and leave as
  // 1, 2, 4.
  std::sort(out.begin(), out.end());
}

// The highest entry of `last` among the patterns found in the text; 0 when none is found.
int LastFound(const TMultiFind& find, const std::vector<int>& last, const std::string& text) {
  std::vector<int> ids;
  find.FindAll(text, ids);
  int found = 0;
  for (const int id : ids) found = std::max(found, last[static_cast<std::size_t>(id)]);
  return found;
}

}  // namespace
}  // namespace detail

void TRecognitionIndex::BronnenMetNaamIn(const std::string& upperText, std::vector<int>& out) const {
  detail::Gather(bronNamen_, bronByNaam_, upperText, out);
}

void TRecognitionIndex::BronnenMetRekeningIn(const std::string& text, std::vector<int>& out) const {
  detail::Gather(bronRekeningen_, bronByRekTekst_, text, out);
}

void TRecognitionIndex::RelatiesMetNaamIn(const std::string& upperText, std::vector<int>& out) const {
  detail::Gather(relNamen_, relByNaam_, upperText, out);
}

int TRecognitionIndex::LaatsteRelatieMetNummerIn(const std::string& text) const {
  return detail::LastFound(relNummers_, laatsteRelByNummer_, text);
}

int TRecognitionIndex::LaatsteRelatieMetRekeningIn(const std::string& text) const {
  return detail::LastFound(relRekeningen_, laatsteRelByRekening_, text);
}

// Looks only at groups whose lead occurs in the text and keeps the lowest group index, which is
// the first by counterparty and place. The pointer leads into relGroepen_ and holds until the next
// build.
const TRecognitionIndex::TRelLabelGroep* TRecognitionIndex::EersteRelatieLabelGroep(const std::string& upperText) const {
  std::vector<int> ids;
  relLabels_.FindAll(upperText, ids);
  // The binary search needs the ids from FindAll in ascending order.
  const auto found = [&ids](int id) { return std::binary_search(ids.begin(), ids.end(), id); };
  std::size_t best = relGroepen_.size();
  for (const int id : ids) {
    // A label that occurs only as a part can have an id beyond the last lead.
    if (static_cast<std::size_t>(id) >= groepenByLead_.size()) continue;
    for (const int g : groepenByLead_[static_cast<std::size_t>(id)]) {
      const std::size_t k = static_cast<std::size_t>(g);
      if (k >= best) break;  // the groups of a label are in ascending order
      const std::vector<int>& parts = relGroepen_[k].Parts;
      // A group without parts passes at once, as its lead was already found.
      if (std::all_of(parts.begin(), parts.end(), found)) best = k;
    }
  }
  return best < relGroepen_.size() ? &relGroepen_[best] : nullptr;
}

}  // namespace kv
