// The window "Overschrijvingen importeren": one line of a statement file at a time, in a panel of
// fields the user may still change, with the import bar below on which every line is one
// coloured cell. The reading, detection and recognition are the engine's; the window mirrors its
// controls into the import context and shows what the engine found.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KVWOSList.h"
#include "engine/core/KZBezittingen.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImpFormData.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportSession.h"
#include "engine/transactions/KZEditOS.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "engine/import/KVAutoImport.h"
#include "engine/storage/KVDirectImport.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QAction;
class QCheckBox;
class QHBoxLayout;
class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace kv {

class TGTImpForm;
class TImpBooking;
class TImpFilePanel;
class TImpFolderPanel;
class TImpLabelPanel;
class TImpLinePanel;
class TImpRecognitionPanel;

// The import bar: paints the cells of the window's lines and hands a click to the window.
class TImportBar : public QWidget {
  Q_OBJECT
public:
  explicit TImportBar(TGTImpForm& form, QWidget* parent);
  QSize sizeHint() const override { return {400, 22}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  TGTImpForm& form_;
};

// What the window asks of the program it runs in: the other windows it opens. Every call has a
// body that does nothing; a question answered by nothing counts as cancelled, and a command whose
// window the program does not offer (Offers false) stays disabled. The program implements it once
// (the main window's import road); a window made without it opens nothing.
class TImpFormCalls {
public:
  // The windows behind commands that are disabled when the program does not offer them.
  enum class TWindow {
    Booking, EditBron, EditRelatie, ChooseBron, EditOpmerking, EditAutoOS, EditBelfonds, NewBezitting, AutoVerbruik
  };

  virtual ~TImpFormCalls() = default;

  virtual bool Offers(TWindow /*window*/) const { return false; }
  // Opens a transaction of the list in the entry window.
  virtual void EditOS(WOSHandle /*os*/) {}
  // Opens the transaction list of a source; true when transactions may have been changed there.
  virtual bool ShowBronLijst(int /*bron*/) { return false; }
  // The program's booking road (the entry window and what refreshes after a booking); offered
  // as TWindow::Booking, else the booking commands stay disabled.
  virtual std::optional<TEditOSContext> BookingContext() { return std::nullopt; }
  // Shows the book year on the worksheet again after the filter editor's import changed the
  // book's sources and years.
  virtual void ShowYear(int /*year*/) {}
  // The list of imported transactions; true when transactions may have been changed there.
  virtual bool ShowImportedList() { return false; }
  // The chooser "Selecteer een Selectie" in `mode` (TSelSelMode) for `year`: the chosen line, "".
  virtual std::string SelSel(int /*mode*/, int /*year*/) { return {}; }
  // The on-line help page of a help context.
  virtual void ShowHelp(int /*context*/) {}
  // The source editor on a source (0: the first, -1: a new one). The editor leaves the source it
  // stored in the session's LastEditedNr.
  virtual void EditBron(int /*bron*/) {}
  // The counterparty editor on a place of the book's list (0: the first, -1: a new one); the
  // place it stored in LastEditedNr.
  virtual void EditRelatie(int /*place*/) {}
  // The single-source chooser with its two caption lines, `bron` preselected; 0 when none was
  // chosen.
  virtual int ChooseBron(int /*bron*/, const std::string& /*line1*/, const std::string& /*line2*/) { return 0; }
  // The remark editor "Opmerkingen en bijlages" on `text` (at most `maxLength` characters);
  // true, with the edited text, on OK.
  virtual bool EditOpmerking(std::string& /*text*/, int /*maxLength*/) { return false; }
  // The recurring transactions editor on a record (0: the first of the current book year).
  virtual void EditAutoOS(int /*index*/) {}
  // The fund editor on the first fund of the current book year; the fund it stored last (0:
  // none), after which the source lists are filled again.
  virtual int EditBelfonds() { return 0; }
  // The possessions editor on a new possession the line proposes.
  virtual void NewBezitting(const TBezVoorstel& /*voorstel*/) {}
  // The refuel and charge dialog on a new record of car `autonummer` with the line's
  // counterparty, booking date and amount (euro) as the total price.
  virtual void NewAutoVerbruik(int /*autonummer*/, int /*relatie*/, TDateTime /*datum*/, double /*bedrag*/) {}
};

// The window is the frame around its panels and holds what they share: the import context and
// session, the options, the format shown and the state of the line display. Each panel builds its
// own controls and gets what it needs in its constructor; what one panel's action means for the
// others goes through the window (the links it hands each panel), never from panel to panel.
class TGTImpForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `formatId`: the slot to start in (-1: automatic detection); `fileName`: read as soon as the
  // window shows ("" for none).
  // `calls`: the program's other windows (none: the window opens nothing); `run`: the run's
  // import folder, book name, direct-import settings and last statement folder.
  TGTImpForm(Book& book, Session& session, const TImportFolders& folders, int formatId, const std::string& fileName,
             QWidget* owner = nullptr, TImpFormCalls* calls = nullptr, const TImportRunLinks& run = {});
  ~TGTImpForm() override;

  TImportContext ctx;
  TImpFormOpties Opties;
  TImpFormCalls& Calls;
  const TImportRunLinks Run;
  // The lines, the line shown and its proposal: the window shows this session and writes the
  // user's edits back into its fields before a booking command.
  TImportSession Imp{ctx};

  // The window state of the line display.
  int FormaatSlot = 1;
  bool BestandGeladen = false;
  bool GeenNieuwe = false;
  double BalkStap = 0;
  bool SwitchedOnce = false;
  bool ShowingFileList = false;
  // FormaatSlot names a format the window used: the one it opened on, one the user chose or
  // one the detection found; not the stand-in slot 1 of a window that opened detecting.
  bool FormatKnown = false;

  // The panels (TImp*Panel.h, TImpBooking.h).
  TImpFilePanel* File = nullptr;
  TImpLinePanel* Line = nullptr;
  TImpBooking* Booking = nullptr;
  TImpRecognitionPanel* Recognition = nullptr;
  TImpLabelPanel* Labels = nullptr;
  TImpFolderPanel* Folder = nullptr;

  // The slot the window ended with (stored by the caller as the last bank used): the format it
  // used last, also when it detects; 0 when it detected none and opened on none.
  int ResultFormatId() const { return Opties.AutoFormaat && !FormatKnown ? 0 : FormaatSlot; }

  // --- Line display (TGTImpFormLines.cpp) --------------------------------------------------------
  enum TMove { mvStay = 0, mvFirst = 1, mvNext = 2, mvPrev = 3, mvLast = 4 };
  void UpdateFields(int move, bool message = true, bool force = false, bool show = true);
  TImportLineState LineState(int index);
  // The bar's cells as they are painted.
  std::vector<TImportLineState> LineStates();
  void PGB2MouseUp(int x, Qt::KeyboardModifiers mods);
  // The window's options into the session, and the user's edits into its fields; the composed
  // description follows.
  void SessionFromWindow();
  // What the session holds for the line shown into the panels.
  void ShowSessionLine();
  // The user's edits of the line shown before a booking command.
  TImportLineEdits editsBefore_;
  // The import folder's new files read; true when there were any.
  bool AutoImportNewFiles();

  // --- Format and file ---------------------------------------------------------------------------
  void SwitchBank(int slot);
  void UpdateImportActions(bool force);
  // After a file's (or the import folder's) lines are read: the booking page, as FilesPage says.
  void LinesRead();
  void UpdateFormHeight();
  void ShowBronLijst(int bron, const std::string& word);
  void StandaardBronnenWijzigenExecute();

  // --- User import filters (TGTImpFormFilters.cpp) ---------------------------------------------
  QAction *KIFToevoegen = nullptr, *ImporteerfilterBewerken = nullptr;
  void KIFToevoegenExecute();
  void ImporteerfilterBewerkenExecute();

  // Controls by their names.
  QTabWidget* RibPageControl = nullptr;
  // The ribbon pages of the statement files ("Importbestand") and of the booking commands
  // ("Importeren"). A window that opens without lines shows the statement files' page where it
  // would show the booking page; lines read while the statement files' page is shown turn it to
  // the booking page (a page the user turned to, such as "Instellingen", stays).
  static constexpr int FilesPage = 0;
  int BookingPage = 1;
  QScrollArea* RibScroller = nullptr;  // the ribbon scrolls sideways where the window is narrower
  QAction *StandaardBronnenWijzigen = nullptr, *AutoFormHeight = nullptr, *SEPAVeldenAction = nullptr,
          *AlleenNieuweAction = nullptr, *AutoBronAction = nullptr, *ScoreModeAction = nullptr,
          *VergelijkingAction = nullptr, *DubbeleSpatiesAction = nullptr, *DubbeleNietAction = nullptr;
  QLabel *StatusLab = nullptr, *StatusShape = nullptr, *ImpCodeLab = nullptr, *ImportStateLab = nullptr;
  QTabWidget* ImpPageControl = nullptr;
  QWidget *DetailPanel = nullptr, *BarPanel = nullptr;
  TImportBar* PGB2 = nullptr;
  std::array<QLabel*, 3> LegendShapes{};

  // --- The editors, the remark, the bar's colours and the cross-posting source
  // (TGTImpFormEditors.cpp) -----------------------------------------------------------------------
  // Enables the commands whose windows the program handed over (Calls are set before showing).
  void UpdateEditorActions();
  void BronMakenWijzigenExecute();
  void EditAOSExecute();
  void EditBelfondsExecute();
  void BezittingToevoegenExecute();
  // A click on the label "VanBron" (`van`) or "NaarBron": left a new source, right the box's.
  void BronLabelClick(bool van, Qt::MouseButton button);
  void RelatieWijzigenExecute();
  // A click on the label "Relatie": left a new counterparty, right the box's (nothing for none).
  void RelatieLabelClick(Qt::MouseButton button);
  // A left click on "Geimporteerde Relatie": the counterparty of the imported name, made first
  // when the book has none.
  void GeimporteerdeRelatieClick();
  void OpmerkingPaneelExecute();
  void AutoToekOsExecute();
  void KleurenImporteerBalkWijzigenExecute();
  void KruisPostBronSelecterenExecute();
  // The source lists of the panels listed again.
  void RefillBronLists();
  // The source editor on `bron`; when it stored, made or removed a source, the lists and the
  // line follow. The source it stored, 0 when none.
  int RunBronEditor(int bron);
  // The counterparty editor on `place`; when it stored one (or `refresh`), the relation box and
  // the line follow and the stored one is selected. The place it stored, 0 when none.
  int RunRelatieEditor(int place, bool refresh);
  QAction *OpmerkingPaneelAction = nullptr, *AutoToekOsAction = nullptr, *CarriageReturnAction = nullptr;

  // --- Commands, settings and the history (TGTImpFormCommands.cpp) -------------------------------
  void MarkAsImportedExecute();
  void ImporteergeschiedenisWissenExecute();
  void LijstGeimporteerdExecute();
  void DubbeleNietImporterenExecute();
  void MinimaleOvereenkomstExecute();
  void SetOmschrijvingVolgorde(int order);
  QAction *LijstGeimporteerd = nullptr, *MarkAsImported = nullptr, *WipeImportedMarker = nullptr,
          *BronMakenWijzigen = nullptr, *RelatieWijzigen = nullptr, *EditBelfonds = nullptr, *EditAOS = nullptr,
          *Brandstofverbruik = nullptr, *HelpAction = nullptr, *KleurenImporteerBalkWijzigen = nullptr,
          *KruisPostBronSelecteren = nullptr, *MinimaleOvereenkomst = nullptr, *OmschrijvingVolgordeAction = nullptr,
          *QIFDatumFormaatWijzigen = nullptr;
  std::array<QAction*, 6> VolgordeActions{};

protected:
  void FormShow() override;
  void FormKeyDown(QKeyEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The booking keys (Enter with Shift, Alt, Ctrl or Ctrl+Alt) run once, from any control, and
  // their Enter goes no further.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildRibbon(QWidget* parent);
  void BuildDetailPanel(QWidget* parent);
  void BuildBarPanel(QWidget* parent);
  void BuildFilterCommands(QHBoxLayout* page);
  void BuildCommands();
  void BuildEditorCommands();
  void ApplyOptionsToActions();
  void TakeOptionsFromActions();
  void ReadImportFile(const std::string& fileName);
  // The file read again (the data folder before a bare name), when one is open.
  void ReloadImportFile();
  void ShowCounts();
  void SetLegendColours();

  Book& book_;
  Session& session_;
  int startFormat_;
  std::string startFile_;
  Qt::KeyboardModifiers heldMods_{};
};

// Opens the import window modally on `formatId` (-1: automatic detection) and `fileName`; the
// result is the slot the window ended with, or -1 when it was showing the import folder's list.
int ShowImportForm(Book& book, Session& session, const TImportFolders& folders, int formatId,
                   const std::string& fileName, QWidget* owner, TImpFormCalls& calls, const TImportRunLinks& run);

}  // namespace kv
