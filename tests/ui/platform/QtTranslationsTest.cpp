/*
 * Checks Qt's own texts in Dutch once LoadQtTranslations has installed a translator on the
 * application, and in English when the given folder holds none. The application object is shared
 * by both tests, so the second relies on the first having taken its translator away again.
 */
#include "ui/platform/KVQtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

#include "TestPaths.h"

namespace kv {
namespace {

QString StandardButtonText(QDialogButtonBox::StandardButton which) {
  QDialogButtonBox box(which);
  return box.button(which)->text().remove('&');
}

}  // namespace

// Qt's standard buttons and its own file dialog, with the translations the program loads.
TEST(QtTranslations, StandardButtonsAndFileDialogsSpeakDutch) {
  // The test owns the translator. It must live until the last text is read; its destructor then
  // removes it from the application.
  std::unique_ptr<QTranslator> nl(LoadQtTranslations(*qApp));
  ASSERT_NE(nl, nullptr) << "Qt's Dutch translations are missing (package qt6-translations-l10n)";
  const struct {
    QDialogButtonBox::StandardButton button;
    const char* text;
  } cases[] = {{QDialogButtonBox::Cancel, "Annuleren"}, {QDialogButtonBox::Yes, "Ja"}, {QDialogButtonBox::No, "Nee"},
               {QDialogButtonBox::Open, "Openen"}, {QDialogButtonBox::Save, "Opslaan"}};
  for (const auto& c : cases) EXPECT_EQ(StandardButtonText(c.button).toStdString(), c.text);

  QFileDialog dlg(nullptr, "Kies een map");
  // Qt builds its dialog from child widgets, which a native dialog lacks, so "lookInLabel" can be
  // found.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  auto* lookIn = dlg.findChild<QLabel*>("lookInLabel");
  ASSERT_NE(lookIn, nullptr);
  EXPECT_NE(lookIn->text().remove('&').toStdString(), "Look in:");
  EXPECT_EQ(dlg.labelText(QFileDialog::Reject).remove('&').toStdString(), "Annuleren");
}

TEST(QtTranslations, AFolderWithoutThemKeepsQtsEnglish) {
  test::TempDir empty;
  EXPECT_EQ(LoadQtTranslations(*qApp, QString::fromStdString(empty.Path().string())), nullptr);
  EXPECT_EQ(StandardButtonText(QDialogButtonBox::Cancel).toStdString(), "Cancel");
}

}  // namespace kv
