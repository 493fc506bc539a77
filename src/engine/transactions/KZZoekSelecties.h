// The transaction search "Overschrijving zoeken" and the saved selections' editor "Selecties",
// kept apart from their windows: the search's fields and how they become the scratch selection
// 0, saving a search as a named selection, what the search remembers between openings, and
// the editor's browsing, storing (names unique without regard to case), creating and deleting.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/tools/KVFormData.h"

namespace kv {

inline constexpr const char* kAlle = "<Alle>";
inline constexpr double kGeenMaxBedrag = 100000000;

// What the search window shows.
struct TZoekOverVelden {
  int VanBron = 0;  // 0: all sources
  int NaarBron = 0;
  TDateTime StartDatum = 0;
  TDateTime EindDatum = 0;
  std::string ZoekOpdracht;  // at most 80
  std::string Code;
  std::string Relatie;  // a counterparty's display text, "<Alle>" or empty
  std::string RekNr, TegenRekNr, IncassantID, MachtigingID, Kenmerk;
  std::string Bedrag = "100";  // in the input currency
  int Vergelijk = 1;           // 0 "Gelijk aan", 1 "Groter dan", 2 "Kleiner dan"
};

// The fields of a first opening: every book year, all sources, "Groter dan" 100.
TZoekOverVelden DefaultZoekOver(const Book& book);
// "&Reset": the same with the amount 0.
TZoekOverVelden ResetZoekOver(const Book& book);

// The fields as a selection named "Zoek Overschrijving"; false with the number's message when
// the amount is no number. Amounts in guilders are turned into euro (the open upper bound too).
bool ZoekOverSelectie(const Book& book, const Session& session, const TZoekOverVelden& v, WSelecties& s);
// "&Zoeken": the scratch selection 0 takes the fields.
bool ZoekOver(Book& book, const Session& session, const TZoekOverVelden& v);
// "&Opslaan als Selectie": asks the name and adds the search as a new selection. A name that is
// empty (or only blanks) is refused: the book would lose the selection when it is read again.
// Names are not compared with the others. True when it was added.
bool SaveZoekOverAsSelectie(Book& book, const Session& session, const TZoekOverVelden& v);

// What the search remembers: its window words and the book's packed block of texts.
void WriteZoekOverMemory(Book& book, const Session& session, TFormDataBlock& block, const TZoekOverVelden& v);
// False (fields left alone) when nothing was stored yet.
bool ReadZoekOverMemory(const Book& book, const Session& session, const TFormDataBlock& block, TZoekOverVelden& v);

class TOverLijst;

// A click on the search text of a description or remark search list: asks the new search text
// (at most 140 characters), starting from the current one, and prepares it for the refill.
// False (nothing changed) on Cancel or in another list mode.
bool WijzigZoekOpdracht(TOverLijst& list);

// ---- The editor "Selecties" --------------------------------------------------------------------

// The controls of one selection as the editor shows them.
struct TSelectieVelden {
  std::string Naam, ZoekOpdracht;
  int VanBron = 0, NaarBron = 0;
  TDateTime StartDatum = 0, EindDatum = 0;
  std::string MinBedrag = "0.00", MaxBedrag;  // in the input currency
  std::string Relatie;                        // display text; the first entry ("<Alle>") for none
  std::string Code, RekNr, TegenRekNr, IncassantID, MachtigingID, Kenmerk;
  bool Enabled = false;  // a selection is shown
};

class TSelectieEditor {
public:
  TSelectieEditor(Book& book, const Session& session) : book_(book), session_(session) {}

  int SelectieIndex = 0;
  TSelectieVelden Velden;
  // The selection a list window shows while the editor is open over it. A deletion moves it
  // with the selections after it; deleting that selection itself makes it kGeenSelectie, so
  // the list does not go on to show whichever selection took its place.
  static constexpr int kGeenSelectie = -1;
  int Gevolgd = 0;

  // The names in the list, sorted without regard to case.
  std::vector<std::string> Names() const;
  // The last selection with this name; 0 for none.
  int IndexOf(const std::string& naam) const;
  // Puts selection `index` (0: none) into the fields.
  void Show(int index);
  // Takes the fields back into selection `index`. A name that another selection has (without
  // regard to case) is refused with the warning; index 0 stores nothing. False when not stored.
  bool Store(int index);
  // The list's choice moved to `naam`: stores the shown one first; only then shows the other.
  void Choose(const std::string& naam);
  // "&Nieuw": asks a name until it is not empty and no other selection has it; Cancel ends.
  bool Nieuw();
  // "&Verwijderen": after the question; then the first selection (or none) is shown.
  bool Delete();

private:
  bool NameTaken(const std::string& naam, int except) const;
  Book& book_;
  const Session& session_;
};

}  // namespace kv
