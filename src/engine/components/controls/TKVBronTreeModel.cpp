/*
 * Builds the tick-box tree of a book's sources and keeps the ticks of one source equal wherever it
 * appears. FillTree can give a source several nodes (all sources, a category, a fund, a group);
 * Data holds the source number on each, and CopyStateToSource uses it to find the others. Ticks
 * set through the base class arrive in AfterMark, while CheckBronnen, SelectBron, UncheckBron and
 * DigitKey write the states themselves. FillTree has to run first: it also copies the short-cut
 * digits that DigitKey reads, and it renumbers the nodes, so node numbers kept from an earlier
 * fill no longer apply.
 */
#include "engine/components/controls/TKVBronTreeModel.h"

#include <algorithm>

namespace kv {

namespace detail {

constexpr uint8_t kDividendBron = 8;
constexpr uint8_t kKoersBron = 9;
constexpr uint8_t kBelfondsBron = 11;
constexpr uint8_t kKostenBron = 12;

bool IsFondsType(uint8_t type) {
  return type == kDividendBron || type == kKoersBron || type == kBelfondsBron || type == kKostenBron;
}

struct TBronCategory {
  const char* Name;
  std::vector<uint8_t> Types;
};

const std::vector<TBronCategory>& BronCategories() {
  // None of the fund types 8, 9, 11 and 12 is listed, so the category loop in FillTree needs no
  // passes() test. A type in no list, such as 10, gets no category node and shows under "Alle
  // bronnen".
  static const std::vector<TBronCategory> categories = {
      {"Bankrekeningen", {1}},           {"Leningen", {2}},
      {"Inkomsten bronnen", {3, 5}},     {"Uitgaven bronnen", {4, 6}},
      {"Vermogen bronnen", {0}},         {"Overige bronnen", {7, 99}},
  };
  return categories;
}

}  // namespace detail

// Assembles the text from the inside out: a type 1 source "Spaar" with account 123 and digit 4
// becomes "Spaar (123)<4>". A source without account or digit keeps the space after its name.
std::string TKVBronTreeModel::BronNodeText(const Book& book, int bron) {
  const WBronnen& b = book.Bronnen[bron];
  std::string text = b.Naam + " ";
  if (b.Brontype == 1 || b.Brontype == 2) {
    std::string account = b.IBANRekeningnummer;
    if (account.empty() && b.Rekeningnummer > 0) account = std::to_string(b.Rekeningnummer);
    if (!account.empty()) text += "(" + account + ")";
  }
  if (b.Sneltoets != 0) text += "<" + std::to_string(b.Sneltoets) + ">";
  if (detail::IsFondsType(b.Brontype)) {
    if (b.Brontype == detail::kDividendBron) text = "Dividend " + text;
    else if (b.Brontype == detail::kKoersBron) text = "Koerscorrectie " + text;
    else if (b.Brontype == detail::kKostenBron) text = "Kosten " + text;
    // There is no break, so each fund that uses the source puts its name in front; with two such
    // funds the later one in the book comes first in the text.
    for (const belegingsfondsen& f : book.Belfondsen)
      if (f.BronNr == bron || f.KoersBronNr == bron || f.KostenBronNr == bron || f.DividendBronNr == bron)
        text = f.Naam + " (" + f.FondsCode + ") " + text;
  }
  return text;
}

void TKVBronTreeModel::FillTree(Book& book) {
  using namespace detail;
  const int count = book.Bronnen.Count();
  // Source numbers start at 1, hence the extra slot; slot 0 stays 0. DigitKey works from this
  // copy, so a digit changed in the book counts only after the next fill.
  sneltoets_.assign(static_cast<std::size_t>(count) + 1, 0);
  for (int s = 1; s <= count; ++s) {
    book.Bronnen[s].EigenNummer = s;
    sneltoets_[static_cast<std::size_t>(s)] = book.Bronnen[s].Sneltoets;
  }
  auto present = [&](int s) { return ShowAllYears || book.Bronnen[s].ActiveIn(DisplayYear); };
  auto passes = [&](int s) {
    const uint8_t type = book.Bronnen[s].Brontype;
    if (!IsFondsType(type)) return true;
    // AllowBelFonds is the master switch: when off it hides all four fund types, whatever the
    // three narrower switches say.
    if (!AllowBelFonds) return false;
    if (type == kDividendBron) return AllowDivBronnen;
    if (type == kKoersBron) return AllowKoersBronnen;
    if (type == kKostenBron) return AllowKostBronnen;
    return true;
  };
  // A category node made the first time it gets a source.
  auto addUnder = [&](int parent, const std::string& category, int s) {
    // The category is found by its exact text, so every call with the same parent and category
    // shares one node.
    int node = FindChild(parent, category);
    if (node < 0) node = AddNode(parent, category);
    AddNode(node, BronNodeText(book, s), s);
  };

  Clear();
  // These two nodes are made even when no source qualifies. GetCheckedBronnen and SelectBron look
  // them up by these texts, so a changed text must be changed there too.
  const int bronnen = AddNode(-1, "Bronnen");
  const int alle = AddNode(bronnen, "Alle bronnen");
  for (int s = 1; s <= count; ++s)
    if (present(s) && passes(s)) AddNode(alle, BronNodeText(book, s), s);
  for (int s = 1; s <= count; ++s)
    if (present(s) && book.Bronnen[s].Sneltoets != 0 && passes(s)) addUnder(bronnen, "Favorieten", s);
  for (const TBronCategory& c : BronCategories())
    for (int s = 1; s <= count; ++s)
      if (present(s) && std::find(c.Types.begin(), c.Types.end(), book.Bronnen[s].Brontype) != c.Types.end())
        addUnder(bronnen, c.Name, s);

  int fondsen = -1;
  if (AllowBelFonds) {
    for (const belegingsfondsen& f : book.Belfondsen) {
      // The fund's own source decides for the whole fund: if its number is invalid or it is not
      // active, the cost, price and dividend sources are left out as well. Those three are tested
      // for a valid number, not for the year.
      if (!book.Bronnen.Valid(f.BronNr) || !present(f.BronNr)) continue;
      if (fondsen < 0) fondsen = AddNode(-1, "Beleggingsfondsen");
      addUnder(fondsen, "Beleggingsfondbronnen", f.BronNr);
      if (AllowKostBronnen && book.Bronnen.Valid(f.KostenBronNr)) addUnder(fondsen, "Kostenbronnen", f.KostenBronNr);
      if (AllowKoersBronnen && book.Bronnen.Valid(f.KoersBronNr))
        addUnder(fondsen, "Koerscorrectiebronnen", f.KoersBronNr);
      if (AllowDivBronnen && book.Bronnen.Valid(f.DividendBronNr))
        addUnder(fondsen, "Dividendsbronnen", f.DividendBronNr);
    }
  }

  const int groepen = AddNode(-1, "Groepen");
  for (const WGroepen& g : book.Groepen) {
    if (g.Boekjaar != DisplayYear) continue;
    int node = -1;
    // Keeps k below kMaxLeden whatever member count the record holds; a negative count gives no
    // members.
    const int leden = std::clamp(static_cast<int>(g.AantalLeden), 0, WGroepen::kMaxLeden);
    for (int k = 0; k < leden; ++k) {
      const int s = g.Bronnr[static_cast<std::size_t>(k)];
      if (!book.Bronnen.Valid(s) || !passes(s)) continue;
      // Made at the first member that is shown, so a group without one gets no node. The name is
      // not looked up first, so two groups with the same name keep separate nodes.
      if (node < 0) node = AddNode(groepen, g.Naam);
      AddNode(node, BronNodeText(book, s), s);
    }
  }

  Node(bronnen).Expanded = OpenBronnenTree;
  Node(groepen).Expanded = OpenGroepenTree;
  if (fondsen >= 0) Node(fondsen).Expanded = OpenBelfondsTree;
  ResetStates();
  // Sorting reorders the child lists but not the nodes, so node numbers stay valid.
  SortAlphabetically();
}

// Slot 0 of numbers is filler and count is capped by the array's size: {0, 4, 7} with count 5
// chooses 4 and 7. OnSelectionChanged is not called. In single choice the nodes without a source
// keep their state, so headings do not gain a box.
void TKVBronTreeModel::CheckBronnen(const TSelectedArray& numbers, int count) {
  std::vector<int32_t> chosen;
  for (int k = 1; k <= count && k < static_cast<int>(numbers.size()); ++k)
    chosen.push_back(numbers[static_cast<std::size_t>(k)]);
  for (int n = 0; n < Count(); ++n) {
    TKVTreeNode& node = Node(n);
    if (node.Data != 0)
      node.State = std::find(chosen.begin(), chosen.end(), node.Data) != chosen.end() ? kTickOn : kTickOff;
    else if (!SelectOne)
      node.State = kTickOff;
  }
  if (!SelectOne) UpdateParentStates();
}

void TKVBronTreeModel::GetCheckedBronnen(TSelectedArray& numbers, int& count) const {
  const int bronnen = FindChild(-1, "Bronnen");
  const int alle = bronnen < 0 ? -1 : FindChild(bronnen, "Alle bronnen");
  if (alle < 0) return;
  // Slot 0 is the filler that CheckBronnen skips: with 4 and 7 ticked the result is {0, 4, 7} and
  // count is 2. Reading one branch, where FillTree adds a source once, avoids duplicates.
  TSelectedArray result(1, 0);
  for (int c : Node(alle).Children)
    if (Node(c).State == kTickOn) result.push_back(Node(c).Data);
  count = static_cast<int>(result.size()) - 1;
  numbers = std::move(result);
}

// The node must stand for a source. Headings all share Data 0, so passing one would spread its
// state to every other heading.
void TKVBronTreeModel::CopyStateToSource(int node) {
  const int32_t bron = Node(node).Data;
  const uint8_t state = Node(node).State;
  for (int n = 0; n < Count(); ++n)
    if (n != node && Node(n).Data == bron) Node(n).State = state;
}

void TKVBronTreeModel::AfterMark(int node) {
  const int32_t bron = Node(node).Data;
  if (bron == 0) return;
  // Copying comes before the callback, so the handler sees equal ticks on all nodes of the source.
  // It also lets MarkSubtree find the other nodes already changed and not report the source again.
  CopyStateToSource(node);
  if (OnSelectionChanged) OnSelectionChanged(bron);
}

// Walks the tree in shown order and takes the first match in a category; "Favorieten" counts as
// one. Nodes under funds or groups are passed over, so a source found only there gives -1.
int TKVBronTreeModel::SelectBron(int bron) {
  if (SelectOne) ResetStates();
  const int bronnen = FindChild(-1, "Bronnen");
  const int alle = bronnen < 0 ? -1 : FindChild(bronnen, "Alle bronnen");
  int inCategory = -1, inAlle = -1;
  for (int n : TreeOrder()) {
    if (Node(n).Data != bron) continue;
    const int parent = Node(n).Parent;
    if (parent < 0) continue;
    if (parent == alle) {
      if (inAlle < 0) inAlle = n;
    } else if (Node(parent).Parent == bronnen && bronnen >= 0 && inCategory < 0) {
      inCategory = n;
    }
  }
  const int chosen = inCategory >= 0 ? inCategory : inAlle;
  if (chosen < 0) return -1;
  Node(chosen).State = kTickOn;
  CopyStateToSource(chosen);
  if (OnSelectionChanged) OnSelectionChanged(bron);
  if (!SelectOne) UpdateParentStates();
  return chosen;
}

void TKVBronTreeModel::UncheckBron(int bron) {
  for (int n : TreeOrder()) {
    if (Node(n).Data != bron) continue;
    Node(n).State = kTickOff;
    // The first node found is enough, as the copy reaches the rest; returning afterwards keeps it
    // to one callback.
    CopyStateToSource(n);
    if (OnSelectionChanged) OnSelectionChanged(bron);
    if (!SelectOne) UpdateParentStates();
    return;
  }
}

int TKVBronTreeModel::FirstCheckedBron() const {
  for (int n : TreeOrder())
    if (Node(n).Data != 0 && Node(n).State == kTickOn) return Node(n).Data;
  return 0;
}

int TKVBronTreeModel::DigitKey(int digit) {
  auto carries = [&](int n) {
    const int32_t s = Node(n).Data;
    return s > 0 && static_cast<std::size_t>(s) < sneltoets_.size() && sneltoets_[static_cast<std::size_t>(s)] == digit;
  };
  int last = -1;
  for (int n : TreeOrder())
    if (carries(n)) last = n;
  // Digit 0 has to be refused because 0 in sneltoets_ means that a source has no short-cut.
  if (digit < 1 || digit > 9 || last < 0) return -1;
  if (SelectOne) {
    ResetStates();
    Node(last).State = kTickOn;
    CopyStateToSource(last);
  } else {
    // Each node is flipped on its own without copying; nodes of one source start equal and so end
    // equal.
    for (int n = 0; n < Count(); ++n)
      if (carries(n)) Node(n).State = Node(n).State == kTickOn ? kTickOff : kTickOn;
    UpdateParentStates();
  }
  if (OnSelectionChanged) OnSelectionChanged(Node(last).Data);
  return last;
}

}  // namespace kv
