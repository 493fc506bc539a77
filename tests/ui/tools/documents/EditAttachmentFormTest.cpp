// The remark editor: lines and length, links put in at the cursor, the file of a link opened
// from the book's folder, and only OK handing the remark back.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "TestDocuments.h"
#include "RecordingOpener.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

namespace kv {
namespace {

void Key(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, 0, QString(c));
}

class EditAttachmentForm : public ::testing::Test {
protected:
  EditAttachmentForm() {
    std::filesystem::create_directories(dir.Path() / "scans" / "2019");
    test::WriteFileBytes(dir / "polis.pdf", "%PDF");
    test::WriteFileBytes(dir.Path() / "scans" / "2019" / "polis.pdf", "%PDF");
    data = dir.Path().string() + "/";
  }

  // A shown editor whose file dialog answers `chosen`; what it hands to the desktop is recorded.
  std::unique_ptr<TEditAttachmentForm> Open(const std::string& remark, int maxLength = 200) {
    auto form = std::make_unique<TEditAttachmentForm>(nullptr, remark, maxLength, data, attachmentDir);
    form->ChooseFile = [this](const std::string& startFile, const std::string& startDir) {
      dialogStarts.push_back({startFile, startDir});
      return chosen;
    };
    form->show();
    return form;
  }

  test::TempDir dir;
  std::string data;
  std::string attachmentDir = "/tmp/";
  std::string chosen;
  std::vector<std::pair<std::string, std::string>> dialogStarts;
  ScriptedDialogHost host;
  test::RecordingOpener desktop{host};
  std::vector<std::string>& opened = desktop.opened;
};

TEST_F(EditAttachmentForm, ShowsTheRemarkAsLinesAndCountsIt) {
  auto form = Open("a||b|", 150);
  EXPECT_EQ(form->windowTitle(), "Opmerkingen en bijlages");
  EXPECT_EQ(form->OpmMemo->toPlainText(), "a\n\nb");
  EXPECT_EQ(form->Label3->text(), "5");
  EXPECT_EQ(form->Label5->text(), "150");
  form->OpmMemo->setPlainText("abc\ndefg");
  EXPECT_EQ(form->Label3->text(), "9");
  form->Button1->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->RemarkText, "abc|defg");
}

TEST_F(EditAttachmentForm, TypingStopsAtTheLimitWithBreaksCountingTwo) {
  auto form = Open("abcd|ef", 10);  // 4 + 2 + 2 = 8 of 10
  form->SetCursor({1, 2});
  Type(form->OpmMemo, "ghijk");
  EXPECT_EQ(form->OpmMemo->toPlainText(), "abcd\nefgh");
  Key(form->OpmMemo, Qt::Key_Return, "\r");  // a break counts two
  EXPECT_EQ(form->OpmMemo->toPlainText(), "abcd\nefgh");
}

TEST_F(EditAttachmentForm, AttachmentsGoInRelativeToTheBooksFolderAndOpenFromIt) {
  auto form = Open("Polis |zie ");
  form->SetCursor({1, 4});
  chosen = data + "polis.pdf";
  form->Button4->click();
  ASSERT_EQ(dialogStarts.size(), 1u);
  EXPECT_EQ(dialogStarts[0].second, "/tmp/");  // no link here: the attachment folder
  EXPECT_EQ(form->OpmMemo->toPlainText(), "Polis \nzie [polis.pdf]");
  EXPECT_EQ(attachmentDir, data);

  form->SetCursor({0, 6});
  chosen = data + "scans/2019/polis.pdf";
  form->Button4->click();
  EXPECT_EQ(form->OpmMemo->toPlainText(), "Polis [\\scans\\2019\\polis.pdf]\nzie [polis.pdf]");
  EXPECT_EQ(attachmentDir, data + "scans/2019/");
  QApplication::processEvents();
  test::SaveShot(form.get(), "remark_editor");

  // Each link opens its own file.
  form->SetCursor({0, 10});
  form->Button3->click();
  form->SetCursor({1, 6});
  form->Button3->click();
  EXPECT_EQ(opened, (std::vector<std::string>{data + "scans/2019/polis.pdf", data + "polis.pdf"}));
  EXPECT_EQ(host.Count(), 0u);

  // On a link the dialog starts on its file, and the choice replaces the link.
  chosen = "/srv/archief/polis-2020.pdf";
  form->Button4->click();
  EXPECT_EQ(dialogStarts.back().first, data + "polis.pdf");
  EXPECT_EQ(form->OpmMemo->toPlainText(), "Polis [\\scans\\2019\\polis.pdf]\nzie [/srv/archief/polis-2020.pdf]");

  form->Button1->click();
  EXPECT_EQ(form->RemarkText, "Polis [\\scans\\2019\\polis.pdf]|zie [/srv/archief/polis-2020.pdf]");
}

TEST_F(EditAttachmentForm, OpeningOutsideALinkOrAMissingFileTellsTheUser) {
  auto form = Open("zie [weg.pdf] hier");
  form->SetCursor({0, 2});
  form->Button3->click();
  EXPECT_EQ(host.LastBox().message, "De cursor bevindt zich niet tussen een \"[\" en \"]\" teken!");
  form->SetCursor({0, 6});
  form->Button3->click();
  EXPECT_EQ(host.LastBox().message, "Bijlage \"" + data + "weg.pdf\" niet gevonden!");
  EXPECT_TRUE(opened.empty());
  // A cancelled file dialog changes nothing.
  chosen.clear();
  form->Button4->click();
  EXPECT_EQ(form->OpmMemo->toPlainText(), "zie [weg.pdf] hier");
}

// A click in the remark puts the cursor before the character at `index` of line `line`.
void ClickInto(QPlainTextEdit* memo, int line, int index) {
  QTextCursor c(memo->document()->findBlockByNumber(line));
  c.setPosition(c.position() + index);
  const QRect r = memo->cursorRect(c);
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 1, r.center().y()));
}

// Whatever a link names, "Bijlage &openen" opens a document: a program, a script (under a
// document's name too) or a desktop entry (also behind a comment line, under its older group
// name, or in UTF-16) is refused with the documents' warning, nothing reaches the desktop and
// nothing runs; the real documents beside them open.
TEST_F(EditAttachmentForm, ALinkToAProgramIsRefusedAndOnlyTheDocumentOpens) {
  const std::string started = data + "gestart";
  const std::string script = "#!/bin/sh\ntouch '" + started + "'\n";
  struct Case {
    const char* link;
    std::string bytes;
    bool executable;
    const char* why;  // "" for the document that opens
  } cases[] = {
      {"xterm", script, true, "uitvoerbaar bestand"},
      {"\\scans\\factuur.pdf", script, true, "uitvoerbaar bestand"},
      {"nota.pdf", script, false, "programmabestand"},
      {"starter.desktop", "[Desktop Entry]\nType=Application\nExec=touch " + started + "\n", false, "programmabestand"},
      {"bon.pdf", std::string("MZ\x90\0", 4) + std::string(60, '\0'), false, "programmabestand"},
      {"aanmaning.pdf", "# Aanmaning\n[Desktop Entry]\nType=Application\nExec=touch " + started + "\n", false,
       "programmabestand"},
      {"garantie.pdf", "[KDE Desktop Entry]\nType=Application\nExec=touch " + started + "\n", false, "programmabestand"},
      {"\\scans\\brief.pdf", test::Utf16Text("[Desktop Entry]\nType=Application\nExec=touch " + started + "\n", false, true),
       false, "programmabestand"},
      {"\\scans\\2019\\polis.pdf", "", false, ""},
      {"\\scans\\2019\\offerte.pdf", test::SmallPdf("Offerte dakgoot"), false, ""},
  };
  std::string remark;
  for (const Case& c : cases) {
    if (c.bytes.empty()) continue;  // the fixture's document
    const std::string file = ResolveLinkPath(data, c.link);
    test::WriteFileBytes(file, c.bytes);
    std::filesystem::permissions(file, c.executable ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
  }
  for (const Case& c : cases) remark += std::string(remark.empty() ? "" : "|") + "Zie [" + c.link + "] hier";
  auto form = Open(remark, 400);  // room for every link
  int line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    host.Clear();
    opened.clear();
    ClickInto(form->OpmMemo, line++, 6);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const std::string file = ResolveLinkPath(data, c.link);
    if (*c.why) {
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_EQ(host.LastBox().message, "Bestand \"" + file + "\" niet geopend: " + c.why);
      EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
      EXPECT_TRUE(opened.empty());
    } else {
      EXPECT_EQ(host.Count(), 0u);
      EXPECT_EQ(opened, std::vector<std::string>{file});
    }
  }
  EXPECT_FALSE(std::filesystem::exists(started));
}

TEST_F(EditAttachmentForm, OnlyOkHandsTheRemarkBack) {
  std::string remark = "oud";
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TEditAttachmentForm*>(w);
    form->OpmMemo->setPlainText("nieuw");
    form->Button2->click();
  });
  EXPECT_FALSE(EditAttachment(nullptr, remark, 200, data, attachmentDir));
  EXPECT_EQ(remark, "oud");

  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TEditAttachmentForm*>(w);
    form->DelBut->click();
    EXPECT_EQ(form->Label3->text(), "0");
    form->Button1->click();
  });
  EXPECT_TRUE(EditAttachment(nullptr, remark, 200, data, attachmentDir));
  EXPECT_EQ(remark, "");
}

}  // namespace
}  // namespace kv
