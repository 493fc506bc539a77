/*
 * Edits calendar days and their settings in a window with two lists and a settings page, working
 * directly on the table and the settings that ctx_ points to. The grid is a copy for one tab and
 * one year, and rowMap_ leads from its stored rows to the table's entries. Ticks in column 0 exist
 * only in the grid until TakeMarks writes them back. That is why TakeMarks runs before the tab, a
 * filter, the year or the days change, with FillList afterwards. before_ holds the days as texts
 * at opening, and done uses it to save.
 */
#include "ui/tools/holidays/TEditFeestdagenForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "engine/tools/holidays/KVFeestdagenEdit.h"
#include "ui/tools/holidays/TFDEditForm.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"

namespace kv {

namespace {

// The standard colours a colour box offers, and the current one when it is not among them.
void FillColorBox(QComboBox* box, int32_t current) {
  // The values have blue in the high byte and red in the low one: 0x0000FF is red and 0xFF0000
  // blue.
  static const std::pair<const char*, int32_t> kColors[] = {
      {"Zwart", 0x000000},  {"Kastanjebruin", 0x000080}, {"Groen", 0x008000}, {"Olijfgroen", 0x008080},
      {"Marineblauw", 0x800000}, {"Paars", 0x800080},    {"Blauwgroen", 0x808000}, {"Grijs", 0x808080},
      {"Zilver", 0xC0C0C0}, {"Rood", 0x0000FF},          {"Limoen", 0x00FF00}, {"Geel", 0x00FFFF},
      {"Blauw", 0xFF0000},  {"Fuchsia", 0xFF00FF},       {"Aqua", 0xFFFF00},   {"Wit", 0xFFFFFF}};
  // Without the blocker, clear and the filling would send currentIndexChanged, and the handler
  // made in the constructor would write passing values into the settings.
  const QSignalBlocker block(box);
  box->clear();
  const auto add = [box](const QString& name, int32_t bgr) {
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(bgr));
    box->addItem(QIcon(swatch), name, bgr);
  };
  bool found = false;
  for (const auto& [name, bgr] : kColors) {
    add(name, bgr);
    found = found || bgr == current;
  }
  // A colour outside the table is shown as six hexadecimal digits: 0x0000AB becomes "$0000AB".
  if (!found) add(QString("$%1").arg(current, 6, 16, QChar('0')).toUpper(), current);
  // The search succeeds for both kinds of colour, since a missing one has just been added.
  box->setCurrentIndex(box->findData(current));
}

QToolButton* ToolButton(QToolBar* bar, const char* name, const QString& text, const QString& hint,
                        bool toggle = false) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setCheckable(toggle);
  bar->addWidget(b);
  return b;
}

}  // namespace

// Builds the controls and connects them; the values come in FormShow.
TEditFeestdagenForm::TEditFeestdagenForm(const TKalenderContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context) {
  setProperty("HelpContext", 3641);
  setObjectName("EditFeestdagenForm");
  setWindowTitle("Feestdagen en bijzondere kalenderdagen");
  resize(620, 460);
  auto* layout = new QVBoxLayout(this);

  TabControl1 = Named<QTabBar>(this, "TabControl1");
  TabControl1->addTab("Kasvolo kalenderdagen");
  TabControl1->addTab("Mijn kalenderdagen");
  TabControl1->addTab("Instellingen");
  layout->addWidget(TabControl1);

  ToolBar1 = Named<QToolBar>(this, "ToolBar1");
  ToolButton1 = ToolButton(ToolBar1, "ToolButton1", "Toevoegen", "Kalenderdag toevoegen");
  ToolButton4 = ToolButton(ToolBar1, "ToolButton4", "Wijzigen", "Kalenderdag wijzigen");
  ToolButton2 = ToolButton(ToolBar1, "ToolButton2", "Verwijderen", "Kalenderdag verwijderen");
  ToolBar1->addSeparator();
  ToolButton3 = ToolButton(ToolBar1, "ToolButton3", "NL", "Voor Nederland specifieke feestdagen weergeven", true);
  ToolButton9 = ToolButton(ToolBar1, "ToolButton9", "BE", "Voor Belgi\u00eb specifieke feestdagen weergeven", true);
  ToolButton8 = ToolButton(ToolBar1, "ToolButton8", "Officieel", "Alleen offici\u00eble vrije dagen weergeven", true);
  ToolBar1->addSeparator();
  ToolButton6 = ToolButton(ToolBar1, "ToolButton6", "<", "Vorig jaar");
  YearLabel = Named<QLabel>(ToolBar1, "YearLabel");
  YearLabel->setMargin(4);
  ToolBar1->addWidget(YearLabel);
  ToolButton7 = ToolButton(ToolBar1, "ToolButton7", ">", "Volgend jaar");
  layout->addWidget(ToolBar1);

  // Column 0 holds the marks of the days shown in the calendar; a click on a header sorts,
  // and the list starts in date order.
  FGrid = new TKVGrid(ctx_.Fs, {}, this);
  FGrid->setObjectName("FGrid");
  FGrid->Options |= goRowSelect;
  FGrid->Model().SortingAllowed = true;
  FGrid->Model().SetSortColumn(1);
  FGrid->Model().SetSortMode(1);
  layout->addWidget(FGrid, 1);

  SettingsPage = Named<QWidget>(this, "SettingsPage");
  auto* grid = new QGridLayout(SettingsPage);
  auto* kleuren = new QLabel("Kleuren", SettingsPage);
  QFont bold = kleuren->font();
  bold.setBold(true);
  kleuren->setFont(bold);
  grid->addWidget(kleuren, 0, 0, 1, 3);
  ColorBox1 = new QComboBox(SettingsPage);
  ColorBox2 = new QComboBox(SettingsPage);
  ColorBox3 = new QComboBox(SettingsPage);
  const std::pair<QComboBox*, const char*> boxes[] = {{ColorBox1, "Offici\u00eble feestdagen (geen werkdag)"},
                                                      {ColorBox2, "Overige kalenderdagen"},
                                                      {ColorBox3, "Miijn kalenderdagen"}};
  int row = 1;
  int n = 1;
  for (const auto& [box, caption] : boxes) {
    box->setObjectName(QString("ColorBox%1").arg(n++));
    grid->addWidget(new QLabel(QString::fromUtf8(caption), SettingsPage), row, 0);
    grid->addWidget(box, row++, 1);
  }
  FDCalCB = Named<QCheckBox>(SettingsPage, "FDCalCB", "Dagen markeren in kalender");
  FDEDCB = Named<QCheckBox>(SettingsPage, "FDEDCB", "Dagen markeren in datuminvoerveld");
  grid->addWidget(FDCalCB, row++, 0, 1, 2);
  grid->addWidget(FDEDCB, row++, 0, 1, 2);
  auto* bestanden = new QLabel("Gegevens bestanden (TAB delimited tekst bestand)", SettingsPage);
  bestanden->setFont(bold);
  grid->addWidget(bestanden, row++, 0, 1, 3);
  SFED = Named<QLineEdit>(SettingsPage, "SFED");
  BitBtn10 = Named<QPushButton>(SettingsPage, "BitBtn10", "Bestand zoeken");
  grid->addWidget(new QLabel("Kasvolo kalenderdagen", SettingsPage), row, 0);
  grid->addWidget(SFED, row, 1);
  grid->addWidget(BitBtn10, row++, 2);
  MFEd = Named<QLineEdit>(SettingsPage, "MFEd");
  BitBtn3 = Named<QPushButton>(SettingsPage, "BitBtn3", "Bestand zoeken");
  grid->addWidget(new QLabel("Mijn kalenderdagen", SettingsPage), row, 0);
  grid->addWidget(MFEd, row, 1);
  grid->addWidget(BitBtn3, row++, 2);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(SettingsPage, 1);

  // The two check box handlers keep a reference to this object and the others reach it through
  // ctx_, so the settings must exist as long as the window does.
  CalendarSettings& s = *ctx_.FeestdagSettings;
  // The connections come after the controls are built. Adding the first tab makes it current, and
  // TabChanged would otherwise run before the grid and the settings page exist.
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int tab) { TabChanged(tab); });
  connect(ToolButton1, &QToolButton::clicked, this, [this]() { AddDay(); });
  connect(ToolButton4, &QToolButton::clicked, this, [this]() { ChangeDay(); });
  connect(ToolButton2, &QToolButton::clicked, this, [this]() { DeleteDay(); });
  // One handler for the three filters, told apart by the member pointer. The marks are taken while
  // the grid still shows the list made with the old filter; refilling first would lose them.
  const auto toggle = [this](QToolButton* b, uint8_t CalendarSettings::*field) {
    connect(b, &QToolButton::toggled, this, [this, field](bool on) {
      TakeMarks();
      ctx_.FeestdagSettings->*field = on;
      FillList();
    });
  };
  toggle(ToolButton3, &CalendarSettings::ToonNL);
  toggle(ToolButton9, &CalendarSettings::ToonBE);
  toggle(ToolButton8, &CalendarSettings::AlleenOfficieel);
  connect(ToolButton6, &QToolButton::clicked, this, [this]() { StepYear(-1); });
  connect(ToolButton7, &QToolButton::clicked, this, [this]() { StepYear(1); });
  // A chosen colour goes into the settings at once, without waiting for the window to close.
  const auto colour = [this](QComboBox* box, int32_t CalendarSettings::*field) {
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box, field]() { ctx_.FeestdagSettings->*field = box->currentData().toInt(); });
  };
  colour(ColorBox1, &CalendarSettings::KleurOfficieel);
  colour(ColorBox2, &CalendarSettings::KleurOverig);
  colour(ColorBox3, &CalendarSettings::KleurEigen);
  connect(FDCalCB, &QCheckBox::toggled, this, [&s](bool on) { s.FeestdagenInKalender = on; });
  connect(FDEDCB, &QCheckBox::toggled, this, [&s](bool on) { s.FeestdagenInDatumveld = on; });
  connect(SFED, &QLineEdit::editingFinished, this, [this]() { StandardPathLeft(); });
  connect(MFEd, &QLineEdit::editingFinished, this, [this]() { OwnPathLeft(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this]() { BrowseStandard(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this]() { BrowseOwn(); });
}

void TEditFeestdagenForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The order matters: controls take their values from the settings, the table is loaded if needed,
// before_ records it while still unedited, and ApplyTab fills the list last.
void TEditFeestdagenForm::FormShow() {
  shownYear_ = YearOf(ctx_.Today());
  const CalendarSettings& s = *ctx_.FeestdagSettings;
  FillColorBox(ColorBox1, s.KleurOfficieel);
  FillColorBox(ColorBox2, s.KleurOverig);
  FillColorBox(ColorBox3, s.KleurEigen);
  // Signals are blocked because toggled would take marks and refill the list before the table is
  // known to be loaded.
  for (const auto& [button, value] : {std::pair{ToolButton3, s.ToonNL}, std::pair{ToolButton9, s.ToonBE},
                                      std::pair{ToolButton8, s.AlleenOfficieel}}) {
    const QSignalBlocker block(button);
    button->setChecked(value);
  }
  {
    const QSignalBlocker b1(FDCalCB), b2(FDEDCB), b3(SFED), b4(MFEd);
    FDCalCB->setChecked(s.FeestdagenInKalender);
    FDEDCB->setChecked(s.FeestdagenInDatumveld);
    SFED->setText(QStr(s.StandaardFeestdagBestand));
    MFEd->setText(QStr(s.EigenFeestdagBestand));
  }
  // The program's table look; the list holds no amounts, so the currency does not matter.
  if (ctx_.Opties) ApplyGridSettings(*FGrid, *ctx_.Opties, 1);
  if (!ctx_.Feestdagen->FeestdagenLoaded) LoadFeestdagen(*ctx_.Feestdagen, s, ctx_.Fs);
  // Has to follow the loading; otherwise days that were merely read in would count as changes when
  // saving.
  before_ = FeestdagTexts(*ctx_.Feestdagen);
  ApplyTab();
}

// Without a book, its folder and name keep their defaults and only the settings folder is given.
TFeestdagPlaces TEditFeestdagenForm::Places() const {
  TFeestdagPlaces places;
  places.SettingsDir = ctx_.SettingsDir;
  if (ctx_.Book) {
    places.BookFolder = ctx_.Book->DataFolder;
    places.BookName = ctx_.Book->DataFileName;
  }
  return places;
}

void TEditFeestdagenForm::TabChanged(int tab) {
  TakeMarks();  // the marks of the tab being left
  // tab_ may change only now, as TakeMarks tests it. With the new value already set, going from a
  // list to the settings would skip the marks of that list.
  tab_ = tab;
  ApplyTab();
}

// Adding, changing and deleting are open only on the user's own tab; the standard days can just be
// ticked and filtered. The toolbar and grid change places with the settings page, and the list is
// filled only when it is visible.
void TEditFeestdagenForm::ApplyTab() {
  const bool list = tab_ != ftInstellingen;
  ToolButton1->setEnabled(tab_ == ftEigen);
  ToolButton4->setEnabled(tab_ == ftEigen);
  ToolButton2->setEnabled(tab_ == ftEigen);
  ToolBar1->setVisible(list);
  FGrid->setVisible(list);
  SettingsPage->setVisible(!list);
  if (list) FillList();
}

// Builds the grid anew from the table for the current tab, filters and year. Ticks not yet taken
// by TakeMarks are overwritten here.
void TEditFeestdagenForm::FillList() {
  YearLabel->setText(QString::number(shownYear_));
  if (tab_ == ftInstellingen) return;
  const TFeestdagen& table = *ctx_.Feestdagen;
  const std::vector<TFeestdagListRow> rows = FeestdagListRows(table, *ctx_.FeestdagSettings, tab_, shownYear_);
  const int n = static_cast<int>(rows.size());
  TKVGridModel& m = FGrid->Model();
  // Remembers a row number, not a day: after a change another day may stand on that row.
  const int keepRow = m.Row;
  // A grid keeps one data row below its header: an empty list leaves it blank and hidden.
  m.SetGridSize(n + 1, 7, 1, 0);
  m.ColumnTypes = {cfYesNo, cfDate, cfText, cfYesNo, cfYesNo, cfYesNo, cfYesNo};
  m.SetDefaultCellFlags(0, 0);
  m.SetSelectedColumn(0);
  const char* headers[] = {"Datum", "Omschrijving", "Vaste dag", "Nederland", "Belgi\u00eb", "Werkdag"};
  for (int c = 1; c < 7; ++c) m.CellData(c, 0) = headers[c - 1];
  // Entry 0 stands for the header, so that stored row i finds its table entry at rowMap_[i].
  rowMap_.assign(1, 0);
  for (int i = 1; i <= n; ++i) {
    const TFeestdagListRow& row = rows[static_cast<std::size_t>(i - 1)];
    const FeestdagRec& r = table.Item(row.Nr);
    m.CellData(0, i) = static_cast<bool>(r.Weergeven);
    // The date comes from the list row, which was made for shownYear_; the other columns come from
    // the table entry.
    m.CellData(1, i) = row.ShownDate;
    m.CellData(2, i) = r.Omschrijving;
    m.CellData(3, i) = static_cast<bool>(r.Jaarlijks);
    m.CellData(4, i) = static_cast<bool>(r.NL);
    m.CellData(5, i) = static_cast<bool>(r.BE);
    m.CellData(6, i) = static_cast<bool>(r.Werkdag);
    rowMap_.push_back(row.Nr);
  }
  FGrid->ResetRowHeights();  // the heights of the fonts
  if (n == 0) {
    // Done after ResetRowHeights, which would otherwise give the hidden row a height again.
    m.SetCellFlags(1, 1, 0, 6, cfEmpty);
    m.SetRowHeight(1, -1);
  }
  m.Sort(false);  // the current sort once more
  // The remembered row is kept within the new list: row 9 becomes 6 when 6 days are left, and 1
  // when there are none.
  m.SetCurrentCell(1, std::clamp(keepRow, 1, std::max(n, 1)));
  // The columns fit their texts within the grid's width as the window lays it out now.
  if (layout()) layout()->activate();
  FGrid->AutoSizeColumns(0, 6, 0);
  FGrid->Invalidate();
}

// Takes two steps, because sorting changes the shown order: shown row to stored row, then stored
// row to table entry. If shown row 1 holds stored row 4, the answer is rowMap_[4]. A row outside
// the list gives 0, which the callers treat as no day.
int TEditFeestdagenForm::EntryOfRow(int row) const {
  const TKVGridModel& m = FGrid->Model();
  if (row < 1 || row > RowCount()) return 0;
  return rowMap_[static_cast<std::size_t>(m.GetDataRow(row))];
}

// Goes through stored rows, so the sorting does not matter. It must run before days are added,
// changed or deleted, as rowMap_ holds the entry numbers from the last FillList. On the settings
// tab it does nothing; the marks were taken when the list was left.
void TEditFeestdagenForm::TakeMarks() {
  if (tab_ == ftInstellingen) return;
  TFeestdagen& table = *ctx_.Feestdagen;
  const TKVGridModel& m = FGrid->Model();
  for (int stored = 1; stored <= RowCount(); ++stored) {
    const int nr = rowMap_[static_cast<std::size_t>(stored)];
    if (nr >= 1 && nr <= table.Count()) table.Item(nr).Weergeven = m.IsRowMarked(stored);
  }
}

// A current row of 0, the header, counts as the first day; an empty list gives 0.
int TEditFeestdagenForm::CurrentEntry() const {
  if (RowCount() == 0) return 0;
  return EntryOfRow(std::max(FGrid->Model().Row, 1));
}

// The table is asked for room before the dialog opens, so that nobody fills in a day that cannot
// be added. The dialog starts with today's date, and the table changes only after OK.
void TEditFeestdagenForm::AddDay() {
  TFeestdagen& table = *ctx_.Feestdagen;
  if (!CanAddFeestdag(table)) return;
  FeestdagRec empty;
  SetFeestdagDatum(empty, ctx_.Today());
  TFDEditForm dialog(ctx_, empty, this);
  if (dialog.exec() != QDialog::Accepted) return;
  TakeMarks();
  AddEigenFeestdag(table, dialog.Day());
  FillList();
}

void TEditFeestdagenForm::ChangeDay() {
  const int nr = CurrentEntry();
  if (nr == 0) return;
  TFDEditForm dialog(ctx_, ctx_.Feestdagen->Item(nr), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Taken before the change: afterwards the old tick in the grid could overwrite the Weergeven of
  // the changed entry.
  TakeMarks();
  ChangeFeestdag(*ctx_.Feestdagen, nr, dialog.Day());
  FillList();
}

void TEditFeestdagenForm::DeleteDay() {
  const int nr = CurrentEntry();
  if (nr == 0) return;
  if (!AskConfirmation("De geselecteerde kalenderdag wordt verwijderd! Wilt u doorgaan?")) return;
  // The marks are written while the entry numbers in rowMap_ still match the table; after Delete
  // they could point to other days.
  TakeMarks();
  ctx_.Feestdagen->Delete(nr);
  FillList();
}

// Both limits are allowed years. A step beyond them is ignored before the marks or the list are
// touched.
void TEditFeestdagenForm::StepYear(int step) {
  const int year = shownYear_ + step;
  if (year < kFeestdagEditMinJaar || year > kFeestdagEditMaxJaar) return;
  TakeMarks();
  shownYear_ = year;
  FillList();
}

// editingFinished comes with Enter as well as on leaving the field, often without a new text, so
// an unchanged path stops here. When the new file is refused, the field goes back to the path
// still in the settings.
void TEditFeestdagenForm::StandardPathLeft() {
  CalendarSettings& s = *ctx_.FeestdagSettings;
  const std::string path = StdStr(SFED->text());
  if (SameFeestdagBestand(path, s.StandaardFeestdagBestand)) return;
  if (!SetStandaardFeestdagBestand(*ctx_.Feestdagen, s, path, ctx_.Fs, Places(), before_)) {
    const QSignalBlocker block(SFED);
    SFED->setText(QStr(s.StandaardFeestdagBestand));
  }
}

// Follows the same course as StandardPathLeft, for the file with the user's own days.
void TEditFeestdagenForm::OwnPathLeft() {
  CalendarSettings& s = *ctx_.FeestdagSettings;
  const std::string path = StdStr(MFEd->text());
  if (SameFeestdagBestand(path, s.EigenFeestdagBestand)) return;
  if (!SetEigenFeestdagBestand(*ctx_.Feestdagen, s, path, ctx_.Fs, Places(), before_)) {
    const QSignalBlocker block(MFEd);
    MFEd->setText(QStr(s.EigenFeestdagBestand));
  }
}

// Opens in the folder of the present file with that file selected. The result is empty when the
// user cancels, and the callers then change nothing.
QString TEditFeestdagenForm::ChooseFile(const std::string& start, bool mustExist) {
  QFileDialog dialog(this, "Bestand met kalendergegevens openen", QFileInfo(QStr(start)).absolutePath());
  dialog.setObjectName("OpenDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters({"Kalenderdagen tekstfiles (*.TXT *.txt)", "Alle bestanden (*)"});
  dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.selectFile(QStr(start));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// The standard days must come from an existing file. The field follows the settings only when the
// file was accepted; otherwise it already shows the right path.
void TEditFeestdagenForm::BrowseStandard() {
  const QString chosen = ChooseFile(ctx_.FeestdagSettings->StandaardFeestdagBestand, true);
  if (chosen.isEmpty()) return;
  if (SetStandaardFeestdagBestand(*ctx_.Feestdagen, *ctx_.FeestdagSettings, StdStr(chosen), ctx_.Fs, Places(),
                                  before_)) {
    const QSignalBlocker block(SFED);
    SFED->setText(QStr(ctx_.FeestdagSettings->StandaardFeestdagBestand));
  }
}

// A name that does not exist yet may be given here, unlike for the standard days. The field is
// then set from the settings whatever the outcome, so it shows the path in use.
void TEditFeestdagenForm::BrowseOwn() {
  const QString chosen = ChooseFile(ctx_.FeestdagSettings->EigenFeestdagBestand, false);
  if (chosen.isEmpty()) return;
  SetEigenFeestdagBestand(*ctx_.Feestdagen, *ctx_.FeestdagSettings, StdStr(chosen), ctx_.Fs, Places(), before_);
  const QSignalBlocker block(MFEd);
  MFEd->setText(QStr(ctx_.FeestdagSettings->EigenFeestdagBestand));
}

// Saving does not depend on `result`: the edits are already in the table and the settings, so
// closing the window in another way does not undo them.
void TEditFeestdagenForm::done(int result) {
  // Marks changed just before closing count as well; what did not change is not written.
  TakeMarks();
  SaveFeestdagen(*ctx_.Feestdagen, *ctx_.FeestdagSettings, Places(), before_);
  QDialog::done(result);
}

}  // namespace kv
