#include "base/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Conversions.h"
#include "base/Error.h"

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

constexpr off_t kLargestFile = 16 << 20;  // far beyond any real part, yet cheap to hold in memory

// The error of a file that cannot be read or written: what was done to which file, and why.
Error FileError(const char* doing, const std::string& path, const std::string& reason) {
  return Error(PathFileAccess, ErrorText(PathFileAccess) + " " + doing + " \"" + path + "\": " + reason);
}
Error FileError(const char* doing, const std::string& path, int err) {
  return FileError(doing, path, std::generic_category().message(err));
}
// A file that reading it or writing it would make larger than a reader takes.
Error TooLarge(const char* doing, const std::string& path) { return FileError(doing, path, "larger than 16 MB"); }

// Only a regular file is read or replaced: a pipe or a device could block or never end.
void RequireRegular(const char* doing, const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) throw FileError(doing, path, EISDIR);
  if (!S_ISREG(st.st_mode)) throw FileError(doing, path, "not a regular file");
}

// An open file, closed when it goes out of scope.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Handle() const { return fd_; }
  // Closes now; false when the close reports a failed write.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
  int fd_;
};

// Reads the whole file; ENOENT (or a missing folder) gives an empty text. Opening does not wait
// for a writer when the path names a pipe.
std::string ReadBytes(const std::string& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Handle() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    throw FileError("reading", path, errno);
  }
  struct stat st {};
  if (::fstat(fd.Handle(), &st) != 0) throw FileError("reading", path, errno);
  RequireRegular("reading", path, st);
  if (st.st_size > kLargestFile) throw TooLarge("reading", path);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Handle(), buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("reading", path, errno);
    }
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > static_cast<size_t>(kLargestFile)) throw TooLarge("reading", path);  // it grew while read
  }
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

// A save never replaces a file whose mode has no write permission bit, not even for root, whom
// the system's own permission check would let through.
void RequireReplaceable(const std::string& path, const std::filesystem::path& target, const struct stat& st) {
  RequireRegular("writing", path, st);
  if ((st.st_mode & 0222) == 0) throw FileError("writing", path, "no write permission");
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw FileError("writing", path, errno);
}

// Temporary files are named ".<file>.tmp<pid>-<n>": the ones of a file are told from any other
// file's and from the user's files.
std::string TemporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + ".tmp"; }

bool IsTemporaryOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  const auto number = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == s.npos; };
  const size_t dash = name.find('-');
  return dash != name.npos && number(name.substr(0, dash)) && number(name.substr(dash + 1));
}

// Saves hold a shared lock on their folder while their temporary file exists, and the lock goes
// with the process. A save that gets the lock alone therefore knows that the temporary files it
// finds were left by saves that were killed, and removes its file's ones. Without a lock (a
// folder that cannot be opened) nothing is removed.
class FolderLock {
public:
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  bool Alone() { return fd_.Handle() >= 0 && ::flock(fd_.Handle(), LOCK_EX | LOCK_NB) == 0; }
  void Share() {
    if (fd_.Handle() < 0) return;
    while (::flock(fd_.Handle(), LOCK_SH) != 0 && errno == EINTR) {
    }
  }

private:
  FileDescriptor fd_;
};

void RemoveLeftTemporaries(const std::filesystem::path& folder, const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (IsTemporaryOf(it->path().filename().string(), prefix)) fs::remove(it->path(), ignored);
  }
}

// Creates a new temporary file in `folder` for `target`; -1 when the folder refuses it. The mode
// 0666 lets the user's umask decide the permissions of a file that did not exist before.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (folder / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The folder has no room for the temporary file: no permission, no inode, or a name too long.
bool FolderRefuses(int err) {
  return err == EACCES || err == EPERM || err == ENAMETOOLONG || err == ENOSPC || err == EDQUOT;
}

// Gives the temporary file the owner and group of the file it replaces; false when this user may
// not give them.
bool TakeOwner(int fd, const struct stat& old) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  return (st.st_uid == old.st_uid && st.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Writes `text` over the existing file itself, for a save whose temporary file cannot take the
// file's place. Room for the text is taken first, so that a full disk fails before a byte
// changes; only a save killed while it writes can leave a mixture here.
void WriteInPlace(const std::string& path, const std::filesystem::path& target, std::string_view text) {
  FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Handle() < 0) throw FileError("writing", path, errno);
  struct stat st {};
  if (::fstat(fd.Handle(), &st) != 0) throw FileError("writing", path, errno);
  RequireRegular("writing", path, st);
  const auto size = static_cast<off_t>(text.size());
  if (size > 0 && ::fallocate(fd.Handle(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    throw FileError("writing", path, errno);
  if (!WriteAll(fd.Handle(), text) || ::ftruncate(fd.Handle(), size) != 0 || ::fsync(fd.Handle()) != 0 || !fd.Close())
    throw FileError("writing", path, errno);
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

IniFile IniFile::Read(const std::string& path) { return IniFile(ReadBytes(path)); }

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

void IniFile::Write(const std::string& path) const {
  const std::filesystem::path target = WriteTarget(path);
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) throw FileError("writing", path, errno);
  if (replacing) RequireReplaceable(path, target, old);
  const std::string text = Text();
  // A file the reader would refuse is not written: the next read would lose the whole file.
  if (text.size() > static_cast<size_t>(kLargestFile)) throw TooLarge("writing", path);

  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  FolderLock lock(folder);
  if (lock.Alone()) RemoveLeftTemporaries(folder, target);
  lock.Share();
  std::string temporary;
  FileDescriptor fd(CreateTemporary(folder, target, temporary));
  if (fd.Handle() < 0) {
    if (replacing && FolderRefuses(errno)) return WriteInPlace(path, target, text);
    throw FileError("writing", path, errno);
  }
  // The replaced file keeps its owner and group; where only the file itself can keep them (a
  // save by another user), it is written in place.
  if (replacing && !TakeOwner(fd.Handle(), old)) {
    ::unlink(temporary.c_str());
    return WriteInPlace(path, target, text);
  }
  const auto failed = [&](int err) {
    ::unlink(temporary.c_str());
    return FileError("writing", path, err);
  };
  if (!WriteAll(fd.Handle(), text)) throw failed(errno);
  if (replacing && ::fchmod(fd.Handle(), old.st_mode & 07777) != 0) throw failed(errno);
  // On disk before the rename, so that a crash leaves the old file or the complete new one.
  if (::fsync(fd.Handle()) != 0 || !fd.Close()) throw failed(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) throw failed(errno);
}

namespace {
std::string TwoDigits(int index) { return (index >= 0 && index < 10 ? "0" : "") + std::to_string(index); }
}  // namespace

std::string IniKey(std::string_view prefix, int index) { return std::string(prefix) + TwoDigits(index); }

std::string IniKey(std::string_view prefix, int index, int inner) { return IniKey(prefix, index) + TwoDigits(inner); }

std::string GetPrivateSetting(const std::string& sFile, const std::string& sSetting, const std::string& sKey,
                              const std::string& sDefault) {
  try {
    return IniFile::Read(sFile).Get(sSetting, sKey, sDefault);
  } catch (const Error&) {
    return sDefault;
  }
}

bool SavePrivateSetting(const std::string& sFile, const std::string& sSetting, const std::string& sKey,
                        const std::string& sValue) {
  // A file that exists but cannot be read is never replaced: its contents would be lost.
  try {
    IniFile file = IniFile::Read(sFile);
    if (!file.Set(sSetting, sKey, sValue)) return false;
    file.Write(sFile);
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace rt
