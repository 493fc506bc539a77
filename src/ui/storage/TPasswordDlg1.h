// The new-password window "Nieuw wachtwoord": the password twice, its strength as a score
// with a bar from red to green, the choice of AES encryption instead of the program's own
// scrambler, and a button for a file without password.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

// The strength bar: an outlined white box with the score's share of it coloured.
class TStrengthBar : public QWidget {
public:
  explicit TStrengthBar(QWidget* parent = nullptr);
  void SetScore(int score);
  int Score() const { return score_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int score_ = 0;
};

class TPasswordDlg1 : public QDialog {
  Q_OBJECT
public:
  // `bookFileName`: the open book's file name, which earns a warning when a password holds it;
  // `aes`: the AES choice ticked at first.
  TPasswordDlg1(const std::string& bookFileName, bool aes, QWidget* owner = nullptr);

  // The last computed strength, and whether the window closed with a usable password or the
  // choice of none.
  int32_t Score = 0;
  bool Accepted = false;

  QLabel* Label1 = nullptr;
  QLineEdit* Password = nullptr;
  QLineEdit* ConfPswd = nullptr;
  QLabel* Label2 = nullptr;
  QCheckBox* AESCB = nullptr;
  TStrengthBar* PaintBox1 = nullptr;
  QLabel* ScoreLabel = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* CLlabel = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  QPushButton* NoPWBut = nullptr;

  // The window as the book writer asks through it: `aes` sets the box first. True when it
  // closed with a usable password (or the choice of none, then the no-password value);
  // `aes` and `password` then hold the choice.
  static bool Ask(bool& aes, std::string& password, const std::string& bookFileName, QWidget* owner = nullptr);

public slots:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void UpdateTips();
  void PasswordChange();
  void AESCBClick();
  void OKBtnClick();
  void NoPWButClick();

  const std::string bookFileName_;
};

}  // namespace kv
