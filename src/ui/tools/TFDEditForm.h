// "Kalenderdag bewerken": the dialog that edits one day of the holiday table: its
// description, date and the yearly, country and working-day marks.
#pragma once

#include <QDialog>

#include "engine/core/KVFeestdagen.h"
#include "ui/components/controls/KVKalenderQt.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TEnterdate;

class TFDEditForm : public QDialog {
  Q_OBJECT
public:
  // The date field reads and shows dates in the user's format and marks the days of `context`.
  explicit TFDEditForm(const TKalenderContext& context, QWidget* parent = nullptr);

  // Fills the fields from a day, and reads them back (description, date and the four marks).
  void SetDay(const FeestdagRec& day);
  FeestdagRec Day() const;

  QLineEdit* OmschrEd;
  TEnterdate* Enterdate;
  QCheckBox* JCB;
  QCheckBox* NlCB;
  QCheckBox* BelCB;
  QCheckBox* WDCB;
  QPushButton* OKBut;
  QPushButton* CancelBut;
};

}  // namespace kv
