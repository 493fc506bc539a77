// The base form of almost every dialog: the same keys everywhere (Escape closes, F5 the file
// manager, F6 the calculator, F7 the calendar, Shift+F7 the date calculator, F12 the notes),
// the bottom bar with the ribbon gradient, the floating tool windows shown again beside it,
// and its placement remembered per window number in the open book.
#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

#include "engine/components/controls/KZFormData.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace kv {

class TKZStandaardForm : public QDialog {
  Q_OBJECT
public:
  // `tag`: the window number 1..100 under which the placement is kept; 0 keeps none.
  explicit TKZStandaardForm(QWidget* owner = nullptr, int tag = 0);
  ~TKZStandaardForm() override;

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // Whether the window's event filters are in place: from its first showing on.
  bool FiltersInstalled() const { return filtersInstalled_; }

  // Escape closes the window (a window may switch it off).
  bool CloseOnEscape = true;
  // Escape went down while nothing in the window needed it.
  bool EscapePending() const { return escapePending_; }

  // The window's remembered values: its placement-table entry while it is shown.
  TFormDataEntry FormDataBuf{};

  // Where a window puts its controls: the client area above the bottom bar, and the bar.
  QWidget* ClientArea() const { return clientArea_; }
  QVBoxLayout* ClientLayout() const { return clientLayout_; }
  QWidget* StdFormBottomPanel = nullptr;
  QLabel* Image1 = nullptr;
  QHBoxLayout* BottomLayout() const { return bottomLayout_; }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The handlers a derived window may extend (calling these first).
  virtual void FormShow();
  virtual void FormKeyDown(QKeyEvent* event);
  virtual void FormKeyUp(QKeyEvent* event);
  // Called by a FormKeyDown that acted on the key: the key then reaches no control, and it does
  // not travel on to the controls' parents, where the window would see it once more.
  void KeyHandled() { keyHandled_ = true; }
  void StdFormBottomPanelResize();

private:
  friend class TFormBuiltWatch;
  bool InThisWindow(QObject* watched) const;
  void InstallFilters();

  int tag_ = 0;
  bool escapePending_ = false;
  bool keyHandled_ = false;
  QWidget* clientArea_ = nullptr;
  QVBoxLayout* clientLayout_ = nullptr;
  QHBoxLayout* bottomLayout_ = nullptr;
  bool filtersInstalled_ = false;
  bool shown_ = false;  // the window showed at least once
  QObject* builtWatch_ = nullptr;
};

}  // namespace kv
