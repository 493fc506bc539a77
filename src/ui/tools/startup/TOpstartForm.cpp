/*
 * Draws a frameless start-up window, takes the activation back when it loses it, and runs the
 * OpenStartupFile callback when it closes. A click on the picture and a typed key both end in
 * close, whether they reach the window itself or the event filter on its children. The flag
 * closing_ marks the first close, so that the callback runs once and changeEvent stops calling the
 * window back. The check box writes straight through the AutoOpenLastFile pointer, so that setting
 * must outlive the window.
 */
#include "ui/tools/startup/TOpstartForm.h"

#include <utility>

#include "ui/components/controls/NamedWidgets.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "engine/storage/KZProgramInfo.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/components/controls/KVKalenderQt.h"

namespace kv {

namespace {
constexpr int kWidth = 675;
constexpr int kHeight = 200;
}  // namespace

TOpstartForm::TOpstartForm(TOpstartInfo info, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), info_(std::move(info)) {
  setObjectName("OpstartForm");
  setWindowTitle("Kasvolo");
  // Qt deletes the window after an accepted close, so it must be created with new, and pointers to
  // it are no longer valid then.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);

  Image3 = Named<QLabel>(this, "Image3");
  // The picture covers the whole window and is created first, so that the labels and the box made
  // after it lie on top.
  Image3->setGeometry(rect());
  Image3->setScaledContents(true);
  Image3->setPixmap(QPixmap::fromImage(StartupPicture(size())));

  QFont bold(QtFontFamily("Tahoma"), 10);
  bold.setBold(true);
  Label1 = Named<QLabel>(this, "Label1");
  Label1->setFont(bold);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  QPalette black = Label1->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  Label1->setPalette(black);
  Label1->setGeometry(0, kHeight - 62, kWidth, 20);

  Label3 = Named<QLabel>(this, "Label3", "USB modus");
  Label3->setFont(bold);
  QPalette white = Label3->palette();
  white.setColor(QPalette::WindowText, Qt::white);  // on the dark top of the picture
  Label3->setPalette(white);
  // Sized to its text first, because the place at the right edge depends on its width: a label 80
  // wide lands at 675 - 80 - 8 = 587.
  Label3->adjustSize();
  Label3->move(kWidth - Label3->width() - 8, 6);
  Label3->hide();

  OpenLastFileCB = Named<QCheckBox>(this, "OpenLastFileCB");
  OpenLastFileCB->setGeometry(0, kHeight - 36, kWidth, 22);
  // This also fires when FillLastFileLine ticks the box, but then it writes back the value just
  // read. Without a last book the box was never ticked, so nothing fires and the setting is kept.
  connect(OpenLastFileCB, &QCheckBox::toggled, this, [this](bool on) {
    if (info_.AutoOpenLastFile) *info_.AutoOpenLastFile = on;
  });

  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));

  // Last, once every member is set: no filter sees the window half-built.
  Image3->installEventFilter(this);
  OpenLastFileCB->installEventFilter(this);
}

QImage TOpstartForm::StartupPicture(const QSize& size) {
  QImage picture(size, QImage::Format_RGB32);
  QPainter p(&picture);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
  g.setColorAt(0.55, QColor(0x9D, 0xC3, 0xE6));
  g.setColorAt(1, QColor(0xF2, 0xF7, 0xFC));
  // A new QImage has undefined pixels, so the gradient fills all of it before the name is drawn.
  p.fillRect(picture.rect(), g);
  QFont name(QtFontFamily("Arial"), 40);
  name.setBold(true);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 10, size.width(), size.height() / 2), Qt::AlignCenter, kProgramName);
  return picture;
}

void TOpstartForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimising, and
  // need no refill.
  if (!event->spontaneous()) FormShow();
}

void TOpstartForm::FormShow() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(info_.GradientColor1));
  setPalette(pal);
  Label1->setText(QString(AboutTitle) + " " + QStr(info_.ProgramVersion) + "    " + AboutLine);
  FillLastFileLine();
  Label3->setVisible(info_.NoRegistryMode);
}

void TOpstartForm::FillLastFileLine() {
  if (info_.LastBook.empty()) {
    OpenLastFileCB->setChecked(false);
    OpenLastFileCB->hide();
    return;
  }
  OpenLastFileCB->setChecked(info_.AutoOpenLastFile && *info_.AutoOpenLastFile);
  const QFontMetrics fm(font());
  constexpr int kBoxExtra = 25;
  QString caption = QStr("Open " + info_.LastBook);
  // With a width of 675 a caption of up to 625 pixels is shown in full. A wider one is cut to the
  // name after the last slash or backslash, so "Open /boeken/huis" becomes "Open huis".
  if (fm.horizontalAdvance(caption) + kBoxExtra > width() - kBoxExtra) {
    const std::size_t slash = info_.LastBook.find_last_of("/\\");
    caption = QStr("Open " + (slash == std::string::npos ? info_.LastBook : info_.LastBook.substr(slash + 1)));
  }
  OpenLastFileCB->setText(caption);
  const int boxWidth = fm.horizontalAdvance(caption) + kBoxExtra;
  // Centres the box on its caption: a text 200 wide makes a box of 225, placed at (675 - 225) / 2
  // = 225.
  OpenLastFileCB->setGeometry((width() - boxWidth) / 2, OpenLastFileCB->y(), boxWidth, OpenLastFileCB->height());
  OpenLastFileCB->show();
}

// True means the key was used up. Keys without text, such as Shift or the arrows, are left to the
// normal handling.
bool TOpstartForm::FormKeyPress(QKeyEvent* event) {
  // Keys that type a character close the window; a space on the box ticks it.
  if (event->text().isEmpty()) return false;
  if (event->key() == Qt::Key_Space && OpenLastFileCB->hasFocus()) return false;
  close();
  return true;
}

void TOpstartForm::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyPress(event)) QWidget::keyPressEvent(event);
}

bool TOpstartForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image3 && event->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  // A key press goes to the widget with the focus, so the box's keys are caught here first. A
  // false answer lets the box handle the key itself.
  if (watched == OpenLastFileCB && event->type() == QEvent::KeyPress)
    return FormKeyPress(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void TOpstartForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // While it is shown the window stays in front.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !closing_ &&
      !QApplication::activeModalWidget()) {
    // Waits for the event loop, since the change of activation is still going on. The state is
    // tested again because a close may have come in between, and the timer is dropped if the
    // window is deleted first.
    QTimer::singleShot(0, this, [this]() {
      if (isVisible() && !closing_) activateWindow();
    });
  }
}

void TOpstartForm::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // Set before the callback runs, so that a second close arriving during it takes the early exit
  // above and does not start the opening again.
  closing_ = true;
  hide();
  event->accept();
  // Runs inside the close event, with the window hidden but not yet deleted, so info_ is still
  // there to call from.
  if (info_.OpenStartupFile) info_.OpenStartupFile();
}

}  // namespace kv
