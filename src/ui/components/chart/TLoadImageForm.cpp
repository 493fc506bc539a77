// "Afbeeldingen" (see TLoadImageForm.h).
#include "ui/components/chart/TLoadImageForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <utility>

#include "engine/components/chart/KVImageSizes.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TThumbNailForm.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/LargeWindow.h"

namespace kv {

// Shows a picture file chosen by the user, at its own size with scroll bars or fitted into the
// window. OpenPicture hands the chosen name to ShowPicture, which loads it here: first with Qt's
// image reader, then as SVG, drawn on white at its default size or 640 by 480. The full-size
// result stays in picture_, and ApplyReduce makes the label's pixmap from it again after a load, a
// toggle of the check box or a resize. A file that neither reader takes gives a null image.
QImage LoadPictureFile(const std::string& fileName) {
  const QString name = QString::fromStdString(fileName);
  QImageReader reader(name);
  QImage image = reader.read();
  if (!image.isNull()) return image;
  QSvgRenderer svg(name);
  if (!svg.isValid()) return {};
  const QSize size = svg.defaultSize().isValid() ? svg.defaultSize() : QSize(640, 480);
  image = QImage(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  svg.render(&p);
  return image;
}

TLoadImageForm::TLoadImageForm(QWidget* owner, TLoadImageUse use)
    : TKZStandaardForm(owner, 22), pictureFolder_(std::move(use.PictureFolder)) {
  MarkLargeWindow(this);
  setWindowTitle(QStringLiteral("Afbeeldingen"));
  setObjectName(QStringLiteral("LoadImageForm"));
  setProperty("HelpContext", 3440);
  ImpInfoPanel = Named<QLabel>(
      ClientArea(), "ImpInfoPanel",
      QStringLiteral("Open de afbeelding die u wilt importeren en klik op \"Importeer naar bitmaps\"."));
  ImpInfoPanel->setVisible(use.ImportInfo);
  ScrollBox1 = Named<QScrollArea>(ClientArea(), "ScrollBox1");
  Image2 = WithName(new QLabel, "Image2");
  ScrollBox1->setWidget(Image2);
  ClientLayout()->addWidget(ImpInfoPanel);
  ClientLayout()->addWidget(ScrollBox1, 1);
  CheckBox1 = Named<QCheckBox>(this, "CheckBox1", QStringLiteral("&Verkleinen"));
  ImpBut = Named<QPushButton>(this, "ImpBut", QStringLiteral("&Importeren naar bitmaps"));
  if (!use.Import) ImpBut->hide();
  OKBut = Named<QPushButton>(this, "OKBut", QStringLiteral("&Afbeelding openen"));
  BottomLayout()->addWidget(CheckBox1);
  AddBottomButtons(*this, {ImpBut, OKBut});
  OpenDialog1 = WithName(new QFileDialog(this, QStringLiteral("Open afbeelding")), "OpenDialog1");
  OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  OpenDialog1->setNameFilters({"Alle (bmp, jpg, gif, png, emf, wmf, svg) (*.bmp *.jpg *.gif *.emf *.wmf *.png *.svg)",
                               "Bitmaps (*.bmp) (*.bmp)", "JPG (*.jpg) (*.jpg)", "GIF (*.gif) (*.gif)",
                               "Enhanced Meta File (*.emf) (*.emf)", "Windows Meta File (*.wmf) (*.wmf)",
                               "PNG (*.png) (*.png)", "SVG (*.svg) (*.svg)"});
  if (!use.OpenFolder.empty()) OpenDialog1->setDirectory(QString::fromStdString(use.OpenFolder));
  connect(OKBut, &QPushButton::clicked, this, &TLoadImageForm::OpenPicture);
  connect(CheckBox1, &QCheckBox::toggled, this, &TLoadImageForm::ApplyReduce);
  // Without a loaded picture the click does nothing. The thumbnail window is modal and gets the
  // full-size picture_, not the reduced pixmap on the label.
  connect(ImpBut, &QPushButton::clicked, this, [this]() {
    if (picture_.isNull()) return;
    TThumbNailForm form(picture_, pictureFolder_, this);
    form.exec();
  });
}

void TLoadImageForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  // Signals are blocked so that restoring the remembered state does not run ApplyReduce through
  // the toggled connection.
  const bool was = CheckBox1->blockSignals(true);
  // The choice is kept as a 16-bit number, low byte first, and just the value 1 sets the box:
  // bytes 1 and 0 give 1, while 1 and 1 would give 257 and leave it clear.
  CheckBox1->setChecked((FormDataBuf[17] | (FormDataBuf[18] << 8)) == 1);
  CheckBox1->blockSignals(was);
  // The open dialog comes at once, as "&Afbeelding openen" does.
  QMetaObject::invokeMethod(this, &TLoadImageForm::OpenPicture, Qt::QueuedConnection);
}

// Stores the check box for the next FormShow whatever the result is. The high byte is cleared too,
// because FormShow compares both bytes together with 1.
void TLoadImageForm::done(int result) {
  FormDataBuf[17] = CheckBox1->isChecked() ? 1 : 0;
  FormDataBuf[18] = 0;
  TKZStandaardForm::done(result);
}

void TLoadImageForm::OpenPicture() {
  if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
  const QString file = OpenDialog1->selectedFiles().first();
  // The next opening of the dialog then starts in the folder of this file.
  OpenDialog1->setDirectory(QFileInfo(file).absolutePath());
  ImageFileName = file.toStdString();
  ShowPicture(ImageFileName);
}

// On failure it returns before picture_, the title and stretch_ are touched, so the former picture
// stays on show.
bool TLoadImageForm::ShowPicture(const std::string& fileName) {
  const QImage image = LoadPictureFile(fileName);
  if (image.isNull()) {
    ShowWarning("Fout tijdens het openen van " + fileName);
    return false;
  }
  picture_ = image;
  setWindowTitle(QString::fromStdString(fileName));
  const QString ext = QFileInfo(QString::fromStdString(fileName)).suffix().toUpper();
  // Vector pictures are recognised by the extension alone, in either case, and have no fixed pixel
  // size to respect; ApplyReduce lets them fill the window.
  stretch_ = ext == "EMF" || ext == "WMF" || ext == "SVG";
  const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
  // The window's client area: the picture's area and the bottom panel.
  const QSize client = size();
  const TSize fit = ViewerClientSize(image.width(), image.height(), work.width(), work.height(),
                                     {client.width(), client.height()});
  if (fit.Width != client.width() || fit.Height != client.height()) resize(fit.Width, fit.Height);
  // Called directly as well, since an unchanged window size brings no resizeEvent to do it.
  ApplyReduce();
  return true;
}

void TLoadImageForm::ApplyReduce() {
  if (picture_.isNull()) return;
  if (CheckBox1->isChecked() || stretch_) {
    ScrollBox1->setWidgetResizable(true);
    const QSize area = ScrollBox1->viewport()->size();
    // Scaling starts from picture_ each time, so repeated resizing does not add up blur. In an
    // area of 400 by 400, a picture of 800 by 400 becomes 400 by 200 with the box checked; a
    // vector picture with the box clear is stretched to 400 by 400. A bitmap smaller than the area
    // is enlarged.
    Image2->setPixmap(QPixmap::fromImage(picture_.scaled(
        area, stretch_ && !CheckBox1->isChecked() ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
        Qt::SmoothTransformation)));
  } else {
    ScrollBox1->setWidgetResizable(false);
    Image2->setPixmap(QPixmap::fromImage(picture_));
    // With widgetResizable off the scroll area leaves the label's size alone, so the label must
    // take the pixmap's size itself for the scroll bars to fit.
    Image2->adjustSize();
  }
}

void TLoadImageForm::resizeEvent(QResizeEvent* event) {
  TKZStandaardForm::resizeEvent(event);
  ApplyReduce();
}

}  // namespace kv
