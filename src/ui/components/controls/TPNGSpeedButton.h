// A flat button showing one picture of a PNG image list, with a second picture for a dark
// style; used in ribbons and in the button bars of many windows.
#pragma once

#include <QImage>

#include "ui/components/controls/RibMenus.h"
#include "ui/components/controls/THoverButton.h"

namespace kv {

class TPNGImageList_GrayDisable;

class TPNGSpeedButton : public THoverButton {
  Q_OBJECT

public:
  explicit TPNGSpeedButton(QWidget* parent = nullptr);
  ~TPNGSpeedButton() override;

  const TPNGImageList_GrayDisable* Imagelist_PNG() const { return list_; }
  void SetImagelist_PNG(const TPNGImageList_GrayDisable* list);
  int Imageindex() const { return index_; }
  void SetImageindex(int index);
  int ImageindexDarkMode() const { return darkIndex_; }
  void SetImageindexDarkMode(int index);
  bool DarkMode() const { return dark_; }
  void SetDarkMode(bool on);

  // The index in use: the dark one when the dark mode is on and it is set.
  int IndexInUse() const { return dark_ && darkIndex_ != -1 ? darkIndex_ : index_; }
  // The picture drawn over the button: the image on the button face, or null.
  const QImage& Bitmap() const { return bitmap_; }

  TRibTheme Theme;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void Rebuild();

  const TPNGImageList_GrayDisable* list_ = nullptr;
  int index_ = -1;
  int darkIndex_ = -1;
  bool dark_ = false;
  QImage bitmap_;
};

// Sets the dark mode of every such button the form holds.
void SetDarkModeButtons(QWidget* form, bool on);

}  // namespace kv
