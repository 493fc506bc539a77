// The window the source drop-down button opens: a source tree in single-choice mode and, when
// the caller allows it, one extra choice (the special item) as a check box.
#pragma once

#include <QDialog>

#include "ui/components/controls/TKVBronTree.h"

class QCheckBox;
class QPushButton;

namespace kv {

class TDDBTForm : public QDialog {
  Q_OBJECT
public:
  explicit TDDBTForm(QWidget* parent = nullptr);

  TKVBronTree* KVBronTree1;
  QCheckBox* SpecialItemCB;
  QPushButton* OKBut;
  QPushButton* CancelBut;

private:
  void SpecialItemCBClick();
};

}  // namespace kv
