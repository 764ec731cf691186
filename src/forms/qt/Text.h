#pragma once
// The engine's text as Qt holds it. The window code ends lines with CR LF; Qt's editors and
// dialogs end them with LF.

#include <QString>
#include <string>

namespace forms::qt {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString FromCrLf(const std::string& s) { return Q(s).replace("\r\n", "\n"); }
inline std::string ToCrLf(QString s) { return s.replace("\n", "\r\n").toStdString(); }

}  // namespace forms::qt
