/*
 * Shows the program's details, with two labels acting as links and an optional version check. The
 * constructor lays out the widgets, and FormShow fills in the texts that depend on info_. MakeLink
 * gives a label the look of a link, and a TLinkClick on it turns a left click into a call of
 * Label7Click or Label9Click. When the version check answers true, CloseProgram is set and the
 * dialog accepted; plain OK accepts it too, so the caller must read CloseProgram to tell them
 * apart.
 */
#include "ui/tools/version/TAboutForm.h"

#include <utility>

#include "ui/components/controls/NamedWidgets.h"
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/storage/KZProgramInfo.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVShell.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace {

void MakeLink(QLabel* l) {
  QFont f = l->font();
  f.setUnderline(true);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  l->setPalette(p);
  l->setCursor(Qt::PointingHandCursor);
}

// A click on a link label.
class TLinkClick : public QObject {
public:
  // The label becomes the parent and deletes this object along with itself, so the creator need
  // not keep the pointer.
  TLinkClick(QLabel* label, std::function<void()> act) : QObject(label), act_(std::move(act)) {
    label->installEventFilter(this);
  }
  // The type is tested before the cast, because only a mouse event may be treated as a
  // QMouseEvent. Releases of other buttons go on to the label.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      act_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> act_;
};

constexpr const char* kAcknowledgements =
    "Met dank aan iedereen die componenten, code en gereedschap vrij beschikbaar heeft gesteld: "
    "de makers van Qt, zlib, libzip, pugixml, OpenSSL, libcurl, GoogleTest en de Liberation- en "
    "DejaVu-lettertypen, en aan alle gebruikers die fouten meldden en verbeteringen voorstelden.";

}  // namespace

// The parameter is emptied by the move, so code added here must read info_ and not info.
TAboutForm::TAboutForm(TAboutInfo info, QWidget* owner) : TKZStandaardForm(owner, 0), info_(std::move(info)) {
  setObjectName("AboutForm");
  setWindowTitle("Programma Info");
  setFixedSize(292, 453);

  auto* grid = new QGridLayout;
  ClientLayout()->addLayout(grid);
  Label1 = Named<QLabel>(this, "Label1");
  Label1->setText(AboutTitle);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  QFont title = Label1->font();
  title.setBold(true);
  title.setPointSize(title.pointSize() + 4);
  Label1->setFont(title);
  QPalette navy = Label1->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Label1->setPalette(navy);
  grid->addWidget(Label1, 0, 0, 1, 2);

  Label4 = Named<QLabel>(this, "Label4");
  Label4->setText(AboutLine);
  Label4->setAlignment(Qt::AlignCenter);
  Label4->setWordWrap(true);
  // The text may wrap, so room for two lines is kept: with lines of 16 pixels that is 32.
  Label4->setMinimumHeight(2 * Label4->fontMetrics().height());
  QFont italic = Label4->font();
  italic.setItalic(true);
  Label4->setFont(italic);
  grid->addWidget(Label4, 1, 0, 1, 2);

  Label3 = Named<QLabel>(this, "Label3");
  grid->addWidget(Label3, 2, 0, 1, 2);
  Label2 = Named<QLabel>(this, "Label2");
  grid->addWidget(Label2, 3, 0, 1, 2);

  Label6 = Named<QLabel>(this, "Label6", "Homepage:");
  Label7 = Named<QLabel>(this, "Label7");
  MakeLink(Label7);
  Label8 = Named<QLabel>(this, "Label8", "E-mail:");
  Label9 = Named<QLabel>(this, "Label9");
  MakeLink(Label9);
  Label10 = Named<QLabel>(this, "Label10", "Programmeur:");
  Label11 = Named<QLabel>(this, "Label11", AuthorName);
  // The labels above take rows 0 to 3, so these three pairs start at row 4.
  AddGridRows(grid, this, {{Label6, Label7}, {Label8, Label9}, {Label10, Label11}}, 4);

  Memo1 = Named<QPlainTextEdit>(this, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText(kAcknowledgements);
  ClientLayout()->addWidget(Memo1, 1);

  Label5 = Named<QLabel>(this, "Label5");
  Label5->setFont(QFont(QtFontFamily("Small Fonts"), 6));
  ClientLayout()->addWidget(Label5, 0, Qt::AlignRight);

  // Enter presses OK, also once the check ran and its button kept the focus: it never runs the
  // check again.
  Button1 = NoDefaultButton(StdFormBottomPanel, "Button1", "Nieuwe versie beschikbaar?");
  MoveUp = Named<QPushButton>(StdFormBottomPanel, "MoveUp", "OK");
  MoveUp->setDefault(true);
  BottomLayout()->addWidget(Button1);
  BottomLayout()->addStretch();
  BottomLayout()->addWidget(MoveUp);

  // The actions hold a pointer to this form. That is sound because the labels, and the filters
  // with them, are children of the form and go when it goes.
  new TLinkClick(Label7, [this]() { Label7Click(); });
  new TLinkClick(Label9, [this]() { Label9Click(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
  connect(MoveUp, &QPushButton::clicked, this, &QDialog::accept);
}

// The address goes in as it stands and only the subject is encoded: version 4.2 gives the address
// followed by "?subject=Kasvolo%204.2".
std::string TAboutForm::MailAddress() const {
  // The subject encoded, so that its blank (and a "bèta") reaches the mail program whole.
  return info_.SupportAddress + "?subject=" + PercentEncode("Kasvolo " + info_.ProgramVersion);
}

void TAboutForm::FormShow() {
  TKZStandaardForm::FormShow();
  Label3->setText(QStr("Versie: " + info_.ProgramVersion));
  std::string date;
  const QFileInfo file(QStr(info_.ProgramFile));
  // Without a file name, or when the file does not exist, the date stays empty and the label shows
  // just its caption.
  if (!info_.ProgramFile.empty() && file.exists()) {
    const QDate d = file.lastModified().date();
    // The date is written by the form's own Format and not by Qt's locale, so a caller can change
    // the notation through that field before showing the window.
    date = FormatDateTime(Format.ShortDateFormat, EncodeDate(d.year(), d.month(), d.day()), Format);
  }
  Label2->setText(QStr("Versie-datum: " + date));
  // The mark is put together from its letters only now.
  const char* letters[] = {"K", "V", "H", "B"};
  QString mark;
  for (const char* l : letters) mark += l;
  Label5->setText(mark);
  Label7->setText(QStr(info_.DownloadArea));
  Label9->setText(QStr(info_.SupportAddress));
  // Without a version check to call, the button is hidden.
  Button1->setVisible(static_cast<bool>(info_.VersionCheck));
}

void TAboutForm::Label7Click() { OpenURL(info_.DownloadArea); }

// The program's own link with its subject; a stored address would go through SendMailTo.
void TAboutForm::Label9Click() { ShellOpenDocument("mailto:" + MailAddress()); }

void TAboutForm::Button1Click() {
  // A false answer leaves the window open, so the user can read on or close it with OK.
  if (info_.VersionCheck && info_.VersionCheck()) {
    // Set before accept, which ends the dialog and lets the caller look at this field.
    CloseProgram = true;
    accept();
  }
}

}  // namespace kv
