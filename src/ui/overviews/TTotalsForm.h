// What the two totals windows share ("Bron versus Relatie" and "Totalen per Code"): one grid
// `RTGrid` under a ribbon, a period of whole months with its boxes and the buttons of the
// selected book year and the year before or after, the table on paper, the distribution chart in
// the chart window, the transaction list of the scratch selection, and following the book's
// change channel. The totals and what they decide come from the engine (KVRelTotalen,
// KVCodeTotalen).
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;

namespace kv {

class TBHOverzichtenCalls;
class TKVGrid;
class TRibPage;

// The picture of the ribbon's chooser button among the totals windows' pictures.
inline constexpr int kTotalsTreeImage = 6;

// What a totals window works with besides the book: the chart folders and the program's calls
// (the transaction list of the scratch selection).
struct TTotalsContext {
  std::string GrafOptFolder;
  std::string GrafiekenDir;
  TBHOverzichtenCalls* Calls = nullptr;
};

class TTotalsForm : public TRibbonForm {
  Q_OBJECT
public:
  ~TTotalsForm() override;

  TKVGrid* RTGrid = nullptr;
  // The period, both days included.
  TDateTime StartDate = 0, EndDate = 0;

  // Actions (objectName = the name below).
  QAction *BVR_SelBoekjaar = nullptr, *VorigJaar = nullptr, *VolgendJaar = nullptr;
  QAction *PrintTabel = nullptr, *Verdeling_grafiek = nullptr, *OSList = nullptr;

  // One set of period boxes.
  struct TPeriodBoxes {
    QComboBox *StartJaar = nullptr, *StartMaand = nullptr, *EindJaar = nullptr, *EindMaand = nullptr;
  };
  std::vector<TPeriodBoxes> PeriodBoxes;

  // The period boxes of the active set read (readBoxes) or only filled from the period, the
  // other sets filled from it; then with refresh the caption and the table.
  void UpdatePeriod(bool readBoxes, bool refresh);

  // The chart last given to the chart window and its settings file.
  TBHChart LastChart;
  std::string LastChartFile;
  bool PrintTabelExecute();

protected:
  TTotalsForm(QWidget* owner, Book& book, Session& session, TTotalsContext context, int tag, const char* module,
              bool foldBack);

  // The window's own: its caption and then the fill of the table.
  virtual void SetCaption() = 0;
  // The set of period boxes the user works in.
  virtual int ActiveBoxSet() const { return 0; }
  // The line printed above the table ("" for none).
  virtual std::string PrintPeriodLine() const { return ""; }
  virtual void ChartExecute() = 0;
  virtual void OSListExecute() = 0;

  // Builds the ribbon's picture lists and the window's actions; the window adds its pages and
  // then calls FinishRibbon.
  void StartRibbon();
  void FinishRibbon();
  // A "Periode" panel with a new set of boxes and the three period buttons on `page`.
  void AddPeriodPanel(TRibPage* page, const QString& suffix);
  // "Tabel printen", "Grafiek verdeling" and "Overschrijvingen" in a panel of `page`.
  void AddToolsPanel(TRibPage* page, const QString& suffix);

  // The chart into the chart window, shown modally: the settings file of the chart folder, the
  // series panel when asked.
  void ShowChart(const TBHChart& chart, const std::string& file, bool seriesPanel);
  // The transaction list of the scratch selection in list mode `mode`.
  void ShowSelectieLijst(int mode);
  // The grid after a fill: columns sized, painted.
  void GridFilled();

  void FormShow() override;
  // The end of a window's showing: ready, its ribbon in the program's colours and fonts, the
  // table filled and holding the focus.
  void FinishShow();
  // Whether the window is past its opening: the table fills only then.
  bool Ready = false;

  Book& book_;
  Session& session_;
  TTotalsContext ctx_;
  const char* module_;

private:
  void RefillAfterChange();

  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
