// A window's ribbon commands declared in a table (name, caption, screen tip, picture, key, what
// it runs, check group, tag, list) and the buttons of a panel from a list. The ribbon windows'
// base `TRibbonForm` and the chart window, whose ribbon is its own, both declare theirs here.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QWidget;

namespace kv {

class TRibPageControl;
class TRibPanel;

class TRibbonCommands {
public:
  // The window's command called `name` (null when there is none).
  QAction* Command(const char* name) const;

protected:
  // The commands are made in `window`; `ribbon` is where the window keeps its ribbon (which may
  // be made after the commands' table).
  TRibbonCommands(QWidget& window, TRibPageControl* const& ribbon) : window_(window), ribbon_(ribbon) {}
  ~TRibbonCommands() = default;

  // One command of the window. `header` is UTF-8; the screen tip's header is the caption on one
  // line unless `header` is given.
  struct TRibbonCommand {
    QAction** action = nullptr;  // where the window keeps it (may be null)
    const char* name = "";
    QString caption = {};
    const char* tip = "";
    int image = -1;  // the picture's index in the window's lists; -1: none
    std::function<void()> run = {};  // what a trigger runs; empty: the window connects it itself
    bool checkable = false;
    const char* key = nullptr;     // the window shortcut, as QKeySequence reads it
    const char* header = nullptr;  // the screen tip's header
    // > 0: a check command, one of those of this number in the table that are checked one at a
    // time.
    int group = 0;
    bool checked = false;  // starts checked
    int tag = -1;          // >= 0: the command's "Tag"
    QVariant data = {};    // the command's data (QAction::data)
    bool visible = true;   // false: the command starts hidden
    std::vector<QAction*>* list = nullptr;  // a list of the window's the command joins at its end
  };
  // A button of a command (by its action or its name) in a panel, 'L' large, 'M' medium, 'S' small.
  struct TRibbonButton {
    TRibbonButton(QAction* a, char s) : action(a), size(s) {}
    TRibbonButton(const char* commandName, char s) : name(commandName), size(s) {}
    QAction* action = nullptr;
    const char* name = nullptr;
    char size;
  };

  // Makes the command, adds it to the window and, with FoldsRibbonBack, lets it first fold back a
  // ribbon shown minimised over the window.
  QAction* MakeAction(const TRibbonCommand& command);
  QAction* MakeAction(const char* name, const QString& caption, const char* tip, const char* key = nullptr);
  // The same with picture `image` (-1: none).
  QAction* MakeAction(const char* name, const QString& caption, const char* tip, int image, const char* key = nullptr);
  // A command with a UTF-8 caption that may be a check command, with picture `image` (-1: none).
  QAction* MakeCommand(const char* name, const char* caption, const char* tip, bool checkable = false, int image = -1);
  // The commands in this order; those of one `group` number are checked one at a time.
  void MakeActions(std::initializer_list<TRibbonCommand> commands);
  // A trigger of `action` folds back a ribbon shown minimised over the window.
  void FoldRibbonBackOn(QAction* action);
  // The buttons in `panel` from left to right; `collapsedImage` (>= 0) is the panel's picture
  // when it is folded up.
  void AddButtons(TRibPanel* panel, std::initializer_list<TRibbonButton> buttons, int collapsedImage = -1);

  // Whether every command folds a minimised ribbon back, and whether a screen tip's header is the
  // caption as it stands, its line break kept (both set before the commands are made).
  bool FoldsRibbonBack = false;
  bool CaptionHeadsTip = false;
  // Whether a screen tip is the tip alone (the caption when there is none) and the status line
  // says "<F1> voor help" only where the tip says more than the caption (set before the commands
  // are made).
  bool HintTips = false;
  // Whether the commands say anything on the status line at all (set before they are made).
  bool StatusTips = true;
  TRibPanelFiller filler_;

private:
  QAction* NewAction(const char* name, const QString& caption, const char* tip, const char* key, const QString& header);

  QWidget& window_;
  TRibPageControl* const& ribbon_;
};

}  // namespace kv
