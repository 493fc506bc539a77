// The import window's commands on its three ribbon pages that are not the booking itself: the
// website and standard file, the history's actions on the file, the settings (description
// comparison, the order of the composed description, QIF dates, the days of doubles), the
// creditor and mandate IDs, the label tab with its grid, and the score list of the source
// recognition with its details and weights. The work is the engine's (KVImpFormCommands,
// KVBronScoreDetails); this file places the controls and passes on.
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVSelSelectie.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/recognition/KVBronScoreDetails.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpLabelGrid.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

QLabel* LabelWithText(QWidget* parent, const QString& text) {
  for (QLabel* l : parent->findChildren<QLabel*>())
    if (l->text() == text) return l;
  return nullptr;
}

// The layout of ribbon page `index`, and a button for `a` placed before its closing stretch.
QToolButton* PageButton(QTabWidget* ribbon, int index, QAction* a) {
  auto* layout = static_cast<QHBoxLayout*>(ribbon->widget(index)->layout());
  auto* b = new QToolButton(ribbon->widget(index));
  b->setDefaultAction(a);
  b->setObjectName(a->objectName() + "Button");
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumHeight(48);
  layout->insertWidget(std::max(0, layout->count() - 1), b);
  return b;
}

}  // namespace

void TGTImpForm::BuildCommands() {
  // The days between suspected doubles are a setting of the book.
  ctx.DubbeleDagen = std::min<int>(4, book_.Opties.DubbeleNietImporteren);

  const auto action = [this](const char* name, const QString& caption, bool enabled = true) {
    QAction* a = MakeAction(name, caption);
    a->setEnabled(enabled);
    return a;
  };
  // Ribbon page "Importbestand" (the user filters' commands are built with the page, the file
  // viewer with the import folder's parts).
  Website = action("Website", "Bank\nwebsite");
  VraagWebsite = action("VraagWebsite", "URL bank website opgeven/wijzigen");
  StandaardBestand = action("StandaardBestand", "Standaard bestand of zoekopdracht wijzigen");
  HuidigStandaardBestand = action("HuidigStandaardBestand", "Huidig bestand standaard bestand maken");
  {
    auto* menu = new QMenu(this);
    menu->setObjectName("WebsiteMenu");
    menu->addAction(VraagWebsite);
    QToolButton* b = PageButton(RibPageControl, 0, Website);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::MenuButtonPopup);
  }
  {
    // The drop-down of "Zoeken".
    auto* menu = new QMenu(this);
    menu->setObjectName("ZoekMenu");
    menu->addAction(StandaardBestand);
    menu->addAction(HuidigStandaardBestand);
    if (auto* zoek = RibPageControl->widget(0)->findChild<QToolButton*>("ZoekButButton")) {
      zoek->setMenu(menu);
      zoek->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  connect(Website, &QAction::triggered, this, [this]() { WebsiteExecute(); });
  connect(VraagWebsite, &QAction::triggered, this, [this]() { VraagWebsiteExecute(); });
  connect(StandaardBestand, &QAction::triggered, this, [this]() { StandaardBestandExecute(false); });
  connect(HuidigStandaardBestand, &QAction::triggered, this, [this]() { StandaardBestandExecute(true); });

  // Ribbon page "Importeren": the history's actions on the file, the editors and help.
  LijstGeimporteerd = action("LijstGeimporteerd", QString::fromUtf8("Lijst reeds\ngeïmporteerde "));
  MarkAsImported = action("MarkAsImported", QString::fromUtf8("Alle als geïmporteerd markeren"));
  WipeImportedMarker = action("WipeImportedMarker", "Wis Niet importeren markeringen");
  // The source, counterparty, fund, recurring-transaction and possession editors are reached
  // from the window through the program once it hands them over; until then they stay disabled.
  BronMakenWijzigen = action("BronMakenWijzigen", "Bron\nbewerken", false);
  RelatieWijzigen = action("RelatieWijzigen", "Relatie\nbewerken", false);
  EditBelfonds = action("EditBelfonds", "Beleggingsfonds\nbewerken", false);
  EditAOS = action("EditAOS", "Automatische\noverschrijvingen", false);
  Brandstofverbruik = action("Brandstofverbruik", "Bezitting toevoegen", false);
  HelpAction = action("Help", "Help");
  for (QAction* a : {LijstGeimporteerd, MarkAsImported, WipeImportedMarker, BronMakenWijzigen, RelatieWijzigen,
                     EditBelfonds, EditAOS, Brandstofverbruik})
    PageButton(RibPageControl, 1, a);
  {
    auto* menu = new QMenu(this);
    menu->setObjectName("HelpMenu");
    const std::pair<const char*, int> kImportHelpPages[] = {{"Overschrijvingen Importeren", 5010},
                                                 {"Automatische bron- en relatieherkenning", 5020},
                                                 {"Importeerlabels voorbeelden", 5030},
                                                 {"Importeerformaten", 5000},
                                                 {"Importeerfilters", 5040}};
    for (const auto& [caption, context] : kImportHelpPages) {
      QAction* a = menu->addAction(caption);
      const int c = context;
      connect(a, &QAction::triggered, this, [this, c]() {
        Calls.ShowHelp(c);
      });
    }
    QToolButton* b = PageButton(RibPageControl, 1, HelpAction);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
  }
  connect(LijstGeimporteerd, &QAction::triggered, this, [this]() { LijstGeimporteerdExecute(); });
  connect(MarkAsImported, &QAction::triggered, this, [this]() { MarkAsImportedExecute(); });
  connect(WipeImportedMarker, &QAction::triggered, this, [this]() { ImporteergeschiedenisWissenExecute(); });
  connect(DubbeleNietAction, &QAction::triggered, this, [this](bool on) {
    if (on) DubbeleNietImporterenExecute();
  });

  // Ribbon page "Instellingen".
  KleurenImporteerBalkWijzigen = action("KleurenImporteerBalkWijzigen", "Kleuren\nimporteerbalk", false);
  KruisPostBronSelecteren = action("KruisPostBronSelecteren", "Kruispostbron\nselecteren", false);
  MinimaleOvereenkomst = action("MinimaleOvereenkomst", "%Omschrijving-\nvergelijking");
  OmschrijvingVolgordeAction = action("OmschrijvingRelatieRekeningnummervolgorde", "Omschrijving\nvolgorde");
  QIFDatumFormaatWijzigen = action("QIFDatumFormaatWijzigen", "QIF\ndatumformaat");
  for (QAction* a : {KleurenImporteerBalkWijzigen, KruisPostBronSelecteren, MinimaleOvereenkomst})
    PageButton(RibPageControl, 2, a);
  {
    auto* menu = new QMenu(this);
    menu->setObjectName("OmschrijvingVolgordeMenu");
    for (std::size_t i = 0; i < kOmschrijvingVolgordes.size(); ++i) {
      const TOmschrijvingVolgordeActie& v = kOmschrijvingVolgordes[i];
      QAction* a = MakeAction(QString("Volgorde%1").arg(i + 1).toUtf8().constData(), v.Caption, true);
      a->setData(v.Tag);
      menu->addAction(a);
      VolgordeActions[i] = a;
      connect(a, &QAction::triggered, this, [this, a]() { SetOmschrijvingVolgorde(OmschrijvingVolgordeVanTag(a->data().toInt())); });
    }
    QToolButton* b = PageButton(RibPageControl, 2, OmschrijvingVolgordeAction);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
  }
  PageButton(RibPageControl, 2, QIFDatumFormaatWijzigen);
  connect(MinimaleOvereenkomst, &QAction::triggered, this, [this]() { MinimaleOvereenkomstExecute(); });
  connect(QIFDatumFormaatWijzigen, &QAction::triggered, this, [this]() { kv::QIFDatumFormaatWijzigen(book_); });
  // "%Omschrijving-vergelijking" only while the comparison is used.
  const auto comparisonEnabled = [this]() { MinimaleOvereenkomst->setEnabled(VergelijkingAction->isChecked()); };
  connect(VergelijkingAction, &QAction::toggled, this, comparisonEnabled);
  comparisonEnabled();

  // The clickable labels: the SEPA IDs and the file information's website and standard file.
  if (QLabel* l = LabelWithText(SepaPanel, "Incassant ID")) {
    l->setObjectName("IncassantLabel");
    new detail::TLabelClick(l, [this](Qt::MouseButton) { IncassantIDClick(); });
  }
  if (QLabel* l = LabelWithText(SepaPanel, "Machtiging ID")) {
    l->setObjectName("MachtigingLabel");
    new detail::TLabelClick(l, [this](Qt::MouseButton) { MachtigingIDClick(); });
  }
  QWidget* info = ImpPageControl->widget(0);
  if (QLabel* l = LabelWithText(info, "Website:")) {
    l->setObjectName("WebsiteLabel");
    new detail::TLabelClick(l, [this](Qt::MouseButton b) {
      if (b == Qt::LeftButton) WebsiteExecute();
      else VraagWebsiteExecute();
    });
  }
  if (QLabel* l = LabelWithText(info, "Standaard bestand/ Zoekopdracht:")) {
    l->setObjectName("StdBestandLabel");
    new detail::TLabelClick(l, [this](Qt::MouseButton) { StandaardBestandExecute(false); });
  }

  // The tab "Importeerlabels": the labels of the guessed side's source.
  auto* labels = new QWidget(ImpPageControl);
  labels->setObjectName("ImportLabelsTab");
  auto* ll = new QGridLayout(labels);
  LabelBronBox = new TBronBox(labels);
  LabelBronBox->setObjectName("LabelBronBox");
  ll->addWidget(LabelBronBox, 0, 0, 1, 2);
  ll->addWidget(new QLabel("Rekeningnummer:", labels), 1, 0);
  LabelRekNrEd = new QLineEdit(labels);
  LabelRekNrEd->setObjectName("LabelRekNrEd");
  ll->addWidget(LabelRekNrEd, 1, 1);
  ImpLabelGrid = new TImpLabelGrid(session_, labels);
  ImpLabelGrid->setObjectName("ImpLabelGrid");
  ll->addWidget(ImpLabelGrid, 2, 0, 1, 2);
  LabelTooLong = new QLabel(kImpLabelTooLongWindow, labels);
  LabelTooLong->setObjectName("LabelTooLong");
  LabelTooLong->setAutoFillBackground(true);
  {
    QPalette p = LabelTooLong->palette();
    p.setColor(QPalette::Window, Qt::red);
    p.setColor(QPalette::WindowText, Qt::white);
    LabelTooLong->setPalette(p);
  }
  LabelTooLong->hide();
  ll->addWidget(LabelTooLong, 3, 0, 1, 2);
  SelToImportlabelBut = new QPushButton("Selectie naar importeerlabel", labels);
  SelToImportlabelBut->setObjectName("SelToImportlabelBut");
  CopyRekNrBut = new QPushButton("Tegenrekeningnummer", labels);
  CopyRekNrBut->setObjectName("CopyRekNrBut");
  UndoLabelChanges = new QPushButton("Ongedaan maken", labels);
  UndoLabelChanges->setObjectName("UndoLabelChanges");
  UndoLabelChanges->setToolTip("Importeerlabel wijzigingen ongedaan maken");
  StoreLabelsBut = new QPushButton("Wijzigingen opslaan en toepassen op huidige overschrijving", labels);
  StoreLabelsBut->setObjectName("StoreLabelsBut");
  LabelTipsBut = new QPushButton("Tips", labels);
  LabelTipsBut->setObjectName("LabelTipsBut");
  LabelTipsPanel = new QLabel(labels);
  LabelTipsPanel->setObjectName("LabelTipsPanel");
  LabelTipsPanel->setWordWrap(true);
  LabelTipsPanel->setText(QString::fromUtf8(
      "Selecteer een stukje tekst in de omschrijving, de relatie of het tegenrekeningnummer en klik op \"Selectie naar "
      "importeerlabel\". \"+LABEL\": moet ook voorkomen, \"-LABEL\": mag niet voorkomen."));
  LabelTipsPanel->hide();
  for (QPushButton* b : {SelToImportlabelBut, CopyRekNrBut, UndoLabelChanges, StoreLabelsBut, LabelTipsBut}) {
    b->setAutoDefault(false);
    // The buttons leave the focus where it is: the selection of a field must survive the click.
    b->setFocusPolicy(Qt::NoFocus);
  }
  auto* buttons = new QHBoxLayout();
  for (QPushButton* b : {SelToImportlabelBut, CopyRekNrBut, UndoLabelChanges, LabelTipsBut}) buttons->addWidget(b);
  ll->addLayout(buttons, 4, 0, 1, 2);
  ll->addWidget(StoreLabelsBut, 5, 0, 1, 2);
  ll->addWidget(LabelTipsPanel, 6, 0, 1, 2);
  ll->setRowStretch(2, 1);
  ImpPageControl->addTab(labels, "Importeerlabels");
  ImpLabelGrid->OnTooLong = [this](bool show) { LabelTooLong->setVisible(show); };
  ImpLabelGrid->OnLeave = [this]() { StoreImportLabels(); };
  connect(SelToImportlabelBut, &QPushButton::clicked, this, [this]() { SelToImportlabelButClick(); });
  connect(CopyRekNrBut, &QPushButton::clicked, this, [this]() { CopyRekNrButClick(); });
  connect(UndoLabelChanges, &QPushButton::clicked, this, [this]() {
    GridLabelBron = 0;
    FillImportLabels();
  });
  connect(StoreLabelsBut, &QPushButton::clicked, this, [this]() {
    StoreImportLabels();
    UpdateFields(mvStay, false, true);
  });
  connect(LabelTipsBut, &QPushButton::clicked, this, [this]() {
    LabelTipsPanel->setVisible(!LabelTipsPanel->isVisible());
    LabelTipsBut->setText(LabelTipsPanel->isVisible() ? "Tips verbergen" : "Tips");
  });
  connect(LabelBronBox, qOverload<int>(&QComboBox::activated), this, [this](int) {
    LabelBron = detail::BoxBron(LabelBronBox);
    FillImportLabels();
  });
  connect(LabelRekNrEd, &QLineEdit::editingFinished, this, [this]() {
    if (!StoreBronRekeningnummer(book_, GridLabelBron, StdStr(LabelRekNrEd->text()))) LabelRekNrEd->setFocus();
  });
  connect(ImpPageControl, &QTabWidget::currentChanged, this, [this, labels](int) {
    if (ImpPageControl->currentWidget() == labels) {
      if (LabelBronBox->count() == 0) {
        BuildBronList(book_, session_, LabelBronBox->List(), Jaar > 0 ? Jaar : session_.CurBoekjaar);
        LabelBronBox->Init(LabelBron, 0, true, true, true, true);
        detail::ShowBoxBron(LabelBronBox, LabelBron);
      }
      GridLabelBron = 0;
      FillImportLabels();
    }
  });
  // Leaving a description line, the memo, the counter account or the imported name keeps its
  // selection for "Selectie naar importeerlabel".
  const auto keepSelection = [this](QLineEdit* e) {
    connect(e, &QLineEdit::selectionChanged, this, [this, e]() {
      if (e->hasSelectedText()) GeselecteerdeTekst = StdStr(e->selectedText());
    });
  };
  for (QLineEdit* e : OmsEd) keepSelection(e);
  keepSelection(TegenRekEd);
  keepSelection(NaamEd);
  connect(OmschrMemo, &QPlainTextEdit::selectionChanged, this, [this]() {
    const QString t = OmschrMemo->textCursor().selectedText();
    if (!t.isEmpty()) GeselecteerdeTekst = StdStr(t);
  });

  // The score list on the tab "Bron-herkenning".
  QWidget* bron = ImpPageControl->widget(1);
  auto* bl = static_cast<QGridLayout*>(bron->layout());
  ScoreGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, bron);
  ScoreGrid->setObjectName("ScoreGrid");
  ScoreGrid->Options |= goRowSelect;
  ScoreGrid->setMinimumHeight(120);
  bl->addWidget(ScoreGrid, 14, 0, 1, 2);
  SetAsBronBut = new QPushButton("Als nieuwe VanBron selecteren", bron);
  SetAsBronBut->setObjectName("SetAsBronBut");
  SetAsBronBut->setAutoDefault(false);
  ScoreButton = new QToolButton(bron);
  ScoreButton->setObjectName("ScoreButton");
  ScoreButton->setText("Scores");
  ScoreButton->setCheckable(true);
  auto* sb = new QHBoxLayout();
  sb->addWidget(SetAsBronBut);
  sb->addWidget(ScoreButton);
  sb->addStretch();
  bl->addLayout(sb, 15, 0, 1, 2);
  ScoreEditsPanel = new QWidget(bron);
  ScoreEditsPanel->setObjectName("ScoreEditsPanel");
  auto* sl = new QHBoxLayout(ScoreEditsPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  // The edits in the order of the explanation lines: SEditN stands beside line N.
  const int kindOfLine[11] = {0, skTegenRekNr, skMachtiging, skIncassant, skRelatie, skCode,
                              skRekNrInOmschrijving, skLabel, skNaam, skOvereenkomst, skStandaard};
  for (int line = 1; line <= 10; ++line) {
    auto* e = new QLineEdit(ScoreEditsPanel);
    e->setObjectName(QString("SEdit%1").arg(line));
    e->setFixedWidth(36);
    const int tag = 20 + kindOfLine[line];
    e->setProperty("Tag", tag);
    e->setToolTip(QString::number(line));
    if (kindOfLine[line] == skStandaard) e->setReadOnly(true);
    sl->addWidget(e);
    SEdit[static_cast<std::size_t>(line)] = e;
    connect(e, &QLineEdit::editingFinished, this, [this, e, tag]() {
      if (e->isReadOnly()) return;
      ScoreGewichtExit(Opties.Gewichten, tag, StdStr(e->text()));
      e->setText(QString::number(Opties.Gewichten[static_cast<std::size_t>(tag - 20)]));
    });
  }
  sl->addStretch();
  ScoreEditsPanel->hide();
  bl->addWidget(ScoreEditsPanel, 16, 0, 1, 2);
  connect(ScoreButton, &QToolButton::toggled, this, [this, kindOfLine](bool on) {
    for (int line = 1; line <= 10; ++line)
      SEdit[static_cast<std::size_t>(line)]->setText(
          kindOfLine[line] == skStandaard ? "1"
                                          : QString::number(Opties.Gewichten[static_cast<std::size_t>(kindOfLine[line])]));
    ScoreEditsPanel->setVisible(on);
  });
  connect(SetAsBronBut, &QPushButton::clicked, this, [this]() { SetAsBronClick(); });
  connect(ScoreGrid, &TKVGrid::CellClicked, this, [this](int, int row) { ShowScoreDetails(row); });
  connect(ScoreModeAction, &QAction::toggled, this, [this]() { UpdateScoreControls(); });
  UpdateScoreControls();
}

// --- Website and standard file --------------------------------------------------------------------

void TGTImpForm::WebsiteExecute() {
  const int slot = Opties.AutoFormaat ? 1 : FormaatSlot;
  const std::string site = static_cast<std::size_t>(slot) < book_.IBImportFiles.size()
                               ? book_.IBImportFiles[static_cast<std::size_t>(slot)]
                               : std::string();
  if (Trim(site).empty()) VraagWebsiteExecute();
  else LoadWebsite(site, ctx.Folders.StdData, WebsiteOpeners);
}

void TGTImpForm::VraagWebsiteExecute() {
  if (EditWebsite(book_, session_, Opties.AutoFormaat ? 1 : FormaatSlot)) ShowFileInfo();
}

void TGTImpForm::StandaardBestandExecute(bool currentFile) {
  const std::string open = ctx.FileName.empty() || ctx.FileName.find('/') != std::string::npos
                               ? ctx.FileName
                               : ctx.Folders.StdData + ctx.FileName;
  if (kv::StandaardBestandExecute(book_, FormaatSlot, Opties.AutoFormaat, currentFile, open, ctx.Folders.StdData,
                                  StdBestand))
    ShowFileInfo();
}

// --- Creditor and mandate IDs ---------------------------------------------------------------------

void TGTImpForm::IncassantIDClick() {
  AssignIncassantID(book_, StdStr(IncassantEd->text()), StdStr(RelatieBox->currentText()), [this]() {
    return Calls.SelSel(ssRelaties, 0);
  });
  const TIncassantHerkenning inc = ShowIncassantID(book_, ctx.CurImportRec);
  IncassantEd->setToolTip(QStr(inc.Hint));
  detail::SetTextColour(IncassantEd, inc.Groen ? QColor(Qt::darkGreen) : palette().color(QPalette::Text));
}

void TGTImpForm::MachtigingIDClick() {
  const TImportBronBoxes boxes{detail::BoxBron(VanBronBox), detail::BoxBron(NaarBronBox)};
  const TAutoOSHerkenning before = ShowMachtigingID(book_, session_, ctx.CurImportRec, boxes, book_.Opties.AutoToekOs);
  const int year = static_cast<int>(YearOf(ctx.CurImportRec.BoekDatum));
  AssignMachtigingID(book_, StdStr(MachtigingEd->text()), before.AOSGevonden, year, [this](int y) {
    return Calls.SelSel(ssAutoOS, y);
  });
  const TAutoOSHerkenning after = ShowMachtigingID(book_, session_, ctx.CurImportRec, boxes, book_.Opties.AutoToekOs);
  MachtigingEd->setToolTip(QStr(after.MachtigingHint));
  detail::SetTextColour(MachtigingEd, after.MachtigingGroen ? QColor(Qt::darkGreen) : palette().color(QPalette::Text));
}

// --- History --------------------------------------------------------------------------------------

void TGTImpForm::MarkAsImportedExecute() {
  if (ctx.ImportRecCount >= 0) {
    MarkAllAsImported(book_, session_, ctx);
    UpdateFields(mvStay, false);
  }
  GeenNieuwe = true;
  for (int i = 0; i <= ctx.ImportRecCount && GeenNieuwe; ++i) GeenNieuwe = !IsNewLine(i);
  UpdateImportActions(false);
}

void TGTImpForm::ImporteergeschiedenisWissenExecute() {
  ImporteergeschiedenisWissen(book_, FormaatSlot);
  GeenNieuwe = false;
  UpdateFields(mvStay, false);
}

void TGTImpForm::LijstGeimporteerdExecute() {
  if (Calls.ShowImportedList() && AskReloadAfterImportedList() && !ctx.FileName.empty())
    ReadImportFile(ctx.FileName.find('/') == std::string::npos ? ctx.Folders.StdData + ctx.FileName : ctx.FileName);
}

// --- Settings -------------------------------------------------------------------------------------

void TGTImpForm::DubbeleNietImporterenExecute() {
  int dagen = ctx.DubbeleDagen;
  if (DubbeleDagenExecute(dagen)) {
    ctx.DubbeleDagen = dagen;
    book_.Opties.DubbeleNietImporteren = static_cast<uint8_t>(dagen);
    UpdateFields(mvStay, false);
  }
}

void TGTImpForm::MinimaleOvereenkomstExecute() {
  kv::MinimaleOvereenkomstExecute(Opties.MinOvereenkomst, book_.Opties.OmschrVergelijkingRange);
}

void TGTImpForm::SetOmschrijvingVolgorde(int order) {
  if (order < 1 || order > 6) return;
  Opties.OmschrijvingVolgorde = order;
  for (std::size_t i = 0; i < VolgordeActions.size(); ++i)
    VolgordeActions[i]->setChecked(static_cast<int>(i) + 1 == order);
  UpdateFields(mvStay, false);
}

// --- The label tab --------------------------------------------------------------------------------

void TGTImpForm::FillImportLabels() {
  try {
    if (ImpPageControl->currentWidget() != ImpLabelGrid->parentWidget()) return;
    const int bron = LabelBron;
    if (bron <= 0 || bron == GridLabelBron) return;
    if (book_.Bronnen.Valid(bron)) LabelRekNrEd->setText(QStr(book_.Bronnen[bron].IBANRekeningnummer));
    ImpLabelGrid->SetLabelRows(ImpLabelRows(book_, bron));
    ImpLabelGrid->Model().SetCurrentCell(1, 1);
    GridLabelBron = bron;
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportFormModule, "FillImportLabels", e.what(), "", "");
  }
}

void TGTImpForm::StoreImportLabels() {
  if (ImpLabelGrid->EditorMode()) ImpLabelGrid->HideEditor(true);
  kv::StoreImpLabels(book_, GridLabelBron, ImpLabelGrid->LabelRows());
}

void TGTImpForm::SelToImportlabelButClick() {
  std::vector<std::string> rows = ImpLabelGrid->LabelRows();
  if (SelToImportLabel(rows, GeselecteerdeTekst) > 0) ImpLabelGrid->SetLabelRows(rows);
}

void TGTImpForm::CopyRekNrButClick() {
  const std::string tegen = Trim(ctx.CurImportRec.TegenRekening);
  if (tegen.empty()) {
    ShowInformation("De overschrijving heeft geen tegenrekeningnummer!");
    return;
  }
  LabelRekNrEd->setText(QStr(tegen));
  if (!StoreBronRekeningnummer(book_, GridLabelBron, tegen)) LabelRekNrEd->setFocus();
}

// --- The score list -------------------------------------------------------------------------------

void TGTImpForm::AfterRecognition(const TBronHerkenning& found) {
  Herkenning = found;
  // The label tab follows the guessed side's source.
  if (found.LabelBron > 0 && found.LabelBron != LabelBron) {
    LabelBron = found.LabelBron;
    LabelBronBox->List().clear();
    BuildBronList(book_, session_, LabelBronBox->List(), Jaar);
    LabelBronBox->Init(LabelBron, 0, true, true, true, true);
    detail::ShowBoxBron(LabelBronBox, LabelBron);
    FillImportLabels();
  }
  if (!Opties.ScoreMode) return;
  TKVGridModel& m = ScoreGrid->Model();
  const int rows = found.ScoreRijen;
  m.SetGridSize(rows + 1, 2, 1, 0);
  m.ColumnTypes = {static_cast<int32_t>(cfText), static_cast<int32_t>(cfInteger | cfRightAlign)};
  m.SetDefaultCellFlags(0, 0);
  m.CellData(0, 0) = "Bron";
  m.CellData(1, 0) = "Score";
  for (int r = 1; r <= rows; ++r) {
    const TBronScore& e = found.Scores[static_cast<std::size_t>(r)];
    m.CellData(0, r) = book_.Bronnen.Valid(e.ScoreBron) ? book_.Bronnen[e.ScoreBron].Naam : std::string();
    m.CellData(1, r) = static_cast<int64_t>(e.ScoreTotaal);
  }
  m.ColWidths = {180, 60};
  if (rows > 0) m.SetCurrentCell(0, 1);
  ScoreGrid->Invalidate();
  SetAsBronBut->setText(QStr(found.ScoreButtonCaption));
  if (rows > 0) ShowScoreDetails(1);
}

void TGTImpForm::ShowScoreDetails(int row) {
  if (!Opties.ScoreMode || row < 1 || row > Herkenning.ScoreRijen) return;
  const TScoreDetails d =
      kv::ShowScoreDetails(book_, Herkenning.Scores, row, Opties.Gewichten, ctx.CurImportRec.Bij);
  for (std::size_t i = 1; i <= 10; ++i) {
    const std::string caption = i == 2 ? d.Caption2 : Herkenning.Uitleg.Caption[i];
    BronUitleg[i]->setText(QStr(caption + " " + d.Tekst[i]));
    BronUitleg[i]->setEnabled(d.Enabled(static_cast<int>(i)));
    detail::SetTextColour(BronUitleg[i], d.Rood[i] ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  }
  BronUitleg[9]->setToolTip(QStr(d.Hint9));
  GevondenBronLab->setText(QStr(d.GevondenBron));
  SetAsBronBut->setText(QStr(d.ButtonCaption));
}

void TGTImpForm::SetAsBronClick() {
  TImportBronBoxes boxes{detail::BoxBron(VanBronBox), detail::BoxBron(NaarBronBox)};
  if (!SetAsBron(Herkenning.Scores, ScoreGrid->Model().Row, ctx.CurImportRec.Bij, boxes)) return;
  if (ctx.CurImportRec.Bij) VanBronBox->SelectBron(boxes.VanBron);
  else NaarBronBox->SelectBron(boxes.NaarBron);
}

void TGTImpForm::UpdateScoreControls() {
  const bool on = ScoreModeAction->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ScoreGrid, SetAsBronBut, ScoreButton}) w->setVisible(on);
  if (!on) ScoreEditsPanel->hide();
}

}  // namespace kv
