// What the recognition of import lines looks up again and again, gathered once per change of
// the book instead of once per line: each source's run of import labels, sources and
// counterparties by account number, their account texts and upper-case names, counterparties
// by creditor ID, and transactions by number. Every routine that takes an index gives the same
// result without one (nullptr), by the plain walks over the book.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/import/recognition/KVMultiFind.h"

namespace kv {

class TRecognitionIndex {
public:
  // The run of one source's labels, as FindBronImportLabels finds it.
  struct TLabelRun {
    int Bron = 0;
    int First = 0;
    int Last = 0;
  };

  // Forget everything: the next Ensure builds anew.
  void Invalidate() { built_ = false; }
  // Builds the index when it was invalidated or when the book's change counter moved since the
  // build.
  void Ensure(const Book& book);
  // Builds it now.
  void Build(const Book& book);
  // Transaction `p` was just inserted into the list, and the index was up to date before: it
  // stays so without a new build.
  void NoteInserted(const Book& book, const TWOSNode* p);
  // How often it was built: a test sees that a line does not rebuild it.
  int Builds() const { return builds_; }

  // The label runs of the sources 1..count that have labels, by source number.
  const std::vector<TLabelRun>& LabelRuns() const { return runs_; }
  // The sources with this account number, by source number; nullptr when none.
  const std::vector<int>* BronnenMetRekening(int64_t account) const;
  // The account text of a source as the description search compares it: its IBAN text in
  // capitals without blanks, commas, hyphens and points, or, without one, its account number
  // in digits when above 0; else "".
  const std::string& BronRekeningTekst(int bron) const { return bronRekTekst_.at(static_cast<std::size_t>(bron)); }
  // The source's name as texts are compared (KeptUpperCase).
  const std::string& BronNaamUpper(int bron) const { return bronNaam_.at(static_cast<std::size_t>(bron)); }

  // The last counterparty with this account number (not 0); 0 when none.
  int RelatieMetRekening(int64_t account) const;
  // The first counterparty with this creditor ID (SameKeptText); 0 when none.
  int RelatieMetIncassant(const std::string& incassantId) const;
  // The first counterparty (index) whose display name ("Naam, Voornaam") is `text` as the book
  // keeps it (SameKeptText), as FindRelatieByDisplayName finds it; 0 when none.
  int RelatieMetWeergavenaam(const Book& book, const std::string& text) const;
  // A counterparty's name as texts are compared (KeptUpperCase), its account text (IBAN without separators, else the
  // number in digits when not 0) and its number in digits ("" for 0).
  const std::string& RelatieNaamUpper(int i) const { return relNaam_.at(static_cast<std::size_t>(i)); }
  const std::string& RelatieRekeningTekst(int i) const { return relRekTekst_.at(static_cast<std::size_t>(i)); }
  const std::string& RelatieNummerTekst(int i) const { return relNrTekst_.at(static_cast<std::size_t>(i)); }

  // The sources (ascending) whose name in capitals occurs in `upperText`, and those whose
  // account text occurs in `text`.
  void BronnenMetNaamIn(const std::string& upperText, std::vector<int>& out) const;
  void BronnenMetRekeningIn(const std::string& text, std::vector<int>& out) const;

  // The counterparties (indexes, ascending) whose name in capitals occurs in `upperText`.
  void RelatiesMetNaamIn(const std::string& upperText, std::vector<int>& out) const;
  // The last counterparty (index) with an account number other than 0 whose number in digits
  // occurs in `text`; 0 when none.
  int LaatsteRelatieMetNummerIn(const std::string& text) const;
  // The last counterparty (index) whose account text occurs in `text`; 0 when none.
  int LaatsteRelatieMetRekeningIn(const std::string& text) const;
  // A group of a counterparty's labels: the first label and the labels that begin with "+"
  // after it, in capitals without the sign, and the hit text the group gives.
  struct TRelLabelGroep {
    int Relatie = 0;  // index
    int Lead = -1;
    std::vector<int> Parts;
    std::string Hit;
  };
  // The first group (by counterparty, then by place) whose labels all occur in `upperText`;
  // nullptr when none. Counterparties whose first label begins with "+" have no groups here.
  const TRelLabelGroep* EersteRelatieLabelGroep(const std::string& upperText) const;
  // The counterparties (indexes, ascending) whose first label begins with "+": a search takes
  // the sign off that label as it passes, so they are searched label by label.
  const std::vector<int>& RelatiesMetPlusLabel() const { return relPlusLabel_; }

  // The first listed transaction with this number; nullptr when none. The numbers are gathered
  // at the first question.
  const TWOSNode* WOSMetNummer(const Book& book, int32_t nummer) const;

private:
  void BuildRelatieTeksten(const Book& book);

  bool built_ = false;
  int builds_ = 0;
  uint64_t builtAt_ = 0;  // the book's change counter when built or last followed
  std::vector<TLabelRun> runs_;
  std::unordered_map<int64_t, std::vector<int>> bronByRek_;
  std::vector<std::string> bronRekTekst_;
  std::vector<std::string> bronNaam_;
  std::unordered_map<int64_t, int> relByRek_;
  std::unordered_map<std::string, int> relByIncassant_;
  std::unordered_map<std::string, std::vector<int>> relByWeergave_;  // display name in capitals: indexes, ascending
  std::vector<std::string> relNaam_;
  std::vector<std::string> relRekTekst_;
  std::vector<std::string> relNrTekst_;
  TMultiFind bronNamen_, bronRekeningen_;
  std::vector<std::vector<int>> bronByNaam_, bronByRekTekst_;  // per pattern: the sources
  TMultiFind relNamen_, relNummers_, relRekeningen_, relLabels_;
  std::vector<std::vector<int>> relByNaam_;  // per name pattern: the counterparties
  std::vector<int> laatsteRelByNummer_, laatsteRelByRekening_;  // per pattern: the last counterparty
  std::vector<TRelLabelGroep> relGroepen_;
  std::vector<std::vector<int>> groepenByLead_;  // per label pattern: the groups it leads
  std::vector<int> relPlusLabel_;
  mutable bool wosBuilt_ = false;
  mutable std::unordered_map<int32_t, const TWOSNode*> wosByNr_;
};

// The account text of a source or counterparty as the recognition compares it (see above).
std::string RecognitionAccountText(const std::string& iban, int64_t nummer, bool upperIban, bool positiveOnly);

}  // namespace kv
