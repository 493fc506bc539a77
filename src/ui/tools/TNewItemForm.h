// The name dialog for a new source, group, fund or formula: a prompt, an editable sorted list
// of names the caller offers, a note, and OK or cancel. The caller sets the texts and the list
// and reads the name.
#pragma once

#include <string>
#include <vector>

#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class TNewItemForm : public TKZStandaardForm {
  Q_OBJECT
public:
  explicit TNewItemForm(QWidget* owner);

  void SetTexts(const std::string& caption, const std::string& prompt, const std::string& note);
  void SetNames(const std::vector<std::string>& names);  // shown sorted
  std::string Name() const;                              // chosen or typed

  QLabel* Label1 = nullptr;
  QComboBox* NewItemCB = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* NieuwBut = nullptr;
  QPushButton* CancelBut = nullptr;
};

}  // namespace kv
