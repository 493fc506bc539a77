// The password window "Beveiligde File": asks the password of a protected book or report, or
// the old password when it is changed. It only collects the text; the caller compares it.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TPasswordDlg : public QDialog {
  Q_OBJECT
public:
  // `fileName`: the file that is asked about, shown followed by ":"; `question` replaces
  // "Geef het wachtwoord voor" when not empty. The field takes what is typed whole; OK (or Enter)
  // refuses with a word a text longer than `maxLength` characters (when it is above 0) and the
  // window stays.
  TPasswordDlg(const std::string& question, const std::string& fileName, int maxLength, QWidget* owner = nullptr);

  // The name of the file that is asked about.
  const std::string FileCaption;

  QLabel* Label1 = nullptr;  // the question
  QLineEdit* Password = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* CLlabel = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

  // The window as the book reader asks through it: `label` replaces the question when not
  // empty, a password longer than `maxLength` characters is refused. False on Cancel.
  static bool Ask(const std::string& label, const std::string& fileName, int maxLength, std::string& password,
                  QWidget* owner = nullptr);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormShow();
  void OKClick();

  const int maxLength_;
};

}  // namespace kv
