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
  // The date field reads and shows dates in the user's format and marks the days of `context`;
  // the fields show `day` (description, date and the four marks).
  TFDEditForm(const TKalenderContext& context, const FeestdagRec& day, QWidget* parent = nullptr);

  // The day as the fields hold it.
  FeestdagRec Day() const;

  QLineEdit* OmschrEd;
  TEnterdate* Enterdate;
  QCheckBox* JCB;
  QCheckBox* NlCB;
  QCheckBox* BelCB;
  QCheckBox* WDCB;
  QPushButton* OKBut;
  QPushButton* CancelBut;

private:
  void ShowDay(const FeestdagRec& day);
};

}  // namespace kv
