// The transaction list window's period: the ribbon page "Periode" with the book year, the kinds
// of period, the month and year steps, the jumps to 1 January and 31 December, the date pickers
// and the six day, month and year boxes of the start and end dates. The period's rules are the
// engine's (KZOverLijstNav); this part shows them and hands the user's choices to the list.
#pragma once

#include <QObject>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace kv {

class Book;
class Session;
class TKVGrid;
class TOverLijst;
class TOverlijstRibbon;

class TOverlijstPeriod : public QObject {
public:
  // `updateView`: the list shown again after its period changed.
  TOverlijstPeriod(Book& book, Session& session, TOverLijst& list, TKVGrid* grid, TKVGrid* toGrid,
                   TOverlijstRibbon& ribbon, QWidget* form, std::function<void()> updateView);

  QLabel* StartDatumPanel = nullptr;
  QLabel* EindDatumPanel = nullptr;
  QAction* DitBoekjaar = nullptr;
  QAction* SelectPeriod = nullptr;
  std::array<QAction*, 9> PeriodActions{};  // by kind 2..8
  QAction *NextMonth = nullptr, *PrevMonth = nullptr, *NextYear = nullptr, *PrevYear = nullptr;
  QAction *Date1Jan = nullptr, *Date31Dec = nullptr, *StartDatum_selecteren = nullptr, *EindDatum_selecteren = nullptr;
  QComboBox *StartDagCB = nullptr, *StartMaandCB = nullptr, *StartJaarCB = nullptr;
  QComboBox *EindDagCB = nullptr, *EindMaandCB = nullptr, *EindJaarCB = nullptr;

  void SetPeriodKind(int kind);
  // The period from the six date boxes (fromBoxes) or from the list's dates into them, held
  // within the boxes' range, then the list refilled.
  void ApplyPeriod(bool fromBoxes);
  void FillDateBoxes();
  // The period's dates, the kind checked, and nothing to choose when the opener fixed it.
  void ShowPeriod();

private:
  void CreateDateBoxes();
  // "Start: " and "Eind: " with the list's dates.
  void ShowDates();
  // The period chosen in the six date boxes into the list, the boxes filled again for it.
  void ReadDateBoxes();
  void StartDagCBChange();
  void MovePeriod(int step);
  // The date picker of the start (or end) date.
  void PickDate(bool start);
  // The list's period applied to both grids, then shown.
  void ApplyListPeriod();

  Book& book_;
  Session& session_;
  TOverLijst& list_;
  TKVGrid* grid_;
  TKVGrid* toGrid_;
  TOverlijstRibbon& ribbon_;
  QWidget* form_;
  std::function<void()> updateView_;
  bool fillingBoxes_ = false;
};

}  // namespace kv
