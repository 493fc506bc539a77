// Connections between worksheet buttons of a book year: adding one with the program's
// refusals, the rows the connections window lists, deleting chosen connections, and the
// end points the make-connection window reads from its choices. An end point is a source
// number, or 20000 + a group number.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/records/WVerbindingen.h"

namespace kv {

constexpr int kGroepVerbinding = 20000;

// What the worksheet tells about the buttons the end points stand on.
class TVerbindingButtons {
public:
  virtual ~TVerbindingButtons() = default;
  // The end point of the button that shows this end point: a source on a group button's line
  // stands for the group (20000 + its number); anything else stands for itself.
  virtual int ButtonEnd(int end) const = 0;
  // The sub-page of that button.
  virtual int ButtonSubPagina(int end) const = 0;
  // The end point's button is released after a click.
  virtual void Release(int /*end*/) {}
  // A new connection is drawn at once.
  virtual void Draw(const WVerbindingen& /*connection*/) {}
};

// The buttons as the book's records of one year describe them: a source that is a member of
// a main group of the year is shown on that group's button (the last such group, as the
// worksheet builds them); sub-pages are the records' own.
class TBookVerbindingButtons : public TVerbindingButtons {
public:
  TBookVerbindingButtons(const Book& book, int year) : book_(book), year_(year) {}
  int ButtonEnd(int end) const override;
  int ButtonSubPagina(int end) const override;

private:
  const Book& book_;
  int year_;
};

// Adds the connection from -> to in the year, after the refusals:
// "VanBron/Groep en NaarBron/Groep zijn gelijk! Geen verbinding aangemaakt." (equal ends),
// "VanBron-button is gelijk aan NaarBron-button! Geen verbinding aangemaakt." (one button),
// "Bronnen/Groepen bevinden zich op verschillende subpagina's! Geen verbinding aangemaakt."
// and "Verbinding bestaat al!" (the reverse direction is another connection). The ends of a
// source shown on a group button become that group. True when it was added.
bool AddVerbinding(Book& book, int from, int to, int year, TVerbindingButtons& buttons);
bool AddVerbinding(Book& book, int from, int to, int year);

// "Bron" or "Groep", and the name of the source or group an end point names ("" for none).
std::string VerbindingSoort(int end);
std::string VerbindingNaam(const Book& book, int end);

// One row of the connections window.
struct TVerbindingRow {
  int Index = 0;  // into book.Verbindingen
  std::string VanSoort, VanNaam, NaarSoort, NaarNaam;
};
// The connections of the year whose two ends are both set, in the order of the book.
std::vector<TVerbindingRow> VerbindingRows(const Book& book, int year);

// Removes the connections with these indices; later entries move down. Each index is
// removed once whatever the order it is given in.
void DeleteVerbindingen(Book& book, std::vector<int> indices);

// The end point a side of the make-connection window chose: the source when "Bron" is
// checked (0 when none), else 20000 + the group, or the group's number itself (0 or -1) when
// no group was found.
int VerbindingEnd(bool bron, int bronNr, int groepNr);
// "&OK en sluiten" / "OK en &volgende": with an end missing the warning "Kasvolo kan geen
// verbinding maken tussen deze bronnen/groepen!", otherwise AddVerbinding. True when added.
bool MakeConnection(Book& book, int year, int from, int to, TVerbindingButtons& buttons);

}  // namespace kv
