#pragma once
// The program's folder and its ini files: the settings file "tunevn.ini" and every
// part-definition file live in the program's folder.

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
