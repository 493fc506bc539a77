// The window the source drop-down button opens: a source tree in single-choice mode and, when
// the caller allows it, one extra choice (the special item) as a check box.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/components/controls/TKVBronTree.h"

class QCheckBox;
class QPushButton;

namespace kv {

// What the drop-down window shows: the book's tree with the drop-down button's settings, the
// source chosen so far (0: none, or the special item) and the special item, when allowed, with
// its caption and whether it starts ticked.
struct TDDBTStart {
  Book& Boekhouding;
  const TBronTreeSettings& Settings;
  int BronSelected = 0;
  QString SpecialItem{};
  bool SpecialItemEnabled = false;
  bool SpecialItemsChecked = false;
};

class TDDBTForm : public QDialog {
  Q_OBJECT
public:
  explicit TDDBTForm(const TDDBTStart& start, QWidget* parent = nullptr);

  TKVBronTree* KVBronTree1;
  QCheckBox* SpecialItemCB;
  QPushButton* OKBut;
  QPushButton* CancelBut;

private:
  void SpecialItemCBClick();
};

}  // namespace kv
