#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "forms/qt/QtServices.h"

namespace fs = std::filesystem;

namespace {

// What the stand-in child preparation does: it leaves a file behind, so the started program can
// tell that it ran first, and answers as the case wants. Set before each start; the child reads
// its copy.
char gPreparedFile[4096];
bool gPreparationSucceeds = true;

bool PrepareChild() noexcept {
  const int fd = ::open(gPreparedFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return gPreparationSucceeds;
}

std::string Read(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// A folder first on PATH that holds a stand-in xdg-open: it appends to a log whether the child
// was prepared before it ran, and what it was given.
class OpenAddress : public ::testing::Test {
protected:
  OpenAddress() {
    folder = fs::temp_directory_path() / ("tunevane-opener-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    const fs::path prepared = folder / "prepared";
    std::snprintf(gPreparedFile, sizeof gPreparedFile, "%s", prepared.c_str());
    std::ofstream(folder / "bin" / "xdg-open")
        << "#!/bin/sh\n"
        << "state=unprepared; [ -e '" << prepared.string() << "' ] && state=prepared\n"
        << "printf '%s %s\\n' \"$state\" \"$*\" >>'" << Log().string() << "'\n";
    fs::permissions(folder / "bin" / "xdg-open", fs::perms::owner_all);
    path = std::getenv("PATH");
    setenv("PATH", ((folder / "bin").string() + ":" + path).c_str(), 1);
  }
  ~OpenAddress() override {
    setenv("PATH", path.c_str(), 1);
    fs::remove_all(folder);
  }

  fs::path Log() const { return folder / "log"; }
  // Waits until the stand-in has logged a start.
  bool Started() const {
    return QTest::qWaitFor([&] { return Read(Log()).find('\n') != std::string::npos; }, 30000);
  }

  fs::path folder;
  std::string path;
};

TEST_F(OpenAddress, TheOpenerOnThePathGetsTheAddressOnceTheChildIsPrepared) {
  forms::qt::QtServices services(PrepareChild);
  services.OpenAddress("https://example.org/a b?c=1&d=2", folder.string());
  ASSERT_TRUE(Started());
  EXPECT_EQ(Read(Log()), "prepared https://example.org/a%20b?c=1&d=2\n");
}

// A child that cannot give up what it must not hand on starts nothing: a start after it is the
// only one the opener sees.
TEST_F(OpenAddress, AChildThatCannotBePreparedStartsNothing) {
  forms::qt::QtServices services(PrepareChild);
  gPreparationSucceeds = false;
  services.OpenAddress("https://example.org/refused", folder.string());
  gPreparationSucceeds = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / "prepared"); }, 30000));
  fs::remove(folder / "prepared");
  services.OpenAddress("https://example.org/after", folder.string());
  ASSERT_TRUE(Started());
  EXPECT_EQ(Read(Log()), "prepared https://example.org/after\n");
}

}  // namespace
