// The consumption window "Gas, Elektra en Waterverbruik" (window number 62): one location at a
// time, its readings over its period in a table (a date a row, a consumption a column), under a
// ribbon of seven pages: the locations, the four views, the period and the weather. From here
// the locations dialog opens, a day's readings are entered, changed, deleted, copied, moved or
// imported, the prices of selected readings change, the table is printed and charted. It
// follows the book's change channel: whatever changed the meters, the table is built again once
// the change is done. Its options live in its window-data words (engine KVGLWVerbruik), its
// period in the location and its last page in the settings.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QComboBox;

namespace kv {

struct TKalenderContext;
class TPNGImageList_GrayDisable;
class TRibPage;
class TRibPageControl;
class TRibPanel;

// What the window needs of the program around it: the chart folders and the general options
// window opened on a page (none: "KNMI instellingen" stays disabled).
struct TGLWVerbruikContext {
  std::string GrafOptFolder;
  std::string GrafiekenDir;
  std::function<void(int page)> OpenAlgemeneInstellingen;
  // The calendar the period's date pickers open (none: they pick nothing).
  const TKalenderContext* Kalender = nullptr;
};

class TGLWVerbruikForm : public TKZStandaardForm, public TBookListener {
  Q_OBJECT
public:
  TGLWVerbruikForm(QWidget* owner, Book& book, Session& session, TGLWVerbruikContext context = {});
  ~TGLWVerbruikForm() override;

  int WoningNr() const { return opties_.WoningNr; }
  const TGLWVensterOpties& Opties() const { return opties_; }
  const TGLWPeriode& Periode() const { return periode_; }
  int Weergave() const { return weergave_; }
  // The date of table row `row`; 0 for none.
  TDateTime RowDate(int row) const;

  TRibPageControl* RibPageControl1 = nullptr;
  QComboBox* WNGCB = nullptr;
  QTableWidget* VBGrid = nullptr;
  QLabel* OpmerkingPanel = nullptr;  // the remark of the clicked reading
  // The period boxes of the "Periode" page.
  QComboBox *StartJaarCB = nullptr, *StartMaandCB = nullptr, *StartDagCB = nullptr;
  QComboBox *EindJaarCB = nullptr, *EindMaandCB = nullptr, *EindDagCB = nullptr;
  TRibPanel *StartPanel = nullptr, *EindPanel = nullptr;

  // The window's actions (objectName = the name below).
  QAction *LokatieBewerken = nullptr, *MeterstandNieuw = nullptr, *MeterstandWijzigen = nullptr,
          *MeterstandenVerwijderen = nullptr, *MoveCopyGLW = nullptr, *GLWImporteren = nullptr,
          *PrijzenWijzigen = nullptr;
  QAction *TotalenPerGroep = nullptr, *Verbruik_per_weereenheid = nullptr, *Weergegevens = nullptr,
          *Incl_Vaste_kosten = nullptr, *MaandKosten = nullptr, *Mnd_GemPerMaand = nullptr,
          *CompleteMonthsOnly = nullptr, *JaarOZ_start_1_jan = nullptr, *JaarOZ_start_1_juli = nullptr,
          *JaarOZ_start_variabel = nullptr, *EnergieTotaal = nullptr, *AutoYAs = nullptr;
  QAction *GLW_Filter = nullptr, *KNMI_instellingen = nullptr, *Print_tabel = nullptr,
          *MeterStandenGrafiek = nullptr;
  QAction *Select_1_jan = nullptr, *Select_31_dec = nullptr, *SelStartDatum = nullptr, *SelEindDatum = nullptr,
          *FullDateRange = nullptr;

  void LokatieBewerkenExecute(int startIndex);
  void MeterstandNieuwExecute();
  void MeterstandWijzigenExecute();
  void MeterstandenVerwijderenExecute();
  void GLWImporterenExecute();
  void MoveCopyGLWButClick();
  void PrijzenWijzigenExecute();
  // The table on paper; false when nothing was printed.
  bool PrintTabelExecute();
  void MeterStandenGrafiekExecute();
  // A click on a table cell: the remark panel shows the remark of that reading, or hides.
  void VBGridClick(int row, int col);

protected:
  void FormShow() override;
  void FormKeyDown(QKeyEvent* event) override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void RecordsChanged(TRecordKind kind) override;
  void BookReplaced() override { changed_ = true; }
  void ChangesDone() override;

private:
  QAction* MakeAction(const char* name, const char* caption, const char* hint, bool checkable, int image);
  void BuildActions();
  void BuildRibbon();
  void UpdateEnabled();
  void RibPageControl1Change(int page);
  void FillWNGCB();
  void WoningChosen(int item);
  // The bounds from the location's readings; with reset the location's stored period when it
  // lies within them, else the bounds. Then the boxes, the caption and the stored period.
  void SetMinMaxDate(bool reset);
  void DateRange(bool fromBoxes);
  void StorePeriodInWoning();
  void SetCaption();
  void FillGrid();
  bool NeedWoning();
  // The consumption (index in GLWTypes) of a table column; 0 for the date column or none.
  int TypeOfColumn(int col) const;
  std::set<TDateTime> SelectedDays() const;
  void StoreOptions();

  Book& book_;
  Session& session_;
  TGLWVerbruikContext ctx_;
  TGLWVensterOpties opties_;
  TGLWPeriode periode_;
  TGLWPeriode bounds_;
  std::vector<int> types_;  // GLWTypes shown, one a column
  std::vector<TDateTime> rowDates_;
  int weergave_ = 0;
  int vorigeTab_ = -1;
  bool changed_ = false;
  bool shown_ = false;
  bool stored_ = false;
  bool filling_ = false;
  TRibPanelFiller filler_;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
};

}  // namespace kv
