/*
 * Leads the user through eight pages and has a new book made from the choices. The constructor
 * reads the defaults and builds the pages; FormShow fills them. The buttons move through GotoPage:
 * LeavePage copies the old page's fields into Rekeningen, Groepen or Keuzes and may refuse, then
 * EnterPage shows the new page. The kind of book and the looks are written at once when the user
 * changes them. OKClick hands the three sets to WizardMaakBoekhouding together with MeasureButton,
 * which gives it the size of a button.
 */
#include "ui/mainwindow/TKVWizForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/platform/KZFileUtils.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/storage/YearButtonStyleQt.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVSettings.h"

namespace kv {

namespace {

// Indexed by page number minus one, so the order must be that in which BuildPages adds the pages
// to the stack.
constexpr const char* kPageNames[TKVWizForm::kPages] = {"Start",   "Bankrekeningen", "Type boekhouding",
                                                        "Groepen", "Bronnen",        "Uiterlijk",
                                                        "Functionaliteit", "Voltooien"};

constexpr const char* kStartText =
    "Met deze wizard zet u in een paar stappen een nieuwe boekhouding op.\n\n"
    "U geeft uw bank- en spaarrekeningen en leningen op met hun saldo op de startdag, kiest een "
    "type boekhouding met de groepen en bronnen van inkomsten en uitgaven die u wilt gebruiken, "
    "het uiterlijk van de buttons en de functies van Kasvolo die u nodig heeft.\n\n"
    "Met Volgende gaat u naar de volgende stap; met Voltooien slaat u de overige stappen over.";

constexpr const char* kSamplePicture = "mini-32.png";

QPushButton* KVWizFormNewButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // An auto-default button in a dialog is pressed by Enter, while on the accounts page Enter has
  // to move from field to field.
  b->setAutoDefault(false);
  return b;
}

TFont KVWizFormToTFont(const FontRecord& f) { return TFont{f.Name, f.Size, f.Color, f.Style}; }

// The geometry factor of the tick-box grids: the screen's pixels per inch over 96.
double ScreenFactor(const QWidget* w) {
  // Without a screen, or with a resolution of zero, the factor falls back to 1. A screen of 120
  // dots per inch gives 1.25.
  const QScreen* s = w->screen();
  const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Lays the shown tick boxes out in columns of `perColumn` from the top `top` down, each column
// as wide as its longest name (at least `minWidth`), so that a name such as "Gemeentelijke
// belastingen" shows whole; the page is made wide enough for all columns, never narrower than
// `pageWidth`.
void LayOutTickColumns(QWidget* page, const std::array<QCheckBox*, kWizMaxGroepen>& boxes, int perColumn, int top,
                       int rowHeight, int minWidth, int pageWidth) {
  // `x` is the left edge of the current column and moves on by the width each column turns out to
  // need.
  int x = 5;
  for (int first = 0; first < kWizMaxGroepen; first += perColumn) {
    const int last = std::min(first + perColumn, kWizMaxGroepen);
    // A column without a shown box keeps width 0 and so adds nothing to `x`. With 13 boxes shown
    // and 10 in a column, the first two columns take room and the later ones none.
    int width = 0;
    // isHidden asks for the box's own state. isVisible would be false for every box while its page
    // is not the current one in the stack, and no column would get a width.
    for (int i = first; i < last; ++i)
      if (!boxes[static_cast<std::size_t>(i)]->isHidden())
        width = std::max({width, minWidth, boxes[static_cast<std::size_t>(i)]->sizeHint().width() + 4});
    // Hidden boxes are placed too, at least `minWidth` wide; they do not show, so it does no harm
    // that the next column may lie over them.
    for (int i = first; i < last; ++i)
      boxes[static_cast<std::size_t>(i)]->setGeometry(x, top + (i - first) * rowHeight, std::max(width, minWidth),
                                                      rowHeight);
    x += width;
  }
  // `x` is now the right edge of the last used column; 5 pixels of margin match the 5 at the left.
  page->setMinimumWidth(std::max(pageWidth, x + 5));
}

}  // namespace

TKVWizForm::TKVWizForm(TOpenBookContext& ctx, const std::string& fileName, QWidget* owner)
    : TKZStandaardForm(owner, 0), ctx_(ctx) {
  setProperty("HelpContext", 2100);
  setObjectName("KVWizForm");
  setWindowTitle("Kasvolo Nieuwe Boekhouding Wizard");

  // The defaults file gives the start of the looks; it is read into a copy, so that a cancelled
  // wizard leaves the open book's settings as they were.
  TOpties defaults;
  // LoadKVSetDefaults also fills run settings and a session, so it gets copies of these as well;
  // they are dropped when the constructor ends.
  TKVRunSettings run = ctx_.file.run;
  Session session = ctx_.file.session;
  TSettingsUpgradeContext upgrade;
  upgrade.ScreenPPI = ctx_.file.screenPPI;
  LoadKVSetDefaults(ctx_.folders.GrafOptFolder, defaults, run, session, upgrade);
  // Kept for the life of the wizard: ApplyLook and MeasureButton start from this style and put the
  // user's choices over it.
  startStyle_ = WizStartStyle(defaults);
  Keuzes.Uiterlijk = WizStartUiterlijk(defaults);
  // The two style numbers in the look must agree with `startStyle_`, since FormShow sets the spin
  // boxes from the look and ApplyLook writes the look's numbers back over the style.
  Keuzes.Uiterlijk.ButtonStijl = startStyle_.ButtonStyle;
  Keuzes.Uiterlijk.SubButtonStijl = startStyle_.SubButtonStyle;

  // The same kind that BuildTypePage ticks at the start. That tick is set before its signal is
  // connected, so nothing else would load these groups.
  LoadItems(ctx_.folders.GrafOptFolder, kWizTypeGemiddeld, Groepen);
  ClearWizRekeningen(Rekeningen);

  // A button without a parent that is never shown; MeasureButton sets it up to learn sizes. The
  // unique_ptr owns it, as there is no parent to delete it.
  measurer_ = std::make_unique<TNBGroupBut>();
  measurer_->hide();
  BuildPages();
  // Comes after BuildPages, because the name also goes into FileNameEd, which exists only from
  // then on.
  SetFileName(fileName);
}

TKVWizForm::~TKVWizForm() = default;

// Sets the choice and the field together. LeavePage takes the name from the field again on the
// last page, so setting the choice alone would be undone there.
void TKVWizForm::SetFileName(const std::string& name) {
  Keuzes.Naam = name;
  FileNameEd->setText(QStr(name));
}

// --- Building the window ----------------------------------------------------------------------

void TKVWizForm::BuildPages() {
  PageTitle = WithName(new QLabel(ClientArea()), "PageTitle");
  QFont big = PageTitle->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  PageTitle->setFont(big);
  ClientLayout()->addWidget(PageTitle);

  PageControl = WithName(new QStackedWidget(ClientArea()), "PageControl1");
  ClientLayout()->addWidget(PageControl, 1);

  // Made without a parent; the stack takes ownership when the page is added, as it does for the
  // pages from the Build methods.
  auto* start = new QLabel(QString::fromUtf8(kStartText));
  start->setObjectName("StartLabel");
  start->setWordWrap(true);
  start->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The order of adding gives the page numbers: EnterPage shows page n at stack index n - 1. A
  // page put in between shifts the ones after it, so the page constants and kPageNames must move
  // along.
  PageControl->addWidget(start);
  PageControl->addWidget(BuildRekeningenPage());
  PageControl->addWidget(BuildTypePage());
  PageControl->addWidget(BuildGroepenPage());
  PageControl->addWidget(BuildBronnenPage());
  PageControl->addWidget(BuildUiterlijkPage());
  PageControl->addWidget(BuildFunctiesPage());
  PageControl->addWidget(BuildFinishPage());

  VorigeBut = KVWizFormNewButton("VorigeBut", "< Vo&rige", StdFormBottomPanel);
  VolgendeBut = KVWizFormNewButton("VolgendeBut", "&Volgende >", StdFormBottomPanel);
  FinishBut = KVWizFormNewButton("FinishBut", "Vol&tooien", StdFormBottomPanel);
  OKBut = KVWizFormNewButton("OKBut", "&OK", StdFormBottomPanel);
  CancelBut = KVWizFormNewButton("CancelBut", "&Annuleren", StdFormBottomPanel);
  AddBottomButtons(*this, {VorigeBut, VolgendeBut, FinishBut, OKBut, CancelBut});
  connect(VorigeBut, &QPushButton::clicked, this, [this]() { VorigeClick(); });
  connect(VolgendeBut, &QPushButton::clicked, this, [this]() { VolgendeClick(); });
  connect(FinishBut, &QPushButton::clicked, this, [this]() { FinishClick(); });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKClick(); });
  // Cancel goes past LeavePage: the fields of the current page are not stored or checked.
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });

  // At least 640 by 480, or larger where the layout asks for more.
  resize(std::max(640, sizeHint().width()), std::max(480, sizeHint().height()));
}

QWidget* TKVWizForm::BuildRekeningenPage() {
  auto* page = WithName(new QWidget, "RekeningenPage");
  auto* v = new QVBoxLayout(page);
  RekTitleLabel = WithName(new QLabel(page), "RekTitleLabel");
  v->addWidget(RekTitleLabel);
  auto* form = new QGridLayout;
  v->addLayout(form);
  RekNaamEd = WithName(new QLineEdit(page), "RekNaamEd");
  RekNaamEd->setMaxLength(40);
  RekNaamEd->setToolTip("Geef de naam voor deze rekening. Deze naam verschijnt op de rekeningbutton");
  RekNrEd = WithName(new QLineEdit(page), "RekNrEd");
  RekNrEd->setMaxLength(35);
  // Put together piece by piece: GCC 12 warns falsely about the temporaries of one long sum.
  std::string rekNrHint = "Rekeningnummers zijn belangrijk voor de herkenning van inkomsten";
  rekNrHint += LB;
  rekNrHint += "en uitgaven bij het importeren van overschrijvingen";
  RekNrEd->setToolTip(DisplayText(rekNrHint));
  SaldoEd = WithName(new QLineEdit(page), "SaldoEd");
  NumberField(SaldoEd);
  SaldoEd->setToolTip("Het saldo op de startdag van uw boekhouding");
  ValutaBut = KVWizFormNewButton("ValutaBut", "", page);
  // The amounts start in euros, matching the Euro that ShowRekening and StoreRekening pass on.
  ValutaBut->setText(QStr(ValutaSymbol(ctx_.file.session, Euro)));
  ValutaBut->setFixedWidth(32);
  form->addWidget(new QLabel("Naam"), 0, 0);
  form->addWidget(RekNaamEd, 0, 1, 1, 2);
  form->addWidget(new QLabel(kWizRekNrField), 1, 0);
  form->addWidget(RekNrEd, 1, 1, 1, 2);
  form->addWidget(new QLabel("Startsaldo"), 2, 0);
  form->addWidget(SaldoEd, 2, 1);
  form->addWidget(ValutaBut, 2, 2);

  auto* soort = WithName(new QGroupBox("Bron is", page), "BronIsGB");
  auto* sh = new QHBoxLayout(soort);
  BankRB = WithName(new QRadioButton("Bank-/spaarrekening", soort), "BankRB");
  LeningRB = WithName(new QRadioButton("Lening", soort), "LeningRB");
  BankRB->setChecked(true);
  sh->addWidget(BankRB);
  sh->addWidget(LeningRB);
  v->addWidget(soort);

  auto* nav = new QHBoxLayout;
  RekVorigeBut = KVWizFormNewButton("RekVorigeBut", "< Vorige rekening", page);
  RekVolgendeBut = KVWizFormNewButton("RekVolgendeBut", "Volgende rekening >", page);
  nav->addWidget(RekVorigeBut);
  nav->addWidget(RekVolgendeBut);
  nav->addStretch(1);
  v->addLayout(nav);
  VermogenCB = WithName(new QCheckBox(QString::fromUtf8("Maak groep voor \"Vermogen\""), page), "VermogenCB");
  // Ticked at the start; LeavePage takes the tick over with the accounts, not with the groups.
  VermogenCB->setChecked(true);
  v->addWidget(VermogenCB);
  v->addStretch(1);

  connect(RekVolgendeBut, &QPushButton::clicked, this, [this]() { RekVolgendeClick(); });
  connect(RekVorigeBut, &QPushButton::clicked, this, [this]() { RekVorigeClick(); });
  connect(ValutaBut, &QPushButton::clicked, this, [this]() { ValutaButClick(); });
  // Enter moves on: name, number, amount; in the amount it takes the next account.
  connect(RekNaamEd, &QLineEdit::returnPressed, this, [this]() { RekNrEd->setFocus(); });
  connect(RekNrEd, &QLineEdit::returnPressed, this, [this]() { SaldoEd->setFocus(); });
  // The focus goes to the name in either case: of the next account, or of the same one when it was
  // refused or was the last.
  connect(SaldoEd, &QLineEdit::returnPressed, this, [this]() {
    RekVolgendeClick();
    RekNaamEd->setFocus();
  });
  return page;
}

QWidget* TKVWizForm::BuildTypePage() {
  auto* page = WithName(new QWidget, "TypePage");
  auto* v = new QVBoxLayout(page);
  auto* group = new QButtonGroup(page);
  const char* names[kWizDataFiles] = {"GedetailleerdRB", "EenvoudigRB", "GemiddeldRB"};
  // The button's id in the group is the number of the kind, from 1, so that TypeChosen can pass it
  // straight to LoadItems. The arrays count from 0, hence n - 1.
  for (int n = 1; n <= kWizDataFiles; ++n) {
    QRadioButton* rb = WithName(new QRadioButton(kWizTypeNamen[static_cast<std::size_t>(n - 1)], page), names[n - 1]);
    TypeRBs[static_cast<std::size_t>(n - 1)] = rb;
    group->addButton(rb, n);
    v->addWidget(rb);
  }
  // Set before the connect below, so that it does not call TypeChosen while the other pages are
  // still to be built: that would reach group boxes that do not exist yet.
  TypeRBs[kWizTypeGemiddeld - 1]->setChecked(true);
  v->addStretch(1);
  // A change of kind gives two signals, one for the button going off and one for the button going
  // on. Only the second counts, or the groups would be loaded twice.
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on && !loading_) TypeChosen(id);
  });
  return page;
}

QWidget* TKVWizForm::BuildGroepenPage() {
  auto* page = WithName(new QWidget, "GroepenPage");
  const double f = ScreenFactor(this);
  const int width = static_cast<int>(150 * f);
  for (int i = 0; i < kWizMaxGroepen; ++i) {
    auto* cb = new QCheckBox(page);
    cb->setObjectName(QString("GroepCB%1").arg(i + 1));
    // Ten boxes to a column: box 12 (i = 12) stands in column 1, row 2. These are first positions;
    // FillGroepCBs lays the boxes out again once their names are known.
    const int col = i / 10, row = i % 10;
    cb->setGeometry(col * width + 5, static_cast<int>((row * 17 + 30) * f), width, static_cast<int>(17 * f));
    GroepCBs[static_cast<std::size_t>(i)] = cb;
  }
  page->setMinimumSize(3 * width + 10, static_cast<int>((10 * 17 + 40) * f));
  return page;
}

QWidget* TKVWizForm::BuildBronnenPage() {
  auto* page = WithName(new QWidget, "BronnenPage");
  const double f = ScreenFactor(this);
  const int width = static_cast<int>(150 * f);
  GroepPanel = WithName(new QLabel(page), "GroepPanel");
  GroepPanel->setFrameShape(QFrame::Panel);
  GroepPanel->setFrameShadow(QFrame::Sunken);
  GroepPanel->setAlignment(Qt::AlignCenter);
  GroepPanel->setGeometry(5, 0, 2 * width - 10, static_cast<int>(22 * f));
  GroepNaamEd = WithName(new QLineEdit(page), "GroepNaamEd");
  GroepNaamEd->setMaxLength(25);
  GroepNaamEd->setToolTip("Geef een nieuwe naam voor deze groep");
  GroepNaamEd->setGeometry(2 * width, 0, width, static_cast<int>(22 * f));
  VraagLabel = WithName(new QLabel("Geef aan welke bronnen u binnen de groep wilt activeren?", page), "VraagLabel");
  VraagLabel->setGeometry(5, static_cast<int>(28 * f), 3 * width, static_cast<int>(20 * f));
  for (int i = 0; i < kWizMaxGroepen; ++i) {
    auto* cb = new QCheckBox(page);
    cb->setObjectName(QString("BronCB%1").arg(i + 1));
    // Eight to a column here, since the group's name and the question take the room above.
    // ShowGroep must pass the same 8 and the same top of 52 to LayOutTickColumns.
    const int col = i / 8, row = i % 8;
    cb->setGeometry(col * width + 5, static_cast<int>((row * 17 + 52) * f), width, static_cast<int>(17 * f));
    BronCBs[static_cast<std::size_t>(i)] = cb;
  }
  GrpVorigeBut = KVWizFormNewButton("GrpVorigeBut", "< Vorige groep", page);
  GrpVolgendeBut = KVWizFormNewButton("GrpVolgendeBut", "Volgende groep >", page);
  // Just below the last row: at factor 1 the eight rows of 17 end at 52 + 136 = 188 and the
  // buttons start at 196.
  const int navY = static_cast<int>((8 * 17 + 60) * f);
  GrpVorigeBut->setGeometry(5, navY, width - 10, static_cast<int>(26 * f));
  GrpVolgendeBut->setGeometry(width, navY, width - 10, static_cast<int>(26 * f));
  page->setMinimumSize(3 * width + 10, navY + static_cast<int>(30 * f));

  // Comes on Enter and when the field loses the focus, so the panel shows the new name at once. An
  // empty name is not taken: the group keeps the one it had.
  connect(GroepNaamEd, &QLineEdit::editingFinished, this, [this]() {
    const std::string name = Trim(StdStr(GroepNaamEd->text()));
    if (groepNr_ < 1 || name.empty()) return;
    Groepen.Groepen[static_cast<std::size_t>(groepNr_)].Naam = name;
    GroepPanel->setText(QStr(name));
  });
  connect(GrpVorigeBut, &QPushButton::clicked, this, [this]() {
    // Stored first, because ShowGroep fills the same boxes and name field with the other group and
    // what the user entered would be lost.
    StoreGroep();
    // NextTickedGroep gives 0 when there is no ticked group on that side; the page then stays as
    // it is.
    if (const int g = NextTickedGroep(Groepen, groepNr_, -1)) ShowGroep(g);
  });
  connect(GrpVolgendeBut, &QPushButton::clicked, this, [this]() {
    StoreGroep();
    if (const int g = NextTickedGroep(Groepen, groepNr_, 1)) ShowGroep(g);
  });
  return page;
}

QWidget* TKVWizForm::BuildUiterlijkPage() {
  auto* page = WithName(new QWidget, "UiterlijkPage");
  auto* h = new QHBoxLayout(page);
  auto* sampleArea = WithName(new QWidget(page), "SampleArea");
  sampleArea->setAutoFillBackground(true);
  sampleArea->setMinimumSize(330, 260);
  h->addWidget(sampleArea, 1);
  InkomstenSample = WithName(new TNBGroupBut(sampleArea), "InkomstenSample");
  UitgavenSample = WithName(new TNBGroupBut(sampleArea), "UitgavenSample");
  RekeningSample = WithName(new TNBGroupBut(sampleArea), "RekeningSample");
  InkomstenSample->move(10, 10);
  RekeningSample->move(10, 150);
  UitgavenSample->move(170, 10);
  for (TNBGroupBut* b : {InkomstenSample, UitgavenSample, RekeningSample}) {
    b->SetAllowManualMove(false);
    b->SetAlwaysExpanded(true);
  }

  auto* controls = new QGridLayout;
  h->addLayout(controls);
  InkKleurBut = KVWizFormNewButton("InkKleurBut", "Inkomsten", page);
  UitKleurBut = KVWizFormNewButton("UitKleurBut", "Uitgaven", page);
  RekKleurBut = KVWizFormNewButton("RekKleurBut", "Rekeningen", page);
  AchtergrondBut = KVWizFormNewButton("AchtergrondBut", "Achtergrond", page);
  ButtonFontBut = KVWizFormNewButton("ButtonFontBut", "Button", page);
  BedragFontBut = KVWizFormNewButton("BedragFontBut", "Bedragen", page);
  SubFontBut = KVWizFormNewButton("SubFontBut", "Subbutton", page);
  ButStijlSE = WithName(new QSpinBox(page), "ButStijlSE");
  // The ranges are set before the signals are connected. A spin box starts at 0, so a range from 1
  // changes its value, and the handlers would write that 1 over the style numbers read from the
  // defaults.
  ButStijlSE->setRange(1, 3);
  SubStijlSE = WithName(new QSpinBox(page), "SubStijlSE");
  SubStijlSE->setRange(1, 4);
  SchemaSE = WithName(new QSpinBox(page), "SchemaSE");
  SchemaSE->setRange(1, static_cast<int>(kWizKleurenschemas.size()));
  PlaatjesCB = WithName(new QCheckBox("Gebruik Plaatjes", page), "PlaatjesCB");
  // `row` goes up with the last widget of each line, so a pair shares one number: the first of the
  // two is added with `row`, the second with `row++`.
  int row = 0;
  controls->addWidget(new QLabel("Kleuren"), row++, 0, 1, 2);
  controls->addWidget(InkKleurBut, row, 0);
  controls->addWidget(UitKleurBut, row++, 1);
  controls->addWidget(RekKleurBut, row, 0);
  controls->addWidget(AchtergrondBut, row++, 1);
  controls->addWidget(new QLabel("Lettertypen"), row++, 0, 1, 2);
  controls->addWidget(ButtonFontBut, row, 0);
  controls->addWidget(BedragFontBut, row++, 1);
  controls->addWidget(SubFontBut, row++, 0);
  controls->addWidget(new QLabel("Stijl button"), row, 0);
  controls->addWidget(ButStijlSE, row++, 1);
  controls->addWidget(new QLabel("Stijl subbuttons"), row, 0);
  controls->addWidget(SubStijlSE, row++, 1);
  controls->addWidget(new QLabel("Kleurenschema"), row, 0);
  controls->addWidget(SchemaSE, row++, 1);
  controls->addWidget(PlaatjesCB, row++, 0, 1, 2);
  controls->setRowStretch(row, 1);

  // The handlers keep a reference to this member, not to the local name, so it stays good after
  // this method ends. ChangeColor and ChangeFont change the look in place through it.
  TWizUiterlijk& look = Keuzes.Uiterlijk;
  connect(InkKleurBut, &QPushButton::clicked, this, [this, &look]() { ChangeColor(look.InkomstenKleur); });
  connect(UitKleurBut, &QPushButton::clicked, this, [this, &look]() { ChangeColor(look.UitgavenKleur); });
  connect(RekKleurBut, &QPushButton::clicked, this, [this, &look]() { ChangeColor(look.RekeningKleur); });
  connect(AchtergrondBut, &QPushButton::clicked, this, [this, &look]() { ChangeColor(look.Achtergrond); });
  connect(ButtonFontBut, &QPushButton::clicked, this, [this, &look]() { ChangeFont(look.ButtonFont); });
  connect(BedragFontBut, &QPushButton::clicked, this, [this, &look]() { ChangeFont(look.BedragFont); });
  connect(SubFontBut, &QPushButton::clicked, this, [this, &look]() { ChangeFont(look.SubFont); });
  // The value is written even while `loading_` is set; only the redrawing of the samples is held
  // back.
  connect(ButStijlSE, &QSpinBox::valueChanged, this, [this, &look](int v) {
    look.ButtonStijl = static_cast<uint8_t>(v);
    if (!loading_) ApplyLook();
  });
  connect(SubStijlSE, &QSpinBox::valueChanged, this, [this, &look](int v) {
    look.SubButtonStijl = static_cast<uint8_t>(v);
    if (!loading_) ApplyLook();
  });
  // Unlike the style numbers, a scheme is not applied at all while loading; FormShow does that
  // itself afterwards.
  connect(SchemaSE, &QSpinBox::valueChanged, this, [this](int v) {
    if (!loading_) SchemaChange(v);
  });
  connect(PlaatjesCB, &QCheckBox::toggled, this, [this, &look](bool on) {
    look.Plaatjes = on;
    if (!loading_) ApplyLook();
  });
  return page;
}

QWidget* TKVWizForm::BuildFunctiesPage() {
  auto* page = WithName(new QWidget, "FunctionaliteitPage");
  auto* v = new QVBoxLayout(page);
  for (int i = 0; i < kWizFuncties; ++i) {
    auto* cb = new QCheckBox(QString::fromUtf8(kWizFunctieCaptions[static_cast<std::size_t>(i)]), page);
    cb->setObjectName(QString("FunctieCB%1").arg(i + 1));
    // Only the first function is ticked at the start.
    cb->setChecked(i == 0);
    FunctieCBs[static_cast<std::size_t>(i)] = cb;
    v->addWidget(cb);
  }
  v->addStretch(1);
  return page;
}

QWidget* TKVWizForm::BuildFinishPage() {
  auto* page = WithName(new QWidget, "FinishPage");
  auto* v = new QVBoxLayout(page);
  auto* form = new QGridLayout;
  v->addLayout(form);
  FileNameEd = WithName(new QLineEdit(QStr(Keuzes.Naam), page), "FileNameEd");
  // The name of the book's file on the disk, not a text the book keeps.
  ExemptFromCodePageNotice(FileNameEd);
  BoekjaarSE = WithName(new QSpinBox(page), "BoekjaarSE");
  // setValue keeps a year within this range, so the year FormShow sets is pulled to the nearest
  // end when it lies outside.
  BoekjaarSE->setRange(kFirstTableYear, kLastTableYear);
  form->addWidget(new QLabel("Naam boekhouding"), 0, 0);
  form->addWidget(FileNameEd, 0, 1);
  form->addWidget(new QLabel("Eerste boekjaar"), 1, 0);
  form->addWidget(BoekjaarSE, 1, 1);
  LabelsCB = WithName(new QCheckBox("Standaard importeerlabels en rekeningnummers gebruiken", page), "LabelsCB");
  LabelsCB->setChecked(true);
  v->addWidget(LabelsCB);
  auto* mode = WithName(new QGroupBox("Kasvolo modus", page), "ModusGB");
  auto* mv = new QVBoxLayout(mode);
  ClassicRB = WithName(new QRadioButton("Klassieke geldbronnen modus", mode), "ClassicRB");
  BronTypeRB = WithName(new QRadioButton("Brontype modus", mode), "BronTypeRB");
  // The source type mode is the start choice; LeavePage reads this button alone, the other one
  // being its opposite.
  BronTypeRB->setChecked(true);
  mv->addWidget(ClassicRB);
  mv->addWidget(BronTypeRB);
  v->addWidget(mode);
  v->addStretch(1);
  return page;
}

// --- Showing and moving between pages ---------------------------------------------------------

void TKVWizForm::FormShow() {
  TKZStandaardForm::FormShow();
  const Session& s = ctx_.file.session;
  // The open book's selected year comes first; only when that is 0 does the year of today count.
  BoekjaarSE->setValue(s.SelBoekjaar != 0 ? s.SelBoekjaar : YearOf(s.Today()));
  // Zero means that no page is open yet, so that GotoPage has nothing to store.
  page_ = 0;
  rekNr_ = 1;
  ShowRekening(1);
  FillGroepCBs();
  // Each setValue below could otherwise redraw the three samples; with the flag up they are drawn
  // once, by ApplyLook at the end.
  loading_ = true;
  SchemaSE->setValue(1);
  ButStijlSE->setValue(Keuzes.Uiterlijk.ButtonStijl);
  SubStijlSE->setValue(Keuzes.Uiterlijk.SubButtonStijl);
  loading_ = false;
  // Called directly, since the signal of SchemaSE is ignored while loading and does not come at
  // all when the box already stands at 1. It goes before ApplyLook so that the samples show the
  // scheme's look.
  ApplyWizKleurenschema(Keuzes.Uiterlijk, 1);
  ApplyLook();
  EnterPage(pgStart);
}

// Gives false and changes nothing for a number outside the pages, so the buttons can ask for
// `page_` plus or minus one without looking. When LeavePage refuses, the old page stays open with
// the user's input.
bool TKVWizForm::GotoPage(int page) {
  if (page < pgStart || page > pgFinish) return false;
  if (page_ != 0 && !LeavePage(page_)) return false;
  EnterPage(page);
  return true;
}

void TKVWizForm::EnterPage(int page) {
  // Set before the stack turns: hiding the old page can take the focus from a field, and
  // eventFilter must then see the new page number, or it would check the file name of a page being
  // left.
  page_ = page;
  PageControl->setCurrentIndex(page - 1);
  PageTitle->setText(kPageNames[page - 1]);
  switch (page) {
    case pgRekeningen: ShowRekening(rekNr_); break;
    case pgGroepen: FillGroepCBs(); break;
    // The group last shown may have been unticked on the groups page since, or TypeChosen may have
    // set the number to 0. In both cases the search starts again from 0 upwards; without a ticked
    // group ShowGroep gets 0 and shows the empty state.
    case pgBronnen: {
      const bool stillTicked =
          groepNr_ >= 1 && groepNr_ <= Groepen.Count && Groepen.Groepen[static_cast<std::size_t>(groepNr_)].Aangevinkt;
      ShowGroep(stillTicked ? groepNr_ : NextTickedGroep(Groepen, 0, 1));
      break;
    }
    default: break;
  }
  UpdateButtons();
}

// Only the accounts page can answer false. The start, kind and looks pages fall under the default,
// having no fields left to copy.
bool TKVWizForm::LeavePage(int page) {
  switch (page) {
    case pgRekeningen:
      if (!StoreRekening()) return false;
      Keuzes.VermogenGroep = VermogenCB->isChecked();
      return true;
    case pgGroepen: StoreGroepCBs(); return true;
    case pgBronnen: StoreGroep(); return true;
    case pgFunctionaliteit:
      for (int i = 0; i < kWizFuncties; ++i)
        Keuzes.Functies[static_cast<std::size_t>(i)] = FunctieCBs[static_cast<std::size_t>(i)]->isChecked();
      return true;
    case pgFinish:
      // Trimmed as in FileNameExit, so that the name that was checked is the name that is used.
      Keuzes.Naam = Trim(StdStr(FileNameEd->text()));
      Keuzes.Boekjaar = BoekjaarSE->value();
      Keuzes.StandaardLabels = LabelsCB->isChecked();
      Keuzes.BronTypeMode = BronTypeRB->isChecked();
      return true;
    default: return true;
  }
}

// On the last page OK takes over from Next and Finish; on the earlier ones OK is off.
void TKVWizForm::UpdateButtons() {
  VorigeBut->setEnabled(page_ > pgStart);
  VolgendeBut->setEnabled(page_ < pgFinish);
  FinishBut->setEnabled(page_ < pgFinish);
  OKBut->setEnabled(page_ == pgFinish);
}

void TKVWizForm::VolgendeClick() { GotoPage(page_ + 1); }

void TKVWizForm::VorigeClick() { GotoPage(page_ - 1); }

// Jumps over the pages in between, but still through GotoPage: an account that is refused keeps
// the user on the accounts page.
void TKVWizForm::FinishClick() { GotoPage(pgFinish); }

void TKVWizForm::OKClick() {
  if (page_ != pgFinish) return;
  // Pressing Enter or a shortcut key may reach OK without the name field having lost the focus, so
  // the name is checked here as well.
  if (!FileNameExit()) return;
  // Needed before the book is made: the name, first year, labels and mode reach Keuzes only
  // through this call.
  LeavePage(pgFinish);
  const TWizCloseResult result = WizardMaakBoekhouding(ctx_, Groepen, Rekeningen, Keuzes,
                                                       [this](const TWizButtonInhoud& b) { return MeasureButton(b); });
  // The wizard stays open with its choices as they stand, so the user can change something and
  // press OK again.
  if (result == TWizCloseResult::KeepOpen) return;
  accept();
}

// Looks at the focus leaving two fields and always hands the event on to the base class, so the
// fields themselves still get it.
bool TKVWizForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == RekNrEd) RekNrExit();
    // The name is checked only while its page is shown, not when the field loses the focus because
    // the window closes or the page turns.
    if (watched == FileNameEd && isVisible() && page_ == pgFinish) FileNameExit();
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// --- Accounts ---------------------------------------------------------------------------------

void TKVWizForm::ShowRekening(int nr) {
  // Overwrites the fields, so callers on this page store the old account first. A number outside
  // the range is pulled to the nearest account: 0 becomes 1.
  rekNr_ = std::clamp(nr, 1, kWizMaxRekeningen);
  const TWizRekeningVelden v = ShowWizRekening(Rekeningen, rekNr_, Euro, ctx_.file.session);
  RekTitleLabel->setText(QString("Geef een naam voor bank/spaarrekening nr. %1").arg(rekNr_));
  RekNaamEd->setText(QStr(v.Naam));
  RekNrEd->setText(QStr(v.Nummer));
  SaldoEd->setText(QStr(v.Bedrag));
  (v.Lening ? LeningRB : BankRB)->setChecked(true);
  // Only the back button follows the position; on the last account RekVolgendeClick returns by
  // itself.
  RekVorigeBut->setEnabled(rekNr_ > 1);
}

// False means that the account was refused and that the caller must keep it on the screen.
bool TKVWizForm::StoreRekening() {
  TWizRekeningVelden v;
  v.Naam = StdStr(RekNaamEd->text());
  v.Nummer = StdStr(RekNrEd->text());
  v.Bedrag = StdStr(SaldoEd->text());
  v.Lening = LeningRB->isChecked();
  // A new entry the user has not touched is no account.
  if (IsUntouchedWizRekening(v)) return true;
  return StoreWizRekening(Rekeningen, rekNr_, v, Euro, ctx_.file.session);
}

void TKVWizForm::RekVolgendeClick() {
  // On the last account nothing is stored here; its fields are stored when the page is left or the
  // user goes back.
  if (rekNr_ >= kWizMaxRekeningen) return;
  if (!StoreRekening()) return;
  ShowRekening(rekNr_ + 1);
}

void TKVWizForm::RekVorigeClick() {
  // On the first account this still stores the fields, but there is nowhere to go.
  if (!StoreRekening()) return;
  if (rekNr_ > 1) ShowRekening(rekNr_ - 1);
}

void TKVWizForm::ValutaButClick() {
  std::string caption = StdStr(ValutaBut->text());
  std::string text = StdStr(SaldoEd->text());
  // Works on local copies of the button's sign and the amount; both are written back, so that the
  // sign and the number beside it stay together.
  ToggleValutaEdit(ctx_.file.session, caption, text, Euro);
  ValutaBut->setText(QStr(caption));
  SaldoEd->setText(QStr(text));
}

void TKVWizForm::RekNrExit() {
  // One warning for one entry: the focus leaving the field again (to the warning itself, to the
  // next field) does not repeat it.
  const std::string text = Trim(StdStr(RekNrEd->text()));
  if (text == ibanChecked_) return;
  // Noted before the check, because a warning takes the focus and brings us here again while it
  // shows. Only the last text is remembered: a number changed and then changed back is checked
  // once more.
  ibanChecked_ = text;
  CheckWizIBAN(text);
}

// --- Kind, groups and sources -----------------------------------------------------------------

void TKVWizForm::TypeChosen(int n) {
  Keuzes.Type = n;
  // Fills Groepen anew for this kind, the same set the ticks and names on the groups and sources
  // pages are stored in.
  LoadItems(ctx_.folders.GrafOptFolder, n, Groepen);
  // The old number would point into the new set: StoreGroep could then write the boxes of an old
  // group over a new one. With 0 it does nothing, and the sources page looks for a ticked group
  // afresh.
  groepNr_ = 0;
  FillGroepCBs();
}

void TKVWizForm::FillGroepCBs() {
  for (int i = 0; i < kWizMaxGroepen; ++i) {
    QCheckBox* cb = GroepCBs[static_cast<std::size_t>(i)];
    // Boxes count from 0 and groups from 1: with a Count of 12, boxes 0 to 11 show groups 1 to 12
    // and the others are hidden.
    const bool used = i < Groepen.Count;
    cb->setVisible(used);
    if (!used) continue;
    const TWizGroep& g = Groepen.Groepen[static_cast<std::size_t>(i + 1)];
    cb->setText(QStr(g.Naam));
    cb->setChecked(g.Aangevinkt);
  }
  // Done after the loop, as the column widths depend on the new names and on which boxes are
  // hidden. 10 to a column and a top of 30 repeat the figures of BuildGroepenPage.
  const double f = ScreenFactor(this);
  const int width = static_cast<int>(150 * f);
  LayOutTickColumns(GroepCBs[0]->parentWidget(), GroepCBs, 10, static_cast<int>(30 * f), static_cast<int>(17 * f),
                    width, 3 * width + 10);
}

void TKVWizForm::StoreGroepCBs() {
  for (int i = 0; i < Groepen.Count && i < kWizMaxGroepen; ++i)
    Groepen.Groepen[static_cast<std::size_t>(i + 1)].Aangevinkt = GroepCBs[static_cast<std::size_t>(i)]->isChecked();
}

void TKVWizForm::ShowGroep(int g) {
  groepNr_ = g;
  // Takes in the 0 that NextTickedGroep gives when no group is ticked.
  if (g < 1 || g > Groepen.Count) {
    // With 0 both StoreGroep and the handler of the name field return at once, so the emptied name
    // and the hidden boxes are not written to a group.
    groepNr_ = 0;
    GroepPanel->setText("Geen Groepen");
    VraagLabel->setText("Er zijn geen groepen geselecteerd!");
    GroepNaamEd->clear();
    GroepNaamEd->setEnabled(false);
    for (QCheckBox* cb : BronCBs) cb->setVisible(false);
    GrpVorigeBut->setEnabled(false);
    GrpVolgendeBut->setEnabled(false);
    return;
  }
  const TWizGroep& grp = Groepen.Groepen[static_cast<std::size_t>(g)];
  GroepPanel->setText(QStr(grp.Naam));
  VraagLabel->setText("Geef aan welke bronnen u binnen de groep wilt activeren?");
  // Undoes what the empty state switched off, for a user who went back and ticked a group after
  // all.
  GroepNaamEd->setEnabled(true);
  GroepNaamEd->setText(QStr(grp.Naam));
  for (int k = 0; k < kWizMaxGroepen; ++k) {
    QCheckBox* cb = BronCBs[static_cast<std::size_t>(k)];
    // The sources of a group count from 0, unlike the groups, so box k shows source k.
    const bool used = k < grp.BronCount;
    cb->setVisible(used);
    if (!used) continue;
    cb->setText(QStr(grp.BronNamen[static_cast<std::size_t>(k)]));
    cb->setChecked(grp.BronAangevinkt[static_cast<std::size_t>(k)]);
  }
  const double f = ScreenFactor(this);
  const int width = static_cast<int>(150 * f);
  LayOutTickColumns(BronCBs[0]->parentWidget(), BronCBs, 8, static_cast<int>(52 * f), static_cast<int>(17 * f), width,
                    3 * width + 10);
  // A way is open only when a ticked group lies on that side; groups the user did not tick are
  // stepped over.
  GrpVorigeBut->setEnabled(NextTickedGroep(Groepen, g, -1) != 0);
  GrpVolgendeBut->setEnabled(NextTickedGroep(Groepen, g, 1) != 0);
}

void TKVWizForm::StoreGroep() {
  // Also covers the sources page without a group, where LeavePage calls this with number 0.
  if (groepNr_ < 1 || groepNr_ > Groepen.Count) return;
  TWizGroep& grp = Groepen.Groepen[static_cast<std::size_t>(groepNr_)];
  const std::string name = Trim(StdStr(GroepNaamEd->text()));
  // A name of nothing but spaces counts as empty and leaves the group's own name.
  if (!name.empty()) grp.Naam = name;
  for (int k = 0; k < grp.BronCount && k < kWizMaxGroepen; ++k)
    grp.BronAangevinkt[static_cast<std::size_t>(k)] = BronCBs[static_cast<std::size_t>(k)]->isChecked();
}

// --- Looks ------------------------------------------------------------------------------------

void TKVWizForm::ApplyLook() {
  const TWizUiterlijk& look = Keuzes.Uiterlijk;
  // A copy: what the wizard does not offer stays as the defaults gave it, and `startStyle_` itself
  // stays clean for the next call.
  TYearButtonStyle style = startStyle_;
  style.ButtonStyle = look.ButtonStijl;
  style.SubButtonStyle = look.SubButtonStijl;
  style.AmountFont = look.BedragFont;
  style.BackgroundColor = look.Achtergrond;
  // An empty path stands for no picture and makes `setUp` clear the one the button had.
  const std::string picture = look.Plaatjes ? ctx_.folders.PictureFolder + kSamplePicture : std::string();
  auto setUp = [&](TNBGroupBut* b, int32_t color) {
    b->BeginUpdate();
    // The shared style goes on first and the button's own colour and fonts after it, so that the
    // style cannot put its values over them.
    ApplyYearButtonStyle(*b, style);
    b->SetColor(color);
    b->SetLine1Font(KVWizFormToTFont(look.ButtonFont));
    b->SetBronLinesFont(KVWizFormToTFont(look.SubFont));
    b->SetValutaSettings(ctx_.file.session.Regional.EuroSymbol, ctx_.file.session.Regional.OldValutaSymbol,
                         ctx_.file.session.Regional.GuldenRate);
    b->SetCurencyCode(ctx_.file.session.ValutaMode);
    // A picture that fails to load is cleared as well, so that no earlier one stays behind.
    if (picture.empty() || !b->LoadBitmap(picture)) b->ClearBitmap();
    b->EndUpdate();
  };
  // Gives a sample its lines and their sum as its amount: 2850.00 and 12.35 show 2862.35 on the
  // income sample.
  auto lines = [](TNBGroupBut* b, std::initializer_list<std::pair<const char*, double>> items) {
    b->BeginUpdate();
    b->ClearBronLines();
    double total = 0;
    for (const auto& [name, amount] : items) {
      b->AddBronLine(name, false, amount, false, "", "");
      total += amount;
    }
    b->SetBedrag(total);
    b->EndUpdate();
  };
  InkomstenSample->SetLine1("Inkomsten");
  lines(InkomstenSample, {{"Salaris", 2850.00}, {"Rente", 12.35}});
  setUp(InkomstenSample, look.InkomstenKleur);
  UitgavenSample->SetLine1("Uitgaven");
  lines(UitgavenSample, {{"Boodschappen", 412.80}, {"Huur", 895.00}});
  setUp(UitgavenSample, look.UitgavenKleur);
  RekeningSample->SetLine1("Bankrekening");
  // No lines on this sample, so its amount is set by itself.
  RekeningSample->SetBedrag(1234.56);
  setUp(RekeningSample, look.RekeningKleur);

  // The samples lie on a plain widget without a layout. Its palette gives the background, and
  // their places are worked out by hand below.
  QWidget* area = InkomstenSample->parentWidget();
  QPalette pal = area->palette();
  pal.setColor(QPalette::Window, ToQColor(look.Achtergrond, SystemColorsFromPalette(pal)));
  area->setPalette(pal);
  // Placed after the set-up, since fonts, styles and pictures change the sizes. An income sample
  // of 180 wide at x = 10 puts this one at 200; one of 120 would give 140 and leaves it at 170.
  UitgavenSample->move(std::max(InkomstenSample->x() + InkomstenSample->width() + 10, 170), 10);
  RekeningSample->move(10, InkomstenSample->y() + InkomstenSample->height() + 10);
}

void TKVWizForm::SchemaChange(int schema) {
  ApplyWizKleurenschema(Keuzes.Uiterlijk, schema);
  ApplyLook();
}

void TKVWizForm::ChangeColor(int32_t& color) {
  // The choice is made on a copy, so a cancelled dialog leaves the look untouched. `color` is a
  // field of Keuzes.Uiterlijk, and writing it is all the storing there is.
  int32_t chosen = color;
  bool ok = false;
  // When ChooseColor is set it is asked in place of the dialog; it gets the present colour and
  // answers whether a choice was made. ChooseFont does the same for fonts.
  if (ChooseColor) {
    ok = ChooseColor(chosen);
  } else {
    ok = SelectColor(chosen, ctx_.file.tables.CustomColors, this);
  }
  if (!ok) return;
  color = chosen;
  ApplyLook();
}

void TKVWizForm::ChangeFont(FontRecord& font) {
  // Starts as a copy of the present font, so that its colour is kept: the font dialog gives none.
  FontRecord chosen = font;
  bool ok = false;
  if (ChooseFont) {
    ok = ChooseFont(chosen);
  } else {
    const QFont f = QFontDialog::getFont(&ok, ToQFont(KVWizFormToTFont(font)), this);
    if (ok) {
      chosen.Name = StdStr(f.family());
      // Qt gives -1 here for a font whose size is set in pixels; the clamp below makes that 8.
      chosen.Size = f.pointSize();
      // One bit for each property: bold and underline together give 1 + 4 = 5.
      chosen.Style = static_cast<uint8_t>((f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) |
                                          (f.strikeOut() ? 8 : 0));
    }
  }
  if (!ok) return;
  // Buttons only take sizes from 8 to 14 points.
  chosen.Size = std::clamp(chosen.Size, 8, 14);
  font = chosen;
  ApplyLook();
}

// Sets the hidden button up as a real one in the chosen look and reads its size. The button is
// used again for each call, so whatever differs between buttons has to be set or cleared every
// time.
TSize TKVWizForm::MeasureButton(const TWizButtonInhoud& inhoud) {
  TNBGroupBut& m = *measurer_;
  const TWizUiterlijk& look = Keuzes.Uiterlijk;
  TYearButtonStyle style = startStyle_;
  style.ButtonStyle = look.ButtonStijl;
  style.SubButtonStyle = look.SubButtonStijl;
  // The chosen colours are left out, as only the size is asked for.
  style.AmountFont = look.BedragFont;
  m.BeginUpdate();
  ApplyYearButtonStyle(m, style);
  m.SetLine1Font(KVWizFormToTFont(look.ButtonFont));
  m.SetBronLinesFont(KVWizFormToTFont(look.SubFont));
  m.SetMaxBedrag(10000000);
  // A button with source lines starts 10 wider than one without.
  m.SetMinimumWidth(inhoud.Regels.empty() ? 100 : 110);
  m.SetAlwaysExpanded(true);
  m.SetLine1(inhoud.Naam);
  // Without this the lines of the button measured before would still count in the height.
  m.ClearBronLines();
  for (const std::string& line : inhoud.Regels) m.AddBronLine(line, false, 0, false, "", "");
  m.SetBedrag(inhoud.Bedrag);
  if (inhoud.Plaatje.empty() || !m.LoadBitmap(ctx_.folders.PictureFolder + inhoud.Plaatje)) m.ClearBitmap();
  m.EndUpdate();
  // Read after EndUpdate, when the changes made since BeginUpdate have been closed off.
  return TSize{m.width(), m.height()};
}

// --- Finish -----------------------------------------------------------------------------------

bool TKVWizForm::FileNameExit() {
  // The warning takes the focus itself: it must not be asked again while it shows.
  if (checkingName_) return false;
  // Raised around the check alone. A second call in that time answers false, so OKClick cannot go
  // on while the name is still being judged.
  checkingName_ = true;
  const std::string name = Trim(StdStr(FileNameEd->text()));
  const bool valid = ValidFileNameChars(name, false);
  checkingName_ = false;
  if (valid) return true;
  // Puts the user back in the field to correct the name; the flag is down by now, so the next time
  // the focus leaves, the name is checked again.
  FileNameEd->setFocus();
  return false;
}

// Blocks until the wizard closes. True means that it ended through accept(), which OKClick calls
// once the making of the book no longer asks to keep the wizard open.
bool ShowKVWizard(TOpenBookContext& ctx, const std::string& name, QWidget* owner) {
  TKVWizForm wizard(ctx, name, owner);
  return wizard.exec() == QDialog::Accepted;
}

}  // namespace kv
