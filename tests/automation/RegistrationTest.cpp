// The service file that registers the automation programs with the session bus.
#include "automation/bus/Registration.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Registration : public testing::Test {
protected:
  fs::path data = fs::temp_directory_path() / ("registration-" + std::to_string(::getpid()));
  fs::path file;
  const fs::path direct = "/opt/tv/tunevnx";
  const fs::path driver = "/opt/tv dir/tunevnntx";

  void SetUp() override {
    fs::remove_all(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    file = ServiceFile();
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(data);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(Registration, TheFileIsInTheBusServiceFolderOfXdgDataHome) {
  EXPECT_EQ(file, data / "dbus-1/services/Tunevane2x.Application.service");
  // A relative one does not count: the folder under HOME.
  const char* home = getenv("HOME");
  const std::string saved = home ? home : "";
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", "/home/someone", 1);
  const fs::path fallback = ServiceFile();
  setenv("HOME", saved.c_str(), 1);
  EXPECT_EQ(fallback, fs::path("/home/someone/.local/share/dbus-1/services/Tunevane2x.Application.service"));
}

TEST_F(Registration, RegisteringWritesTheServiceNamingTheProgram) {
  ASSERT_EQ(Register(file, direct), std::nullopt);
  EXPECT_EQ(Read(file), "[D-BUS Service]\nName=Tunevane2x.Application\nExec=\"/opt/tv/tunevnx\"\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Registration, TheProgramRegisteredLastReplacesTheOther) {
  ASSERT_EQ(Register(file, direct), std::nullopt);
  ASSERT_EQ(Register(file, driver), std::nullopt);
  EXPECT_EQ(Read(file), "[D-BUS Service]\nName=Tunevane2x.Application\nExec=\"/opt/tv dir/tunevnntx\"\n");
}

// The bus reads Exec= as a desktop-entry value (whose only escapes are \s \t \n \r \\) and splits
// the result like a shell, so each shell escape's backslash is itself escaped once more.
TEST_F(Registration, TheExecLineKeepsEveryPathWhole) {
  const struct {
    const char* exe;
    const char* exec;
  } cases[] = {
      {"/opt/tv dir/tunevnx", R"("/opt/tv dir/tunevnx")"},
      {"/opt/it's/tunevnx", R"("/opt/it's/tunevnx")"},
      {R"(/opt/say "hi"/tunevnx)", R"("/opt/say \\"hi\\"/tunevnx")"},
      {R"(/opt/a\b/tunevnx)", R"("/opt/a\\\\b/tunevnx")"},
      {"/opt/$HOME/`id`/tunevnx", R"("/opt/\\$HOME/\\`id\\`/tunevnx")"},
      {"/opt/tab\there #1/tunevnx", "\"/opt/tab\there #1/tunevnx\""},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Register(file, c.exe), std::nullopt) << c.exe;
    EXPECT_EQ(Read(file), std::string("[D-BUS Service]\nName=Tunevane2x.Application\nExec=") + c.exec + "\n") << c.exe;
  }
}

// A line break would end the Exec line and a byte that is not UTF-8 makes the bus drop the whole
// file: such a path is refused, and the registration in place stays.
TEST_F(Registration, APathTheFileCannotHoldIsRefused) {
  ASSERT_EQ(Register(file, direct), std::nullopt);
  const std::string before = Read(file);
  const struct {
    const char* exe;
    const char* why;
  } cases[] = {
      {"/opt/two\nlines/tunevnx", "a line break"},
      {"/opt/two\rlines/tunevnx", "a line break"},
      {"/opt/latin\xe9/tunevnx", "not UTF-8"},
  };
  for (const auto& c : cases) {
    const auto failure = Register(file, c.exe);
    ASSERT_TRUE(failure.has_value()) << c.exe;
    EXPECT_NE(failure->find(c.exe), std::string::npos) << *failure;
    EXPECT_NE(failure->find(file.string()), std::string::npos) << *failure;
    EXPECT_NE(failure->find(c.why), std::string::npos) << *failure;
    EXPECT_EQ(Read(file), before) << c.exe;
    EXPECT_EQ(Unregister(file, c.exe), std::nullopt) << c.exe;
    EXPECT_EQ(Read(file), before) << c.exe;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Registration, UnregisteringRemovesOnlyTheProgramsOwnFile) {
  ASSERT_EQ(Register(file, driver), std::nullopt);
  EXPECT_EQ(Unregister(file, direct), std::nullopt);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Unregister(file, driver), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Unregister(file, driver), std::nullopt) << "nothing left to remove is no failure";
}

TEST_F(Registration, AFailureNamesTheFile) {
  // A plain file where the folder should be.
  fs::create_directories(data);
  std::ofstream(data / "dbus-1") << "";
  const auto failure = Register(file, direct);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find(file.string()), std::string::npos) << *failure;
}

}  // namespace
