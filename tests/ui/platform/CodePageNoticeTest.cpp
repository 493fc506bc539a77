// Letters the book's code page lacks, typed into a text field of any window: when the field is
// left it holds what the book keeps, and the program tells once what it kept instead, after the
// click that left the field, quoting a few words around the first such letter. The fields here
// are made as any window makes them, with nothing said about the code page, so a field a new
// window adds is watched as well; a password, a number field, a read-only field and a file
// dialog's name tell nothing.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QScreen>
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
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/QtDialogHost.h"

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

QString FieldText(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) return area->toPlainText();
  if (auto* area = qobject_cast<QTextEdit*>(field)) return area->toPlainText();
  return {};
}

// Text that arrives whole, as a composing keyboard or an input method gives it.
void Compose(QWidget* field, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(field, &e);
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
      // The field holds what the book keeps, as the notice says.
      EXPECT_EQ(FieldText(d.field).toStdString(), "Pierogi uit " + kLodzKept);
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

// Every character of the Basic Multilingual Plane, typed alone and after a letter (where a
// combining mark may make one letter of the code page with it): the field holds what the book
// keeps, and the user is told exactly where that differs from what was typed (a letter and its
// mark written as the one letter they make is the same text). The Ångström and Kelvin signs,
// the Greek question mark and the tone marks U+0340/U+0341 were changed without a word.
TEST(CodePageNotice, ToldExactlyWhereTheBookKeepsOtherThanTypedOverTheWholePlane) {
  ScriptedDialogHost host;
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* next = new QLineEdit(&dialog);
  layout->addWidget(next);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

  std::size_t told = 0, silent = 0, composed = 0;
  // A field for the characters alone and one for those after a letter: a field tells a letter once.
  QLineEdit* fields[2] = {nullptr, nullptr};
  std::size_t uses[2] = {0, 0};
  const std::vector<QString> known = {QString(QChar(0x212B)), QString(QChar(0x212A)), QString(QChar(0x037E)),
                                      QString("e") + QChar(0x0340), QString("o") + QChar(0x0341)};
  std::vector<QString> typings = known;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of characters beyond the plane
    typings.push_back(QString(QChar(c)));
    typings.push_back(QString("e") + QChar(c) + QString("b"));
  }
  for (std::size_t k = 0; k < typings.size(); ++k) {
    // A fresh field now and then, so that the letters it told do not pile up.
    const std::size_t kind = k < known.size() ? 0 : (k - known.size()) % 2;
    QLineEdit*& field = fields[kind];
    if (uses[kind]++ % 512 == 0) {
      delete field;
      field = new QLineEdit(&dialog);
      layout->addWidget(field);
      field->show();
    }
    field->setFocus();
    field->clear();
    Compose(field, typings[k]);
    const QString typed = field->text();
    if (typed.isEmpty()) continue;  // a character a line does not take
    const std::string utf8 = typed.toStdString();
    const QString kept = QString::fromStdString(AsStoredInCp1252(utf8));
    const bool differs = kept != typed.normalized(QString::NormalizationForm_C);
    host.Clear();
    next->setFocus();
    QApplication::processEvents();
    const auto notices = test::LettersNotices(host);
    const auto where = [&] {
      std::string points;
      for (const QChar ch : typed) points += " U+" + QString::number(ch.unicode(), 16).toStdString();
      return "typed" + points + ", kept \"" + kept.toStdString() + "\"";
    };
    ASSERT_EQ(host.Count(), notices.size()) << where() << ": another box";
    ASSERT_EQ(notices.size(), differs ? 1u : 0u) << where() << (differs ? " kept otherwise, not told" : " told, kept as typed");
    ASSERT_EQ(field->text().toStdString(), kept.toStdString()) << where();
    if (differs) {
      const auto& notice = notices.back();
      ASSERT_EQ(notice.typed, utf8) << where();
      ASSERT_EQ(notice.kept, kept.toStdString()) << where();
      ++told;
    } else {
      (kept == typed ? silent : composed) += 1;
    }
    if (k < known.size()) {
      EXPECT_TRUE(differs) << where();
    }
  }
  // The 256 characters of the code page (less what a line does not take) alone and after a
  // letter kept as typed; è, é, ê and ë typed as "e" and their mark kept as the one letter.
  EXPECT_GT(told, 120000u);
  EXPECT_GE(silent, 2u * 250u);
  EXPECT_EQ(composed, 4u);
}

// A long text pasted into a text area: the notice quotes a few words around the first letter
// the book keeps otherwise, in a box that fits the screen, once; the area holds what the book
// keeps, and leaving it again tells nothing more.
TEST(CodePageNotice, ALongPasteIsToldOnceWithAShortExcerptInABoxThatFitsTheScreen) {
  // One paragraph of some 3,000 characters, a line below it.
  QString paste;
  for (int part = 0; part < 44; ++part) {
    paste += QString("Deel %1 van de lijst met plaatsen om te bezoeken en wat er te zien is, ").arg(part);
    if (part == 31) paste += QString::fromUtf8("in \xC5\x81\xC3\xB3" "d\xC5\xBA en verder ");
    if (part >= 31) paste += QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87 ");
  }
  paste += "\nen nog een regel";
  ASSERT_GT(paste.size(), 3000);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(paste);

  {
    ScriptedDialogHost host;
    TFieldDialog d([](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); });
    ASSERT_TRUE(test::PressAsUser(Qt::Key_V, Qt::ControlModifier));
    ASSERT_EQ(FieldText(d.field).toStdString(), paste.toStdString());
    Leave(d, TLeave::NextField);
    const auto notices = test::LettersNotices(host);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_LE(QString::fromStdString(notices[0].typed).size(), 50) << notices[0].typed;
    EXPECT_NE(notices[0].typed.find(kLodzUtf8), std::string::npos) << notices[0].typed;
    EXPECT_EQ(notices[0].typed.rfind("\xE2\x80\xA6", 0), 0u) << "cut where the line goes on: " << notices[0].typed;
    EXPECT_EQ(notices[0].kept, AsStoredInCp1252(notices[0].typed));
    EXPECT_EQ(FieldText(d.field).toStdString(), AsStoredInCp1252(paste.toStdString()));
    d.field->setFocus();
    Leave(d, TLeave::NextField);
    EXPECT_EQ(test::LettersNoticeCount(host), 1u);
  }

  // The real box, as the user sees it.
  TQtDialogHost real;
  InstallDialogHost(&real);
  QSize box;
  QRect screen;
  test::WhenModalShows([&](QWidget* w) {
    box = w->frameGeometry().size();
    screen = w->screen()->availableGeometry();
    test::SaveShot(w, "codepage_notice_long_paste");
    if (auto* m = qobject_cast<QMessageBox*>(w)) m->accept();
  });
  {
    TFieldDialog d([](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); });
    ASSERT_TRUE(test::PressAsUser(Qt::Key_V, Qt::ControlModifier));
    Leave(d, TLeave::NextField);
    ASSERT_TRUE(test::RunUntil([&] { return box.isValid(); }));
  }
  InstallDialogHost(nullptr);
  EXPECT_LE(box.height(), screen.height());
  EXPECT_LE(box.width(), screen.width());
  EXPECT_LE(box.height(), 300) << "a few lines";
}

// The notice waits for the click that left the field: a box shown between the press and the
// release would take the release, so OK would not close its window and a check box would not
// tick (the user had to click again).
TEST(CodePageNotice, TheNoticeWaitsForTheClickThatLeftTheFieldToBeDone) {
  struct TTarget {
    const char* name;
    bool checkBox;
  };
  for (const TTarget& target : {TTarget{"OK", false}, TTarget{"a check box", true}}) {
    SCOPED_TRACE(target.name);
    ScriptedDialogHost host;
    TFieldDialog d([](QWidget* p) -> QWidget* { return new QLineEdit(p); });
    QAbstractButton* button = nullptr;
    if (target.checkBox) {
      button = new QCheckBox("Toon als button", &d.dialog);
      d.dialog.layout()->addWidget(button);
      button->show();
    } else {
      button = d.dialog.findChild<QPushButton*>();
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(test::TypeAsUser(kLodz));
    QTest::mousePress(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(test::LettersNoticeCount(host), 0u) << "a box now would take the release";
    EXPECT_EQ(FieldText(d.field).toStdString(), kLodzKept) << "the window reads what the book keeps";
    QTest::mouseRelease(button, Qt::LeftButton);
    QApplication::processEvents();
    if (target.checkBox)
      EXPECT_TRUE(button->isChecked());
    else
      EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::LettersNoticeCount(host), 1u);
  }
}

// A paste counts as typing, whether by key, by the line's menu or where a combo box's
// completion puts the text in again after it.
TEST(CodePageNotice, APastedTextIsToldAsATypedOne) {
  for (const TFieldKind& kind : kFieldKinds) {
    SCOPED_TRACE(kind.name);
    ScriptedDialogHost host;
    QApplication::clipboard()->setText(kLodz);
    TFieldDialog d(kind.make);
    ASSERT_TRUE(test::PressAsUser(Qt::Key_V, Qt::ControlModifier));
    ASSERT_EQ(FieldText(d.field).toStdString(), kLodzUtf8);
    Leave(d, TLeave::NextField);
    const auto notices = test::LettersNotices(host);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].typed, kLodzUtf8);
    EXPECT_EQ(FieldText(d.field).toStdString(), kLodzKept);
  }
}

// A field the book keeps with a length takes a longer paste whole while the user works in it;
// left, it holds the first characters the book keeps, counted as the book keeps them (a Chinese
// character or an emoji is one "?", a letter with a combining mark one letter), and the user is
// told once of the cut, with the letters kept otherwise where any of them stay.
TEST(CodePageNotice, ATextLongerThanItsFieldIsCutToWhatTheBookKeepsAndToldOnce) {
  struct TLengthKind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
  };
  const TLengthKind kinds[] = {
      {"line", [](QWidget* p) -> QWidget* {
         auto* e = new QLineEdit(p);
         e->setMaxLength(20);
         return e;
       }},
      {"combo box", [](QWidget* p) -> QWidget* {
         auto* c = new QComboBox(p);
         c->setEditable(true);
         c->lineEdit()->setMaxLength(20);
         return c;
       }},
      {"text area", [](QWidget* p) -> QWidget* {
         auto* t = new QPlainTextEdit(p);
         SetCodePageFieldLength(t, 20);
         return t;
       }},
  };
  struct TPaste {
    const char* name;
    QString text;
    std::string kept;  // what the field holds once left
    bool letters;      // the letters notice comes with the cut's
  };
  const TPaste pastes[] = {
      {"plain letters", "Boodschappen bij de markt", "Boodschappen bij de ", false},
      {"letters kept otherwise", QString::fromUtf8("Pierogi uit Łódź en Kraków"), "Pierogi uit L\xC3\xB3" "dz en ", true},
      {"letters kept otherwise past the cut", QString::fromUtf8("Boodschappen bij de markt in Łódź"),
       "Boodschappen bij de ", false},
      {"Chinese, emoji and a combining mark", QString::fromUtf8("\u4E2D\u6587 e\u0301\U0001F600 abcdefghijklmnopqrs"),
       "?? \xC3\xA9? abcdefghijklmn", true},
  };
  for (const TLengthKind& kind : kinds)
    for (const TPaste& paste : pastes) {
      SCOPED_TRACE(std::string(kind.name) + ", " + paste.name);
      ScriptedDialogHost host;
      QApplication::clipboard()->setText(paste.text);
      TFieldDialog d(kind.make);
      ASSERT_TRUE(test::PressAsUser(Qt::Key_V, Qt::ControlModifier));
      EXPECT_EQ(FieldText(d.field).toStdString(), paste.text.toStdString()) << "taken whole while worked in";
      Leave(d, TLeave::NextField);
      EXPECT_EQ(FieldText(d.field).toStdString(), paste.kept);
      ASSERT_EQ(host.Messages().size(), 1u);
      const std::string told = host.Messages().front();
      EXPECT_EQ(told.rfind("De tekst is langer dan de 20 tekens die Kasvolo in dit veld kan bewaren.", 0), 0u)
          << told;
      EXPECT_EQ(test::LettersNoticeCount(host), paste.letters ? 1u : 0u) << told;
      // Left again without a change: nothing more.
      d.field->setFocus();
      Leave(d, TLeave::NextField);
      EXPECT_EQ(host.Messages().size(), 1u);
      // A line keeps its own length for what the program puts in it.
      if (auto* line = qobject_cast<QLineEdit*>(d.field)) {
        EXPECT_EQ(line->maxLength(), 20);
      }
    }
}

// A megabyte of Chinese pasted as one line into a text area: kept as question marks, a run the
// area cannot break at a word's end, so it breaks its lines anywhere while it holds the run, and
// its own way again once the run is gone.
TEST(CodePageNotice, ATextAreaHoldingARunTooLongForAWordBreaksItsLinesAnywhere) {
  ScriptedDialogHost host;
  TFieldDialog d([](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); });
  auto* area = static_cast<QPlainTextEdit*>(d.field);
  const QTextOption::WrapMode own = area->wordWrapMode();
  area->insertPlainText(QString::fromUtf8("\u4E2D\u6587").repeated(3000));
  Leave(d, TLeave::NextField);
  EXPECT_EQ(area->toPlainText(), QString("?").repeated(6000));
  EXPECT_EQ(area->wordWrapMode(), QTextOption::WrapAnywhere);
  area->setFocus();
  area->selectAll();
  ASSERT_TRUE(test::TypeAsUser("Kort"));
  Leave(d, TLeave::NextField);
  area->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(area->wordWrapMode(), own);
}

}  // namespace kv
