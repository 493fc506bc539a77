/*
 * Gathers facts about the machine and shows them with the book's information beside the user's own
 * text, then passes both texts on. The constructor only lays out the widgets and FormShow fills
 * the information block from the context given at construction, so the machine facts in it are as
 * old as that context. The mail and the clipboard routes read both memos at the moment of the
 * click, so whatever the user changed in the information block goes along too. Both routes close
 * the window with accept; making the anonymous copy leaves it open.
 */
#include "ui/tools/bugreport/TBugReportForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <fstream>
#include <unistd.h>

#include "engine/platform/KVInternet.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/tools/bugreport/KVAnonymousCopy.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

QLabel* BugReportLabel(const char* name, const char* text, QWidget* parent) {
  auto* l = Named<QLabel>(parent, name, text);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// A null window is allowed: the primary screen is then described. Without any screen the screen
// and desk fields keep the values the struct starts with.
TBugReportSystem MachineBugReportSystem(const QWidget* window) {
  TBugReportSystem s;
  s.OSDescription = StdStr(QSysInfo::prettyProductName() + " Build:" + QSysInfo::kernelType() + " " +
                           QSysInfo::kernelVersion());
  // The processor as the kernel names it.
  std::ifstream cpu("/proc/cpuinfo");
  // The kernel repeats this entry for each logical processor, so the first match ends the loop. If
  // no line starts with "model name", Processor stays as it was.
  for (std::string line; std::getline(cpu, line);) {
    if (line.rfind("model name", 0) != 0) continue;
    const std::size_t colon = line.find(':');
    // For "model name\t: Foo CPU" the colon is at 11, the first non-blank after it at 13, and "Foo
    // CPU" is kept.
    if (colon != std::string::npos) s.Processor = line.substr(line.find_first_not_of(' ', colon + 1));
    break;
  }
  s.DocumentsFolder = GetSpecialFolder(TSpecialFolder::Personal);
  // The effective user counts, so a program started through sudo reports administrator rights as
  // well.
  s.Admin = geteuid() == 0;
  s.UAC = false;  // no prompt stands between a user and administrative changes here
  const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    s.ScreenPPI = static_cast<int>(screen->logicalDotsPerInch());
    // 96 dots per inch is a factor of 1.0, so 120 gives 1.25. ScreenPPI is cut to a whole number
    // first, and the factor follows that cut value.
    s.PPIFactor = s.ScreenPPI / 96.0;
    s.ScreenWidth = screen->size().width();
    s.ScreenHeight = screen->size().height();
    // A zero-based position in Qt's screen list. The cast is only there because the list holds
    // non-const pointers; the screen is not changed.
    s.Monitor = static_cast<int>(QGuiApplication::screens().indexOf(const_cast<QScreen*>(screen)));
    // Leaves out panels and docks, so it can be smaller than the screen size above. Left and top
    // are positions on the whole desktop and need not be 0 on a second monitor.
    const QRect desk = screen->availableGeometry();
    s.DeskLeft = desk.left();
    s.DeskTop = desk.top();
    s.DeskWidth = desk.width();
    s.DeskHeight = desk.height();
  }
  s.Online = GetConnectionState(s.ConnectionText);
  return s;
}

std::vector<std::string> BugReportMemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  const QString text = memo->toPlainText();
  // Splitting an empty QString gives one empty string, so without this test an empty memo would
  // count as one line. Blank lines within a text are kept: "a\n\nb" gives three lines.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(StdStr(line));
  return lines;
}

TBugReportForm::TBugReportForm(QWidget* owner, TBugReportContext ctx)
    : TKZStandaardForm(owner, 0), ctx_(std::move(ctx)) {
  setObjectName("BugReportForm");
  setWindowTitle("Bug rapporteren");
  setProperty("HelpContext", 8050);

  QVBoxLayout* layout = ClientLayout();
  Label1 = BugReportLabel(
      "Label1",
      "Op deze pagina kunt u een  bug rapporteren.  In het memoveld hieronder kunt u de bug omschrijven. Geef s.v.p. "
      "aan in welk scherm u zich bevindt als de bug zich voordoet (naam in titelbalk) en wat u precies aan het doen "
      "was.  Krijgt u een foutmelding, kopieer deze dan met <CTRL C> en plak deze in het memoveld  hieronder d.m.v. "
      "<CTRL V>. In het memoveld daaronder vindt u informatie over uw boekhouding. Deze informatie wordt ook "
      "meegestuurd omdat deze informatie kan helpen bij  het opsporen van de bug.",
      ClientArea());
  // The text contains "<CTRL C>" and "<CTRL V>"; as rich text these could be taken for tags and
  // vanish.
  Label1->setTextFormat(Qt::PlainText);
  layout->addWidget(Label1);
  layout->addWidget(Label4 = BugReportLabel("Label4", "Beschrijving bug:", ClientArea()));
  Memo2 = Named<QPlainTextEdit>(ClientArea(), "Memo2");
  layout->addWidget(Memo2, 1);
  layout->addWidget(Label3 = BugReportLabel("Label3", "Boekhouding en systeem informatie", ClientArea()));
  Memo1 = Named<QPlainTextEdit>(ClientArea(), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Stretch 2 against 1 for Memo2: the information block gets two thirds of the spare height.
  layout->addWidget(Memo1, 2);
  Label2 = BugReportLabel(
      "Label2",
      "Bent u klaar. Klik dan op e-mail aanmaken. Er wordt een e-mail aangemaakt in uw standaard e-mail programma. "
      "Deze wordt nog niet verstuurd. U kunt dus zelf zien wat er verstuurd wordt. Eventueel kunt u de mail nog "
      "aanpassen of bijlages toevoegen. Bugs gemeld via dit scherm hebben voorrang op bug gerapporteerd met een "
      "gewone mail.",
      ClientArea());
  layout->addWidget(Label2);

  BitBtn1 = Named<QPushButton>(StdFormBottomPanel, "BitBtn1", "Anonieme versie Boekhouding maken");
  BitBtn1->setToolTip("Maak een anonieme versie van uw Boekhouding voor debug doeleinden.");
  Button1 = Named<QPushButton>(StdFormBottomPanel, "Button1", "E-mail aanmaken");
  Button1->setToolTip("Bugrapport emailen. Werkt deze functie niet gebruik dan de klembord functie.");
  Button2 = Named<QPushButton>(StdFormBottomPanel, "Button2", "Kopieer naar klembord");
  Button2->setToolTip("Bugrapport naar het klembord kopiëren");
  // In a dialog, push buttons are auto-default, and Enter could then press one of them by
  // accident.
  for (QPushButton* b : {BitBtn1, Button1, Button2}) b->setAutoDefault(false);
  BottomLayout()->addWidget(BitBtn1);
  BottomLayout()->addStretch(1);
  BottomLayout()->addWidget(Button1);
  BottomLayout()->addWidget(Button2);
  resize(620, 640);

  connect(BitBtn1, &QPushButton::clicked, this, [this]() { BitBtn1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this]() { BitBtn3Click(); });
}

// Replaces the whole of Memo1, so edits made there do not survive a new FormShow; Memo2 is left
// alone.
void TBugReportForm::FormShow() {
  TKZStandaardForm::FormShow();
  const std::vector<std::string> lines =
      BugReportInfoLines(ctx_.book, ctx_.session, ctx_.folders, ctx_.fileState, ctx_.system);
  QStringList text;
  for (const std::string& l : lines) text << QStr(l);
  Memo1->setPlainText(text.join('\n'));
}

void TBugReportForm::BitBtn1Click() {
  if (!ctx_.FileContext) return;
  TAnonymousContext anonymous{*ctx_.FileContext, {}};
  MakeAnonymous(anonymous);
}

void TBugReportForm::Button1Click() {
  const std::string link =
      BugReportMailLink(ctx_.SupportAddress, BugReportMemoLines(Memo2), BugReportMemoLines(Memo1));
  // Calling an empty std::function throws, hence the test. The window closes in either case.
  if (ctx_.OpenLink) ctx_.OpenLink(link);
  accept();
}

void TBugReportForm::BitBtn3Click() {
  // The description goes first and the information block second, the same order as for the mail
  // link.
  QApplication::clipboard()->setText(
      QStr(BugReportClipboardText(BugReportMemoLines(Memo2), BugReportMemoLines(Memo1))));
  accept();
}

}  // namespace kv
