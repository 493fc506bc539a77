// "Importeer Overschrijving": asks for the from- and to-source of one line that a user-filter
// import cannot place, with the choices to book it, to skip it or to stop the import.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TBronBox;
class TBronTreeDropDown;

// The line the dialog asks about: its date and amount as texts, its description, and the from-
// and to-source shown at first (0: none).
struct TImpVanNaarLine {
  std::string Datum{};
  std::string Bedrag{};
  std::string Omschrijving{};
  int Van = 0;
  int Naar = 0;
};

class TImpVanNaarBronForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The results besides QDialog::Accepted (book the line with the chosen sources).
  static constexpr int mrDontImport = 10;
  static constexpr int mrStopImport = 11;

  // `year`: the line's book year, whose sources the boxes list.
  TImpVanNaarBronForm(Book& book, Session& session, int year, const TImpVanNaarLine& line, QWidget* owner = nullptr);

  int Year() const { return year_; }

  TBronBox *VanBronBox = nullptr, *NaarBronBox = nullptr;
  TBronTreeDropDown *VanBronTree = nullptr, *NaarBronTree = nullptr;
  QLabel *DatLabel = nullptr, *BedragLabel = nullptr;
  QLineEdit* Omschr = nullptr;
  QPushButton *OKBut = nullptr, *DontImpBut = nullptr, *StopImpBut = nullptr, *NieuweBronBut = nullptr,
              *LabelsBut = nullptr;

  // The source editor for a new source and the labels dialog, when the program has them; the
  // labels dialog is given the source whose labels are edited and gives the source chosen there.
  std::function<void()> EditNewBron;
  std::function<int(int bron)> ChangeImpLabels;

  // The OK button's checks: each refusal is told in turn; true when both sources are chosen
  // and differ.
  bool CheckSources();

protected:
  void FormShow() override;

private:
  void RebuildLists();
  Book& book_;
  Session& session_;
  int year_;
};

}  // namespace kv
