/*
 * Lets the user enter a search text and a range of years, with zoek_ holding the rules and the
 * widgets only showing its state. FormShow loads zoek_ from FormDataBuf and fills the fields, a
 * click on a year goes through zoek_ and back to both selectors, and done stores the outcome in
 * FormDataBuf. AskZoekOpdracht wraps one such run: it hands the caller's block in, takes it back
 * afterwards and prepares the search from the same zoek_.
 */
#include "ui/tools/search/TZoekOmschrForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TZoekOmschrForm::TZoekOmschrForm(QWidget* owner, const TClock& clock, int firstYear, int lastYear,
                                 bool searchRemarks, const TFormDataEntry& remembered)
    : TKZStandaardForm(owner, 33), SearchRemarks(searchRemarks), firstYear_(firstYear), lastYear_(lastYear), currentYear_(YearOf(clock.Today())) {
  FormDataBuf = remembered;
  setWindowTitle("Omschrijving zoeken");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(this, "Label1");
  ZoekEd = NamedEdit(this, "ZoekEd", kZoekTextMax);
  ExemptFromCodePageNotice(ZoekEd);  // only looked for
  YS1 = new TYearSelector(clock, this);
  YS1->setObjectName("YS1");
  YS1->setFixedSize(100, YS1->height());
  YS2 = new TYearSelector(clock, this);
  YS2->setObjectName("YS2");
  YS2->setFixedSize(100, YS2->height());
  auto* tm = new QLabel("t/m", this);

  auto* years = new QHBoxLayout;
  years->addWidget(YS1);
  years->addWidget(tm);
  years->addWidget(YS2);
  years->addStretch();
  AddAcceptRejectButtons(this, BottomLayout(), OKBut, CancelBut, {.okCaption = "&Zoeken"});
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(Label1);
  layout->addWidget(ZoekEd);
  layout->addLayout(years);
  setMinimumWidth(360);

  YS1->OnClick = [this] { YS1Click(); };
  YS2->OnClick = [this] { YS2Click(); };
}

void TZoekOmschrForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  // The kind of search is set before Show, and the caption, prompt and text are read from zoek_
  // only after it.
  zoek_.SearchRemarks = SearchRemarks;
  zoek_.Show(FormDataBuf, firstYear_, lastYear_, currentYear_);
  setWindowTitle(QStr(zoek_.Caption));
  Label1->setText(QStr(zoek_.Prompt));
  ZoekEd->setText(QStr(zoek_.Text));
  ShowYears();
  // The size its few fields need, whatever placement was stored: a placement only moves it.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Recomputes the layout at once, so that sizeHint answers for the texts just set and not for the
  // earlier ones.
  this->layout()->activate();
  // The width is at least 360: a hint of 300 by 120 gives 360 by 120, a hint of 400 wide stays
  // 400.
  setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
  ZoekEd->setFocus();
  ZoekEd->selectAll();
}

// Sets both selectors after a choice in either one, so whatever zoek_ changes in answer to one
// year also shows in the other. The limits go in before the chosen years.
void TZoekOmschrForm::ShowYears() {
  for (TYearSelector* ys : {YS1, YS2}) {
    ys->SetStartYear(zoek_.MinYear);
    ys->SetEndYear(zoek_.MaxYear);
  }
  YS1->SetYearsel(zoek_.FirstYear);
  YS2->SetYearsel(zoek_.LastYear);
}

void TZoekOmschrForm::YS1Click() {
  zoek_.FirstYearChosen(YS1->Yearsel());
  ShowYears();
}

void TZoekOmschrForm::YS2Click() {
  zoek_.LastYearChosen(YS2->Yearsel());
  ShowYears();
}

bool TZoekOmschrForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a year choice moves on to the next control.
  if (event->type() == QEvent::KeyPress && (watched == YS1->List() || watched == YS2->List())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The key is used up here, so Enter does not also reach the list or press the default
      // button.
      focusNextChild();
      return true;
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

void TZoekOmschrForm::done(int result) {
  // However it closes, the text and years of this kind of search are kept.
  zoek_.Text = StdStr(ZoekEd->text());
  // Typing does not update zoek_, so the text has to be copied before this writes FormDataBuf. The
  // years are there already, from the clicks.
  zoek_.Close(FormDataBuf);
  MarkFormDataInUse(FormDataBuf);
  TKZStandaardForm::done(result);
}

bool AskZoekOpdracht(QWidget* owner, const Book& book, const Session& session, bool searchRemarks,
                     TFormDataBlock& block, TZoekOpdracht& opdracht) {
  TZoekOmschrForm form(owner, session.Clock(), book.FirstBoekjaar, book.LastBoekjaar, searchRemarks, block);
  const bool ok = form.exec() == QDialog::Accepted;
  block = form.FormDataBuf;
  // After a cancel the && skips the preparation and opdracht stays as it was, while block has been
  // updated above either way.
  return ok && PrepareZoekOpdracht(form.Zoek(), opdracht);
}

}  // namespace kv
