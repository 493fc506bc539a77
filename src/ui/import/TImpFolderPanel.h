// The import window's import folder: the tab "Importeerbestanden" with the watched folder, its
// automatic detection (also a ribbon command), the files the last look read and the date of the
// last complete import, and the direct-import settings. Reading the folder's new files is the
// window's (the lines go to its display); the panel asks for it through the link it is given.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "engine/import/KVAutoImport.h"
#include "engine/storage/KVDirectImport.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kv {

class Book;
class Session;
class TKVGrid;

class TImpFolderPanel : public QObject {
public:
  // `form`: the window whose commands these are; `tabs`: where the tab goes; `settingsPage`: the
  // ribbon page of the commands; `reload`: reads the folder's new files into the window.
  TImpFolderPanel(Book& book, Session& session, const TImportRunLinks& run, QWidget* form, QTabWidget* tabs,
                  QHBoxLayout* settingsPage, std::function<void()> reload);

  // The folder the controls work with: the run's, else one of this window.
  std::string& ImportFolder();
  // The folder and the settings as the window opens (the date range: the last 365 days).
  void ShowSettings();
  void ShowLastImportCheck();
  // The files of ImportScan in the grid.
  void ShowScan();
  // The folder typed into its field taken, when it exists.
  void AutoImpDirEdExit();

  TAutoImportScan ImportScan;
  QAction *DirectImporterenInstellingen = nullptr, *AutoOSimp = nullptr;
  QCheckBox *AutoImpCB = nullptr, *CheckOnOpenCB = nullptr;
  QLineEdit* AutoImpDirEd = nullptr;
  QDateEdit* AutoImpDate = nullptr;
  QPushButton *BitBtn4 = nullptr, *DirOpenenBut = nullptr, *ReloadBut = nullptr;
  TKVGrid* ImpFilesGrid = nullptr;
  QLabel *LastImpLabel = nullptr, *ImpFilesCountLab = nullptr;

private:
  void AutoImpCBClick();
  void AutoOSimpExecute();
  void AutoImpDateDateChanged();
  void BitBtn4Click();
  void DirectImporterenInstellingenExecute();

  Book& book_;
  Session& session_;
  const TImportRunLinks run_;
  QWidget* form_;
  std::function<void()> reload_;
  std::string ownImportFolder_;
  bool filling_ = false;
};

}  // namespace kv
