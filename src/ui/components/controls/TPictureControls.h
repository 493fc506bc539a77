// The picture controls of the button editors: "Plaatje gebruiken", "Plaatje wijzigen",
// "Transparant" and the button that opens the picture window to import pictures, kept over
// one picture choice. The editor lays the four controls out and shows the choice in its
// preview when told.
#pragma once

#include <functional>
#include <string>

#include <QObject>

#include "engine/components/controls/KZPictureChoice.h"

class QCheckBox;
class QPushButton;
class QWidget;

namespace kv {

class TPictureControls : public QObject {
  Q_OBJECT
public:
  explicit TPictureControls(QWidget* parent);

  QCheckBox* PicCB = nullptr;
  QPushButton* ChangePicBut = nullptr;
  QCheckBox* TransBMPCB = nullptr;
  QPushButton* BMPimportBut = nullptr;

  void SetPictureFolder(const std::string& folder) { pictureFolder_ = folder; }
  const std::string& PictureFolder() const { return pictureFolder_; }

  // Shows a choice (no handler runs).
  void Show(const TPictureChoice& choice);
  const TPictureChoice& Choice() const { return choice_; }
  // The chosen picture's file with its folder; "" when none is used.
  std::string PictureFile() const;
  // The controls follow the editor's look group: enabled with it, and the picture's own
  // controls only while the picture is used.
  void SetLookEnabled(bool enabled);

  // After the choice changed through the controls: the editor redraws its preview.
  std::function<void()> OnChanged;
  // The picture window with its import panel; without one the import button stays disabled.
  std::function<void()> ShowPictures;

  void PicCBClick();
  void ChangePicButClick();
  void TransBMPCBClick();

private:
  void UpdateControls();

  TPictureChoice choice_;
  std::string pictureFolder_;
  bool lookEnabled_ = true;
};

}  // namespace kv
