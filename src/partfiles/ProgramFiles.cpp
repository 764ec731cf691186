#include "partfiles/ProgramFiles.h"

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
