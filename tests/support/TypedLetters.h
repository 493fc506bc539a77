// Letters the book's code page lacks, typed as a user types them: what the program told about
// them (each notice's example as typed and as the book keeps it), and the question box answered
// in the program's own input dialog, typed into key by key.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GuiTestUtil.h"
#include "KeyUtil.h"
#include "ScriptedDialogHost.h"
#include "ui/platform/QtDialogHost.h"
#include "ui/platform/TODLGInputDlg.h"

namespace kv::test {

// "Łódź" and the letters "Lódz" the book's code page keeps of it.
inline const QString kLodz = QString::fromUtf8("\u0141\u00F3d\u017A");
inline const std::string kLodzUtf8 = "\u0141\u00F3d\u017A";
inline const std::string kLodzKept = "L\u00F3dz";

// One notice about typed letters kept as the nearest ones: its example as the user typed it and
// as the book keeps it.
struct TLettersNotice {
  std::string typed;
  std::string kept;
};

// The notices the host recorded, in order.
inline std::vector<TLettersNotice> LettersNotices(const ScriptedDialogHost& host) {
  static const std::string kHead =
      "De tekst bevat letters die Kasvolo niet in de boekhouding kan bewaren. Bij het opslaan wordt "
      "daarvoor de dichtstbijzijnde letter bewaard, bijvoorbeeld \"";
  static const std::string kAs = "\" als \"";
  std::vector<TLettersNotice> found;
  for (const std::string& m : host.Messages()) {
    if (m.rfind(kHead, 0) != 0 || m.size() < kHead.size() + 2 || m.compare(m.size() - 2, 2, "\".") != 0) continue;
    const std::string quoted = m.substr(kHead.size(), m.size() - kHead.size() - 2);
    const std::size_t as = quoted.rfind(kAs);
    if (as == std::string::npos) continue;
    found.push_back({quoted.substr(0, as), quoted.substr(as + kAs.size())});
  }
  return found;
}

// How many boxes told of letters the book cannot keep, whatever their wording.
inline std::size_t LettersNoticeCount(const ScriptedDialogHost& host) {
  return host.CountHolding("bevat letters die Kasvolo niet in de boekhouding kan bewaren");
}

// Plays the next question box as the user answers it: the program's own input dialog shows, its
// proposal is selected and replaced by `typed`, key by key, and Enter closes it.
inline ScriptedDialogHost::TShowInput TypeIntoQuestionBox(const QString& typed) {
  return [typed](const std::string& caption, const std::string& prompt, std::string& text, int maxLength, bool kept) {
    WhenModalShows([typed](QWidget* w) {
      auto* dlg = qobject_cast<TODLGInputDlg*>(w);
      if (!dlg) {
        ADD_FAILURE() << "no question box but " << w->metaObject()->className();
        if (auto* other = qobject_cast<QDialog*>(w)) other->reject();
        return;
      }
      EXPECT_TRUE(RunUntil([dlg] { return QApplication::focusWidget() == dlg->Edit1; }));
      PressAsUser(Qt::Key_A, Qt::ControlModifier);
      EXPECT_TRUE(TypeAsUser(typed));
      PressAsUser(Qt::Key_Return);
    });
    TQtDialogHost real;
    return kept ? real.InputText(caption, prompt, text, maxLength)
                : real.InputTextNotKept(caption, prompt, text, maxLength);
  };
}

}  // namespace kv::test
