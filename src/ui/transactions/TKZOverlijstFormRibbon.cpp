// The transaction list window's boxes: the source box of a source list, the group, counterparty
// or code box of those lists, the sort bands of the grid and the bottom panels (the future transactions' panel with its height that can
// follow their count, and the detail panel) under a splitter.
#include <QAction>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {

// Builds the boxes that choose what the list shows and the panels below the grid, and keeps both
// in step with the list's settings. Creation comes first and needs the grid, the future panel and
// the detail panel in the client layout; ShowRibbonPanels then fills the boxes for the list's
// mode. A choice in a box changes the number or code in List, refills the grid and goes to the
// last row. Switches are stored in List.Settings, from which the buttons are set again. Panel
// heights pass through UpdatePanels to LayoutBottomPanels, which divides the splitter.
void TKZOverlijstForm::CreateRibbonBoxes() {
  // The source list's box, its tree chooser and the book-year switch.
  BronTreeAc = Ribbon->Command(new QAction("Bron-boom", this));
  BronTreeAc->setObjectName("BronTreeAc");
  BronTreeAc->setShortcut(QKeySequence("Ctrl+S"));
  connect(BronTreeAc, &QAction::triggered, this, [this] { BronTreeAcExecute(); });
  BronBox = WithName(new TBronBox(Ribbon->BronPanel), "BronBox");
  BronBox->setMinimumContentsLength(28);
  BronBox->OnChange = [this] { BronBoxChange(); };
  // The order of these four values is not that of BronBox->Init in FillBronBox, which takes the
  // third one first. Mixing them up compiles without a warning, as they are all of the same type.
  BronBox->OnShowBFBronnenChanged = [this](bool div, bool koers, bool bf, bool kost) {
    book_.Opties.BronListDivBron = div;
    book_.Opties.BronListKoersBron = koers;
    book_.Opties.BronlistBelfBron = bf;
    book_.Opties.BronListKostBron = kost;
  };
  // The caption is completed with the current book year in ShowRibbonPanels.
  BJOnly = Ribbon->Command(new QAction("Alleen bronnen uit ", this));
  BJOnly->setObjectName("BJOnly");
  BJOnly->setCheckable(true);
  connect(BJOnly, &QAction::triggered, this, [this] { DYOnlySBClick(); });

  // The group, counterparty or code box.
  SourceCB = Named<QComboBox>(Ribbon->GroupPanel, "SourceCB");
  SourceCB->setMinimumContentsLength(28);
  // Qt sends this signal for a choice by the user and not for a change made in code, so filling
  // the box does not reload the list.
  connect(SourceCB, &QComboBox::activated, this, [this](int) { SourceCBChange(); });
  SJOnly = Ribbon->Command(new QAction("", this));
  SJOnly->setObjectName("SJOnly");
  SJOnly->setCheckable(true);
  connect(SJOnly, &QAction::triggered, this, [this] { SJOnlyExecute(); });
  AllRelaties = Ribbon->Command(new QAction("Alle Relaties", this));
  AllRelaties->setObjectName("AllRelaties");
  AllRelaties->setCheckable(true);
  connect(AllRelaties, &QAction::triggered, this, [this] { AllRelSBClick(); });

  // "Achtergrond kleuren na sortering".
  ColorSorted = Ribbon->Command(new QAction("Achtergrond kleuren\nna sortering", this));
  ColorSorted->setObjectName("ColorSorted");
  ColorSorted->setCheckable(true);
  connect(ColorSorted, &QAction::triggered, this, [this] { ColorSortedExecute(); });
  DataGrid1->Model().OnAfterSort = [this](uint8_t mode, int column) { DataGrid1AfterSort(mode, column); };

  // The bottom panels under a splitter: the future transactions above the details.
  QVBoxLayout* layout = ClientLayout();
  // The position is read before the widgets are taken out; afterwards the grid would no longer be
  // found in the layout.
  const int gridAt = layout->indexOf(DataGrid1);
  layout->removeWidget(DataGrid1);
  layout->removeWidget(TOPanel);
  layout->removeWidget(Info->DetailPanel);
  Panel4 = Named<QWidget>(this, "Panel4");
  auto* p4 = new QVBoxLayout(Panel4);
  p4->setContentsMargins(0, 0, 0, 0);
  p4->setSpacing(0);
  // The future transactions take the spare height, while the detail panel keeps the height it asks
  // for.
  p4->addWidget(TOPanel, 1);
  p4->addWidget(Info->DetailPanel);
  Splitter1 = WithName(new QSplitter(Qt::Vertical, this), "Splitter1");
  // Without this the user could drag the grid or the panels to nothing.
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(DataGrid1);
  Splitter1->addWidget(Panel4);
  // When the window grows, the extra height goes to the grid and the bottom panels keep theirs.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  layout->insertWidget(gridAt, Splitter1, 1);
  connect(Splitter1, &QSplitter::splitterMoved, this, [this](int, int) { Splitter1Moved(); });

  // The caption of the future transactions with the switch of their panel's height.
  auto* toLayout = static_cast<QVBoxLayout*>(TOPanel->layout());
  QLayoutItem* caption = toLayout->itemAt(0);
  auto* panel5 = new QWidget(TOPanel);
  panel5->setObjectName("Panel5");
  auto* p5 = new QHBoxLayout(panel5);
  p5->setContentsMargins(0, 0, 4, 0);
  // The existing caption label is moved to the new row beside the check box. If the first item is
  // not a widget, the row holds the check box alone.
  if (QWidget* label = caption ? caption->widget() : nullptr) {
    toLayout->removeWidget(label);
    label->setParent(panel5);
    p5->addWidget(label);
  }
  p5->addStretch();
  TOPanelAutoHeightCB = Named<QCheckBox>(panel5, "TOPanelAutoHeightCB", "Hoogte paneel automatisch aanpassen");
  p5->addWidget(TOPanelAutoHeightCB);
  toLayout->insertWidget(0, panel5);
  toLayout->setSpacing(0);
  // The panel may shrink to its caption: the grid gives way.
  TOGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  // This signal comes from a click only, so setting the check mark in ShowRibbonPanels does not
  // lay out the panels.
  connect(TOPanelAutoHeightCB, &QCheckBox::clicked, this, [this](bool on) {
    List.Settings.ToekPanelAutoHoogte = on;
    if (Panel4->isVisible()) UpdatePanels();
  });
}

// ---- At show --------------------------------------------------------------------------------

void TKZOverlijstForm::ShowRibbonPanels() {
  // The range is written into List first, since the next call works from List alone.
  OverLijstRibbonRange(book_, session_, List.RibbonMinDatum, List.RibbonMaxDatum);
  HoldOverLijstPeriod(List);
  Ribbon->BronPanel->setVisible(List.Mode == 6);
  Ribbon->GroupPanel->setVisible(List.Mode == 9 || List.Mode == 26 || List.Mode == 29);
  // The panel disappears when neither of its two choices can be used in this list.
  Ribbon->WeergavePanel->setVisible(ShowNeutralOS->isEnabled() || OSinGroep->isEnabled());
  BJOnly->setText(QStr("Alleen bronnen uit " + std::to_string(session_.CurBoekjaar)));
  BJOnly->setChecked(List.Settings.AlleenBoekjaar);
  BJOnly->setEnabled(!List.VastePeriode);
  AllRelaties->setChecked(List.Settings.OudeRelaties);
  if (List.Mode == 6) FillBronBox();
  if (List.Mode == 9 || List.Mode == 26 || List.Mode == 29) FillGroepBox();
  ColorSorted->setChecked(List.Settings.ColorSorted);
  TKVGridModel& m = DataGrid1->Model();
  m.ColorSortedAllowed = true;
  // The model has its own copy of this switch. It has to be set here as well as in
  // ColorSortedExecute, because DataGrid1AfterSort looks at the model.
  m.ColorSorted = List.Settings.ColorSorted;
  TOPanelAutoHeightCB->setChecked(List.Settings.ToekPanelAutoHoogte);
}

// ---- The source box -------------------------------------------------------------------------

void TKZOverlijstForm::FillBronBox() {
  const int y = session_.CurBoekjaar;
  // The restriction to the book year is dropped when the current source is not active in that
  // year; otherwise the box could not show the source whose list is open. 0 is then passed in
  // place of the year.
  const bool yearOnly = List.Settings.AlleenBoekjaar && BronActiefInPeriode(book_, List.BronNr, y, y);
  BuildBronList(book_, session_, BronBox->List(), yearOnly ? y : 0);
  const TOpties& o = book_.Opties;
  // Signals are held back while the current source is set in code. BronBoxChange also ignores a
  // number equal to List.BronNr, so refilling the box does not reload the list.
  const QSignalBlocker quiet(BronBox);
  BronBox->Init(List.BronNr, o.BronListSortMode, o.BronlistBelfBron != 0, o.BronListDivBron != 0,
                o.BronListKoersBron != 0, o.BronListKostBron != 0);
}

void TKZOverlijstForm::BronBoxChange() {
  if (BronBox->view()->isVisible()) return;  // still choosing
  const int nr = BronBox->BronNrSelected();
  // No selection and the source already shown both stop here, which avoids a needless refill.
  if (nr <= 0 || nr == List.BronNr) return;
  List.BronNr = nr;
  ReFillGrid();
  // The refill comes first, because the number of the last row is the count of the new source.
  GoToRow(book_.ListWOSCount);
}

void TKZOverlijstForm::BronTreeAcExecute() {
  if (List.Mode != 6) return;
  const int nr = ChooseBron(book_, session_, BronBox->BronNrSelected(), "Selecteer een bron", "", this);
  if (nr <= 0) return;
  {
    // The box is changed quietly and BronBoxChange is called by hand after the block, so the list
    // is refilled once.
    const QSignalBlocker quiet(BronBox);
    BronBox->SetBronNrSelected(nr);
  }
  BronBoxChange();
}

void TKZOverlijstForm::DYOnlySBClick() {
  List.Settings.AlleenBoekjaar = !List.Settings.AlleenBoekjaar;
  BJOnly->setChecked(List.Settings.AlleenBoekjaar);
  // The box can still show sources of other years after switching on, if the current source is not
  // active in the book year.
  FillBronBox();
}

// ---- The group, counterparty and code box ---------------------------------------------------

void TKZOverlijstForm::FillGroepBox() {
  TStringList items;
  std::string current;
  switch (List.Mode) {
    case 9:
      FillGroepList(book_, items, session_.CurBoekjaar, false, !List.Settings.AlleenBoekjaar);
      // The number is checked before it is used as an index. An invalid group leaves the name
      // empty, and the selection below falls back.
      if (List.GroepNr > 0 && book_.Groepen.Valid(List.GroepNr)) current = book_.Groepen[List.GroepNr].Naam;
      SJOnly->setText(QStr("Alleen groepen uit " + std::to_string(session_.CurBoekjaar)));
      SJOnly->setChecked(List.Settings.AlleenBoekjaar);
      break;
    case 26:
      FillRelatieList(book_, items, false, false, List.Settings.OudeRelaties);
      if (List.RelatieNr > 0) current = GetRelatieName(book_, List.RelatieNr);
      // This one button has two meanings: in mode 9 it limits the groups to the book year, here it
      // adds the old counterparties. SJOnlyExecute makes the same distinction by mode.
      SJOnly->setText("Alle Relaties");
      SJOnly->setChecked(List.Settings.OudeRelaties);
      break;
    case 29: FillOSCodeList(book_, items); current = List.CodeTekst; break;
    default: return;
  }
  SJOnly->setVisible(List.Mode != 29);
  const QSignalBlocker quiet(SourceCB);
  SourceCB->clear();
  for (const std::string& item : items) SourceCB->addItem(QStr(item));
  // A name that is not in the box gives -1 and the first item is taken instead; an empty box stays
  // without a selection. List is not changed by this, so a caller that wants the list to follow
  // must call SourceCBChange.
  int index = current.empty() ? -1 : SourceCB->findText(QStr(current));
  if (index < 0 && SourceCB->count() > 0) index = 0;
  SourceCB->setCurrentIndex(index);
}

void TKZOverlijstForm::SourceCBChange() {
  const std::string text = StdStr(SourceCB->currentText());
  switch (List.Mode) {
    case 9: {
      // The current book year is tried first, so with the same name in several years the group of
      // this year wins. The second try, with -1, is for a name not found there.
      int nr = FindGroepByName(book_, text, session_.CurBoekjaar);
      if (nr <= 0) nr = FindGroepByName(book_, text, -1);
      if (nr <= 0) return;
      List.GroepNr = nr;
      break;
    }
    case 26: {
      const int id = GetRelatieIdByName(book_, text);
      // An unknown name leaves List and the grid as they are. The code in mode 29 has no such
      // check and is taken over as text.
      if (id <= 0) return;
      List.RelatieNr = id;
      break;
    }
    case 29: List.CodeTekst = text; break;
    default: return;
  }
  ReFillGrid();
  GoToRow(book_.ListWOSCount);
}

void TKZOverlijstForm::SJOnlyExecute() {
  if (List.Mode == 9) {
    List.Settings.AlleenBoekjaar = !List.Settings.AlleenBoekjaar;
    FillGroepBox();
    // The rebuilt box may have fallen back to its first group, so the list is brought in line with
    // what the box shows.
    SourceCBChange();
  } else if (List.Mode == 26) {
    AllRelSBClick();
  }
}

void TKZOverlijstForm::AllRelSBClick() {
  List.Settings.OudeRelaties = !List.Settings.OudeRelaties;
  AllRelaties->setChecked(List.Settings.OudeRelaties);
  // Outside the counterparty list the setting is stored and there is no box to rebuild.
  if (List.Mode != 26) return;
  // The text is remembered before FillGroepBox clears the box.
  const QString shown = SourceCB->currentText();
  FillGroepBox();
  // If the counterparty is still in the box, it is shown again without a reload, as the list has
  // not changed. If it dropped out, the first one is selected and its list is loaded.
  if (SourceCB->findText(shown) >= 0 && !shown.isEmpty()) {
    const QSignalBlocker quiet(SourceCB);
    SourceCB->setCurrentIndex(SourceCB->findText(shown));
  } else if (SourceCB->count() > 0) {
    {
      const QSignalBlocker quiet(SourceCB);
      SourceCB->setCurrentIndex(0);
    }
    SourceCBChange();
  }
}

// ---- Sort bands -----------------------------------------------------------------------------

void TKZOverlijstForm::DataGrid1AfterSort(uint8_t sortMode, int sortColumn) {
  TKVGridModel& m = DataGrid1->Model();
  // Month bands have a meaning only when the rows are sorted on this column, so sorting on another
  // column does not colour them here.
  if (sortColumn == 1 && m.ColorSorted) ColorMonthBands(book_, m);
  if (TOPanel->isVisible()) {
    TKVGridModel& to = TOGrid->Model();
    // The future transactions follow the main grid. Column and direction must be set before Sort,
    // which uses them.
    to.SetSortColumn(sortColumn);
    to.SetSortMode(sortMode);
    // Sorting needs at least two data rows. With one fixed row, 2 rows in total are left as they
    // are and 3 are sorted.
    if (to.GetRows() > to.FixedRows() + 1) to.Sort(false);
    TOGrid->Invalidate();
  }
}

void TKZOverlijstForm::ColorSortedExecute() {
  List.Settings.ColorSorted = ColorSorted->isChecked();
  TKVGridModel& m = DataGrid1->Model();
  m.ColorSorted = List.Settings.ColorSorted;
  // Old bands are removed before the new sort, because DataGrid1AfterSort adds bands when the
  // switch is on but does not take them away.
  if (!m.ColorSorted) ClearSortBands(m);
  m.Sort(false);
  DataGrid1->Invalidate();
}

// ---- The bottom panels ----------------------------------------------------------------------

void TKZOverlijstForm::UpdatePanels() {
  const bool toek = List.Settings.ShowToekOS && List.Mode == 6 && !List.VastePeriode;
  TOPanel->setVisible(toek);
  ToekOsPanel->setVisible(List.Mode == 6 && !List.VastePeriode);
  ToekOsPanel->setChecked(List.Settings.ShowToekOS);
  DagSaldos->setEnabled(List.Mode == 6 || List.Mode == 9);
  // Following the count, a panel without future transactions is only its caption.
  TOGrid->setVisible(!(TOPanelAutoHeightCB->isChecked() && book_.ToekWOSRowCount == 0));
  if (toek && TOPanelAutoHeightCB->isChecked()) {
    TKVGridModel& to = TOGrid->Model();
    int totalWidth = 0;
    for (int w : to.ColWidths) totalWidth += w;
    // Without separate row heights the model's default height is used, so an empty vector is not
    // indexed.
    const int rowHeight = !to.RowHeights.empty() ? to.RowHeights[0] : to.DefaultRowHeight;
    // The row is found by the object name given in CreateRibbonBoxes and used without a check, so
    // a change of that name has to be made here too.
    const int caption = TOPanel->findChild<QWidget*>("Panel5")->sizeHint().height();
    // The last argument tells whether the columns are wider than the grid less 8 pixels: with a
    // grid of 500, columns of 495 give true because 495 is more than 492.
    List.Settings.ToekPanelHoogte = ToekPanelAutoHoogte(rowHeight, book_.ToekWOSRowCount, caption,
                                                       totalWidth > TOGrid->width() - 8);
  }
  LayoutBottomPanels();
}

void TKZOverlijstForm::LayoutBottomPanels() {
  const QList<int> sizes = Splitter1->sizes();
  const int shared = sizes.value(0) + sizes.value(1);
  if (shared <= 0) {
    // Not laid out yet: once the window has its size.
    QTimer::singleShot(0, this, [this] {
      // The second attempt is made only if the splitter has a size by then. Otherwise it ends
      // here, which prevents an endless series of timers.
      if (Splitter1->sizes().value(0) + Splitter1->sizes().value(1) > 0) LayoutBottomPanels();
    });
    return;
  }
  // isHidden looks at the panel's own state. isVisible would also be false while the window itself
  // is not shown yet, and the panels would get no height.
  const bool toek = !TOPanel->isHidden();
  const bool details = !Info->DetailPanel->isHidden();
  // The limited height is written back, so the setting holds what fits in the shared height.
  if (toek) List.Settings.ToekPanelHoogte = LimitToekPanelHoogte(List.Settings.ToekPanelHoogte, shared);
  // With a future panel of 150 and details of 60 the lower part gets 210, and of a shared height
  // of 600 the grid keeps 390.
  const int height = (toek ? List.Settings.ToekPanelHoogte : 0) + (details ? Info->DetailPanel->sizeHint().height() : 0);
  Panel4->setVisible(toek || details);
  // With the details alone, the lower part cannot be dragged higher than they need. Once the
  // future panel is back, the limit must be lifted or that panel could not grow.
  if (!toek) Panel4->setMaximumHeight(details ? Info->DetailPanel->sizeHint().height() : 0);
  else Panel4->setMaximumHeight(QWIDGETSIZE_MAX);
  // The splitter is left alone if the height already fits. The grid's share is kept from going
  // below 0 when the panels ask for more than there is.
  if (height != sizes.value(1)) Splitter1->setSizes({std::max(0, shared - height), height});
}

void TKZOverlijstForm::Splitter1Moved() {
  // A height chosen by dragging is kept for the next layout. With automatic height it is not
  // stored, as UpdatePanels works out the height from the count.
  if (!TOPanelAutoHeightCB->isChecked() && !TOPanel->isHidden()) List.Settings.ToekPanelHoogte = TOPanel->height();
}

}  // namespace kv
