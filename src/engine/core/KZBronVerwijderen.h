// Taking sources out of a book year or out of the book: whether a source is still used or
// active in other years, the questions before sources are deleted, and the removal itself,
// which renumbers every reference to the later sources in every table of the book.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"

namespace kv {

// The worksheet calls that follow a removal; without a worksheet nothing follows.
class TBronVerwijderWerkblad {
public:
  virtual ~TBronVerwijderWerkblad() = default;
  virtual void SizeWerkblad() {}
  virtual void MaakJaarButtons(int /*year*/) {}
  virtual void DrawVerbindingen(int /*year*/) {}
};

// True when a listed or future transaction whose year lies in firstYear..lastYear has the
// source as from or to source.
bool BronUsedInYears(const Book& book, int bron, int firstYear, int lastYear);

// True when the source belongs to a year of firstYear..lastYear other than excludedYear.
bool BronActiefInAndereJaren(const Book& book, int bron, int firstYear, int lastYear, int excludedYear);

// A reference to a source after source `removed` left the book: a later source moves one
// number down, the removed one becomes `replacement`.
void ShiftBronRef(int32_t& ref, int removed, int replacement);
void ShiftBronRef(uint16_t& ref, int removed, int replacement);

// Takes the source out of one book year: it no longer belongs to the year, and the year's
// recurring transactions and connections that name it and its place in the year's groups go.
void VerwijderBronNummerInJaar(Book& book, int bron, int year);

// Removes the sources sources[1..size - 1] from the current book year or from the book. A
// source that the year (or, in the last book year, the year after it) still uses, or with
// refuseFundSources one of a fund's sources, is refused with a message. A source that any
// transaction uses or that belongs to another year is only taken out of the current year;
// any other is deleted from the book, and the later sources move one number down in every
// table, in the later entries of `sources` as well. The worksheet is rebuilt afterwards. True
// when any source was removed or taken out of the year.
bool Verwijderbron(Book& book, const Session& session, TSelectedArray& sources, bool refuseFundSources,
                   TBronVerwijderWerkblad& werkblad);

// Deletes (or, as Verwijderbron decides, deactivates) one source, after the question when
// asked. Mode 1 words the question as deactivating in the current book year, mode 2 does so
// when transactions of the book years use the source. True when something was removed.
bool DeleteBron(Book& book, const Session& session, int bron, bool ask, int mode,
                TBronVerwijderWerkblad& werkblad);

// Lets the user choose sources with the source chooser and, after the question, removes them.
bool DeleteSelectedBronnen(Book& book, const Session& session, const TChooseSelection& kiesBronnen,
                           TBronVerwijderWerkblad& werkblad);

}  // namespace kv
