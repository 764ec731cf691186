#pragma once
// What the tests of the desktop's own services share: the child preparation of a program that took
// no port access, and a file's text.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline int NothingToGiveUp() noexcept { return 0; }

inline std::string FileText(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}
