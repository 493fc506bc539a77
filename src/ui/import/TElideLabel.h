// A one-line label of the import window that shows as much of its text as fits, ending in "…",
// and never asks the window for more width than a short text needs: a long status text, file
// name or folder would otherwise widen the window past the edge of the screen.
#pragma once

#include <QLabel>

namespace kv {

class TElideLabel : public QLabel {
public:
  explicit TElideLabel(const QString& text = QString(), QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv
