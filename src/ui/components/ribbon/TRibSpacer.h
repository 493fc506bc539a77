// The vertical separator line between groups of buttons inside a ribbon panel, drawn in the
// panel's colours.
#pragma once

#include <QWidget>

#include "engine/platform/KVColors.h"

namespace kv {

class TRibSpacer : public QWidget {
  Q_OBJECT

public:
  explicit TRibSpacer(QWidget* parent = nullptr);  // 3 x 70 at top 3
  TColor BackgroundColorTop() const { return top_; }
  TColor BackgroundColorBottom() const { return bottom_; }
  void SetBackgroundColors(TColor top, TColor bottom);
  // What the spacer shows, as a picture of its size.
  QImage Render() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TColor top_ = clWhite;
  TColor bottom_ = clBtnFace;
};

}  // namespace kv
