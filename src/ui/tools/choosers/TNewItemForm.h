// The name dialog for a new source, group, fund or formula: a prompt, an editable sorted list
// of names the caller offers, a note, and OK or cancel. The caller gives the texts and the list
// when it makes the dialog and reads the name, or has it taken while the dialog still stands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

// What the name dialog says: its caption, the prompt above the list and the note below it.
struct TNewItemTexts {
  std::string caption;
  std::string prompt;
  std::string note;
};

class TNewItemForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `names` are shown sorted. `take`, given, is handed the name on OK before the dialog closes:
  // true closes it, false keeps it open on the name (one the caller refused, with its word). The
  // window below stays blocked meanwhile, so a click that follows OK at once reaches what the
  // caller made of the name there.
  TNewItemForm(QWidget* owner, const TNewItemTexts& texts, const std::vector<std::string>& names,
               std::function<bool(const std::string&)> take = {});

  std::string Name() const;  // chosen or typed

  void accept() override;

  QLabel* Label1 = nullptr;
  QComboBox* NewItemCB = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* NieuwBut = nullptr;
  QPushButton* CancelBut = nullptr;

private:
  std::function<bool(const std::string&)> take_;
  void SetTexts(const TNewItemTexts& texts);
  void SetNames(const std::vector<std::string>& names);
};

}  // namespace kv
