#pragma once
// The engine's text as Qt holds it. The window code ends lines with CR LF; Qt's editors and
// dialogs end them with LF.

#include <QString>
#include <algorithm>
#include <string>

namespace forms::qt {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// A caption as the window system takes it for a title. The system carries a title in one request
// of bounded length, and a longer one ends the connection, so a caption longer than any title bar
// shows is cut, marked with an ellipsis.
inline QString Title(const std::string& caption) {
  constexpr qsizetype kLongest = 1024;
  // No character takes more than four bytes, so the cut text holds every character a title shows.
  constexpr size_t kLongestBytes = 4 * kLongest;
  QString title = Q(caption.substr(0, kLongestBytes));
  if (title.size() <= kLongest && caption.size() <= kLongestBytes) return title;
  qsizetype keep = std::min(title.size(), kLongest - 1);
  if (keep > 0 && title.at(keep - 1).isHighSurrogate()) --keep;  // never half a character
  title.truncate(keep);
  return title + QChar(0x2026);
}

inline QString FromCrLf(const std::string& s) { return Q(s).replace("\r\n", "\n"); }
inline std::string ToCrLf(QString s) { return s.replace("\n", "\r\n").toStdString(); }

}  // namespace forms::qt
