// Qt's own texts in Dutch: the standard buttons, file and folder dialogs and the print dialog
// take the translations the distribution ships with Qt.
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace kv {

// Installs Qt's Dutch translations from `folder` (by default Qt's own translations folder) into
// the application and returns them (owned by the application); none when they are not there,
// and Qt then keeps its English texts.
QTranslator* LoadQtTranslations(QCoreApplication& app, const QString& folder = QString());

}  // namespace kv
