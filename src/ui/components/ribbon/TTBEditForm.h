// The quick-access toolbar editor: the toolbar's buttons as a list to reorder, thin out and
// add separators to; "OK" rebuilds the toolbar from the list.
#pragma once

#include <QDialog>
#include <vector>

#include "engine/components/ribbon/RibLayout.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

class TRibPageControl;

class TTBEditForm : public QDialog {
  Q_OBJECT

public:
  TTBEditForm(TRibPageControl* ribbon, QWidget* owner);
  ~TTBEditForm() override;

  const TTBEditList& List() const { return list_; }

  QListWidget* ListBox1 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* UpButton = nullptr;
  QPushButton* DownButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* SeparatorButton = nullptr;
  QPushButton* CancelButton = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FillList();
  void ShowList();
  void Select(int row);
  void OKClick();

  TRibPageControl* ribbon_;
  TTBEditList list_;
  std::vector<QAction*> buttonActions_;  // by toolbar position; null for a separator
};

}  // namespace kv
