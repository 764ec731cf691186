#include "partfiles/PartFile.h"

std::string PartFileName(const std::string& appFolder, const std::string& sPartName) {
  std::string s = sPartName.substr(0, 30);
  if (s.size() == 30 && s.ends_with('/')) s.resize(29);
  return appFolder + s + ".ini";
}
