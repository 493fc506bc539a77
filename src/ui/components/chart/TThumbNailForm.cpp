// "Maak Bitmap" (see TThumbNailForm.h).
#include "ui/components/chart/TThumbNailForm.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "engine/components/chart/KVImageSizes.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

namespace kv {

// Only stores the picture and builds the controls; the reduced copy is made by FitPicture, which
// runs on show and on each resize.
TThumbNailForm::TThumbNailForm(QImage source, std::string pictureFolder, QWidget* owner)
    : TKZStandaardForm(owner, 0), source_(std::move(source)), pictureFolder_(std::move(pictureFolder)) {
  setWindowTitle(QStringLiteral("Maak Bitmap"));
  setObjectName(QStringLiteral("ThumbNailForm"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Panel1 = Named<QWidget>(ClientArea(), "Panel1");
  auto* pl = new QHBoxLayout(Panel1);
  pl->addWidget(new QLabel(
      QStringLiteral("Schaal het plaatje door de grootte van het venster te veranderen en klik op bewaar."), Panel1), 1);
  pl->addWidget(new QLabel(QStringLiteral("Breedte:"), Panel1));
  BrLabel = Named<QLabel>(Panel1, "BrLabel");
  pl->addWidget(BrLabel);
  pl->addWidget(new QLabel(QStringLiteral("Hoogte:"), Panel1));
  HLabel = Named<QLabel>(Panel1, "HLabel");
  pl->addWidget(HLabel);
  Image2 = Named<QLabel>(ClientArea(), "Image2");
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // FitPicture measures this label and then gives it a pixmap. Without the tiny minimum and the
  // Ignored policy the label would ask for at least the pixmap's size, and the window could not be
  // made smaller again.
  Image2->setMinimumSize(1, 1);
  Image2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  ClientLayout()->addWidget(Panel1);
  ClientLayout()->addWidget(Image2, 1);
  CancelBut = Named<QPushButton>(this, "CancelBut", QStringLiteral("&Annuleren"));
  OKBut = Named<QPushButton>(this, "OKBut", QStringLiteral("&Bewaren"));
  AddBottomButtons(*this, {CancelBut, OKBut});
  SaveDialog1 = new QFileDialog(this, QStringLiteral("Bewaar als Bitmap"));
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setNameFilter(QStringLiteral("Bitmap (*.bmp) (*.bmp)"));
  // Added to a name typed without an extension: "grafiek" is saved as "grafiek.BMP".
  SaveDialog1->setDefaultSuffix(QStringLiteral("BMP"));
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(OKBut, &QPushButton::clicked, this, &TThumbNailForm::Save);
  resize(420, 360);
}

// Fits once on show as well, so that bitmap_ and the two size labels are filled even if the user
// never resizes the window.
void TThumbNailForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  FitPicture();
}

void TThumbNailForm::resizeEvent(QResizeEvent* event) {
  TKZStandaardForm::resizeEvent(event);
  FitPicture();
}

// Scales from source_ each time and not from the last bitmap_, so repeated resizing does not add
// up loss of quality. With a null source, bitmap_ stays null and both size labels stay empty.
void TThumbNailForm::FitPicture() {
  if (source_.isNull()) return;
  const TSize size =
      ThumbnailSize(source_.width(), source_.height(), Image2->height(), Image2->width());
  // An area too small for a picture keeps the previous bitmap_ and its labels, so they still agree
  // with each other.
  if (size.Width <= 0 || size.Height <= 0) return;
  bitmap_ = QImage(size.Width, size.Height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and RGB32 has no transparency: white shows wherever the
  // source is see-through.
  bitmap_.fill(Qt::white);
  {
    // The inner block ends the painter before bitmap_ is turned into a pixmap.
    QPainter p(&bitmap_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, size.Width, size.Height), source_);
  }
  Image2->setPixmap(QPixmap::fromImage(bitmap_));
  BrLabel->setText(QString::number(size.Width));
  HLabel->setText(QString::number(size.Height));
}

// Writes bitmap_ as last fitted, so the file has the size in the labels: 300 and 200 give a bitmap
// of 300 by 200 pixels. The folder is set anew before the dialog opens.
void TThumbNailForm::Save() {
  SaveDialog1->setDirectory(QString::fromStdString(pictureFolder_));
  if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
    bitmap_.convertToFormat(QImage::Format_RGB888).save(SaveDialog1->selectedFiles().first(), "BMP");
  // The window closes with OK, also when the save dialog was cancelled.
  accept();
}

}  // namespace kv
