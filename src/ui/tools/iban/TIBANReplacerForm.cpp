/*
 * Lets the user pair an old account number with an IBAN and hands the pair, or the whole list of
 * IBANs, to the replacer together with a starting year. The constructor lays out the controls;
 * FormShow fills them and lists_ from the book. After that the two boxes follow each other through
 * lookups in lists_, whose positions equal the box rows.
 */
#include "ui/tools/iban/TIBANReplacerForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

constexpr int kIBANReplacerIBANMax = 35;
constexpr int kIBANReplacerListLines = 20;

}  // namespace

TIBANReplacerForm::TIBANReplacerForm(QWidget* owner, Book& book, const Session& session)
    : TKZStandaardForm(owner, 0), book_(book), session_(session), replacer_(book) {
  setObjectName("IBANReplacerForm");
  setWindowTitle("IBAN rekeningnummers");
  setProperty("HelpContext", 8060);

  auto* text = new QLabel("Vervang het geselecteerde rekeningnummer in bronnen, relaties en overschrijvingen",
                          ClientArea());
  text->setWordWrap(true);
  ClientLayout()->addWidget(text);

  auto* grid = new QGridLayout;
  ComboBox1 = WithName(new QComboBox(ClientArea()), "ComboBox1");
  ComboBox1->setMaxVisibleItems(kIBANReplacerListLines);
  ComboBox1->setMinimumWidth(260);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(new QLabel("Door", ClientArea()), 1, 0);
  ComboBox2 = WithName(new QComboBox(ClientArea()), "ComboBox2");
  ComboBox2->setEditable(true);
  // A typed IBAN is not added as a row, which would put the rows out of step with lists_.IBANs.
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2->lineEdit()->setMaxLength(kIBANReplacerIBANMax);
  ComboBox2->setMaxVisibleItems(kIBANReplacerListLines);
  grid->addWidget(ComboBox2, 1, 1);
  grid->addWidget(new QLabel("In boekjaren vanaf", ClientArea()), 2, 0);
  YS = WithName(new TYearSelector(session.Clock(), ClientArea()), "YS");
  grid->addWidget(YS, 2, 1, Qt::AlignLeft);
  ClientLayout()->addLayout(grid);
  ClientLayout()->addStretch(1);

  BitBtn1 = WithName(new QPushButton("Start", StdFormBottomPanel), "BitBtn1");
  BitBtn3 = WithName(new QPushButton("Vervang alle", StdFormBottomPanel), "BitBtn3");
  BitBtn3->setToolTip("Automatisch alle in Kasvolo beschikbare IBAN nummers gebruiken");
  BitBtn2 = WithName(new QPushButton("Stop", StdFormBottomPanel), "BitBtn2");
  // Keeps Enter in the IBAN field from pressing one of these buttons and so starting a
  // replacement.
  for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn2}) b->setAutoDefault(false);
  BottomLayout()->addWidget(BitBtn3);
  BottomLayout()->addStretch(1);
  BottomLayout()->addWidget(BitBtn1);
  BottomLayout()->addWidget(BitBtn2);

  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // activated fires only on a choice by the user, but currentTextChanged also fires on each typed
  // character and on changes made by code, hence the signal blockers further down.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this]() { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::currentTextChanged, this, [this]() { ComboBox2Change(); });
  // Takes the texts as they stand at the click, so an IBAN that is not in the list is passed on
  // too. "Vervang alle" ignores both boxes.
  connect(BitBtn1, &QPushButton::clicked, this, [this]() {
    replacer_.Start(StdStr(ComboBox1->currentText()), StdStr(ComboBox2->currentText()), YS->Yearsel());
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this]() { replacer_.ReplaceAll(lists_.IBANs, YS->Yearsel()); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TIBANReplacerForm::FormShow() {
  TKZStandaardForm::FormShow();
  YS->SetStartYear(book_.FirstBoekjaar);
  YS->SetEndYear(book_.LastBoekjaar);
  YS->SetYearsel(session_.CurBoekjaar);
  lists_ = FillIBANReplacerLists(book_);
  // Without the blocker on ComboBox2, filling it would run ComboBox2Change on half-filled boxes.
  const QSignalBlocker blockAccounts(ComboBox1);
  const QSignalBlocker blockIBANs(ComboBox2);
  ComboBox1->clear();
  for (const std::string& a : lists_.Accounts) ComboBox1->addItem(QStr(a));
  // Qt selects the first row added to an empty box; -1 undoes that, so no account is chosen
  // beforehand.
  ComboBox1->setCurrentIndex(-1);
  ComboBox2->clear();
  for (const std::string& i : lists_.IBANs) ComboBox2->addItem(QStr(i));
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->setEditText("");
}

void TIBANReplacerForm::ComboBox1Change() {
  const QSignalBlocker block(ComboBox2);
  // The index found is also the row: IBAN 2 in the list is row 2 in the box. With -1 the field is
  // emptied, so the previous account's IBAN does not stay beside the new one.
  const int i = IBANIndexForAccount(lists_.IBANs, StdStr(ComboBox1->currentText()));
  ComboBox2->setCurrentIndex(i);
  if (i < 0) ComboBox2->setEditText("");
}

void TIBANReplacerForm::ComboBox2Change() {
  const int i = AccountIndexForIBAN(lists_.Accounts, StdStr(ComboBox2->currentText()));
  // Unlike the other direction, no match leaves the chosen account alone, so the user can pick an
  // account and type a new IBAN for it.
  if (i < 0) return;
  const QSignalBlocker block(ComboBox1);
  ComboBox1->setCurrentIndex(i);
}

}  // namespace kv
