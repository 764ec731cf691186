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
  EXPECT_EQ(Read(file), "[D-BUS Service]\nName=Tunevane2x.Application\nExec='/opt/tv/tunevnx'\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Registration, TheProgramRegisteredLastReplacesTheOther) {
  ASSERT_EQ(Register(file, direct), std::nullopt);
  ASSERT_EQ(Register(file, driver), std::nullopt);
  EXPECT_EQ(Read(file), "[D-BUS Service]\nName=Tunevane2x.Application\nExec='/opt/tv dir/tunevnntx'\n");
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
