/*
 * Keeps pictures of one size and hands them out in an enabled or a grey disabled look. An image is
 * added ready made, or as a function that Image() runs on the first request. images_ and toDraw_
 * run parallel by index, so a change to one needs the same change to the other. Draw() goes
 * through Rendered(), which goes through Image(), so painting too can trigger the late drawing.
 */
#include "ui/components/controls/TPNGImageList_GrayDisable.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace kv {

TPNGImageList_GrayDisable::TPNGImageList_GrayDisable(QObject* owner) : QObject(owner) {}

void TPNGImageList_GrayDisable::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Clear();
}

QImage TPNGImageList_GrayDisable::Fitted(const QImage& image) const {
  QImage img = image.convertToFormat(QImage::Format_ARGB32);
  if (img.width() != width_ || img.height() != height_)
    img = img.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return img;
}

int TPNGImageList_GrayDisable::Add(const QImage& image) {
  images_.push_back(Fitted(image));
  toDraw_.emplace_back();
  return Count() - 1;
}

int TPNGImageList_GrayDisable::AddDrawn(std::function<QImage()> draw) {
  images_.emplace_back();
  toDraw_.push_back(std::move(draw));
  return Count() - 1;
}

const QImage& TPNGImageList_GrayDisable::Image(int index) const {
  const auto i = static_cast<std::size_t>(index);
  // at() throws for an index outside the list, negative ones too, as the cast makes them huge. The
  // function is dropped only after its picture is stored, so one that throws is tried again at the
  // next request.
  if (std::function<QImage()>& draw = toDraw_.at(i)) {
    images_[i] = Fitted(draw());
    draw = nullptr;
  }
  return images_[i];
}

QImage TPNGImageList_GrayDisable::Rendered(int index, bool enabled) const {
  if (index < 0 || index >= Count()) return {};
  const QImage& img = Image(index);
  if (enabled) return img;
  if (depth_ == 32) {
    // Saturated away: every pixel its grey value, the alpha kept.
    QImage gray = img.copy();
    for (int y = 0; y < gray.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
      for (int x = 0; x < gray.width(); ++x) {
        // qGray weighs red, green and blue 11, 16 and 5 out of 32: opaque red (255, 0, 0) gives
        // 255 * 11 / 32 = 87.
        const int g = qGray(line[x]);
        line[x] = qRgba(g, g, g, qAlpha(line[x]));
      }
    }
    return gray;
  }
  QStyleOption opt;
  opt.palette = QApplication::palette();
  return QApplication::style()
      ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(img), &opt)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

void TPNGImageList_GrayDisable::Draw(QPainter& p, int x, int y, int index, bool enabled) const {
  const QImage img = Rendered(index, enabled);
  if (!img.isNull()) p.drawImage(x, y, img);
}

}  // namespace kv
