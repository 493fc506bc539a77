// "Verwijder of wijzig koerswijziging": a fund's price changes over a period of book years, in a
// list beside their chart, with new, change and delete. It follows the book's change channel;
// when it closes after a deletion or change, the fund is worked out again from the first year
// touched (TEditKoersModel::Close).
#pragma once

#include "engine/core/KVBookEvents.h"
#include "engine/investments/KVEditKoers.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QCheckBox;
class QComboBox;

namespace kv {

struct TKalenderContext;
class TGrafitBox;
class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPageControl;

inline constexpr int kEditKoersTag = 64;

class TEditKoersForm : public TKZStandaardForm, private TBookListener {
  Q_OBJECT
public:
  // `fonds`: the fund to show (0: the first of the list); `chartFolder` holds the chart layouts.
  TEditKoersForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int fonds,
                 std::string chartFolder);
  ~TEditKoersForm() override;

  const TEditKoersModel& Model() const { return model_; }

  TKVGrid* KoersGrid = nullptr;
  TGrafitBox* KoersGraph = nullptr;
  TRibPageControl* RibPageControl1 = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
  QComboBox* BelfCB = nullptr;
  QComboBox* VYCB = nullptr;
  QComboBox* TYCB = nullptr;
  QAction* Krs_Prev = nullptr;
  QAction* Krs_Next = nullptr;
  QAction* Krs_DispYearOnly = nullptr;
  QAction* Krs_Nieuw = nullptr;
  QAction* Krs_verwijder = nullptr;
  QAction* Krs_wijzig = nullptr;

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* MakeAction(const char* name, const char* caption, const char* tip);
  void BuildRibbon();
  void FillBelfCB();
  void FillYears();
  void FillList();
  void MakeGraph();
  void BelfCBChange();
  void Step(int step);
  void NieuwExecute();
  void VerwijderExecute();
  void WijzigExecute();
  int SelectedRow() const;
  void RecordsChanged(TRecordKind kind) override;
  void SourceChanged(int bron) override;
  void ChangesDone() override;

  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  std::string chartFolder_;
  int startFonds_ = 0;
  TEditKoersModel model_;
  TRibPanelFiller filler_;
  bool busy_ = false;
  bool changed_ = false;
  bool closed_ = false;
  bool ribbonStored_ = false;
};

}  // namespace kv
