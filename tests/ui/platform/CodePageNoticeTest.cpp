// Letters the book's code page lacks, typed into a text field of any window: the program tells
// once, when the field is left, what it keeps instead. The fields here are made as any window
// makes them, with nothing said about the code page, so a field a new window adds is watched as
// well; a password, a number field, a read-only field and a file dialog's name tell nothing.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "GuiTestUtil.h"
#include "KeyUtil.h"
#include "ScriptedDialogHost.h"
#include "TypedLetters.h"
#include "engine/platform/KVCp1252Nearest.h"

namespace kv {

namespace {

using test::kLodz;
using test::kLodzKept;
using test::kLodzUtf8;

// A dialog as a window makes one: a field of the kind under test, a second line to move to and
// an OK button that Enter presses.
struct TFieldDialog {
  QDialog dialog;
  QWidget* field = nullptr;
  QLineEdit* next = nullptr;

  explicit TFieldDialog(const std::function<QWidget*(QWidget*)>& make) {
    auto* layout = new QVBoxLayout(&dialog);
    field = make(&dialog);
    next = new QLineEdit(&dialog);
    auto* ok = new QPushButton("&OK", &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(field);
    layout->addWidget(next);
    layout->addWidget(ok);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    EXPECT_TRUE(test::RunUntil([this] { return QApplication::focusWidget() == field; }));
  }
};

struct TFieldKind {
  const char* name;
  std::function<QWidget*(QWidget*)> make;
  bool multiLine;
};

const TFieldKind kFieldKinds[] = {
    {"line", [](QWidget* p) -> QWidget* { return new QLineEdit(p); }, false},
    {"combo box",
     [](QWidget* p) -> QWidget* {
       auto* c = new QComboBox(p);
       c->setEditable(true);
       c->addItems({"Amsterdam", "Zwolle"});
       c->setCurrentIndex(-1);
       return c;
     },
     false},
    {"text area", [](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); }, true},
    {"rich text area",
     [](QWidget* p) -> QWidget* {
       auto* t = new QTextEdit(p);
       t->setAcceptRichText(false);
       return t;
     },
     true},
};

// How the user leaves the field: a click on the next field, Enter (which presses OK from a line;
// in a text area it only breaks the line) or the window closed with the field still in focus.
enum class TLeave { NextField, Enter, CloseWindow };

void Leave(TFieldDialog& d, TLeave how) {
  switch (how) {
    case TLeave::NextField: QTest::mouseClick(d.next, Qt::LeftButton); break;
    case TLeave::Enter: test::PressAsUser(Qt::Key_Return); break;
    case TLeave::CloseWindow: d.dialog.close(); break;
  }
  QApplication::processEvents();
}

std::string Describe(const TFieldKind& kind, TLeave how) {
  static const char* const kLeave[] = {"left for the next field", "left with Enter", "left by closing"};
  return std::string(kind.name) + ", " + kLeave[static_cast<int>(how)];
}

}  // namespace

TEST(CodePageNotice, EveryKindOfFieldTellsOnceWhatTheBookKeepsWhenItIsLeft) {
  for (const TFieldKind& kind : kFieldKinds)
    for (const TLeave how : {TLeave::NextField, TLeave::Enter, TLeave::CloseWindow}) {
      if (kind.multiLine && how == TLeave::Enter) continue;
      SCOPED_TRACE(Describe(kind, how));
      ScriptedDialogHost host;
      TFieldDialog d(kind.make);
      const QString typed = QString("Pierogi uit ") + kLodz;
      ASSERT_TRUE(test::TypeAsUser(typed));
      EXPECT_EQ(test::LettersNoticeCount(host), 0u) << "nothing while typing";
      Leave(d, how);
      const auto notices = test::LettersNotices(host);
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].typed, "Pierogi uit " + kLodzUtf8);
      EXPECT_EQ(notices[0].kept, "Pierogi uit " + kLodzKept);
      EXPECT_EQ(notices[0].kept, AsStoredInCp1252(notices[0].typed));
      EXPECT_EQ(host.Count(), 1u) << "no other box";
    }
}

// Once told, the same letters typed again in that field tell nothing, also after coming back;
// a letter not told before is told; letters the program put in the field are the program's.
TEST(CodePageNotice, AFieldTellsEachLetterOnceAndNotThoseTheProgramPutThere) {
  for (const TFieldKind& kind : kFieldKinds) {
    SCOPED_TRACE(kind.name);
    ScriptedDialogHost host;
    TFieldDialog d(kind.make);
    ASSERT_TRUE(test::TypeAsUser(kLodz));
    Leave(d, TLeave::NextField);
    ASSERT_EQ(test::LettersNoticeCount(host), 1u);

    d.field->setFocus();
    ASSERT_TRUE(test::TypeAsUser(QString(" ") + kLodz));
    Leave(d, TLeave::NextField);
    EXPECT_EQ(test::LettersNoticeCount(host), 1u) << "the same letters again";

    d.field->setFocus();
    ASSERT_TRUE(test::TypeAsUser(QString::fromUtf8(" \xC4\x85")));  // ą
    Leave(d, TLeave::NextField);
    const auto notices = test::LettersNotices(host);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[1].typed.find("\xC4\x85"), std::string::npos) << notices[1].typed;
    EXPECT_EQ(notices[1].kept, AsStoredInCp1252(notices[1].typed));
  }

  // The program shows "Łódź" (a name read from a statement); the user adds to it.
  for (const TFieldKind& kind : kFieldKinds) {
    SCOPED_TRACE(std::string(kind.name) + " filled by the program");
    ScriptedDialogHost host;
    TFieldDialog d(kind.make);
    if (auto* line = qobject_cast<QLineEdit*>(d.field)) line->setText(kLodz);
    if (auto* combo = qobject_cast<QComboBox*>(d.field)) combo->setEditText(kLodz);
    if (auto* area = qobject_cast<QPlainTextEdit*>(d.field)) area->setPlainText(kLodz);
    if (auto* area = qobject_cast<QTextEdit*>(d.field)) area->setPlainText(kLodz);
    Leave(d, TLeave::NextField);
    d.field->setFocus();
    ASSERT_TRUE(test::TypeAsUser(" centrum"));
    Leave(d, TLeave::NextField);
    EXPECT_EQ(test::LettersNoticeCount(host), 0u) << "nothing typed that the book cannot keep";
  }
}

// Fields whose text is never kept as typed tell nothing: a password (refused whole elsewhere), a
// number field, a read-only field, the file name in a file dialog.
TEST(CodePageNotice, FieldsWhoseTextIsNeverKeptTellNothing) {
  struct TQuiet {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
  } const quiet[] = {
      {"password",
       [](QWidget* p) -> QWidget* {
         auto* e = new QLineEdit(p);
         e->setEchoMode(QLineEdit::Password);
         return e;
       }},
      {"number", [](QWidget* p) -> QWidget* { return new QSpinBox(p); }},
      {"read-only",
       [](QWidget* p) -> QWidget* {
         auto* e = new QPlainTextEdit(p);
         e->setReadOnly(true);
         return e;
       }},
  };
  for (const auto& q : quiet) {
    SCOPED_TRACE(q.name);
    ScriptedDialogHost host;
    TFieldDialog d(q.make);
    test::TypeAsUser(kLodz);
    Leave(d, TLeave::NextField);
    EXPECT_EQ(test::LettersNoticeCount(host), 0u);
  }

  ScriptedDialogHost host;
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    test::TypeAsUser(kLodz + ".txt");
    dlg->reject();
  });
  QFileDialog files(nullptr, "Opslaan als");
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptSave);
  files.exec();
  QApplication::processEvents();
  EXPECT_EQ(test::LettersNoticeCount(host), 0u) << "a file name";
}

}  // namespace kv
