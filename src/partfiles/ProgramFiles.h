#pragma once
// The program's folder and its ini files: the settings file "tunevn.ini" and every
// part-definition file live in the program's folder.

#include <cstdint>
#include <functional>
#include <string>

#include "base/IniFile.h"

// Set once while the main window loads: the running executable's folder ending in "/". Letter case
// is kept, as file names on this system are case-sensitive.
extern std::string AppFolder;

// `folder` with a trailing "/", added only when it has none.
std::string WithTrailingSlash(std::string folder);

// The settings file in AppFolder.
std::string SettingsFile();

// Sets keys of the ini file at `path` through `edit` and writes the file once, creating it when
// missing. One write keeps the file whole: a failure leaves the old file, never a part of the
// keys. A file that cannot be read or written fails with error 75 naming it and the reason; a key
// that cannot be written is skipped.
void WriteIniKeys(const std::string& path, const std::function<void(rt::IniFile&)>& edit);

// A few bytes of an ini file can ask for tens of thousands of pins, PLLs or menu items, each made of
// controls. The counts one file asks for are weighed as they are read, at what one element costs
// with the window drawing everything it builds (measured on the largest kinds, rounded up), and a
// file that would need more than a sane amount of memory is refused before the elements past the
// bound are built.
class CountWeigher {
public:
  // A menu item: a part's named modes and the settings file's device lists are menus.
  static constexpr double kBytesPerMenuItem = 3e3;

  // Counts `count` elements of `bytesEach` against the bound; past it, fails with the out-of-memory
  // error naming the count: "Out of memory for [MODES] COUNT=32767".
  void Reserve(const char* section, const std::string& key, int16_t count, double bytesEach);

private:
  double reserved_ = 0;  // bytes the counts weighed so far ask for
};
