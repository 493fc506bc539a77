/*
 * Shows and edits the budget of one source in one year through a working copy, `budget_`. The
 * fields, the kind buttons and the grid pass what the user enters to that copy, and FillBudgetGrid
 * then draws them all again from it. While the code itself fills controls, `filling_` is set, so
 * that their signals are not taken for input. Build makes and connects the controls in the
 * constructor; FormShow fills them once the dialog appears. The change button checks the amounts
 * and calls Store, the delete button calls Delete, and both close the dialog as accepted.
 */
#include "ui/planning/TWijzigBudgetForm.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/planning/BudgetChartForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

#include <QAction>

namespace kv {

namespace {

constexpr int kWijzigBudgetRemarkMax = 200;

}  // namespace

// The refill listens for changes in the book and draws the grid again. Its source test asks
// `budget_` each time, so it follows a later choice of another source; `bron` in that lambda is
// the changed source, not the constructor's. `budget_` must be declared before `refill_`, as it is
// in the class, because the lambdas use it.
TWijzigBudgetForm::TWijzigBudgetForm(QWidget* owner, Book& book, Session& session, int bron, int year)
    : TKZStandaardForm(owner, kWijzigBudgetTag),
      book_(book),
      session_(session),
      year_(year),
      budget_(std::make_unique<TWijzigBudget>(book, session, bron, year)),
      refill_(this, book, {.Sources = true, .Source = [this](int bron) { return bron == budget_->Bron(); }},
              [this](const TBookChanges&) { FillBudgetGrid(); }) {
  setProperty("HelpContext", 7610);
  setObjectName("WijzigBudgetForm");
  setWindowTitle("Budget wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Build();
}

// Runs however the dialog was closed, so the chart mode is kept after cancelling too.
TWijzigBudgetForm::~TWijzigBudgetForm() {
  // The chart mode goes into the window's entry before the base form stores it.
  SetWijzigBudgetCumulative(FormDataBuf, cumulative_);
}

void TWijzigBudgetForm::Build() {
  QWidget* area = ClientArea();
  auto* top = new QGridLayout();
  top->setContentsMargins(10, 8, 10, 4);
  BronBox1 = Named<TBronBox>(area, "BronBox1");
  BronTreeDropDown1 = WithName(new TBronTreeDropDown(book_, area), "BronTreeDropDown1");
  Label5 = Named<QLabel>(area, "Label5");
  auto* bronRow = new QHBoxLayout();
  bronRow->addWidget(BronBox1, 1);
  bronRow->addWidget(BronTreeDropDown1);
  bronRow->addSpacing(12);
  bronRow->addWidget(Label5);
  top->addWidget(new QLabel("Bron", area), 0, 0);
  top->addLayout(bronRow, 0, 1, 1, 2);

  BTRB2 = Named<QRadioButton>(area, "BTRB2", "Vast maandbudget");
  BTRB3 = Named<QRadioButton>(area, "BTRB3", "Jaarbudget");
  BTRB4 = Named<QRadioButton>(area, "BTRB4", "Variabel maandbudget (wijzig bedragen in de tabel)");
  // The ids of the buttons are the budget kinds themselves, so a click hands its kind straight to
  // KindClicked without a table between.
  kinds_ = new QButtonGroup(this);
  QButtonGroup* kinds = kinds_;
  kinds->addButton(BTRB2, bkVastMaand);
  kinds->addButton(BTRB3, bkJaar);
  kinds->addButton(BTRB4, bkVariabelMaand);
  VMEd = NumberField(Named<QLineEdit>(area, "VMEd"));
  JBEd = NumberField(Named<QLineEdit>(area, "JBEd"));
  top->addWidget(BTRB2, 1, 1);
  top->addWidget(VMEd, 1, 2);
  top->addWidget(BTRB3, 2, 1);
  top->addWidget(JBEd, 2, 2);
  top->addWidget(BTRB4, 3, 1, 1, 2);

  OpmEd = Named<QLineEdit>(area, "OpmEd");
  SpeedButton3 = Named<QToolButton>(area, "SpeedButton3");
  SpeedButton3->setText("...");
  SpeedButton3->setToolTip("Opmerking wijzigen en bijlages toevoegen");
  auto* remark = new QHBoxLayout();
  remark->addWidget(OpmEd, 1);
  remark->addWidget(SpeedButton3);
  top->addWidget(new QLabel("Opmerking", area), 4, 0);
  top->addLayout(remark, 4, 1, 1, 2);
  top->setColumnStretch(1, 1);
  ClientLayout()->addLayout(top);

  VarBronPanel = Named<QWidget>(area, "VarBronPanel");
  auto* varRow = new QHBoxLayout(VarBronPanel);
  varRow->setContentsMargins(10, 2, 10, 2);
  auto* varText = new QLabel("Dit is een variabele bron! Voer een negatief budget  in voor een uitgave budget", VarBronPanel);
  varText->setStyleSheet("color: #B00000;");
  varRow->addWidget(varText);
  ClientLayout()->addWidget(VarBronPanel);

  BudgetGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, area), "BudgetGrid");
  BudgetGrid->setToolTip("Selecteer een witte cel en tik in een bedrag om een variabel budget te wijzigen");
  BudgetGrid->setMinimumHeight(360);
  ClientLayout()->addWidget(BudgetGrid, 1);

  BitBtn1 = Named<QPushButton>(area, "BitBtn1", "&Wijzigen");
  Button2 = Named<QPushButton>(area, "Button2", "&Annuleren");
  BitBtn4 = Named<QPushButton>(area, "BitBtn4", "&Verwijderen");
  BitBtn3 = Named<QPushButton>(area, "BitBtn3", "&Grafiek");
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(10, 4, 10, 8);
  buttons->addWidget(BitBtn3);
  buttons->addWidget(BitBtn4);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(Button2);
  ClientLayout()->addLayout(buttons);
  resize(560, 640);

  // Only a click sends this signal, setChecked does not, so the ticking in FillBudgetGrid never
  // comes back here as a choice of kind.
  connect(kinds, &QButtonGroup::idClicked, this, [this](int id) { KindClicked(static_cast<uint8_t>(id)); });
  // A month or year amount is taken as it is left; one the budget refuses keeps the focus.
  const auto amount = [this](QLineEdit* edit, bool (TWijzigBudget::*take)(const std::string&)) {
    // The setter comes in as a member pointer, so one handler serves both amounts. A unique_ptr
    // has no ->* of its own, hence the get().
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, take]() {
      // Disabling a field during a refill can take its focus away and so report its editing as
      // finished; that is no input of the user's.
      if (filling_ || !edit->isEnabled()) return;
      if ((budget_.get()->*take)(StdStr(edit->text())))
        FillBudgetGrid();
      else
        edit->setFocus();
    });
  };
  amount(VMEd, &TWijzigBudget::SetMaandbudgetText);
  amount(JBEd, &TWijzigBudget::SetJaarbudgetText);
  // Enter in an amount moves on to "&Wijzigen", which runs the amount's exit first.
  for (QLineEdit* e : {VMEd, JBEd})
    connect(e, &QLineEdit::returnPressed, this, [this]() { BitBtn1->setFocus(); });
  connect(OpmEd, &QLineEdit::editingFinished, this, [this]() {
    // The working copy keeps the remark with its bars; only the tooltip shows them as line breaks.
    budget_->Remark = StdStr(OpmEd->text());
    OpmEd->setToolTip(QStr(BarsToLineBreaks(budget_->Remark)));
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this]() {
    // The editor works on copies, so when it returns false both the field and the remark stay as
    // they were.
    std::string text = StdStr(OpmEd->text());
    std::string folder = session_.DataFolder;
    if (EditAttachment(this, text, kWijzigBudgetRemarkMax, session_.DataFolder, folder)) {
      OpmEd->setText(QStr(text));
      // Set by hand, because setText does not send editingFinished and the handler above would not
      // hear of the new text.
      budget_->Remark = text;
      OpmEd->setToolTip(QStr(BarsToLineBreaks(text)));
    }
  });
  BudgetGrid->Model().OnSetEditText = [this](int col, int row, const std::string& value) {
    // Column 3 holds the amounts that can be changed and the row number is the month number: an
    // edit in row 4 goes to month 4. The range is tested first, so SetMonthText never gets a row
    // outside 1 to 12.
    if (col == 3 && row >= 1 && row <= 12 && budget_->SetMonthText(row, value)) {}
    // Any other cell cannot be changed; the grid shows the budget again either way.
    QTimer::singleShot(0, this, [this]() { FillBudgetGrid(); });
  };
  BronBox1->OnChange = [this]() {
    if (!filling_) ChooseBron(BronBox1->BronNrSelected());
  };
  // The list choices go into the book's options at once, apart from the budget: cancelling the
  // dialog does not take them back, and FormShow starts the box with them next time.
  BronBox1->OnShowBFBronnenChanged = [this](bool div, bool koers, bool bf, bool kost) {
    book_.Opties.BronListDivBron = div;
    book_.Opties.BronListKoersBron = koers;
    book_.Opties.BronlistBelfBron = bf;
    book_.Opties.BronListKostBron = kost;
  };
  // A pick in the tree is a choice of source like one in the box.
  BronTreeDropDown1->OnSelectionChanged = [this](int bron) {
    // A pick that is no source (0 or lower) or the source already shown changes nothing, so
    // unfinished input is not loaded over.
    if (bron <= 0 || bron == budget_->Bron()) return;
    // The box follows the tree with `filling_` set; otherwise its OnChange could call ChooseBron
    // as well and load the source twice.
    filling_ = true;
    BronBox1->SetBronNrSelected(bron);
    filling_ = false;
    ChooseBron(bron);
  };
  connect(BitBtn1, &QPushButton::clicked, this, [this]() {
    // The amounts as they stand now: one that is no amount is refused with its field's name and
    // nothing is stored.
    for (const auto& [edit, take] : {std::pair{VMEd, &TWijzigBudget::SetMaandbudgetText},
                                     std::pair{JBEd, &TWijzigBudget::SetJaarbudgetText}})
      if (edit->isEnabled() && !(budget_.get()->*take)(StdStr(edit->text()))) {
        // The first refused amount ends the attempt, the month amount being tried before the year
        // amount. A disabled field is passed over, as its amount does not belong to the ticked
        // kind.
        edit->setFocus();
        return;
      }
    // Read from the field once more, so that storing does not depend on its editingFinished having
    // come first.
    budget_->Remark = StdStr(OpmEd->text());
    budget_->Store();
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this]() { reject(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this]() { ShowChart(); });
  // Closes as accepted, so a caller that looks at the result sees a deletion as a change, just
  // like a stored budget. The amounts in the fields are not checked here.
  connect(BitBtn4, &QPushButton::clicked, this, [this]() {
    budget_->Delete();
    accept();
  });
}

void TWijzigBudgetForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  // Read from the same buffer the destructor writes the mode to.
  cumulative_ = WijzigBudgetCumulative(FormDataBuf);
  BronTreeDropDown1->DisplayYear = year_;
  // Keeps the box's OnChange from reaching ChooseBron while it is set up. ChooseBron would copy
  // the remark field, still empty at this point, over the remark just loaded.
  filling_ = true;
  BronBox1->List() = BuildBudgetBronList(book_, session_, year_);
  const TOpties& o = book_.Opties;
  BronBox1->Init(budget_->Bron(), o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron,
                 o.BronListKostBron);
  filling_ = false;
  // A source the list does not hold gives way to the box's choice.
  if (BronBox1->BronNrSelected() != budget_->Bron() && BronBox1->BronNrSelected() > 0)
    budget_->Load(BronBox1->BronNrSelected(), false);
  // Done before ShowLoaded, whose refill sizes the columns, so that they are measured with these
  // settings in place.
  ApplyGridSettings(*BudgetGrid, book_.Opties, session_.ValutaMode);
  Label5->setText(QStr(std::to_string(year_)));
  ShowLoaded();
  // Starts on the amount of the first month: column 3, row 1.
  BudgetGrid->Model().SetCurrentCell(3, 1);
}

void TWijzigBudgetForm::ChooseBron(int bron) {
  // Must come before Load and ShowLoaded: the remark as typed belongs to the source being left,
  // and ShowLoaded puts the new one's remark in the field.
  budget_->Remark = StdStr(OpmEd->text());
  budget_->Load(bron, true);
  BronTreeDropDown1->BronSelected = bron;
  ShowLoaded();
}

// Shows what changes only with the source (remark, tree, the warning for a variable source) and
// leaves the rest to FillBudgetGrid.
void TWijzigBudgetForm::ShowLoaded() {
  filling_ = true;
  OpmEd->setText(QStr(budget_->Remark));
  OpmEd->setToolTip(QStr(BarsToLineBreaks(budget_->Remark)));
  BronTreeDropDown1->BronSelected = budget_->Bron();
  VarBronPanel->setVisible(budget_->VariabelBron());
  // `filling_` is a plain flag, not a count. FillBudgetGrid sets and clears it itself, so code
  // that needs the guard has to stand before that call.
  filling_ = false;
  FillBudgetGrid();
}

void TWijzigBudgetForm::KindClicked(uint8_t kind) {
  budget_->SetKind(kind);
  // Refilled first, because this enables the field or grid of the chosen kind, and a disabled
  // widget cannot take the focus.
  FillBudgetGrid();
  if (kind == bkVastMaand) {
    VMEd->setFocus();
    VMEd->selectAll();
  } else if (kind == bkJaar) {
    JBEd->setFocus();
  } else {
    BudgetGrid->setFocus();
  }
}

void TWijzigBudgetForm::FillBudgetGrid() {
  filling_ = true;
  const uint8_t ticked = budget_->Ticked();
  // A new budget shows no kind ticked until the user ticks one.
  kinds_->setExclusive(false);
  // An exclusive group does not let its ticked button be unticked, so it is made non-exclusive
  // around these lines. With no kind ticked all three end up off.
  BTRB2->setChecked(ticked == bkVastMaand);
  BTRB3->setChecked(ticked == bkJaar);
  BTRB4->setChecked(ticked == bkVariabelMaand);
  kinds_->setExclusive(true);
  // An amount is open unless another kind is ticked. With bkVastMaand only the month amount is
  // open, with bkJaar only the year amount, with bkVariabelMaand neither, and with no kind yet
  // both.
  VMEd->setEnabled(ticked != bkJaar && ticked != bkVariabelMaand);
  JBEd->setEnabled(ticked != bkVastMaand && ticked != bkVariabelMaand);
  budget_->FillGrid(BudgetGrid->Model());
  BudgetGrid->Model().SetCurFixX(2);
  const bool variable = ticked == bkVariabelMaand;
  BudgetGrid->setEnabled(variable);
  // The editing option is set along with the enabled state, and eventFilter reads it to decide
  // whether Delete may clear a month.
  if (variable)
    BudgetGrid->Options |= goEditing;
  else
    BudgetGrid->Options &= ~goEditing;
  // The amounts come back from the working copy, so what the user typed is replaced by the
  // program's own notation of the value the budget took.
  VMEd->setText(QStr(FormatBedrag(session_, budget_->Cur().Maandbudget)));
  JBEd->setText(QStr(FormatBedrag(session_, budget_->Cur().Jaarbudget)));
  BudgetGrid->AutoSizeGrid(true);
  // One answer governs changing, deleting and the chart alike; ShowChart asks it again for calls
  // that do not come from its button.
  const bool can = budget_->CanStore();
  BitBtn1->setEnabled(can);
  BitBtn4->setEnabled(can);
  BitBtn3->setEnabled(can);
  filling_ = false;
}

bool TWijzigBudgetForm::eventFilter(QObject* watched, QEvent* event) {
  // Delete clears the amount of the current month, but not while a cell's editor is open, where
  // the key belongs to the text being typed. The event is consumed only when a month was cleared;
  // in any other cell it goes on to the base form.
  if (watched == BudgetGrid && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && (BudgetGrid->Options & goEditing) &&
      !BudgetGrid->EditorMode()) {
    const TKVGridModel& m = BudgetGrid->Model();
    if (m.Col == 3 && m.Row >= 1 && m.Row <= 12) {
      budget_->ClearMonth(m.Row);
      FillBudgetGrid();
      return true;
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// ---- The chart ----------------------------------------------------------------------------------

void TWijzigBudgetForm::ShowChart() {
  if (!budget_->CanStore()) return;
  TGrafFormSetup setup = BudgetChartSetup(year_, cumulative_, "WijzigBudget.gof");
  // Set before `setup` is moved into the call below, after which it must not be used here.
  setup.CallBacks.WijzigBudgetGraph = [this](bool cumulative) { FillBudgetGraph(cumulative); };
  // The fill function reads `cumulative_` when it runs, so it follows a mode chosen after this
  // point.
  ShowBudgetChart(this, {book_, session_}, std::move(setup), chart_, [this]() { FillBudgetGraph(cumulative_); });
}

void TWijzigBudgetForm::FillBudgetGraph(bool cumulative) {
  // Kept before the test for a chart, so the choice is remembered even when none is shown.
  cumulative_ = cumulative;
  if (!chart_) return;
  const TBudgetChart c = budget_->Chart(cumulative);
  TGrafitBox& box = *chart_->GrafitBox1;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // Months count from 1 and the names from 0: month 1 takes name 0, month 12 takes name 11.
  for (int m = 1; m <= 12; ++m) box.SetXLabel(m, fs.ShortMonthNames[static_cast<std::size_t>(m - 1)]);
  BudgetChartInto(box, c);
  box.GrafIt().Data.NumberOfSeries = 3;
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
  box.update();
}

}  // namespace kv
