// "Toon als button" in the formula editor on a real desktop: the user names a formula and then
// clicks the box with the pointer, a press and a release a moment apart, as a hand clicks. The
// first click changes the box, whichever way the formula was named: a new formula named in the
// question that "Nieuw" asks, also with Return and the click reaching a busy program together, and
// in a year without formulas, whose empty editor shows the box as the named formula will have it, or
// a formula renamed in its name field (a plain name, one as long as the field takes, and one with
// letters the book lacks, whose notice comes after the click); the formula is stored so, and the
// formula shown before keeps its box.
#include <QCheckBox>
#include <QLineEdit>

#include "../ui/mainwindow/NewButtons.h"
#include "TypedLetters.h"
#include "X11Desktop.h"
#include "ui/tools/choosers/TNewItemForm.h"
#include "ui/tools/formulas/TEditFormulesForm.h"

namespace kv {
namespace {

using test::MainCommands;

enum class TNaming { NewQuestion, NewQuestionBusy, NewInEmptyYear, RenamedPlain, RenamedLong, RenamedLetters, RenamedSelected };

struct TNameCase {
  const char* name;
  TNaming naming;
};
void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.name; }

class FormulaButtonOnTheDesktop : public MainCommands, public ::testing::WithParamInterface<TNameCase> {};

TEST_P(FormulaButtonOnTheDesktop, TheFirstClickOnToonAlsButtonAfterNamingChangesIt) {
  const TNameCase c = GetParam();
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  const bool asked = c.naming == TNaming::NewQuestion || c.naming == TNaming::NewQuestionBusy ||
                     c.naming == TNaming::NewInEmptyYear;
  if (c.naming == TNaming::NewInEmptyYear) {
    // The year's first formula: the editor opens on nothing.
    for (int i = b.Formules.Count(); i >= 1; --i)
      if (b.Formules[i].Jaar == year) b.Formules.Delete(i);
  }
  // A formula of this year without a button, as the user may have made one.
  WFormula f;
  f.Jaar = static_cast<uint16_t>(form->run.session.CurBoekjaar);
  f.Naam = "Zonder button";
  f.Decimalen = 2;
  f.TermCount = 1;
  f.Terms[0].Type = 4;
  f.Terms[0].SaldoType = 1;
  f.Terms[0].Constante = 250;
  f.Terms[0].Bewerkingsteken = 5;
  if (c.naming != TNaming::NewInEmptyYear) b.Formules.Add(f);
  int record = 0;
  bool before = false, after = false;
  ASSERT_TRUE(test::DriveWindow<TEditFormulesForm>([&] { Run(*form, "BewerkFormules"); }, [&](TEditFormulesForm* w) {
    // However the steps end, the window goes.
    struct TClosed {
      TEditFormulesForm* w;
      ~TClosed() {
        if (w->isVisible()) w->reject();
      }
    } closed{w};
    ASSERT_TRUE(test::OnScreen(w));
    const int shownBefore = w->FormulaIndex;
    const bool shownButtonBefore = b.Formules.Valid(shownBefore) && b.Formules[shownBefore].Button != 0;
    const QPoint box = w->ShowAsButtonCB->mapToGlobal(QPoint(8, w->ShowAsButtonCB->height() / 2));
    bool clicked = false;
    // The box as the user sees it before the question.
    const bool seenBefore = w->ShowAsButtonCB->isChecked();
    if (c.naming == TNaming::NewInEmptyYear) {
      EXPECT_EQ(shownBefore, 0);
      // Nothing is shown as a button yet: a click there changes nothing.
      test::ClickOn(w->ShowAsButtonCB);
      test::TakeEvents(150);
      EXPECT_EQ(w->ShowAsButtonCB->isChecked(), seenBefore) << "the box of no formula took a click";
    }
    if (asked) {
      // "Nieuw", the name typed in the question, its "Nieuw" clicked, or Return pressed and the box
      // clicked at once while the program is busy: Return and the click reach it together.
      bool named = false;
      test::WhenShown<TNewItemForm>([&](TNewItemForm* q) {
        ASSERT_TRUE(test::OnScreen(q));
        q->NewItemCB->setFocus();
        ASSERT_TRUE(test::RunUntil([q] { return QApplication::focusWidget() == q->NewItemCB; }));
        ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Vrij besteedbaar"}));
        ASSERT_TRUE(test::RunUntil([q] { return q->NewItemCB->currentText() == "Vrij besteedbaar"; }, 20000));
        if (c.naming == TNaming::NewQuestionBusy) {
          // The program takes no event until xdotool is done.
          ASSERT_TRUE(test::Xdo({"key", "Return", "mousemove", QString::number(box.x()), QString::number(box.y()),
                                 "click", "1"}));
          clicked = true;
        } else {
          test::ClickOn(q->NieuwBut);
        }
        named = true;
      });
      test::ClickOn(w->NieuwBut);
      ASSERT_TRUE(test::RunUntil([&] { return named && QApplication::activeModalWidget() == w; }, test::kPatienceMs));
    } else {
      // The formula chosen in the editor's list, its name typed over the old one.
      const int i = w->OmschrComboBox->findText("Zonder button");
      ASSERT_GE(i, 0);
      w->OmschrComboBox->setCurrentIndex(i);
      emit w->OmschrComboBox->activated(i);
      test::ClickOn(w->OmschrEd);
      ASSERT_TRUE(test::RunUntil([w] { return QApplication::focusWidget() == w->OmschrEd; }));
      ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
      ASSERT_TRUE(test::RunUntil([w] { return w->OmschrEd->selectedText() == w->OmschrEd->text(); }));
      if (c.naming == TNaming::RenamedPlain) {
        ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Vrij besteedbaar"}));
      } else if (c.naming == TNaming::RenamedSelected) {
        ASSERT_TRUE(test::TypeAsUser("Vrij besteedbaar in " + test::kLodz));
        // The name looked over and selected again.
        ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
        ASSERT_TRUE(test::RunUntil([w] { return w->OmschrEd->hasSelectedText(); }));
      } else if (c.naming == TNaming::RenamedLong) {
        // As long as the field takes: the preview of the button widens.
        ASSERT_TRUE(test::Xdo({"type", "--delay", "10", "Vrij besteedbaar na alle vaste lasten 24"}));
      } else {
        ASSERT_TRUE(test::TypeAsUser("Vrij besteedbaar na vaste lasten in " + test::kLodz));
      }
      ASSERT_TRUE(test::RunUntil([w] { return w->OmschrEd->text().startsWith("Vrij besteedbaar"); }, 20000))
          << w->OmschrEd->text().toStdString() << " / "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
    record = w->FormulaIndex;
    if (asked) {
      ASSERT_NE(record, shownBefore);
    }
    if (c.naming == TNaming::NewInEmptyYear) {
      // The naming left the box as the user saw it: the click the user meant for it does that.
      EXPECT_EQ(w->ShowAsButtonCB->isChecked(), seenBefore) << "the naming turned the box";
    }
    test::TakeEvents(100);
    if (clicked) {
      // The new formula's box as the formula was made, before the click.
      before = b.Formules[record].Button != 0;
    } else {
      before = w->ShowAsButtonCB->isChecked();
      // The box clicked as a hand clicks it.
      test::PointerTo(box);
      ASSERT_TRUE(test::Xdo({"mousedown", "1"}));
      test::TakeEvents(150);
      ASSERT_TRUE(test::Xdo({"mouseup", "1"}));
    }
    test::TakeEvents(300);
    after = w->ShowAsButtonCB->isChecked();
    // The formula shown before the naming keeps its box.
    if (b.Formules.Valid(shownBefore)) {
      EXPECT_EQ(b.Formules[shownBefore].Button != 0, shownButtonBefore) << "the click changed the formula shown before";
    }
    test::SaveShot(w, QString("x11_formula_button_%1").arg(c.name));
    test::ClickOn(w->OKBut);
  }));
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_NE(after, before) << "the first click did not change \"Toon als button\"";
  ASSERT_TRUE(b.Formules.Valid(record));
  EXPECT_EQ(b.Formules[record].Button != 0, after) << "stored as the box showed";
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, FormulaButtonOnTheDesktop,
                         ::testing::Values(TNameCase{"new_question", TNaming::NewQuestion},
                                           TNameCase{"new_question_busy", TNaming::NewQuestionBusy},
                                           TNameCase{"new_in_empty_year", TNaming::NewInEmptyYear},
                                           TNameCase{"renamed_plain", TNaming::RenamedPlain},
                                           TNameCase{"renamed_long", TNaming::RenamedLong},
                                           TNameCase{"renamed_selected", TNaming::RenamedSelected},
                                           TNameCase{"renamed_letters", TNaming::RenamedLetters}),
                         [](const ::testing::TestParamInfo<TNameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
