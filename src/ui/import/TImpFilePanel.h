// The import window's file panel: the choice of format (the bank box with its unused and old
// formats), choosing a statement file with "Zoeken", the bank's website and the format's standard
// file, the viewer, and the tab "Bestandsinfo" with what the file holds. Reading a chosen file and
// switching formats are the window's; the panel asks for them through the links it is given.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>

#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImpFormData.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportSession.h"
#include "engine/storage/KVDirectImport.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QTabWidget;

namespace kv {

class Book;
class Session;

class TImpFilePanel : public QObject {
public:
  struct TLinks {
    // The bank box's choice: its slot (0: automatic detection).
    std::function<void(int slot)> Choose;
    // "Zoeken" chose `file` (already prepared for reading).
    std::function<void(const std::string& file)> Open;
  };
  // `page`: the ribbon page "Importbestand"; `tabs`: where "Bestandsinfo" goes; `opties` and
  // `slot`: the window's options and the format it shows.
  TImpFilePanel(Book& book, Session& session, const TImportContext& ctx, TImpFormOpties& opties, const int& slot,
                const TImportRunLinks& run, QWidget* form, QHBoxLayout* page, QTabWidget* tabs, TLinks links);

  // The formats the box offers, with the window's format (or "Automatisch") chosen.
  void FillBankCB();
  // The box on `slot` without choosing it again.
  void ShowFormat(int slot);
  void ApplyOptions();
  void TakeOptions();
  // The file dialog's filter list and the filter to preselect for the standard file `standard`.
  static QStringList FileFilters();
  static int FilterForFile(const std::string& standard);
  std::string FileDialogFolder() const;
  void ZoekButClick();
  // The file, its format and the line shown on the tab "Bestandsinfo".
  void ShowFileInfo();
  void ShowCounts(const TImportCounts& counts);
  // The own account of the line shown.
  void ShowAccount(const std::string& account);
  void WebsiteExecute();
  void VraagWebsiteExecute();
  void StandaardBestandExecute(bool currentFile);
  void WeergevenExecute();

  std::string StdBestand;          // the window's remembered standard file
  TWebsiteOpeners WebsiteOpeners;  // how websites reach the desktop (tests record them)
  QComboBox* BankCB2b = nullptr;
  QAction *OngebruikteFormaten = nullptr, *OudeFormaten = nullptr, *ZoekAction = nullptr, *Website = nullptr,
          *VraagWebsite = nullptr, *StandaardBestand = nullptr, *HuidigStandaardBestand = nullptr,
          *Weergeven = nullptr;
  QLabel *AantalLab = nullptr, *NieuwLab = nullptr, *DubbelLab = nullptr, *BestandLab = nullptr,
         *DirectoryLab = nullptr, *StdBestandLab = nullptr, *InfoRekLab = nullptr, *FormaatLab = nullptr,
         *WebsiteLab = nullptr, *BankLab = nullptr, *RegelLab = nullptr, *OSNummerLab = nullptr,
         *InvertedLab = nullptr;

private:
  void BuildInfoTab(QTabWidget* tabs);
  // The file the window read, with the data folder before a bare name.
  std::string OpenFile() const;

  Book& book_;
  Session& session_;
  const TImportContext& ctx_;
  TImpFormOpties& opties_;
  const int& slot_;
  const TImportRunLinks run_;
  QWidget* form_;
  TLinks links_;
};

}  // namespace kv
