// "Toekomstige overschrijvingen": the book's future transactions in a table, with new, change,
// delete and carry out on the marked rows (or the selected one). It follows the book's change
// channel: what the entry window or another window changes in the future list shows at once.
#pragma once

#include "engine/core/KVBookEvents.h"
#include "engine/investments/KVToekOS.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;

namespace kv {

class TKVGrid;

class TToekOSForm : public TRibbonForm {
  Q_OBJECT
public:
  // `road`: the booking road of the entry window, for new and changed rows (nullptr: those two
  // actions stay disabled). `ppiFactor`: screen pixels per stored pixel of the column widths.
  TToekOSForm(QWidget* owner, Book& book, Session& session, TEditOSContext* road, double ppiFactor = 1);
  ~TToekOSForm() override;

  void FillToekOSGrid();
  // "Tabel": prints the table; false when nothing was printed.
  bool PrintTabelExecute();

  TKVGrid* TGrid = nullptr;
  QAction* ToekOS_Nieuw = nullptr;
  QAction* ToekOS_Wijzig = nullptr;
  QAction* ToekOS_Verwijder = nullptr;
  QAction* ToekOS_Uitvoeren = nullptr;
  QAction* PrintTabel = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildRibbon();
  std::vector<int> ActionRows() const;
  // The rows a command works on once the user agreed to `question`; none when there are none or
  // the user said no.
  std::vector<int> AgreedRows(const std::string& question) const;
  void NieuwExecute();
  void WijzigExecute();
  void VerwijderExecute();
  void UitvoerenExecute();

  Book& book_;
  Session& session_;
  TEditOSContext* road_;
  double ppiFactor_ = 1;
  TToekOSLayout layout_;
  bool shown_ = false;
  bool filled_ = false;  // the table's widths are the user's from now on
  // The table's keys, without Shift, Ctrl or Alt; Insert and Enter only while their commands are
  // enabled.
  const TGridKeyCommands keys_{.Wijzigen = [this] { if (ToekOS_Wijzig->isEnabled()) WijzigExecute(); },
                               .Nieuw = [this] { if (ToekOS_Nieuw->isEnabled()) NieuwExecute(); },
                               .Verwijderen = [this] { VerwijderExecute(); }};
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
