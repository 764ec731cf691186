/*
 * Keeps the program's folder and settings path, rewrites an ini file through a caller's edit in
 * one read and one write, and weighs element counts against a memory bound.
 */
#include "partfiles/ProgramFiles.h"

#include "base/Error.h"

std::string AppFolder;

std::string WithTrailingSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

std::string SettingsFile() { return AppFolder + "tunevn.ini"; }

void WriteIniKeys(const std::string& path, const std::function<void(rt::IniFile&)>& edit) {
  rt::IniFile file = rt::IniFile::Read(path);
  edit(file);
  file.Write(path);
}

void CountWeigher::Reserve(const char* section, const std::string& key, int16_t count, double bytesEach) {
  constexpr double kMostBytes = 256.0 * 1024 * 1024;
  if (count <= 0) return;
  // Counts add up across calls: 30000 menu items at 3e3 bytes reserve 9e7 of the 2.68e8 bound.
  reserved_ += count * bytesEach;
  if (reserved_ > kMostBytes)
    throw rt::Error(rt::OutOfMemory, rt::Error(rt::OutOfMemory).Description() + " for [" + section + "] " + key + "=" +
                                         std::to_string(count));
}
