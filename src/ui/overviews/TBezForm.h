// The list of possessions "Bezittingen Overzicht": one row per possession of the chosen group
// with the fields the user chose, the residual values, an optional totals row, sorting, column
// filters and colour bands. From it possessions are made and changed in the possession editor,
// deleted and regrouped, their linked document opened or edited, and the table printed. It
// follows the book's change channel. The logic is KVBezOverzicht's.
#pragma once

#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVBezOverzicht.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"
#include "ui/overviews/TBezDocCalls.h"

class QAction;
class QActionGroup;

namespace kv {

class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPageControl;
class TRibSpeedButton;
struct TKalenderContext;

class TBezForm : public TKZStandaardForm, private TBookListener {
  Q_OBJECT
public:
  // `kalender`: the calendar of the document editor's date fields; `calls`: the possession
  // editor (nullptr: nothing opens it).
  TBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls);
  ~TBezForm() override;

  TBezFormState State;
  const TBezRows& Rows() const { return rows_; }
  int BezCount() const { return rows_.BezCount(); }

  TKVGrid* BezGrid = nullptr;
  TRibPageControl* RibPageControl1 = nullptr;
  TRibSpeedButton* GroepButton = nullptr;  // drops down the group list
  QAction *BezittingenNieuw = nullptr, *BezittingenBewerken = nullptr, *BezittingenVerwijderen = nullptr,
          *BezittingenGroepWijzigen = nullptr, *BezittingenTotalen = nullptr, *BezittingenOudTonen = nullptr,
          *BezittingenTabelPrinten = nullptr, *BezittingenVeldenSelecteren = nullptr, *bz_OpenDigiDoc = nullptr,
          *bz_EditDigidocs = nullptr, *BezittingenFilters = nullptr, *BezittingenGroep = nullptr,
          *BezColorSort = nullptr;
  // The group list: entry k is the action of tag 201 + k (0..13).
  std::vector<QAction*> BezGroepAL;

  void FillGrid();
  void Nieuw();
  void Wijzigen();
  void Verwijderen();
  void GroepWijzigen();
  void Totalen();
  void OudTonen();
  void OpenDigiDoc();
  void EditDigiDoc();
  void VeldenSelecteren();
  void SetGroupSel(int groupSel);
  bool PrintTabelExecute();

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* MakeAction(const char* name, const QString& caption, const char* hint, int image);
  void BuildRibbon();
  void SetGroupCaption();
  void SetGroupActionCaptions();
  void FilterChanged();
  void ColorSortExecute();
  void StoreState();
  // The possession of the first marked row (after marking the selection when nothing is
  // marked); 0 when the list is empty or the totals row is the one.
  int MarkedBezitting();
  void RecordsChanged(TRecordKind kind) override;
  void BookReplaced() override { changed_ = true; }
  void SettingsChanged() override { changed_ = true; }
  void ChangesDone() override;

  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  TBezDocCalls* calls_;
  TBezRows rows_;
  TRibPanelFiller filler_;
  QActionGroup* groepGroup_ = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
  int dblClickRow_ = -1;
  bool ready_ = false;
  bool changed_ = false;
  bool refillPosted_ = false;
  bool closed_ = false;
};

// Shows the list modally over `owner` and frees it.
void ShowBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls);

}  // namespace kv
