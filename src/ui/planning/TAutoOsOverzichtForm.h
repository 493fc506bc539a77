// The overview of a year's recurring transactions: the page "Lijst" with one row per record and
// the page "Status" with the monthly and weekly status grids. Records are made, changed and
// deleted from here, and a chosen occurrence is booked through the entry window.
#pragma once

#include <array>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVAutoOSOverzicht.h"
#include "engine/platform/KVCanvas.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QLabel;
class QSplitter;

namespace kv {

class TKVGrid;

// The number under which the window keeps its placement in the book.
inline constexpr int kAutoOsOverzichtTag = kAOSOverzichtFormTag;

// What the overview opens elsewhere in the program. The defaults offer nothing.
class TAutoOsOverzichtCalls {
public:
  virtual ~TAutoOsOverzichtCalls() = default;
  virtual bool OffersEditor() const { return false; }
  // The recurring transactions editor on record `index` (-1: a new one), over `owner`.
  virtual void EditAutoOS(int /*index*/, QWidget* /*owner*/) {}
  virtual bool OffersDigiDoc() const { return false; }
  // The document editor on document `index`, over `owner`.
  virtual void EditDigiDoc(int /*index*/, QWidget* /*owner*/) {}
};

class TAutoOsOverzichtForm : public TRibbonForm {
  Q_OBJECT
public:
  // `road` the booking road of the entry window (nullptr: no cell can be booked); `calls` what
  // the program opens (nullptr: nothing).
  TAutoOsOverzichtForm(QWidget* owner, Book& book, Session& session, int year, TEditOSContext* road,
                       TAutoOsOverzichtCalls* calls);
  ~TAutoOsOverzichtForm() override;

  int OverzichtJaar() const { return year_; }
  void SetOverzichtJaar(int year);
  bool StatusPageActive() const { return statusPage_; }
  void SetStatusPage(bool status);
  const std::vector<int>& AOSList() const { return list_; }
  const TAOSStatusGrids& StatusGrids() const { return grids_; }

  // The page shown filled again from the book.
  void Refresh();
  // "Tabel Printen": the page shown on paper; true when it was printed.
  bool PrintTabel();
  // The layout as it would be kept now (list widths in screen pixels).
  TAOSOverzichtLayout CurrentLayout() const;
  int StatusPanelHeight() const { return statusPanelHeight_; }
  // The actions, as the ribbon runs them.
  void Nieuw();
  void Wijzigen();
  void Verwijderen();
  void Uitvoeren();
  // The linked files of the chosen record opened; its document in the document editor.
  void OpenDigiDocs();
  void EditDigiDoc();
  // Books the cell (col, shown row) of the monthly or weekly grid.
  void BookCell(bool maand, int col, int shownRow);
  // The details of the booked occurrence in a cell of a status grid.
  void ShowUitgevoerd(bool maand, int col, int shownRow);

  TKVGrid* DataGrid1 = nullptr;
  QWidget* StatusPanel = nullptr;
  TKVGrid* KVGrid1 = nullptr;
  TKVGrid* KVGrid2 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel4 = nullptr;
  QWidget* Panel6 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* WosDetailLabel = nullptr;
  QComboBox* SelYearCB = nullptr;
  QComboBox* SelYearCB2 = nullptr;
  QAction* AOS_Nieuw = nullptr;
  QAction* AOS_wijzigen = nullptr;
  QAction* AOS_Verwijderen = nullptr;
  QAction* AOS_Uitvoeren = nullptr;
  QAction* AOS_List_Print = nullptr;
  QAction* AOS_OpenDigiDoc = nullptr;
  QAction* AOS_DigiDocEdit = nullptr;
  QAction* AOSColorSort = nullptr;
  QAction* AOS_PrevYear = nullptr;
  QAction* AOS_NextYear = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildRibbon();
  QComboBox* YearBox(const char* name);
  void FillYearBoxes();
  void FillAOSList();
  void FillStatusGrids();
  // The record of the current row of the list (list page) or of the focused status grid; 0 when
  // none (the user is told `noGridText` when no status grid was chosen).
  int SelectedRecord(const char* noGridText);
  void DrawStatusCell(bool maand, QPainter& p, int col, int row, const TRect& rect, unsigned state);
  void StoreLayout();
  void ArrangeStatusPage();
  void resizeEvent(QResizeEvent* event) override;

  Book& book_;
  Session& session_;
  int year_;
  TEditOSContext* road_;
  TAutoOsOverzichtCalls* calls_;
  std::vector<int> list_;
  TAOSStatusGrids grids_;
  TKVGrid* lastStatusGrid_ = nullptr;
  bool statusPage_ = false;
  // The list's widths until its first fill takes them; the user's widths from then on.
  std::array<int, kAOSOverzichtListColumns> listWidths_{};
  bool listWidthsApplied_ = false;
  int statusPanelHeight_ = 200;
  // The list's keys, without Shift, Ctrl or Alt.
  const TGridKeyCommands listKeys_{.Wijzigen = [this] { Wijzigen(); },
                                   .Nieuw = [this] { Nieuw(); },
                                   .Verwijderen = [this] { Verwijderen(); }};
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
