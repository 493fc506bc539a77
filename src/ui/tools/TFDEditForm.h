// "Kalenderdag bewerken": the dialog that edits one day of the holiday table: its
// description, date and the yearly, country and working-day marks.
#pragma once

#include <QDialog>

#include "engine/core/KVFeestdagen.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kv {

class TFDEditForm : public QDialog {
  Q_OBJECT
public:
  explicit TFDEditForm(QWidget* parent = nullptr);

  // Fills the fields from a day, and reads them back (description, date and the four marks).
  void SetDay(const FeestdagRec& day);
  FeestdagRec Day() const;

  QLineEdit* OmschrEd;
  QDateEdit* Enterdate;
  QCheckBox* JCB;
  QCheckBox* NlCB;
  QCheckBox* BelCB;
  QCheckBox* WDCB;
  QPushButton* OKBut;
  QPushButton* CancelBut;
};

}  // namespace kv
