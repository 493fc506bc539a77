// The score list of the source recognition: one entry per source with the points every rule
// gave it and what each rule found, the ten rule weights with their saved form and their
// check, and the order the list is shown in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// One source's entry. NewScoreArray clears an entry field by field: a new field is cleared
// there too (its test compares a reused array with a new one).
struct TBronScore {
  int32_t ScoreBron = 0;
  int32_t ScoreTotaal = 0;  // negated at the end when a "NOT " label of the source was found
  bool TegenRekNrHit = false;
  std::string IncassantHits;   // kind 9, ";"-joined
  std::string MachtigingHits;  // kind 8
  bool MachtigingViaAOS = false;
  std::string RelatieHits;  // kind 2
  std::string CodeHits;     // kind 3
  bool RekNrInOmschrijving = false;
  std::string LabelHits;  // kind 5
  bool NaamInOmschrijving = false;
  int32_t StdBronHit = 0;
  double Overeenkomst = 0;  // best description similarity 0..1
  bool OvereenkomstHit = false;
  int32_t NotLabelHit = 0;     // index of a found "NOT " label, 0 when none
  int32_t OvereenkomstOS = 0;  // number of the transaction that gave Overeenkomst

  bool operator==(const TBronScore&) const = default;
};

// Entries 0..source count; entry 0 stays empty. Entries are read by position; they are written
// only through Touch, which notes the position, so that clearing the array for the next line and
// sorting it visit the entries a line wrote, not every source (most entries of a line stay
// empty). An entry never touched since the clearing holds nothing but its ScoreBron.
class TScoreArray {
public:
  TScoreArray() = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const TBronScore& operator[](std::size_t i) const { return entries_[i]; }
  const TBronScore& back() const { return entries_.back(); }
  std::vector<TBronScore>::const_iterator begin() const { return entries_.begin(); }
  std::vector<TBronScore>::const_iterator end() const { return entries_.end(); }
  const std::vector<TBronScore>& Entries() const { return entries_; }
  bool operator==(const TScoreArray& o) const { return entries_ == o.entries_; }

  // The one way to write an entry: its position is noted as written.
  TBronScore& Touch(std::size_t i);
  // The positions written since the clearing, in ascending order; all positions 1..size - 1
  // when the array was not cleared by NewScoreArray (nothing is known about its entries then).
  std::vector<uint32_t> Written() const;
  // Grows to `n` entries (new ones empty, ScoreBron 0) or shrinks; afterwards every entry counts
  // as written.
  void Resize(std::size_t n);

private:
  friend TScoreArray NewScoreArray(int bronCount, TScoreArray&& storage);
  friend void SortLDMatches(TScoreArray& scores);
  void ForgetWrites();

  std::vector<TBronScore> entries_;
  std::vector<uint32_t> touched_;  // positions written, in the order of their first write
  std::vector<uint8_t> isTouched_;
  // Positions 1..shiftedUpTo_ may hold another source's empty entry (the sorting moved it).
  std::size_t shiftedUpTo_ = 0;
  bool known_ = false;  // the entries not in touched_ are empty: set by NewScoreArray
  std::vector<uint32_t> zeroBron_;  // sorting's room, kept for the next line
};

// A cleared array for `bronCount` sources, every entry's ScoreBron its own index.
TScoreArray NewScoreArray(int bronCount);
// The same in the storage of an earlier array (a line after line saves the allocation); only the
// entries the earlier line wrote or the sorting moved are cleared.
TScoreArray NewScoreArray(int bronCount, TScoreArray&& storage);

// The rule kinds 1..10; [0] is not used.
enum TScoreKind : int {
  skTegenRekNr = 1,
  skRelatie = 2,
  skCode = 3,
  skRekNrInOmschrijving = 4,
  skLabel = 5,
  skNaam = 6,
  skOvereenkomst = 7,
  skMachtiging = 8,
  skIncassant = 9,
  skStandaard = 10,
};
using TScoreGewichten = std::array<int32_t, 11>;

// The built-in weights 100, 35, 20, 15, 10, 5, 4, 1, 1, 1 of the kinds 1..10.
TScoreGewichten DefaultScoreGewichten();

// The weights as the window's saved settings hold them (kinds 1..10 at [0..9]); saved weights
// of 1 and 1 for the kinds 8 and 9 come back as 75 and 50.
TScoreGewichten LoadScoreGewichten(const std::array<int32_t, 10>& saved);

// A weight edit being left: the edit's tag minus 20 is the kind. A whole number 0..255 replaces
// the weight; anything else gives the warning "Getal tussen 0 en 255 verwacht!" and the weight
// stays. True when the weight was replaced.
bool ScoreGewichtExit(TScoreGewichten& gewichten, int tag, const std::string& text);

// A found hit appended to the entry's text field of the kind (2, 3, 5, 8, 9), after ";" when
// the field already holds one; other kinds are not logged.
void LogScoreHit(TBronScore& entry, int kind, const std::string& hitText);

// Entries 1..count by total, highest first. Equal totals keep the order they had, so after the
// first sort of a run sources with the same total stand by their source number.
void SortLDMatches(TScoreArray& scores);

// The minimal similarity and the days back of the description comparison, as the user
// changes them: "Minimale omschrijving overeenkomst wijzigen" (10..90; another number is
// ignored, a text that is no number gives "Getal tussen 10 en 90 verwacht!"), then, also
// after a cancel, "Aantal dagen" (a number above 30 replaces the range, anything else is
// ignored).
void MinimaleOvereenkomstExecute(int32_t& minOvereenkomst, uint16_t& omschrVergelijkingRange);

}  // namespace kv
