/*
 * Runs a version check from within its own window and shows how it goes. FormShow leaves
 * FormActivate to the event loop, FormActivate calls RunVersionCheck, and ShowCheckState displays
 * the interim states and the final one. The dialog's result tells the caller what was decided:
 * kVersionCheckDownload, kVersionCheckGoOn, or a rejection when the window closes by itself.
 */
#include "ui/tools/version/TCheckKVVersionForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/platform/KVQtText.h"

namespace kv {

TCheckKVVersionForm::TCheckKVVersionForm(QWidget* owner, TVersionCheckInput input,
                                         std::function<void(const std::string&)> openLink)
    : TKZStandaardForm(owner, 0), input_(std::move(input)), openLink_(std::move(openLink)) {
  setObjectName("CheckKVVersionForm");
  setWindowTitle("Kasvolo versie controle");
  // Set before the first show, because changing a window flag hides a window that is already
  // visible.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Status:", ClientArea()), 0, 0);
  Label3 = Named<QLabel>(ClientArea(), "Label3");
  Label3->setWordWrap(true);
  grid->addWidget(Label3, 0, 1);
  grid->addWidget(new QLabel("Huidige versie:", ClientArea()), 1, 0);
  Label6 = Named<QLabel>(ClientArea(), "Label6");
  grid->addWidget(Label6, 1, 1);
  grid->setColumnStretch(1, 1);
  ClientLayout()->addLayout(grid);

  Panel1 = Named<QWidget>(ClientArea(), "Panel1");
  auto* panel = new QVBoxLayout(Panel1);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(new QLabel("Nieuwe versie:", Panel1));
  Memo1 = Named<QPlainTextEdit>(Panel1, "Memo1");
  Memo1->setReadOnly(true);
  panel->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout;
  Button1 = Named<QPushButton>(Panel1, "Button1", "&Sluit Kasvolo en open de download pagina");
  Button2 = Named<QPushButton>(Panel1, "Button2", "&Doorgaan met huidge versie");
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  panel->addLayout(buttons);
  // Stays hidden until a state reports a new version, so the two choices cannot be made before
  // that.
  Panel1->hide();
  ClientLayout()->addWidget(Panel1, 1);
  resize(520, 360);

  connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this]() { done(kVersionCheckGoOn); });
}

void TCheckKVVersionForm::FormShow() {
  TKZStandaardForm::FormShow();
  // The check runs once the window stands on the screen.
  if (firstActivation_) QTimer::singleShot(0, this, [this]() { FormActivate(); });
}

void TCheckKVVersionForm::FormActivate() {
  if (!firstActivation_) return;
  // Cleared before the check starts, so that another show, or a second call already waiting in the
  // event loop, does not start the check again.
  firstActivation_ = false;
  result_ = RunVersionCheck(input_, [this](const TVersionCheckResult& r) {
    ShowCheckState(r);
    // Draws at once. An ordinary update would wait for the event loop, and this function has not
    // yet returned to it.
    repaint();
  });
  // The returned result is shown too, so the window ends on the final state whatever the callback
  // last reported.
  ShowCheckState(result_);
  // After a failure, or without news in the automatic check, the window goes by itself.
  if (result_.CloseAtPaint) QTimer::singleShot(0, this, [this]() { reject(); });
}

// Each state replaces the one before in full: without notes the memo is emptied, and without a new
// version the panel is hidden again.
void TCheckKVVersionForm::ShowCheckState(const TVersionCheckResult& r) {
  Label3->setText(QStr(r.Status));
  Label6->setText(QStr(r.Current));
  QStringList notes;
  for (const std::string& line : r.Notes) notes << QStr(line);
  Memo1->setPlainText(notes.join('\n'));
  Panel1->setVisible(r.NewVersion);
}

void TCheckKVVersionForm::Button1Click() {
  // Without a handler no page is opened, but the caller still receives the download result.
  if (openLink_) openLink_(DownloadPageAddress(input_.DownloadArea));
  done(kVersionCheckDownload);
}

}  // namespace kv
