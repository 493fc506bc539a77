// A one-line label that shows as much of its text as fits, ending in "…", and never asks its
// window for more width than a short text needs: a long description, name, status text, file
// name or folder would otherwise widen the window past the edge of the screen. Where the text is
// cut and the label has no hint of its own, the whole text is its hint.
#pragma once

#include <QLabel>

namespace kv {

class TElideLabel : public QLabel {
public:
  explicit TElideLabel(const QString& text = QString(), QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  // Whether the label shows less than its whole text.
  bool Elided() const;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv
