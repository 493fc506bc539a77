/*
 * Turns plain arguments or table rows into QActions that the window owns, and puts them on ribbon
 * panels as buttons. The different ways of making a command meet in NewAction, which sets the
 * texts, shortcut and fold-back and adds the action to the window. The flags are read at that
 * moment, so changing them later leaves existing commands as they were. The ribbon is reached
 * through a reference to the window's own pointer, so it may be made after the commands.
 */
#include "ui/components/ribbon/TRibbonCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWidget>
#include <map>

#include "ui/components/controls/RibActions.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"

namespace kv {

QAction* TRibbonCommands::MakeAction(const char* name, const QString& caption, const char* tip, const char* key) {
  return NewAction(name, caption, tip, key, CaptionHeadsTip ? caption : QString());
}

QAction* TRibbonCommands::MakeAction(const char* name, const QString& caption, const char* tip, int image,
                                     const char* key) {
  QAction* a = MakeAction(name, caption, tip, key);
  if (image >= 0) SetActionImageIndex(a, image);
  return a;
}

QAction* TRibbonCommands::MakeCommand(const char* name, const char* caption, const char* tip, bool checkable,
                                      int image) {
  QAction* a = MakeAction(name, QString::fromUtf8(caption), tip, image);
  a->setCheckable(checkable);
  return a;
}

QAction* TRibbonCommands::NewAction(const char* name, const QString& caption, const char* tip, const char* key,
                                    const QString& header) {
  QAction* a = NewWindowAction(&window_, name, caption, tip, header);
  if (HintTips) {
    a->setToolTip(QString::fromUtf8(tip));
    // Qt's toolTip() falls back to the text when no tip is set: caption "Open" with an empty tip
    // compares equal, so the status line stays empty.
    const bool saysMore = !a->toolTip().isEmpty() && a->toolTip() != a->text();
    a->setStatusTip(saysMore ? QStringLiteral("<F1> voor help") : QString());
  }
  // Comes after the HintTips block so that it also clears the text set there.
  if (!StatusTips) a->setStatusTip(QString());
  if (key) a->setShortcut(QKeySequence(QString::fromUtf8(key)));
  // Connected before a table row's `run`; Qt calls slots in connection order, so the ribbon is
  // folded back before the command's work starts.
  if (FoldsRibbonBack) FoldRibbonBackOn(a);
  window_.addAction(a);
  return a;
}

void TRibbonCommands::FoldRibbonBackOn(QAction* action) {
  QObject::connect(action, &QAction::triggered, &window_, [this]() {
    // The pointer is read at the trigger, not when connecting, and may still be null.
    if (ribbon_ && ribbon_->RibbonMinimized()) ribbon_->CollapseRibbon();
  });
}

QAction* TRibbonCommands::MakeAction(const TRibbonCommand& c) {
  QAction* a = NewAction(c.name, c.caption, c.tip, c.key,
                         c.header ? QString::fromUtf8(c.header) : CaptionHeadsTip ? c.caption : QString());
  // Must precede setChecked, which Qt ignores on an action that is not checkable.
  a->setCheckable(c.checkable || c.group > 0);
  if (c.checked) a->setChecked(true);
  if (c.image >= 0) SetActionImageIndex(a, c.image);
  if (c.tag >= 0) a->setProperty("Tag", c.tag);
  if (c.data.isValid()) a->setData(c.data);
  if (!c.visible) a->setVisible(false);
  // The lambda keeps its own copy of `run`, since the table row may be a temporary.
  if (c.run) QObject::connect(a, &QAction::triggered, &window_, [run = c.run]() { run(); });
  if (c.action) *c.action = a;
  if (c.list) c.list->push_back(a);
  return a;
}

void TRibbonCommands::MakeActions(std::initializer_list<TRibbonCommand> commands) {
  std::map<int, QActionGroup*> groups;
  for (const TRibbonCommand& c : commands) {
    QAction* a = MakeAction(c);
    if (c.group <= 0) continue;
    // The first row with a number inserts a null slot, which is then filled: groups 1, 1, 2 give
    // two QActionGroups. The map lasts for one call, so the same number in a later call starts a
    // new group.
    QActionGroup*& group = groups[c.group];
    if (!group) group = new QActionGroup(&window_);
    group->addAction(a);
  }
}

QAction* TRibbonCommands::Command(const char* name) const {
  return window_.findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TRibbonCommands::AddButtons(TRibPanel* panel, std::initializer_list<TRibbonButton> buttons, int collapsedImage) {
  // A lookup by name finds just the commands already made, so the table comes before the panels.
  for (const TRibbonButton& b : buttons) filler_.AddButton(panel, b.action ? b.action : Command(b.name), b.size);
  if (collapsedImage >= 0) panel->SetCollapsedImageNumber(collapsedImage);
}

}  // namespace kv
