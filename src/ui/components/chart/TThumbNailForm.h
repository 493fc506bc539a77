// "Maak Bitmap": a reduced copy of the shown picture, sized by the window, saved as a bitmap
// in the program's picture folder for the worksheet buttons.
#pragma once

#include <QImage>
#include <string>

#include "ui/components/controls/TKZStandaardForm.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace kv {

class TThumbNailForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // A copy of `source` to be saved in `pictureFolder` (where the save dialog starts).
  TThumbNailForm(QImage source, std::string pictureFolder, QWidget* owner = nullptr);

  QLabel* Image2;
  QWidget* Panel1;
  QLabel* BrLabel;
  QLabel* HLabel;
  QPushButton* CancelBut;
  QPushButton* OKBut;
  QFileDialog* SaveDialog1;

  // The reduced copy as it is now.
  const QImage& Bitmap() const { return bitmap_; }
  // Fits the copy into the free area (what every resize does).
  void FitPicture();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void FormShow() override;

private:
  void Save();
  const QImage source_;
  const std::string pictureFolder_;
  QImage bitmap_;
};

}  // namespace kv
