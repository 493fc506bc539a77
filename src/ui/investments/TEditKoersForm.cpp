/*
 * Shows the price changes of one fund over a span of book years as a list and a chart, and books
 * prices read from a text or HTML file. model_ holds fund, period and rows; handlers change those
 * or the book and then call FillList, which rebuilds grid, buttons and chart. The window's own
 * changes to the book run inside refill_.During, while refill_ calls FillList for changes to funds
 * and sources. Imported prices are gathered in import_, matched to funds by label, and booked for
 * the ticked rows. state_ is read in FormShow and written back in done.
 */
#include "ui/investments/TEditKoersForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QSplitter>
#include <QStackedWidget>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "engine/components/chart/GrafItComp.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/investments/TOpenKoersFileForm.h"
#include "ui/investments/TWijzigkoersForm.h"
#include "ui/tools/choosers/TKiesBelfForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

const char* const kEditKoersModule = "KV_EditKoers";
constexpr QRgb kEditKoersNav = 0x4F6272, kEditKoersEdit = 0x2F6DB5;
constexpr QRgb kEditKoersImport = 0x2E8B57;
// These values are positions in kEditKoersGlyphs, and ekiCount, being last, is their number. A new
// picture goes before ekiCount and at the same place in the table.
enum TEditKoersImage : int { ekiPrev, ekiNext, ekiNew, ekiDelete, ekiEdit, ekiText, ekiHtml, ekiImport, ekiLabel,
                             ekiCount };
constexpr TRibbonGlyph kEditKoersGlyphs[] = {
    {"\xE2\x97\x80", kEditKoersNav},      // ekiPrev
    {"\xE2\x96\xB6", kEditKoersNav},      // ekiNext
    {"+", kEditKoersEdit},                // ekiNew
    {"\xE2\x9C\x97", kEditKoersEdit},     // ekiDelete
    {"\xE2\x9C\x8E", kEditKoersEdit},     // ekiEdit
    {"\xE2\x89\xA1", kEditKoersImport},   // ekiText
    {"\xE2\x8C\x82", kEditKoersImport},   // ekiHtml
    {"\xE2\x9C\x94", kEditKoersImport},   // ekiImport
    {"\xE2\x9C\x8E", kEditKoersNav},      // ekiLabel
};
// Compares the number of entries and not their order: two swapped rows still compile and give two
// buttons each other's picture.
static_assert(sizeof(kEditKoersGlyphs) / sizeof(kEditKoersGlyphs[0]) == ekiCount, "one picture per index");

}  // namespace

TEditKoersForm::TEditKoersForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                               int fonds)
    : TRibbonForm(owner, kEditKoersTag),
      book_(book),
      session_(session),
      kalender_(kalender),
      startFonds_(fonds),
      model_(book, session),
      refill_(this, book, {.Kinds = KindBits({TRecordKind::Funds, TRecordKind::Sources}), .Sources = true},
              [this](const TBookChanges&) { FillList(); }) {
  // The fund asked for is kept in startFonds_ for now; FormShow selects it, once the period and
  // the list of funds are known.
  setObjectName("EditKoersForm");
  setProperty("HelpContext", 2810);
  setWindowTitle("Verwijder of wijzig koerswijziging");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(640, 360);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  auto* split = Splitter1 = new QSplitter(Qt::Horizontal, ClientArea());
  split->setObjectName("Splitter1");
  KoersGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, split), "KoersGrid");
  KoersGrid->Options |= goRowSelect;
  KoersGrid->Model().FiltersAllowed = false;
  KoersGraph = Named<TGrafitBox>(split, "KoersGraph");
  split->addWidget(KoersGrid);
  split->addWidget(KoersGraph);
  split->setSizes({360, 520});
  ImpGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea()), "ImpGrid");
  ImpGrid->Model().FiltersAllowed = false;
  Panels = Named<QStackedWidget>(ClientArea(), "Panels");
  // The order of these two pages must match the ribbon tabs, since PageChange uses the tab's
  // number as the page to show: 0 for list and chart, 1 for the import.
  Panels->addWidget(split);
  Panels->addWidget(ImpGrid);
  // A wider window widens the chart; the list keeps its width.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  ClientLayout()->addWidget(Panels, 1);
  connect(KoersGrid, &TKVGrid::DoubleClicked, this, [this]() { WijzigExecute(); });
  BuildRibbon();
  resize(1120, 560);
}

TEditKoersForm::~TEditKoersForm() = default;

void TEditKoersForm::BuildRibbon() {
  CaptionHeadsTip = true;
  MakeActions({
      {&Krs_Prev, "Krs_Prev", "Vorig beleggingsfonds", "Het vorige beleggingsfonds van de lijst", ekiPrev,
       [this]() { Step(-1); }},
      {&Krs_Next, "Krs_Next", "Volgend beleggingsfonds", "Het volgende beleggingsfonds van de lijst", ekiNext,
       [this]() { Step(1); }},
      {&Krs_DispYearOnly, "Krs_DispYearOnly", "Alleen fondsen actief in ", "Alleen de fondsen van het boekjaar", -1,
       [this]() {
         // FillBelfCB keeps the chosen fund if it is still listed and otherwise takes the first
         // one. BelfCBChange then passes whichever name is in the box to the model, so list and
         // box agree.
         FillBelfCB();
         BelfCBChange();
       },
       true},
      {&Krs_Nieuw, "Krs_Nieuw", "Nieuw", "Nieuwe koerswijziging", ekiNew, [this]() { NieuwExecute(); }},
      {&Krs_verwijder, "Krs_verwijder", "Verwijderen", "De geselecteerde koerswijziging verwijderen", ekiDelete,
       [this]() { VerwijderExecute(); }},
      {&Krs_wijzig, "Krs_wijzig", "Wijzigen", "De geselecteerde koerswijziging wijzigen", ekiEdit,
       [this]() { WijzigExecute(); }},
      {&Imp_Text, "Imp_Text", "Tekstbestand met\r\nkoersen openen", "Koersen importeren uit een tekstbestand", ekiText,
       [this]() { ImpTextExecute(); }},
      {&Imp_MSFromFile, "Imp_MSFromFile", "Morningstar HTML\r\nbestand openen",
       "Koersen importeren uit een bewaarde Morningstar portefeuillepagina", ekiHtml,
       [this]() { ImpMSFromFileExecute(); }},
      {&Imp_DoImp, "Imp_DoImp", "Geselecteerde\r\nkoersen importeren", "De aangevinkte koersen boeken", ekiImport,
       [this]() { ImpDoImpExecute(); }},
      {&IMP_ChangeLabel, "IMP_ChangeLabel", "Importeerlabel\r\nbeleggingsfonds wijzigen",
       "Het importeerlabel van een beleggingsfonds wijzigen", ekiLabel, [this]() { ChangeLabelExecute(); }},
  });
  Krs_DispYearOnly->setChecked(true);
  // There is nothing to book until a file has been read; ShowImport switches the button on when
  // import_ holds prices.
  Imp_DoImp->setEnabled(false);

  NewRibbon(kEditKoersTag, session_.Regional, kEditKoersGlyphs, 0.5);
  TRibPage* page = RibPageControl1->AddPage("KoersTab", "Koerswijzigingen");
  TRibPanel* fund = page->AddPanel("Fonds_Panel", "Beleggingsfonds");
  BelfCB = Named<QComboBox>(fund, "BelfCB");
  filler_.AddControl(fund, BelfCB, 220);
  filler_.AddControl(fund, NewActionCheckBox(Krs_DispYearOnly, fund, "DispYearOnlyCB"), 220);
  filler_.EndColumn(fund);
  AddButtons(fund, {{Krs_Prev, 'L'}, {Krs_Next, 'L'}}, ekiNext);
  AddButtons(page->AddPanel("Bewerken_Panel", "Koerswijzigingen"),
             {{Krs_Nieuw, 'L'}, {Krs_verwijder, 'L'}, {Krs_wijzig, 'L'}}, ekiEdit);
  TRibPanel* period = page->AddPanel("Periode_Panel", "Periode");
  VYCB = Named<QComboBox>(period, "VYCB");
  VYCB->setToolTip("Startjaar");
  TYCB = Named<QComboBox>(period, "TYCB");
  TYCB->setToolTip("Eindjaar");
  filler_.AddControl(period, VYCB, 90);
  filler_.AddControl(period, TYCB, 90);
  period->SetCollapsedImageNumber(ekiPrev);
  TRibPage* imp = RibPageControl1->AddPage("ImportTab", "Importeren");
  AddButtons(imp->AddPanel("Openen_Panel", "Openen"), {{Imp_Text, 'L'}, {Imp_MSFromFile, 'L'}}, ekiText);
  AddButtons(imp->AddPanel("Importeren_Panel", "Importeren"), {{Imp_DoImp, 'L'}, {IMP_ChangeLabel, 'L'}}, ekiImport);
  RibPageControl1->OnChange = [this](int page) { PageChange(page); };
  FinishRibbon();
  // activated comes from a choice by the user and not from setCurrentIndex or a refill, so
  // FillBelfCB and FillYears can rebuild the boxes without ending up here again.
  connect(BelfCB, &QComboBox::activated, this, [this]() { BelfCBChange(); });
  // The period is read back from the model by FillYears instead of being kept from the boxes,
  // because each box's range depends on the year chosen in the other.
  connect(VYCB, &QComboBox::activated, this, [this]() {
    model_.SetPeriod(VYCB->currentText().toInt(), TYCB->currentText().toInt());
    FillYears();
    FillList();
  });
  connect(TYCB, &QComboBox::activated, this, [this]() {
    model_.SetPeriod(VYCB->currentText().toInt(), TYCB->currentText().toInt());
    FillYears();
    FillList();
  });
}

void TEditKoersForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = true;
  ApplyGridSettings(*KoersGrid, book_.Opties, session_.ValutaMode);
  const int year = session_.CurBoekjaar;
  // A warning and no more: the window opens all the same, and the list and its editing stay
  // available.
  if (book_.LastBoekjaar < YearOf(session_.Today()))
    ShowWarning("Het importeren van beleggingsfondskoersen werkt alleen als het huidige boekjaar (" +
                std::to_string(YearOf(session_.Today())) + ") bestaat!");
  Krs_DispYearOnly->setText("Alleen fondsen actief in " + QString::number(year));
  // The book year is the period when there is no saved state to read.
  model_.SetPeriod(year, year);
  fixedDate_ = std::floor(session_.Today());
  if (ReadEditKoersState(FormDataBuf, state_)) {
    // A period outside the book years, or ending before it starts, falls back to the book year.
    model_.SetPeriod(state_.StartYear, state_.EndYear);
    // A width is taken over if it leaves the chart more than 50 pixels; otherwise the sizes from
    // the constructor stay. In a window 1120 wide, 400 gives 400 and 720, while 1080 is passed
    // over.
    if (state_.ListWidth >= 101 && state_.ListWidth < width() - 50)
      Splitter1->setSizes({state_.ListWidth, std::max(width() - state_.ListWidth, 1)});
    Krs_DispYearOnly->setChecked(state_.YearOnly);
  }
  // Comes after the saved state, because the year boxes take their ranges from the period and
  // FillBelfCB reads the year tick.
  FillYears();
  FillBelfCB();
  int fonds = book_.Belfondsen.Valid(startFonds_) ? startFonds_ : 0;
  if (fonds != 0) BelfCB->setCurrentIndex(BelfCB->findText(QStr(book_.Belfondsen[fonds].Naam), Qt::MatchFixedString));
  // Reached without a valid starting fund, but also when that fund is not in the list, for example
  // because the year tick leaves it out. The first fund is then taken, or 0 when the list is
  // empty.
  if (fonds == 0 || BelfCB->currentIndex() < 0) {
    BelfCB->setCurrentIndex(BelfCB->count() > 0 ? 0 : -1);
    fonds = BelfCB->count() > 0 ? std::max(FindBelfondsByName(book_, StdStr(BelfCB->currentText())), 0) : 0;
  }
  model_.SetFonds(fonds);
  FillList();
  // Puts the current row on the last line. FillList makes at least two rows, so this is row 1 or
  // higher and not the heading.
  KoersGrid->Model().SetCurrentRow(KoersGrid->Model().GetRows() - 1);
  // The last import is read again while its file is there.
  std::error_code ec;
  // LaatsteImport is 1 for a text file and 2 for an HTML file; 0 means nothing was imported yet.
  const std::string& last = state_.Import.LaatsteImport == 1 ? state_.Import.TekstBestand : state_.Import.HtmlBestand;
  // With ec passed, a path that cannot be examined gives false instead of an exception, and the
  // window opens without the old import.
  if (state_.Import.LaatsteImport != 0 && !last.empty() && std::filesystem::is_regular_file(std::filesystem::path(last), ec)) {
    if (state_.Import.LaatsteImport == 1)
      ReadTextFile();
    else
      ReadHtmlFile(last);
  }
  // Called even when no file was read, so that the import grid is set up and the button follows
  // the number of prices.
  ShowImport();
  // The window opens on the price list, whatever tab the saved state names.
  ShowTab(0);
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  for (int p = 0; p < RibPageControl1->PageCount(); ++p) RibPageControl1->ScalePanels(p);
}

void TEditKoersForm::ShowTab(int tab) {
  if (RibPageControl1->ActivePageIndex() != tab) RibPageControl1->SetActivePageIndex(tab);
  // Called here as well, because no page change is reported when the tab was already the active
  // one. PageChange can run twice without harm to the result, as it derives everything from the
  // tab number and the model.
  PageChange(tab);
}

void TEditKoersForm::PageChange(int page) {
  // Page 1 is the import; any other number counts as the price list.
  state_.Tab = page == 1 ? 1 : 0;
  Panels->setCurrentIndex(state_.Tab);
  const bool prices = state_.Tab == 0;
  // Deleting and editing need the price list in view and at least one row in it. FillList applies
  // the same rule when the rows change, so the two must be kept alike.
  Krs_verwijder->setEnabled(prices && !model_.Rows().empty());
  Krs_wijzig->setEnabled(prices && !model_.Rows().empty());
  UpdateCaption();
}

// On the first tab the title comes from the model's fund and period, on the second from the kind
// of the last import and its file.
void TEditKoersForm::UpdateCaption() {
  if (state_.Tab == 0) {
    setWindowTitle(QStr(model_.Caption()));
  } else if (state_.Import.LaatsteImport == 1) {
    setWindowTitle(QStr("Beleggingsfondskoersen importeren uit tekstbestand \"" + state_.Import.TekstBestand + "\""));
  } else if (state_.Import.LaatsteImport == 2) {
    setWindowTitle(
        QStr("Beleggingsfondskoersen importeren van Morningstar HTML file \"" + state_.Import.HtmlBestand + "\""));
  } else {
    setWindowTitle("Beleggingsfondskoersen importeren");
  }
}

void TEditKoersForm::ReadTextFile() {
  // If reading fails, LaatsteImport keeps its old value, so this file is not marked as the last
  // import. Matching comes after reading because it works on the labels just read.
  if (!ReadKoersTextFile(state_.Import.TekstBestand, state_.Import, fixedDate_, session_, import_)) return;
  MatchKoersLabels(book_, session_.CurBoekjaar, import_);
  state_.Import.LaatsteImport = 1;
}

void TEditKoersForm::ReadHtmlFile(const std::string& fileName) {
  if (!ReadKoersHtmlFile(fileName, session_, import_)) return;
  MatchKoersLabels(book_, session_.CurBoekjaar, import_);
  // FormShow passes HtmlBestand itself as fileName; assigning a string to itself leaves it
  // unchanged. The name is stored after a successful read, so a failed one does not replace the
  // last good file.
  state_.Import.HtmlBestand = fileName;
  state_.Import.LaatsteImport = 2;
}

void TEditKoersForm::ShowImport() {
  FillKoersImportGrid(import_, ImpGrid->Model());
  ImpGrid->AutoSizeGrid(true);
  ImpGrid->Invalidate();
  // Follows the number of prices read, not the number ticked; ImpDoImpExecute collects the ticks
  // when it runs.
  Imp_DoImp->setEnabled(import_.Count() > 0);
  UpdateCaption();
}

// Cancelling the dialog leaves settings, date and the current import as they were, because
// everything is copied out of it after it was accepted.
void TEditKoersForm::ImpTextExecute() {
  TKoersImportSettings settings;
  TDateTime fixed = 0;
  {
    TOpenKoersFileForm form(kalender_, state_.Import, fixedDate_ > 0 ? fixedDate_ : std::floor(session_.Today()),
                            YearOf(session_.Today()), this);
    if (form.exec() != QDialog::Accepted) return;
    settings = form.Settings();
    fixed = form.FixedDate();
  }
  // The dialog's settings replace the whole record, so the two values that belong to the last
  // import are set aside and put back. If the last one was HTML and the new text file cannot be
  // read, the kind stays 2 and the title still names the HTML file.
  const int last = state_.Import.LaatsteImport;
  const std::string html = state_.Import.HtmlBestand;
  state_.Import = settings;
  state_.Import.LaatsteImport = last;
  state_.Import.HtmlBestand = html;
  fixedDate_ = fixed;
  // The new settings are kept even when no file was named; there is just nothing to read.
  if (state_.Import.TekstBestand.empty()) return;
  ReadTextFile();
  ShowImport();
}

void TEditKoersForm::ImpMSFromFileExecute() {
  const QString start = QStr(state_.Import.HtmlBestand);
  // Opens in the folder of the last HTML file, which is also preselected; without one, the dialog
  // chooses its own starting folder.
  QFileDialog dialog(this, "Open Morningstar HTML bestand", start.isEmpty() ? QString() : QFileInfo(start).absolutePath(),
                     "HTML bestand (*.HTML, *.HTM) (*.HTML *.html *.HTM *.htm)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!start.isEmpty()) dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string file = StdStr(dialog.selectedFiles().front());
  std::error_code ec;
  // A name that is no ordinary file, or cannot be examined, ends the action and leaves the current
  // import in place.
  if (!std::filesystem::is_regular_file(std::filesystem::path(file), ec)) return;
  ReadHtmlFile(file);
  ShowImport();
}

void TEditKoersForm::ImpDoImpExecute() {
  if (import_.Count() == 0) return;
  std::vector<bool> ticked(static_cast<std::size_t>(import_.Count()), false);
  const TKVGridModel& g = ImpGrid->Model();
  // Row 0 of the grid is the heading, so price k stands in row k + 1: the tick for the first
  // price, k = 0, is read from row 1.
  for (int k = 0; k < import_.Count(); ++k) ticked[static_cast<std::size_t>(k)] = g.IsRowMarked(k + 1);
  // The booking can touch many prices; inside During it counts as one change by this window, and
  // the list is rebuilt once afterwards by the call below.
  refill_.During([&]() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BookKoersImport(book_, session_, import_, ticked);
    QApplication::restoreOverrideCursor();
    return true;
  });
  FillList();
}

void TEditKoersForm::ChangeLabelExecute() {
  const int fonds = ChooseBelfonds(this, book_, session_, "Kies het beleggingsfonds waarvan",
                                   "u het importeerlabel wilt wijzigen");
  // Leaving the chooser without a fund gives an index that is not valid, and the label dialog is
  // then not shown.
  if (!book_.Belfondsen.Valid(fonds)) return;
  // A copy, which the dialog edits; the fund itself changes through SetKoersImportLabel, after the
  // dialog was accepted.
  std::string label = book_.Belfondsen[fonds].KoersImportLabel;
  if (!InputText("Importeerlabel wijzigen", "Geef de nieuwe importeerlabel", label, 19)) return;
  refill_.During([&]() {
    SetKoersImportLabel(book_, fonds, label);
    return true;
  });
  // The prices are still in import_, so the file is not read again. The matching does have to be
  // redone, since it goes by the label that has just changed.
  RebuildKoersImportHtmlList(import_);
  MatchKoersLabels(book_, session_.CurBoekjaar, import_);
  ShowImport();
}

// OK, Cancel, Escape and the close button all end up in done in a QDialog, which makes it the one
// place to save the state. closed_ keeps a second call from saving and closing the model again.
void TEditKoersForm::done(int result) {
  if (!closed_) {
    closed_ = true;
    state_.StartYear = model_.StartYear();
    state_.EndYear = model_.EndYear();
    // value(0) gives 0 if the splitter has no sizes, and FormShow passes over a width below 101.
    state_.ListWidth = Splitter1->sizes().value(0);
    state_.YearOnly = Krs_DispYearOnly->isChecked();
    WriteEditKoersState(FormDataBuf, state_);
    // A deleted or changed price leaves no stale figure in the later years.
    refill_.During([&]() {
      model_.Close();
      return true;
    });
  }
  TRibbonForm::done(result);
}

bool TEditKoersForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == KoersGrid && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The modifier of the numeric keypad is not in this mask, so its Enter, minus and point work
    // like those of the main keyboard. Returning true keeps the key from the grid.
    if ((k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
      switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: WijzigExecute(); return true;
        case Qt::Key_Minus: NieuwExecute(); return true;
        case Qt::Key_Period: VerwijderExecute(); return true;
        default: break;
      }
    }
  }
  return TRibbonForm::eventFilter(watched, event);
}

void TEditKoersForm::FillBelfCB() {
  const std::string current = StdStr(BelfCB->currentText());
  BelfCB->clear();
  for (const std::string& n : model_.FundNames(Krs_DispYearOnly->isChecked())) BelfCB->addItem(QStr(n));
  const int i = BelfCB->findText(QStr(current), Qt::MatchFixedString);
  // If the list was A, B, C with B chosen and B drops out, A is chosen; an empty list gives -1.
  // The model is not told here, so the caller must pass the result on.
  BelfCB->setCurrentIndex(i >= 0 ? i : BelfCB->count() > 0 ? 0 : -1);
}

// Each box is bounded by the other's year, so a start after the end cannot be picked. For book
// years 2018 to 2024 and a period of 2020 to 2022, the start box offers 2018 to 2022 and the end
// box 2020 to 2024.
void TEditKoersForm::FillYears() {
  VYCB->clear();
  TYCB->clear();
  for (int y = book_.FirstBoekjaar; y <= model_.EndYear(); ++y) VYCB->addItem(QString::number(y));
  for (int y = model_.StartYear(); y <= book_.LastBoekjaar; ++y) TYCB->addItem(QString::number(y));
  VYCB->setCurrentText(QString::number(model_.StartYear()));
  TYCB->setCurrentText(QString::number(model_.EndYear()));
}

// Has to run after any change to fund, period or prices: row numbers from before it no longer fit
// the new rows. It reads the model and the tab and changes neither.
void TEditKoersForm::FillList() {
  model_.Fill();
  const std::vector<TKoersRow>& rows = model_.Rows();
  TKVGridModel& g = KoersGrid->Model();
  const int n = static_cast<int>(rows.size());
  // There is one row for the heading and at least one below it, even without prices: 5 prices give
  // 6 rows, none gives 2. LastDataRow follows the same minimum.
  g.SetGridSize(std::max(n + 1, 2), 3, 1, 0);
  g.FirstDataRow = 1;
  g.LastDataRow = std::max(n, 1);
  // The flags take the row range first and then the columns, while CellData takes the column
  // first. The second call turns column 0 back into dates from row 1 on, leaving its heading as
  // text.
  g.SetCellFlags(0, std::max(n, 1), 0, 2, cfText);
  g.SetCellFlags(1, std::max(n, 1), 0, 0, cfDate);
  g.CellData(0, 0) = std::string("Datum");
  g.CellData(1, 0) = std::string("Koers");
  g.CellData(2, 0) = std::string("Omschrijving");
  for (int k = 0; k < n; ++k) {
    const TKoersRow& r = rows[static_cast<std::size_t>(k)];
    g.CellData(0, k + 1) = r.Datum;
    g.CellData(1, k + 1) = r.KoersText;
    g.CellData(2, k + 1) = r.Omschrijving;
  }
  KoersGrid->AutoSizeGrid(true);
  KoersGrid->Invalidate();
  UpdateCaption();
  const bool any = n > 0 && state_.Tab == 0;
  Krs_verwijder->setEnabled(any);
  Krs_wijzig->setEnabled(any);
  // A new price needs a fund but no existing rows, so this button goes by the fund number alone.
  Krs_Nieuw->setEnabled(model_.Fonds() > 0);
  MakeGraph();
}

void TEditKoersForm::MakeGraph() {
  try {
    const std::vector<TKoersRow>& rows = model_.Rows();
    // The layout is loaded first, since the chart type and the date axis set below must win over
    // what the file contains.
    KoersGraph->LoadGraphSettingsQuiet(FormHost().ChartLayoutFolder() + "vergelijkBelf.gof", session_.Regional.ThemeColors);
    TGrafIt& g = KoersGraph->GrafIt();
    // A price is a point in time: an XY chart over dates, whatever the layout file says.
    KoersGraph->SetGraphType(TGChartType::XY);
    g.Settings.XAsDateTime = 1;
    const int n = static_cast<int>(rows.size());
    // One series with room for at least one point, also when there are no prices. Points count
    // from 1, so row k goes to k + 1, and PrepareGraph is told separately whether there is
    // anything to draw.
    KoersGraph->InitData(1, std::max(n, 1), false);
    for (int k = 0; k < n; ++k) KoersGraph->SetXYValue(1, k + 1, rows[static_cast<std::size_t>(k)].Datum, rows[static_cast<std::size_t>(k)].Koers);
    const std::string naam = book_.Belfondsen.Valid(model_.Fonds()) ? book_.Belfondsen[model_.Fonds()].Naam : "";
    g.Data.SerieNames[1] = naam;
    g.Data.DefaultTitles.Header1 = model_.ChartTitle();
    g.Data.DefaultTitles.XTitle = "Datum";
    g.Data.DefaultTitles.YTitle = "Koers (" + ValutaSymbol(session_, session_.ValutaMode != 0) + ")";
    KoersGraph->UpdateTitles();
    KoersGraph->PrepareGraph(n > 0);
  } catch (const std::exception& e) {
    // A chart that fails is reported and goes no further, so the list, which FillList has already
    // built, remains usable.
    ReportError(ekProcedure, kEditKoersModule, "MakeGraph", e.what());
  }
}

void TEditKoersForm::BelfCBChange() {
  // A name that is not found becomes fund 0, for which FillList switches the button for new prices
  // off.
  model_.SetFonds(std::max(FindBelfondsByName(book_, StdStr(BelfCB->currentText())), 0));
  FillList();
  KoersGrid->Model().SetCurrentRow(KoersGrid->Model().GetRows() - 1);
}

void TEditKoersForm::Step(int step) {
  const int to = BelfCB->currentIndex() + step;
  // Stops at either end of the list without wrapping round; an empty box has a count of 0 and
  // stops here as well.
  if (to < 0 || to >= BelfCB->count()) return;
  BelfCB->setCurrentIndex(to);
  // Setting the index from code does not send activated, so the change is passed on by hand.
  BelfCBChange();
}

int TEditKoersForm::SelectedRow() const {
  const TKVGridModel& g = KoersGrid->Model();
  // A selection can be dragged upwards, with Top below Bottom, so the smaller of the two is its
  // first row.
  const int shown = std::min(g.Selection.Top, g.Selection.Bottom);
  // Refuses the heading and, in a list without prices, the empty row kept under it.
  if (shown < 1 || shown > static_cast<int>(model_.Rows().size())) return -1;
  // Translates the displayed row to its data row and then to an index in Rows(): if the second
  // line shows data row 5, the result is 4.
  return g.GetDataRow(shown) - 1;
}

void TEditKoersForm::NieuwExecute() {
  // Tested again although the button is off without a fund, because the minus key calls this
  // directly.
  if (model_.Fonds() <= 0) return;
  // The booking works the fund out from the new price's year itself.
  refill_.During([&]() {
    ShowNewKoerswijziging(book_, session_, kalender_, model_.Fonds(), this);
    return true;
  });
  FillList();
}

void TEditKoersForm::VerwijderExecute() {
  const int row = SelectedRow();
  // The point key gets here without the button, so having no usable selection has to be caught
  // here.
  if (row < 0) return;
  refill_.During([&]() {
    model_.DeleteRow(row);
    return true;
  });
  FillList();
}

void TEditKoersForm::WijzigExecute() {
  const int row = SelectedRow();
  if (row < 0) return;
  // Rows hold a handle and not the transaction itself. If it no longer resolves, for instance
  // because the price has been deleted elsewhere, nothing is opened.
  WOSPointer w = book_.WOS.Resolve(model_.Rows()[static_cast<std::size_t>(row)].Handle);
  if (!w) return;
  TKoerswijziging start = EditKoerswijzigingStart(book_, *w);
  TKoerswijziging answer;
  {
    TWijzigkoersForm form(book_, session_, kalender_, start, true, this);
    if (form.exec() != QDialog::Accepted) return;
    // Copied out so that the dialog is gone before the booking starts.
    answer = form.Answer();
  }
  refill_.During([&]() {
    // Read before the edit, which may move the price to another year. Going from 2023 to 2022
    // notes both years, so that Close, called from done, knows about the year the price left as
    // well as the one it entered.
    const int oldYear = w->Boekjaar;
    if (EditKoerswijziging(book_, session_, w, answer)) {
      model_.NoteChange(oldYear);
      model_.NoteChange(YearOf(answer.Datum));
    }
    return true;
  });
  FillList();
}

}  // namespace kv
