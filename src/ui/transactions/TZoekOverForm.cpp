// The transaction search and the saved selections' editor.
#include "ui/transactions/TZoekOverForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <tuple>

#include "engine/core/KVRegional.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// A length of 0 sets no limit. The limit applies to editable boxes only, because a QComboBox that
// is not editable has no line edit and lineEdit() returns null.
QComboBox* ZoekOverFormCombo(QWidget* parent, const char* name, bool editable, int maxLength = 0) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  if (editable && maxLength > 0) c->lineEdit()->setMaxLength(maxLength);
  return c;
}

// Sorting comes first because std::unique removes only neighbouring duplicates. kAlle is sorted
// along with the rest, so it stands where its text falls, not by rule at the top. Filling can
// change the current entry, so callers set the wanted text afterwards.
void Fill(QComboBox* c, const std::vector<std::string>& items, bool withAlle) {
  c->clear();
  std::vector<std::string> sorted = items;
  if (withAlle) sorted.push_back(kAlle);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (const std::string& s : sorted) c->addItem(QStr(s));
}

// On a list-only box an unknown text gives index -1, which clears the choice; reading the box back
// then yields an empty text, not the one asked for. An editable box keeps a text even if its list
// lacks it.
void ZoekOverFormSetText(QComboBox* c, const std::string& text) {
  const int i = c->findText(QStr(text));
  if (c->isEditable())
    c->setEditText(QStr(text));
  else
    c->setCurrentIndex(i);
}

std::string Text(const QComboBox* c) { return StdStr(c->currentText()); }

// The sources of every book year, with "all sources" first; sorted and shown as the list
// window's source box.
void FillBronBox(TBronBox* box, const Book& book, const Session& session, int selected, const char* alle) {
  const TOpties& o = book.Opties;
  // The list is built anew each time a form shows its fields, so it follows the show switches as
  // they stand in the book's options at that moment.
  BuildBronList(book, session, box->List(), 0);
  box->SetSpecialItem(alle);
  box->SetShowSpecialItem(true);
  box->Init(selected, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron, o.BronListKostBron);
  box->SetBronNrSelected(selected);
}

// One line of a criteria window: its caption, the field and what stands beside it.
using TLine = std::function<void(const char* caption, QWidget* field, QWidget* extra)>;

// A source box with its tree beside it: the tree opens on the box's source and puts its choice
// into the box; the box's show switches are kept where the list window's source box keeps them.
void CreateBronLine(QWidget* area, Book& book, const Session& session, const TLine& line, const char* caption,
                    const char* boxName, const char* treeName, const char* alle, TBronBox*& box,
                    TBronTreeDropDown*& tree) {
  box = new TBronBox(area);
  box->setObjectName(boxName);
  box->setMinimumWidth(260);
  tree = new TBronTreeDropDown(book, area);
  tree->setObjectName(treeName);
  tree->DisplayYear = session.CurBoekjaar;
  tree->ShowAllYears = true;
  tree->SpecialItem = alle;
  tree->SpecialItemEnabled = true;
  // The lambdas run long after this call, so they hold copies of the two widget pointers instead
  // of going through the reference parameters.
  TBronBox* b = box;
  TBronTreeDropDown* t = tree;
  // The box's source is copied at each press, not once at creation, so the tree also follows a
  // source that was set by loading a search or selection.
  QObject::connect(tree, &QToolButton::pressed, tree, [b, t]() { t->BronSelected = b->BronNrSelected(); });
  tree->OnSelectionChanged = [b](int bron) { b->SelectBron(bron); };
  // The switches arrive here as div, koers, bf, kost, while TBronBox::Init takes bf, div, koers,
  // kost. All are bools, so a swapped pair would compile unnoticed. The book is captured by
  // reference and must outlive the box.
  box->OnShowBFBronnenChanged = [&book](bool div, bool koers, bool bf, bool kost) {
    TOpties& o = book.Opties;
    o.BronListDivBron = div;
    o.BronListKoersBron = koers;
    o.BronlistBelfBron = bf;
    o.BronListKostBron = kost;
  };
  line(caption, box, tree);
}

// The counterparty, code, account and SEPA boxes both windows ask, in this order.
constexpr std::size_t kCriteria = 7;
using TCriteria = std::array<QComboBox*, kCriteria>;

// The index ties everything together: caption, object name, box, field in kCriteriaFields and list
// kind in ChangeCodeKind. Index 1, for example, is "Code", limited to 12 characters, stored in
// V::Code and filled from kind 1. A new criterion must take the same place in all of them, and in
// both forms' Criteria().
TCriteria CreateCriteriaBoxes(QWidget* area, const TLine& line, const std::array<const char*, kCriteria>& names) {
  static const char* const captions[kCriteria] = {"Relatie",       "Code",          "Rekeningnummer", "Tegenrekening",
                                                  "Incassant ID",  "Machtiging ID", "Kenmerk"};
  TCriteria boxes{};
  for (std::size_t i = 0; i < kCriteria; ++i) {
    // The counterparty is chosen from its list; a code holds 12 characters, the others 35.
    boxes[i] = ZoekOverFormCombo(area, names[i], i != 0, i == 0 ? 0 : i == 1 ? 12 : 35);
    line(captions[i], boxes[i], nullptr);
  }
  return boxes;
}

// The fields of a search and of a selection that the criteria boxes show, in the boxes' order.
template <class V>
constexpr std::array<std::string V::*, kCriteria> kCriteriaFields = {
    &V::Relatie, &V::Code, &V::RekNr, &V::TegenRekNr, &V::IncassantID, &V::MachtigingID, &V::Kenmerk};

// The fields onto the boxes: an editable box takes the text as it is, the counterparty's list
// the entry of that text (none when it has no such entry).
template <class V>
void ShowCriteria(const TCriteria& boxes, const V& v) {
  for (std::size_t i = 0; i < kCriteria; ++i) ZoekOverFormSetText(boxes[i], v.*kCriteriaFields<V>[i]);
}

// The reverse of ShowCriteria, through the same member pointers. A counterparty that was missing
// from the list when shown comes back empty.
template <class V>
void TakeCriteria(const TCriteria& boxes, V& v) {
  for (std::size_t i = 0; i < kCriteria; ++i) v.*kCriteriaFields<V>[i] = Text(boxes[i]);
}

// Declared ahead because FillCriteriaBoxes uses it before its definition below.
std::vector<std::string> Relaties(const Book& book);

// The book's values; the editor offers "<Alle>" for the code and the three SEPA texts.
void FillCriteriaBoxes(const Book& book, const TCriteria& boxes, bool withAlle) {
  // The counterparty box takes no free text, so its entries must be in place before ShowCriteria
  // looks one up; a form therefore fills the boxes first and shows its values after that.
  Fill(boxes[0], Relaties(book), false);
  // The lists of the field box's kinds 1..6: codes, accounts (twice), creditor ids, mandates, references.
  for (std::size_t i = 1; i < kCriteria; ++i)
    Fill(boxes[i], ChangeCodeKind(book, static_cast<int>(i)).Items, withAlle && i != 2 && i != 3);
}

// Flips the input currency for the whole program and shows the amounts in the other one.
void ToggleValuta(Session& session, std::initializer_list<QLineEdit*> edits, QPushButton* symbol) {
  // The old currency is remembered before the flip, because each amount is read in the old one,
  // taken to euro, and written in the new one. The flip belongs to the session, so cancelling the
  // window does not undo it.
  const bool wasEuro = session.InputEuro != 0;
  session.InputEuro = wasEuro ? 0 : 1;
  // A field that holds no amount keeps what was typed, for its refusal.
  for (QLineEdit* e : edits) {
    double x = 0;
    // This also passes over an amount that doesn't parse without stopping the loop, so the other
    // fields are still converted.
    if (!ParseFieldNumber(StdStr(e->text()), kBedragVeld.Decimals, x, session.Regional.UserFormatSettings)) continue;
    const double euro = ValutaToEuro(session, wasEuro, x);
    e->setText(QStr(FloatToTextDec(2, EuroToValuta(session, !wasEuro, euro), session.Regional.UserFormatSettings)));
  }
  symbol->setText(QStr(ValutaSymbol(session, !wasEuro)));
}

std::vector<std::string> Relaties(const Book& book) {
  TStringList list;
  FillRelatieList(book, list, false, true, true);
  return list;
}

}  // namespace

// ---- "Overschrijving zoeken" ---------------------------------------------------------------------

TZoekOverForm::TZoekOverForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender)
    : TKZStandaardForm(owner, 6), book_(book), session_(session) {
  setObjectName("ZoekOverForm");
  setWindowTitle("Overschrijving zoeken");
  setProperty("HelpContext", 7510);
  QWidget* area = ClientArea();
  auto* grid = new QGridLayout;
  int row = 0;
  // Every call fills the next grid row. CreateBronLine and CreateCriteriaBoxes receive a
  // std::function copy of this lambda, but `row` is captured by reference, so the numbering runs
  // on across all of them. The default for `extra` works only in direct calls; through TLine all
  // three arguments are given.
  auto line = [&](const char* label, QWidget* w, QWidget* extra = nullptr) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), area), row, 0);
    grid->addWidget(w, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    ++row;
  };
  ZoekOpdrEd = NamedEdit(area, "ZoekOpdrEd", 80);
  line("Zoekopdracht", ZoekOpdrEd);
  StartDateEd = WithName(new TEnterdate(kalender, area), "StartDateEd");
  EndDateEd = WithName(new TEnterdate(kalender, area), "EndDateEd");
  line("Zoek vanaf datum", StartDateEd);
  line("t/m", EndDateEd);
  BedragEd = Named<QLineEdit>(area, "BedragEd", "100");
  NumberField(BedragEd);
  SpeedButton1 = Named<QPushButton>(area, "SpeedButton1");
  SpeedButton1->setFixedWidth(28);
  line("Bedrag", BedragEd, SpeedButton1);
  auto* radios = new QHBoxLayout;
  IsgelijkRB = Named<QRadioButton>(area, "IsgelijkRB", "Gelijk aan");
  GroterdanRB = Named<QRadioButton>(area, "GroterdanRB", "Groter dan");
  KleinerdanRB = Named<QRadioButton>(area, "KleinerdanRB", "Kleiner dan");
  GroterdanRB->setChecked(true);
  // Qt keeps radio buttons of one parent mutually exclusive. Velden() relies on that when it turns
  // the three states into one number.
  for (QRadioButton* r : {IsgelijkRB, GroterdanRB, KleinerdanRB}) radios->addWidget(r);
  grid->addLayout(radios, row++, 1);
  CreateBronLine(area, book_, session_, line, "VanBron", "VanBronCB", "VanBronTree", "Alle bronnen", VanBronCB,
                 VanBronTree);
  CreateBronLine(area, book_, session_, line, "NaarBron", "NaarBronCB", "NaarBronTree", "Alle bronnen", NaarBronCB,
                 NaarBronTree);
  const TCriteria boxes = CreateCriteriaBoxes(
      area, line, {"RelCB", "CodeCB", "RekNrCB", "TegenRekNrCB", "IncassantCB", "MachtigingCB", "KenMerkCB"});
  // The boxes are assigned purely by position, so the names above, this list and Criteria() must
  // keep the same order. A swap would compile, since every element is a QComboBox pointer.
  std::tie(RelCB, CodeCB, RekNrCB, TegenRekNrCB, IncassantCB, MachtigingCB, KenMerkCB) =
      std::tuple_cat(boxes);
  ClientLayout()->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  BitBtn2 = Named<QPushButton>(area, "BitBtn2", "&Reset");
  BitBtn2->setToolTip("Zoekopdracht terugzetten op standaard waarden");
  Button1 = Named<QPushButton>(area, "Button1", "&Opslaan als Selectie");
  ZoekBtn = Named<QPushButton>(area, "ZoekBtn", "&Zoeken");
  ZoekBtn->setDefault(true);
  CancelBut = Named<QPushButton>(area, "CancelBut", "&Annuleren");
  buttons->addWidget(BitBtn2);
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(ZoekBtn);
  buttons->addWidget(CancelBut);
  ClientLayout()->addLayout(buttons);

  connect(ZoekBtn, &QPushButton::clicked, this, [this]() { ZoekBtnClick(); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { BitBtn1Click(); });
  // Reset changes only the fields on screen; the remembered search is not rewritten until the
  // window closes.
  connect(BitBtn2, &QPushButton::clicked, this, [this]() { SetVelden(ResetZoekOver(book_)); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this]() { SpeedButton1Click(); });
}

void TZoekOverForm::FormShow() {
  TKZStandaardForm::FormShow();
  SpeedButton1->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  // The limits run from the first day of the first book year to the last day of the last: years
  // 2019 and 2021 allow 1 January 2019 up to 31 December 2021. They are set before SetVelden
  // enters any date.
  for (TEnterdate* d : {StartDateEd, EndDateEd}) {
    d->SetMinDate(EncodeDate(book_.FirstBoekjaar, 1, 1));
    d->SetMaxDate(EncodeDate(book_.LastBoekjaar, 12, 31));
  }
  FillCriteriaBoxes(book_, Criteria(), false);
  // The values are built up in layers: the defaults, then the first counterparty in the sorted
  // list if there is one, then the remembered search. The boxes were filled above, which both the
  // first counterparty and SetVelden need.
  TZoekOverVelden v = DefaultZoekOver(book_);
  if (RelCB->count() > 0) v.Relatie = StdStr(RelCB->itemText(0));
  ReadZoekOverMemory(book_, session_, FormDataBuf, v);
  SetVelden(v);
}

// Vergelijk 0 selects "Gelijk aan", 2 "Kleiner dan" and any other value "Groter dan". Velden()
// writes 0, 2 or 1, so an unexpected 7 shows as "Groter dan" and is read back as 1.
void TZoekOverForm::SetVelden(const TZoekOverVelden& v) {
  ZoekOpdrEd->setText(QStr(v.ZoekOpdracht));
  StartDateEd->SetDateEntered(v.StartDatum);
  EndDateEd->SetDateEntered(v.EindDatum);
  BedragEd->setText(QStr(v.Bedrag));
  (v.Vergelijk == 0 ? IsgelijkRB : v.Vergelijk == 2 ? KleinerdanRB : GroterdanRB)->setChecked(true);
  FillBronBox(VanBronCB, book_, session_, v.VanBron, "Alle bronnen");
  FillBronBox(NaarBronCB, book_, session_, v.NaarBron, "Alle bronnen");
  ShowCriteria(Criteria(), v);
}

// Amounts stay text here, exactly as typed; this method neither parses nor refuses them.
TZoekOverVelden TZoekOverForm::Velden() const {
  TZoekOverVelden v;
  v.ZoekOpdracht = StdStr(ZoekOpdrEd->text());
  v.StartDatum = StartDateEd->DateEntered();
  v.EindDatum = EndDateEd->DateEntered();
  v.Bedrag = StdStr(BedragEd->text());
  v.Vergelijk = IsgelijkRB->isChecked() ? 0 : KleinerdanRB->isChecked() ? 2 : 1;
  v.VanBron = VanBronCB->BronNrSelected();
  v.NaarBron = NaarBronCB->BronNrSelected();
  TakeCriteria(Criteria(), v);
  return v;
}

// When ZoekOver returns false the window stays open with its fields untouched, so the search can
// be corrected. The caller opens the result list only after an accept.
void TZoekOverForm::ZoekBtnClick() {
  if (ZoekOver(book_, session_, Velden())) accept();
}

void TZoekOverForm::BitBtn1Click() { SaveZoekOverAsSelectie(book_, session_, Velden()); }

void TZoekOverForm::SpeedButton1Click() { ToggleValuta(session_, {BedragEd}, SpeedButton1); }

// QDialog sends both accept() and reject() through this virtual method, so Zoeken, Annuleren and
// Escape all pass here. The fields are read before the base class finishes the dialog.
void TZoekOverForm::done(int result) {
  // However it closes, the search is remembered.
  WriteZoekOverMemory(book_, session_, FormDataBuf, Velden());
  TKZStandaardForm::done(result);
}

// ---- "Selecties" -----------------------------------------------------------------------------------

TMaakSelForm::TMaakSelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                           std::function<void(int)> showList, int gevolgd)
    : TKZStandaardForm(owner, 14), Editor(book, session), book_(book), session_(session), showList_(std::move(showList)) {
  Editor.Gevolgd = gevolgd;
  setObjectName("MaakSelForm");
  setWindowTitle("Selecties");
  setProperty("HelpContext", 7530);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  QWidget* area = ClientArea();
  auto* top = new QHBoxLayout;
  OmschrComboBox = ZoekOverFormCombo(area, "OmschrComboBox", false);
  OmschrComboBox->setMinimumWidth(260);
  PrevBut = Named<QPushButton>(area, "PrevBut", "<");
  NextBut = Named<QPushButton>(area, "NextBut", ">");
  for (QPushButton* b : {PrevBut, NextBut}) b->setFixedWidth(28);
  top->addWidget(OmschrComboBox, 1);
  top->addWidget(PrevBut);
  top->addWidget(NextBut);
  ClientLayout()->addLayout(top);

  auto* grid = new QGridLayout;
  int row = 0;
  // Besides placing the row, this records its label, field and extra widget in tagged_, so
  // ShowSelectie can enable or disable the whole line at once. A control added to the grid without
  // it would stay enabled when no selection is shown.
  auto line = [&](const char* label, QWidget* w, QWidget* extra = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(label), area);
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row, 1);
    tagged_.push_back(l);
    tagged_.push_back(w);
    if (extra) {
      grid->addWidget(extra, row, 2);
      tagged_.push_back(extra);
    }
    ++row;
  };
  OmschrEd = NamedEdit(area, "OmschrEd", 40);
  line("Naam", OmschrEd);
  ZoekOpdrEd = NamedEdit(area, "ZoekOpdrEd", 80);
  line("Zoekopdracht", ZoekOpdrEd);
  CreateBronLine(area, book_, session_, line, "VanBron", "VanBronBox", "VanBronTree", "Alle Bronnen", VanBronBox,
                 VanBronTree);
  CreateBronLine(area, book_, session_, line, "NaarBron", "NaarBronBox", "NaarBronTree", "Alle Bronnen", NaarBronBox,
                 NaarBronTree);
  STDateEd = WithName(new TEnterdate(kalender, area), "STDateEd");
  EDateEd = WithName(new TEnterdate(kalender, area), "EDateEd");
  line("Vanaf datum", STDateEd);
  line("t/m", EDateEd);
  MinBedrEd = NamedEdit(area, "MinBedrEd", 12);
  MaxBedrEd = NamedEdit(area, "MaxBedrEd", 12);
  for (QLineEdit* e : {MinBedrEd, MaxBedrEd}) NumberField(e);
  EuroFlBut = Named<QPushButton>(area, "EuroFlBut");
  EuroFlBut->setFixedWidth(28);
  line("Minimum bedrag", MinBedrEd, EuroFlBut);
  line("Maximum bedrag", MaxBedrEd);
  const TCriteria boxes = CreateCriteriaBoxes(
      area, line, {"RelCB", "CodeCB", "RekCB", "TegenRekCB", "IncassantCB", "MachtigingCB", "KenMerkCB"});
  std::tie(RelCB, CodeCB, RekCB, TegenRekCB, IncassantCB, MachtigingCB, KenMerkCB) = std::tuple_cat(boxes);
  ClientLayout()->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  NieuwBut = Named<QPushButton>(area, "NieuwBut", "&Nieuw");
  DelBut = Named<QPushButton>(area, "DelBut", "&Verwijderen");
  Button1 = Named<QPushButton>(area, "Button1", "&Resultaat");
  OKBut = Named<QPushButton>(area, "OKBut", "&OK");
  CancelBut = Named<QPushButton>(area, "CancelBut", "&Annuleren");
  // Removing and storing need a selection, so these two follow the fields. Nieuw, Annuleren and
  // the name box stay usable without one, and Resultaat checks the index itself.
  tagged_.push_back(DelBut);
  tagged_.push_back(OKBut);
  for (QPushButton* b : {NieuwBut, DelBut, Button1}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  ClientLayout()->addLayout(buttons);

  connect(OKBut, &QPushButton::clicked, this, [this]() {
    TakeFields();
    // A name another selection has keeps the window open.
    if (Editor.Store(Editor.SelectieIndex)) accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  // This signal also fires when code changes the index. Step depends on that to switch selections,
  // while FillNames has to suppress it with filling_.
  connect(OmschrComboBox, &QComboBox::currentIndexChanged, this, [this]() { OmschrComboBoxChange(); });
  connect(NextBut, &QPushButton::clicked, this, [this]() { Step(1); });
  connect(PrevBut, &QPushButton::clicked, this, [this]() { Step(-1); });
  // The edits on screen go into the editor before Nieuw runs, since ShowSelectie then overwrites
  // the widgets from Editor.Velden. That redraw happens even when Nieuw returns false.
  connect(NieuwBut, &QPushButton::clicked, this, [this]() {
    TakeFields();
    if (Editor.Nieuw()) FillNames();
    ShowSelectie();
  });
  // The fields are not taken first, as edits to a selection being removed are of no use.
  connect(DelBut, &QPushButton::clicked, this, [this]() {
    if (Editor.Delete()) FillNames();
    ShowSelectie();
  });
  // The selection is stored before its list opens, so the list works on what is on screen. A
  // refused store opens nothing. The names are refilled because the store may have renamed the
  // selection.
  connect(Button1, &QPushButton::clicked, this, [this]() {
    if (Editor.SelectieIndex <= 0) return;
    TakeFields();
    if (!Editor.Store(Editor.SelectieIndex)) return;
    FillNames();
    if (showList_) showList_(Editor.SelectieIndex);
  });
  connect(EuroFlBut, &QPushButton::clicked, this, [this]() { EuroFlButClick(); });
  // An amount that is no amount is refused with its field's name (empty is no limit).
  for (QLineEdit* e : {MinBedrEd, MaxBedrEd})
    connect(e, &QLineEdit::editingFinished, this, [this, e]() {
      // A disabled field is skipped, so nobody is sent back to a box they cannot edit. The parsed
      // number is dropped: the check only decides whether the focus returns, and TakeFields later
      // takes the text.
      double v = 0;
      if (!e->isEnabled() ||
          ReadNumberField(StdStr(e->text()), {.Name = e == MinBedrEd ? "Minimum bedrag" : "Maximum bedrag", .MayBeEmpty = true},
                          session_.Regional.UserFormatSettings, v))
        return;
      e->setFocus();
    });
}

void TMaakSelForm::FormShow() {
  TKZStandaardForm::FormShow();
  for (TEnterdate* d : {STDateEd, EDateEd}) {
    d->SetMinDate(EncodeDate(book_.FirstBoekjaar, 1, 1));
    d->SetMaxDate(EncodeDate(book_.LastBoekjaar, 12, 31));
  }
  EuroFlBut->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  FillCriteriaBoxes(book_, Criteria(), true);
  const std::vector<std::string> names = Editor.Names();
  // The editor must hold a selection before the two calls below, which read its index and fields.
  // It starts on the first name, or on index 0 when there are none.
  Editor.Show(names.empty() ? 0 : Editor.IndexOf(names.front()));
  FillNames();
  ShowSelectie();
}

// Clearing and refilling emit index changes. Without filling_ these would reach
// OmschrComboBoxChange, which would take the fields and switch selections halfway through the
// refill. With no selection the index becomes -1 and the box shows no name.
void TMaakSelForm::FillNames() {
  filling_ = true;
  OmschrComboBox->clear();
  for (const std::string& n : Editor.Names()) OmschrComboBox->addItem(QStr(n));
  OmschrComboBox->setCurrentIndex(Editor.SelectieIndex > 0 ? OmschrComboBox->findText(QStr(Editor.Velden.Naam)) : -1);
  filling_ = false;
}

// Copies the editor's fields to the widgets, overwriting whatever was typed. Any handler that
// wants to keep the edits must call TakeFields first.
void TMaakSelForm::ShowSelectie() {
  const TSelectieVelden& v = Editor.Velden;
  OmschrEd->setText(QStr(v.Naam));
  ZoekOpdrEd->setText(QStr(v.ZoekOpdracht));
  FillBronBox(VanBronBox, book_, session_, v.VanBron, "Alle Bronnen");
  FillBronBox(NaarBronBox, book_, session_, v.NaarBron, "Alle Bronnen");
  STDateEd->SetDateEntered(v.StartDatum);
  EDateEd->SetDateEntered(v.EindDatum);
  MinBedrEd->setText(QStr(v.MinBedrag));
  MaxBedrEd->setText(QStr(v.MaxBedrag));
  ShowCriteria(Criteria(), v);
  for (QWidget* w : tagged_) w->setEnabled(v.Enabled);
}

// Moves the widgets' values into Editor.Velden only; the selection itself is stored by a later
// Editor.Store. Enabled is left alone, as it has no widget.
void TMaakSelForm::TakeFields() {
  TSelectieVelden& v = Editor.Velden;
  v.Naam = StdStr(OmschrEd->text());
  v.ZoekOpdracht = StdStr(ZoekOpdrEd->text());
  v.VanBron = VanBronBox->BronNrSelected();
  v.NaarBron = NaarBronBox->BronNrSelected();
  v.StartDatum = STDateEd->DateEntered();
  v.EindDatum = EDateEd->DateEntered();
  v.MinBedrag = StdStr(MinBedrEd->text());
  v.MaxBedrag = StdStr(MaxBedrEd->text());
  TakeCriteria(Criteria(), v);
}

void TMaakSelForm::OmschrComboBoxChange() {
  if (filling_) return;
  // The chosen name is read first, because FillNames below empties the box. The edits are taken
  // next, so that Choose runs with the current selection's latest fields.
  const std::string chosen = Text(OmschrComboBox);
  TakeFields();
  Editor.Choose(chosen);
  // A refused switch returns to the selection being edited.
  FillNames();
  ShowSelectie();
}

void TMaakSelForm::Step(int delta) {
  const int n = OmschrComboBox->count();
  // With no names the upper bound would be -1, below the lower one, and std::clamp is undefined
  // for such a range.
  if (n == 0) return;
  // The step stops at both ends: with 4 names, index 3 plus 1 stays 3, and setting an unchanged
  // index emits no signal, so nothing is reloaded. From -1, no selection, either button lands on
  // index 0.
  const int i = std::clamp(OmschrComboBox->currentIndex() + delta, 0, n - 1);
  OmschrComboBox->setCurrentIndex(i);
}

// Both limits are converted in one call, because a single session currency and a single symbol
// button apply to the pair.
void TMaakSelForm::EuroFlButClick() { ToggleValuta(session_, {MinBedrEd, MaxBedrEd}, EuroFlBut); }

}  // namespace kv
