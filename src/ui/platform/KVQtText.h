// Moving text between the engine (UTF-8 std::string, CR line breaks) and Qt (QString).
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace kv {

inline QString QStr(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string StdStr(const QString& s) { return s.toStdString(); }

// Engine texts break lines with a single CR; widgets want LF.
QString DisplayText(const std::string& s);

// A file dialog's filter written as captions and patterns between bars ("Bitmaps|*.bmp;*.dib|
// PNG|*.png") as the name filters of a Qt file dialog ("Bitmaps (*.bmp *.dib)", "PNG (*.png)").
QStringList QtNameFilters(const std::string& filter);

}  // namespace kv
