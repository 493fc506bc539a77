// The list of counterparties "Relatielijst": one row per counterparty of the chosen group with
// the fields the user chose, sorting, column filters and colour bands. From it counterparties are
// made, changed in the editor, deleted and given another group, mailed, their websites opened,
// and the table printed. It follows the book's change channel. The logic is KVRelOverzicht's.
#pragma once

#include <vector>

#include "engine/overviews/KVRelOverzicht.h"
#include "ui/overviews/TListForm.h"

class QAction;
class QActionGroup;

namespace kv {

class TKVGrid;
class TRibSpeedButton;
struct TKalenderContext;

class TRelForm : public TListForm {
  Q_OBJECT
public:
  // `kalender`: the calendar of the counterparty editor's date field.
  TRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);

  TRelFormState State;
  const TRelRows& Rows() const { return rows_; }
  int RelCount() const { return rows_.RelCount(); }

  TKVGrid* RelGrid = nullptr;
  TRibSpeedButton* GroepButton = nullptr;  // drops down the group list
  QAction *NieuweRelatie = nullptr, *RelatieWijzigen = nullptr, *RelatieVerwijderen = nullptr,
          *RelatieGroepWijzigen = nullptr, *WebsiteRelatie = nullptr, *MailRelatie = nullptr, *PrintTabel = nullptr,
          *SelecteerVelden = nullptr, *FilterRelaties = nullptr, *SelectRelatieGroep = nullptr,
          *RelColorSort = nullptr;
  // The group list: entry k is the action of tag 100 + k (0..14).
  std::vector<QAction*> GroepSelAL;

  // The actions as the ribbon and the keys run them.
  void FillGrid() override;
  void Nieuw() override;
  void Wijzigen() override;
  void Verwijderen() override;
  void GroepWijzigen();
  void Mail();
  void Website();
  void VeldenSelecteren();
  void SetGroupSel(int groupSel);

protected:
  void FormShow() override;
  void StoreColWidths() override;
  void StoreState() override;

private:
  void BuildRibbon();
  void SetGroupCaption();
  // The counterparty of the first marked row (after marking the selection when nothing is
  // marked); 0 when the list is empty.
  int MarkedRelatie();

  const TKalenderContext& kalender_;
  TRelRows rows_;
  QActionGroup* groepGroup_ = nullptr;
};

// Shows the list modally over `owner` and frees it.
void ShowRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);

}  // namespace kv
