// The transaction list window's information panels: the budget line, the totals with the count
// and sum lines, and the details of the current transaction.
#include "ui/transactions/TOverlijstInfo.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZOverLijstBudget.h"
#include "engine/transactions/KZOverLijstInfo.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/KVWidgetUtil.h"

namespace kv {

namespace {

// The detail panel's rows: caption label (name, text) and value label names.
struct TDetailRow {
  // The object name is the key by which FillDetailData finds the label again, for instance to
  // replace the text of "Label15" and "Label13" or to hide a caption.
  const char* captionName;
  const char* caption;
  // Must equal the name passed to set() in FillDetailData. A name that matches no label is skipped
  // there without an error, and the value keeps showing "-".
  const char* value;
};
// The order is the layout: two pairs to a grid row, left then right. An entry put in or taken out
// near the top also moves the pairs that the extra labels of CreateDetails stand beside, because
// those are placed at fixed rows 0 and 1.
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

// The budget line follows the selection: after every key and click in the grid.
class TBudgetWatch : public QObject {
public:
  // The panel object is the parent, so the watch is deleted along with the info_ it points to.
  explicit TBudgetWatch(TOverlijstInfo* info) : QObject(info), info_(info) {}
  // A filter gets the event before the grid does, so ShowBudget reads the selection as the earlier
  // press or key left it. Returning false lets the grid handle the event as usual.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseButtonRelease) info_->ShowBudget();
    return false;
  }

private:
  TOverlijstInfo* info_;
};

// The parent owns the label. The object name matters for the labels that are later looked up with
// findChild rather than through a member.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// A value of the detail panel: a transaction's text, as long as the book keeps it, shows as much
// as fits and never widens the window past the screen.
QLabel* ValueLabel(const char* name, QWidget* parent) {
  // The "-" stands until FillDetailData first sets a text. The label is handed on as a plain
  // QLabel, and findChild<QLabel*> finds it as one too.
  return Named<TElideLabel>(parent, name, "-");
}

}  // namespace

// The form becomes the parent of this object and, directly or through a panel, of the widgets
// built here. The panels are not put in a layout of the form, which is left to the window.
TOverlijstInfo::TOverlijstInfo(Book& book, Session& session, TOverLijst& list, TKVGrid* grid, TKVGrid* toGrid,
                               QWidget* form)
    : QObject(form), book_(book), session_(session), list_(list), grid_(grid), toGrid_(toGrid), form_(form) {
  SelPanel = Named<QWidget>(form, "SelPanel");
  auto* selLayout = new QHBoxLayout(SelPanel);
  selLayout->setContentsMargins(6, 2, 6, 2);
  Saldoinfolabel2 = Named<QLabel>(SelPanel, "Saldoinfolabel2");
  selLayout->addWidget(Saldoinfolabel2, 1);
  SelPanel->hide();
  // Installed after SelPanel and Saldoinfolabel2 exist, since those are the two widgets ShowBudget
  // touches when an event comes in.
  grid_->installEventFilter(new TBudgetWatch(this));
  CreateTotals();
  CreateDetails();
}

// Builds the widgets without any figures: ShowTotals fills the left part and CheckMultiSel the two
// lines on the right.
void TOverlijstInfo::CreateTotals() {
  // The totals of a source or group beside the count and sum lines.
  Panel2 = new QWidget(form_);
  Panel2->setObjectName("Panel2");
  auto* p2 = new QHBoxLayout(Panel2);
  p2->setContentsMargins(6, 2, 6, 2);
  SaldosPanel = Named<QWidget>(Panel2, "SaldosPanel");
  auto* sg = new QGridLayout(SaldosPanel);
  sg->setContentsMargins(0, 0, 0, 0);
  InkLabel = NamedLabel("InkLabel", "", SaldosPanel);
  UitLabel = NamedLabel("UitLabel", "", SaldosPanel);
  TotInkStr = NamedLabel("TotInkStr", "", SaldosPanel);
  TotUitStr = NamedLabel("TotUitStr", "", SaldosPanel);
  StartSaldoStr = NamedLabel("StartSaldoStr", "", SaldosPanel);
  HSaldoStr = NamedLabel("HSaldoStr", "", SaldosPanel);
  // Each row is a caption and its amount. The captions of the two middle rows start empty because
  // the list supplies them, while "Startsaldo" and "Eindsaldo" are fixed.
  QLabel* rows[4][2] = {{NamedLabel("Label4", "Startsaldo", SaldosPanel), StartSaldoStr},
                        {InkLabel, TotInkStr},
                        {UitLabel, TotUitStr},
                        {NamedLabel("Label5", "Eindsaldo", SaldosPanel), HSaldoStr}};
  for (int r = 0; r < 4; ++r) {
    // The currency labels are named curlab1 to curlab4 and sit in the column between caption and
    // amount.
    QLabel* cur = NamedLabel(("curlab" + std::to_string(r + 1)).c_str(), "", SaldosPanel);
    // The tag is how ShowTotals reaches these four labels at once. Without it a label would stay
    // empty, as no member points to it.
    cur->setProperty("Tag", 1);
    rows[r][1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sg->addWidget(rows[r][0], r, 0);
    sg->addWidget(cur, r, 1);
    sg->addWidget(rows[r][1], r, 2);
  }
  InfoPanel = Named<QWidget>(Panel2, "InfoPanel");
  auto* ig = new QVBoxLayout(InfoPanel);
  ig->setContentsMargins(12, 0, 0, 0);
  NrsLabel = NamedLabel("NrsLabel", "", InfoPanel);
  SaldoInfoLabel = NamedLabel("SaldoInfoLabel", "", InfoPanel);
  SaldoInfoLabel->setWordWrap(true);
  ig->addWidget(NrsLabel);
  ig->addWidget(SaldoInfoLabel);
  // Takes up the spare height, so that both lines stay at the top beside the totals.
  ig->addStretch();
  p2->addWidget(SaldosPanel);
  p2->addWidget(InfoPanel, 1);
}

void TOverlijstInfo::CreateDetails() {
  // Every field of the current transaction.
  DetailPanel = Named<QWidget>(form_, "DetailPanel");
  auto* dg = new QGridLayout(DetailPanel);
  dg->setContentsMargins(6, 2, 6, 2);
  dg->setVerticalSpacing(1);
  int i = 0;
  for (const TDetailRow& r : kDetailRows) {
    // Each pair takes two columns of a block of three. Entry 4 goes to row 2, column 0 and entry 5
    // to row 2, column 3; their values come in columns 1 and 4.
    const int row = i / 2, col = (i % 2) * 3;
    QLabel* c = NamedLabel(r.captionName, r.caption, DetailPanel);
    QFont bold = c->font();
    bold.setBold(true);
    c->setFont(bold);
    dg->addWidget(c, row, col);
    QLabel* v = ValueLabel(r.value, DetailPanel);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dg->addWidget(v, row, col + 1);
    ++i;
  }
  // The interest date and the recurring transaction's number sit beside their first values.
  dg->addWidget(ValueLabel("RenteDatLab", DetailPanel), 0, 6);
  dg->addWidget(NamedLabel("Label18", "Nr.", DetailPanel), 1, 6);
  QLabel* autoOsNr = ValueLabel("AutoOsNrLab", DetailPanel);
  // Removes the "-" that ValueLabel put there, so that no dash stands behind "Nr." before the
  // first fill.
  autoOsNr->clear();
  dg->addWidget(autoOsNr, 1, 7);
  // The two value columns share the spare width equally; the captions keep the width they need.
  dg->setColumnStretch(1, 1);
  dg->setColumnStretch(4, 1);
}

// Translates the top of the selection from a display row to the list's own row number, which
// counts from 1. That leaves 0 free to mean that there is no row.
int TOverlijstInfo::SelectedListRow() const {
  const TKVGridModel& m = grid_->Model();
  // A selection in the header counts as the first data row. With one fixed row and no data, top
  // becomes 1, which is not below the row count of 1, so the result is 0.
  const int top = std::max(m.Selection.Top, m.FixedRows());
  if (top < m.FixedRows() || top >= m.GetRows()) return 0;
  const int stored = m.GetDataRow(top);
  return stored >= 1 && stored <= list_.RowCount() ? stored : 0;
}

// ---- The budget line ---------------------------------------------------------------------------

void TOverlijstInfo::ShowBudget() {
  // Only mode 6 has a budget line. In other modes, or without a usable row, no transaction is
  // looked up and a default TBudgetLine decides.
  const int row = list_.Mode == 6 ? SelectedListRow() : 0;
  const WOSPointer w = row > 0 ? list_.RowWOS(row) : nullptr;
  const TBudgetLine line = w ? BudgetLine(book_, session_, list_.BronNr, w->Datum) : TBudgetLine{};
  SelPanel->setVisible(line.Shown);
  if (!line.Shown) return;
  Saldoinfolabel2->setText(QStr(line.Text));
  // The colour number holds red in its lowest byte and blue in its third, the reverse of the usual
  // RRGGBB. So 0x0080FF gives red 255, green 128, blue 0, and the style sheet gets #ff8000.
  const QColor c(line.Color & 0xFF, (line.Color >> 8) & 0xFF, (line.Color >> 16) & 0xFF);
  Saldoinfolabel2->setStyleSheet(QString("color: %1;").arg(c.name()));
}

// ---- Totals, counts and details ----------------------------------------------------------------

void TOverlijstInfo::ShowTotals() {
  // A list of kind Selectie has no totals. The labels then keep their old texts behind the hidden
  // panel and are set again when it next shows.
  const bool saldos = list_.Kind() != TOverLijstKind::Selectie;
  SaldosPanel->setVisible(saldos);
  if (!saldos) return;
  const TOverLijstTotals t = OverLijstTotals(list_);
  InkLabel->setText(QStr(list_.InkLabel));
  UitLabel->setText(QStr(list_.UitLabel));
  TotInkStr->setText(QStr(t.TotInkStr));
  TotUitStr->setText(QStr(t.TotUitStr));
  StartSaldoStr->setText(QStr(t.StartSaldoStr));
  HSaldoStr->setText(QStr(t.HSaldoStr));
  // Puts the currency symbol in the four labels that CreateTotals gave tag 1.
  SetStrPropByTag(SaldosPanel, 1, "Caption", t.Symbol);
}

void TOverlijstInfo::CheckMultiSel() {
  // The kv:: is needed: inside the class the plain name means this method, which hides the
  // engine's function of the same name.
  const TOverLijstInfo info = kv::CheckMultiSel(list_, grid_->Model());
  NrsLabel->setVisible(info.Visible);
  SaldoInfoLabel->setVisible(info.Visible);
  if (!info.Visible) return;
  NrsLabel->setText(QStr(info.NrsLabel));
  SaldoInfoLabel->setText(QStr(info.SaldoInfoLabel));
}

void TOverlijstInfo::FillDetailData() {
  // With the details switched off the method stops here, so nothing is collected for a panel that
  // can't be seen.
  DetailPanel->setVisible(list_.Settings.ShowDetails);
  if (!list_.Settings.ShowDetails) return;
  // The last argument is the screen's scale against 96 dpi: 1.0 at 96, 1.25 at 120 and 1.5 at 144.
  // Both grids are passed, as the future transactions have a grid of their own.
  const TOverLijstDetail d = kv::FillDetailData(list_, grid_->Model(), &toGrid_->Model(), form_->logicalDpiX() / 96.0);
  // Looks a label up by its name in kDetailRows or CreateDetails, so a label renamed there must be
  // renamed here as well.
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
  // The caption "Nr." goes together with its number; both show only for a transaction with AutoOs
  // set.
  for (const char* n : {"Label18", "AutoOsNrLab"})
    if (auto* l = DetailPanel->findChild<QLabel*>(n)) l->setVisible(d.AutoOs);
  set("ToekOsLabel", d.ToekOs);
  set("OmschrLab", d.Omschrijving);
  // The label cuts off a text that does not fit, so the tooltip gets a hint text of its own.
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
  // Captions and values of the last four entries of kDetailRows. They fill grid rows 9 and 10 by
  // themselves, so hiding all eight closes up both rows.
  for (const char* n : {"Label13", "AAandLab", "Label14", "PPALAb", "Label16", "KostLab", "Label11", "BFCodeLabel"})
    if (auto* l = DetailPanel->findChild<QLabel*>(n)) l->setVisible(d.FundRow);
}

}  // namespace kv
