/*
 * Keeps a list of sources in step with the lines a picker shows and with the selected number.
 * Rebuild does the central work: it sorts List, writes lines_ and lineItems_ side by side and
 * settles the selection. lineItems_ holds indexes into List, so a window that fills or reorders
 * List itself must call Init before it selects anything. Item and special-line changes rebuild at
 * once, while the allow and show flags reach the lines only at a later rebuild.
 */
#include "engine/components/controls/TBronBoxModel.h"

#include <algorithm>

#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace {

// A kind that is no longer allowed is no longer shown either.
void SetAllowed(bool& allowed, bool& shown, bool on) {
  // Allowing a kind again does not show it; that takes a show setter or Init.
  if (on == allowed) return;
  allowed = on;
  if (!on) shown = false;
}

}  // namespace

std::string TBronBoxModel::LineText(const TBronListItem& item) {
  if (item.Sneltoets == 0) return item.Name;
  return item.Name + " <" + std::to_string(item.Sneltoets) + ">";
}

// A kind outside 1..4 has no flag of its own and is shown whatever the menu says.
bool TBronBoxModel::KindShown(uint8_t kind) const {
  switch (kind) {
    case 1: return showKoers_;
    case 2: return showDiv_;
    case 3: return showBelfonds_;
    case 4: return showKost_;
    default: return true;
  }
}

void TBronBoxModel::Sort() {
  // Equal keys keep their order, so a list sorts the same way every time.
  auto byName = [](const TBronListItem& a, const TBronListItem& b) {
    return AnsiUpperCase(a.Name) < AnsiUpperCase(b.Name);
  };
  switch (sortMode_) {
    case smSneltoets: {
      // Per digit the last item carrying it goes to the front, in digit order.
      TBronList front;
      // Marks by position what went to the front, so that the rest takes each remaining item once.
      // With A on 2, B on 1 and C on 2, digit 1 takes B, digit 2 takes C as the later one, and A
      // follows among the rest: B, C, A.
      std::vector<bool> taken(List.size(), false);
      for (int digit = 1; digit <= 9; ++digit) {
        for (std::size_t i = List.size(); i-- > 0;)
          if (List[i].Sneltoets == digit) {
            front.push_back(List[i]);
            taken[i] = true;
            break;
          }
      }
      TBronList rest;
      for (std::size_t i = 0; i < List.size(); ++i)
        if (!taken[i]) rest.push_back(List[i]);
      std::stable_sort(rest.begin(), rest.end(), byName);
      front.insert(front.end(), rest.begin(), rest.end());
      List = std::move(front);
      break;
    }
    case smGebruikt:
      std::stable_sort(List.begin(), List.end(),
                       [](const TBronListItem& a, const TBronListItem& b) { return a.UsedCount > b.UsedCount; });
      break;
    case smSaldo:
      std::stable_sort(List.begin(), List.end(),
                       [](const TBronListItem& a, const TBronListItem& b) { return a.Saldo < b.Saldo; });
      break;
    default:
      std::stable_sort(List.begin(), List.end(), byName);
      break;
  }
}

int TBronBoxModel::NumberOfLine(int line) const {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return bronNrSelected_;
  if (showSpecialItem_ && line == 0) return 0;
  const std::string& text = lines_[static_cast<std::size_t>(line)];
  // The match is on text alone, so items with the same name and digit cannot be told apart and the
  // last one in List gives the number.
  for (std::size_t i = List.size(); i-- > 0;)
    if (LineText(List[i]) == text) return List[i].BronNr;
  return bronNrSelected_;
}

void TBronBoxModel::Rebuild(int keep) {
  // Sorting comes first because the indexes stored in lineItems_ below refer to the sorted List.
  Sort();
  lines_.clear();
  lineItems_.clear();
  itemIndex_ = -1;
  if (showSpecialItem_) {
    lines_.push_back(specialItem_);
    lineItems_.push_back(-1);
  }
  for (std::size_t i = 0; i < List.size(); ++i) {
    const TBronListItem& item = List[i];
    if (!KindShown(item.Kind)) continue;
    lines_.push_back(LineText(item));
    lineItems_.push_back(static_cast<int>(i));
    if (item.BronNr == keep) itemIndex_ = static_cast<int>(lines_.size()) - 1;
  }
  // The number to keep has no line, so the first line takes over: with source 7 hidden and source
  // 3 on top, 3 becomes selected. The special line gives 0.
  if (itemIndex_ < 0 && !lines_.empty()) {
    itemIndex_ = 0;
    bronNrSelected_ = NumberOfLine(0);
  } else if (lines_.empty()) {
    bronNrSelected_ = 0;
  } else {
    bronNrSelected_ = keep;
  }
}

void TBronBoxModel::Init(int selected, int sortMode, bool showBelfonds, bool showDiv, bool showKoers, bool showKost) {
  showBelfonds_ = showBelfonds && allowBelfonds_;
  showDiv_ = showDiv && allowDiv_;
  showKoers_ = showKoers && allowKoers_;
  showKost_ = showKost && allowKost_;
  // The ticks record what was asked, before the allow flags mask it, so a later ApplyMenu asks for
  // the same kinds again and they appear once allowed.
  ticks_[kiBelfonds] = showBelfonds;
  ticks_[kiDiv] = showDiv;
  ticks_[kiKoers] = showKoers;
  ticks_[kiKost] = showKost;
  sortMode_ = sortMode;
  Rebuild(selected);
}

void TBronBoxModel::SelectBron(int nr) {
  bronNrSelected_ = nr;
  if (showSpecialItem_ && nr == 0) {
    itemIndex_ = 0;
    return;
  }
  const auto it = std::find_if(List.begin(), List.end(), [nr](const TBronListItem& i) { return i.BronNr == nr; });
  if (it != List.end()) {
    // A hidden kind has no line: nothing is selected and the number stays.
    const int item = static_cast<int>(it - List.begin());
    const auto line = std::find(lineItems_.begin(), lineItems_.end(), item);
    itemIndex_ = line == lineItems_.end() ? -1 : static_cast<int>(line - lineItems_.begin());
    return;
  }
  // An unknown number falls back to the first line. Without the special line, lineItems_[0] is a
  // real index into List and not -1.
  if (showSpecialItem_) {
    itemIndex_ = 0;
    bronNrSelected_ = 0;
  } else if (lines_.empty()) {
    itemIndex_ = -1;
    bronNrSelected_ = 0;
  } else {
    itemIndex_ = 0;
    bronNrSelected_ = List[static_cast<std::size_t>(lineItems_[0])].BronNr;
  }
}

void TBronBoxModel::AddItem(const TBronListItem& item) {
  List.push_back(item);
  Rebuild(bronNrSelected_);
}

void TBronBoxModel::UpdateItem(const TBronListItem& item) {
  for (TBronListItem& i : List)
    if (i.BronNr == item.BronNr) i = item;
  Rebuild(bronNrSelected_);
}

// Removing the selected source makes Rebuild select the first line, or number 0 when no line is
// left.
void TBronBoxModel::RemoveItem(int nr) {
  List.erase(std::remove_if(List.begin(), List.end(), [nr](const TBronListItem& i) { return i.BronNr == nr; }),
             List.end());
  Rebuild(bronNrSelected_);
}

void TBronBoxModel::SetShowSpecialItem(bool on) {
  if (on == showSpecialItem_) return;
  showSpecialItem_ = on;
  Rebuild(bronNrSelected_);
}

void TBronBoxModel::SetSpecialItem(const std::string& text) {
  if (text == specialItem_) return;
  specialItem_ = text;
  Rebuild(bronNrSelected_);
}

void TBronBoxModel::SetAllowDivBronnen(bool on) { SetAllowed(allowDiv_, showDiv_, on); }

void TBronBoxModel::SetAllowKoersBronnen(bool on) { SetAllowed(allowKoers_, showKoers_, on); }

void TBronBoxModel::SetAllowBelfondsBronnen(bool on) { SetAllowed(allowBelfonds_, showBelfonds_, on); }

void TBronBoxModel::SetAllowKostBronnen(bool on) { SetAllowed(allowKost_, showKost_, on); }

void TBronBoxModel::LineSelected(int line) {
  itemIndex_ = line;
  if (line >= 0) bronNrSelected_ = NumberOfLine(line);
}

bool TBronBoxModel::ShortcutDigit(int digit) {
  const auto it =
      std::find_if(List.begin(), List.end(), [digit](const TBronListItem& i) { return i.Sneltoets == digit; });
  // The range check matters even after a find: items without a digit carry 0, so digit 0 would
  // match one of them.
  if (digit < 1 || digit > 9 || it == List.end()) return false;
  const int item = static_cast<int>(it - List.begin());
  const auto line = std::find(lineItems_.begin(), lineItems_.end(), item);
  LineSelected(line == lineItems_.end() ? -1 : static_cast<int>(line - lineItems_.begin()));
  return true;
}

}  // namespace kv
