#include "ui/platform/KVQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kv {

QTranslator* LoadQtTranslations(QCoreApplication& app, const QString& folder) {
  const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // "qt_nl" gathers the modules' catalogues (base, help, ...); some distributions ship only
  // the base module's own file.
  for (const char* name : {"qt_nl", "qtbase_nl"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(name, dir) && QCoreApplication::installTranslator(translator)) return translator;
    delete translator;
  }
  return nullptr;
}

}  // namespace kv
