#pragma once
// Where a part's definition lives: a file named after the part in the program's folder; and what
// an error of reading a file adds to its text, so the user can find the value in the file.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/IniFile.h"

// The path of the part-definition file of `sPartName` in `appFolder` (which ends in "/"): the name
// cut to its first 30 characters, or 29 when the cut ends in "/", followed by ".ini". Nothing else
// in the name changes: letter case stays, and a "/" inside the name leads into a subfolder. A name
// that no file name can hold (a NUL byte, or more bytes than a file name with ".ini" may have) is
// no part: it fails with error 5 naming it, or its length.
std::string PartFileName(const std::string& appFolder, const std::string& sPartName);

// Returns what `use` makes of `text`, the value of [section] key. An error keeps its number; its
// text adds where the value stands: "Type mismatch in [SETUP] ADDRESS=abc".
template <typename F>
auto ReadingKey(const char* section, const std::string& key, const std::string& text, F&& use) {
  try {
    return use(text);
  } catch (const rt::Error& e) {
    throw rt::Error(e.Number(), e.Description() + " in [" + section + "] " + key + "=" + text.substr(0, 40));
  }
}

// Returns what `read` returns, which reads the file at `path`, a `kind` such as "part file". An
// error keeps its number; its text adds the file: "... (part file /opt/tv/KZX1015.ini)".
template <typename F>
auto ReadingFile(const char* kind, const std::string& path, F&& read) {
  try {
    return read();
  } catch (const rt::Error& e) {
    throw rt::Error(e.Number(), e.Description() + " (" + kind + " " + path + ")");
  }
}

// The values of one ini file, read key by key; a value that fails its conversion, or that `use`
// refuses, names where it stands.
class KeyReader {
public:
  explicit KeyReader(const rt::IniFile& file) : file_(file) {}

  std::string Text(const char* section, const std::string& key, std::string_view dflt) const {
    return file_.Get(section, key, dflt);
  }
  template <typename F>
  auto At(const char* section, const std::string& key, std::string_view dflt, F&& use) const {
    return ReadingKey(section, key, Text(section, key, dflt), std::forward<F>(use));
  }
  int16_t Int16(const char* section, const std::string& key, std::string_view dflt) const {
    return At(section, key, dflt, [](std::string_view text) { return rt::ToInt16(text); });
  }
  int32_t Int32(const char* section, const std::string& key, std::string_view dflt) const {
    return At(section, key, dflt, [](std::string_view text) { return rt::ToInt32(text); });
  }
  double Number(const char* section, const std::string& key, std::string_view dflt) const {
    return At(section, key, dflt, [](std::string_view text) { return rt::ToNumber(text); });
  }
  bool Bool(const char* section, const std::string& key, std::string_view dflt) const {
    return At(section, key, dflt, [](std::string_view text) { return rt::ToBool(text); });
  }

private:
  const rt::IniFile& file_;
};
