/*
 * Shows a list of names, lets the user pick one and turns the name into an index in the book.
 * ChooseBelfonds and ChooseFormula each fill a list for the current book year and supply the
 * matching lookup by name. ChooseFromList runs the dialog between those two steps and reduces
 * every outcome without a choice to 0.
 */
#include "ui/tools/choosers/TKiesBelfForm.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// The general window is built first, with its buttons for all and none and a multiple selection.
// ShowSingleChoice at the end then narrows it to one choice and replaces the title, so it must
// come after the widgets exist.
TKiesBelfForm::TKiesBelfForm(const TKiesBelfChoice& shown, QWidget* owner) : TKZStandaardForm(owner, 7) {
  setProperty("HelpContext", 6600);
  setWindowTitle("Selecteer Beleggingsfonds(en)");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  line1 = Named<QLabel>(this, "line1");
  line2 = Named<QLabel>(this, "line2");
  Label1 = Named<QLabel>(this, "Label1", "Selecteer:");
  SpeedButton1 = Named<QToolButton>(this, "SpeedButton1");
  SpeedButton1->setText("Alle");
  SpeedButton2 = Named<QToolButton>(this, "SpeedButton2");
  SpeedButton2->setText("Geen");
  KiesGrpList = Named<QListWidget>(this, "KiesGrpList");
  KiesGrpList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Sorting places the names in another order than they were given. A row number therefore says
  // nothing about the position in Names, which is why the choice is handed back as a name.
  KiesGrpList->setSortingEnabled(true);

  auto* choice = new QHBoxLayout;
  choice->addWidget(Label1);
  choice->addWidget(SpeedButton1);
  choice->addWidget(SpeedButton2);
  choice->addStretch();
  AddAcceptRejectButtons(this, BottomLayout(), MoveUp, Button1,
                         {.ok = "MoveUp", .okCaption = "OK", .cancel = "Button1", .cancelCaption = "Annuleren"});
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(line1);
  layout->addWidget(line2);
  layout->addLayout(choice);
  layout->addWidget(KiesGrpList, 1);
  resize(320, 380);

  connect(SpeedButton1, &QToolButton::clicked, KiesGrpList, &QListWidget::selectAll);
  connect(SpeedButton2, &QToolButton::clicked, KiesGrpList, &QListWidget::clearSelection);
  ShowSingleChoice(shown);
}

void TKiesBelfForm::ShowSingleChoice(const TKiesBelfChoice& choice) {
  setWindowTitle(QStr(choice.Caption));
  line1->setText(QStr(choice.Text1));
  line2->setText(QStr(choice.Text2));
  SpeedButton1->hide();
  SpeedButton2->hide();
  Label1->hide();
  KiesGrpList->setSelectionMode(QAbstractItemView::SingleSelection);
  KiesGrpList->clear();
  for (const std::string& name : choice.Names) KiesGrpList->addItem(QStr(name));
  // With no current row the list opens without a selection. Pressing OK at once then gives an
  // empty name and not the first entry.
  KiesGrpList->setCurrentRow(-1);
}

// Single selection leaves at most one selected item, so the first is the whole answer.
std::string TKiesBelfForm::SelectedName() const {
  const QList<QListWidgetItem*> chosen = KiesGrpList->selectedItems();
  return chosen.isEmpty() ? std::string() : StdStr(chosen.first()->text());
}

namespace detail {

// Returns 0 in three cases: the dialog was cancelled, OK came without a choice, or the lookup
// found nothing. Only OK without a choice shows the message in noneChosen.
int ChooseFromList(QWidget* owner, const std::string& caption, const std::string& text1, const std::string& text2,
                   const std::vector<std::string>& names, const std::string& noneChosen,
                   const std::function<int(const std::string&)>& indexOf) {
  TKiesBelfForm form({caption, text1, text2, names}, owner);
  if (form.exec() != QDialog::Accepted) return 0;
  const std::string name = form.SelectedName();
  if (name.empty()) {
    ShowInformation(noneChosen);
    return 0;
  }
  // A negative result of the lookup becomes 0, so callers need to test for one value only: -1
  // gives 0, while 3 stays 3.
  return std::max(indexOf(name), 0);
}

}  // namespace detail

// The year limits which funds are listed; the lookup afterwards goes by name alone.
int ChooseBelfonds(QWidget* owner, const Book& book, const Session& session, const std::string& text1,
                   const std::string& text2) {
  TStringList names;
  FillBelfondsList(book, names, session.CurBoekjaar);
  return detail::ChooseFromList(owner, "Kies een Beleggingsfonds", text1, text2, names,
                                "Geen Beleggingsfonds geselecteerd",
                                [&book](const std::string& name) { return FindBelfondsByName(book, name); });
}

// Unlike the fund lookup, this one also takes the year. It must be the year the list was filled
// for, or the chosen name could lead to a formula of another year.
int ChooseFormula(QWidget* owner, const Book& book, const Session& session, const std::string& text1,
                  const std::string& text2) {
  TStringList names;
  FillFormulaList(book, names, session.CurBoekjaar);
  return detail::ChooseFromList(owner, "Kies een Formule", text1, text2, names, "Geen Formule geselecteerd",
                                [&book, &session](const std::string& name) {
                                  return FindFormulaByName(book, name, session.CurBoekjaar);
                                });
}

}  // namespace kv
