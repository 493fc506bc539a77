// The digital documents overview "Digitale Documenten": the documents of the chosen view (per
// source, per counterparty or per type, optionally only the active or soon-expiring ones) in the
// upper grid, and in the lower panel the transactions, possessions and recurring transactions
// that link to the document of the current row. From it documents are made, changed, deleted and
// retyped, their linked files opened through the desktop, the file links in remarks imported as
// documents and a text replaced in the links of every document. It follows the book's change
// channel. The logic is KVDigiDocOverzicht's.
#pragma once

#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVDigiDocOverzicht.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"
#include "ui/overviews/TBezDocCalls.h"

class QAction;
class QComboBox;
class QLabel;
class QSplitter;

namespace kv {

class TBronBox;
class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPageControl;
class TRibSpeedButton;
struct TKalenderContext;

class TDigiDocForm : public TKZStandaardForm, private TBookListener {
  Q_OBJECT
public:
  // `calls`: the possession, recurring and entry windows a row of the links table opens
  // (nullptr: none).
  TDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls);
  ~TDigiDocForm() override;

  TDigiDocFormState State;
  const TDigiDocRows& Rows() const { return rows_; }
  int DocCount() const { return rows_.DocCount(); }
  int LinkedDocId() const { return linkedDocId_; }
  const std::vector<TDigiDocLinkRow>& LinkRows() const { return links_; }

  TKVGrid* CGrid = nullptr;
  TKVGrid* LGrid = nullptr;
  QWidget* LowerPanel = nullptr;
  QSplitter* Splitter = nullptr;
  TRibPageControl* RibPageControl1 = nullptr;
  TRibSpeedButton *OpenAllButton = nullptr, *ImpLinksButton = nullptr;
  QComboBox* RelCB = nullptr;
  QComboBox* TypesCB = nullptr;
  TBronBox* BronBox1 = nullptr;
  QAction *DigiDocNieuw = nullptr, *DigiDocBewerken = nullptr, *DigiDocVerwijderen = nullptr, *ChangeType = nullptr,
          *OpenAll = nullptr, *Openlink1 = nullptr, *OpenLink2 = nullptr, *OpenLink3 = nullptr,
          *BezittingenTabelPrinten = nullptr, *PerRelatie = nullptr, *PerBron = nullptr, *PerType = nullptr,
          *Filter_actief = nullptr, *Filter_aflopend = nullptr, *DigiDocFilters = nullptr, *BezColorSort = nullptr,
          *ImpLinks = nullptr, *ImpAOSLinks = nullptr, *ImpOSLinks = nullptr, *ImpBezLinks = nullptr,
          *SRlinks = nullptr, *FullPath = nullptr, *ShowSources = nullptr;

  void FillGrid();
  void FillLGrid(int docId);
  void GridClick();
  void LGridDoubleClick();
  void Nieuw();
  void Wijzigen();
  void Verwijderen();
  void TypeWijzigen();
  // Opens every link (0) or link 1..3 of the document of the first marked row.
  void OpenLinks(int which);
  void ImportAll();
  void Import(TDigiDocImportKind kind);
  void SearchReplace();
  void SetView(int view, bool on);
  void UpdateDocActions();
  bool PrintTabelExecute();

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* MakeAction(const char* name, const QString& caption, const char* hint, int image);
  void BuildRibbon();
  void FillTypesCB();
  void SelectType(const std::string& name);
  void FilterChanged();
  void StoreState();
  int MarkedDoc();
  void RecordsChanged(TRecordKind kind) override;
  void SourceChanged(int) override { changed_ = true; }
  void BookReplaced() override { changed_ = true; }
  void SettingsChanged() override { changed_ = true; }
  void ChangesDone() override;

  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  TBezDocCalls* calls_;
  TDigiDocRows rows_;
  std::vector<TDigiDocLinkRow> links_;
  int linkedDocId_ = 0;
  TRibPanelFiller filler_;
  QLabel* lowerCaption_ = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
  int dblClickRow_ = -1;
  bool ready_ = false;
  bool filling_ = false;
  bool changed_ = false;
  bool refillPosted_ = false;
  bool closed_ = false;
};

// Shows the overview modally over `owner` and frees it.
void ShowDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                     TBezDocCalls* calls);

}  // namespace kv
