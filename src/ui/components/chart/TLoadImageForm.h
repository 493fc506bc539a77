// "Afbeeldingen": opens one picture file and shows it, at its own size in a scroll box or
// reduced into the window; "&Importeren naar bitmaps" makes a reduced copy for the worksheet
// buttons ("Maak Bitmap").
#pragma once

#include <QImage>
#include <string>

#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kv {

// What the window is opened for, given when it is made.
struct TLoadImageUse {
  std::string OpenFolder;     // where the open dialog starts; "" its own choice
  std::string PictureFolder;  // where "Maak Bitmap" saves its copies
  bool Import = true;         // "&Importeren naar bitmaps" is offered
  bool ImportInfo = false;    // the panel that tells how to import shows above the picture
};

class TLoadImageForm : public TKZStandaardForm {
  Q_OBJECT
public:
  explicit TLoadImageForm(QWidget* owner = nullptr, TLoadImageUse use = {});

  QScrollArea* ScrollBox1;
  QLabel* Image2;
  QLabel* ImpInfoPanel;
  QCheckBox* CheckBox1;  // "&Verkleinen"
  QPushButton* ImpBut;
  QPushButton* OKBut;
  QFileDialog* OpenDialog1;
  std::string ImageFileName;

  // Loads and shows the picture; false (after the warning) when it cannot be read.
  bool ShowPicture(const std::string& fileName);
  const QImage& Picture() const { return picture_; }

protected:
  void FormShow() override;
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void OpenPicture();
  void ApplyReduce();
  const std::string pictureFolder_;
  QImage picture_;
  bool stretch_ = false;
};

// Reads a picture file: bitmaps, JPEG, GIF, PNG, and SVG (also under the metafile extensions
// EMF and WMF, which is how this program writes vector pictures). A null image when it fails.
QImage LoadPictureFile(const std::string& fileName);

}  // namespace kv
