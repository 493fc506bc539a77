// The source picker's rules: which sources of its list it shows as lines and in what order
// (by name, short-cut digit, use or balance; the four kinds of fund sources shown or hidden),
// which line is selected and which source number the selection stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KZLijstVullers.h"

namespace kv {

class TBronBoxModel {
public:
  // 0 by name, 1 short-cut digits first, then by name, 2 most used first, 3 lowest balance first.
  enum TSortMode { smNaam = 0, smSneltoets = 1, smGebruikt = 2, smSaldo = 3 };

  // The items; a window fills it (BuildBronList) and then calls Init.
  TBronList List;

  int BronNrSelected() const { return bronNrSelected_; }
  int SortMode() const { return sortMode_; }
  // The lines shown, the selected one (-1: none) and the item of each line (-1: the special line).
  const std::vector<std::string>& Lines() const { return lines_; }
  int ItemIndex() const { return itemIndex_; }
  int LineItem(int line) const { return lineItems_[static_cast<std::size_t>(line)]; }

  // The text of an item's line: its name with " <digit>" when it has a short-cut digit.
  static std::string LineText(const TBronListItem& item);

  // Takes the show flags (each off while its kind is not allowed) and the sort mode and
  // rebuilds the lines with `selected` kept selected.
  void Init(int selected, int sortMode, bool showBelfonds, bool showDiv, bool showKoers, bool showKost);
  // A different number is selected.
  void SetBronNrSelected(int nr) {
    if (nr != bronNrSelected_) SelectBron(nr);
  }
  void SelectBron(int nr);
  // No line selected and no number: the user still has to choose.
  void SelectNone() {
    bronNrSelected_ = 0;
    itemIndex_ = showSpecialItem_ ? 0 : -1;
  }
  // The source editor's changes: an item appended, every item of its number replaced, every
  // item of a number removed. Each rebuilds the lines keeping the selection.
  void AddItem(const TBronListItem& item);
  void UpdateItem(const TBronListItem& item);
  void RemoveItem(int nr);

  bool ShowSpecialItem() const { return showSpecialItem_; }
  const std::string& SpecialItem() const { return specialItem_; }
  void SetShowSpecialItem(bool on);
  void SetSpecialItem(const std::string& text);

  // Kinds a window allows; switching one off also stops showing it.
  bool AllowDivBronnen() const { return allowDiv_; }
  bool AllowKoersBronnen() const { return allowKoers_; }
  bool AllowBelfondsBronnen() const { return allowBelfonds_; }
  bool AllowKostBronnen() const { return allowKost_; }
  void SetAllowDivBronnen(bool on);
  void SetAllowKoersBronnen(bool on);
  void SetAllowBelfondsBronnen(bool on);
  void SetAllowKostBronnen(bool on);
  // Whether a kind is shown; never while it is not allowed. The lines follow at the next Init.
  bool ShowDivBronnen() const { return showDiv_; }
  bool ShowKoersBronnen() const { return showKoers_; }
  bool ShowBelfondsBronnen() const { return showBelfonds_; }
  bool ShowKostBronnen() const { return showKost_; }
  void SetShowDivBronnen(bool on) { ticks_[kiDiv] = showDiv_ = on && allowDiv_; }
  void SetShowKoersBronnen(bool on) { ticks_[kiKoers] = showKoers_ = on && allowKoers_; }
  void SetShowBelfondsBronnen(bool on) { ticks_[kiBelfonds] = showBelfonds_ = on && allowBelfonds_; }
  void SetShowKostBronnen(bool on) { ticks_[kiKost] = showKost_ = on && allowKost_; }

  // The user selected a line (-1: none): the number becomes that of the last item whose line
  // text equals it, 0 for the special line; no selection leaves the number.
  void LineSelected(int line);
  // A short-cut digit 1..9: the first item carrying it has its line selected (none when its kind
  // is hidden). False when no item carries the digit.
  bool ShortcutDigit(int digit);

  // The right-click menu: a sort mode chosen, or a kind's tick inverted; after telling the
  // window, ApplyMenu runs Init with the current selection, the sort mode and the ticks.
  enum TKindItem { kiBelfonds = 0, kiDiv = 1, kiKoers = 2, kiKost = 3 };
  void ChooseSortMode(int sortMode) { sortMode_ = sortMode; }
  void ToggleKind(TKindItem kind) { ticks_[kind] = !ticks_[kind]; }
  bool MenuTick(TKindItem kind) const { return ticks_[kind]; }
  void ApplyMenu() { Init(bronNrSelected_, sortMode_, ticks_[0], ticks_[1], ticks_[2], ticks_[3]); }

private:
  bool KindShown(uint8_t kind) const;
  void Sort();
  void Rebuild(int keep);
  int NumberOfLine(int line) const;

  std::vector<std::string> lines_;
  std::vector<int> lineItems_;
  int itemIndex_ = -1;
  int bronNrSelected_ = 0;
  int sortMode_ = smNaam;
  bool allowDiv_ = true, allowKoers_ = true, allowBelfonds_ = true, allowKost_ = true;
  bool showDiv_ = false, showKoers_ = false, showBelfonds_ = false, showKost_ = false;
  bool ticks_[4] = {false, false, false, false};  // the menu's kind items, by TKindItem
  bool showSpecialItem_ = false;
  std::string specialItem_;
};

}  // namespace kv
