// The list of counterparties "Relatielijst": one row per counterparty of the chosen group with
// the fields the user chose, sorting, column filters and colour bands. From it counterparties are
// made, changed in the editor, deleted and given another group, mailed, their websites opened,
// and the table printed. It follows the book's change channel. The logic is KVRelOverzicht's.
#pragma once

#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVRelOverzicht.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QActionGroup;

namespace kv {

class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPageControl;
class TRibSpeedButton;
struct TKalenderContext;

class TRelForm : public TKZStandaardForm, private TBookListener {
  Q_OBJECT
public:
  // `kalender`: the calendar of the counterparty editor's date field.
  TRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);
  ~TRelForm() override;

  TRelFormState State;
  const TRelRows& Rows() const { return rows_; }
  int RelCount() const { return rows_.RelCount(); }

  TKVGrid* RelGrid = nullptr;
  TRibPageControl* RibPageControl1 = nullptr;
  TRibSpeedButton* GroepButton = nullptr;  // drops down the group list
  QAction *NieuweRelatie = nullptr, *RelatieWijzigen = nullptr, *RelatieVerwijderen = nullptr,
          *RelatieGroepWijzigen = nullptr, *WebsiteRelatie = nullptr, *MailRelatie = nullptr, *PrintTabel = nullptr,
          *SelecteerVelden = nullptr, *FilterRelaties = nullptr, *SelectRelatieGroep = nullptr,
          *RelColorSort = nullptr;
  // The group list: entry k is the action of tag 100 + k (0..14).
  std::vector<QAction*> GroepSelAL;

  // The actions as the ribbon and the keys run them.
  void FillGrid();
  void Nieuw();
  void Wijzigen();
  void Verwijderen();
  void GroepWijzigen();
  void Mail();
  void Website();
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
  void FilterChanged();
  void ColorSortExecute();
  void StoreState();
  // The counterparty of the first marked row (after marking the selection when nothing is
  // marked); 0 when the list is empty.
  int MarkedRelatie();
  void RecordsChanged(TRecordKind kind) override;
  void BookReplaced() override { changed_ = true; }
  void SettingsChanged() override { changed_ = true; }
  void ChangesDone() override;

  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  TRelRows rows_;
  TRibPanelFiller filler_;
  QActionGroup* groepGroup_ = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
  int dblClickRow_ = -1;  // the row a double click went down on
  bool ready_ = false;
  bool changed_ = false;
  bool refillPosted_ = false;
  bool closed_ = false;
};

// Shows the list modally over `owner` and frees it.
void ShowRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);

}  // namespace kv
