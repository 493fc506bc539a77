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
  explicit TThumbNailForm(QWidget* owner = nullptr);

  QLabel* Image2;
  QWidget* Panel1;
  QLabel* BrLabel;
  QLabel* HLabel;
  QPushButton* CancelBut;
  QPushButton* OKBut;
  QFileDialog* SaveDialog1;
  const QImage* SourcePicture = nullptr;  // the opener's picture, not owned
  std::string PictureFolder;

  // The reduced copy as it is now.
  const QImage& Bitmap() const { return bitmap_; }
  // Fits the copy into the free area (what every resize does).
  void FitPicture();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void FormShow() override;

private:
  void Save();
  QImage bitmap_;
};

}  // namespace kv
