/*
 * Shows source types as a list with ticks and translates between those ticks and a bit mask, in
 * which bit n stands for type n. FormShow builds the list from Masker, and OK collects the ticks
 * into Masker again. Cancelling leaves Masker as it was, so the caller reads it after an accepted
 * dialog.
 */
#include "ui/tools/groups/TSelBronTypeForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace kv {

namespace {

// The entries and the source types they stand for; the last four are the funds' types.
const std::array<std::pair<const char*, int>, 12> kEntries = {{
    {"Vermogensbronnen", 0},
    {"Bankrekeningbronnen", 1},
    {"Leningbronnen", 2},
    {"Vaste inkomsten bronnen", 3},
    {"Vaste uitgaven bronnen", 4},
    {"Variabele inkomsten bronnen", 5},
    {"Variabele uitgaven bronnen", 6},
    {"Variabele bronnen", 7},
    {"Beleggingsfonds dividendsbronnen", 8},
    {"Beleggingsfonds koerscorrectie bronnen", 9},
    {"Beleggingsfonds bronnen", 11},
    {"Beleggingsfonds kosten bronnen", 12},
}};

}  // namespace

TSelBronTypeForm::TSelBronTypeForm(bool hoofdgroep, uint16_t masker, QWidget* owner)
    : TKZStandaardForm(owner, 0), Masker(masker), hoofdgroep_(hoofdgroep) {
  setObjectName("SelBronTypeForm");
  setWindowTitle("Selecteer Brontypes");
  CheckListBox1 = Named<QListWidget>(this, "CheckListBox1");
  Panel1 = Named<QLabel>(this, "Panel1",
                         "Let Op: Gebruik van deze functie in combinatie met hoofdgroepen wordt afgeraden omdat grote "
                         "aantallen bronnen van hoofdgroep  kunnen veranderen");
  Panel1->setWordWrap(true);
  Label1 = Named<QLabel>(this, "Label1",
                         "Let Op: Bronnen worden alleen automatisch toegevoegd. Niet automatisch verwijderd, indien "
                         "een brontype gedeselecteerd  wordt");
  Label1->setWordWrap(true);
  ClientLayout()->addWidget(CheckListBox1, 1);
  ClientLayout()->addWidget(Panel1);
  ClientLayout()->addWidget(Label1);
  AddBottomOkCancel(*this, Button1, Button2, {.ok = "Button1", .cancel = "Button2"});
  resize(380, 420);
  connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this]() { reject(); });
}

void TSelBronTypeForm::FormShow() {
  TKZStandaardForm::FormShow();
  CheckListBox1->clear();
  for (const auto& [text, type] : kEntries) {
    // Main groups do not get types 8 and up. As OK builds the mask from the listed items alone,
    // such bits drop out: 0x0102 comes back as 0x0002 if the ticks stay as they are.
    if (hoofdgroep_ && type >= 8) continue;
    auto* item = new QListWidgetItem(QString::fromUtf8(text));
    // The type travels with the item because row and type are not the same throughout: type 10 is
    // not in the table, so row 10 holds type 11.
    item->setData(Qt::UserRole, type);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState((Masker >> type) & 1U ? Qt::Checked : Qt::Unchecked);
    CheckListBox1->addItem(item);
  }
  Panel1->setVisible(hoofdgroep_);
}

// Starts from zero, so a type without a tick loses its bit. Ticks on types 1 and 11 give 0x0002 |
// 0x0800 = 0x0802. The highest type listed, 12, fits the 16 bits.
void TSelBronTypeForm::Button1Click() {
  uint16_t mask = 0;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked)
      mask = static_cast<uint16_t>(mask | (1U << CheckListBox1->item(i)->data(Qt::UserRole).toInt()));
  Masker = mask;
  accept();
}

}  // namespace kv
