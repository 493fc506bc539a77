// The amount fields of the investment windows refuse letters with their own word: letters the
// book's code page lacks typed there bring no notice about what the book would keep of them as
// well. "Rente nominaal (%)" of "Rente toevoegen" and "Huidige waarde" of the possessions.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "InvestmentsTestUtil.h"
#include "KeyUtil.h"
#include "TypedLetters.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/investments/TRVEditForm.h"
#include "ui/investments/TRVForm.h"

namespace kv {
namespace {

using test::MainCommands;

// The user types letters the book lacks into `field` and leaves it with Tab.
void TypeLettersAndLeave(QLineEdit* field) {
  QTest::mouseClick(field, Qt::LeftButton);
  field->setFocus();
  ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() == field; }));
  field->selectAll();
  ASSERT_TRUE(test::TypeAsUser(test::kLodz));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Tab));
  ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() != field; }));
  // What the leaving set going is done.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST_F(MainCommands, TheAmountFieldsOfARateAndAPossessionTellNoLettersNotice) {
  auto form = Start({book});
  host.Clear();
  {
    SCOPED_TRACE("Rente nominaal (%)");
    // The interest window, an account's history, "Nieuw", then the rate of "Rente toevoegen".
    ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
      ASSERT_GE(w->Tabellen.AantalRijen(), 1);
      TKVGridModel& g = w->RG->Model();
      g.SetCurrentRow(g.ShownRowOf(2));
      ASSERT_TRUE(test::DriveWindow<TRVEditForm>([&] { w->RV_RenteVerloop->trigger(); }, [&](TRVEditForm* e) {
        host.AnswerInput("Spaarrente", true);
        e->Button5->click();
        host.Clear();
        ASSERT_TRUE(test::DriveWindow<TVoegRenteToeForm>([&] { e->Button3->click(); }, [&](TVoegRenteToeForm* d) {
          // A new rate is asked as the nominal one.
          ASSERT_TRUE(d->NomRB->isChecked());
          ASSERT_TRUE(d->Edit2->isEnabled());
          TypeLettersAndLeave(d->Edit2);
          EXPECT_EQ(test::LettersNoticeCount(host), 0u) << ::testing::PrintToString(host.Messages());
          d->reject();
        }));
        e->reject();
      }));
      w->reject();
    }));
    host.Clear();
  }
  {
    SCOPED_TRACE("Huidige waarde");
    ASSERT_TRUE(test::DriveWindow<TEditBezForm>([&] { Run(*form, "BewerkBezittingen"); }, [&](TEditBezForm* w) {
      host.AnswerInput("Beamer zolder", true);
      w->NieuwBut->click();
      ASSERT_TRUE(w->HWEd->isEnabled());
      TypeLettersAndLeave(w->HWEd);
      EXPECT_EQ(test::LettersNoticeCount(host), 0u) << ::testing::PrintToString(host.Messages());
      w->reject();
    }));
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
