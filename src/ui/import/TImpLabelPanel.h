// The import window's tab "Importeerlabels": the import labels of one source in a grid the user
// edits, the source's account number, and the text last selected in the line's fields taken as
// a new label. The tab follows the source the recognition guessed.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "engine/import/KVImportContext.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kv {

class Book;
class Session;
class TBronBox;
class TImpLabelGrid;

class TImpLabelPanel : public QObject {
public:
  // `year`: the book year the window's source boxes list; `stored`: shows the line again after
  // the labels were stored and applied.
  TImpLabelPanel(Book& book, Session& session, const TImportContext& ctx, QWidget* form, QTabWidget* tabs,
                 std::function<int()> year, std::function<void()> stored);

  // The guessed side's source, when the recognition found another one.
  void Follow(int bron);
  // The sources listed again (an editor may have made, removed or relabelled one).
  void Refill(int year);
  // The grid filled with the labels of the tab's source, when the tab shows and it holds others.
  void Fill();
  void Store();
  void SelToImportlabelButClick();
  void CopyRekNrButClick();

  std::string GeselecteerdeTekst;  // the text selected when a field was last left
  int LabelBron = 0;               // the source of the tab's box
  int GridLabelBron = 0;           // the source whose labels the grid holds
  TImpLabelGrid* ImpLabelGrid = nullptr;
  TBronBox* LabelBronBox = nullptr;
  QLineEdit* LabelRekNrEd = nullptr;
  QLabel *LabelTooLong = nullptr, *LabelTipsPanel = nullptr;
  QPushButton *SelToImportlabelBut = nullptr, *UndoLabelChanges = nullptr, *CopyRekNrBut = nullptr,
              *StoreLabelsBut = nullptr, *LabelTipsBut = nullptr;

private:
  void ListBronnen(int year);

  Book& book_;
  Session& session_;
  const TImportContext& ctx_;
  QTabWidget* tabs_;
  QWidget* tab_ = nullptr;
  std::function<int()> year_;
  std::function<void()> stored_;
};

}  // namespace kv
