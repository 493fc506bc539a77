// "Koers wijzigen": one price of a fund, entered or changed: the date, the price, the value of
// the shares held that day (either gives the other) and the text. Its logic is the engine's
// TWijzigKoersModel; OK gives the answer the booking routines take.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/investments/KVWijzigKoers.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

struct TKalenderContext;
class TEnterdate;

class TWijzigkoersForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TWijzigkoersForm(const Book& book, const Session& session, const TKalenderContext& kalender,
                   const TKoerswijziging& start, bool edit, QWidget* owner = nullptr);

  // The answer after OK.
  const TKoerswijziging& Answer() const { return answer_; }
  const TWijzigKoersModel& Model() const { return model_; }

  TEnterdate* DateEdit = nullptr;
  QLineEdit* EditKoers = nullptr;
  QLabel* ProcLabel = nullptr;  // "%" for a bond
  QPushButton* EuroFlBut = nullptr;
  QLabel* AantalLabel = nullptr;
  QLabel* AantAandLB = nullptr;
  QLineEdit* EditSaldo = nullptr;
  QLineEdit* EditOmschr = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

private:
  void ShowModel();
  void OKButClick();

  TWijzigKoersModel model_;
  TKoerswijziging answer_;
};

// Runs the dialog for a new price of the fund (the main window's "Aandelenkoers wijzigen" and
// price mode, the price window's "Nieuw") and books it. True when a price was booked.
bool ShowNewKoerswijziging(Book& book, Session& session, const TKalenderContext& kalender, int fonds,
                           QWidget* owner);

}  // namespace kv
