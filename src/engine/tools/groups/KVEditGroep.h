// What the group editor does with the groups of a book year, apart from its controls: the
// values a group's controls hold, the order of its members, storing it with the program's
// refusals and limits, the question when a source already sits in another main group, new
// groups (that take the look of a same-named group of an earlier year) and the check of the
// automatic source types of main groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZPictureChoice.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr int kMaxGroepLeden = 200;
inline constexpr int kMaxHoofdgroepLeden = 40;

// The group-type radio lists 0, 1, 2, 4, 3: its fourth choice stores 4, its fifth 3.
int GroeptypeOfChoice(int choice);
int ChoiceOfGroeptype(int groeptype);

// What the editor's controls hold for one group.
struct TGroepEditValues {
  std::string Naam;
  uint8_t Groeptype = 0;
  bool Hoofdgroep = false;
  bool Button = false;    // "Weergeven als button"
  bool Dropdown = false;
  int SubPagina = 1;      // the chosen sub-page, already checked against the year's tabs
  bool WidthOn = false;
  int Width = 100;
  uint16_t BrontypeMasker = 0;
  std::string Remark;
  bool Gesorteerd = true;
  std::vector<int> Ticked;       // the sources ticked in the tree
  std::vector<int> StoredOrder;  // the member order the order dialog gave or the record had
  int32_t Kleur = 0;
  TFontBytes ButtonFont{};
  TFontBytes SubFont{};
  TPictureChoice Picture;  // "Plaatje gebruiken", the file in the picture folder, "Transparant"
};

// The values of group `groep` (a group of 0 or less: an empty group with the settings' default
// colour and fonts).
TGroepEditValues LoadGroepValues(const Book& book, int groep);

// The members in the order they are stored: sorted, the ticked sources by name; otherwise the
// stored order's sources that are still ticked, followed by the newly ticked ones in the given
// (tree) order.
std::vector<int> OrderMembers(const Book& book, const std::vector<int>& ticked, const std::vector<int>& storedOrder,
                              bool keepSorted);

// Writes the members into the group; more than 200 are refused with a warning and cut to 200.
void WriteGroepMembers(Book& book, int groep, std::vector<int> members);

// Another group of the year than `except` with this name, without regard to case.
bool GroepNameTaken(const Book& book, int year, const std::string& naam, int except);

// Stores the values into group `groep` of the current book year. False, after the warning,
// when the name is empty or another group of the year has it; false (nothing to store) for a
// group of 0 or less. A main group of more than 40 members becomes a plain group.
bool StoreGroep(Book& book, const Session& session, int groep, TGroepEditValues& v);

// The check of a main group's ticked sources: a source that another main group of the year
// holds is asked about (Ja moves it out of that group at once, Nee unticks it here, Annuleren
// ends with -2); a source of an investment fund is unticked after a warning. 1 otherwise.
int CheckHoofdgroepConflicts(Book& book, const Session& session, int groep, const std::string& naam,
                             std::vector<int>& ticked);

// Adds group `naam` to the current book year and returns its entry. The look (and, on "Ja",
// the members active in the year) come from the same-named group of the latest other year;
// without one it gets the settings' defaults. The group lines are built again.
int NewGroep(Book& book, const Session& session, const std::string& naam);

// For a main group: the warning text when another main group of the year already adds one of
// the source types 0..7 of `mask` by itself; "" when there is no conflict.
std::string AutoTypeConflict(const Book& book, int year, int groep, uint16_t mask);

// "Nieuwe bron aanmaken" for the current book year: a name of a source active in the year is
// refused with the warning (0: the caller asks again); a name of an inactive source takes that
// source; a new name makes a new source of the type of `firstMember` (the group's first member;
// "Variabel" without one). Either way the source gets, for the year, sub-page `subPagina`, the
// settings' default colour and font, no carry-over, an unplaced button on row 1, no picture and
// its own width, and the groups that take its type by themselves are offered it. The source.
int NewBronForGroep(Book& book, const Session& session, const std::string& naam, int subPagina, int firstMember);

// The question before a group is deleted.
std::string DeleteGroepQuestion(const std::string& naam);

// Before the group editor opens: the members of the current year's main groups lose their place,
// and the channel is told that the groups' buttons change, so that once the editor has closed the
// worksheet's listener places them again, inside their group or by the user (AfterEditGroepen).
void BeforeEditGroepen(Book& book, const Session& session);

}  // namespace kv
