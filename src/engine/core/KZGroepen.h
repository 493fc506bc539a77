// The members of groups and the source types that decide them: membership, adding in name
// order and removing, adding sources by their types, checking whether a group's members fit
// its type, moving a source into and out of groups when its type changes, and the check of
// the book before the source-type mode is switched on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

// Whether bit `brontype` of a group's source-type mask is set; a source without a type
// matches no bit.
bool MaskHasBrontype(uint16_t mask, int brontype);

// The long name of a source type: the empty name for type 10, "Geen" for no type.
std::string BrontypeLangeNaam(int brontype);

bool IsBronInGroep(const Book& book, int bron, int groep);

// Adds the source to the group, in name order when the group is sorted, else at the end. A
// group of 200 members refuses it with a warning.
void AddBronToGroep(Book& book, int bron, int groep);

// Removes the first occurrence of the source from the group's members.
void RemoveBronFromGroep(Book& book, int bron, int groep);

// Appends to members[1..] every source active in `year` whose type is in the mask and that
// is not there yet, up to 200 members. members ends with one entry more than it has members;
// returns the number appended. An empty mask or year 0 adds nothing and leaves it as it is.
int AddBronnenByType(const Book& book, uint16_t mask, int year, std::vector<int>& members);

// Whether a group's members fit its type (or the type given; -1 = the group's own): 0 when
// they do, else a code 1..8 whose text GroepCompositionText gives.
int CheckGroepComposition(const Book& book, int groep, int groeptype = -1);
// The same check for a list of members that is not stored in a group (yet).
int CheckMembersComposition(const Book& book, const std::vector<int>& members, int groeptype);
std::string GroepCompositionText(int code);

// Checks the sources and groups of the current book year before the source-type mode is
// switched on and tells the user what does not fit. True when the user chose not to switch it
// on. When anything was found, the settings' SkipBronTypeCheck takes the answer to whether
// these checks are to be skipped from now on.
bool CheckBrontypeMode(Book& book, const Session& session);

// After a source's type changed from oldType (255 for a new source) to newType: offers to add
// it to the groups whose masks ask for the new type and to remove it from those that asked
// for the old one.
void ChangeBrontype(Book& book, const Session& session, int bron, int oldType, int newType);

}  // namespace kv
