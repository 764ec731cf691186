#pragma once
// The files a fuzz run works on: one temporary folder per run, removed when the run ends, and
// the bytes of a file as they stand. The folder is in memory where the system offers it: saves
// flush their file to disk, and a run saves thousands of times a second.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzzfiles {

struct Folder {
  Folder() {
    const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/tunevane-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

// The run's own folder, ending in "/".
inline const std::string& RunFolder() {
  static const Folder folder;
  return folder.path;
}

inline std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fuzzfiles
