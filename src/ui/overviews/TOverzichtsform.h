// The year overview "Jaaroverzicht" of one source or one group over a period of whole months:
// a ribbon of four pages (the source or group, the balances, the distribution, tools) over two
// grids side by side, with charts, printing of both tables and a way from a row into the
// transaction list. What it shows and decides comes from the engine (KVJaarOverzicht and its
// fillers and charts); the window follows the book's change channel and fills again after a
// change.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/KVBookEvents.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "engine/overviews/KVJaarOverzicht.h"
#include "engine/overviews/KVJaarOverzichtFill.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/overviews/TOverviewForm.h"

class QAction;
class QComboBox;
class QLabel;
class QSplitter;

namespace kv {

class TBronBox;
class TKVGrid;
class TRibPage;

// What the window works with besides the book and the form host's chart folders: the source the program
// proposes when none is given, and the program's calls (the transaction list of a source or
// group over a period, as the accounting overviews ask for it).
struct TJaarOverzichtContext {
  int DefaultBron = 0;
  TBHOverzichtenCalls* Calls = nullptr;
};

class TOverzichtsform : public TOverviewForm {
  Q_OBJECT
public:
  // isBron: a source, else a group; item: the source or group entry (0: the window chooses);
  // openVerdeling: open on the distribution; boekjaar: start in the book-year mode.
  TOverzichtsform(QWidget* owner, Book& book, Session& session, TJaarOverzichtContext context, bool isBron,
                  bool openVerdeling, bool boekjaar, int item);
  ~TOverzichtsform() override;

  TJaarOverzichtState State;
  TJONames Names;
  int MemberCount = 0;
  TJOVerdelingRijen Rijen;

  std::array<TRibPage*, 4> Pages{};
  QSplitter* Splitter1 = nullptr;
  QWidget *Panel4 = nullptr, *Panel3 = nullptr;
  QLabel *JaarSaldosLabel = nullptr, *MaandSaldosLabel = nullptr;
  TKVGrid *DataGrid1 = nullptr, *DataGrid2 = nullptr;
  TBronBox* BronBox = nullptr;
  QComboBox* GrComboBox = nullptr;
  // The period boxes of the balances page and of the distribution page.
  QComboBox *StartJaarCB = nullptr, *StartMaandCB = nullptr, *EindJaarCB = nullptr, *EindMaandCB = nullptr;
  QComboBox *StartJaarCB2 = nullptr, *StartMaandCB2 = nullptr, *EindJaarCB2 = nullptr, *EindMaandCB2 = nullptr;

  // Actions (objectName = the name below).
  QAction *BronModus = nullptr, *GroepModus = nullptr, *Brontree = nullptr;
  QAction *SelectBoekJaar = nullptr, *JO_PrevYear = nullptr, *JO_NextYear = nullptr;
  QAction *JaarOZ_Netto = nullptr, *JaarOZ_OSBinnenGroep = nullptr, *Verd_UseGroups = nullptr;
  QAction *JaarOZ_MaandsaldosGrafiek = nullptr, *JaarOZ_jaarsaldosGrafiek = nullptr;
  QAction *Verdeling_Verdeling_graph = nullptr, *Verdeling_PerMaand_Grafiek = nullptr;
  QAction *Tools_Decimalen = nullptr, *Tools_Overschrijvingen = nullptr, *Tools_Print = nullptr;

  // Fills the data tab (joSaldos or joVerdeling) and sets the captions.
  void RefreshTab(int tab);
  // The period boxes read (readBoxes) or only filled from the period, then with refresh a fill.
  void MaandDateRange(bool readBoxes, bool refresh);
  // Prints both tables; false when nothing was printed.
  bool PrintTabellen();
  // "Overschrijvingen" from the grid entered last.
  void OverschrijvingenExecute();
  // The "Per maand" chart into the open chart window for the side asked.
  void MakeMaandJaarGraf(bool first);

  bool Grid1Focused = true;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  void BuildPanels();
  void BuildActions();
  void BuildRibbon();
  void RibPageControl1Change(int page);
  void SetCaptions(int tab);
  // The left table as wide as its columns, so that its last column (the end balance) is in view;
  // the right table takes the rest, but keeps at least a third of the room.
  void FitPanels();
  void ApplyDecimals();
  void FillBronBox();
  void FillGroepBox();
  void BronBoxChange();
  void GrComboBoxChange();
  void SetMode(bool isBron);
  void StoreSortSlot(int grid);
  void RestoreSortSlots(int tab);
  // The charts.
  void MaandsaldosGrafiek();
  void JaarsaldosGrafiek();
  void VerdelingGrafiek();
  void PerMaandGrafiek();
  void ShowChart(const TBHChart& chart, const std::string& file, const std::string& caption, bool seriesPanel);
  // A chart command: the ribbon turned to `tab` and its grid filled, then `show` run; a failure
  // is reported under `routine` and leaves no chart window held.
  void ChartCommand(int tab, const char* routine, const std::function<void()>& show);
  // The book's channel: a change in the book fills the shown tab again once the operation is over.
  void RefillAfterChange();

  TJaarOverzichtContext ctx_;
  bool Ready = false;
  int endYearOfLists_ = 0;
  bool splitterMovedByUser_ = false;  // since the tables were last filled
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
