/*
 * Shows one book year as a sheet: year tabs above, a scrolling picture with button widgets on it,
 * sub-page tabs below. A change of year settles the session's year and sub-page, then makes an
 * empty picture, then the buttons, then the arrows; the arrows come last because they are painted
 * into the picture between buttons already placed and visible. The rules sit largely in free
 * functions of namespace kv that get the book, the session and State, while the methods here put
 * the outcome on the Qt widgets. Reported changes are collected first; ChangesDone refreshes
 * figures at once and leaves rebuilding to the event loop. Button numbers start at 1, so slot 0 of
 * the button list holds null.
 */
#include "ui/mainwindow/TWerkblad.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVLargeBlocks.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "engine/mainwindow/KZMainView.h"
#include "engine/mainwindow/KZVerbindingen.h"
#include "ui/mainwindow/TBMPNFform.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVFolders.h"
#include "ui/tools/bookyears/TNewYearForm.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/subpages/TWijzigSubPags.h"

namespace kv {

namespace {

// Where a button stands on the worksheet picture.
TRect PlaceOf(const QWidget& b) { return {b.x(), b.y(), b.x() + b.width(), b.y() + b.height()}; }

// The worksheet's picture of `w` by `h` pixels (RGB32, not filled). From kLargeBlockBytes on (the
// default sheet of 1800 by 1000 pixels holds 7 MB) its pixels lie on large pages of their own
// (engine/platform/KVLargeBlocks.h): the fill that follows faults once per large page instead of
// once per small one, on a virtual machine some 1,800 faults fewer at every opening. The picture
// frees the block when its last copy goes.
QImage NewSheetPicture(int w, int h) {
  // RGB32 takes four bytes a pixel: a sheet 1800 wide has lines of 7200 bytes. The width is
  // widened before the multiplication, so the product is not formed in int.
  const qsizetype line = static_cast<qsizetype>(w) * 4;
  const std::size_t bytes = static_cast<std::size_t>(line) * static_cast<std::size_t>(h);
  // When no block can be mapped, control falls through to the ordinary QImage below, so large
  // pages are a gain and not a condition.
  if (bytes >= kLargeBlockBytes)
    if (void* block = MapLargeBlock(bytes)) {
      // Qt hands the cleanup function a single pointer, while FreeLargeBlock needs both the
      // address and the length; this little record carries the two and is deleted with the block.
      struct TBlock {
        void* block;
        std::size_t bytes;
      };
      return QImage(
          static_cast<uchar*>(block), w, h, line, QImage::Format_RGB32,
          [](void* info) {
            auto* b = static_cast<TBlock*>(info);
            FreeLargeBlock(b->block, b->bytes);
            delete b;
          },
          new TBlock{block, bytes});
    }
  return QImage(w, h, QImage::Format_RGB32);
}

}  // namespace

TWerkbladPaintBox::TWerkbladPaintBox(QWidget* parent) : QWidget(parent) {}

// Keeps the task until the widget has painted once more. The update() asks for that paint even
// when nothing on the sheet changed; without it the task could wait for a paint that does not
// come.
void TWerkbladPaintBox::AfterNextPaint(std::function<void()> task) {
  afterPaint_.push_back(std::move(task));
  update();
}

void TWerkbladPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!Picture.isNull()) p.drawImage(0, 0, Picture);
  // One timer serves the whole batch: further paints before it fires find the flag set and do not
  // queue another.
  if (afterPaint_.empty() || afterPaintQueued_) return;
  afterPaintQueued_ = true;
  // The tasks run from the event loop and not here, because a painter is still open on this
  // widget. With `this` as context, Qt drops the call if the widget is gone by then.
  QTimer::singleShot(0, this, [this]() { RunTasksAfterPaint(); });
}

void TWerkbladPaintBox::RunTasksAfterPaint() {
  // Cleared before the tasks run, so that a paint during one of them can queue the next batch.
  afterPaintQueued_ = false;
  std::vector<std::function<void()>> tasks;
  // The swap empties the member first. A task that calls AfterNextPaint then adds to the new list,
  // not to the vector being walked, and its addition waits for the next paint.
  tasks.swap(afterPaint_);
  for (std::function<void()>& task : tasks) task();
}

TWerkblad::TWerkblad(Book& book, Session& session, const TKVRunSettings& run, TRenteHistories* rentes,
                     const TKVFolders& folders, QWidget* parent, TWerkbladLinks links)
    : QWidget(parent),
      Rentes(rentes),
      WerkbladButtons(1, nullptr),
      links_(std::move(links)),
      book_(book),
      session_(session),
      tables_(book.Tables),
      run_(run),
      folders_(folders),
      pictureFolder_(folders.PictureFolder) {
  MFTabs = new QTabBar(this);
  MFTabs->setObjectName("MFTabs");
  MFTabs->setExpanding(false);
  SubPagTabs = new QTabBar(this);
  SubPagTabs->setObjectName("SubPagTabs");
  SubPagTabs->setExpanding(false);
  SubPagTabs->setShape(QTabBar::RoundedSouth);
  MFScrollBox = new QScrollArea(this);
  MFScrollBox->setObjectName("MFScrollBox");
  // The sheet keeps the size SizeWerkblad gives it, and the scroll area shows scroll bars where it
  // does not fit.
  MFScrollBox->setWidgetResizable(false);
  // Made without a parent, because setWidget below hands ownership to the scroll area.
  MFPaintbox = new TWerkbladPaintBox;
  MFPaintbox->setObjectName("MFPaintbox");
  MFScrollBox->setWidget(MFPaintbox);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(MFTabs);
  layout->addWidget(MFScrollBox, 1);
  layout->addWidget(SubPagTabs);

  // Both tab rows report changes made by code as well as by the user. Methods that set tabs
  // themselves therefore block the signals, or these handlers would run in the middle of their
  // work.
  connect(MFTabs, &QTabBar::currentChanged, this, &TWerkblad::MFTabsChange);
  connect(SubPagTabs, &QTabBar::currentChanged, this, &TWerkblad::SubPagTabsChange);
  SubPagTabs->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SubPagTabs, &QTabBar::customContextMenuRequested, this, [this] { ShowSubPagesDialog(); });
  // A right click on the year tabs opens the book-years window on its first page.
  MFTabs->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(MFTabs, &QTabBar::customContextMenuRequested, this, [this] { ShowBoekjarenWindow(0); });
}

void TWerkblad::ShowBoekjarenWindow(int page) { ShowBoekjaren(book_, session_, page, *this, this); }

TWerkblad::~TWerkblad() {
  // A modal window still being waited for can outlive the worksheet, so it must not keep this
  // object as its filter.
  if (waitingFor_) waitingFor_->removeEventFilter(this);
}

// Numbers outside 1 to ButtonCount give null, so a search result can be passed straight in and the
// pointer tested afterwards, as ButtonOfBron and EndButton do.
TKasvoloButton* TWerkblad::Button(int listIndex) const {
  return listIndex >= 1 && listIndex <= ButtonCount() ? WerkbladButtons[static_cast<std::size_t>(listIndex)] : nullptr;
}

TKasvoloButton* TWerkblad::ButtonOfBron(int bron) const { return Button(State.ButtonOf(bron)); }

std::vector<const TWerkbladButtonFields*> TWerkblad::FieldsList() const {
  // The leading null keeps positions equal to list numbers: entry 3 is Button(3).
  std::vector<const TWerkbladButtonFields*> list(1, nullptr);
  for (int i = 1; i <= ButtonCount(); ++i) list.push_back(Button(i));
  return list;
}

TYearButtonStyle TWerkblad::YearStyle() const { return YearButtonStyleOf(tables_, session_.CurBoekjaar); }

// --- Book years and sub-pages ------------------------------------------------------------------

void TWerkblad::BookOpened() {
  // LoadButtonBitmap may have moved this folder and switched the pictures off while an earlier
  // book was shown; a newly opened book starts from the configured folder with pictures on.
  pictureFolder_ = folders_.PictureFolder;
  State.AllBitmapsOff = false;
  // Comes first because it settles CurBoekjaar, which the steps below read for the sheet size, the
  // buttons and the arrows.
  InitYearTabs();
  SizeWerkblad();
  MaakJaarButtons(session_.CurBoekjaar);
  DrawVerbindingen(session_.CurBoekjaar);
  UpdateStatusBar();
}

// The lock on the last closed year's tab, drawn: a padlock's shackle and body in the text's
// colour, so it shows in the light and the dark styles alike.
QIcon TWerkblad::LockIcon(QSize size) const {
  const qreal dpr = devicePixelRatioF();
  // The pixmap is made in device pixels but drawn in logical ones: an icon of 16 by 16 at a ratio
  // of 2 gets 32 by 32 pixels, and the coordinates below still run to 16.
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = palette().color(QPalette::WindowText);
  const qreal w = size.width(), h = size.height();
  const QRectF body(w * 0.15, h * 0.45, w * 0.7, h * 0.5);
  // An eighth of the width, but at least 1.5: 16 wide gives a pen of 2, and below 12 the minimum
  // takes over.
  QPen pen(ink, std::max(1.5, w / 8.0));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF shackle(w * 0.28, h * 0.08, w * 0.44, h * 0.6);
  // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so this is
  // the upper half of the ellipse. At 16 by 16 it ends at y 6.08, and the two lines carry the legs
  // on to the body's top at 7.2.
  p.drawArc(shackle, 0, 180 * 16);
  p.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), body.top()));
  p.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), body.top()));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRoundedRect(body, w * 0.08, w * 0.08);
  // The keyhole in the background's colour.
  p.setBrush(palette().color(QPalette::Window));
  p.drawEllipse(QPointF(body.center().x(), body.top() + body.height() * 0.4), w * 0.07, w * 0.07);
  p.end();
  return QIcon(pm);
}

void TWerkblad::InitYearTabs() {
  CalcFirstLastYear(book_, session_.SelBoekjaar);
  // A selected year outside the book's range gives way to the last one: with years 2019 to 2023, a
  // selection of 2025 shows 2023. The tab index is later computed from this year, so it must lie
  // within the range.
  session_.CurBoekjaar = session_.SelBoekjaar;
  if (session_.CurBoekjaar < book_.FirstBoekjaar || session_.CurBoekjaar > book_.LastBoekjaar)
    session_.CurBoekjaar = book_.LastBoekjaar;
  FillYearTabs();
  FillSubPagTabs(session_.CurBoekjaar, "");
}

void TWerkblad::FillYearTabs() {
  // Emptying and refilling the row moves its current tab several times; unblocked, MFTabsChange
  // would rebuild the worksheet for those passing positions.
  const QSignalBlocker block(MFTabs);
  while (MFTabs->count() > 0) MFTabs->removeTab(0);
  for (const std::string& caption : YearTabCaptions(book_, book_.Opties)) MFTabs->addTab(QStr(caption));
  const int locked = LockedYearTab(book_, book_.Opties);
  // An index outside the row, such as a negative one, leaves the tabs without a lock.
  if (locked >= 0 && locked < MFTabs->count()) MFTabs->setTabIcon(locked, LockIcon(MFTabs->iconSize()));
  // Tabs follow the years without gaps, so the index is the distance from the first year: 2021 in
  // a book from 2019 is tab 2. MFTabsChange does the reverse sum.
  MFTabs->setCurrentIndex(session_.CurBoekjaar - book_.FirstBoekjaar);
  // The tab rows take their height at once, not only when the event loop comes round.
  layout()->activate();
}

void TWerkblad::FillSubPagTabs(int year, const std::string& name) {
  // State.SubPagTabs is the model that the tab row copies. Tabs already there are renamed in
  // place: going from five pages to three drops two from the end and sets three captions.
  State.SubPagTabs = kv::FillSubPagTabs(book_, year, name, session_.DefaultSubPagina);
  const QSignalBlocker block(SubPagTabs);
  while (SubPagTabs->count() > State.SubPagTabs.Count()) SubPagTabs->removeTab(SubPagTabs->count() - 1);
  for (int i = 0; i < State.SubPagTabs.Count(); ++i) {
    const QString caption = QStr(State.SubPagTabs.Names[static_cast<std::size_t>(i)]);
    if (i < SubPagTabs->count())
      SubPagTabs->setTabText(i, caption);
    else
      SubPagTabs->addTab(caption);
  }
  // A tab's position and a sub-page's number are different things; TabOf turns the number into a
  // position and NumberAt does the reverse.
  SubPagTabs->setCurrentIndex(State.SubPagTabs.TabOf(session_.DefaultSubPagina));
  layout()->activate();
}

uint8_t TWerkblad::CheckSubPagNr(int nr) { return kv::CheckSubPagNr(State.SubPagTabs, nr); }

void TWerkblad::GotoSubPagina(int nr) {
  const int tab = State.SubPagTabs.TabOf(nr);
  // Page number 0, or a page that has no tab in this year, leaves everything as it is.
  if (nr == 0 || tab < 0) return;
  session_.DefaultSubPagina = static_cast<uint8_t>(nr);
  if (SubPagTabs->currentIndex() != tab) {
    // SubPagTabsChange calls this method, so an unblocked change of tab would come back here a
    // second time.
    const QSignalBlocker block(SubPagTabs);
    SubPagTabs->setCurrentIndex(tab);
  }
  // The order matters: the new picture wipes the arrows of the page being left, then this page's
  // buttons are shown, and then the arrows are drawn, since ShownRect passes over buttons that are
  // not visible.
  SizeWerkblad();
  ShowSubPagButtons();
  DrawVerbindingen(session_.CurBoekjaar);
}

void TWerkblad::ShowSubPagesDialog() {
  HideFloatingWindows();
  TWijzigSubPags dialog(this, book_, session_.CurBoekjaar);
  if (dialog.exec() != QDialog::Accepted) return;
  // The pages may have new names and places: the tabs follow them, keeping the page shown.
  const auto& names = book_.SubPagNames[static_cast<std::size_t>(YearSlot(session_.CurBoekjaar))];
  const int shownTab = SubPagTabs->currentIndex();
  // Takes the name that now stands at the shown tab's position, so a renamed page stays in view.
  // If the list no longer reaches that position, no name is asked for.
  const std::string shown =
      shownTab >= 0 && shownTab < dialog.List().Count() ? names[static_cast<std::size_t>(shownTab)] : "";
  FillSubPagTabs(session_.CurBoekjaar, shown);
  SizeWerkblad();
  MaakJaarButtons(session_.CurBoekjaar);
  DrawVerbindingen(session_.CurBoekjaar);
}

// The handler is called directly with the signal blocked, so it runs exactly once. Relying on the
// signal would miss the case where the tab is already current, for Qt reports only a real change.
void TWerkblad::ShowYear(int year) {
  FillYearTabs();
  const int index = year - book_.FirstBoekjaar;
  {
    const QSignalBlocker block(MFTabs);
    MFTabs->setCurrentIndex(index);
  }
  MFTabsChange(index);
}

int TWerkblad::AddBoekjaar(const TNieuwBoekjaar& keuze) {
  return kv::AddBoekjaar(book_, session_, keuze, [this](int year) { ShowYear(year); });
}

bool TWerkblad::DeleteBoekjaren(int first, int last) {
  return kv::DeleteBoekjaren(book_, session_, first, last, [this](int year) { ShowYear(year); });
}

void TWerkblad::MFTabsChange(int index) {
  // Qt reports -1 when the row has no current tab.
  if (index < 0) return;
  // The selections belong to the year being left and must not carry over to the next one.
  session_.SelVanBron = 0;
  session_.SelGroep = 0;
  session_.SelBelfonds = 0;
  session_.SelFormule = 0;
  // Looks up the name of the page shown so that the new year can open on its page of that name. It
  // must be read before CurBoekjaar changes below. Pages 1 to 10 lie at indexes 0 to 9.
  std::string wish;
  if (IsTableYear(session_.CurBoekjaar) && session_.DefaultSubPagina >= 1 && session_.DefaultSubPagina <= 10)
    wish = book_.SubPagNames[static_cast<std::size_t>(YearSlot(session_.CurBoekjaar))]
                            [static_cast<std::size_t>(session_.DefaultSubPagina - 1)];
  session_.CurBoekjaar = book_.FirstBoekjaar + index;
  FillSubPagTabs(session_.CurBoekjaar, wish);
  SizeWerkblad();
  MaakJaarButtons(session_.CurBoekjaar);
  DrawVerbindingen(session_.CurBoekjaar);
  UpdateStatusBar();
  owner_->BookYearShown();
}

void TWerkblad::SubPagTabsChange(int index) {
  const int nr = State.SubPagTabs.NumberAt(index);
  // A button being moved is carried to the page whose tab was chosen; the buttons moved together
  // come along to be placed there.
  TKasvoloButton* moving = ButtonSelectedForMoving(session_) ? Button(ButtonBeingMoved(session_, State)) : nullptr;
  // Set before the page changes, so that ShowSubPagButtons counts the button among those of the
  // new page.
  if (moving) moving->SubPagina = CheckSubPagNr(nr);
  GotoSubPagina(nr);
  // Buttons moved together still bear their old page number, so GotoSubPagina has just hidden
  // them; the loop below takes them out of update mode, shows them and puts them on top.
  std::vector<TKasvoloButton*> carried;
  if (moving) carried.push_back(moving);
  if (session_.AppState == asVerplaatsMeerdere && links_.ButtonsMovedTogether)
    for (int listIndex : links_.ButtonsMovedTogether())
      if (TKasvoloButton* b = Button(listIndex)) carried.push_back(b);
  for (TKasvoloButton* b : carried) {
    b->EndUpdate();
    b->show();
    b->raise();
  }
  // While a connection is being made or removed, a change of page drops the source picked first,
  // and the status bar is brought into line with that.
  if (session_.AppState == asNieuweVerbinding || session_.AppState == asVerwijderVerbinding) {
    session_.SelVanBron = 0;
    UpdateStatusBar();
  }
}

// --- The buttons -------------------------------------------------------------------------------

TKasvoloButton* TWerkblad::NextButtonSlot(int count, bool& reused) {
  // A slot that already holds a widget is handed out again and `reused` tells the caller so;
  // otherwise the list grows as far as needed and a new button is made.
  reused = count < static_cast<int>(WerkbladButtons.size()) && WerkbladButtons[static_cast<std::size_t>(count)];
  if (reused) return WerkbladButtons[static_cast<std::size_t>(count)];
  if (static_cast<int>(WerkbladButtons.size()) <= count) WerkbladButtons.resize(static_cast<std::size_t>(count) + 1);
  auto* b = new TKasvoloButton(MFPaintbox);
  // The handlers are wired here and not at each build, because a reused button keeps them.
  // Capturing `b` is sound as the handler is held by that same button.
  b->OnKasvoloMouseDown = [this](TKasvoloButton& button, TMouseKnop knop, TShiftKeys shift) {
    ButtonMouseDown(button, knop, shift);
  };
  b->OnButtonActivated = [this, b](int line) { ButtonDetails(*b, line); };
  // A new button takes the cursor last set through SetButtonsCursor, so it matches those already
  // on the sheet.
  if (links_.CursorOf) b->setCursor(links_.CursorOf(State.ButtonCursor));
  WerkbladButtons[static_cast<std::size_t>(count)] = b;
  return b;
}

// Builds in passes: fill slots 1 to count, delete the surplus widgets, measure, correct the
// places, then stack and show. Widgets are reused where possible: going from 12 buttons to 8
// refills eight and deletes four.
void TWerkblad::MaakJaarButtons(int year) {
  ++builds_;
  HideButtons();
  for (std::size_t i = 1; i < WerkbladButtons.size(); ++i)
    if (TKasvoloButton* b = WerkbladButtons[i]) {
      // Cleans the previous build's lines and pressed state off widgets about to be reused.
      b->ClearBronLines();
      b->SetDown(false);
      b->move(10, b->y());
    }
  MFScrollBox->horizontalScrollBar()->setValue(0);
  MFScrollBox->verticalScrollBar()->setValue(0);

  TWerkbladContext ctx{book_, session_, tables_, run_.PPIFactor, run_.MaxTestAmount, Rentes};
  const std::vector<TWerkbladButton> built = kv::MaakJaarButtons(ctx, State, year);
  // Entry 0 of the result is not a button, so 13 entries mean 12 buttons.
  const int count = static_cast<int>(built.size()) - 1;
  for (int i = 1; i <= count; ++i) {
    const TWerkbladButton& setup = built[static_cast<std::size_t>(i)];
    bool reused = false;
    TKasvoloButton* b = NextButtonSlot(i, reused);
    b->Apply(setup);
    b->SetPNGMarkers(buttonMarkersPng_);
    b->SetStayUpOnClick(true);
    // A negative Left means the setup brings no horizontal place. A reused button then stands at
    // 10 scaled pixels and a new one at 0. nearbyint rounds halves to even by default: a factor of
    // 1.5 gives 15, while 1.25 gives 12.5 and so 12.
    const int left = setup.Left >= 0 ? setup.Left
                                    : static_cast<int>(std::nearbyint((reused ? 10 : 0) * static_cast<double>(run_.PPIFactor)));
    b->move(left, setup.Top);
    // BitmapField gives the address of the picture number and not its value, so the user's answer
    // about a missing file can be written back.
    LoadButtonBitmap(BitmapField(book_, setup, year), *b);
  }
  // The buttons the year does not need.
  for (std::size_t i = static_cast<std::size_t>(count) + 1; i < WerkbladButtons.size(); ++i) delete WerkbladButtons[i];
  // Cuts off the slots whose widgets were just deleted, so that no dangling pointer stays in the
  // list.
  WerkbladButtons.resize(static_cast<std::size_t>(count) + 1);
  State.ButtonCount = count;

  // Every button is measured once, so that its place on the sheet can be checked.
  for (int i = 1; i <= count; ++i) Button(i)->EndUpdate();
  // The year is tested first because its slot is used as an index; a year outside the tables gets
  // an empty size.
  const TSize sheet = IsTableYear(year) ? ScaledSheetSize(tables_.YearSheetSizes[static_cast<std::size_t>(YearSlot(year))],
                                                          run_.PPIFactor)
                                        : TSize{};
  for (int i = 1; i <= count; ++i) {
    TKasvoloButton* b = Button(i);
    TRect place = PlaceOf(*b);
    // The check may alter `place`, and the button moves only when it reports true.
    if (CheckButtonOnSheet(b->Line1(), place, sheet)) b->move(place.Left, place.Top);
  }
  RestackButtons();
  // Comes last because measuring took the buttons of all pages out of update mode; this hides
  // those of the other pages again.
  ShowSubPagButtons();
}

TPlaatsGeometry TWerkblad::PlaatsGeometry() const {
  TPlaatsGeometry g;
  g.PPIFactor = run_.PPIFactor;
  if (IsTableYear(session_.CurBoekjaar))
    g.Sheet = tables_.YearSheetSizes[static_cast<std::size_t>(YearSlot(session_.CurBoekjaar))];
  return g;
}

// Seeks a spot for a button with regard to the part of the sheet now in view. Room counts as taken
// by page number, not by visibility, so it also works for a button whose page is not shown.
QPoint TWerkblad::FreeSpotFor(const TKasvoloButton& button, const std::vector<const TKasvoloButton*>& ignore) const {
  std::vector<TRect> taken;
  for (int i = 1; i <= ButtonCount(); ++i) {
    const TKasvoloButton* b = Button(i);
    if (b == &button || b->SubPagina != button.SubPagina || std::find(ignore.begin(), ignore.end(), b) != ignore.end())
      continue;
    taken.push_back(PlaceOf(*b));
  }
  // The viewport's corner in sheet coordinates is the scroll position: scrolled 300 to the right
  // and 200 down, the view starts at (300, 200).
  const QPoint shown = MFPaintbox->mapFrom(MFScrollBox->viewport(), QPoint(0, 0));
  const QSize view = MFScrollBox->viewport()->size();
  const TPoint p = FreeButtonSpot(taken, {button.width(), button.height()}, PlaatsGeometry(),
                                  {shown.x(), shown.y(), shown.x() + view.width(), shown.y() + view.height()});
  return {p.X, p.Y};
}

// Seeks the free spot nearest to where the button stands now, which suits a button just let go.
// Unlike FreeSpotFor it goes by isHidden, so buttons carried from another page and shown here
// count as taking room.
QPoint TWerkblad::DropSpotFor(const TKasvoloButton& button, const std::vector<const TKasvoloButton*>& ignore) const {
  std::vector<TRect> taken;
  for (int i = 1; i <= ButtonCount(); ++i) {
    const TKasvoloButton* b = Button(i);
    // The buttons of the other sub-pages are hidden.
    if (b == &button || b->isHidden() || std::find(ignore.begin(), ignore.end(), b) != ignore.end()) continue;
    taken.push_back(PlaceOf(*b));
  }
  const TPoint p = NearestFreeButtonSpot(taken, {button.width(), button.height()}, PlaatsGeometry(), {button.x(), button.y()});
  return {p.X, p.Y};
}

// Gives the year's unplaced buttons a spot one after another, leaving alone the one in `moving`. A
// null `moving` matches no button.
void TWerkblad::PutUnplacedOnFreeSpots(const TKasvoloButton* moving, bool store) {
  const int year = session_.CurBoekjaar;
  // Those still without a spot take no room yet: they stand wherever the build left them.
  std::vector<const TKasvoloButton*> waiting{moving};
  for (int i = 1; i <= ButtonCount(); ++i)
    if (ButtonNeverPlaced(book_, year, *Button(i))) waiting.push_back(Button(i));
  for (int i = 1; i <= ButtonCount(); ++i) {
    TKasvoloButton* b = Button(i);
    if (b == moving || !ButtonNeverPlaced(book_, year, *b)) continue;
    const QPoint spot = FreeSpotFor(*b, waiting);
    b->move(spot);
    // From here on this button takes room, so the next one cannot be given the same spot.
    std::erase(waiting, b);
    // Without `store` the button only moves on the screen and its place is not recorded in the
    // book.
    if (store) StoreButtonPlace(book_, year, *b, {spot.x(), spot.y()}, {b->width(), b->height()}, b->SubPagina, PlaatsGeometry());
  }
}

void TWerkblad::RestackButtons(const TKasvoloButton* moving) {
  std::vector<TRect> places;
  for (int i = 1; i <= ButtonCount(); ++i) {
    const TKasvoloButton* b = Button(i);
    places.push_back(PlaceOf(*b));
  }
  std::vector<TKasvoloButton*> wanted, onTop;
  for (const std::size_t k : StackingOrder(places)) {
    // The rectangles count from 0 and the buttons from 1: index 0 stands for button 1.
    TKasvoloButton* b = Button(static_cast<int>(k) + 1);
    // Temporarily opened buttons and the one being moved go above the rest, so that a neighbour
    // does not cover them.
    if (b == moving || (b->Expanded() && !b->AlwaysExpanded()))
      onTop.push_back(b);
    else
      wanted.push_back(b);
  }
  // The one following the mouse last of all.
  std::stable_partition(onTop.begin(), onTop.end(), [moving](const TKasvoloButton* b) { return b != moving; });
  wanted.insert(wanted.end(), onTop.begin(), onTop.end());
  // Raised from the first button out of its place on: a raise repaints the button, and mostly
  // the order is already right.
  std::vector<TKasvoloButton*> now;
  // Qt keeps child widgets in stacking order, lowest first, so this collects the present order of
  // the same buttons.
  for (QObject* child : MFPaintbox->children())
    if (auto* b = qobject_cast<TKasvoloButton*>(child); b && std::find(wanted.begin(), wanted.end(), b) != wanted.end())
      now.push_back(b);
  // With A B C D wanted and A C B D present, the first difference is at B; raising B, C and D in
  // turn gives the wanted order and leaves A untouched.
  const auto first = std::mismatch(wanted.begin(), wanted.end(), now.begin(), now.end()).first;
  for (auto it = first; it != wanted.end(); ++it) (*it)->raise();
}

void TWerkblad::LoadButtonBitmap(int32_t* bitmapNr, TKasvoloButton& button) {
  // A reused widget may still carry the picture of its earlier button, so it is cleared before any
  // early return.
  button.ClearBitmap();
  if (State.AllBitmapsOff || !bitmapNr) return;
  if (*bitmapNr > 0) {
    const std::string name = GetBitmapFileName(book_, *bitmapNr);
    if (!name.empty()) {
      std::string full = pictureFolder_ + name;
      // Asks again until a file loads or the user gives up; each round either leaves the loop or
      // sets a new path to try.
      while (!button.LoadBitmap(full)) {
        TBMPNFform dialog(QStr(full), this);
        if (dialog.exec() != mrOk) break;  // the picture stays away for this build
        if (dialog.AllesUitCB->isChecked()) {
          // Further buttons return early at the top, so the question is not repeated until
          // BookOpened switches pictures on again.
          State.AllBitmapsOff = true;
          break;
        }
        if (dialog.PermanentUitCB->isChecked()) {
          *bitmapNr = 0;
          break;
        }
        const QFileInfo chosen(dialog.FileNaamEd->text());
        *bitmapNr = FindOrAddBitmap(book_, StdStr(chosen.fileName()));
        // Later buttons look in the chosen folder too. The slash is added because folder and file
        // name are simply joined: "/pics" and "a.png" must become "/pics/a.png".
        if (dialog.StandaardDirCB->isChecked()) pictureFolder_ = StdStr(chosen.absolutePath()) + "/";
        full = StdStr(dialog.FileNaamEd->text());
      }
    }
  }
  // Read after the dialog, since the number may by now be another picture's, or 0.
  button.SetBMPTransparent(GetBitmapTransparent(book_, *bitmapNr) != 0);
}

void TWerkblad::ShowSubPagButtons() {
  for (int i = 1; i <= ButtonCount(); ++i) {
    TKasvoloButton* b = Button(i);
    // The calls here do not come in strict pairs: a button of another page gets BeginUpdate now
    // and again from HideButtons, with a single EndUpdate in the next build.
    if (b->SubPagina == session_.DefaultSubPagina) {
      b->EndUpdate();
      b->show();
    } else {
      b->hide();
      b->BeginUpdate();
    }
  }
}

void TWerkblad::HideButtons() {
  for (std::size_t i = 1; i < WerkbladButtons.size(); ++i)
    if (TKasvoloButton* b = WerkbladButtons[i]) {
      b->hide();
      b->BeginUpdate();
    }
}

void TWerkblad::FreeButtons() {
  for (std::size_t i = 1; i < WerkbladButtons.size(); ++i) delete WerkbladButtons[i];
  // Leaves the list with its null slot 0, the state the constructor starts from, so a later build
  // can begin at slot 1.
  WerkbladButtons.assign(1, nullptr);
  State.ButtonCount = 0;
}

void TWerkblad::SetButtonsStayUp(bool value) {
  for (int i = 1; i <= ButtonCount(); ++i) Button(i)->SetStayUpOnClick(value);
}

void TWerkblad::SetButtonsDown(bool value) {
  for (int i = 1; i <= ButtonCount(); ++i) {
    TKasvoloButton* b = Button(i);
    // Pressing is limited to buttons in view, while releasing reaches those on hidden pages as
    // well, so none stays down unseen.
    if (value && !b->isVisible()) continue;
    b->SetDown(value);
    if (!value && b->Kind != bkBron) b->UnselectLines();
  }
}

void TWerkblad::SetButtonsExpansion(bool value) {
  for (int i = 1; i <= ButtonCount(); ++i)
    if (!Button(i)->AlwaysExpanded()) Button(i)->SetAllowExpansion(value);
}

void TWerkblad::SetButtonsCursor(int cursor) {
  // Kept even when no cursor can be looked up, because NextButtonSlot reads it for buttons made
  // later.
  State.ButtonCursor = cursor;
  if (!links_.CursorOf) return;
  const QCursor c = links_.CursorOf(cursor);
  for (int i = 1; i <= ButtonCount(); ++i) Button(i)->setCursor(c);
  MFPaintbox->setCursor(c);
}

void TWerkblad::SelectBronButton(int bron, bool down) {
  if (bron < 1) return;
  TKasvoloButton* b = ButtonOfBron(bron);
  if (!b) return;
  b->BeginUpdate();
  // A group button holds several sources, so only the lines of this source are marked; on other
  // kinds the whole button goes down or up.
  if (b->Kind == bkGroep) {
    for (int line = 0; line < static_cast<int>(b->LineBronnen.size()); ++line)
      if (b->LineBron(line) == bron) b->SetLineMark(line, down);
  } else {
    b->SetDown(down);
  }
  b->EndUpdate();
  // repaint() paints before returning, so the mark shows even if the caller does not go back to
  // the event loop soon.
  b->repaint();
}

void TWerkblad::UpdateBron(int bron) {
  for (const TButtonValues& v : kv::UpdateBron(book_, session_, State, FieldsList(), bron, Rentes))
    if (TKasvoloButton* b = Button(v.ListIndex)) {
      b->ApplyValues(v);
      b->update();
    }
}

// --- Following the book --------------------------------------------------------------------------

void TWerkblad::SourceChanged(int bron) {
  // A source reported several times in one operation is listed once, so ChangesDone refreshes it
  // once.
  if (std::find(toldSources_.begin(), toldSources_.end(), bron) == toldSources_.end()) toldSources_.push_back(bron);
}

void TWerkblad::RecordsChanged(TRecordKind kind) {
  switch (kind) {
    // Changed sources do not ask for a rebuild; formulas, groups and funds do, and ChangesDone
    // relies on that. Formula amounts are refreshed in all four cases.
    case TRecordKind::Sources:
      toldSourceRecords_ = true;
      toldFormulas_ = true;
      break;
    case TRecordKind::Formulas:
      toldFormulaRecords_ = true;
      toldRebuild_ = true;
      toldFormulas_ = true;
      break;
    case TRecordKind::Groups:
      toldGroupRecords_ = true;
      toldRebuild_ = true;
      toldFormulas_ = true;
      break;
    case TRecordKind::Funds:
      toldFundRecords_ = true;
      toldRebuild_ = true;
      toldFormulas_ = true;
      break;
    default:
      break;
  }
}

// Only notes the wish; nothing happens until ChangesDone is called.
void TWerkblad::SettingsChanged() { toldRebuild_ = true; }

// The figures follow at once, also under a window that stays open; what builds the worksheet
// again or asks the user to place a button waits until the operation is over.
void TWerkblad::ChangesDone() {
  // The list is taken out before the work, so a source reported during UpdateBron goes into a
  // fresh list and does not disturb this loop.
  const std::vector<int> sources = std::move(toldSources_);
  toldSources_.clear();
  for (int bron : sources) UpdateBron(bron);
  if (!sources.empty() || toldFormulas_) UpdateFormuleButtonSaldos();
  // (What the waiting work itself changes, recomputing balances, is shown and not waited for.)
  if (!acting_) {
    // Added to what already waits, not put in its place: several operations may end before
    // AfterChanges gets its turn.
    sourcesWait_ = sourcesWait_ || toldSourceRecords_;
    formulasWait_ = formulasWait_ || toldFormulaRecords_;
    groupsWait_ = groupsWait_ || toldGroupRecords_;
    fundsWait_ = fundsWait_ || toldFundRecords_;
    rebuildWaits_ = rebuildWaits_ || toldRebuild_;
  }
  toldFormulas_ = toldSourceRecords_ = toldRebuild_ = toldFormulaRecords_ = toldGroupRecords_ = toldFundRecords_ =
      false;
  // Formulas, groups and funds need no test of their own, as RecordsChanged asks for a rebuild
  // along with each of them.
  if (sourcesWait_ || rebuildWaits_) ScheduleAfterChanges();
}

void TWerkblad::ScheduleAfterChanges() {
  // A timer already under way will do the work, and a modal window being waited for schedules it
  // on closing.
  if (afterScheduled_ || waitingFor_) return;
  afterScheduled_ = true;
  QTimer::singleShot(0, this, [this]() {
    afterScheduled_ = false;
    AfterChanges();
  });
}

// Runs when the event loop comes round after an operation. A modal window over the main window
// (the list, the import window, an editor) keeps the work waiting until it has closed, as its
// launcher did the work after it closed.
void TWerkblad::AfterChanges() {
  // A step below may open a dialog whose event loop brings a timer round in here; the work must
  // not start inside itself.
  if (acting_) return;
  // Every closing leads back to this test, so with two modal windows stacked the work waits for
  // one and then for the other.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) {
    waitingFor_ = modal;
    modal->installEventFilter(this);
    // Covers a window deleted without the filter having seen it hide; otherwise the wait would not
    // end and no work would be scheduled again.
    connect(modal, &QObject::destroyed, this, [this]() {
      waitingFor_ = nullptr;
      ScheduleAfterChanges();
    });
    return;
  }
  acting_ = true;
  // Resets acting_ however the method ends, also by an exception. Being declared before `once`, it
  // is destroyed after it, so acting_ is still set while `once` finishes.
  struct TActed {
    bool& acting;
    ~TActed() { acting = false; }
  } acted{acting_};
  // Each step below may build the worksheet; one build serves them all.
  TOneBuild once(Refresh());
  TRefreshContext ctx{book_, session_, State, once};
  // Read and cleared in one step before the work starts, so the same request is not carried out
  // twice.
  const bool formulas = std::exchange(formulasWait_, false);
  const bool rebuild = std::exchange(rebuildWaits_, false);
  // The picture is made anew before the buttons, so that a changed sheet size or background is
  // there when the arrows are drawn.
  if (rebuild) SizeWerkblad();
  // Groups: the group lines and types, and the new groups and freed sources handed to the user.
  if (std::exchange(groupsWait_, false)) kv::AfterEditGroepen(ctx);
  // Funds: the changed funds recomputed, and a new fund handed to the user.
  if (std::exchange(fundsWait_, false)) kv::AfterEditBelfonds(ctx, true);
  if (formulas) {
    // The worksheet anew, and the new formula buttons that have no place yet handed to the user.
    kv::AfterEditFormules(ctx);
  } else if (rebuild) {
    ctx.windows.MaakJaarButtons();
    ctx.windows.DrawVerbindingen();
  }
  // Sources come after the rebuild, so the hints land on the buttons that stay.
  if (std::exchange(sourcesWait_, false)) {
    kv::AfterEditBron(ctx);
    // The sources' hints show their records (and interest histories) as they are now.
    ctx.windows.UpdateButtonHints();
  }
}

bool TWerkblad::eventFilter(QObject* watched, QEvent* event) {
  // Hide and not Close, because a dialog that is accepted or rejected is hidden without having to
  // get a close event.
  if (watched == waitingFor_ && event->type() == QEvent::Hide) {
    waitingFor_->removeEventFilter(this);
    // Drops the connection to `destroyed`, or deleting the window later would schedule the work a
    // second time.
    waitingFor_->disconnect(this);
    waitingFor_ = nullptr;
    // Scheduled and not run here, because the window is still in the midst of hiding.
    ScheduleAfterChanges();
  }
  return QWidget::eventFilter(watched, event);
}

void TWerkblad::UpdateButtonHints() {
  std::vector<TWerkbladButtonFields*> fields(1, nullptr);
  for (int i = 1; i <= ButtonCount(); ++i) fields.push_back(Button(i));
  for (const TButtonHint& h : kv::UpdateButtonHints(book_, session_, fields, Rentes)) {
    TKasvoloButton* b = Button(h.ListIndex);
    if (!b) continue;
    // The colour is optional; without one the button keeps the colour it has.
    if (h.Color) b->SetColor(*h.Color);
    b->SetHint(h.Hint);
    b->SetShowHint(h.ShowHint);
    for (const TButtonValues& v : h.LineValues) b->ApplyValues(v);
    b->update();
  }
}

void TWerkblad::UpdateFormuleButtonSaldos() {
  for (const TFormuleBedrag& f : kv::UpdateFormuleButtonSaldos(book_, session_, FieldsList()))
    if (TKasvoloButton* b = Button(f.ListIndex)) {
      b->SetBedrag(f.Bedrag);
      b->SetLine2(f.Line2);
    }
}

void TWerkblad::ApplyValutaToButtons() {
  const TColor background = YearStyle().BackgroundColor;
  for (int i = 1; i <= ButtonCount(); ++i) {
    TKasvoloButton* b = Button(i);
    // Buttons that show a unit keep it and take no currency code.
    if (b->UseUnit) continue;
    b->SetCurencyCode(session_.ValutaMode);
    b->SetBackgroundColor(background);
    b->update();
  }
}

void TWerkblad::LoadButtonMarkers(const std::string& settingsFolder) {
  QImage markers;
  // A file that does not load leaves the earlier markers in place. The folder must end in a
  // separator, as the name is simply appended. Buttons receive the image in MaakJaarButtons, so
  // load it before a build.
  if (markers.load(QStr(settingsFolder + "markers.png"))) buttonMarkersPng_ = markers.convertToFormat(QImage::Format_ARGB32);
}

void TWerkblad::FreeButtonMarkers() { buttonMarkersPng_ = QImage(); }

void TWerkblad::ButtonMouseDown(TKasvoloButton& button, TMouseKnop knop, TShiftKeys shift) {
  TClickContext ctx{book_, session_, State, *this, commands_};
  kv::ButtonMouseDown(ctx, button, knop, shift);
}

void TWerkblad::ButtonDetails(TKasvoloButton& button, int line) {
  if (!book_.Opties.ShowInfoPanel) return;
  owner_->ShowButtonDetails(kv::ButtonDetails(book_, session_, button, line, button.Hint(), button.Line2(),
                                              button.Bedrag(), button.Digits(), Rentes));
}

// --- The picture and the connections ---------------------------------------------------------------

void TWerkblad::SizeWerkblad() {
  // Replaces the picture and with it wipes the arrows, so callers draw them again afterwards. The
  // buttons are child widgets and keep their places.
  const TSize size = ScaledSheetSize(CheckSheetSize(tables_, session_.CurBoekjaar), run_.PPIFactor);
  // At least one pixel each way: an image of zero size is null, and the drawing methods turn back
  // on a null picture.
  QImage picture = NewSheetPicture(std::max(size.Width, 1), std::max(size.Height, 1));
  picture.fill(ToQColor(YearStyle().BackgroundColor, SystemColorsFromPalette(palette())));
  // The two images share their pixels until the local one goes at the end of this method; later
  // drawing then finds a single owner and need not copy the sheet.
  MFPaintbox->Picture = picture;
  MFPaintbox->resize(picture.size());
  MFPaintbox->update();
}

TKasvoloButton* TWerkblad::EndButton(int end) const { return Button(FindVerbindingButton(State, FieldsList(), end)); }

std::optional<TRect> TWerkblad::ShownRect(int end) {
  TKasvoloButton* b = EndButton(end);
  // An end without a visible button gives no rectangle, and Draw then leaves the arrow out.
  if (!b || !b->isVisible()) return std::nullopt;
  // An opened button is folded first, so the arrow is measured to its normal size and not to its
  // temporary one.
  if (!b->AlwaysExpanded()) b->Collapse();
  return PlaceOf(*b);
}

void TWerkblad::DrawVerbindingen(int year) {
  // Picture and buttons belong to the current year; another year's arrows would join the wrong
  // places.
  if (MFPaintbox->Picture.isNull() || year != session_.CurBoekjaar) return;
  TQtCanvas canvas(MFPaintbox->Picture, SystemColorsFromPalette(palette()));
  kv::DrawVerbindingen(canvas, book_, year, YearStyle().ArrowColor, [this](int end) { return ShownRect(end); });
  MFPaintbox->update();
}

int TWerkblad::ButtonEnd(int end) const { return VerbindingButtonEnd(State, FieldsList(), end); }

int TWerkblad::ButtonSubPagina(int end) const { return VerbindingSubPagina(State, FieldsList(), end); }

void TWerkblad::ReleaseBronButton(int bron) {
  TKasvoloButton* b = ButtonOfBron(bron);
  if (!b) return;
  b->SetDown(false);
  if (b->Kind == bkBelfonds || b->Kind == bkGroep) b->UnselectLines();
  b->update();
}

void TWerkblad::Release(int end) {
  TKasvoloButton* b = EndButton(end);
  if (!b) return;
  b->SetDown(false);
  if (b->Kind == bkGroep) b->UnselectLines();
}

void TWerkblad::Draw(const WVerbindingen& v) {
  // Adds one arrow on top of what is already painted. An arrow cannot be taken out of the picture
  // again, so after a removal the sheet has to be redrawn through RedrawVerbindingen.
  if (!book_.Opties.ShowArrows || v.Jaar != session_.CurBoekjaar || MFPaintbox->Picture.isNull()) return;
  const std::optional<TRect> from = ShownRect(v.VanBron), to = ShownRect(v.NaarBron);
  if (!from || !to) return;
  TQtCanvas canvas(MFPaintbox->Picture, SystemColorsFromPalette(palette()));
  DrawVerbinding(canvas, *from, *to, YearStyle().ArrowColor);
  MFPaintbox->update();
}

void TWerkblad::RedrawVerbindingen() {
  // The fresh picture removes the old arrows; drawing without it would leave deleted ones
  // standing.
  SizeWerkblad();
  DrawVerbindingen(session_.CurBoekjaar);
}

// --- Platform --------------------------------------------------------------------------------

void TWerkblad::Beep() { QApplication::beep(); }

void TWerkblad::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(QStr(text)); }

bool TWerkblad::CalculatorVisible() const {
  const TKZWindows* w = Windows();
  return w && w->Calculator && w->Calculator->isVisible();
}

void TWerkblad::CalculatorEnterValue(double value) { SendToCalculator(value); }

void TWerkblad::UpdateStatusBar() {
  // Buttons stay pressed between the two clicks of a transaction or connection, and while
  // several are marked.
  const uint8_t state = session_.AppState;
  // While several buttons are being moved the present setting is left alone. In the four states
  // named below the buttons get false, and in the others true.
  if (state != asVerplaatsMeerdere)
    SetButtonsStayUp(!(state == asNieuweOS || state == asNieuweVerbinding || state == asVerwijderVerbinding ||
                       state == asMeerdereButtons));
  owner_->UpdateStatusBar();
}

}  // namespace kv
