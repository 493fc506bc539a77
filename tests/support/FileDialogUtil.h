// File dialogs as a user's desktop leaves them for the next one: the folder a dialog showed last
// is where Qt's file dialogs open when the folder they are given is not there.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "GuiTestUtil.h"

namespace kv::test {

// The user chooses `file` of `folder` in a file dialog, as an import chooses its statement file:
// that folder is the one a file dialog showed last.
inline void ChooseFileIn(const std::filesystem::path& folder, const std::string& file, QWidget* parent = nullptr) {
  WhenModalShows([file](QWidget* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(files, nullptr);
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QString::fromStdString(file));
    QTest::keyClick(name, Qt::Key_Return);
  });
  QFileDialog open(parent, "Bankbestand openen", QString::fromStdString(folder.string()));
  open.setOption(QFileDialog::DontUseNativeDialog);
  open.setFileMode(QFileDialog::ExistingFile);
  ASSERT_EQ(open.exec(), QDialog::Accepted);
}

}  // namespace kv::test
