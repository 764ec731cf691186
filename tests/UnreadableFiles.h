#pragma once
// Files that are there but cannot be read as a part or settings file: how to make each at a path,
// and the reason the reader's error gives. A missing file is none of them: it reads as empty.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

// Part and settings files above this size are refused.
inline constexpr std::uintmax_t kLargestFile = 16 << 20;

struct UnreadableFile {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;
};

// A sparse file of `size` bytes: it costs no disk space.
inline void PutSized(const std::string& path, std::uintmax_t size) {
  std::ofstream{path}.close();
  std::filesystem::resize_file(path, size);
}

inline const UnreadableFile kUnreadableFiles[] = {
    {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "Is a directory"},
    {"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
    {"link loop",
     [](const std::string& p) { std::filesystem::create_symlink(std::filesystem::path(p).filename(), p); },
     "Too many levels of symbolic links"},
    {"over 16 MB", [](const std::string& p) { PutSized(p, kLargestFile + 1); }, "larger than 16 MB"},
};
