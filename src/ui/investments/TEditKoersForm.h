// "Verwijder of wijzig koerswijziging": a fund's price changes over a period of book years, in a
// list beside their chart, with new, change and delete; and on its second tab the import of the
// prices of several funds from a text file or a saved portfolio page. It follows the book's
// change channel; when it closes after a deletion or change, the funds are worked out again
// from the first year touched (TEditKoersModel::Close). It keeps its period, list width, fund
// choice, tab and import settings for its next opening, when the last import file is read again.
#pragma once

#include "engine/core/KVBookEvents.h"
#include "engine/investments/KVEditKoers.h"
#include "engine/investments/KVKoersImport.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QSplitter;
class QStackedWidget;

namespace kv {

struct TKalenderContext;
class TGrafitBox;
class TKVGrid;

inline constexpr int kEditKoersTag = 64;

class TEditKoersForm : public TRibbonForm {
  Q_OBJECT
public:
  // `fonds`: the fund to show (0: the first of the list). The chart layouts come from
  // the form host's chart folder.
  TEditKoersForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int fonds);
  ~TEditKoersForm() override;

  const TEditKoersModel& Model() const { return model_; }
  const TKoersImportList& ImportList() const { return import_; }
  const TKoersImportSettings& ImportSettings() const { return state_.Import; }
  // The price tab (0) or the import tab (1).
  void ShowTab(int tab);

  QStackedWidget* Panels = nullptr;  // the price panel, the import panel
  TKVGrid* ImpGrid = nullptr;
  QAction* Imp_Text = nullptr;
  QAction* Imp_MSFromFile = nullptr;
  QAction* Imp_DoImp = nullptr;
  QAction* IMP_ChangeLabel = nullptr;

  QSplitter* Splitter1 = nullptr;
  TKVGrid* KoersGrid = nullptr;
  TGrafitBox* KoersGraph = nullptr;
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
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
  void PageChange(int page);
  void UpdateCaption();
  void ReadTextFile();
  void ReadHtmlFile(const std::string& fileName);
  void ShowImport();
  void ImpTextExecute();
  void ImpMSFromFileExecute();
  void ImpDoImpExecute();
  void ChangeLabelExecute();

  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  int startFonds_ = 0;
  TEditKoersModel model_;
  TEditKoersState state_;  // the remembered state, with the import settings
  TKoersImportList import_;
  TDateTime fixedDate_ = 0;  // of a text import without date column
  bool closed_ = false;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
