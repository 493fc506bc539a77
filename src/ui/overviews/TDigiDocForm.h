// The digital documents overview "Digitale Documenten": the documents of the chosen view (per
// source, per counterparty or per type, optionally only the active or soon-expiring ones) in the
// upper grid, and in the lower panel the transactions, possessions and recurring transactions
// that link to the document of the current row. From it documents are made, changed, deleted and
// retyped, their linked files opened through the desktop, the file links in remarks imported as
// documents and a text replaced in the links of every document. It follows the book's change
// channel. The logic is KVDigiDocOverzicht's.
#pragma once

#include <vector>

#include "engine/overviews/KVDigiDocOverzicht.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/overviews/TBezDocCalls.h"
#include "ui/overviews/TListForm.h"

class QAction;
class QComboBox;
class QLabel;
class QSplitter;

namespace kv {

class TBronBox;
class TKVGrid;
class TRibSpeedButton;
struct TKalenderContext;

class TDigiDocForm : public TListForm {
  Q_OBJECT
public:
  // `calls`: the possession, recurring and entry windows a row of the links table opens
  // (nullptr: none).
  TDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls);

  TDigiDocFormState State;
  const TDigiDocRows& Rows() const { return rows_; }
  int DocCount() const { return rows_.DocCount(); }
  int LinkedDocId() const { return linkedDocId_; }
  const std::vector<TDigiDocLinkRow>& LinkRows() const { return links_; }

  TKVGrid* CGrid = nullptr;
  TKVGrid* LGrid = nullptr;
  QWidget* LowerPanel = nullptr;
  QSplitter* Splitter = nullptr;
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

  void FillGrid() override;
  void FillLGrid(int docId);
  void GridClick();
  void LGridDoubleClick();
  void Nieuw() override;
  void Wijzigen() override;
  void Verwijderen() override;
  void TypeWijzigen();
  // Opens every link (0) or link 1..3 of the document of the first marked row.
  void OpenLinks(int which);
  void ImportAll();
  void Import(TDigiDocImportKind kind);
  void SearchReplace();
  void SetView(int view, bool on);
  void ShowView();
  void UpdateDocActions();

protected:
  void FormShow() override;
  void StoreColWidths() override;
  void StoreState() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildRibbon();
  void FillTypesCB();
  void SelectType(const std::string& name);
  int MarkedDoc();

  const TKalenderContext& kalender_;
  TBezDocCalls* calls_;
  TDigiDocRows rows_;
  std::vector<TDigiDocLinkRow> links_;
  int linkedDocId_ = 0;
  QLabel* lowerCaption_ = nullptr;
  bool filling_ = false;
  // Enter in the links, without any modifier, opens the linked record.
  const TGridKeyCommands linkKeys_{.Wijzigen = [this] { LGridDoubleClick(); },
                                   .Blocking = Qt::KeyboardModifiers(Qt::KeyboardModifierMask)};
};

// Shows the overview modally over `owner` and frees it.
void ShowDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                     TBezDocCalls* calls);

}  // namespace kv
