// The list chooser that picks one investment fund or one formula of the current book year
// from a sorted list, and the two choosers that open it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kv {

// What a chooser shows: a caption, the two text lines and the names, of which one is chosen.
struct TKiesBelfChoice {
  std::string Caption{};
  std::string Text1{};
  std::string Text2{};
  std::vector<std::string> Names{};
};

class TKiesBelfForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TKiesBelfForm(const TKiesBelfChoice& choice, QWidget* owner);

  // The chosen name; "" when none is chosen.
  std::string SelectedName() const;

  QLabel* line1 = nullptr;
  QLabel* line2 = nullptr;
  QLabel* Label1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // "Alle"
  QToolButton* SpeedButton2 = nullptr;  // "Geen"
  QListWidget* KiesGrpList = nullptr;
  QPushButton* MoveUp = nullptr;   // "OK"
  QPushButton* Button1 = nullptr;  // "Annuleren"

private:
  void ShowSingleChoice(const TKiesBelfChoice& choice);
};

// One fund whose own source is active in the current book year, or one formula of that year:
// its index, or 0 when none was chosen ("OK" without a choice tells so) or on "Annuleren".
int ChooseBelfonds(QWidget* owner, const Book& book, const Session& session, const std::string& text1,
                   const std::string& text2);
int ChooseFormula(QWidget* owner, const Book& book, const Session& session, const std::string& text1,
                  const std::string& text2);

}  // namespace kv
