#include "ui/platform/KVQtText.h"

namespace kv {

QString DisplayText(const std::string& s) {
  QString q = QStr(s);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

}  // namespace kv
