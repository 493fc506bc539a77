// An image list whose disabled images are drawn grey: the pictures of ribbon buttons, menus,
// the quick-access toolbar and the buttons of many windows. All images of a list have one size.
#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <vector>

class QPainter;

namespace kv {

class TPNGImageList_GrayDisable : public QObject {
  Q_OBJECT

public:
  explicit TPNGImageList_GrayDisable(QObject* owner = nullptr);  // 32 x 32, 32-bit colour

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changing the size empties the list, as the platform's image lists do.
  void SetSize(int width, int height);
  // 32 (alpha) or a lower depth, whose disabled images the platform's style draws.
  int ColorDepth() const { return depth_; }
  void SetColorDepth(int bits) { depth_ = bits; }

  int Count() const { return static_cast<int>(images_.size()); }
  // Adds an image (scaled to the list's size when it differs); returns its index.
  int Add(const QImage& image);
  // Adds the image `draw` makes, drawn when the list is first asked for it (a list of many
  // pictures of which a window shows a few); returns its index.
  int AddDrawn(std::function<QImage()> draw);
  void Clear() {
    images_.clear();
    toDraw_.clear();
  }
  const QImage& Image(int index) const;

  // The image as drawn in the enabled or disabled state; a null image for an index outside
  // the list.
  QImage Rendered(int index, bool enabled) const;
  void Draw(QPainter& p, int x, int y, int index, bool enabled) const;

private:
  int width_ = 32;
  int height_ = 32;
  int depth_ = 32;
  QImage Fitted(const QImage& image) const;

  mutable std::vector<QImage> images_;
  // Per index, what draws an image not drawn yet; empty once it is.
  mutable std::vector<std::function<QImage()>> toDraw_;
};

}  // namespace kv
