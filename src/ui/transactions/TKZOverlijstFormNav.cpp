// The transaction list window's periods, row jumps, mark actions, find, totals, count and sum
// lines, detail panel and printing: the controls and their handlers, all over the engine's
// KZOverLijstNav, KZOverLijstInfo and KZOverLijstPrint.
#include <QAction>
#include <functional>
#include <string>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "engine/components/grid/KVGridPrint.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVWidgetUtil.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstInfo.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "engine/transactions/KZOverLijstPrint.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/platform/KVQtText.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstZoek.h"

namespace kv {

namespace {

const char* const kPeriodNames[] = {"", "", "DezeMaand", "HuidigBoekjaar", "VanafVorigeMaand", "DezeWeek",
                                    "VanafVorigeWeek", "VanafStartBoekhouding", "Variabel"};
const char* const kPeriodCaptions[] = {"", "", "Deze Maand", "Huidig Boekjaar", "Vanaf Vorige Maand", "Deze Week",
                                       "Vanaf Vorige Week", "Vanaf Start Boekhouding", "Variabel"};

// The detail panel's rows: caption label (name, text) and value label names.
struct TDetailRow {
  const char* captionName;
  const char* caption;
  const char* value;
};
const TDetailRow kDetailRows[] = {
    {"Label2", "Van -> Naar Bron", "vbronlab"},
    {"Label3", "Boek-/Rentedatum", "BoekDatlab"},
    {"Label15", "Bedrag", "BedrLab"},
    {"Label17", "Automatische Overschrijving", "AutoOsLab"},
    {"Label19", "Toekomstige Overschrijving", "ToekOsLabel"},
    {"Label20", "Omschrijving", "OmschrLab"},
    {"Label22", "Relatie", "RelLabel"},
    {"Label28", "Code", "codelabel"},
    {"opmcaption", "Opmerkingen", "OpmLabel"},
    {"Label30", "Rekeningnummer", "Label31"},
    {"Label32", "Tegenrekeningnummer", "Label33"},
    {"Label24", "Geimporteerd", "ImpLabel"},
    {"Label25", "Gewijzigd", "ChangedLab"},
    {"Label26", "Importeercode", "ImpCodeLabel"},
    {"Label27", "Nummer", "Nummerlab"},
    {"Label34", "Incassant", "IncassantLab"},
    {"Label35", "Machtiging", "MachtLab"},
    {"Label36", "Kenmerk", "KenmerkLab"},
    {"Label13", "Aantal aandelen", "AAandLab"},
    {"Label14", "Koers", "PPALAb"},
    {"Label16", "Kosten", "KostLab"},
    {"Label11", "Code", "BFCodeLabel"},
};

// The grids' clicks, keys and focus as the list window handles them; `focused` notes in the
// window which grid (the main one or the future transactions') has the focus.
class TGridWatch : public QObject {
public:
  TGridWatch(TKZOverlijstForm* form, TKVGrid* grid, bool main, std::function<void(bool)> monthJump,
             std::function<void(bool main)> focused)
      : QObject(grid), form_(form), main_(main), monthJump_(std::move(monthJump)), focused_(std::move(focused)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* grid = static_cast<TKVGrid*>(parent());
    // The grid's area of cells tells only the double click; the grid itself the keys and focus.
    if (watched == grid->viewport()) return event->type() == QEvent::MouseButtonDblClick && DoubleClick(grid, event);
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (main_ && k->modifiers() == Qt::ShiftModifier &&
            (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)) {
          monthJump_(k->key() == Qt::Key_PageDown);
          return true;
        }
        // The record keys: Enter changes, Insert adds, Delete deletes, Ctrl+K copies and Ctrl+S
        // splits (while the period's and the source tree's actions of those keys are disabled,
        // which otherwise take them first).
        QAction* command = nullptr;
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
          switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: command = form_->ChangeOS; break;
            case Qt::Key_Insert: command = form_->NewOS; break;
            case Qt::Key_Delete: command = form_->DeleteOS; break;
            default: break;
          }
        } else if (k->modifiers() == Qt::ControlModifier) {
          if (k->key() == Qt::Key_K) command = form_->CopyOS;
          if (k->key() == Qt::Key_S) command = form_->SplitOS2;
        }
        if (command) {
          if (command->isEnabled()) command->trigger();
          return true;
        }
        break;
      }

      case QEvent::KeyRelease:
        form_->CheckMultiSel();
        form_->FillDetailData();
        break;
      case QEvent::MouseButtonRelease:
        form_->CheckMultiSel();
        form_->FillDetailData();
        break;
      case QEvent::FocusIn:
        focused_(main_);
        break;
      default: break;
    }
    return false;
  }

private:
  // A double click on a row edits that row alone; on the header row it does nothing.
  bool DoubleClick(TKVGrid* grid, QEvent* event) {
    auto* m = static_cast<QMouseEvent*>(event);
    int col = 0, row = 0;
    if (m->button() != Qt::LeftButton || !grid->MouseToCell(m->position().toPoint(), col, row) ||
        row < grid->Model().FixedRows())
      return false;
    form_->DataGrid1->Model().MarkAllRows(false);
    if (form_->TOPanel && form_->TOPanel->isVisible()) form_->TOGrid->Model().MarkAllRows(false);
    form_->DataGrid1->Model().CountMarkedRows();
    form_->TOGrid->Model().CountMarkedRows();
    TKVGridModel& model = grid->Model();
    model.SetCurrentRow(row);
    model.MarkRow(model.GetDataRow(row));  // nothing without a mark column: the selection marks
    grid->SelectRange(row, row, model.FixedCols(), model.GetColumns() - 1);
    form_->DataGrid1->viewport()->update();
    form_->TOGrid->viewport()->update();
    if (form_->ChangeOS && form_->ChangeOS->isEnabled()) form_->ChangeOS->trigger();
    return true;
  }

  TKZOverlijstForm* form_;
  bool main_;
  std::function<void(bool)> monthJump_;
  std::function<void(bool)> focused_;
};

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

void TKZOverlijstForm::CreateNavigation() {
  auto action = [this](const char* name, const QString& text, const QKeySequence& key = {}) {
    QAction* a = RibAction(new QAction(text, this));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
  };

  // "Periode": the book year, the kinds, the steps and the two dates.
  DitBoekjaar = action("DitBoekjaar", "Geselecteerd\nBoekjaar", QKeySequence("Ctrl+U"));
  DitBoekjaar->setCheckable(true);
  connect(DitBoekjaar, &QAction::triggered, this, [this] {
    OverLijstDitBoekjaar(List, DataGrid1->Model(), &TOGrid->Model());
    UpdateView();
  });
  auto* kinds = new QMenu(this);
  const char* const keys[] = {"", "", "Ctrl+K", "", "", "Ctrl+W", "", "Ctrl+T", ""};
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind) {
    QAction* a = kinds->addAction(kPeriodCaptions[kind]);
    a->setObjectName(kPeriodNames[kind]);
    a->setCheckable(true);
    if (*keys[kind]) a->setShortcut(QKeySequence(keys[kind]));
    addAction(a);  // the keys work while the menu is closed
    connect(a, &QAction::triggered, this, [this, kind] { SetPeriodKind(kind); });
    PeriodActions[static_cast<std::size_t>(kind)] = a;
  }
  SelectPeriod = action("SelectPeriod", "Selecteer Periode");
  SelectPeriod->setCheckable(true);
  SelectPeriod->setMenu(kinds);
  connect(SelectPeriod, &QAction::triggered, this, [this] {
    SetPeriodKind(List.PeriodeSoort >= psDezeMaand && List.PeriodeSoort <= psVariabel ? List.PeriodeSoort : psVariabel);
  });
  PrevYear = action("PrevYear", "Jaar terug", QKeySequence("Ctrl+H"));
  PrevMonth = action("PrevMonth", "Maand terug", QKeySequence("Ctrl+N"));
  NextMonth = action("NextMonth", "Maand vooruit", QKeySequence("Ctrl+M"));
  NextYear = action("NextYear", "Jaar vooruit", QKeySequence("Ctrl+J"));
  connect(NextMonth, &QAction::triggered, this, [this] { MovePeriod(0); });
  connect(PrevMonth, &QAction::triggered, this, [this] { MovePeriod(1); });
  connect(NextYear, &QAction::triggered, this, [this] { MovePeriod(2); });
  connect(PrevYear, &QAction::triggered, this, [this] { MovePeriod(3); });
  Date1Jan = action("Date1Jan", "1 Jan");
  StartDatumPanel = NamedLabel("StartDatumPanel", "", StartPanel);
  StartDatum_selecteren = action("StartDatum_selecteren", "...", QKeySequence("Ctrl+Alt+S"));
  Date31Dec = action("Date31Dec", "31 Dec");
  EindDatumPanel = NamedLabel("EindDatumPanel", "", EindPanel);
  EindDatum_selecteren = action("EindDatum_selecteren", "...", QKeySequence("Ctrl+Alt+E"));
  connect(Date1Jan, &QAction::triggered, this, [this] {
    List.StartDatum = EncodeDate(YearOf(List.StartDatum), 1, 1);
    ApplyOverLijstPeriod(List, DataGrid1->Model(), &TOGrid->Model());
    UpdateView();
  });
  connect(Date31Dec, &QAction::triggered, this, [this] {
    List.EindDatum = EncodeDate(YearOf(List.EindDatum), 12, 31);
    ApplyOverLijstPeriod(List, DataGrid1->Model(), &TOGrid->Model());
    UpdateView();
  });
  auto pick = [this](bool start) {
    TKalenderContext ctx;
    ctx.Opties = &book_.Opties;
    ctx.Clock = &session_.Clock();
    ctx.Fs = session_.Regional.UserFormatSettings;
    TDateTime& d = start ? List.StartDatum : List.EindDatum;
    TDateTime picked = d;
    const QPoint at = mapToGlobal(QPoint(start ? 190 : 380, 145));
    const bool ranged = List.RibbonMinDatum > 0;
    if (!FormHost().PickDate(ctx, at, picked, ranged ? List.RibbonMinDatum : EncodeDate(book_.FirstBoekjaar, 1, 1),
                             ranged ? List.RibbonMaxDatum : EncodeDate(book_.LastBoekjaar, 12, 31), true, this))
      return;
    d = picked;
    ApplyOverLijstPeriod(List, DataGrid1->Model(), &TOGrid->Model());
    UpdateView();
  };
  connect(StartDatum_selecteren, &QAction::triggered, this, [pick] { pick(true); });
  connect(EindDatum_selecteren, &QAction::triggered, this, [pick] { pick(false); });

  // The table's jumps, filter, find, mark actions, panels and print.
  GoToFirst = action("GoToFirst", "Eerste");
  MonthBackward = action("MonthBackward", "1 maand terug springen");
  MonthForward = action("MonthForward", "1 maand vooruit springen");
  GoToLast = action("GoToLast", "Laatste");
  connect(GoToFirst, &QAction::triggered, this, [this] { GoToRow(1); });
  connect(GoToLast, &QAction::triggered, this, [this] { GoToRow(book_.ListWOSCount); });
  connect(MonthBackward, &QAction::triggered, this, [this] { MonthJump(false); });
  connect(MonthForward, &QAction::triggered, this, [this] { MonthJump(true); });
  Filter = action("Filter", "Filter");
  connect(Filter, &QAction::triggered, this, [this] {
    DataGrid1->Model().ClearFilters();
    DataGrid1->Invalidate();
    CheckMultiSel();
  });
  SearchOS = action("SearchOS", "Zoeken", QKeySequence("Ctrl+F"));
  SearchNextOS = action("SearchNextOS", "Volgende", QKeySequence(Qt::Key_F3));
  connect(SearchOS, &QAction::triggered, this, [this] { ZoekOmschrijving(false); });
  connect(SearchNextOS, &QAction::triggered, this, [this] { ZoekOmschrijving(true); });
  const struct {
    QAction** target;
    const char* name;
    const char* caption;
    TOverLijstMarkKind kind;
  } marks[] = {
      {&SelNormalOS, "SelNormalOS", "Selecteer \"normale\" overschrijvingen", TOverLijstMarkKind::Normaal},
      {&SelAutoOs, "SelAutoOs", "Selecteer automatische overschrijvingen", TOverLijstMarkKind::Automatisch},
      {&SelImported, "SelImported", "Selecteer alle ge\xC3\xAFmporteerde overschrijvingen",
       TOverLijstMarkKind::Geimporteerd},
      {&SelBelfOS, "SelBelfOS", "Selecteer beleggingsfonds overschrijvingen", TOverLijstMarkKind::Beleggingsfonds},
  };
  for (const auto& m : marks) {
    QAction* a = RibAction(new QAction(QString::fromUtf8(m.caption), this));
    a->setObjectName(m.name);
    const TOverLijstMarkKind kind = m.kind;
    connect(a, &QAction::triggered, this, [this, kind] {
      MarkRowsOfKind(book_, DataGrid1->Model(), kind);
      DataGrid1->Invalidate();
      CheckMultiSel();
    });
    *m.target = a;
  }
  Details = action("Details", "Details", QKeySequence("Ctrl+D"));
  Details->setCheckable(true);
  connect(Details, &QAction::triggered, this, [this] {
    List.Settings.ShowDetails = !List.Settings.ShowDetails;
    ShowSummaries();
    UpdatePanels();
  });
  ToekOsPanel = action("ToekOsPanel", "Toekomstige overschrijvingen");
  ToekOsPanel->setCheckable(true);
  connect(ToekOsPanel, &QAction::triggered, this, [this] {
    List.Settings.ShowToekOS = !List.Settings.ShowToekOS;
    ReFillGrid();
  });
  PrintTable = action("PrintTable", "Tabel", QKeySequence("Ctrl+P"));
  connect(PrintTable, &QAction::triggered, this, [this] { PrintList(); });

  // The totals of a source or group beside the count and sum lines.
  auto* panel2 = new QWidget(this);
  panel2->setObjectName("Panel2");
  auto* p2 = new QHBoxLayout(panel2);
  p2->setContentsMargins(6, 2, 6, 2);
  SaldosPanel = Named<QWidget>(panel2, "SaldosPanel");
  auto* sg = new QGridLayout(SaldosPanel);
  sg->setContentsMargins(0, 0, 0, 0);
  InkLabel = NamedLabel("InkLabel", "", SaldosPanel);
  UitLabel = NamedLabel("UitLabel", "", SaldosPanel);
  TotInkStr = NamedLabel("TotInkStr", "", SaldosPanel);
  TotUitStr = NamedLabel("TotUitStr", "", SaldosPanel);
  StartSaldoStr = NamedLabel("StartSaldoStr", "", SaldosPanel);
  HSaldoStr = NamedLabel("HSaldoStr", "", SaldosPanel);
  QLabel* rows[4][2] = {{NamedLabel("Label4", "Startsaldo", SaldosPanel), StartSaldoStr},
                        {InkLabel, TotInkStr},
                        {UitLabel, TotUitStr},
                        {NamedLabel("Label5", "Eindsaldo", SaldosPanel), HSaldoStr}};
  for (int r = 0; r < 4; ++r) {
    QLabel* cur = NamedLabel(("curlab" + std::to_string(r + 1)).c_str(), "", SaldosPanel);
    cur->setProperty("Tag", 1);
    rows[r][1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sg->addWidget(rows[r][0], r, 0);
    sg->addWidget(cur, r, 1);
    sg->addWidget(rows[r][1], r, 2);
  }
  InfoPanel = Named<QWidget>(panel2, "InfoPanel");
  auto* ig = new QVBoxLayout(InfoPanel);
  ig->setContentsMargins(12, 0, 0, 0);
  NrsLabel = NamedLabel("NrsLabel", "", InfoPanel);
  SaldoInfoLabel = NamedLabel("SaldoInfoLabel", "", InfoPanel);
  SaldoInfoLabel->setWordWrap(true);
  ig->addWidget(NrsLabel);
  ig->addWidget(SaldoInfoLabel);
  ig->addStretch();
  p2->addWidget(SaldosPanel);
  p2->addWidget(InfoPanel, 1);

  // Every field of the current transaction.
  DetailPanel = Named<QWidget>(this, "DetailPanel");
  auto* dg = new QGridLayout(DetailPanel);
  dg->setContentsMargins(6, 2, 6, 2);
  dg->setVerticalSpacing(1);
  int i = 0;
  for (const TDetailRow& r : kDetailRows) {
    const int row = i / 2, col = (i % 2) * 3;
    QLabel* c = NamedLabel(r.captionName, r.caption, DetailPanel);
    QFont bold = c->font();
    bold.setBold(true);
    c->setFont(bold);
    dg->addWidget(c, row, col);
    QLabel* v = NamedLabel(r.value, "-", DetailPanel);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dg->addWidget(v, row, col + 1);
    ++i;
  }
  // The interest date and the recurring transaction's number sit beside their first values.
  dg->addWidget(NamedLabel("RenteDatLab", "-", DetailPanel), 0, 6);
  dg->addWidget(NamedLabel("Label18", "Nr.", DetailPanel), 1, 6);
  dg->addWidget(NamedLabel("AutoOsNrLab", "", DetailPanel), 1, 7);
  dg->setColumnStretch(1, 1);
  dg->setColumnStretch(4, 1);

  QVBoxLayout* layout = ClientLayout();
  layout->insertWidget(layout->indexOf(DataGrid1), panel2);
  layout->addWidget(DetailPanel);

  // The grids' events.
  const auto jump = [this](bool forward) { MonthJump(forward); };
  const auto focused = [this](bool main) {
    List.DataGridActief = main;
    List.TOGridActief = !main;
  };
  for (TKVGrid* grid : {DataGrid1, TOGrid}) {
    auto* watch = new TGridWatch(this, grid, grid == DataGrid1, jump, focused);
    grid->installEventFilter(watch);
    grid->viewport()->installEventFilter(watch);
  }
  connect(DataGrid1, &TKVGrid::CellClicked, this, [this](int, int) {
    CheckMultiSel();
    FillDetailData();
  });
  DataGrid1->Model().OnAfterSelectRow = [this] { CheckMultiSel(); };
  DataGrid1->Model().OnAfterFilter = [this] {
    CheckMultiSel();
    const bool active = DataGrid1->Model().ActiveFilterCount > 0;
    Filter->setToolTip(active ? "Verwijder alle filters"
                              : "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.");
  };
  Filter->setToolTip("Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.");
}

void TKZOverlijstForm::SetPeriodKind(int kind) {
  SetOverLijstPeriod(List, kind, DataGrid1->Model(), &TOGrid->Model());
  UpdateView();
}

void TKZOverlijstForm::MovePeriod(int step) {
  const TDateTime today = session_.Today();
  switch (step) {
    case 0: PeriodMonthForward(List.StartDatum, List.EindDatum, today); break;
    case 1: PeriodMonthBack(List.StartDatum, List.EindDatum, book_.FirstBoekjaar, today); break;
    case 2: PeriodYearForward(List.StartDatum, List.EindDatum, today); break;
    default: PeriodYearBack(List.StartDatum, List.EindDatum, book_.FirstBoekjaar, today); break;
  }
  StoreOverLijstPeriodAsVariable(List, DataGrid1->Model(), &TOGrid->Model());
  UpdateView();
}

void TKZOverlijstForm::MonthJump(bool forward) {
  int row = 0;
  const int sortMode = DataGrid1->Model().SortMode();
  if (!OverLijstMonthJump(List, DataGrid1->Model(), &TOGrid->Model(), forward, row)) return;
  if (sortMode != DataGrid1->Model().SortMode()) UpdateView();
  GoToRow(row);
}

void TKZOverlijstForm::GoToRow(int row) {
  TKVGridModel& m = DataGrid1->Model();
  if (book_.ListWOSCount > 0 && row >= 1 && row < m.GetRows()) {
    m.SetCurrentRow(row);
    DataGrid1->ScrollIntoView(m.Col, row);
    DataGrid1->Invalidate();
  }
  FillDetailData();
}

void TKZOverlijstForm::CheckMultiSel() {
  const TOverLijstInfo info = kv::CheckMultiSel(List, DataGrid1->Model());
  NrsLabel->setVisible(info.Visible);
  SaldoInfoLabel->setVisible(info.Visible);
  if (!info.Visible) return;
  NrsLabel->setText(QStr(info.NrsLabel));
  SaldoInfoLabel->setText(QStr(info.SaldoInfoLabel));
}

void TKZOverlijstForm::FillDetailData() {
  DetailPanel->setVisible(List.Settings.ShowDetails);
  if (!List.Settings.ShowDetails) return;
  const TOverLijstDetail d =
      kv::FillDetailData(List, DataGrid1->Model(), &TOGrid->Model(), logicalDpiX() / 96.0);
  auto set = [this](const char* name, const std::string& text) {
    if (auto* l = DetailPanel->findChild<QLabel*>(name)) l->setText(QStr(text));
  };
  set("vbronlab", d.VanBron);
  set("BoekDatlab", d.BoekDatum);
  set("RenteDatLab", d.RenteDatum);
  set("Label15", d.BedragCaption);
  set("BedrLab", d.Bedrag);
  set("AutoOsLab", d.AutoOsText);
  set("AutoOsNrLab", d.AutoOsNr);
  for (const char* n : {"Label18", "AutoOsNrLab"})
    if (auto* l = DetailPanel->findChild<QLabel*>(n)) l->setVisible(d.AutoOs);
  set("ToekOsLabel", d.ToekOs);
  set("OmschrLab", d.Omschrijving);
  if (auto* l = DetailPanel->findChild<QLabel*>("OmschrLab")) l->setToolTip(QStr(d.OmschrijvingHint));
  set("RelLabel", d.Relatie);
  set("codelabel", d.Code);
  set("OpmLabel", d.Opmerking);
  if (auto* l = DetailPanel->findChild<QLabel*>("OpmLabel")) l->setToolTip(QStr(d.OpmerkingHint));
  set("Label31", d.Rekeningnummer);
  set("Label33", d.Tegenrekeningnummer);
  set("ImpLabel", d.Geimporteerd);
  set("ChangedLab", d.Gewijzigd);
  set("ImpCodeLabel", d.ImportCode);
  set("Nummerlab", d.Nummer);
  set("IncassantLab", d.Incassant);
  set("MachtLab", d.Machtiging);
  set("KenmerkLab", d.Kenmerk);
  set("Label13", d.AantalCaption);
  set("AAandLab", d.Aantal);
  set("PPALAb", d.Koers);
  set("KostLab", d.Kosten);
  set("BFCodeLabel", d.FundCode);
  for (const char* n : {"Label13", "AAandLab", "Label14", "PPALAb", "Label16", "KostLab", "Label11", "BFCodeLabel"})
    if (auto* l = DetailPanel->findChild<QLabel*>(n)) l->setVisible(d.FundRow);
}

void TKZOverlijstForm::ShowSummaries() {
  const bool saldos = List.Kind() != TOverLijstKind::Selectie;
  SaldosPanel->setVisible(saldos);
  if (saldos) {
    const TOverLijstTotals t = OverLijstTotals(List);
    InkLabel->setText(QStr(List.InkLabel));
    UitLabel->setText(QStr(List.UitLabel));
    TotInkStr->setText(QStr(t.TotInkStr));
    TotUitStr->setText(QStr(t.TotUitStr));
    StartSaldoStr->setText(QStr(t.StartSaldoStr));
    HSaldoStr->setText(QStr(t.HSaldoStr));
    SetStrPropByTag(SaldosPanel, 1, "Caption", t.Symbol);
  }
  // The period: its dates, the kind checked, and nothing to choose when the opener fixed it.
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  StartDatumPanel->setText(QStr("Start: " + ShortDateCaption(List.StartDatum, fs)));
  EindDatumPanel->setText(QStr("Eind: " + ShortDateCaption(List.EindDatum, fs)));
  for (TRibPanel* p : {StartPanel, EindPanel, PeriodePanel}) p->setEnabled(!List.VastePeriode);
  for (QAction* a : {DitBoekjaar, SelectPeriod, PrevYear, PrevMonth, NextMonth, NextYear, Date1Jan, Date31Dec,
                     StartDatum_selecteren, EindDatum_selecteren})
    a->setEnabled(!List.VastePeriode);
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    PeriodActions[static_cast<std::size_t>(kind)]->setEnabled(!List.VastePeriode);
  DitBoekjaar->setChecked(!List.SelectPeriod);
  SelectPeriod->setChecked(List.SelectPeriod);
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    PeriodActions[static_cast<std::size_t>(kind)]->setChecked(List.SelectPeriod && List.PeriodeSoort == kind);
  // The actions that need rows.
  const bool rows = book_.ListWOSCount > 0;
  for (QAction* a : {SearchOS, SearchNextOS, SelNormalOS, SelAutoOs, SelImported, SelBelfOS}) a->setEnabled(rows);
  ToekOsPanel->setVisible(List.Mode == 6 && !List.VastePeriode);
  ToekOsPanel->setChecked(List.Settings.ShowToekOS);
  Details->setChecked(List.Settings.ShowDetails);
  CheckMultiSel();
  FillDetailData();
}

bool TKZOverlijstForm::ZoekOmschrijving(bool next) {
  try {
    bool found = false;
    if (next) {
      found = DataGrid1->SearchText(book_.Opties.SearchStr, true, false, false, false) > 0;
    } else {
      TOverlijstZoek dialog(this, book_.Opties.SearchStr);
      if (dialog.exec() != QDialog::Accepted) return false;
      book_.Opties.SearchStr = dialog.ZoekString.substr(0, 255);
      found = DataGrid1->SearchText(book_.Opties.SearchStr, false, false, dialog.MarkCB->isChecked(),
                                    dialog.SelectHitsCB->isChecked()) > 0;
      DataGrid1->Model().CountMarkedRows();
      CheckMultiSel();
    }
    DataGrid1->Invalidate();
    FillDetailData();
    return found;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZOverLijst", "ZoekOmschrijving", e.what());
    return false;
  }
}

bool TKZOverlijstForm::PrintList() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(DataGrid1->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintOverLijst(List, DataGrid1->Model(), printer, printing.Engine, StdStr(windowTitle()));
}

}  // namespace kv
