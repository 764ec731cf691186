#include "base/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "base/Conversions.h"

namespace rt {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// What a line of the file is.
struct LineKind {
  enum { Other, Header, Entry } kind = Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // entry value, trimmed
};

LineKind Classify(std::string_view line) {
  const std::string_view s = Trim(line);
  if (s.empty() || s.front() == ';') return {};
  if (s.front() == '[') {
    const size_t close = s.find(']');
    if (close == std::string_view::npos) return {};
    return {LineKind::Header, Trim(s.substr(1, close - 1)), {}};
  }
  const size_t eq = s.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string_view key = Trim(s.substr(0, eq));
  if (key.empty()) return {};
  return {LineKind::Entry, key, Trim(s.substr(eq + 1))};
}

// Reads the whole file; ENOENT (or a missing folder) gives an empty text. Only a regular file is
// read: a pipe or a device could block or never end.
std::optional<std::string> ReadBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::string();
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a write must replace: a symbolic link is followed so that it keeps naming the file.
std::filesystem::path WriteTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

// Creates a new temporary file beside `target`; -1 when the folder refuses it. The mode 0666 lets
// the user's umask decide the permissions of a file that did not exist before.
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter++)))
               .string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

IniFile::IniFile(std::string_view text) {
  crlf_ = text.substr(0, text.find('\n')).ends_with('\r');
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
      Append(std::string(text));
      break;
    }
    Append(std::string(text.substr(0, nl)));
    text.remove_prefix(nl + 1);
    endsWithNewline_ = text.empty();
  }
}

std::optional<IniFile> IniFile::Read(const std::string& path) {
  std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  return IniFile(*bytes);
}

void IniFile::Append(std::string line) {
  const LineKind kind = Classify(line);
  if (kind.kind == LineKind::Header) {
    sectionIndex_.try_emplace(ToUpper(kind.name), sections_.size());
    sections_.emplace_back().lines.push_back(std::move(line));
    return;
  }
  Section& s = sections_.back();
  if (Trim(line).empty()) {
    s.blanks.push_back(std::move(line));
    return;
  }
  // A blank line followed by another line stays where it stands.
  for (std::string& blank : s.blanks) s.lines.push_back(std::move(blank));
  s.blanks.clear();
  // Entries before the first section belong to none and cannot be reached.
  if (kind.kind == LineKind::Entry && sections_.size() > 1) s.keys.try_emplace(ToUpper(kind.name), s.lines.size());
  s.lines.push_back(std::move(line));
}

size_t IniFile::SectionAt(std::string_view section) const {
  const auto found = sectionIndex_.find(ToUpper(Trim(section)));
  return found == sectionIndex_.end() ? 0 : found->second;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const size_t at = SectionAt(section);
  if (!at) return std::nullopt;
  const Section& s = sections_[at];
  const auto found = s.keys.find(ToUpper(Trim(key)));
  if (found == s.keys.end()) return std::nullopt;
  return std::string(Classify(s.lines[found->second]).value);
}

std::string IniFile::Get(std::string_view section, std::string_view key, std::string_view dflt) const {
  std::optional<std::string> v = Find(section, key);
  return v ? std::move(*v) : std::string(dflt);
}

// New lines follow the file's own line ends.
std::string IniFile::WithLineEnd(std::string text) const { return crlf_ ? text + '\r' : text; }

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') return false;

  const std::string entry = std::string(key) + "=" + std::string(value);
  const size_t at = SectionAt(section);
  if (!at) {
    Append(WithLineEnd("[" + std::string(section) + "]"));
    Append(WithLineEnd(entry));
    endsWithNewline_ = true;
    return true;
  }
  Section& s = sections_[at];
  if (const auto found = s.keys.find(ToUpper(key)); found != s.keys.end()) {
    std::string& line = s.lines[found->second];
    const bool cr = line.ends_with('\r');
    // The key keeps the spelling the file gave it.
    line = std::string(Classify(line).name) + "=" + std::string(value) + (cr ? "\r" : "");
  } else {
    // After the section's last non-blank line, so that a blank line before the next section stays.
    s.keys.try_emplace(ToUpper(key), s.lines.size());
    s.lines.push_back(WithLineEnd(entry));
    if (at == sections_.size() - 1 && s.blanks.empty()) endsWithNewline_ = true;
  }
  return true;
}

std::string IniFile::Text() const {
  std::string text;
  bool first = true;
  for (const Section& s : sections_)
    for (const std::vector<std::string>* lines : {&s.lines, &s.blanks})
      for (const std::string& line : *lines) {
        if (!first) text += '\n';
        first = false;
        text += line;
      }
  if (endsWithNewline_ && !first) text += '\n';
  return text;
}

bool IniFile::Write(const std::string& path) const {
  const std::filesystem::path target = WriteTarget(path);
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = WriteAll(fd, Text());
  if (ok && ::stat(target.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  // On disk before the rename, so that a crash leaves the old file or the complete new one.
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

namespace {
std::string TwoDigits(int index) { return (index >= 0 && index < 10 ? "0" : "") + std::to_string(index); }
}  // namespace

std::string IniKey(std::string_view prefix, int index) { return std::string(prefix) + TwoDigits(index); }

std::string IniKey(std::string_view prefix, int index, int inner) { return IniKey(prefix, index) + TwoDigits(inner); }

std::string GetPrivateSetting(const std::string& sFile, const std::string& sSetting, const std::string& sKey,
                              const std::string& sDefault) {
  const std::optional<IniFile> file = IniFile::Read(sFile);
  return file ? file->Get(sSetting, sKey, sDefault) : sDefault;
}

bool SavePrivateSetting(const std::string& sFile, const std::string& sSetting, const std::string& sKey,
                        const std::string& sValue) {
  // A file that exists but cannot be read is never replaced: its contents would be lost.
  std::optional<IniFile> file = IniFile::Read(sFile);
  return file && file->Set(sSetting, sKey, sValue) && file->Write(sFile);
}

}  // namespace rt
