// The one-line text input dialog: a prompt, the maximum length when it is below 255, the
// field and OK/Annuleren.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

// What the input dialog asks: its caption, the prompt, the longest answer and the text it
// starts with.
struct TInputDlgQuestion {
  QString Caption{};
  QString Prompt{};
  int MaxLength = 255;
  QString Text{};
};

class TODLGInputDlg : public QDialog {
  Q_OBJECT
public:
  explicit TODLGInputDlg(QWidget* owner = nullptr);
  TODLGInputDlg(const TInputDlgQuestion& question, QWidget* owner);

  void SetMaxLength(int maxLength);
  int MaxLength() const { return maxLength_; }

  QLabel* Label1;   // the prompt, word-wrapped
  QLabel* Label2;   // "Maximale lengte: "
  QLabel* Label3;   // the maximum length
  QLineEdit* Edit1;
  QPushButton* Button1;  // &OK
  QPushButton* Button2;  // &Annuleren

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FormShow();
  int maxLength_ = 255;
};

}  // namespace kv
