#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Privileges.h"

namespace {

// Runs the filter on a command line and answers what is left of it.
std::vector<std::string> Kept(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  IgnoreCallerNamedCode(argc, argv.data());
  EXPECT_EQ(argv[argc], nullptr);
  return {argv.begin(), argv.begin() + argc};
}

TEST(Privileges, QtOptionsNamingCodeAreDroppedWithTheirValues) {
  struct Case {
    std::vector<std::string> in, kept;
  } cases[] = {
      {{"tunevnx", "-platformpluginpath", "/home/u/p", "--regserver"}, {"tunevnx", "--regserver"}},
      {{"tunevn", "--platformpluginpath", "/home/u/p"}, {"tunevn"}},
      {{"tunevn", "-platformtheme", "t", "-plugin", "g", "--plugin", "h"}, {"tunevn"}},
      {{"tunevn", "-style", "s", "-style=s", "--style=s", "-testability"}, {"tunevn"}},
      {{"tunevn", "-platform", "offscreen", "-reverse", "-stylesheet", "f.qss"},
       {"tunevn", "-platform", "offscreen", "-reverse", "-stylesheet", "f.qss"}},
      {{"tunevn", "-plugin"}, {"tunevn"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Kept(c.in), c.kept) << c.in[1];
}

TEST(Privileges, VariablesNamingCodeAreRemovedOthersKept) {
  const char* removed[] = {"QT_PLUGIN_PATH",   "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORMTHEME",
                           "QT_STYLE_OVERRIDE", "QT_IM_MODULE",               "QT_QPA_GENERIC_PLUGINS",
                           "QT_VULKAN_LIB",     "LIBGL_DRIVERS_PATH",         "GTK_MODULES"};
  const char* kept[] = {"QT_QPA_PLATFORM", "QT_DEBUG_PLUGINS", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
  for (const char* name : removed) setenv(name, "/home/u/code", 1);
  for (const char* name : kept) setenv(name, "offscreen", 1);
  Kept({"tunevn"});
  for (const char* name : removed) EXPECT_EQ(std::getenv(name), nullptr) << name;
  for (const char* name : kept) {
    EXPECT_STREQ(std::getenv(name), "offscreen") << name;
    unsetenv(name);
  }
}

}  // namespace
