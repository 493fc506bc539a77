// The import window: its layout, the line display and navigation, the import bar, the file
// information, the format switch and the file chooser.
#include "ui/import/TGTImpForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/import/KVFilterImport.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/import/TStdImpBronsForm.h"
#include "ui/import/TElideLabel.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/import/TGTImpFormParts.h"

namespace kv {

namespace {

// The program around a window made without one: every call does nothing.
TImpFormCalls& NoCalls() {
  static TImpFormCalls none;
  return none;
}

}  // namespace

// --- The bar --------------------------------------------------------------------------------------

TImportBar::TImportBar(TGTImpForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("PGB2");
  setMinimumHeight(20);
}

void TImportBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const std::vector<TImportLineState> states = form_.LineStates();
  if (states.empty()) {
    p.fillRect(rect(), Qt::black);
    form_.BalkStap = 0;
    return;
  }
  p.setPen(Qt::black);
  p.drawRect(0, 0, width() - 1, height() - 1);
  form_.BalkStap = ImportBarStep(width(), static_cast<int>(states.size()));
  const std::vector<TImportBarCell> cells = ImportBarCells(width(), states, form_.ctx.CurIndex, form_.Opties);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TImportBarCell& c = cells[i];
    const QRect r(c.Left, 1, std::max(1, c.Right - c.Left), height() - 2);
    p.fillRect(r, detail::Colour(c.Fill));
    if (static_cast<int>(i) != form_.ctx.CurIndex) {
      p.setPen(detail::Colour(c.Border));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
  }
  // The current line's yellow frame last, so that its neighbours do not paint over it.
  const int cur = form_.ctx.CurIndex;
  if (cur >= 0 && cur < static_cast<int>(cells.size())) {
    const TImportBarCell& c = cells[static_cast<std::size_t>(cur)];
    p.setPen(detail::Colour(c.Border));
    p.drawRect(QRect(c.Left, 1, std::max(1, c.Right - c.Left), height() - 2).adjusted(0, 0, -1, -1));
  }
}

void TImportBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.PGB2MouseUp(static_cast<int>(event->position().x()), event->modifiers());
}

// --- Building the window ------------------------------------------------------------------------

TGTImpForm::TGTImpForm(Book& book, Session& session, const TImportFolders& folders, int formatId,
                       const std::string& fileName, QWidget* owner, TImpFormCalls* calls, const TImportRunLinks& run)
    : TKZStandaardForm(owner, kImpFormTag), ctx(book, session), Calls(calls ? *calls : NoCalls()), Run(run),
      book_(book), session_(session),
      startFormat_(formatId), startFile_(fileName) {
  setProperty("HelpContext", kImpFormHelpContext);
  setObjectName("GTImpForm");
  setWindowTitle("Overschrijvingen importeren");
  ctx.Folders = folders;
  InstallLineReaders(ctx);
  InstallFilterReader(ctx);
  StdFormBottomPanel->hide();
  auto* client = ClientLayout();
  client->setContentsMargins(4, 4, 4, 4);
  client->setSpacing(4);
  BuildRibbon(ClientArea());
  BuildDetailPanel(ClientArea());
  BuildBarPanel(ClientArea());
  ConnectBookingControls();
  BuildCommands();
  BuildFolderParts();
  BuildEditorCommands();
  // As wide as the whole ribbon where the screen allows it.
  const QScreen* shown = screen();
  const int room = shown ? shown->availableGeometry().width() - 16 : 980;
  resize(std::max(980, std::min(RibPageControl->minimumSizeHint().width() + 8, room)), 760);
}

TGTImpForm::~TGTImpForm() {
  // The options go into the window's entry before the base form stores it.
  TakeOptionsFromActions();
  WriteImpFormOpties(FormDataBuf, Opties, FormaatSlot);
  book_.Opties.GirotelImpRibbonTabSel = static_cast<uint8_t>(std::max(0, RibPageControl->currentIndex()));
}

QAction* TGTImpForm::MakeAction(const char* name, const QString& caption, bool checkable) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  a->setCheckable(checkable);
  addAction(a);
  return a;
}

void TGTImpForm::BuildRibbon(QWidget* parent) {
  RibPageControl = new QTabWidget(parent);
  RibPageControl->setObjectName("RibPageControl");
  RibPageControl->setFixedHeight(92);
  const auto page = [&](const char* title) {
    auto* w = new QWidget(RibPageControl);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(4, 2, 4, 2);
    RibPageControl->addTab(w, title);
    return l;
  };
  const auto button = [](QHBoxLayout* l, QAction* a) {
    auto* b = new QToolButton(l->parentWidget());
    b->setDefaultAction(a);
    b->setObjectName(a->objectName() + "Button");
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(48);
    l->addWidget(b);
    return b;
  };

  // "Importbestand": the bank box, the choice of formats, choosing and showing a file.
  QHBoxLayout* file = page("Importbestand");
  BuildFilterCommands(file);
  BankCB2b = new QComboBox(file->parentWidget());
  BankCB2b->setObjectName("BankCB2b");
  BankCB2b->setMinimumWidth(250);
  file->addWidget(BankCB2b);
  OngebruikteFormaten = MakeAction("OngebruikteFormaten", "Ongebruikt", true);
  OudeFormaten = MakeAction("OudeFormaten", "Oud", true);
  button(file, OngebruikteFormaten);
  button(file, OudeFormaten);
  ZoekAction = MakeAction("ZoekBut", "Zoeken");
  button(file, ZoekAction);
  file->addStretch();
  connect(BankCB2b, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    const int slot = BankCB2b->itemData(index).toInt();
    const int before = Opties.AutoFormaat ? 0 : FormaatSlot;
    Opties.AutoFormaat = slot == 0;
    if (slot > 0) FormaatSlot = slot;
    if (slot != before || !SwitchedOnce) SwitchBank(slot);
  });
  for (QAction* a : {OngebruikteFormaten, OudeFormaten})
    connect(a, &QAction::triggered, this, [this]() {
      TakeOptionsFromActions();
      FillBankCB();
    });
  connect(ZoekAction, &QAction::triggered, this, [this]() { ZoekButClick(); });

  // "Importeren": the booking commands and the options menu.
  QHBoxLayout* imp = page("Importeren");
  Importeer1MetOSScherm = MakeAction("Importeer1MetOSScherm", "Met over-\nschrijvingscherm");
  Importeer1MetOSScherm->setToolTip("Overschrijving importeren met behulp van het overschrijvingenscherm <ALT ENTER>");
  AlleImporteren = MakeAction("AlleImporteren", "Alle");
  ImpAllWithOSScreen = MakeAction("ImpAllWithOSScreen", "Alle importeren met overschrijvingenscherm");
  Importeer1 = MakeAction("Importeer1", "1 voor 1");
  SaldoVerdelen = MakeAction("SaldoVerdelen", "Saldo\nverdelen");
  NietImporteren = MakeAction("NietImporteren", "Niet");
  for (QAction* a : {Importeer1MetOSScherm, AlleImporteren, Importeer1, SaldoVerdelen, NietImporteren}) button(imp, a);
  for (QAction* a : {Importeer1MetOSScherm, AlleImporteren, ImpAllWithOSScreen, Importeer1, SaldoVerdelen, NietImporteren})
    a->setEnabled(false);

  auto* optionsMenu = new QMenu(this);
  optionsMenu->setObjectName("ImportOptiesMenu");
  DubbeleSpatiesAction = MakeAction("DubbeleSpaties", "Dubbele spaties in omschrijvingen verwijderen", true);
  AlleenNieuweAction = MakeAction("AlleenNieuwe", "Alleen nieuwe overschrijvingen importeren", true);
  DubbeleNietAction = MakeAction("DubbeleNietImporteren", "Vermoedelijk dubbele overschrijvingen niet importeren", true);
  AutoBronAction = MakeAction("AutoBronherkenning", "Automatische bronherkenning", true);
  ScoreModeAction = MakeAction("ScoreMode", "Automatische bronherkenning Score mode", true);
  VergelijkingAction = MakeAction("OmschrijvingVergelijking", "Omschrijving vergelijking gebruiken", true);
  SEPAVeldenAction = MakeAction("SEPAVelden", "SEPA velden importeren", true);
  AutoFormHeight = MakeAction("AutoFormHeight", "Automatische vensterhoogte", true);
  CarriageReturnAction = MakeAction("CarriageReturn", "Carriage Return tekens in omschrijving", true);
  AutoToekOsAction = MakeAction("AutoToekOs", "Automatisch toekomstige overschrijving uitvoeren", true);
  OpmerkingPaneelAction = MakeAction("OpmerkingPaneel", "Opmerkingpaneel altijd weergeven", true);
  for (QAction* a : {DubbeleSpatiesAction, AlleenNieuweAction, DubbeleNietAction, AutoBronAction, ScoreModeAction,
                     VergelijkingAction, SEPAVeldenAction, CarriageReturnAction, AutoToekOsAction,
                     OpmerkingPaneelAction, AutoFormHeight})
    optionsMenu->addAction(a);
  QAction* opties = MakeAction("ImportOpties", "Importeer\nopties");
  opties->setMenu(optionsMenu);
  QToolButton* optiesButton = button(imp, opties);
  optiesButton->setPopupMode(QToolButton::InstantPopup);
  imp->addStretch();

  connect(AlleenNieuweAction, &QAction::triggered, this, [this]() {
    TakeOptionsFromActions();
    GeenNieuwe = false;
    UpdateFields(mvStay);
  });
  for (QAction* a : {DubbeleSpatiesAction, DubbeleNietAction, ScoreModeAction, VergelijkingAction})
    connect(a, &QAction::triggered, this, [this]() {
      TakeOptionsFromActions();
      UpdateFields(mvStay, false);
    });
  connect(AutoBronAction, &QAction::triggered, this, [this]() {
    TakeOptionsFromActions();
    ScoreModeAction->setEnabled(Opties.AutoBronherkenning);
    VergelijkingAction->setEnabled(Opties.AutoBronherkenning);
    UpdateRecognitionStatus();
    UpdateFields(mvStay, false);
  });
  connect(SEPAVeldenAction, &QAction::triggered, this, [this]() {
    TakeOptionsFromActions();
    SEPAVeldenExecute(ctx, [this]() {
      UpdateFormHeight();
      if (!ctx.FileName.empty()) ReadImportFile(ctx.FileName);
    });
    Opties.SEPAVelden = ctx.SEPAVelden;
    UpdateFormHeight();
  });
  connect(AutoFormHeight, &QAction::triggered, this, [this]() {
    TakeOptionsFromActions();
    UpdateFormHeight();
  });

  // "Instellingen": the standard sources and the order of the composed description.
  QHBoxLayout* settings = page("Instellingen");
  StandaardBronnenWijzigen = MakeAction("StandaardBronnenWijzigen", "Standaard\nbronnen");
  button(settings, StandaardBronnenWijzigen);
  connect(StandaardBronnenWijzigen, &QAction::triggered, this, [this]() { StandaardBronnenWijzigenExecute(); });
  settings->addStretch();

  // The pages hold more buttons than a small screen is wide: there the ribbon scrolls sideways
  // instead of making the whole window wider than the screen.
  RibScroller = new QScrollArea(parent);
  RibScroller->setObjectName("RibScroller");
  RibScroller->setFrameShape(QFrame::NoFrame);
  RibScroller->setWidgetResizable(true);
  RibScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RibScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  RibScroller->setWidget(RibPageControl);
  RibScroller->setFixedHeight(RibPageControl->height() + RibScroller->horizontalScrollBar()->sizeHint().height());
  ClientLayout()->addWidget(RibScroller);
}

void TGTImpForm::BuildDetailPanel(QWidget* parent) {
  DetailPanel = new QWidget(parent);
  DetailPanel->setObjectName("DetailPanel");
  auto* row = new QHBoxLayout(DetailPanel);
  row->setContentsMargins(0, 0, 0, 0);
  auto* fields = new QWidget(DetailPanel);
  auto* g = new QGridLayout(fields);
  g->setContentsMargins(2, 2, 2, 2);
  g->setVerticalSpacing(3);
  const auto label = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, fields);
    l->setObjectName(name);
    return l;
  };
  const auto edit = [&](const char* name, bool readOnly) {
    auto* e = new QLineEdit(fields);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
  };
  int r = 0;
  g->addWidget(label("RekLabel", "Rekeningnummer:"), r, 0);
  EigenRekLab = new TElideLabel("", fields);
  EigenRekLab->setObjectName("EigenRekLab");
  g->addWidget(EigenRekLab, r, 1, 1, 2);
  g->addWidget(label("SaldoLabel", "Saldo:"), ++r, 0);
  SaldoLab = new TElideLabel("", fields);
  SaldoLab->setObjectName("SaldoLab");
  g->addWidget(SaldoLab, r, 1, 1, 3);

  const auto sourceRow = [&](const char* name, const char* boxName, const char* treeName, const QString& hint,
                             TBronBox*& box, TBronTreeDropDown*& tree) {
    ++r;
    QLabel* l = label(name, name);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    g->addWidget(l, r, 0);
    box = new TBronBox(fields);
    box->setObjectName(boxName);
    tree = new TBronTreeDropDown(book_, fields);
    tree->setObjectName(treeName);
    auto* link = new QLabel("<a href=\"#\">Overschrijvingen</a>", fields);
    link->setObjectName(QString(name) + "Lijst");
    link->setToolTip(hint);
    g->addWidget(box, r, 1);
    g->addWidget(tree, r, 2);
    g->addWidget(link, r, 3);
    TBronBox* b = box;
    const std::string word = std::string(name) == "VanBron" ? "Van" : "Naar";
    connect(link, &QLabel::linkActivated, this, [this, b, word]() { ShowBronLijst(detail::BoxBron(b), word); });
    tree->OnSelectionChanged = [b](int bron) { b->SelectBron(bron); };
  };
  sourceRow("VanBron", "VanBronBox", "VanBronTree", "Overschrijvingenlijst van geselecteerde VanBron tonen", VanBronBox,
            VanBronTree);
  sourceRow("NaarBron", "NaarBronBox", "NaarBronTree", "Overschrijvingenlijst van geselecteerde NaarBron tonen",
            NaarBronBox, NaarBronTree);
  // The to-source decides whether the line records a car's refuelling or a possession.
  NaarBronBox->OnChange = [this]() { UpdateEditorActions(); };

  g->addWidget(label("BoekDatumLabel", "Boekdatum"), ++r, 0);
  BoekDatumEd = edit("BoekDatumEd", true);
  g->addWidget(BoekDatumEd, r, 1);
  g->addWidget(label("BedragLabel", "Bedrag"), ++r, 0);
  BedragEd = edit("BedragEd", true);
  g->addWidget(BedragEd, r, 1);
  ValutaLab = label("ValutaLab", QStr("\xE2\x82\xAC"));
  g->addWidget(ValutaLab, r, 2);
  g->addWidget(label("RenteDatumLabel", "Rentedatum"), ++r, 0);
  RenteDatumEd = edit("RenteDatumEd", true);
  g->addWidget(RenteDatumEd, r, 1);
  g->addWidget(label("RelatieLabel", "Relatie"), ++r, 0);
  RelatieBox = new QComboBox(fields);
  RelatieBox->setObjectName("RelatieBox");
  g->addWidget(RelatieBox, r, 1, 1, 3);
  CodeLabel = label("CodeLabel", "Code");
  g->addWidget(CodeLabel, ++r, 0);
  CodeEd = edit("CodeEd", false);
  g->addWidget(CodeEd, r, 1);
  CodeCB = new QCheckBox("Code importeren", fields);
  CodeCB->setObjectName("CodeCB");
  g->addWidget(CodeCB, r, 2, 1, 2);
  TegenRekLabel = label("TegenRekLabel", "Tegenrekening");
  g->addWidget(TegenRekLabel, ++r, 0);
  TegenRekEd = edit("TegenRekEd", true);
  g->addWidget(TegenRekEd, r, 1);
  TegenRekCB = new QCheckBox("Tegenrekening opnemen in de omschrijving", fields);
  TegenRekCB->setObjectName("TegenRekCB");
  g->addWidget(TegenRekCB, r, 2, 1, 2);
  NaamLabel = label("NaamLabel", QStr("Geïmporteerde relatie"));
  g->addWidget(NaamLabel, ++r, 0);
  NaamEd = edit("NaamEd", false);
  g->addWidget(NaamEd, r, 1);
  RelatieCB = new QCheckBox("Relatie opnemen in de omschrijving", fields);
  RelatieCB->setObjectName("RelatieCB");
  g->addWidget(RelatieCB, r, 2, 1, 2);
  {
    // The label with the remark button below it.
    auto* cell = new QWidget(fields);
    auto* cl = new QVBoxLayout(cell);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(label("OmschrLabel", "Omschrijving"));
    OpmBut = new QToolButton(cell);
    OpmBut->setObjectName("OpmBut");
    OpmBut->setText("...");
    OpmBut->setToolTip("Opmerking");
    OpmBut->setFocusPolicy(Qt::NoFocus);
    cl->addWidget(OpmBut);
    g->addWidget(cell, ++r, 0, Qt::AlignTop);
  }
  auto* descr = new QWidget(fields);
  auto* dl = new QVBoxLayout(descr);
  dl->setContentsMargins(0, 0, 0, 0);
  OmschrMemo = new QPlainTextEdit(descr);
  OmschrMemo->setObjectName("OmschrMemo");
  OmschrMemo->setFixedHeight(123);
  dl->addWidget(OmschrMemo);
  for (int i = 0; i < 4; ++i) {
    auto* line = new QWidget(descr);
    auto* ll = new QHBoxLayout(line);
    ll->setContentsMargins(0, 0, 0, 0);
    OmsEd[static_cast<std::size_t>(i)] = new QLineEdit(line);
    OmsEd[static_cast<std::size_t>(i)]->setObjectName(QString("OmsEd%1").arg(i + 1));
    OmsCB[static_cast<std::size_t>(i)] = new QCheckBox(line);
    OmsCB[static_cast<std::size_t>(i)]->setObjectName(QString("OmsCB%1").arg(i + 1));
    ll->addWidget(OmsEd[static_cast<std::size_t>(i)]);
    ll->addWidget(OmsCB[static_cast<std::size_t>(i)]);
    dl->addWidget(line);
    line->hide();
  }
  g->addWidget(descr, r, 1, 1, 3);
  g->addWidget(label("KarLabel", "Karakters in omschrijving:"), ++r, 0);
  KarLab = label("KarLab", "0");
  KarLab->setToolTip("Een omschrijving mag maximaal 150 karakters bevatten");
  g->addWidget(KarLab, r, 1);
  BelfLabel = label("BelfLabel", "");
  BelfLabel->hide();
  g->addWidget(BelfLabel, ++r, 1, 1, 3);
  g->setRowStretch(r + 1, 1);
  fields->setMinimumWidth(470);
  row->addWidget(fields, 0);

  // The tabs beside the fields.
  ImpPageControl = new QTabWidget(DetailPanel);
  ImpPageControl->setObjectName("ImpPageControl");
  auto* info = new QWidget(ImpPageControl);
  auto* il = new QGridLayout(info);
  int ir = 0;
  // File names, folders and web addresses can be longer than the window is wide: those are
  // elided (the whole text in the hint).
  const auto infoRow = [&](const char* caption, const char* name, bool elide = false) {
    il->addWidget(new QLabel(caption, info), ir, 0);
    QLabel* v = elide ? new TElideLabel(QString(), info) : new QLabel(info);
    v->setObjectName(name);
    if (!elide) {
      v->setWordWrap(true);
      v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    il->addWidget(v, ir++, 1);
    return v;
  };
  AantalLab = infoRow("Aantal Overschrijvingen:", "AantalLab");
  NieuwLab = infoRow("Waarvan nieuw:", "NieuwLab");
  DubbelLab = infoRow("Waarvan mogelijk dubbel:", "DubbelLab");
  BestandLab = infoRow("Bestand:", "BestandLab", true);
  DirectoryLab = infoRow("Directory:", "DirectoryLab", true);
  StdBestandLab = infoRow("Standaard bestand/ Zoekopdracht:", "StdBestandLab", true);
  InfoRekLab = infoRow("Rekeningnummer:", "InfoRekLab");
  FormaatLab = infoRow("Formaat:", "FormaatLab");
  WebsiteLab = infoRow("Website:", "WebsiteLab", true);
  BankLab = infoRow("Bank:", "BankLab");
  RegelLab = infoRow("Regelnummer:", "RegelLab");
  OSNummerLab = infoRow("Overschrijving nummer: ", "OSNummerLab");
  InvertedLab = new QLabel("Datums Nieuw naar Oud => Volgorde omgekeerd", info);
  InvertedLab->setObjectName("InvertedLab");
  InvertedLab->hide();
  il->addWidget(InvertedLab, ir++, 0, 1, 2);
  il->setRowStretch(ir, 1);
  ImpPageControl->addTab(info, "Bestandsinfo");

  auto* bron = new QWidget(ImpPageControl);
  auto* bl = new QGridLayout(bron);
  GBR = new QLabel("-", bron);
  GBR->setObjectName("GBR");
  bl->addWidget(GBR, 0, 0, 1, 2);
  for (int i = 1; i <= 11; ++i) {
    BronUitleg[static_cast<std::size_t>(i)] = new QLabel(bron);
    BronUitleg[static_cast<std::size_t>(i)]->setObjectName(QString("BronUitleg%1").arg(i));
    BronUitleg[static_cast<std::size_t>(i)]->setWordWrap(true);
    bl->addWidget(BronUitleg[static_cast<std::size_t>(i)], i, 0, 1, 2);
  }
  GevondenBronLab = new QLabel(bron);
  GevondenBronLab->setObjectName("GevondenBronLab");
  bl->addWidget(GevondenBronLab, 12, 0, 1, 2);
  bl->setRowStretch(13, 1);
  ImpPageControl->addTab(bron, "Bron-herkenning");

  auto* rel = new QWidget(ImpPageControl);
  auto* rl = new QGridLayout(rel);
  for (int i = 1; i <= 9; ++i) {
    RelatieUitleg[static_cast<std::size_t>(i)] = new QLabel(rel);
    RelatieUitleg[static_cast<std::size_t>(i)]->setObjectName(QString("RelatieUitleg%1").arg(i));
    RelatieUitleg[static_cast<std::size_t>(i)]->setWordWrap(true);
    rl->addWidget(RelatieUitleg[static_cast<std::size_t>(i)], i, 0);
  }
  GevondenRelatieLab = new QLabel(rel);
  GevondenRelatieLab->setObjectName("GevondenRelatieLab");
  rl->addWidget(GevondenRelatieLab, 10, 0);
  rl->setRowStretch(11, 1);
  ImpPageControl->addTab(rel, "Relatie-herkenning");
  row->addWidget(ImpPageControl, 1);
  ClientLayout()->addWidget(DetailPanel, 1);

  // SEPA, recurring-transaction and remark panels.
  SepaPanel = new QWidget(parent);
  SepaPanel->setObjectName("SepaPanel");
  auto* sl = new QHBoxLayout(SepaPanel);
  sl->setContentsMargins(2, 0, 2, 0);
  const auto sepa = [&](const char* caption, const char* name) {
    sl->addWidget(new QLabel(caption, SepaPanel));
    auto* e = new QLineEdit(SepaPanel);
    e->setObjectName(name);
    sl->addWidget(e);
    return e;
  };
  IncassantEd = sepa("Incassant ID", "IncassantEd");
  MachtigingEd = sepa("Machtiging ID", "MachtigingEd");
  KenmerkEd = sepa("Kenmerk", "KenmerkEd");
  ClientLayout()->addWidget(SepaPanel);

  AOSPanel = new QWidget(parent);
  AOSPanel->setObjectName("AOSPanel");
  auto* al = new QHBoxLayout(AOSPanel);
  al->setContentsMargins(2, 0, 2, 0);
  AutoOrToekOSCB = new QCheckBox("Automatische overschrijving:", AOSPanel);
  AutoOrToekOSCB->setObjectName("AutoOrToekOSCB");
  AOSLabel = new QLabel("-", AOSPanel);
  AOSLabel->setObjectName("AOSLabel");
  al->addWidget(AutoOrToekOSCB);
  al->addWidget(AOSLabel, 1);
  AOSPanel->hide();
  ClientLayout()->addWidget(AOSPanel);

  OpmPanel = new QWidget(parent);
  OpmPanel->setObjectName("OpmPanel");
  auto* ol = new QHBoxLayout(OpmPanel);
  ol->setContentsMargins(2, 0, 2, 0);
  ol->addWidget(new QLabel("Opmerking:", OpmPanel));
  OpmEd = new QLineEdit(OpmPanel);
  OpmEd->setObjectName("OpmEd");
  OpmEd->setMaxLength(static_cast<int>(kOpmerkingLen));
  ol->addWidget(OpmEd, 1);
  OpmPanel->hide();
  ClientLayout()->addWidget(OpmPanel);
}

void TGTImpForm::BuildBarPanel(QWidget* parent) {
  BarPanel = new QWidget(parent);
  BarPanel->setObjectName("BarPanel");
  auto* v = new QVBoxLayout(BarPanel);
  v->setContentsMargins(2, 2, 2, 2);
  auto* barRow = new QHBoxLayout();
  const auto nav = [&](const char* name, const char* text, int move) {
    auto* b = new QPushButton(text, BarPanel);
    b->setObjectName(name);
    b->setFixedWidth(32);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, move]() { UpdateFields(move); });
    return b;
  };
  barRow->addWidget(nav("FirstBut", "|<", mvFirst));
  barRow->addWidget(nav("PrevBut", "<", mvPrev));
  PGB2 = new TImportBar(*this, BarPanel);
  barRow->addWidget(PGB2, 1);
  barRow->addWidget(nav("NextBut", ">", mvNext));
  barRow->addWidget(nav("LastBut", ">|", mvLast));
  v->addLayout(barRow);

  auto* legend = new QHBoxLayout();
  const char* texts[3] = {": Niet geïmporteerd", ": Geïmporteerd", ": Mogelijk dubbele overschrijving"};
  const char* names[3] = {"ShapeNietGeimporteerd", "ShapeGeimporteerd", "ShapeDubbel"};
  for (int i = 0; i < 3; ++i) {
    LegendShapes[static_cast<std::size_t>(i)] = detail::Shape(BarPanel, names[i]);
    legend->addWidget(LegendShapes[static_cast<std::size_t>(i)]);
    auto* t = new QLabel(QString::fromUtf8(texts[i]), BarPanel);
    t->setObjectName(QString(names[i]) + "Text");
    legend->addWidget(t);
  }
  legend->addStretch();
  v->addLayout(legend);
  legend = new QHBoxLayout();
  legend->addWidget(new QLabel("Status huidige overschrijving", BarPanel));
  StatusShape = detail::Shape(BarPanel, "StatusShape");
  legend->addWidget(StatusShape);
  StatusLab = new TElideLabel("-", BarPanel);
  StatusLab->setObjectName("StatusLab");
  legend->addWidget(StatusLab, 1);
  ImpCodeLab = new QLabel("Overschrijving code: ", BarPanel);
  ImpCodeLab->setObjectName("ImpCodeLab");
  legend->addWidget(ImpCodeLab);
  ImportStateLab = new QLabel("(Importeren: Ja)", BarPanel);
  ImportStateLab->setObjectName("ImportStateLab");
  legend->addWidget(ImportStateLab);
  auto* tip = new QPushButton("Tip", BarPanel);
  tip->setObjectName("TipBut");
  tip->setAutoDefault(false);
  tip->setFocusPolicy(Qt::NoFocus);
  connect(tip, &QPushButton::clicked, this, [this]() { ShowInformation(StdStr(TipText())); });
  legend->addWidget(tip);
  v->addLayout(legend);
  ClientLayout()->addWidget(BarPanel);
}

QString TGTImpForm::TipText() const {
  return QString::fromUtf8(
      "Tips:\r\rGebruik <CTRL Linker Muistoets> om de \"Geïmporteerde\" of \"Mogelijk dubbele overschrijvingen\" "
      "alsnog te selecteren.\r\rGebruik <SHIFT Linker Muistoets> om de \"Geïmporteerde\" of \"Mogelijk dubbele "
      "overschrijving\" te openen/wijzigen");
}

// --- Options ------------------------------------------------------------------------------------

void TGTImpForm::ApplyOptionsToActions() {
  AutoBronAction->setChecked(Opties.AutoBronherkenning);
  ScoreModeAction->setChecked(Opties.ScoreMode);
  VergelijkingAction->setChecked(Opties.OmschrijvingVergelijking);
  ScoreModeAction->setEnabled(Opties.AutoBronherkenning);
  VergelijkingAction->setEnabled(Opties.AutoBronherkenning);
  DubbeleSpatiesAction->setChecked(Opties.DubbeleSpaties);
  AlleenNieuweAction->setChecked(Opties.AlleenNieuwe);
  DubbeleNietAction->setChecked(Opties.DubbeleNietImporteren);
  SEPAVeldenAction->setChecked(Opties.SEPAVelden);
  AutoFormHeight->setChecked(Opties.AutoFormHeight);
  OngebruikteFormaten->setChecked(Opties.Ongebruikt);
  OudeFormaten->setChecked(Opties.Oud);
  CodeCB->setChecked(Opties.CodeImporteren);
  TegenRekCB->setChecked(Opties.TegenrekeningInOmschr);
  RelatieCB->setChecked(Opties.RelatieInOmschrCB);
  ctx.SEPAVelden = Opties.SEPAVelden;
  ctx.DubbeleNietImporteren = Opties.DubbeleNietImporteren;
  SetLegendColours();
  UpdateRecognitionStatus();
}

void TGTImpForm::TakeOptionsFromActions() {
  Opties.AutoBronherkenning = AutoBronAction->isChecked();
  Opties.ScoreMode = ScoreModeAction->isChecked();
  Opties.OmschrijvingVergelijking = VergelijkingAction->isChecked();
  Opties.DubbeleSpaties = DubbeleSpatiesAction->isChecked();
  Opties.AlleenNieuwe = AlleenNieuweAction->isChecked();
  Opties.DubbeleNietImporteren = DubbeleNietAction->isChecked();
  Opties.SEPAVelden = SEPAVeldenAction->isChecked();
  Opties.AutoFormHeight = AutoFormHeight->isChecked();
  Opties.Ongebruikt = OngebruikteFormaten->isChecked();
  Opties.Oud = OudeFormaten->isChecked();
  Opties.CodeImporteren = CodeCB->isChecked();
  Opties.TegenrekeningInOmschr = TegenRekCB->isChecked();
  Opties.RelatieInOmschrCB = RelatieCB->isChecked();
  ctx.SEPAVelden = Opties.SEPAVelden;
  ctx.DubbeleNietImporteren = Opties.DubbeleNietImporteren;
}

void TGTImpForm::SetLegendColours() {
  detail::FillShape(LegendShapes[0], Opties.KleurNietGeimporteerd);
  detail::FillShape(LegendShapes[1], Opties.KleurGeimporteerd);
  detail::FillShape(LegendShapes[2], Opties.KleurDubbel);
}

void TGTImpForm::UpdateRecognitionStatus() {
  const TRecognitionStatus s = RecognitionStatusText(Opties.AutoBronherkenning);
  GBR->setText(QStr(s.Tekst));
  detail::SetTextColour(GBR, s.Rood ? Qt::red : palette().color(QPalette::WindowText));
}

// --- Showing and closing --------------------------------------------------------------------------

void TGTImpForm::FormShow() {
  TKZStandaardForm::FormShow();
  ctx.ImportRecCount = -1;
  Opties = ReadImpFormOpties(FormDataBuf);
  FormaatSlot = startFormat_;
  if (startFormat_ < 0) Opties.AutoFormaat = true;
  if (FormaatSlot <= 0) FormaatSlot = 1;
  if (!ValidFormatId(session_, FormaatSlot)) {
    FormaatSlot = 1;
    Opties.AutoFormaat = true;
  }
  ApplyOptionsToActions();
  OpmPanel->setVisible(book_.Opties.ImporterenOpmerkingVeld);
  OpmerkingPaneelAction->setChecked(book_.Opties.ImporterenOpmerkingVeld);
  AutoToekOsAction->setChecked(book_.Opties.AutoToekOs);
  CarriageReturnAction->setChecked(book_.Opties.ImportUseCr);
  UpdateEditorActions();
  Jaar = 0;
  SetBronListsYear(session_.CurBoekjaar);
  FillBankCB();
  FillRelatieBox();
  RibPageControl->setCurrentIndex(std::min<int>(book_.Opties.GirotelImpRibbonTabSel, RibPageControl->count() - 1));
  UpdateFormHeight();
  ctx.PendingFileName = startFile_;
  // The format is switched (and a handed-over file read) once the window stands on the screen,
  // so that the questions of the reading have a window to stand on.
  ShowImportFolderTab();
  // With the import folder in use its new files are read instead, when there are any.
  QTimer::singleShot(0, this, [this]() {
    if (!(book_.Opties.CheckImportFolder && AutoImportNewFiles())) SwitchBank(Opties.AutoFormaat ? 0 : FormaatSlot);
  });
}

void TGTImpForm::closeEvent(QCloseEvent* event) {
  if (BestandGeladen) {
    ctx.ImportRecCount = -1;
    BestandGeladen = false;
    GeenNieuwe = false;
  }
  TKZStandaardForm::closeEvent(event);
}

void TGTImpForm::keyPressEvent(QKeyEvent* event) {
  // Enter never closes the window (its combinations are the booking keys, run by eventFilter).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  TKZStandaardForm::keyPressEvent(event);
}

bool TGTImpForm::HasFocusIn(QWidget* w) const {
  QWidget* f = QApplication::focusWidget();
  return f && w && (f == w || w->isAncestorOf(f));
}

void TGTImpForm::FormKeyDown(QKeyEvent* event) {
  TKZStandaardForm::FormKeyDown(event);
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const auto run = [](QAction* a) {
    if (a && a->isEnabled()) a->trigger();
  };
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods == Qt::ShiftModifier) run(Importeer1);
      else if (mods == Qt::AltModifier) run(Importeer1MetOSScherm);
      else if (mods == Qt::ControlModifier) run(AlleImporteren);
      else if (mods == (Qt::ControlModifier | Qt::AltModifier)) run(ImpAllWithOSScreen);
      break;
    case Qt::Key_Delete:
      if (mods == Qt::ShiftModifier) run(NietImporteren);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!HasFocusIn(VanBronBox) && !HasFocusIn(NaarBronBox))
        UpdateFields(event->key() == Qt::Key_PageUp ? mvPrev : mvNext);
      break;
    case Qt::Key_Home:
    case Qt::Key_End: {
      const bool inBox = HasFocusIn(VanBronBox) || HasFocusIn(NaarBronBox);
      if (HasFocusIn(OmschrMemo) || (inBox && mods != Qt::ShiftModifier)) break;
      UpdateFields(event->key() == Qt::Key_Home ? mvFirst : mvLast);
      break;
    }
    default: break;
  }
}

// --- Lists of the panel -------------------------------------------------------------------------

void TGTImpForm::SetBronListsYear(int year) {
  if (year == Jaar) return;
  for (TBronBox* box : {VanBronBox, NaarBronBox}) {
    const int selected = detail::BoxBron(box);
    box->List().clear();
    BuildBronList(book_, session_, box->List(), year);
    box->Init(selected, 0, true, true, true, true);
    detail::ShowBoxBron(box, selected);
  }
  VanBronTree->DisplayYear = year;
  NaarBronTree->DisplayYear = year;
  Jaar = year;
}

void TGTImpForm::FillRelatieBox() {
  TStringList list;
  FillRelatieList(book_, list, true, false, true);
  std::sort(list.begin() + (list.empty() ? 0 : 1), list.end());
  RelatieBox->clear();
  for (const std::string& s : list) RelatieBox->addItem(QStr(s));
  RelatieBox->setCurrentIndex(0);
}

void TGTImpForm::FillBankCB() {
  const QSignalBlocker block(BankCB2b);
  BankCB2b->clear();
  BankCB2b->addItem("Automatisch", 0);
  const int count = session_.BankFormats.Count();
  for (int pos = 1; pos <= count; ++pos)
    for (int slot = 1; slot <= count; ++slot) {
      const WBankFormat& f = session_.BankFormats[slot];
      if (f.Volgorde != pos || f.KorteNaam.empty()) continue;
      const bool hasStd = static_cast<std::size_t>(slot) < book_.IBImportFiles2.size() &&
                          !book_.IBImportFiles2[static_cast<std::size_t>(slot)].empty();
      if (!Opties.Ongebruikt && !hasStd) continue;
      if (!Opties.Oud && !f.Actueel) continue;
      BankCB2b->addItem(QStr(f.Weergavenaam), slot);
    }
  int at = 0;
  if (!Opties.AutoFormaat && ValidFormatId(session_, FormaatSlot))
    at = std::max(0, BankCB2b->findText(QStr(session_.BankFormats[FormaatSlot].Weergavenaam)));
  BankCB2b->setCurrentIndex(at);
}

// --- Format and file ----------------------------------------------------------------------------

void TGTImpForm::ClearImpFields() {
  const bool was = filling_;
  filling_ = true;
  RegelGetoond = false;
  KarLab->setText("0");
  for (QLineEdit* e : OmsEd) e->clear();
  for (QLineEdit* e : {CodeEd, RenteDatumEd, TegenRekEd, NaamEd, KenmerkEd, MachtigingEd, IncassantEd}) e->clear();
  OmschrMemo->clear();
  SaldoLab->clear();
  for (TBronBox* box : {VanBronBox, NaarBronBox}) detail::ShowBoxBron(box, 0);
  RelatieBox->setCurrentIndex(RelatieBox->count() > 0 ? 0 : -1);
  filling_ = was;
}

void TGTImpForm::SwitchBank(int slot) {
  try {
    TakeOptionsFromActions();
    ctx.Automatisch = Opties.AutoFormaat;
    {
      const QSignalBlocker block(BankCB2b);
      if (Opties.AutoFormaat) BankCB2b->setCurrentIndex(0);
      else if (ValidFormatId(session_, slot))
        BankCB2b->setCurrentIndex(std::max(0, BankCB2b->findText(QStr(session_.BankFormats[slot].Weergavenaam))));
    }
    ClearImpFields();
    BestandGeladen = false;
    ShowingFileList = false;  // one statement file again, no longer the import folder's list
    kv::SwitchBank(ctx, Opties.AutoFormaat ? 0 : slot);
    Imp.BookChanged();
    SwitchedOnce = true;
    if (ctx.FormatId > 0) FormaatSlot = ctx.FormatId;
    SetFormatControls(ctx.FormatId);
    BestandGeladen = ctx.FileRead;
    GeenNieuwe = !(ctx.FileRead && ctx.ImportRecCount >= 0);
    if (BestandGeladen) UpdateFields(mvFirst);
    else {
      ShowFileInfo();
      PGB2->update();
    }
    UpdateFormHeight();
    UpdateImportActions(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "SwitchBank", e.what(), "", std::to_string(slot) + " " + ctx.FileName);
  }
}

void TGTImpForm::SetFormatControls(int slot) {
  if (slot == ControlsSlot) return;
  const WBankFormat* f = ctx.Format(slot);
  const bool codes = slot == 51 || (f && f->MetCode) || CodeVervangenInBoek(book_);
  CodeLabel->setText(slot == 51 ? "Budget Post" : "Code");
  for (QWidget* w : std::initializer_list<QWidget*>{CodeLabel, CodeEd, CodeCB}) w->setVisible(codes);
  const bool memo = detail::DescriptionInMemo(slot, ctx.FilterLoaded);
  OmschrMemo->setVisible(memo);
  for (QLineEdit* e : OmsEd) e->parentWidget()->setVisible(!memo);
  bool naam;
  if (f && f->FilterBestand == "none") naam = slot != 4 && slot != 29 && slot != 45 && slot != 65;
  else naam = f && !f->FilterBestand.empty() && f->MetNaam;
  if (!f) naam = true;
  for (QWidget* w : std::initializer_list<QWidget*>{NaamLabel, NaamEd, RelatieCB}) w->setVisible(naam);
  for (QWidget* w : std::initializer_list<QWidget*>{TegenRekLabel, TegenRekEd, TegenRekCB}) w->setVisible(slot != 54);
  ControlsSlot = slot;
}

void TGTImpForm::UpdateImportActions(bool force) {
  const bool on = ctx.ImportRecCount >= 0 && (force || !GeenNieuwe);
  // Booking needs the program's booking road; "Niet" only marks the line.
  const bool booking = on && Calls.Offers(TImpFormCalls::TWindow::Booking);
  for (QAction* a : {Importeer1, Importeer1MetOSScherm, AlleImporteren, SaldoVerdelen}) a->setEnabled(booking);
  NietImporteren->setEnabled(on);
  ImpAllWithOSScreen->setEnabled(ctx.ImportRecCount >= 0 && Calls.Offers(TImpFormCalls::TWindow::Booking));
}

void TGTImpForm::UpdateFormHeight() {
  const WBankFormat* f = ctx.Format(FormaatSlot);
  SepaPanel->setVisible(f && f->MetSepa && Opties.SEPAVelden);
  if (!Opties.AutoFormHeight) {
    ClientLayout()->setStretchFactor(DetailPanel, 1);
    return;
  }
  DetailPanel->setFixedHeight(430);
  int h = RibScroller->height() + DetailPanel->height() + BarPanel->sizeHint().height() + 16;
  for (QWidget* w : {OpmPanel, AOSPanel, SepaPanel})
    if (!w->isHidden()) h += w->sizeHint().height() + ClientLayout()->spacing();
  resize(width(), h);
}

QStringList TGTImpForm::FileFilters() {
  return {"Import Bestanden (*.txt *.tab *.csv *.asc *.qif *.sta *.xml *.zip)",
          "CSV bestanden (*.csv)",
          "TXT bestanden (*.txt)",
          "TAB bestanden (*.tab)",
          "ASC bestanden (*.asc)",
          "QIF bestanden (*.qif)",
          "MT 940 bestanden (*.sta)",
          "CAM 053 bestanden (*.xml)",
          "Zip bestanden (*.zip)",
          "Alle bestanden (*)"};
}

int TGTImpForm::FilterForFile(const std::string& standard) {
  static const char* const exts[] = {".csv", ".txt", ".tab", ".asc", ".qif", ".sta", ".xml", ".zip"};
  std::string ext = std::filesystem::path(standard).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < 8; ++i)
    if (ext == exts[i]) return i + 2;
  return 1;
}

std::string TGTImpForm::FileDialogFolder() const {
  std::error_code ec;
  if (!Opties.AutoFormaat && static_cast<std::size_t>(FormaatSlot) < book_.IBImportFiles2.size()) {
    // A stored standard file may be a Windows path or a pattern ("D:\...\*.CSV"): resolved as
    // every stored path is.
    const std::string folder =
        StandardFileFolder(book_.IBImportFiles2[static_cast<std::size_t>(FormaatSlot)], ctx.Folders.StdData);
    if (!folder.empty()) return folder;
  }
  if (Run.LastImportFolder && !Run.LastImportFolder->empty() &&
      std::filesystem::is_directory(*Run.LastImportFolder, ec))
    return *Run.LastImportFolder;
  return ctx.Folders.StdData;
}

void TGTImpForm::ZoekButClick() {
  QFileDialog dlg(this, "Selecteer het importbestand van uw internetbank", QStr(FileDialogFolder()));
  dlg.setObjectName("ImportOpenDialog");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = FileFilters();
  dlg.setNameFilters(filters);
  int filter = 1;
  if (!Opties.AutoFormaat && static_cast<std::size_t>(FormaatSlot) < book_.IBImportFiles2.size() &&
      !book_.IBImportFiles2[static_cast<std::size_t>(FormaatSlot)].empty())
    filter = FilterForFile(book_.IBImportFiles2[static_cast<std::size_t>(FormaatSlot)]);
  dlg.selectNameFilter(filters[filter - 1]);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  const std::string chosen = StdStr(dlg.selectedFiles().first());
  const std::string file = PrepareChosenImportFile(chosen);
  if (file.empty()) return;
  if (Opties.AutoFormaat) {
    ctx.PendingFileName = file;
    SwitchBank(0);
  } else {
    ReadImportFile(file);
  }
  if (Run.LastImportFolder) *Run.LastImportFolder = std::filesystem::path(chosen).parent_path().string();
}

void TGTImpForm::ReadImportFile(const std::string& fileName) {
  ClearImpFields();
  ShowingFileList = false;
  LoadImportFile(ctx, fileName);
  Imp.BookChanged();
  BestandGeladen = ctx.FileRead;
  GeenNieuwe = !(ctx.FileRead && ctx.ImportRecCount >= 0);
  UpdateFields(mvFirst);
  UpdateImportActions(false);
}

void TGTImpForm::ShowBronLijst(int bron, const std::string& word) {
  if (bron < 1) {
    ShowWarning("Geen bron geselecteerd in de " + word + "Bron dropdown box!");
    return;
  }
  if (Calls.ShowBronLijst(bron) &&
      AskConfirmation("U heeft mogelijk overschrijvingen gewijzigd in de overschrijvingenlijst.\r Hierdoor is het "
                      "mogelijk dat dubbele overschrijvingen herkenning niet meer klopt.\r\r Wilt u het importbestand "
                      "opnieuw laden?") &&
      !ctx.FileName.empty())
    ReadImportFile(ctx.FileName.find('/') == std::string::npos ? ctx.Folders.StdData + ctx.FileName : ctx.FileName);
}

void TGTImpForm::StandaardBronnenWijzigenExecute() {
  TStdImpBronsValues v;
  v.BankRek = book_.Opties.DefaultBankRekImportBron;
  v.VanBron = book_.Opties.DefaultVanBronImportBron;
  v.NaarBron = book_.Opties.DefaultNaarBronImportBron;
  v.Formaat = 0;
  for (int b = book_.Bronnen.Count(); b >= 1 && FormaatSlot > 0; --b)
    if (book_.Bronnen[b].StandaardImportBron == FormaatSlot) {
      v.Formaat = b;
      break;
    }
  const std::string name = ValidFormatId(session_, FormaatSlot) ? session_.BankFormats[FormaatSlot].Weergavenaam : "";
  TStdImpBronsForm dlg(book_, session_, v, name, this);
  dlg.exec();
  StoreStdImpBronnen(book_, dlg.Values(), FormaatSlot);
  Imp.BookChanged();
  UpdateFields(mvStay, false);
}

// --- The entry point ----------------------------------------------------------------------------

int ShowImportForm(Book& book, Session& session, const TImportFolders& folders, int formatId,
                   const std::string& fileName, QWidget* owner, TImpFormCalls& calls, const TImportRunLinks& run) {
  TGTImpForm form(book, session, folders, formatId, fileName, owner, &calls, run);
  form.exec();
  return form.ShowingFileList ? -1 : form.ResultFormatId();
}

}  // namespace kv
