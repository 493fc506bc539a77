// "Groep Editor": one group over the book years, as a grid of sources by years (green in the
// group, grey outside it, maroon not active), with its commands in the four panels above the
// grid: choosing the group, adding or taking out the selected cells, the period and which
// fund sources are listed.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVCanvas.h"
#include "engine/tools/groups/KVGroupEditor.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QLabel;

namespace kv {

class TKVGrid;

class TGroupEditor : public TRibbonForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 13;
  static constexpr int kHelpContext = 6210;

  TGroupEditor(Book& book, Session& session, QWidget* owner = nullptr);
  ~TGroupEditor() override;

  TGroupEditorModel& Model() { return model_; }
  // The row source of a shown grid row (1..).
  int BronOfShownRow(int shownRow) const;

  QComboBox* GroupCB = nullptr;
  QAction* VorigeGroep = nullptr;
  QAction* VolgendeGroep = nullptr;
  QAction* GE_GroepVerwijderen = nullptr;
  QAction* GE_ToevoegenAanGroep = nullptr;
  QAction* GE_VerwijderUitGroep = nullptr;
  QComboBox* StartJaarCB = nullptr;
  QComboBox* EindJaarCB = nullptr;
  QAction* GE_KKD = nullptr;
  QAction* GE_BelfBronnen = nullptr;
  TKVGrid* DataGrid = nullptr;
  QLabel* Legend = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  // The two options' ticks into the model, the table filled again.
  void OptionsChanged();
  void FillGroupList();
  void FillYearBoxes();
  void Fillgrid();
  void Renew();
  void GroupCBChange();
  void StepGroup(int step);
  void StartJaarCBChange();
  void SelectedBlock(std::vector<int>& years, std::vector<int>& rows, std::vector<int>& shownOrder) const;
  void GE_ToevoegenAanGroepExecute();
  void GE_VerwijderUitGroepExecute();
  void GE_GroepVerwijderenExecute();
  void DataGridDrawDataCell(QPainter& p, int col, int row, const TRect& rect, unsigned state);

  Book& book_;
  Session& session_;
  TGroupEditorModel model_;
  bool filled_ = false;
  bool stored_ = false;
};

}  // namespace kv
