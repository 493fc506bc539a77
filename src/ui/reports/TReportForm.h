// The report window "Kasvolo rapport": the user's worksheet over the book, modeless beside the
// main window. Its ribbon, the edit bar above the grid with its three buttons, the formula
// wizard's panel and the grid; the worksheet, its recalculation and its editing are the
// engine's (engine/reports), the window hands them the grid's selection and shows the result.
// It follows the book's change channel: whatever changes the book, the worksheet shows the new
// figures once that operation is over.
#pragma once

#include <QPointer>
#include <array>
#include <functional>
#include <random>
#include <string>

#include "engine/components/controls/HexaColorPicker.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/storage/KVBookFile.h"
#include "engine/reports/KVReportBook.h"
#include "engine/reports/KVReportCalc.h"
#include "engine/reports/KVReportEdit.h"
#include "engine/reports/KVReportFile.h"
#include "engine/reports/KVReportGeneral.h"
#include "engine/reports/KVReportShape.h"
#include "engine/reports/KVReportWizard.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kv {

class TBronBox;
class TBronTreeDropDown;
class TColorButton;
class TGrafitBox;
class TRepGraphOptionsForm;
class TReportCharts;
class TReportFiles;
class TReportRowsColumns;
class TReportWizardPanel;
class TEnterdate;
class TKVGrid;
class TPNGImageList_GrayDisable;
class TPrintDevice;
class TPrintWindows;
class TRibPageControl;
class TRibPanel;
class TYearSelector;
struct TKalenderContext;

inline constexpr int kReportFormTag = 68;

// What the window needs of the program around it.
struct TReportFormContext {
  const TKalenderContext& Kalender;  // the date fields of the wizard
  std::string RapportenDir;          // the folder of the report files, with its closing separator
  std::string BackupDir;             // where opening a report leaves its backup copy
  const TBookFileState* BookFile = nullptr;  // the open book's passwords
  TAskPassword AskPassword;          // "Beveiligde File"; none: TPasswordDlg
  TAskNewPassword AskNewPassword;    // the new-password window of "Wachtwoord wijzigen"
};

class TReportForm : public TRibbonForm {
  Q_OBJECT
public:
  TReportForm(QWidget* owner, Book& book, Session& session, TReportFormContext context);
  ~TReportForm() override;

  // ---- The worksheet ----------------------------------------------------------------------------
  TReportSheet Sheet;
  TReportView View;
  std::string ReportFileName;
  int EditCol = 1;
  int EditRow = 1;
  bool EditChanged = false;
  bool StayOnTopOn = false;

  TReportCalc& Calc() { return calc_; }
  TReportEditor& Editor() { return editor_; }

  // ---- Controls ---------------------------------------------------------------------------------
  QLineEdit* EditBar = nullptr;
  QToolButton* CancelEditBut = nullptr;  // "Wijzigingen annuleren"
  QToolButton* WizardBut = nullptr;      // "Formule invoegen met formule wizard"
  QToolButton* SpeedButton1 = nullptr;   // "Formule wijzigen"
  TKVGrid* RGrid = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;

  // The wizard's panel.
  TReportWizardPanel* WizardPanel = nullptr;

  // ---- Operations -------------------------------------------------------------------------------
  // "Kasvolo rapport - <name> (<book>)".
  void SetReportCaption(const std::string& fileName);
  void SetGridHeaders();
  // The top-left cell of the selection into the edit bar.
  void ShowCurrentCell();
  // "Formule wijzigen": commits the edit bar into the cell it shows.
  void SpeedButton1Click();
  void CommitEdit();
  void CalculateReport();
  // The worksheet's view onto the grid.
  void ShowView();
  // The grid's selection (columns and rows of the worksheet).
  TGridRect Selection() const;
  // "Zoeken en vervangen" with the dialog's answers.
  int SenRRapport(const std::string& search, const std::string& replacement, bool caseSensitive, bool confirm);
  // "Lijst invoegen" on the current cell.
  void InsertListExecute();
  void CancelCutCopy(bool redraw);

  // The printer a report goes to; the program's printer when unset (tests give a PDF printer).
  QPrinter* Printer = nullptr;

  // ---- Report files and favourites, rows and columns (TReportFiles.h, TReportRowsColumns.h) -----------
  TReportHeader Header;  // the header of the last apply or save
  bool ReportChanged() const { return editor_.ReportChanged; }
  TReportFiles* Files = nullptr;
  TReportRowsColumns* RowsColumns = nullptr;

  // ---- Charts (TReportCharts.h) ------------------------------------------------------------------------
  TReportCharts* ChartPart = nullptr;

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window as its close button does: with the question about a changed report.
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Following the book.
  void RecalcAfterChange();

  void BuildActions();
  void BuildRibbon();
  void BuildEditBar();
  void ShowGridPopup(const QPoint& pos);
  void FormatCommand(const std::function<void(const TGridRect&)>& change);
  void ShowStatus();
  void ApplyHeaderLook();

  // Keys and the mouse.
  bool EditBarKeyDown(QKeyEvent* event);
  bool GridKeyPress(QKeyEvent* event);
  bool GridKeyUp(QKeyEvent* event);
  void GridMouseUp(QMouseEvent* event);

  // Commands.
  void CutCopyExecute(bool cut);  // "Kopiëren" and "Knippen"
  void PasteCells(bool formulas, bool formats, bool values);
  void VerwijderenExecute();
  void DecimalsExecute();
  void ColourButtonClick(int colour);
  void ColourButtonRightClick(int colour, bool shift);
  void FontChangeExecute(int font);
  void BestandPrintExecute();
  void ZoekExecute(bool next);
  void SenRExecute();
  void StayOnTopExecute();
  void WizardToggle();

  Book& book_;
  Session& session_;
  TReportFormContext ctx_;
  TReportBookFunctions bookFunctions_;
  TReportGeneralFunctions functions_{&bookFunctions_};
  TReportCalc calc_;
  TReportEditor editor_{calc_};
  std::array<TColorButton*, 4> colourButtons_{};
  bool firstShow_ = true;
  bool closing_ = false;  // inside closeEvent: the dialog's own reject hides the window
  bool favoritesWritten_ = false;
  int commandDepth_ = 0;  // commands of the window running (see TReportCommandRunning)
  bool showing_ = false;  // ShowView is writing the grid
  TCustomColors customColors_{};
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
