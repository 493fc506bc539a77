// The notice about letters the book's code page lacks, on a real desktop: the user types a
// group's name with such letters and clicks OK, the button pressed and let go a moment apart as
// a hand does. The box comes after the click is done: the editor closes on that one click, and
// the box stands alone (it once came between the press and the release, took the release, and
// the user had to click OK a second time).
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "TypedLetters.h"
#include "X11Desktop.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/tools/groups/TEditGroepForm.h"

namespace kv {
namespace {

using test::MainCommands;

TEST_F(MainCommands, OneClickOnOKClosesTheGroupEditorAndTheNoticeComesAfter) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  form->run.SaveOnClose = false;
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  int groep = 0;
  bool editorOpenUnderBox = false, boxSeen = false, editorOpenAfter = false;
  QString said;
  ASSERT_TRUE(test::DriveWindow<TEditGroepForm>([&] { Run(*form, "BewerkGroepen"); }, [&](TEditGroepForm* f) {
    ASSERT_TRUE(test::OnScreen(f));
    groep = f->Groep();
    f->OmschrEd->setFocus();
    ASSERT_TRUE(test::RunUntil([f] { return QApplication::focusWidget() == f->OmschrEd; }));
    test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(test::TypeAsUser(test::kLodz));
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
      boxSeen = true;
      said = box->text();
      editorOpenUnderBox = f->isVisible();
      test::SaveShot(box, "x11_letters_notice_after_click");
      for (QAbstractButton* b : box->buttons()) b->click();
    });
    test::PointerTo(f->OKBut->mapToGlobal(f->OKBut->rect().center()));
    ASSERT_TRUE(test::Xdo({"mousedown", "1"}));
    test::TakeEvents(150);
    ASSERT_TRUE(test::Xdo({"mouseup", "1"}));
    ASSERT_TRUE(test::RunUntil([&] { return boxSeen; }, test::kPatienceMs));
    test::TakeEvents();
    editorOpenAfter = f->isVisible();
    if (editorOpenAfter) f->reject();
  }));
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  EXPECT_TRUE(boxSeen);
  EXPECT_FALSE(editorOpenUnderBox) << "the box came between the press and the release";
  EXPECT_FALSE(editorOpenAfter) << "the click on OK was taken by the box";
  EXPECT_NE(said.toStdString().find(test::kLodzKept), std::string::npos) << said.toStdString();
  ASSERT_TRUE(form->run.book.Groepen.Valid(groep));
  EXPECT_EQ(form->run.book.Groepen[groep].Naam, test::kLodzKept);
  form->close();
}

}  // namespace
}  // namespace kv
