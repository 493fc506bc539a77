// The report window's formula wizard: the panel between the edit bar and the grid, laid out per
// function by the engine's wizard rules, its name lists refilled when the book or the book year
// changed, and "Invoegen", which hands the built formula text to the window's edit bar.
#include "ui/reports/TReportWizardPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVDateCore.h"
#include "engine/reports/KVReportSheet.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Makes the controls for all functions once; LayoutWizard later shows those that the chosen
// function needs. The lists of names stay empty here, until RefreshWizardLists fills them.
TReportWizardPanel::TReportWizardPanel(Book& book, Session& session, const TKalenderContext& kalender, QWidget* parent,
                                       TLinks links)
    : QWidget(parent), book_(book), session_(session), links_(std::move(links)) {
  setObjectName("WizardPanel");
  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(4, 0, 4, 2);
  auto* parts = new QHBoxLayout;
  all->addLayout(parts);
  // Puts a caption above a row of widgets and hands the new label back through `label`, so that
  // LayoutWizard can change or hide it later.
  const auto column = [this, parts](QLabel*& label, const char* caption, std::initializer_list<QWidget*> widgets) {
    auto* box = new QVBoxLayout;
    label = new QLabel(QString::fromUtf8(caption), this);
    box->addWidget(label);
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    box->addLayout(line);
    parts->addLayout(box);
  };
  SpeedButton7 = Named<QToolButton>(this, "SpeedButton7");
  SpeedButton7->setText("Invoegen");
  connect(SpeedButton7, &QToolButton::clicked, this, [this]() { SpeedButton7Click(); });
  parts->addWidget(SpeedButton7, 0, Qt::AlignBottom);
  FunctionsCB = Named<QComboBox>(this, "FunctionsCB");
  FunctionsCB->setMaxVisibleItems(20);
  // Each item carries its function code as data, so the code does not depend on the item's place
  // in the list.
  for (const auto& [name, code] : WizardFunctions()) FunctionsCB->addItem(QStr(name), code);
  // `activated` comes only from a choice by the user, so the setCurrentIndex in
  // SelectWizardFunction does not call that method again.
  connect(FunctionsCB, qOverload<int>(&QComboBox::activated), this,
          [this]() { SelectWizardFunction(FunctionsCB->currentData().toInt()); });
  QLabel* functionLab = nullptr;
  column(functionLab, "Functie", {FunctionsCB});
  BronBox = WithName(new TBronBox(this), "BronBox");
  BronBox->setToolTip("Klik met de rechter muistoets voor sorteer- en weergave opties");
  GroepCB = Named<QComboBox>(this, "GroepCB");
  BelfondsCB = Named<QComboBox>(this, "BelfondsCB");
  FormuleCB = Named<QComboBox>(this, "FormuleCB");
  for (QWidget* w : {static_cast<QWidget*>(BronBox), static_cast<QWidget*>(GroepCB),
                     static_cast<QWidget*>(BelfondsCB), static_cast<QWidget*>(FormuleCB)})
    w->setMinimumWidth(150);
  BronTree = WithName(new TBronTreeDropDown(book_, this), "BronTree");
  // These five share one column; LayoutWizard shows the source box with its tree, or one of the
  // three other lists, by the name kind.
  column(NameLab, "[Bronnaam]", {BronBox, BronTree, GroepCB, BelfondsCB, FormuleCB});
  SubFunctionsCB = Named<QComboBox>(this, "SubFunctionsCB");
  connect(SubFunctionsCB, qOverload<int>(&QComboBox::activated), this, [this]() { SubFunctionsCBChange(); });
  column(SubFunctionLab, ".Subfunctie", {SubFunctionsCB});
  BronBox2 = WithName(new TBronBox(this), "BronBox2");
  BronBox2->setMinimumWidth(150);
  BronTree2 = WithName(new TBronTreeDropDown(book_, this), "BronTree2");
  // The second source offers this item for every function; for the first source
  // SelectWizardFunction decides it per function.
  BronTree2->SpecialItem = kWizardAlle;
  BronTree2->SpecialItemEnabled = true;
  column(Name2Lab, "[Bronnaam2]", {BronBox2, BronTree2});
  // A source picked in a tree becomes the source of its box, and the tree opens on the box's.
  for (auto [box, tree] : {std::pair{BronBox, BronTree}, std::pair{BronBox2, BronTree2}}) {
    box->OnChange = [box, tree]() { tree->BronSelected = box->BronNrSelected(); };
    tree->OnSelectionChanged = [box](int bron) { box->SetBronNrSelected(bron); };
  }
  // Both boxes keep their choice of source kinds in the book's options, from which
  // RefreshWizardLists sets up both again.
  const auto storeKinds = [this](bool div, bool koers, bool bf, bool kost) {
    book_.Opties.BronListDivBron = div;
    book_.Opties.BronListKoersBron = koers;
    book_.Opties.BronlistBelfBron = bf;
    book_.Opties.BronListKostBron = kost;
  };
  BronBox->OnShowBFBronnenChanged = storeKinds;
  BronBox2->OnShowBFBronnenChanged = storeKinds;
  DateField = WithName(new TEnterdate(kalender, this), "DateField");
  MonthCB = Named<QComboBox>(this, "MonthCB");
  // Months are added in order from 1, so SpeedButton7Click can take the index plus one as the
  // month.
  for (int m = 1; m <= 12; ++m) MonthCB->addItem(QString::number(m));
  YearSel = WithName(new TYearSelector(session_.Clock(), this), "YearSel");
  HuidigCB = Named<QCheckBox>(this, "HuidigCB", "Huidig");
  HuidigCB->setToolTip("Gebruik het huidige jaar/datum in de functie");
  column(DateLab, "[Datum]", {DateField, MonthCB, YearSel, HuidigCB});
  EndDateField = WithName(new TEnterdate(kalender, this), "EndDateField");
  Huidig2CB = Named<QCheckBox>(this, "Huidig2CB", "Huidig");
  Huidig2CB->setToolTip("Gebruik het huidige jaar/datum in de functie");
  column(EndDateLab, "[EindDatum]", {EndDateField, Huidig2CB});
  SelectRangeBut = new QPushButton(kWizardRangeStart, this);
  SelectRangeBut->setObjectName("selectrangebut");
  // One button both starts and ends the choice of a range; its checked state tells which of the
  // two a click means.
  SelectRangeBut->setCheckable(true);
  connect(SelectRangeBut, &QPushButton::clicked, this, [this]() { SelectRangeButClick(); });
  column(RangeLab, "Selecteer een gebied", {SelectRangeBut});
  parts->addStretch(1);
  SyntaxLab = Named<QLabel>(this, "SyntaxLab");
  HelpLab = Named<QLabel>(this, "HelpLab");
  auto* lines = new QHBoxLayout;
  lines->addWidget(new QLabel("Functieformule:", this));
  lines->addWidget(SyntaxLab, 1);
  lines->addWidget(new QLabel("Beschrijving:", this));
  lines->addWidget(HelpLab, 1);
  all->addLayout(lines);
}

// ---- The formula wizard -------------------------------------------------------------------------------

void TReportWizardPanel::RefreshWizardLists() {
  // Folder and file name together identify the book. With the same book and year nothing is
  // rebuilt, so the user's choices in the panel stay.
  const std::string bookName = session_.DataFolder + session_.DataFileName;
  if (listsBook_ == bookName && listsYear_ == session_.CurBoekjaar) return;
  for (TBronBox* box : {BronBox, BronBox2}) {
    // The chosen source is read before its list is rebuilt and handed to Init, so that the choice
    // can be carried over.
    const int selected = box->BronNrSelected();
    BuildBronList(book_, session_, box->List(), 0);
    box->Init(selected, 0, book_.Opties.BronlistBelfBron, book_.Opties.BronListDivBron,
              book_.Opties.BronListKoersBron, book_.Opties.BronListKostBron);
  }
  // The trees get the new year first, then follow the source that their box holds after Init.
  for (TBronTreeDropDown* tree : {BronTree, BronTree2}) tree->DisplayYear = session_.CurBoekjaar;
  BronTree->BronSelected = BronBox->BronNrSelected();
  BronTree2->BronSelected = BronBox2->BronNrSelected();
  // Unlike the source boxes, these lists do not keep their choice: a refill goes back to the first
  // name.
  const auto fill = [](QComboBox* box, const TStringList& names) {
    box->clear();
    for (const std::string& n : names) box->addItem(QStr(n));
    if (box->count() > 0) box->setCurrentIndex(0);
  };
  TStringList names;
  FillGroepList(book_, names, session_.CurBoekjaar, false, true);
  fill(GroepCB, names);
  FillBelfondsList(book_, names, session_.CurBoekjaar);
  fill(BelfondsCB, names);
  FillFormulaList(book_, names, session_.CurBoekjaar);
  fill(FormuleCB, names);
  YearSel->SetStartYear(book_.FirstBoekjaar);
  YearSel->SetEndYear(book_.LastBoekjaar);
  // Dates run from the first book year through the year after the last one: for book years 2020 to
  // 2024, from 1 January 2020 to 31 December 2025.
  DateField->SetMinDate(EncodeDate(book_.FirstBoekjaar, 1, 1));
  DateField->SetMaxDate(EncodeDate(book_.LastBoekjaar + 1, 12, 31));
  // Laying out the current function again also resets its subfunction and range button.
  SelectWizardFunction(WizardFunction);
  // Book and year are noted last, so if a step above throws, the next call fills the lists again.
  listsBook_ = bookName;
  listsYear_ = session_.CurBoekjaar;
}

// Starts the function afresh: takes its layout from the engine, fills the subfunctions, resets
// dates, special items and range, then shows the result. It serves both the user's choice and
// calls from code.
void TReportWizardPanel::SelectWizardFunction(int code) {
  WizardFunction = code;
  const int index = FunctionsCB->findData(code);
  // A code that is not in the list gives -1; the box then keeps its item, though the layout still
  // follows the code.
  if (index >= 0 && FunctionsCB->currentIndex() != index) FunctionsCB->setCurrentIndex(index);
  // A fresh layout each time, because SubFunctionsCBChange passes wizard_ on to be adapted to the
  // subfunction.
  wizard_ = WizardLayout(code);
  SubFunctionsCB->clear();
  for (const auto& [name, sub] : wizard_.SubFunctions) SubFunctionsCB->addItem(QStr(name), sub);
  if (SubFunctionsCB->count() > 0) SubFunctionsCB->setCurrentIndex(0);
  WizardSubFunction = wizard_.SubFunctions.empty() ? 0 : wizard_.SubFunctions.front().second;
  const TDateTime today = session_.Today();
  int y = 0, m = 0, d = 0;
  DecodeDate(today, y, m, d);
  // The period offered runs from 1 January of this year through today; for other functions the
  // dates entered earlier stay.
  if (wizard_.StartOfYear) {
    DateField->SetDateEntered(EncodeDate(y, 1, 1));
    EndDateField->SetDateEntered(today);
  }
  BronBox->SetShowSpecialItem(wizard_.BronAlle);
  if (wizard_.BronAlle) BronBox->SetSpecialItem(kWizardAlle);
  BronTree->SpecialItem = kWizardAlle;
  BronTree->SpecialItemEnabled = wizard_.BronAlle;
  BronBox2->SetShowSpecialItem(true);
  BronBox2->SetSpecialItem(kWizardAlle);
  // setChecked does not emit `clicked`, so SelectRangeButClick does not run and the caption and
  // mode are reset here by hand.
  SelectRangeBut->setChecked(false);
  SelectRangeBut->setText(QStr(wizard_.RangeCaption));
  RangeSelectMode = false;
  // Function 30 skips this step, so its general layout shows until the user picks a subfunction.
  if (wizard_.SubFunction && WizardFunction != 30) SubFunctionsCBChange();
  LayoutWizard(wizard_);
}

void TReportWizardPanel::SubFunctionsCBChange() {
  WizardSubFunction = SubFunctionsCB->currentData().toInt();
  WizardSubLayout(wizard_, WizardFunction, WizardSubFunction);
  // A subfunction code above zero puts year and date back to today; with 0, or with an empty list,
  // which also reads as 0, the entered values stay.
  if (WizardSubFunction > 0) {
    const TDateTime today = session_.Today();
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    YearSel->SetYearsel(y);
    DateField->SetDateEntered(today);
  }
  LayoutWizard(wizard_);
}

// Changes just visibility and texts. A hidden control keeps its value, and SpeedButton7Click still
// reads it.
void TReportWizardPanel::LayoutWizard(const TWizardLayout& l) {
  NameLab->setVisible(l.Name);
  NameLab->setText(QStr(l.NameCaption));
  BronBox->setVisible(l.Name && l.NameKind == wnBron);
  BronTree->setVisible(l.Name && l.NameKind == wnBron);
  GroepCB->setVisible(l.Name && l.NameKind == wnGroep);
  BelfondsCB->setVisible(l.Name && l.NameKind == wnBelfonds);
  FormuleCB->setVisible(l.Name && l.NameKind == wnFormule);
  SubFunctionLab->setVisible(l.SubFunction);
  SubFunctionsCB->setVisible(l.SubFunction);
  Name2Lab->setVisible(l.Name2);
  BronBox2->setVisible(l.Name2);
  BronTree2->setVisible(l.Name2);
  DateLab->setVisible(l.Date);
  DateLab->setText(QStr(l.DateCaption));
  // The three date controls need both the date part as a whole and their own flag; the "Huidig"
  // box follows the date part alone.
  DateField->setVisible(l.Date && l.DateField);
  MonthCB->setVisible(l.Date && l.MonthList);
  YearSel->setVisible(l.Date && l.YearSelector);
  HuidigCB->setVisible(l.Date);
  EndDateLab->setVisible(l.EndDate);
  EndDateField->setVisible(l.EndDate);
  Huidig2CB->setVisible(l.EndDate);
  RangeLab->setVisible(l.Range);
  SelectRangeBut->setVisible(l.Range);
  SyntaxLab->setText(QStr(l.SyntaxLine));
  HelpLab->setText(QStr(l.HelpLine));
}

void TReportWizardPanel::SelectRangeButClick() {
  // Qt has switched the checked state before `clicked` arrives, so checked here means that
  // choosing begins.
  RangeSelectMode = SelectRangeBut->isChecked();
  if (RangeSelectMode) {
    SelectRangeBut->setText(kWizardRangeSelect);
  } else {
    const TGridRect s = links_.Selection();
    // The caption is where the chosen range is kept: the top left and bottom right cells with a
    // comma between, read back by SpeedButton7Click.
    SelectRangeBut->setText(QStr(CellAddress(s.Left, s.Top) + "," + CellAddress(s.Right, s.Bottom)));
  }
}

// Gathers the state of all controls, shown or hidden, and leaves it to WizardFormulaText to build
// the text from it.
void TReportWizardPanel::SpeedButton7Click() {
  TWizardChoices c;
  c.Function = WizardFunction;
  c.SyntaxLine = StdStr(SyntaxLab->text());
  c.RangeCaption = StdStr(SelectRangeBut->text());
  const auto sourceOf = [this](TBronBox* box, bool& alle, std::string& name) {
    // The special item, when shown, stands first in the box, so index 0 means all sources. The
    // name is then left empty, as it is when the number is no valid source.
    alle = box->ShowSpecialItem() && box->currentIndex() == 0;
    const int nr = box->BronNrSelected();
    name = !alle && book_.Bronnen.Valid(nr) ? book_.Bronnen[nr].Naam : std::string();
  };
  sourceOf(BronBox, c.BronAlle, c.Bron);
  sourceOf(BronBox2, c.Bron2Alle, c.Bron2);
  c.SubText = StdStr(SubFunctionsCB->currentText());
  c.Groep = StdStr(GroepCB->currentText());
  c.Belfonds = StdStr(BelfondsCB->currentText());
  c.Formule = StdStr(FormuleCB->currentText());
  c.Huidig = HuidigCB->isChecked();
  c.Huidig2 = Huidig2CB->isChecked();
  c.Date = DateField->DateEntered();
  c.EndDate = EndDateField->DateEntered();
  c.Month = MonthCB->currentIndex() + 1;
  c.Year = YearSel->Yearsel();
  links_.Insert(QStr(WizardFormulaText(c)));
}

void TReportWizardPanel::Start() {
  FunctionsCB->setCurrentIndex(2);
  // Forgetting book and year makes the next RefreshWizardLists fill the lists even when neither
  // changed.
  listsBook_.clear();
  listsYear_ = 0;
  // Called directly, because setCurrentIndex above does not emit `activated`.
  SelectWizardFunction(FunctionsCB->currentData().toInt());
  RangeSelectMode = false;
}

void TReportWizardPanel::EndRangeSelect() {
  RangeSelectMode = false;
  // Unchecking from code does not run SelectRangeButClick, so the caption stays as it was.
  if (SelectRangeBut->isChecked()) SelectRangeBut->setChecked(false);
}

}  // namespace kv
