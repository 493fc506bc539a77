// "Renteverloop wijzigen": chooses, creates, renames and deletes an interest history and lists,
// adds, changes and removes its rates, for one bank account; "Rente toevoegen" enters one dated
// rate, effective or nominal, with its payouts and an optional deposit term. Both work on the
// interest histories in memory; the interest window writes the file when it closes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/investments/KVRVTools.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/grid/GridKeyCommands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class TEnterdate;
class TKVGrid;
struct TKalenderContext;

inline constexpr int kRVEditTag = 82;

// The editor's header: the ribbon's gradient behind the account's name.
class TRVEditHeader : public QWidget {
public:
  explicit TRVEditHeader(QWidget* parent);
  TColor Colour1() const;  // left
  TColor Colour2() const;  // right
  // The labels' colour for the colours of the moment, and the picture painted again.
  void FollowColours();

protected:
  void paintEvent(QPaintEvent* event) override;
};

class TVoegRenteToeForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TVoegRenteToeForm(QWidget* owner, const Session& session, const TKalenderContext& kalender, const RenteRec& rate);

  // The rate as entered (after OK): always the effective rate.
  RenteRec Answer() const;

  TEnterdate* EnterDate1 = nullptr;
  QRadioButton* EffRB = nullptr;
  QRadioButton* NomRB = nullptr;
  QLineEdit* Edit1 = nullptr;  // effective
  QLineEdit* Edit2 = nullptr;  // nominal
  QSpinBox* AantUitkUD = nullptr;
  QCheckBox* DepCB = nullptr;
  QCheckBox* RELCB = nullptr;
  QSpinBox* DepPerUD = nullptr;
  QRadioButton* DMRB = nullptr;
  QRadioButton* DJRB = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  void ConvertRente();
  void EnableFields();
  void EnableDeposit();
  bool FieldExit(QLineEdit* field);
  const Session& session_;
  RenteRec rate_;
  bool converting_ = false;
};

class TRVEditForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `verloopNr`: the account's history number; `bronIndex`: the account.
  TRVEditForm(QWidget* owner, Book& book, const Session& session, TRenteHistories& rentes,
              const TKalenderContext& kalender, int verloopNr, int bronIndex);

  // The history chosen (0 for "[Geen]"), read after OK.
  int VerloopNr = 0;

  // The rate dialog; a test may put its own answer in (true: OK with `rate`).
  std::function<bool(RenteRec& rate)> RenteDialoog;

  TRVEditHeader* Image2 = nullptr;
  QLabel* BronLabel = nullptr;
  QComboBox* RVCB = nullptr;
  QLabel* SpRekNrLabel = nullptr;
  QLineEdit* RemEd = nullptr;
  QPushButton* SpeedButton3 = nullptr;
  QPushButton* Button5 = nullptr;  // Nieuw
  QPushButton* Button1 = nullptr;  // Hernoemen
  QPushButton* Button4 = nullptr;  // Verwijderen (history)
  QPushButton* Button3 = nullptr;  // Toevoegen
  QPushButton* Button6 = nullptr;  // Wijzigen
  QPushButton* Button2 = nullptr;  // Verwijderen (rate)
  QPushButton* Button7 = nullptr;  // OK
  QPushButton* Button8 = nullptr;  // Annuleren
  TKVGrid* DataGrid2 = nullptr;

  void NieuwClick();
  void HernoemenClick();
  void VerwijderVerloopClick();
  void ToevoegenClick();
  void WijzigenClick();
  // `rate` into the course in its date's place, instead of rate `replaces` (0: none), and made
  // the current row.
  void PutRate(const RenteRec& rate, int replaces);
  void VerwijderRenteClick();

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;

private:
  void FillVerloopCombo(int& n);
  void SortVerloopCombo();  // the list in its order again, the shown history selected
  void SelectVerloop(int n);
  void ReFillGrid();
  void RemarkLeft();
  bool NaamBestaat(const std::string& naam) const;
  int CurrentRate() const;  // 1-based, 0 for none

  Book& book_;
  const Session& session_;
  TRenteHistories& rentes_;
  const TKalenderContext& kalender_;
  int startNr_ = 0;
  int bronIndex_ = 0;
  int maxNummer_ = 0;
  bool filling_ = false;
  // The rates table's keys, without Shift, Ctrl or Alt.
  const TGridKeyCommands rateKeys_{.Wijzigen = [this] { WijzigenClick(); },
                                   .Nieuw = [this] { ToevoegenClick(); },
                                   .Verwijderen = [this] { VerwijderRenteClick(); }};
};

}  // namespace kv
