// The import window: its frame and panels, the ribbon's options, the bar, the format switch and
// reading a file, the keys.
#include "ui/import/TGTImpForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/import/KVFilterImport.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpBooking.h"
#include "ui/import/TImpFilePanel.h"
#include "ui/import/TImpFolderPanel.h"
#include "ui/import/TImpLabelPanel.h"
#include "ui/import/TImpLinePanel.h"
#include "ui/import/TImpRecognitionPanel.h"
#include "ui/import/TStdImpBronsForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/components/controls/LargeWindow.h"

namespace kv {

namespace {

// The program around a window made without one: every call does nothing.
TImpFormCalls& NoCalls() {
  // One static object serves windows made without calls. The constructor binds the reference Calls
  // to it, so it has to outlive the form, which a local or temporary object would not.
  static TImpFormCalls none;
  return none;
}

// The bar's tip.
const char* const kTipText =
    "Tips:\r\rGebruik <CTRL Linker Muistoets> om de \"Geïmporteerde\" of \"Mogelijk dubbele overschrijvingen\" "
    "alsnog te selecteren.\r\rGebruik <SHIFT Linker Muistoets> om de \"Geïmporteerde\" of \"Mogelijk dubbele "
    "overschrijving\" te openen/wijzigen";

}  // namespace

// --- The bar --------------------------------------------------------------------------------------

TImportBar::TImportBar(TGTImpForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("PGB2");
  setMinimumHeight(20);
}

// Paints one cell per line state, all computed from the current width, so a resize needs no
// bookkeeping. BalkStap is stored as a side effect of painting and therefore belongs to the width
// last painted; without lines it is 0 and the bar is plain black.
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
    // Cells start at y 1 and are two pixels lower than the bar, which keeps the black frame's top
    // and bottom visible. The minimum width of 1 keeps a line visible when its cell rounds to
    // nothing, as with more lines than pixels.
    const QRect r(c.Left, 1, std::max(1, c.Right - c.Left), height() - 2);
    p.fillRect(r, detail::Colour(c.Fill));
    if (static_cast<int>(i) != form_.ctx.CurIndex) {
      p.setPen(detail::Colour(c.Border));
      // drawRect paints its right and bottom edge one pixel outside the rectangle's size, hence
      // the -1. A cell from 10 to 20 fills pixels 10 to 19, and its border then falls on 10 and 19
      // instead of in the next cell.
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
  // The modifiers go along because a click with Ctrl or Shift means something else than a plain
  // one, as the bar's tip tells the user.
  if (event->button() == Qt::LeftButton) form_.PGB2MouseUp(static_cast<int>(event->position().x()), event->modifiers());
}

// --- Building the window ------------------------------------------------------------------------

TGTImpForm::TGTImpForm(Book& book, Session& session, const TImportFolders& folders, int formatId,
                       const std::string& fileName, QWidget* owner, TImpFormCalls* calls, const TImportRunLinks& run)
    : TKZStandaardForm(owner, kImpFormTag), ctx(book, session), Calls(calls ? *calls : NoCalls()), Run(run),
      book_(book), session_(session),
      startFormat_(formatId), startFile_(fileName) {
  MarkLargeWindow(this);
  setProperty("HelpContext", kImpFormHelpContext);
  setObjectName("GTImpForm");
  setWindowTitle("Overschrijvingen importeren");
  // The folders and the readers have to be in ctx before anything is read. Reading starts from
  // FormShow at the earliest, so the rest of the constructor can build controls without a file
  // being touched.
  ctx.Folders = folders;
  InstallLineReaders(ctx);
  InstallFilterReader(ctx);
  StdFormBottomPanel->hide();
  auto* client = ClientLayout();
  client->setContentsMargins(4, 4, 4, 4);
  client->setSpacing(4);
  // The order of the builders matters twice. It is the order from top to bottom in the client
  // layout, and later parts use earlier ones: the file panel in BuildDetailPanel needs the
  // ribbon's first page, and the folder panel below needs both the third ribbon page and
  // ImpPageControl.
  BuildRibbon(ClientArea());
  BuildDetailPanel(ClientArea());
  BuildBarPanel(ClientArea());
  BuildCommands();
  Folder = new TImpFolderPanel(book_, session_, Run, this, ImpPageControl, detail::RibbonPage(RibPageControl, 2),
                               [this]() { AutoImportNewFiles(); });
  BuildEditorCommands();
  // As wide as the whole ribbon where the screen allows it.
  const QScreen* shown = screen();
  const int room = shown ? shown->availableGeometry().width() - 16 : 980;
  // 980 is the lower bound and the screen less 16 pixels the upper one, with the lower bound
  // winning. On a screen 1280 wide room is 1264, so a ribbon of 1300 gives a window of 1264; on
  // one 900 wide room is 884 and the window still gets 980.
  resize(std::max(980, std::min(RibPageControl->minimumSizeHint().width() + 8, room)), 760);
}

TGTImpForm::~TGTImpForm() {
  // The options go into the window's entry before the base form stores it.
  TakeOptionsFromActions();
  WriteImpFormOpties(FormDataBuf, Opties, FormaatSlot);
  // currentIndex is -1 for a tab widget without pages, which would wrap to 255 in the unsigned
  // byte; the max turns it into page 0. FormShow reads the value back and limits it to the pages
  // there are.
  book_.Opties.GirotelImpRibbonTabSel = static_cast<uint8_t>(std::max(0, RibPageControl->currentIndex()));
}

void TGTImpForm::BuildRibbon(QWidget* parent) {
  RibPageControl = Named<QTabWidget>(parent, "RibPageControl");
  RibPageControl->setFixedHeight(92);
  // Adds a page and returns its row for the buttons. The order of the calls fixes the page
  // numbers, 0 for the files, 1 for booking and 2 for the settings, and the file and folder panels
  // look their page up by number. A new page therefore belongs at the end.
  const auto page = [&](const char* title) {
    auto* w = new QWidget(RibPageControl);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(4, 2, 4, 2);
    RibPageControl->addTab(w, title);
    return l;
  };
  const auto action = [this](const char* name, const QString& caption, bool checkable = false) {
    return detail::FormAction(this, name, caption, checkable);
  };

  // "Importbestand": the user filters, then the file panel's bank box, choice of formats and
  // file commands.
  QHBoxLayout* file = page("Importbestand");
  BuildFilterCommands(file);
  file->addStretch();

  // "Importeren": the booking commands and the options menu.
  QHBoxLayout* imp = page("Importeren");
  BookingPage = RibPageControl->count() - 1;
  TImpBooking::TLinks booking;
  // Runs ahead of a booking: what stands in the window goes into the session first, so that the
  // booking uses it, and the user's edits are kept in editsBefore_ for the After link to put back.
  booking.Before = [this]() {
    SessionFromWindow();
    Imp.GeenNieuwe = GeenNieuwe;
    editsBefore_ = Imp.UserEdits();
  };
  // Takes the flag back from the session before UpdateFields refreshes the window. That refresh
  // replaces what was typed, which is why the edits are restored after it and not before. After
  // booking several lines nothing is restored, since the edits belong to a single line.
  booking.After = [this](bool oneLine) {
    GeenNieuwe = Imp.GeenNieuwe;
    UpdateFields(mvStay, false);
    // A line the user left unbooked by an answer ("Nee" to shortening its description, say)
    // shows what the user typed in it, not the file's text again.
    if (oneLine && ctx.CurIndex >= 0 && LineState(ctx.CurIndex) != TImportLineState::Imported) {
      Imp.ApplyEdits(editsBefore_);
      ShowSessionLine();
    }
  };
  Booking = new TImpBooking(Imp, ctx, Calls, this, imp, booking);

  auto* optionsMenu = Named<QMenu>(this, "ImportOptiesMenu");
  DubbeleSpatiesAction = action("DubbeleSpaties", "Dubbele spaties in omschrijvingen verwijderen", true);
  AlleenNieuweAction = action("AlleenNieuwe", "Alleen nieuwe overschrijvingen importeren", true);
  DubbeleNietAction = action("DubbeleNietImporteren", "Vermoedelijk dubbele overschrijvingen niet importeren", true);
  AutoBronAction = action("AutoBronherkenning", "Automatische bronherkenning", true);
  ScoreModeAction = action("ScoreMode", "Automatische bronherkenning Score mode", true);
  VergelijkingAction = action("OmschrijvingVergelijking", "Omschrijving vergelijking gebruiken", true);
  SEPAVeldenAction = action("SEPAVelden", "SEPA velden importeren", true);
  AutoFormHeight = action("AutoFormHeight", "Automatische vensterhoogte", true);
  CarriageReturnAction = action("CarriageReturn", "Carriage Return tekens in omschrijving", true);
  AutoToekOsAction = action("AutoToekOs", "Automatisch toekomstige overschrijving uitvoeren", true);
  OpmerkingPaneelAction = action("OpmerkingPaneel", "Opmerkingpaneel altijd weergeven", true);
  for (QAction* a : {DubbeleSpatiesAction, AlleenNieuweAction, DubbeleNietAction, AutoBronAction, ScoreModeAction,
                     VergelijkingAction, SEPAVeldenAction, CarriageReturnAction, AutoToekOsAction,
                     OpmerkingPaneelAction, AutoFormHeight})
    optionsMenu->addAction(a);
  QAction* opties = action("ImportOpties", "Importeer\nopties");
  opties->setMenu(optionsMenu);
  QToolButton* optiesButton = detail::RibbonButton(imp, opties);
  // The action carries a menu and has no handler of its own, so a click on the button has to open
  // the menu at once.
  optiesButton->setPopupMode(QToolButton::InstantPopup);
  imp->addStretch();

  // These handlers hang on triggered, which Qt sends for a user's click or a call of trigger() but
  // not for setChecked. ApplyOptionsToActions can thus set the ticks without starting a refresh.
  // GeenNieuwe is cleared because it was found under the previous setting and would keep the
  // booking commands disabled.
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
    // Both options refine the automatic recognition, so they are greyed while it is off. Their
    // ticks stay as they were and are still stored with the other options.
    ScoreModeAction->setEnabled(Opties.AutoBronherkenning);
    VergelijkingAction->setEnabled(Opties.AutoBronherkenning);
    Recognition->ShowStatus();
    UpdateFields(mvStay, false);
  });
  connect(SEPAVeldenAction, &QAction::triggered, this, [this]() {
    // Puts the new tick into Opties and into ctx, because SEPAVeldenExecute works on ctx. The
    // callback it receives fits the window's height first and then reads the file again, since the
    // lines were read under the old setting; without a file name there is nothing to reread.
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
  StandaardBronnenWijzigen = action("StandaardBronnenWijzigen", "Standaard\nbronnen");
  detail::RibbonButton(settings, StandaardBronnenWijzigen);
  connect(StandaardBronnenWijzigen, &QAction::triggered, this, [this]() { StandaardBronnenWijzigenExecute(); });
  settings->addStretch();

  // The pages hold more buttons than a small screen is wide: there the ribbon scrolls sideways
  // instead of making the whole window wider than the screen.
  RibScroller = Named<QScrollArea>(parent, "RibScroller");
  RibScroller->setFrameShape(QFrame::NoFrame);
  RibScroller->setWidgetResizable(true);
  RibScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RibScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  RibScroller->setWidget(RibPageControl);
  // Leaves room for the horizontal scroll bar beforehand. The vertical one is switched off, so a
  // scroll bar appearing inside the ribbon's own 92 pixels would cover the bottom of the buttons
  // with no way to reach them.
  RibScroller->setFixedHeight(RibPageControl->height() + RibScroller->horizontalScrollBar()->sizeHint().height());
  ClientLayout()->addWidget(RibScroller);
}

void TGTImpForm::BuildDetailPanel(QWidget* parent) {
  DetailPanel = Named<QWidget>(parent, "DetailPanel");
  auto* row = new QHBoxLayout(DetailPanel);
  row->setContentsMargins(0, 0, 0, 0);

  // The line panel knows nothing of the window and reports through these links. They capture this
  // and look up Line, Labels and the other parts when they run, so parts that are built later can
  // be used in them.
  TImpLinePanel::TLinks line;
  line.BronLijst = [this](int bron, const std::string& word) { ShowBronLijst(bron, word); };
  line.NaarBronChanged = [this]() { UpdateEditorActions(); };
  line.Edited = [this]() {
    // The typed text has to be in the session before the balance and the length are shown again.
    SessionFromWindow();
    Line->ShowSaldoAndLength();
  };
  line.Selected = [this](const std::string& text) { Labels->GeselecteerdeTekst = text; };
  line.BronLabel = [this](bool van, Qt::MouseButton b) { BronLabelClick(van, b); };
  line.RelatieLabel = [this](Qt::MouseButton b) { RelatieLabelClick(b); };
  line.NaamLabel = [this]() { GeimporteerdeRelatieClick(); };
  line.HeightChanged = [this]() { UpdateFormHeight(); };
  Line = new TImpLinePanel(book_, session_, ctx, Imp, Opties, Calls, this, DetailPanel, parent, line);
  row->addWidget(Line->Fields, 0);

  // The tabs beside the fields.
  ImpPageControl = Named<QTabWidget>(DetailPanel, "ImpPageControl");
  TImpFilePanel::TLinks file;
  file.Choose = [this](int slot) {
    // Slot 0 stands for automatic detection, and before is the choice in force until now, so it
    // must be worked out ahead of the two assignments. With format 5 in use, choosing 0 gives
    // before 5 and switches, while FormaatSlot stays 5 as the last real format. Choosing 0 once
    // more gives 0 against 0 and does nothing, unless no switch has been completed yet.
    const int before = Opties.AutoFormaat ? 0 : FormaatSlot;
    Opties.AutoFormaat = slot == 0;
    if (slot > 0) FormaatSlot = slot;
    if (slot != before || !SwitchedOnce) SwitchBank(slot);
  };
  file.Open = [this](const std::string& name) {
    if (Opties.AutoFormaat) {
      // With automatic detection the format is not known until the file has been looked at, so the
      // name is left in ctx and the switch to slot 0 deals with it. With a fixed format the file
      // can be read straight away.
      ctx.PendingFileName = name;
      SwitchBank(0);
    } else {
      ReadImportFile(name);
    }
  };
  File = new TImpFilePanel(book_, session_, ctx, Opties, FormaatSlot, Run, this, detail::RibbonPage(RibPageControl, 0),
                           ImpPageControl, file);
  TImpRecognitionPanel::TBoxLinks boxes;
  boxes.Read = [this]() { return Line->Boxes(); };
  // The recognition panel reaches the source boxes through these two links instead of knowing the
  // line panel. With bij set the box for the Van source is filled, otherwise the one for the Naar
  // source; the other box keeps its choice.
  boxes.Take = [this](const TImportBronBoxes& b, bool bij) { Line->SelectBron(bij, bij ? b.VanBron : b.NaarBron); };
  Recognition = new TImpRecognitionPanel(book_, session_.Regional.UserFormatSettings, Opties, ctx, this,
                                         ImpPageControl, boxes);
  row->addWidget(ImpPageControl, 1);
  ClientLayout()->addWidget(DetailPanel, 1);
  // These panels stand below the detail panel in the window's own layout, so UpdateFormHeight has
  // to add their height separately.
  for (QWidget* w : {Line->SepaPanel, Line->AOSPanel, Line->OpmPanel}) ClientLayout()->addWidget(w);
}

void TGTImpForm::BuildBarPanel(QWidget* parent) {
  BarPanel = Named<QWidget>(parent, "BarPanel");
  auto* v = new QVBoxLayout(BarPanel);
  v->setContentsMargins(2, 2, 2, 2);
  auto* barRow = new QHBoxLayout();
  // The buttons take no focus, so browsing with the mouse leaves the cursor in the field being
  // edited, and they are no automatic default buttons, so Enter does not press them.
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
  // The position in LegendShapes is the meaning of the colour: 0 not imported, 1 imported, 2
  // possibly double. SetLegendColours relies on the same order.
  for (int i = 0; i < 3; ++i) {
    LegendShapes[static_cast<std::size_t>(i)] = detail::Shape(BarPanel, names[i]);
    legend->addWidget(LegendShapes[static_cast<std::size_t>(i)]);
    auto* t = new QLabel(QString::fromUtf8(texts[i]), BarPanel);
    t->setObjectName(QString(names[i]) + "Text");
    legend->addWidget(t);
  }
  legend->addStretch();
  v->addLayout(legend);
  // The pointer is reused for the second row. The first row already belongs to the panel's layout,
  // so nothing is lost.
  legend = new QHBoxLayout();
  legend->addWidget(new QLabel("Status huidige overschrijving", BarPanel));
  StatusShape = detail::Shape(BarPanel, "StatusShape");
  legend->addWidget(StatusShape);
  StatusLab = Named<TElideLabel>(BarPanel, "StatusLab", "-");
  legend->addWidget(StatusLab, 1);
  ImpCodeLab = Named<QLabel>(BarPanel, "ImpCodeLab", "Overschrijving code: ");
  legend->addWidget(ImpCodeLab);
  ImportStateLab = Named<QLabel>(BarPanel, "ImportStateLab", "(Importeren: Ja)");
  legend->addWidget(ImportStateLab);
  auto* tip = Named<QPushButton>(BarPanel, "TipBut", "Tip");
  tip->setAutoDefault(false);
  tip->setFocusPolicy(Qt::NoFocus);
  connect(tip, &QPushButton::clicked, this, []() { ShowInformation(kTipText); });
  legend->addWidget(tip);
  v->addLayout(legend);
  ClientLayout()->addWidget(BarPanel);
}

// --- Options ------------------------------------------------------------------------------------

void TGTImpForm::ApplyOptionsToActions() {
  // The counterpart of TakeOptionsFromActions: an option added to one of them has to be added to
  // the other, or its tick is lost or overwritten. The ticks for the remark panel, future
  // transfers and carriage returns are missing here because FormShow sets them from the book's
  // options.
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
  File->ApplyOptions();
  Line->ApplyOptions();
  // ctx keeps its own copy of these two options for the engine, so both directions of the exchange
  // have to refresh it.
  ctx.SEPAVelden = Opties.SEPAVelden;
  ctx.DubbeleNietImporteren = Opties.DubbeleNietImporteren;
  SetLegendColours();
  Recognition->ShowStatus();
}

// Makes Opties follow what is ticked. The handlers of the options call it before they use Opties,
// as do SwitchBank and the destructor; code that reads Opties right after a click without it would
// see the old value.
void TGTImpForm::TakeOptionsFromActions() {
  Opties.AutoBronherkenning = AutoBronAction->isChecked();
  Opties.ScoreMode = ScoreModeAction->isChecked();
  Opties.OmschrijvingVergelijking = VergelijkingAction->isChecked();
  Opties.DubbeleSpaties = DubbeleSpatiesAction->isChecked();
  Opties.AlleenNieuwe = AlleenNieuweAction->isChecked();
  Opties.DubbeleNietImporteren = DubbeleNietAction->isChecked();
  Opties.SEPAVelden = SEPAVeldenAction->isChecked();
  Opties.AutoFormHeight = AutoFormHeight->isChecked();
  File->TakeOptions();
  Line->TakeOptions();
  ctx.SEPAVelden = Opties.SEPAVelden;
  ctx.DubbeleNietImporteren = Opties.DubbeleNietImporteren;
}

void TGTImpForm::SetLegendColours() {
  detail::FillShape(LegendShapes[0], Opties.KleurNietGeimporteerd);
  detail::FillShape(LegendShapes[1], Opties.KleurGeimporteerd);
  detail::FillShape(LegendShapes[2], Opties.KleurDubbel);
}

// --- Showing and closing --------------------------------------------------------------------------

void TGTImpForm::FormShow() {
  TKZStandaardForm::FormShow();
  // -1 means that no lines have been read; the checks in this window treat 0 and higher as having
  // lines.
  ctx.ImportRecCount = -1;
  Opties = ReadImpFormOpties(FormDataBuf);
  // A positive start format is used as it is, 0 falls back to slot 1 with the stored choice for
  // automatic detection, and a negative one forces detection on. So 7 gives slot 7 and a known
  // format, while -1 gives slot 1, detection on and an unknown format. An id the session does not
  // accept is handled like -1.
  FormaatSlot = startFormat_;
  if (startFormat_ < 0) Opties.AutoFormaat = true;
  if (FormaatSlot <= 0) FormaatSlot = 1;
  FormatKnown = startFormat_ > 0;
  if (!ValidFormatId(session_, FormaatSlot)) {
    FormaatSlot = 1;
    FormatKnown = false;
    Opties.AutoFormaat = true;
  }
  // Has to follow the corrections above, because it copies Opties into the controls; done earlier,
  // they would show the stored choice and the next TakeOptionsFromActions would bring it back.
  ApplyOptionsToActions();
  Line->ShowOpmPanel(book_.Opties.ImporterenOpmerkingVeld);
  OpmerkingPaneelAction->setChecked(book_.Opties.ImporterenOpmerkingVeld);
  AutoToekOsAction->setChecked(book_.Opties.AutoToekOs);
  CarriageReturnAction->setChecked(book_.Opties.ImportUseCr);
  UpdateEditorActions();
  Line->Jaar = 0;
  Line->SetBronListsYear(session_.CurBoekjaar);
  File->FillBankCB();
  Line->FillRelatieBox();
  // The page it was closed on; the booking commands only once there are lines to book.
  const int page = std::min<int>(book_.Opties.GirotelImpRibbonTabSel, RibPageControl->count() - 1);
  // The count was set to -1 at the start of this method, so a stored booking page opens as the
  // files page. LinesRead moves on to the booking page once a file has given lines.
  RibPageControl->setCurrentIndex(page == BookingPage && ctx.ImportRecCount < 0 ? FilesPage : page);
  UpdateFormHeight();
  ctx.PendingFileName = startFile_;
  // The format is switched (and a handed-over file read) once the window stands on the screen,
  // so that the questions of the reading have a window to stand on.
  Folder->ShowSettings();
  // With the import folder in use its new files are read instead, when there are any.
  QTimer::singleShot(0, this, [this]() {
    // AutoImportNewFiles returns false when it had nothing to read, and then the normal start
    // follows. The timer is tied to the window, so it does not fire if the window is gone by then.
    if (!(book_.Opties.CheckImportFolder && AutoImportNewFiles())) SwitchBank(Opties.AutoFormaat ? 0 : FormaatSlot);
  });
}

void TGTImpForm::closeEvent(QCloseEvent* event) {
  // Puts the state back to nothing loaded before the base form handles the closing.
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

bool TGTImpForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* w = qobject_cast<QWidget*>(watched);
    // Qt offers a key to the focused widget and then to its parents as long as nobody accepts it,
    // so a filter can see one key press several times. Comparing with the first receiver makes the
    // booking run once. When the focus is in no widget of this window, the window itself counts as
    // the first receiver.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != this) first = this;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods != Qt::NoModifier && w == first) {
      FormKeyDown(key);
      // Returning true swallows the key: Ctrl+Enter in a text field books and does not reach the
      // field as well.
      return true;
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

void TGTImpForm::FormKeyDown(QKeyEvent* event) {
  TKZStandaardForm::FormKeyDown(event);
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Keys obey the same state as the buttons: a greyed booking command cannot be started from the
  // keyboard.
  const auto run = [](QAction* a) {
    if (a && a->isEnabled()) a->trigger();
  };
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The modifiers are compared as a whole, so a combination not listed, such as
      // Ctrl+Shift+Enter, does nothing.
      if (mods == Qt::ShiftModifier) run(Booking->Importeer1);
      else if (mods == Qt::AltModifier) run(Booking->Importeer1MetOSScherm);
      else if (mods == Qt::ControlModifier) run(Booking->AlleImporteren);
      else if (mods == (Qt::ControlModifier | Qt::AltModifier)) run(Booking->ImpAllWithOSScreen);
      break;
    case Qt::Key_Delete:
      if (mods == Qt::ShiftModifier) run(Booking->NietImporteren);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!Line->FocusInBoxes()) UpdateFields(event->key() == Qt::Key_PageUp ? mvPrev : mvNext);
      break;
    case Qt::Key_Home:
    case Qt::Key_End: {
      // In the memo Home and End move the cursor, with or without Shift. In the other boxes they
      // do so without Shift, while Shift+End there goes to the last line. With the focus elsewhere
      // both keys browse directly.
      if (Line->FocusInMemo() || (Line->FocusInBoxes() && mods != Qt::ShiftModifier)) break;
      UpdateFields(event->key() == Qt::Key_Home ? mvFirst : mvLast);
      break;
    }
    default: break;
  }
}

// --- Format and file ----------------------------------------------------------------------------

void TGTImpForm::SwitchBank(int slot) {
  // The switch runs from button and timer handlers, and an exception must not pass through Qt's
  // event loop. It is reported with the slot and file name; the steps done before it, such as
  // clearing the line panel, stay done.
  try {
    TakeOptionsFromActions();
    ctx.Automatisch = Opties.AutoFormaat;
    File->ShowFormat(slot);
    Line->Clear();
    BestandGeladen = false;
    ShowingFileList = false;  // one statement file again, no longer the import folder's list
    // The qualifier is needed because the member of the same name hides the engine's function.
    // ctx.Automatisch has to be set by now, and afterwards ctx tells which format was settled on
    // and whether a file was read.
    kv::SwitchBank(ctx, Opties.AutoFormaat ? 0 : slot);
    Imp.BookChanged();
    SwitchedOnce = true;
    // A format found by detection becomes the current slot. When none was found FormaatSlot keeps
    // its earlier value, so the rest of the window still has a format to work with.
    if (ctx.FormatId > 0) {
      FormaatSlot = ctx.FormatId;
      FormatKnown = true;
    }
    Line->SetFormatControls(ctx.FormatId);
    BestandGeladen = ctx.FileRead;
    // Starts as true when no file was read or it held no lines, which keeps the booking commands
    // disabled in UpdateImportActions below.
    GeenNieuwe = !(ctx.FileRead && ctx.ImportRecCount >= 0);
    if (BestandGeladen) UpdateFields(mvFirst);
    else {
      File->ShowFileInfo();
      PGB2->update();
    }
    UpdateFormHeight();
    UpdateImportActions(false);
    if (BestandGeladen) LinesRead();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "SwitchBank", e.what(), "", std::to_string(slot) + " " + ctx.FileName);
  }
}

void TGTImpForm::UpdateImportActions(bool force) {
  // force overrules GeenNieuwe but not the need for lines: without any lines the commands stay
  // disabled in both cases.
  Booking->ShowEnabled(ctx.ImportRecCount >= 0 && (force || !GeenNieuwe));
}

void TGTImpForm::LinesRead() {
  // Moves on from the files page and from no other, so a user who is looking at the settings is
  // not pulled away.
  if (ctx.ImportRecCount >= 0 && RibPageControl->currentIndex() == FilesPage) RibPageControl->setCurrentIndex(BookingPage);
}

void TGTImpForm::UpdateFormHeight() {
  const WBankFormat* f = ctx.Format(FormaatSlot);
  // The SEPA panel needs both a format that has such fields and the option; an unknown format
  // gives null and hides it. This comes before the height is added up, because PanelsHeight should
  // count the panel as it is now.
  Line->ShowSepa(f && f->MetSepa && Opties.SEPAVelden);
  if (!Opties.AutoFormHeight) {
    ClientLayout()->setStretchFactor(DetailPanel, 1);
    return;
  }
  DetailPanel->setFixedHeight(430);
  // Adds up the parts from top to bottom. With a ribbon of 107, a bar of 100 and 60 for the lower
  // panels the window becomes 107 + 430 + 100 + 16 + 60 = 713 high; the width is left alone.
  const int h = RibScroller->height() + DetailPanel->height() + BarPanel->sizeHint().height() + 16 +
                Line->PanelsHeight(ClientLayout()->spacing());
  resize(width(), h);
}

void TGTImpForm::ReadImportFile(const std::string& fileName) {
  // Reads with the format already in ctx, unlike SwitchBank, which settles the format first. The
  // old line is cleared before the reading, and BookChanged comes before UpdateFields so that the
  // first line is shown from a refreshed session.
  Line->Clear();
  ShowingFileList = false;
  LoadImportFile(ctx, fileName);
  Imp.BookChanged();
  BestandGeladen = ctx.FileRead;
  GeenNieuwe = !(ctx.FileRead && ctx.ImportRecCount >= 0);
  UpdateFields(mvFirst);
  UpdateImportActions(false);
  LinesRead();
}

void TGTImpForm::ReloadImportFile() {
  // A name without a slash is taken to lie in the standard data folder. The two are joined without
  // a separator, so StdData has to end in a slash: "/data/" and "MUT.TXT" give "/data/MUT.TXT".
  if (!ctx.FileName.empty())
    ReadImportFile(ctx.FileName.find('/') == std::string::npos ? ctx.Folders.StdData + ctx.FileName : ctx.FileName);
}

void TGTImpForm::ShowBronLijst(int bron, const std::string& word) {
  // Sources are numbered from 1, so anything lower means that the box has no choice. word is the
  // first half of the box's name in the message.
  if (bron < 1) {
    ShowWarning("Geen bron geselecteerd in de " + word + "Bron dropdown box!");
    return;
  }
  // The question comes up when the list reports a change. The marks for double transfers were made
  // against the book as it was when the file was read, so they can be outdated until it is read
  // again.
  if (Calls.ShowBronLijst(bron) &&
      AskConfirmation("U heeft mogelijk overschrijvingen gewijzigd in de overschrijvingenlijst.\r Hierdoor is het "
                      "mogelijk dat dubbele overschrijvingen herkenning niet meer klopt.\r\r Wilt u het importbestand "
                      "opnieuw laden?"))
    ReloadImportFile();
}

void TGTImpForm::StandaardBronnenWijzigenExecute() {
  TStdImpBronsValues v;
  v.BankRek = book_.Opties.DefaultBankRekImportBron;
  v.VanBron = book_.Opties.DefaultVanBronImportBron;
  v.NaarBron = book_.Opties.DefaultNaarBronImportBron;
  v.Formaat = 0;
  // Looks for the source tied to this format, counting down, so the highest number wins: with
  // sources 3 and 8 both set to it, Formaat becomes 8. Without a match it stays 0.
  for (int b = book_.Bronnen.Count(); b >= 1 && FormaatSlot > 0; --b)
    if (book_.Bronnen[b].StandaardImportBron == FormaatSlot) {
      v.Formaat = b;
      break;
    }
  const std::string name = ValidFormatId(session_, FormaatSlot) ? session_.BankFormats[FormaatSlot].Weergavenaam : "";
  TStdImpBronsForm dlg(book_, session_, v, name, this);
  dlg.exec();
  // Storing comes first, then the session is told that the book changed, and last the current line
  // is shown again, so that it picks up the new standard sources.
  StoreStdImpBronnen(book_, dlg.Values(), FormaatSlot);
  Imp.BookChanged();
  UpdateFields(mvStay, false);
}

// --- The entry point ----------------------------------------------------------------------------

int ShowImportForm(Book& book, Session& session, const TImportFolders& folders, int formatId,
                   const std::string& fileName, QWidget* owner, TImpFormCalls& calls, const TImportRunLinks& run) {
  // The form keeps a reference to calls, which therefore has to live until this function returns.
  // The result is worked out while the form still exists; its destructor then stores the options.
  // -1 tells the caller that the window ended on the import folder's list and not on one statement
  // file.
  TGTImpForm form(book, session, folders, formatId, fileName, owner, &calls, run);
  form.exec();
  return form.ShowingFileList ? -1 : form.ResultFormatId();
}

}  // namespace kv
