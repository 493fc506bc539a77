/*
 * Builds the welcome window from an offer and leaves the outcome in two public fields, Choice and
 * FirstRun, for the caller to read afterwards. The three start buttons pass their number to
 * Choose, which stores it and accepts the dialog. The help button leaves the window open, and the
 * tick box changes FirstRun at once, whichever way the window is closed later.
 */
#include "ui/tools/startup/TFirstUseForm.h"

#include <utility>

#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

constexpr int kHelpContextStart = 1001;

constexpr const char* kWelcomeText =
    "Welkom bij Kasvolo. \n\n"
    "Wij raden u aan eerst de hoofdstukken \"Starten met Kasvolo\" en \"Werken met Kasvolo\" in de "
    "hulpfile te lezen.\n\n"
    "Met de \"Nieuwe Boekhouding Wizard\" zet u snel een eenvoudige nieuwe boekhouding op. U vindt "
    "de wizard later ook terug op het tabblad Bestand.\n\n"
    "Wilt u eerst zien wat Kasvolo allemaal kan? Open dan het voorbeeldbestand.";

}  // namespace

// Only ShowHelp is moved out of the offer, so OfferWizard can still be read after it.
TFirstUseForm::TFirstUseForm(TFirstUseOffer offer, QWidget* owner)
    : TKZStandaardForm(owner, 0),
      FirstRun(offer.FirstRun),
      showHelp_(std::move(offer.ShowHelp)),
      offerWizard_(offer.OfferWizard) {
  setProperty("HelpContext", kHelpContextStart);
  setObjectName("FirstUseForm");
  setWindowTitle("Welkom");
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Memo1 = Named<QPlainTextEdit>(this, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setPlainText(kWelcomeText);
  ClientLayout()->addWidget(Memo1, 1);

  // The bottom bar holds two rows: the choices, and the help and the tick box.
  StdFormBottomPanel->setFixedHeight(2 * 36);
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  BottomLayout()->addLayout(grid);
  Button3 = NoDefaultButton(StdFormBottomPanel, "Button3", "&Start Kasvolo");
  Button4 = NoDefaultButton(StdFormBottomPanel, "Button4", "Start &Wizard");
  Button1 = NoDefaultButton(StdFormBottomPanel, "Button1", "&Open Voorbeeld-Bestand");
  Button2 = NoDefaultButton(StdFormBottomPanel, "Button2", "Lees de &Hulpfile");
  CheckBox1 = Named<QCheckBox>(StdFormBottomPanel, "CheckBox1", "Introductiescherm niet meer weergeven");
  grid->addWidget(Button3, 0, 0);
  grid->addWidget(Button4, 0, 1);
  grid->addWidget(Button1, 0, 2);
  grid->addWidget(CheckBox1, 1, 0, 1, 2);
  grid->addWidget(Button2, 1, 2);
  Button3->setDefault(true);

  // The design's size, wider where this system's font needs it.
  setFixedSize(std::max(411, minimumSizeHint().width()), 321);

  connect(Button3, &QPushButton::clicked, this, [this]() { Choose(2); });
  connect(Button4, &QPushButton::clicked, this, [this]() { Choose(1); });
  connect(Button1, &QPushButton::clicked, this, [this]() { Choose(3); });
  connect(Button2, &QPushButton::clicked, this, [this]() {
    // Calling an empty std::function throws, so it is tested here although FormShow hides the
    // button in that case.
    if (showHelp_) showHelp_(kHelpContextStart);
  });
  // Unticking does not bring the window back.
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    if (on) FirstRun = 0;
  });
}

void TFirstUseForm::FormShow() {
  TKZStandaardForm::FormShow();
  // Set again at each showing, so that a window shown twice does not report its earlier choice
  // when it is closed without a button.
  Choice = 2;
  Button2->setVisible(static_cast<bool>(showHelp_));
  Button4->setVisible(offerWizard_);
}

// Choice is stored before accept, because accept ends the dialog and the caller may then read it.
void TFirstUseForm::Choose(uint8_t choice) {
  Choice = choice;
  accept();
}

}  // namespace kv
