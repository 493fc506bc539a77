// Window tests that print to a PDF file read it back with the poppler-utils programs
// (pdfinfo, pdftotext, pdfimages, pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kv::test {

// Runs a program of poppler-utils; its standard output. A failed run fails the test case.
inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace kv::test
