// The transaction list window's ribbon: the pages "Overschrijvingen", "Periode", "Opties" and
// "Zoeken" with their groups, the pictures of the commands, the page and the ribbon's state kept
// in the settings, and the ribbon's keyboard key. The window's parts make their commands through
// it; the window places them in the groups.
#pragma once

#include <QObject>

#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QWidget;

namespace kv {

class Book;
class Session;
class TPNGImageList_GrayDisable;
class TRibPage;
class TRibPageControl;
class TRibPanel;

class TOverlijstRibbon : public QObject {
public:
  // The pictures of the commands, by index in the image lists.
  enum TListImage : int {
    liBron, liNew, liDelete, liChange, liCopy, liSplit, liField, liUndo, liView, liFirst, liLast, liBack, liForward,
    liFilter, liDagSaldo, liYear, liPeriod, liPrev, liNext, liJan, liDec, liDetails, liFuture, liChart, liPrint,
    liAttach, liColumns, liColours, liFind, liFindNext, liReplace, liMark, liListImageCount
  };

  // The pages and groups of the ribbon on `form`, before any command.
  TOverlijstRibbon(Book& book, const Session& session, QWidget* form);

  TRibPageControl* RibPageControl1 = nullptr;
  TRibPage *OverschrijvingenTab = nullptr, *PeriodeTab = nullptr, *OptiesTab = nullptr, *ZoekenTab = nullptr;
  TRibPanel* BronPanel = nullptr;   // the source list's source box
  TRibPanel* GroupPanel = nullptr;  // the group, counterparty or code box
  TRibPanel* BewerkenPanel = nullptr;
  TRibPanel *WeergavePanel = nullptr, *TabelPanel = nullptr;
  TRibPanel *StartPanel = nullptr, *EindPanel = nullptr, *PeriodePanel = nullptr;
  TRibPanel *PanelenPanel = nullptr, *GrafiekPanel = nullptr, *BijlagePanel = nullptr;
  TRibPanel *ExtraVeldenPanel = nullptr, *OptiesPanel = nullptr;
  TRibPanel *ZoekPanel = nullptr, *TypeOSPanel = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
  // Places the ribbon's buttons and controls in their panels.
  TRibPanelFiller Filler;

  // A command of the window: reachable by its keys from the whole window; a ribbon shown
  // minimised folds back after it.
  QAction* Command(QAction* action);
  // A check box that shows and switches the checkable `action`, three to a column.
  QCheckBox* AddCheck(TRibPanel* panel, QAction* action, const char* name, int width = 130);
  // After the commands were placed: the ribbon laid out with the program's stored state.
  void Finish();
  // At show: the page of the settings, the colours and fonts; at close: the page and the
  // ribbon's state back into the settings (once).
  void Show();
  void Store();
  void KeyUp(QKeyEvent* event);

private:
  Book& book_;
  QWidget* form_;
  bool stored_ = true;  // nothing to store before the window was shown
};

}  // namespace kv
