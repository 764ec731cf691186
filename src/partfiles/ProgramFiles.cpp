#include "partfiles/ProgramFiles.h"

std::string AppFolder;

std::string WithTrailingSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

std::string SettingsFile() { return AppFolder + "tunevn.ini"; }

rt::IniFile ReadIniFile(const std::string& path) { return rt::IniFile::Read(path).value_or(rt::IniFile()); }

void WriteIniKeys(const std::string& path, const std::function<void(rt::IniFile&)>& edit) {
  std::optional<rt::IniFile> file = rt::IniFile::Read(path);
  if (!file) return;
  edit(*file);
  file->Write(path);
}
