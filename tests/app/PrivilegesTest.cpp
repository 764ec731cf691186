#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ErrorOf.h"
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

// A session bus address may name a program for the D-Bus library to start as the program connects;
// such a start would hand it the port access. The refusal names the address.
TEST(Privileges, ABusAddressThatStartsAProgramIsRefused) {
  const char* refused[] = {
      "unixexec:path=/home/u/bus",
      "unix:path=/run/user/1000/bus;unixexec:path=/home/u/bus,argv0=bus",
      "tcp:host=localhost,port=1;unixexec:path=sh,argv1=-c",
  };
  for (const char* address : refused)
    EXPECT_EQ(ErrorTextOf([&] { RefuseBusAddressStartingAProgram(address); }),
              "5: The session bus address DBUS_SESSION_BUS_ADDRESS=\"" + std::string(address) +
                  "\" names a program to start (unixexec:), which would run with this program's port access; "
                  "started with raised privileges, this program starts none. Give the address of a running bus.")
        << address;
  const char* accepted[] = {nullptr,
                            "",
                            "unix:path=/run/user/1000/bus",
                            "unix:path=/tmp/unixexec:x,guid=0123",
                            "unix:abstract=unixexec;tcp:host=unixexec"};
  for (const char* address : accepted)
    EXPECT_EQ(ErrorOf([&] { RefuseBusAddressStartingAProgram(address); }), 0) << (address ? address : "(none)");
}

}  // namespace
