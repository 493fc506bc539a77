// The transaction list window's ribbon filled: each part's commands, boxes and check boxes
// placed in the groups of the ribbon (TOverlijstRibbon) with their pictures, and the ribbon's
// keyboard key.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <initializer_list>
#include <vector>

#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TOverlijstPeriod.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {

// Runs as one pass over a ribbon whose panels already exist: pictures go on the commands first,
// then each panel receives its buttons, boxes and check boxes in the order of the calls, and
// Finish closes the pass. The commands belong to the form, Edit and Period, so those two must have
// made their actions and boxes before this runs. The filler keeps a running column per panel,
// which makes the order of AddButton, AddControl and EndColumn the layout itself. Key releases
// take a separate route later, through the base form and then the ribbon.
void TKZOverlijstForm::FinishRibbon() {
  using enum TOverlijstRibbon::TListImage;
  TOverlijstRibbon& rib = *Ribbon;
  TRibPanelFiller& fill = rib.Filler;
  struct TPicture {
    QAction* action;
    // Holds a TListImage value as a plain int; the rows below rely on that enum converting
    // implicitly, which a scoped enum would not do.
    int image;
  };
  // Commands may share a picture: PrevYear and PrevMonth both take liPrev. A command left out of
  // this table gets no picture from the loop below; the period kinds follow in a loop of their
  // own.
  const TPicture pictures[] = {
      {BronTreeAc, liBron},
      {Edit->NewOS, liNew},
      {Edit->DeleteOS, liDelete},
      {Edit->ChangeOS, liChange},
      {Edit->CopyOS, liCopy},
      {Edit->SplitOS2, liSplit},
      {Edit->ChangeSingleField, liField},
      {Edit->UndoChanges, liUndo},
      {ShowNeutralOS, liView},
      {OSinGroep, liView},
      {GoToFirst, liFirst},
      {GoToLast, liLast},
      {MonthBackward, liBack},
      {MonthForward, liForward},
      {Filter, liFilter},
      {DagSaldos, liDagSaldo},
      {Period->DitBoekjaar, liYear},
      {Period->SelectPeriod, liPeriod},
      {Period->PrevYear, liPrev},
      {Period->PrevMonth, liPrev},
      {Period->NextMonth, liNext},
      {Period->NextYear, liNext},
      {Period->Date1Jan, liJan},
      {Period->Date31Dec, liDec},
      {Period->StartDatum_selecteren, liPeriod},
      {Period->EindDatum_selecteren, liPeriod},
      {Details, liDetails},
      {ToekOsPanel, liFuture},
      {SladoVerloopGrafiek, liChart},
      {PrintTable, liPrint},
      {OpenDigiDoc, liAttach},
      {EditDigiDocs, liAttach},
      {EditBijlage, liAttach},
      {OpenBijlage, liAttach},
      {ColorSorted, liColours},
      {SearchOS, liFind},
      {SearchNextOS, liFindNext},
      {Edit->SearchAndReplace, liReplace},
      {SelNormalOS, liMark},
      {SelAutoOs, liMark},
      {SelImported, liMark},
      {SelBelfOS, liMark},
  };
  for (const TPicture& p : pictures) SetActionImageIndex(p.action, p.image);
  // A ribbon caption breaks its line at a carriage return.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (a->text().contains('\n') && !a->text().contains('\r')) a->setText(a->text().replace("\n", "\r\n"));
  // The kinds double as indexes into PeriodActions, so the range from psDezeMaand up to and
  // including psVariabel must stay contiguous and have an action in each slot.
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    SetActionImageIndex(Period->PeriodActions[static_cast<std::size_t>(kind)], liPeriod);

  // Medium buttons two to a column, and the panel's picture when it is collapsed.
  const auto addInPairs = [&fill](TRibPanel* panel, std::initializer_list<QAction*> actions, int image) {
    for (QAction* a : actions) {
      // The test comes before the add, so a column is closed only when another button follows.
      // With four actions, the third finds two stacked and starts the second column; nothing is
      // closed after the fourth.
      if (fill.Stacked(panel) == 2) fill.EndColumn(panel);
      fill.AddButton(panel, a, 'M');
    }
    panel->SetCollapsedImageNumber(image);
  };

  // "Overschrijvingen".
  fill.AddButton(rib.BronPanel, BronTreeAc, 'L');
  // Closes the column of the large button, so that the box and its check box stack together in the
  // next one.
  fill.EndColumn(rib.BronPanel);
  fill.AddControl(rib.BronPanel, BronBox, 240);
  rib.AddCheck(rib.BronPanel, BJOnly, "BJOnlyCB", 240);
  rib.BronPanel->SetCollapsedImageNumber(liBron);
  fill.AddControl(rib.GroupPanel, SourceCB, 240);
  rib.AddCheck(rib.GroupPanel, SJOnly, "SJOnlyCB", 240);
  rib.GroupPanel->SetCollapsedImageNumber(liBron);
  fill.AddButton(rib.BewerkenPanel, Edit->NewOS, 'L');
  fill.AddButton(rib.BewerkenPanel, Edit->DeleteOS, 'L');
  fill.AddButton(rib.BewerkenPanel, Edit->ChangeOS, 'M');
  fill.AddButton(rib.BewerkenPanel, Edit->CopyOS, 'M');
  fill.AddButton(rib.BewerkenPanel, Edit->SplitOS2, 'M');
  // Separates the three medium buttons from the next column, where the box that chooses a field
  // stands directly above the command that changes it.
  fill.EndColumn(rib.BewerkenPanel);
  fill.AddControl(rib.BewerkenPanel, Edit->ChangeCB, 150);
  fill.AddButton(rib.BewerkenPanel, Edit->ChangeSingleField, 'M');
  fill.AddButton(rib.BewerkenPanel, Edit->UndoChanges, 'L');
  rib.BewerkenPanel->SetCollapsedImageNumber(liChange);
  rib.AddCheck(rib.WeergavePanel, ShowNeutralOS, "ShowNeutralOSCB", 190);
  rib.AddCheck(rib.WeergavePanel, OSinGroep, "OSinGroepCB", 190);
  rib.WeergavePanel->SetCollapsedImageNumber(liView);
  fill.AddButton(rib.TabelPanel, GoToFirst, 'M');
  fill.AddButton(rib.TabelPanel, GoToLast, 'M');
  fill.AddButton(rib.TabelPanel, Filter, 'M');
  fill.AddButton(rib.TabelPanel, MonthBackward, 'M');
  fill.AddButton(rib.TabelPanel, MonthForward, 'M');
  fill.AddButton(rib.TabelPanel, DagSaldos, 'M');
  rib.TabelPanel->SetCollapsedImageNumber(liFirst);

  // "Periode": each date's group opens the date picker from its launcher.
  struct TDateGroup {
    TRibPanel* panel;
    QAction* jump;
    QLabel* caption;
    QComboBox *dag, *maand, *jaar;
    QAction* pick;
  };
  // Start and end date are built by the same steps, so a layout change here reaches both groups.
  // The temporary list lives as long as the loop, which keeps the reference valid.
  for (const TDateGroup& d : {TDateGroup{rib.StartPanel, Period->Date1Jan, Period->StartDatumPanel, Period->StartDagCB,
                                         Period->StartMaandCB, Period->StartJaarCB, Period->StartDatum_selecteren},
                              TDateGroup{rib.EindPanel, Period->Date31Dec, Period->EindDatumPanel, Period->EindDagCB,
                                         Period->EindMaandCB, Period->EindJaarCB, Period->EindDatum_selecteren}}) {
    fill.AddButton(d.panel, d.jump, 'L');
    fill.EndColumn(d.panel);
    fill.AddControl(d.panel, d.caption, 200);
    // The three boxes side by side in one row under the date.
    auto* row = new QWidget(d.panel);
    row->setObjectName(d.caption->objectName() + "Boxes");
    // Reparenting comes before the geometry: the positions below are relative to the row, and the
    // row now owns the three boxes.
    d.dag->setParent(row);
    d.maand->setParent(row);
    d.jaar->setParent(row);
    // Each box starts 2 pixels after the previous one: the day ends at 46, the month runs from 48
    // to 144 and the year from 146 to 206. That end is the width given to AddControl below, so the
    // numbers must change together.
    d.dag->setGeometry(0, 0, 46, 22);
    d.maand->setGeometry(48, 0, 96, 22);
    d.jaar->setGeometry(146, 0, 60, 22);
    fill.AddControl(d.panel, row, 206);
    d.panel->SetPanelAction(d.pick);
    d.panel->SetCollapsedImageNumber(liPeriod);
  }
  fill.AddButton(rib.PeriodePanel, Period->DitBoekjaar, 'L');
  // Collected in enum order, which is therefore the order in which the popup list of SelectPeriod
  // receives them.
  std::vector<QAction*> kinds;
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    kinds.push_back(Period->PeriodActions[static_cast<std::size_t>(kind)]);
  fill.AddButton(rib.PeriodePanel, Period->SelectPeriod, 'L')->SetRibPopupActionlist(kinds);
  fill.AddButton(rib.PeriodePanel, Period->NextMonth, 'M');
  fill.AddButton(rib.PeriodePanel, Period->PrevMonth, 'M');
  // Keeps the two month steps in one column and the two year steps in the next.
  fill.EndColumn(rib.PeriodePanel);
  fill.AddButton(rib.PeriodePanel, Period->NextYear, 'M');
  fill.AddButton(rib.PeriodePanel, Period->PrevYear, 'M');
  rib.PeriodePanel->SetCollapsedImageNumber(liPeriod);

  // "Opties".
  fill.AddButton(rib.PanelenPanel, Details, 'M');
  fill.AddButton(rib.PanelenPanel, ToekOsPanel, 'M');
  rib.PanelenPanel->SetCollapsedImageNumber(liDetails);
  fill.AddButton(rib.GrafiekPanel, SladoVerloopGrafiek, 'L');
  fill.AddButton(rib.GrafiekPanel, PrintTable, 'L');
  rib.GrafiekPanel->SetCollapsedImageNumber(liChart);
  addInPairs(rib.BijlagePanel, {OpenDigiDoc, EditDigiDocs, EditBijlage, OpenBijlage}, liAttach);
  for (int k = 0; k < kColumnTagCount; ++k) {
    QAction* a = KolomActions[static_cast<std::size_t>(k)];
    // The check box is named after its action with "CB" appended. The character pointer comes from
    // a temporary that lives only until this call ends, so AddCheck must not hold on to it.
    rib.AddCheck(rib.ExtraVeldenPanel, a, (a->objectName() + "CB").toUtf8().constData(), 140);
  }
  rib.ExtraVeldenPanel->SetCollapsedImageNumber(liColumns);
  fill.AddButton(rib.OptiesPanel, ColorSorted, 'L');
  rib.OptiesPanel->SetCollapsedImageNumber(liColours);

  // "Zoeken".
  fill.AddButton(rib.ZoekPanel, SearchOS, 'L');
  fill.AddButton(rib.ZoekPanel, SearchNextOS, 'L');
  fill.AddButton(rib.ZoekPanel, Edit->SearchAndReplace, 'L');
  rib.ZoekPanel->SetCollapsedImageNumber(liFind);
  addInPairs(rib.TypeOSPanel, {SelNormalOS, SelAutoOs, SelImported, SelBelfOS}, liMark);

  // Comes after the last panel is filled; new groups or controls belong above this call.
  Ribbon->Finish();
}

// The ribbon receives the same event after the base form, whether or not the base form has
// accepted it.
void TKZOverlijstForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  Ribbon->KeyUp(event);
}

}  // namespace kv
