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

class TKiesBelfForm : public TKZStandaardForm {
  Q_OBJECT
public:
  explicit TKiesBelfForm(QWidget* owner);

  // What the choosers set: a caption, the two text lines, one line at a time, and the names.
  void SetSingleChoice(const std::string& caption, const std::string& text1, const std::string& text2,
                       const std::vector<std::string>& names);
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
};

// One fund whose own source is active in the current book year, or one formula of that year:
// its index, or 0 when none was chosen ("OK" without a choice tells so) or on "Annuleren".
int ChooseBelfonds(QWidget* owner, const Book& book, const Session& session, const std::string& text1,
                   const std::string& text2);
int ChooseFormula(QWidget* owner, const Book& book, const Session& session, const std::string& text1,
                  const std::string& text2);

}  // namespace kv
