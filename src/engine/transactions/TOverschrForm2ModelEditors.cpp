// The entry window and the editors it opens: what it passes to the source and counterparty
// editors and how it takes their result back into its pickers and lists.
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

void TOverschrForm2Model::AfterBronEditor(bool van, int bronCountBefore) {
  TOverschrForm2Controls& c = Controls;
  const int stored = session_->LastEditedNr;
  if (book_->Bronnen.Count() != bronCountBefore) {
    // A source left the book and the later ones moved down a number: a number the pickers
    // hold may now name another source, so both are chosen again.
    VanBronIndex = NaarBronIndex = 0;
    c.VanBronSel = c.NaarBronSel = 0;
    WijzigOverJaar(false);
    BronBoxChange();
  }
  if (stored <= 0 || !book_->Bronnen.Valid(stored)) return;
  WijzigOverJaar(false);
  TBronBoxModel& box = van ? VanBronBox : NaarBronBox;
  box.SelectBron(stored);
  (van ? c.VanBronSel : c.NaarBronSel) = box.BronNrSelected();
  BronBoxChange();
}

int TOverschrForm2Model::RelatieEditorPlace(bool rightButton) const {
  if (!rightButton) return -1;
  const int id = GetRelatieIdByName(*book_, Controls.RelCB);
  return id > 0 ? FindRelatieIndex(*book_, id) : 0;
}

void TOverschrForm2Model::AfterRelatieEditor() {
  const int place = session_->LastEditedNr;
  if (place <= 0 || !book_->Relaties.Valid(place)) return;
  FillRelatieList(*book_, Controls.RelList, true, false, WijzigModus != 0);
  Controls.RelCB = RelatieDisplayName(book_->Relaties[place]);
  ArrangePanels();
}

}  // namespace kv
