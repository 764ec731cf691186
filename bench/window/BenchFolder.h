#pragma once
// A temporary program folder for the window benchmarks, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class BenchFolder {
public:
  // `files` maps file names to their text.
  explicit BenchFolder(const std::map<std::string, std::string>& files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tunevane-bench-XXXXXX").string();
    path_ = std::string(mkdtemp(pattern.data())) + "/";
    for (const auto& [name, text] : files) std::ofstream(path_ + name) << text;
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // With the trailing "/".
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};
