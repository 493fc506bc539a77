// The record editors the ribbon opens, each built from the same rows: the step row (the list with
// "<" and ">"), and the bottom row with "&Nieuw" and "&Verwijderen" on the left, "&OK" and
// "&Annuleren" on the right. A name typed into the shown record and then "&Annuleren" closes the
// editor at once, without a question, and the record keeps the name it had.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "KeyUtil.h"
#include "MainCommandsFixture.h"
#include "ui/components/controls/TKZStandaardForm.h"

namespace kv {
using test::MainCommands;

namespace {

struct EditorCase {
  const char* command;  // the ribbon's command that opens the editor
  const char* list;     // the list of records in the step row
  const char* prev;     // its step buttons
  const char* next;
  const char* name;     // the field with the record's name
};

constexpr EditorCase kEditors[] = {
    {"BewerkBelf", "OmschrComboBox", "PrevBut", "NextBut", "OmschrEd"},
    {"BewerkGroepen", "OmschrComboBox", "Button9", "Button10", "OmschrEd"},
    {"AOSEdit", "OmschrCombobox", "PrevBut", "NextBut", "OmschrEd"},
    {"EditDigiDocs", "OmschrCombobox", "PrevBut", "NextBut", "OmschrCB"},
    {"BewerkFormules", "OmschrComboBox", "PrevBut", "NextBut", "OmschrEd"},
};

QPoint At(QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); }

void CheckButtonRow(TKZStandaardForm* w) {
  const char* names[] = {"NieuwBut", "DelBut", "OKBut", "CancelBut"};
  const char* captions[] = {"&Nieuw", "&Verwijderen", "&OK", "&Annuleren"};
  QPushButton* row[4] = {};
  for (int i = 0; i < 4; ++i) {
    row[i] = w->findChild<QPushButton*>(names[i]);
    ASSERT_NE(row[i], nullptr) << names[i];
    EXPECT_EQ(row[i]->text().toStdString(), captions[i]);
    EXPECT_TRUE(row[i]->isVisible()) << names[i];
  }
  // One row along the bottom: "&Nieuw" and "&Verwijderen" in the left half, the others in the right.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(At(row[i]).y(), At(row[0]).y()) << names[i];
    EXPECT_GT(At(row[i]).x(), At(row[i - 1]).x()) << names[i];
  }
  EXPECT_LT(At(row[1]).x(), w->width() / 2);
  EXPECT_GT(At(row[2]).x(), w->width() / 2);
}

void CheckStepRow(TKZStandaardForm* w, const EditorCase& c) {
  auto* list = w->findChild<QComboBox*>(c.list);
  auto* prev = w->findChild<QPushButton*>(c.prev);
  auto* next = w->findChild<QPushButton*>(c.next);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(prev, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_LT(At(prev).x(), At(next).x());
  EXPECT_LT(std::abs(At(prev).y() - At(list).y()), list->height());
  if (list->count() < 2) return;  // the sample book holds groups only; the steps are walked where two records are
  // A step to the next record and back; no step past the list's ends.
  QTest::mouseClick(prev, Qt::LeftButton);
  while (list->currentIndex() > 0) QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 0);
  QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 0);
  const QString first = list->currentText();
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 1);
  QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(list->currentText(), first);
}

}  // namespace

TEST_F(MainCommands, EveryRecordEditorHasTheStepRowAndTheButtonRowAndCancelsATypedChangeWithoutAsking) {
  auto form = Start({book});
  for (const EditorCase& c : kEditors) {
    SCOPED_TRACE(c.command);
    QString shownName;
    ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, c.command); }, [&](TKZStandaardForm* w) {
      CheckButtonRow(w);
      CheckStepRow(w, c);
      auto* list = w->findChild<QComboBox*>(c.list);
      shownName = list->currentText();
      QWidget* field = w->findChild<QWidget*>(c.name);
      ASSERT_NE(field, nullptr);
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      field->setFocus();
      ASSERT_TRUE(test::TypeAsUser(" Proef"));
      QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
    }));
    ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
    // Opened again, the record shows the name it had.
    ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, c.command); }, [&](TKZStandaardForm* w) {
      auto* list = w->findChild<QComboBox*>(c.list);
      EXPECT_EQ(list->findText(shownName + " Proef"), -1);
      if (!shownName.isEmpty()) EXPECT_NE(list->findText(shownName), -1);
      QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
    }));
    ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
