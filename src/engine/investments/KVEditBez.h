// The possessions editor's logic: the possessions by display name (the name, and "-" with the
// sequence number when it has one), what the editor's controls show of one of them, the checks
// before one is stored, new possessions (also proposed from a booking), deleting, renaming a
// category, the depreciated value the current-value field shows, and the document of a
// possession: opened when linked, else found or made from its name and purchase year.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBezittingen.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the editor's controls hold of one possession.
struct TBezFields {
  std::string Naam, Merk, Type, Winkel, Serienummer, Opmerking;
  int VolgNr = 1;
  TDateTime Datum = 0;
  std::string BedragText;  // purchase value in the input currency
  std::string HWText;      // current value in the input currency
  int VanBron = 0;
  int NaarBron = 0;
  int Garantie = 12;
  int RelatieNr = 0;
  int Groep = 0;           // category 0..12
  bool AutoAfschrijving = false;
  int AfMaanden = 1;       // 1..240
  bool InBezit = true;
  TDateTime EindDatum = 0; // no longer owned since
  int DigiDocNr = 0;
};

// The warnings of a name-and-number pair that another possession has, and of a new name that
// is in use (the possession is made all the same, with the next number).
std::string BezDuplicateText(const std::string& naam, int volgNr);
std::string BezNameInUseText(const std::string& naam);

class TEditBez {
public:
  // `index` above 0: that possession; 0: the first display name; -1: a new possession with
  // the proposal (StartsNew).
  TEditBez(Book& book, Session& session, int index, const TBezVoorstel& voorstel = {});

  int Current() const { return current_; }
  bool StartsNew() const { return startsNew_; }

  // The display names of every possession, sorted (case ignored).
  std::vector<std::string> Names() const;
  // The possession with this display name; the last one when several have it; 0 when none.
  int IndexOf(const std::string& displayName) const;
  // What the controls show of possession `index`; the empty state for an index below 1.
  TBezFields Fields(int index) const;

  // The current-value field while depreciating: the value on today's date of the purchase
  // amount typed (input currency) depreciated over `months` from `purchase`, in the input
  // currency; "" when the amount is no number.
  std::string DepreciatedText(const std::string& bedragText, int months, TDateTime purchase) const;

  // Checks the fields and writes them into the current possession; false after the warning of
  // a name-and-number pair that another possession has, or of an amount field that holds no
  // amount (nothing is written then; false without a word when none is shown).
  bool Store(const TBezFields& f);
  // Stores the current possession, then shows the one with this display name; false (the
  // current possession stays) when the store failed.
  bool Select(const std::string& displayName, const TBezFields& shown);
  // Asks the name of a new possession (offering the proposal's), stores the shown one (a name in
  // use does not stop the new one, an amount that is no amount does, with its word), appends the new one with the proposal's values and
  // makes it current; the proposal is used up. False when the question was cancelled.
  bool New(const TBezFields& shown);
  // After the question: deletes the current possession and shows the first one, or none.
  bool Delete();
  // Renames category `groep` (1..12) after asking; "" when cancelled or not renamable.
  std::string RenameGroep(int groep);

  // The document button with no document chosen: the document of the name and the purchase
  // year, after the warning that it exists, or a new one from the fields. Gives its place.
  int FindOrMakeDigiDoc(const TBezFields& f);

private:
  Book& book_;
  Session& session_;
  TBezVoorstel voorstel_;
  int current_ = 0;
  bool startsNew_ = false;
};

}  // namespace kv
