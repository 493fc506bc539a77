#include "ui/components/controls/TKZStandaardForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/components/controls/LargeWindow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/WindowFit.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace {

constexpr int kBottomPanelHeight = 36;

// A drop-down list that is open: Escape only closes the list.
bool IsDroppedDown(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->view() && combo->view()->isVisible();
    if (w->isWindow()) break;
  }
  return false;
}

}  // namespace

// Watches the window, not its controls, and is no part of the window: a derived window's code
// never runs from here. The window's first showing comes after every constructor is done.
class TFormBuiltWatch : public QObject {
public:
  explicit TFormBuiltWatch(TKZStandaardForm* form) : QObject(form), form_(form) { form->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && event->type() == QEvent::Show) form_->InstallFilters();
    return false;
  }

private:
  TKZStandaardForm* form_;
};

TKZStandaardForm::TKZStandaardForm(QWidget* owner, int tag) : QDialog(owner), tag_(tag) {
  setFont(QFont(QtFontFamily("Tahoma"), 8));
  resize(369, 293);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  clientArea_ = Named<QWidget>(this, "ClientArea");
  clientLayout_ = new QVBoxLayout(clientArea_);
  layout->addWidget(clientArea_, 1);

  StdFormBottomPanel = Named<QWidget>(this, "StdFormBottomPanel");
  StdFormBottomPanel->setFixedHeight(kBottomPanelHeight);
  SetBold(StdFormBottomPanel);
  Image1 = Named<QLabel>(StdFormBottomPanel, "Image1");
  Image1->setScaledContents(true);
  Image1->lower();
  bottomLayout_ = new QHBoxLayout(StdFormBottomPanel);
  bottomLayout_->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(StdFormBottomPanel);
  // The window's own filter waits for its first showing: an application-wide filter installed
  // here would hand the events of a derived constructor to a derived eventFilter whose members
  // are not set yet.
  builtWatch_ = new TFormBuiltWatch(this);
}

TKZStandaardForm::~TKZStandaardForm() {
  if (filtersInstalled_) qApp->removeEventFilter(this);
  // A window that never showed has no placement of its own, and its work record was never
  // filled from the table: writing it would store the size it was made with and wipe the
  // values it remembered.
  if (shown_) FormHost().WriteFormData(this, tag_, FormDataBuf);
  FormHost().FormReleased(this);
}

void TKZStandaardForm::InstallFilters() {
  if (filtersInstalled_) return;
  filtersInstalled_ = true;
  removeEventFilter(builtWatch_);
  // Keys reach the window before its controls see them. The application-wide filter hands the
  // window every event of every control, once: a control given a filter of the window's own
  // besides would hand each event over twice (a key acting twice, a field's check asking twice).
  qApp->installEventFilter(this);
  // The bar's first size came before its filter: draw it now.
  StdFormBottomPanelResize();
}

void TKZStandaardForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  shown_ = true;
  FormShow();
  // What the window filled in while it showed may need more room than it had when its place was
  // chosen: a dialog grows to hold it. Every window stays on the screen, its frame included.
  if (!IsLargeWindow(this)) {
    const QSize content = ContentSize(this);
    if (width() < content.width() || height() < content.height()) resize(size().expandedTo(content));
  }
  KeepOnScreen(this);
  KeepOnScreenOnceFramed(this);
}

void TKZStandaardForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormHost().FormReleased(this);
}

void TKZStandaardForm::FormShow() {
  FormHost().FormShown(this);
  FormHost().ReadFormData(this, tag_, FormDataBuf);
}

void TKZStandaardForm::keyPressEvent(QKeyEvent* event) {
  // Escape closes on its release, and only when nothing in the window needed it.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TKZStandaardForm::InThisWindow(QObject* watched) const {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return false;
  // Every key goes first to the focused control; the steps up to its parents are the same key.
  QWidget* first = QApplication::focusWidget();
  if (!first || first->window() != this) first = const_cast<TKZStandaardForm*>(this);
  return w == first;
}

bool TKZStandaardForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == StdFormBottomPanel) StdFormBottomPanelResize();
      break;
    case QEvent::ToolTip: {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->window() == this && !FormHost().ShowHints()) return true;
      break;
    }
    case QEvent::KeyPress:
      if (InThisWindow(watched)) {
        keyHandled_ = false;
        FormKeyDown(static_cast<QKeyEvent*>(event));
        if (keyHandled_) {
          keyHandled_ = false;
          return true;
        }
      }
      break;
    case QEvent::KeyRelease:
      if (InThisWindow(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool closes = key->key() == Qt::Key_Escape && escapePending_ && CloseOnEscape && !key->isAutoRepeat();
        FormKeyUp(key);
        if (closes) return true;
      }
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void TKZStandaardForm::FormKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return;
  QWidget* focus = QApplication::focusWidget();
  escapePending_ = focus && focus->window() == this && !IsDroppedDown(focus);
}

void TKZStandaardForm::FormKeyUp(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  switch (event->key()) {
    case Qt::Key_Escape:
      if (escapePending_ && CloseOnEscape) reject();
      break;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F12: FormHost().FunctionKey(event->key(), event->modifiers() & Qt::ShiftModifier); break;
    default: break;
  }
  escapePending_ = false;
}

void TKZStandaardForm::StdFormBottomPanelResize() {
  Image1->setGeometry(StdFormBottomPanel->rect());
  const QSize size = StdFormBottomPanel->size();
  if (size.isEmpty()) return;
  QImage picture(size, QImage::Format_RGB32);
  if (FormHost().PaintBottomBar(picture, tag_)) Image1->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace kv
