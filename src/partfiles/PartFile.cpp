#include "partfiles/PartFile.h"

#include <climits>

namespace {
// The longest part name: what a file name could hold before ".ini". The part's file takes only the
// name's first 30 characters, but the whole name is the window's caption and a recent entry, where
// millions of bytes would break the window system.
constexpr size_t kLongestPartName = NAME_MAX - 4;

rt::Error NoPart(const std::string& why) {
  return rt::Error(rt::InvalidCall, rt::ErrorText(rt::InvalidCall) + ": " + why);
}
}  // namespace

std::string PartFileName(const std::string& appFolder, const std::string& sPartName) {
  // Refused whole, so that no caller shows, stores or opens a name that names no file of its own.
  if (sPartName.size() > kLongestPartName)
    throw NoPart("a part name of " + std::to_string(sPartName.size()) + " bytes is longer than a file name may be (" +
                 std::to_string(kLongestPartName) + " bytes before \".ini\")");
  // The system cuts a file name at a NUL byte: what precedes it would name another file.
  if (const size_t nul = sPartName.find('\0'); nul != std::string::npos) {
    std::string shown = sPartName;
    for (size_t at = nul; at != std::string::npos; at = shown.find('\0', at + 2)) shown.replace(at, 1, "\\0");
    throw NoPart("the part name \"" + shown + "\" holds a NUL byte, which no file name can hold");
  }
  std::string s = sPartName.substr(0, 30);
  if (s.size() == 30 && s.ends_with('/')) s.resize(29);
  return appFolder + s + ".ini";
}
