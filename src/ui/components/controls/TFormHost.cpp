/*
 * Holds the one pointer through which windows reach the program, and turns F1 into a help request.
 * Installing a host also puts the key filter on the application; the filter calls ShowWindowHelp,
 * which looks up the help context and passes it to the current host.
 */
#include "ui/components/controls/TFormHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "engine/platform/KVWinUtil.h"

namespace kv {

namespace {
TFormHost fallbackHost;
// Not owned: the host must outlive its installation or be replaced by nullptr first.
TFormHost* installedHost = nullptr;

// F1 wherever it is pressed: the key reaches the focused control, an open menu or the window
// first, and this filter sees it there before anything in the window does.
class THelpKeyFilter final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !installedHost) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored, but F1 with Shift, Ctrl or Alt passes on untouched.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // A held key opens the help once; its repeats are swallowed.
    if (!key->isAutoRepeat()) ShowWindowHelp(widget);
    return true;
  }
};

void InstallHelpKey() {
  static THelpKeyFilter* filter = nullptr;
  // Without an application object nothing is created, so a later call can still install the
  // filter.
  if (filter || !qApp) return;
  filter = new THelpKeyFilter;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}
}  // namespace

std::string TFormHost::ChartSettingsFolder() const {
  return GetSpecialFolder(TSpecialFolder::AppData) + "/Kasvolo/";
}

void InstallFormHost(TFormHost* host) {
  installedHost = host;
  if (host) InstallHelpKey();
}

TFormHost& FormHost() { return installedHost ? *installedHost : fallbackHost; }

void SetHelpContext(QWidget* window, int context) {
  if (window) window->setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QWidget* widget) {
  // A missing property reads as 0, so the search climbs on past widgets without a positive number.
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (const int context = w->property(kHelpContextProperty).toInt(); context > 0) return context;
  return 0;
}

void ShowWindowHelp(const QWidget* widget) {
  if (const int context = HelpContextOf(widget); context > 0) FormHost().ShowHelp(context);
}

}  // namespace kv
