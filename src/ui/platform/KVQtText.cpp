/*
 * Converts engine text and dialog filters to the form Qt expects.
 */
#include "ui/platform/KVQtText.h"

namespace kv {

QString DisplayText(const std::string& s) {
  QString q = QStr(s);
  // CRLF goes first; otherwise its CR and LF would become two line breaks.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QStr(filter).split(QLatin1Char('|'));
  QStringList out;
  // A last caption without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << parts[i] + " (" + patterns + ")";
  }
  return out;
}

}  // namespace kv
