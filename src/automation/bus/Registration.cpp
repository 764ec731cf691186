#include "automation/bus/Registration.h"

#include <QByteArrayView>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "automation/Application.h"

namespace fs = std::filesystem;

namespace {

// Why the service file cannot name exe; none when it can. The file ends a value at a line break,
// and the bus drops a file that is not UTF-8.
std::optional<std::string> Unwritable(const fs::path& exe) {
  const std::string& path = exe.native();
  if (path.find_first_of("\n\r") != std::string::npos) return "a bus service file cannot hold a line break";
  if (!QByteArrayView(path).isValidUtf8()) return "a bus service file holds only UTF-8 text, and the path is not UTF-8";
  return std::nullopt;
}

// The bus reads Exec= as a desktop-entry value, whose only escapes are \s \t \n \r and \\, and
// splits the result like a shell. Double quotes keep a path with blanks or quotes whole; inside them
// a backslash keeps ", \, $ and ` literal, and each such backslash is written as the entry's \\.
std::string Quoted(const fs::path& exe) {
  std::string out = "\"";
  for (char c : exe.native()) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') out += "\\\\";
    out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return out + "\"";
}

std::string Contents(const fs::path& exe) {
  return std::string("[D-BUS Service]\nName=") + kProgID + "\nExec=" + Quoted(exe) + "\n";
}

std::string Failure(const std::string& what, const fs::path& file, const std::error_code& error) {
  return what + " " + file.string() + ": " + error.message();
}

}  // namespace

fs::path ServiceFile() {
  // A relative XDG_DATA_HOME is to be ignored.
  fs::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    data = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return data / "dbus-1" / "services" / (std::string(kProgID) + ".service");
}

std::optional<std::string> Register(const fs::path& file, const fs::path& exe) {
  if (const auto why = Unwritable(exe)) return "Cannot register " + exe.string() + " in " + file.string() + ": " + *why;
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) return Failure("Cannot create the folder of", file, error);
  // Written beside the file and renamed over it, so the bus never reads half a file.
  const fs::path temp = file.string() + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << Contents(exe);
    out.close();
    if (!out) {
      fs::remove(temp, error);
      return Failure("Cannot write", temp, std::make_error_code(std::errc::io_error));
    }
  }
  fs::rename(temp, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Failure("Cannot write", file, error);
  }
  return std::nullopt;
}

std::optional<std::string> Unregister(const fs::path& file, const fs::path& exe) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (text.str() != Contents(exe)) return std::nullopt;
  std::error_code error;
  fs::remove(file, error);
  if (error) return Failure("Cannot remove", file, error);
  return std::nullopt;
}

std::optional<int> RunRegistration(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag != "--regserver" && flag != "--unregserver") continue;
    const fs::path file = ServiceFile();
    if (file.empty()) {
      std::fprintf(stderr, "No folder for the bus service file: neither XDG_DATA_HOME nor HOME is set\n");
      return 1;
    }
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
      std::fprintf(stderr, "Cannot find this program's path for %s: %s\n", file.c_str(), error.message().c_str());
      return 1;
    }
    const auto failure = flag == "--regserver" ? Register(file, exe) : Unregister(file, exe);
    if (failure) std::fprintf(stderr, "%s\n", failure->c_str());
    return failure ? 1 : 0;
  }
  return std::nullopt;
}
