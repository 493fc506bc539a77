// The list of possessions "Bezittingen Overzicht": one row per possession of the chosen group
// with the fields the user chose, the residual values, an optional totals row, sorting, column
// filters and colour bands. From it possessions are made and changed in the possession editor,
// deleted and regrouped, their linked document opened or edited, and the table printed. It
// follows the book's change channel. The logic is KVBezOverzicht's.
#pragma once

#include <vector>

#include "engine/overviews/KVBezOverzicht.h"
#include "ui/overviews/TBezDocCalls.h"
#include "ui/overviews/TListForm.h"

class QAction;

namespace kv {

class TKVGrid;
class TRibSpeedButton;
struct TKalenderContext;

class TBezForm : public TListForm {
  Q_OBJECT
public:
  // `kalender`: the calendar of the document editor's date fields; `calls`: the possession
  // editor (nullptr: nothing opens it).
  TBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls);

  TBezFormState State;
  const TBezRows& Rows() const { return rows_; }
  int BezCount() const { return rows_.BezCount(); }

  TKVGrid* BezGrid = nullptr;
  TRibSpeedButton* GroepButton = nullptr;  // drops down the group list
  QAction *BezittingenNieuw = nullptr, *BezittingenBewerken = nullptr, *BezittingenVerwijderen = nullptr,
          *BezittingenGroepWijzigen = nullptr, *BezittingenTotalen = nullptr, *BezittingenOudTonen = nullptr,
          *BezittingenTabelPrinten = nullptr, *BezittingenVeldenSelecteren = nullptr, *bz_OpenDigiDoc = nullptr,
          *bz_EditDigidocs = nullptr, *BezittingenFilters = nullptr, *BezittingenGroep = nullptr,
          *BezColorSort = nullptr;
  // The group list: entry k is the action of tag 201 + k (0..13).
  std::vector<QAction*> BezGroepAL;

  void FillGrid() override;
  void Nieuw() override;
  void Wijzigen() override;
  void Verwijderen() override;
  void GroepWijzigen();
  void Totalen();
  void OudTonen();
  void OpenDigiDoc();
  void EditDigiDoc();
  void VeldenSelecteren();
  void SetGroupSel(int groupSel);

protected:
  void FormShow() override;
  void StoreColWidths() override;
  void StoreState() override;
  // The totals row follows the rows the filters show.
  void AfterFilter() override;

private:
  void BuildRibbon();
  void SetGroupCaption();
  void SetGroupActionCaptions();
  // The possession of the first marked row (after marking the selection when nothing is
  // marked); 0 when the list is empty or the totals row is the one.
  int MarkedBezitting();
  // The totals row is the top of the grid's selection: the commands on one possession do
  // nothing, marks or not.
  bool TotalsRowSelected() const;

  const TKalenderContext& kalender_;
  TBezDocCalls* calls_;
  TBezRows rows_;
};

// Shows the list modally over `owner` and frees it.
void ShowBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls);

}  // namespace kv
