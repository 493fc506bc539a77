/*
 * Lets the user choose a new password, or none, and shows its strength while typing. Each change
 * of the text or of the AES box recomputes the score, which goes to Score, the label and the bar.
 * OKBtnClick has the two fields checked, while NoPWButClick skips that check; both set the flag
 * Accepted before closing, and Ask goes by that flag. Every close passes through done, which
 * replaces an empty text by the no-password value.
 */
#include "ui/storage/TPasswordDlg1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "ui/storage/KVCapsLock.h"
#include "engine/storage/KVPasswords.h"

namespace kv {

namespace {

// The colour has red in its lowest byte, while QColor takes red first: 0x0000FF gives (255, 0, 0),
// pure red, and 0x00FF00 gives green.
QColor BarColor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TStrengthBar::TStrengthBar(QWidget* parent) : QWidget(parent) {
  setFixedSize(150, 14);
}

void TStrengthBar::SetScore(int score) {
  score_ = score;
  update();
}

void TStrengthBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width();
  const int h = height();
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(0, 0, w - 1, h - 1);
  // `end` is the last coloured column; below 1 the loop draws nothing and the box stays white.
  // Each column asks for its own colour. At 150 by 14 the outline lies on columns 0 and 149 and
  // rows 0 and 13, so lines from row 1 to row 12 leave it intact.
  const int end = StrengthBarEnd(score_, w);
  for (int x = 1; x <= end; ++x) {
    p.setPen(BarColor(StrengthBarColor(x, w)));
    p.drawLine(x, 1, x, h - 2);
  }
}

TPasswordDlg1::TPasswordDlg1(const std::string& bookFileName, bool aes, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), bookFileName_(bookFileName) {
  setProperty("HelpContext", 3321);
  setObjectName("PasswordDlg1");
  setWindowTitle("Nieuw wachtwoord");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);

  Label1 = new QLabel("Geef het nieuwe wachtwoord:", this);
  Label1->setObjectName("Label1");
  Password = new QLineEdit(this);
  Password->setObjectName("Password");
  ConfPswd = new QLineEdit(this);
  ConfPswd->setObjectName("ConfPswd");
  Label2 = new QLabel("Bevestig het wachtwoord:", this);
  Label2->setObjectName("Label2");
  // Both fields take what is typed whole: OK refuses a password longer than the scheme takes.
  for (QLineEdit* e : {Password, ConfPswd}) e->setEchoMode(QLineEdit::Password);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Password, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(ConfPswd, 1, 1);

  AESCB = new QCheckBox("Gebruik AES/Rijndael encryptie. ", this);
  AESCB->setObjectName("AESCB");
  grid->addWidget(AESCB, 2, 0, 1, 2);

  auto* strength = new QHBoxLayout;
  PaintBox1 = new TStrengthBar(this);
  PaintBox1->setObjectName("PaintBox1");
  ScoreLabel = new QLabel("0", this);
  ScoreLabel->setObjectName("ScoreLabel");
  // Room for three digits from the start, so that the window does not change width as the score
  // grows from "0" to "100".
  ScoreLabel->setMinimumWidth(ScoreLabel->fontMetrics().horizontalAdvance("100") + 4);
  strength->addWidget(PaintBox1);
  strength->addWidget(ScoreLabel);
  strength->addStretch();
  grid->addLayout(strength, 3, 1);

  Label3 = new QLabel("Wachtwoord tips:", this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  Label4->setWordWrap(true);
  Label4->setMinimumWidth(300);
  grid->addWidget(Label3, 4, 0, Qt::AlignTop);
  grid->addWidget(Label4, 4, 1);
  CLlabel = new QLabel("Caps lock staat aan", this);
  CLlabel->setObjectName("CLlabel");
  grid->addWidget(CLlabel, 5, 1);

  auto* buttons = new QHBoxLayout;
  NoPWBut = new QPushButton("&Geen wachtwoord", this);
  NoPWBut->setObjectName("NoPWBut");
  OKBut = new QPushButton("&OK", this);
  OKBut->setObjectName("OKBut");
  CancelBut = new QPushButton("&Annuleren", this);
  CancelBut->setObjectName("CancelBut");
  // A QDialog lets Enter press an auto-default button; with this off, Enter does not choose one of
  // the three by accident.
  for (QPushButton* b : {NoPWBut, OKBut, CancelBut}) b->setAutoDefault(false);
  buttons->addWidget(NoPWBut);
  buttons->addStretch();
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Password, &QLineEdit::textChanged, this, [this]() { PasswordChange(); });
  connect(AESCB, &QCheckBox::toggled, this, [this]() { AESCBClick(); });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKBtnClick(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(NoPWBut, &QPushButton::clicked, this, [this]() { NoPWButClick(); });
  // Hidden, the choice asks nothing.
  AESCB->setChecked(aes);

  // FormCreate
  Accepted = false;
  // Needed although AESCBClick also does it: setChecked emits toggled only on a change, so with
  // `aes` false that handler has not run yet.
  UpdateTips();
  CLlabel->setVisible(IsCapsLockOn());

  // Last, once every member is set: no filter sees the window half-built.
  Password->installEventFilter(this);
  ConfPswd->installEventFilter(this);
}

void TPasswordDlg1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Centred on the window that asks.
  if (QWidget* owner = parentWidget()) {
    adjustSize();
    move(owner->window()->geometry().center() - rect().center());
  }
  Password->setFocus();
}

void TPasswordDlg1::UpdateTips() {
  const bool aes = AESCB->isChecked();
  Label4->setText(QStr(std::string("Gebruik minstens 1 letter") + (aes ? ", 1 hoofdletter" : "") +
                       ", 1 getal en 1 symbool. Maak het wachtwoord minstens 6 tekens lang. Scores boven de 50 "
                       "zijn goed."));
}

// Without AES the text goes through PasswordInCapitals before it is scored, so the same text can
// score differently after the box is toggled. That is why AESCBClick calls this too.
void TPasswordDlg1::PasswordChange() {
  const std::string typed = StdStr(Password->text());
  Score = PasswordStrengthScore(AESCB->isChecked() ? typed : PasswordInCapitals(typed));
  ScoreLabel->setText(QString::number(Score));
  PaintBox1->SetScore(Score);
}

// Runs on every change of the box, by the user or by code. The question is asked only when the box
// is ticked in a visible window; a refusal unticks it again and the method goes on as for an
// unticked box, so length, tips and score fit the final choice.
void TPasswordDlg1::AESCBClick() {
  if (isVisible() && AESCB->isChecked() &&
      !AskConfirmation("Rijndael encryptie geeft een zeer sterke beveiliging. Echter als u het wachtwoord vergeet is "
                       "dit nooit meer te achterhalen. Ook niet voor de programmeur! Wilt u deze encryptie "
                       "activeren?")) {
    // Without the blocker, unticking would emit toggled and run this method a second time inside
    // itself.
    const QSignalBlocker block(AESCB);
    AESCB->setChecked(false);
  }
  // Counts code points, not QString's UTF-16 units: a character outside the basic plane, such as
  // an emoji, counts as 1 and not as 2.
  if (!AESCB->isChecked() && Password->text().toUcs4().size() > kMaxScramblerPasswordLength) {
    ShowWarning("Niet Rijndael encrypted wachtwoorden mogen maar 16 karakters lang zijn. Geef een nieuw wachtwoord "
                "op!");
    Password->clear();
    ConfPswd->clear();
  }
  UpdateTips();
  PasswordChange();
}

void TPasswordDlg1::OKBtnClick() {
  const TNewPasswordCheck check =
      CheckNewPassword(StdStr(Password->text()), StdStr(ConfPswd->text()), AESCB->isChecked(), bookFileName_);
  if (check == TNewPasswordCheck::Accepted) {
    // Inside this class the bare name is the member, which hides QDialog's own Accepted; Ask reads
    // this flag, not the result of exec.
    Accepted = true;
    accept();
    return;
  }
  // A password too long for the scheme stays, for AES to be chosen or the password mended.
  if (check != TNewPasswordCheck::TooLong) {
    Password->clear();
    ConfPswd->clear();
  }
  Password->setFocus();
}

void TPasswordDlg1::NoPWButClick() {
  Accepted = true;
  // Set before the box is unticked: that runs AESCBClick, whose length test would otherwise see a
  // long password typed for AES, give the warning and clear both fields.
  Password->setText(kGeenWachtwoord);
  AESCB->setChecked(false);
  accept();
}

// Both accept and reject end here, so the text is also filled in on Cancel; that has no effect in
// Ask, which returns before reading it when the flag is false.
void TPasswordDlg1::done(int result) {
  // FormClose: an empty password means no password.
  if (Password->text().isEmpty()) Password->setText(kGeenWachtwoord);
  QDialog::done(result);
}

bool TPasswordDlg1::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Password || watched == ConfPswd) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter walks on as Tab does, from the password to its confirmation and then to the AES box,
      // so it never closes the window from these fields.
      focusNextChild();
      return true;
    }
    NoteCapsLockFromKey(*key);
  } else if ((watched == Password || watched == ConfPswd) && event->type() == QEvent::KeyRelease) {
    CLlabel->setVisible(IsCapsLockOn());
  }
  return QDialog::eventFilter(watched, event);
}

// On a cancelled window both `aes` and `password` keep the caller's values.
bool TPasswordDlg1::Ask(bool& aes, std::string& password, const std::string& bookFileName, QWidget* owner) {
  TPasswordDlg1 dlg(bookFileName, aes, owner);
  dlg.exec();
  if (!dlg.Accepted) return false;
  aes = dlg.AESCB->isChecked();
  password = StdStr(dlg.Password->text());
  return true;
}

}  // namespace kv
