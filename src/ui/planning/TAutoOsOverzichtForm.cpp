/*
 * Shows a book year of recurring transactions as a sortable list or as monthly and weekly status
 * grids, and lets the user edit, book and print from there. Fills go through Refresh, which reads
 * the shown page from the book into list_ and, for the status page, grids_. Drawing, clicks and
 * bookings translate a shown row back to an entry of those vectors, so vectors and grids must be
 * filled together. FormShow restores the kept layout before it fills the page, and closing the
 * window writes the layout back.
 */
#include "ui/planning/TAutoOsOverzichtForm.h"

#include "engine/core/KZKleineDiensten.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr QRgb kAOSOverzichtEdit = 0x2E8B57, kAOSOverzichtYear = 0x2F6DB5, kAOSOverzichtMisc = 0x4F6272;

// The values are indices into kAOSOverzichtGlyphs, so a new picture goes at the same place in
// both, before aoiCount.
enum TAOSOverzichtImage : int { aoiNew, aoiEdit, aoiDelete, aoiRun, aoiPrint, aoiDoc, aoiColor, aoiPrev, aoiNext, aoiCount };

constexpr TRibbonGlyph kAOSOverzichtGlyphs[] = {
    {"+", kAOSOverzichtEdit},                 // aoiNew
    {"\xE2\x9C\x8E", kAOSOverzichtEdit},      // aoiEdit
    {"\xE2\x9C\x97", kAOSOverzichtEdit},      // aoiDelete
    {"\xE2\x96\xB6", kAOSOverzichtEdit},      // aoiRun
    {"P", kAOSOverzichtMisc},                 // aoiPrint
    {"\xE2\x96\xA4", kAOSOverzichtMisc},      // aoiDoc
    {"\xE2\x96\xA6", kAOSOverzichtMisc},      // aoiColor
    {"\xE2\x97\x80", kAOSOverzichtYear},      // aoiPrev
    {"\xE2\x96\xB6", kAOSOverzichtYear},      // aoiNext
};
static_assert(sizeof(kAOSOverzichtGlyphs) / sizeof(kAOSOverzichtGlyphs[0]) == aoiCount, "one picture per index");

// The colour of a status: white, red, green, aqua, yellow.
QColor AOSOverzichtColour(int status) {
  switch (status) {
    case aosTeLaat: return QColor(255, 0, 0);
    case aosUitgevoerd: return QColor(0, 128, 0);
    case aosNogUitTeVoeren: return QColor(0, 255, 255);
    case aosNietVerwacht: return QColor(255, 255, 0);
    default: return QColor(255, 255, 255);
  }
}

// Takes its colour from the function that also fills the cells, so the legend and the grids cannot
// drift apart.
QLabel* AOSOverzichtLegendShape(int status, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setFixedSize(14, 14);
  l->setStyleSheet(QString("background:%1; border:1px solid black;").arg(AOSOverzichtColour(status).name()));
  return l;
}

}  // namespace

// Builds the widgets without data: the grids get their rows from FormShow, once the layout is
// known. BuildRibbon comes last because SetStatusPage and the actions work on the grids and panels
// made here.
TAutoOsOverzichtForm::TAutoOsOverzichtForm(QWidget* owner, Book& book, Session& session, int year,
                                           TEditOSContext* road, TAutoOsOverzichtCalls* calls)
    : TRibbonForm(owner, kAutoOsOverzichtTag), book_(book), session_(session), year_(year), road_(road),
      calls_(calls),
      refill_(this, book, {.Kinds = KindBits({TRecordKind::Recurring, TRecordKind::Sources}), .Sources = true},
              [this](const TBookChanges&) { Refresh(); }) {
  setObjectName("AutoOsOverzichtForm");
  setProperty("HelpContext", 4070);
  setWindowTitle("Overzicht Automatische Overschrijvingen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(640, 360);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;

  DataGrid1 = WithName(new TKVGrid(fs, {}, ClientArea()), "DataGrid1");
  DataGrid1->Options |= goRowSelect;
  DataGrid1->Model().SortingAllowed = true;
  // A starting value only: FormShow replaces it with the sort column of the kept layout.
  DataGrid1->Model().SetSortColumn(1);
  DataGrid1->Model().ColorSortedAllowed = true;
  ClientLayout()->addWidget(DataGrid1, 1);
  connect(DataGrid1, &TKVGrid::DoubleClicked, this, [this]() { Wijzigen(); });
  DataGrid1->OnExportNumber = [](double value) { SendToCalculator(value); };

  StatusPanel = Named<QWidget>(ClientArea(), "StatusPanel");
  auto* status = new QVBoxLayout(StatusPanel);
  status->setContentsMargins(0, 0, 0, 0);
  Splitter1 = WithName(new QSplitter(Qt::Vertical, StatusPanel), "Splitter1");
  Panel4 = Named<QWidget>(Splitter1, "Panel4");
  auto* maand = new QVBoxLayout(Panel4);
  maand->setContentsMargins(4, 4, 4, 0);
  Label3 = Named<QLabel>(Panel4, "Label3", "Maandelijkse Automatische Overschrijvingen");
  maand->addWidget(Label3);
  auto* legend = Named<QWidget>(Panel4, "Panel5");
  auto* legendRow = new QHBoxLayout(legend);
  legendRow->setContentsMargins(0, 0, 0, 0);
  legendRow->addWidget(new QLabel("Legenda:", legend));
  // Counts through the status values, so those from aosGeen to aosNietVerwacht must stay
  // consecutive for the legend to be complete.
  for (int s = aosGeen; s <= aosNietVerwacht; ++s) {
    legendRow->addWidget(AOSOverzichtLegendShape(s, legend));
    legendRow->addWidget(new QLabel(AOSStatusLegend(s), legend));
    legendRow->addSpacing(8);
  }
  legendRow->addStretch();
  legendRow->addWidget(new QLabel("Dubbelklik om een automatische overschrijving uit te voeren", legend));
  maand->addWidget(legend);
  KVGrid1 = WithName(new TKVGrid(fs, {}, Panel4), "KVGrid1");
  KVGrid1->Model().SortingAllowed = true;
  KVGrid1->Model().FiltersAllowed = false;
  maand->addWidget(KVGrid1, 1);
  Panel6 = Named<QWidget>(Splitter1, "Panel6");
  auto* week = new QVBoxLayout(Panel6);
  week->setContentsMargins(4, 0, 4, 0);
  Label2 = Named<QLabel>(Panel6, "Label2", "Wekelijkse Automatische Overschrijvingen");
  week->addWidget(Label2);
  KVGrid2 = WithName(new TKVGrid(fs, {}, Panel6), "KVGrid2");
  KVGrid2->Model().SortingAllowed = true;
  KVGrid2->Model().FiltersAllowed = false;
  week->addWidget(KVGrid2, 1);
  Splitter1->addWidget(Panel4);
  Splitter1->addWidget(Panel6);
  status->addWidget(Splitter1, 1);
  // Qt sends splitterMoved when the handle is dragged and not for setSizes. The height that
  // ArrangeStatusPage forces on a low page therefore never replaces the one the user chose.
  connect(Splitter1, &QSplitter::splitterMoved, this, [this](int, int) { statusPanelHeight_ = Panel4->height(); });
  // The booked occurrence with its description: as much as fits.
  WosDetailLabel = Named<TElideLabel>(StatusPanel, "WosDetailLabel", QString());
  status->addWidget(WosDetailLabel);
  ClientLayout()->addWidget(StatusPanel, 1);
  StatusPanel->hide();

  // Both status grids share their handlers; isMaand is captured by value and tells them which of
  // the two vectors in grids_ and which row offset to use.
  for (TKVGrid* g : {KVGrid1, KVGrid2}) {
    const bool isMaand = g == KVGrid1;
    g->OnDrawDataCell = [this, isMaand](QPainter& p, int col, int row, const TRect& rect, TGridDrawState state) {
      DrawStatusCell(isMaand, p, col, row, rect, state);
    };
    // The grid is remembered before the booking starts, so that a later ribbon action works on the
    // grid the user last touched.
    connect(g, &TKVGrid::DoubleClicked, this, [this, g, isMaand]() {
      lastStatusGrid_ = g;
      BookCell(isMaand, g->Model().Col, g->Model().Row);
    });
    connect(g, &TKVGrid::CellClicked, this, [this, g, isMaand](int col, int row) {
      lastStatusGrid_ = g;
      ShowUitgevoerd(isMaand, col, row);
    });
  }

  BuildRibbon();
  resize(980, 560);
}

// Also covers a window that is destroyed without passing through done. The grids are child
// widgets, which Qt deletes only in the base destructor, so their widths and sort modes can still
// be read here.
TAutoOsOverzichtForm::~TAutoOsOverzichtForm() {
  StoreLayout();
}

// Makes a box whose items are the book years in order, so item 0 is FirstBoekjaar: with 2019 as
// the first year, item 2 selects 2021. The activated signal comes only from a choice by the user,
// so SetOverzichtJaar can set both boxes without being called again.
QComboBox* TAutoOsOverzichtForm::YearBox(const char* name) {
  auto* c = new QComboBox(this);
  c->setObjectName(name);
  c->setToolTip("Selecteer boekjaar\nSelecteer een boekjaar");
  connect(c, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    SetOverzichtJaar(book_.FirstBoekjaar + item);
  });
  return c;
}

// The order matters: MakeActions fills the action pointers and YearBox makes the boxes, and the
// panels below take both.
void TAutoOsOverzichtForm::BuildRibbon() {
  MakeActions({
      {&AOS_Nieuw, "AOS_Nieuw", "Nieuw", "Een nieuwe automatische overschrijving maken", aoiNew, [this]() { Nieuw(); }},
      {&AOS_wijzigen, "AOS_wijzigen", "Wijzigen", "De geselecteerde automatische overschrijving wijzigen", aoiEdit,
       [this]() { Wijzigen(); }},
      {&AOS_Verwijderen, "AOS_Verwijderen", "Verwijderen", "De geselecteerde automatische overschrijving verwijderen",
       aoiDelete, [this]() { Verwijderen(); }},
      {&AOS_Uitvoeren, "AOS_Uitvoeren", "Uitvoeren",
       "De geselecteerde maand of week van de automatische overschrijving uitvoeren", aoiRun, [this]() { Uitvoeren(); }},
      {&AOS_List_Print, "AOS_List_Print", "Tabel\r\nPrinten", "De tabel printen", aoiPrint, [this]() { PrintTabel(); }},
      {&AOS_OpenDigiDoc, "AOS_OpenDigiDoc", "Gelinkte\r\nbestanden openen", "De gelinkte bestanden openen", aoiDoc,
       [this]() { OpenDigiDocs(); }},
      {&AOS_DigiDocEdit, "AOS_DigiDocEdit", "Document\r\nbewerken", "Het gelinkte document bewerken", aoiDoc,
       [this]() { EditDigiDoc(); }},
      {&AOSColorSort, "AOSColorSort", "Achtergrond\r\nkleuren na sortering",
       "De achtergrond van gelijke waarden in de sorteerkolom om en om kleuren", aoiColor,
       [this]() {
         DataGrid1->Model().ColorSorted = AOSColorSort->isChecked();
         DataGrid1->Model().Sort(true);
         DataGrid1->Invalidate();
       },
       true},
      {&AOS_PrevYear, "AOS_PrevYear", "Vorig jaar", "Het vorige boekjaar", aoiPrev,
       [this]() { SetOverzichtJaar(year_ - 1); }},
      {&AOS_NextYear, "AOS_NextYear", "Volgend jaar", "Het volgende boekjaar", aoiNext,
       [this]() { SetOverzichtJaar(year_ + 1); }},
  });

  // Each page needs its own box, as a widget can sit in only one panel; SetOverzichtJaar keeps the
  // two on the same year.
  SelYearCB = YearBox("SelYearCB");
  SelYearCB2 = YearBox("SelYearCB2");

  NewRibbon(kAutoOsOverzichtTag, session_.Regional, kAOSOverzichtGlyphs, 0.5);

  TRibPage* lijst = RibPageControl1->AddPage("LijstTab", "Lijst");
  AddButtons(lijst->AddPanel("Lijst_Bewerken_Panel", "Automatische overschrijvingen"),
             {{AOS_Nieuw, 'L'}, {AOS_Verwijderen, 'L'}, {AOS_wijzigen, 'L'}}, aoiEdit);
  TRibPanel* overig = lijst->AddPanel("Lijst_Overig_Panel", "Tabel");
  AddButtons(overig, {{AOS_List_Print, 'L'}, {AOS_OpenDigiDoc, 'L'}, {AOS_DigiDocEdit, 'L'}});
  filler_.AddControl(overig, NewActionCheckBox(AOSColorSort, overig, "AOSColorSortCB"), 200);
  overig->SetCollapsedImageNumber(aoiPrint);
  TRibPanel* jaar = lijst->AddPanel("Lijst_Jaar_Panel", "Boekjaar");
  AddButtons(jaar, {{AOS_PrevYear, 'M'}, {AOS_NextYear, 'M'}});
  filler_.AddControl(jaar, SelYearCB, 90);
  jaar->SetCollapsedImageNumber(aoiNext);

  // The second page added, hence index 1: OnChange, SetStatusPage and FormShow all rely on Lijst
  // being 0 and Status being 1.
  TRibPage* statusPage = RibPageControl1->AddPage("StatusTab", "Status");
  AddButtons(statusPage->AddPanel("Status_Bewerken_Panel", "Automatische overschrijvingen"),
             {{AOS_Nieuw, 'L'}, {AOS_Verwijderen, 'L'}, {AOS_wijzigen, 'L'}, {AOS_Uitvoeren, 'L'}}, aoiRun);
  TRibPanel* sj = statusPage->AddPanel("Status_Jaar_Panel", "Boekjaar");
  AddButtons(sj, {{AOS_PrevYear, 'M'}, {AOS_NextYear, 'M'}});
  filler_.AddControl(sj, SelYearCB2, 90);
  sj->SetCollapsedImageNumber(aoiNext);
  AddButtons(statusPage->AddPanel("Status_Print_Panel", "Printen"), {{AOS_List_Print, 'L'}}, aoiPrint);

  RibPageControl1->OnChange = [this](int page) { SetStatusPage(page == 1); };
  FinishRibbon();
  // The document editor is there when the program offers it.
  AOS_DigiDocEdit->setEnabled(calls_ && calls_->OffersDigiDoc());
}

void TAutoOsOverzichtForm::OpenDigiDocs() {
  const int index = SelectedRecord("Selecteer het Maand- of Week-statusoverzicht eerst");
  if (index < 1) return;
  OpenDigiDoc(book_, session_.DataFolder, book_.AutoWOS[index].DigiDocNr);
}

void TAutoOsOverzichtForm::EditDigiDoc() {
  const int index = SelectedRecord("Selecteer het Maand- of Week-statusoverzicht eerst");
  if (index < 1 || !calls_ || !calls_->OffersDigiDoc()) return;
  // The record holds a document number, with 0 for no link. The editor wants an index instead, so
  // FindDigiDocIndex translates the number at the moment of the call.
  const int nr = book_.AutoWOS[index].DigiDocNr;
  if (nr == 0) {
    ShowInformation("Er is geen Digitale document gelinkt aan de geselecteerde automatische overschrijving.");
  } else {
    refill_.During([&]() {
      calls_->EditDigiDoc(FindDigiDocIndex(book_, nr), this);
      return true;
    });
  }
  Refresh();
}

void TAutoOsOverzichtForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  SetAOSOverzichtPrintOptions(book_);
  // Sizes are scaled by the screen's resolution relative to 96 dpi, so a screen of 120 dpi gives a
  // factor of 1.25. StoreLayout must pass the same factor, or the widths would change with every
  // showing.
  const TAOSOverzichtLayout layout = ReadAOSOverzichtLayout(FormDataBuf, logicalDpiX() / 96.0);
  listWidths_ = layout.Widths;
  // Makes the next list fill take the widths just read, also when the window is shown a second
  // time.
  listWidthsApplied_ = false;
  DataGrid1->Model().SetSortColumn(layout.SortColumn);
  DataGrid1->Model().SetSortMode(layout.SortMode);
  statusPanelHeight_ = layout.StatusPanelHeight;
  KVGrid1->Model().SetSortMode(layout.MaandSortMode);
  KVGrid2->Model().SetSortMode(layout.WeekSortMode);
  statusPage_ = layout.StatusPage;
  AOSColorSort->setChecked(layout.ColorSort);
  DataGrid1->Model().ColorSorted = layout.ColorSort;
  for (TKVGrid* g : {DataGrid1, KVGrid1, KVGrid2}) ApplyGridSettings(*g, book_.Opties, session_.ValutaMode);
  FillYearBoxes();
  RibPageControl1->SetActivePageIndex(statusPage_ ? 1 : 0);
  // Called whatever the ribbon did with the index above: this is what shows the right grid, sets
  // the year buttons and fills the page for the first time.
  SetStatusPage(statusPage_);
  ShowRibbon(book_.Opties, RibPageControl1->ActivePageIndex());
}

// Keeps the layout while the window is still as the user left it, before the base class closes it.
void TAutoOsOverzichtForm::done(int result) {
  StoreLayout();
  TRibbonForm::done(result);
}

bool TAutoOsOverzichtForm::eventFilter(QObject* watched, QEvent* event) {
  // A click on a ribbon button can take the focus away from the grid. Remembering the last one
  // focused lets Uitvoeren and SelectedRecord still know which grid is meant.
  if (event->type() == QEvent::FocusIn && (watched == KVGrid1 || watched == KVGrid2))
    lastStatusGrid_ = static_cast<TKVGrid*>(watched);
  // The list's keys act on release and only for DataGrid1. The event is passed on to the base
  // class in every case, so nothing is consumed here.
  if (event->type() == QEvent::KeyRelease && watched == DataGrid1) {
    auto* key = static_cast<QKeyEvent*>(event);
    RunGridKeyCommand(listKeys_, key->key(), key->modifiers());
  }
  return TRibbonForm::eventFilter(watched, event);
}

void TAutoOsOverzichtForm::FillYearBoxes() {
  for (QComboBox* c : {SelYearCB, SelYearCB2}) {
    c->clear();
    for (int y = book_.FirstBoekjaar; y <= book_.LastBoekjaar; ++y) c->addItem(QString::number(y));
    // The index is the distance to the first year: 2021 in a book from 2019 is item 2.
    c->setCurrentIndex(year_ - book_.FirstBoekjaar);
  }
}

// A year outside the book becomes the nearest one in it: with 2019 to 2023, asking for 2024 gives
// 2023. Before the window is visible only the state changes, and FormShow does the fill later.
void TAutoOsOverzichtForm::SetOverzichtJaar(int year) {
  year = std::clamp(year, static_cast<int>(book_.FirstBoekjaar), static_cast<int>(book_.LastBoekjaar));
  year_ = year;
  for (QComboBox* c : {SelYearCB, SelYearCB2}) c->setCurrentIndex(year_ - book_.FirstBoekjaar);
  AOS_PrevYear->setEnabled(year_ > book_.FirstBoekjaar);
  AOS_NextYear->setEnabled(year_ < book_.LastBoekjaar);
  if (isVisible()) Refresh();
}

void TAutoOsOverzichtForm::SetStatusPage(bool status) {
  statusPage_ = status;
  // Set only when it differs. The ribbon's OnChange calls this method too, and without the test
  // the two could keep calling each other.
  if (RibPageControl1->ActivePageIndex() != (status ? 1 : 0)) RibPageControl1->SetActivePageIndex(status ? 1 : 0);
  DataGrid1->setVisible(!status);
  StatusPanel->setVisible(status);
  RibPageControl1->ScalePanels(status ? 1 : 0);
  // Repeated from SetOverzichtJaar because the first showing comes through here and not through
  // that method, and the buttons need their state then too.
  AOS_PrevYear->setEnabled(year_ > book_.FirstBoekjaar);
  AOS_NextYear->setEnabled(year_ < book_.LastBoekjaar);
  Refresh();
}

// Fills just the page in view. The other page may lag behind the book, which does no harm because
// SetStatusPage refreshes whenever the page changes.
void TAutoOsOverzichtForm::Refresh() {
  refill_.Refilled();
  if (statusPage_) FillStatusGrids();
  else FillAOSList();
}

void TAutoOsOverzichtForm::FillAOSList() {
  // Data row r of the grid belongs to list_[r - 1], the heading being row 0. SelectedRecord counts
  // on this, so the list and the grid are always renewed together.
  list_ = AutoOSOverzichtList(book_, year_);
  TKVGridModel& m = DataGrid1->Model();
  FillAOSListGrid(book_, session_, list_, m);
  m.GetFilterColTypes(1);
  m.Sort(false);
  // The widths are the remembered ones, then the user's: a fill does not fit them anew.
  if (!listWidthsApplied_) {
    // Bounded by both counts, so neither the kept widths nor the grid's columns are read past
    // their end.
    for (int c = 0; c < kAOSOverzichtListColumns && c < m.GetColumns(); ++c)
      m.ColWidths[static_cast<std::size_t>(c)] = listWidths_[static_cast<std::size_t>(c)];
    listWidthsApplied_ = true;
  }
  DataGrid1->ResetRowHeights();
  m.ApplyFilters();
  // The description column in view.
  m.SetCurrentCell(0, std::clamp(m.Row, 1, m.GetRows() - 1));
  DataGrid1->ScrollIntoView(0, m.Row);
  DataGrid1->Invalidate();
  // A new record needs at least two active sources. They are counted in the session's current book
  // year, which can differ from the year shown here.
  AOS_Nieuw->setEnabled(CountActieveBronnen(book_, session_.CurBoekjaar) >= 2);
  const bool any = !list_.empty();
  AOS_Verwijderen->setEnabled(any);
  AOS_wijzigen->setEnabled(any);
  // Booking goes through road_, so without it the action stays off even when there are records.
  AOS_Uitvoeren->setEnabled(any && road_ != nullptr);
}

void TAutoOsOverzichtForm::FillStatusGrids() {
  list_ = AutoOSOverzichtList(book_, year_);
  // The status rows drive everything on this page: the grids are filled from them, and
  // DrawStatusCell later reads the colours straight from the same vectors.
  grids_ = AutoTransactionStatus(book_, session_, year_);
  FillAOSMaandGrid(book_, session_, grids_, KVGrid1->Model());
  KVGrid1->Model().Sort(false);
  KVGrid1->AutoSizeGrid(true);
  KVGrid1->Invalidate();
  const bool weeks = !grids_.Week.empty();
  // Without weekly records the lower part disappears and the splitter leaves its whole height to
  // the monthly grid.
  Panel6->setVisible(weeks);
  if (weeks) {
    FillAOSWeekGrid(book_, grids_, KVGrid2->Model());
    KVGrid2->Model().Sort(false);
    KVGrid2->AutoSizeGrid(true);
    std::vector<int>& widths = KVGrid2->Model().ColWidths;
    // Makes the columns after the first a little narrower than their fitted width, but not below
    // 12 pixels: 30 becomes 25, while 15 becomes 12 and not 10.
    for (std::size_t c = 1; c < widths.size(); ++c) widths[c] = std::max(widths[c] - 5, 12);
    KVGrid2->Invalidate();
  }
  // Comes after the weekly panel is shown or hidden, since the division depends on it.
  ArrangeStatusPage();
  const bool any = !grids_.Maand.empty() || weeks;
  AOS_Nieuw->setEnabled(CountActieveBronnen(book_, session_.CurBoekjaar) >= 2);
  AOS_Verwijderen->setEnabled(any);
  AOS_wijzigen->setEnabled(any);
  AOS_Uitvoeren->setEnabled(any && road_ != nullptr);
}

void TAutoOsOverzichtForm::ArrangeStatusPage() {
  // With one part hidden there is nothing to divide, and on the list page the splitter is not in
  // view.
  if (!statusPage_ || Panel6->isHidden()) return;
  // The monthly part keeps its height unless the page is too low for it.
  const int room = Splitter1->height() - Label3->height() - 10;
  // In a splitter of 300 pixels with a label of 20, room is 270. A kept height of 200 is used as
  // it is, but one of 400 becomes 270. The weekly part gets what remains after the handle, and
  // neither size drops below 0.
  const int h = std::max(0, room < statusPanelHeight_ ? room : statusPanelHeight_);
  Splitter1->setSizes({h, std::max(0, Splitter1->height() - h - Splitter1->handleWidth())});
}

void TAutoOsOverzichtForm::resizeEvent(QResizeEvent* event) {
  TKZStandaardForm::resizeEvent(event);
  // Starts again from statusPanelHeight_, which a low window does not alter, so the monthly part
  // regains its height once the window grows.
  ArrangeStatusPage();
}

TAOSOverzichtLayout TAutoOsOverzichtForm::CurrentLayout() const {
  TAOSOverzichtLayout l;
  const TKVGridModel& m = DataGrid1->Model();
  l.Widths = listWidths_;
  // Until the first list fill the grid does not have the remembered widths yet. A window used only
  // on the status page therefore hands back listWidths_ unchanged.
  if (listWidthsApplied_)
    for (int c = 0; c < kAOSOverzichtListColumns && c < m.GetColumns(); ++c)
      l.Widths[static_cast<std::size_t>(c)] = m.ColWidths[static_cast<std::size_t>(c)];
  l.SortColumn = m.SortColumn();
  l.SortMode = m.SortMode();
  l.StatusPanelHeight = statusPanelHeight_;
  l.MaandSortMode = KVGrid1->Model().SortMode();
  l.WeekSortMode = KVGrid2->Model().SortMode();
  l.StatusPage = statusPage_;
  l.ColorSort = AOSColorSort->isChecked();
  return l;
}

void TAutoOsOverzichtForm::StoreLayout() {
  // Only a window that was shown has a layout to keep.
  if (!FiltersInstalled()) return;
  // Divides by the same resolution ratio that FormShow reads with, so a layout survives a round
  // trip.
  WriteAOSOverzichtLayout(FormDataBuf, CurrentLayout(), logicalDpiX() / 96.0);
}

bool TAutoOsOverzichtForm::PrintTabel() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  const std::string title = StdStr(windowTitle()) + " " + std::to_string(year_);
  const std::string symbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  // The printers made here refer to printing.Engine. They are declared after printing and so are
  // destroyed before it, an order to keep when moving these lines.
  const auto printerOf = [&](TKVGrid* g) {
    auto p = std::make_unique<TKVGridPrinter>(g->Model(), printing.Engine);
    p->ScreenPixelsPerInch = logicalDpiX();
    p->CurrencySymbol = symbol;
    g->Model().PrintBGColor = book_.Opties.PrintTabelBGColor;
    return p;
  };
  if (!statusPage_) {
    auto list = printerOf(DataGrid1);
    return PrintAOSOverzicht(book_, printing.Engine, title, list.get(), nullptr, "", nullptr);
  }
  auto maand = printerOf(KVGrid1);
  std::unique_ptr<TKVGridPrinter> week;
  // Stays null without weekly rows, and PrintAOSOverzicht then gets a null pointer for that part,
  // just as it gets one for the list.
  if (!grids_.Week.empty()) week = printerOf(KVGrid2);
  return PrintAOSOverzicht(book_, printing.Engine, title, nullptr, maand.get(), StdStr(Label3->text()), week.get());
}

void TAutoOsOverzichtForm::DrawStatusCell(bool maand, QPainter& p, int col, int row, const TRect& rect,
                                          unsigned state) {
  TKVGrid* g = maand ? KVGrid1 : KVGrid2;
  const TKVGridModel& m = g->Model();
  // Headings and the description column keep the grid's own drawing; only the status cells are
  // painted here.
  if (col < 1 || row < m.FixedRows() || (state & gdFixed)) return;
  // GetDataRow undoes the sorting. The monthly grid has one heading row and the weekly grid two,
  // so data row 3 is Maand[2] in the one and Week[1] in the other.
  const int stored = m.GetDataRow(row) - (maand ? 1 : 2);
  const std::vector<TAOSStatusRow>& rows = maand ? grids_.Maand : grids_.Week;
  // A grid can be painted while it has rows without a status entry, such as an empty grid, so the
  // row and then the column are checked before they are used.
  if (stored < 0 || stored >= static_cast<int>(rows.size())) return;
  const TAOSStatusRow& r = rows[static_cast<std::size_t>(stored)];
  if (col >= static_cast<int>(r.Status.size())) return;
  const QRect box(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  p.fillRect(box, AOSOverzichtColour(r.Status[static_cast<std::size_t>(col)]));
  p.drawText(box, Qt::AlignCenter, AOSStatusSymbol(r.Status[static_cast<std::size_t>(col)]));
  // The fill has covered the whole cell, so the current cell gets its own black frame, drawn just
  // inside the edges.
  if (col == m.Col && row == m.Row) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(box.adjusted(1, 1, -2, -2));
  }
}

// Uses the same row translation as DrawStatusCell. A click on a heading, on the first column or
// outside the stored occurrences leaves the label with its previous text.
void TAutoOsOverzichtForm::ShowUitgevoerd(bool maand, int col, int shownRow) {
  TKVGrid* g = maand ? KVGrid1 : KVGrid2;
  const int stored = g->Model().GetDataRow(shownRow) - (maand ? 1 : 2);
  const std::vector<TAOSStatusRow>& rows = maand ? grids_.Maand : grids_.Week;
  if (stored < 0 || stored >= static_cast<int>(rows.size()) || col < 1 ||
      col >= static_cast<int>(rows[static_cast<std::size_t>(stored)].OS.size()))
    return;
  WosDetailLabel->setText(QString::fromStdString(AOSUitgevoerdText(
      book_, session_, rows[static_cast<std::size_t>(stored)].OS[static_cast<std::size_t>(col)],
      maand ? "Maand" : "Week")));
}

void TAutoOsOverzichtForm::BookCell(bool maand, int col, int shownRow) {
  TKVGrid* g = maand ? KVGrid1 : KVGrid2;
  if (shownRow < g->Model().FixedRows()) return;
  // BookAOSOccurrence gets a row that counts from 1, unlike the vector positions elsewhere: data
  // row 3 is passed as 3 for the monthly grid and as 2 for the weekly one, whose second heading
  // row is taken off.
  const int row = g->Model().GetDataRow(shownRow) - (maand ? 0 : 1);
  // Only a saved booking changes what the grids show; with another outcome the page stays as it
  // is.
  if (refill_.During([&]() { return BookAOSOccurrence(book_, session_, grids_, maand, row, col, road_) == aobSaved; }))
    Refresh();
}

void TAutoOsOverzichtForm::Uitvoeren() {
  // Null until a status grid has had the focus or a click, so a fresh window has no cell to book
  // yet.
  if (!lastStatusGrid_) {
    ShowInformation("Selecteer het Maand- of Week-statusoverzicht eerst.");
    return;
  }
  const bool maand = lastStatusGrid_ == KVGrid1;
  // The remembered grid may have lost its rows through a change of year, and then there is nothing
  // to book.
  if ((maand ? grids_.Maand : grids_.Week).empty()) return;
  BookCell(maand, lastStatusGrid_->Model().Col, lastStatusGrid_->Model().Row);
}

// Returns a record number of the book, where 0 stands for none; callers test for index < 1 before
// using it.
int TAutoOsOverzichtForm::SelectedRecord(const char* noGridText) {
  if (!statusPage_) {
    const int row = DataGrid1->Model().GetDataRow(DataGrid1->Model().Row);
    // Row 0 is the heading, so data row 1 gives list_[0]. The upper bound protects against a
    // current row beyond the last record.
    if (list_.empty() || row < 1 || row > static_cast<int>(list_.size())) return 0;
    return list_[static_cast<std::size_t>(row - 1)];
  }
  if (!lastStatusGrid_) {
    ShowInformation(noGridText);
    return 0;
  }
  const bool maand = lastStatusGrid_ == KVGrid1;
  const std::vector<TAOSStatusRow>& rows = maand ? grids_.Maand : grids_.Week;
  // The same offsets as in DrawStatusCell, but the result is the record's number in Index, which
  // is the same for all cells of the row.
  const int stored = lastStatusGrid_->Model().GetDataRow(lastStatusGrid_->Model().Row) - (maand ? 1 : 2);
  if (stored < 0 || stored >= static_cast<int>(rows.size())) return 0;
  return rows[static_cast<std::size_t>(stored)].Index;
}

void TAutoOsOverzichtForm::Nieuw() {
  // The keyboard calls this method directly and bypasses the action, so the action's enabled
  // state, with its rule of two sources, is tested here as well.
  if (!calls_ || !calls_->OffersEditor() || !AOS_Nieuw->isEnabled()) return;
  refill_.During([&]() {
    calls_->EditAutoOS(-1, this);
    return true;
  });
  Refresh();
}

void TAutoOsOverzichtForm::Wijzigen() {
  const int index = SelectedRecord("Selecteer het Maand- of Week-statusoverzicht eerst");
  // A double click or a key also leads here without the action, so the record and the editor are
  // checked in the method itself.
  if (index < 1 || !calls_ || !calls_->OffersEditor()) return;
  refill_.During([&]() {
    calls_->EditAutoOS(index, this);
    return true;
  });
  Refresh();
}

void TAutoOsOverzichtForm::Verwijderen() {
  const int index = SelectedRecord("Selecteer het Maand- of Week-statusoverzicht eerst");
  if (index < 1) return;
  refill_.During([&]() {
    DeleteAOSRecord(book_, index);
    return true;
  });
  // list_ and grids_ hold record numbers from before the deletion. They must be read again from
  // the book before another action uses one.
  Refresh();
}

}  // namespace kv
