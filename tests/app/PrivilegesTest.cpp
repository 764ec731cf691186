/*
 * Checks the guards a program started with raised port access applies before it loads anything:
 * the command-line filter drops the Qt options that name code to load, together with their values,
 * and keeps the rest; the environment filter unsets the variables that name code or libraries and
 * leaves the others; and a session bus address that would start a program is refused with error 5
 * and a text naming the address and the remedy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ErrorOf.h"
#include "Privileges.h"

namespace {

// Runs the filter on a command line and answers what is left of it.
std::vector<std::string> Kept(std::vector<std::string> arguments) {
  // The pointers lead into the strings of the by-value copy, which lives until the function
  // returns, and the list ends in nullptr as a real argv does.
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  // The filter shortens the list in place: argc is read back afterwards, and the entry at the new
  // argc must still be the terminating nullptr.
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
  // The cases cover single- and double-dash spellings, the =value forms of -style and a trailing
  // -plugin with no value, while options such as -platform and -stylesheet stay with their values.
  for (const auto& c : cases) EXPECT_EQ(Kept(c.in), c.kept) << c.in[1];
}

TEST(Privileges, VariablesNamingCodeAreRemovedOthersKept) {
  const char* removed[] = {"QT_PLUGIN_PATH",   "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORMTHEME",
                           "QT_STYLE_OVERRIDE", "QT_IM_MODULE",               "QT_QPA_GENERIC_PLUGINS",
                           "QT_VULKAN_LIB",     "LIBGL_DRIVERS_PATH",         "GTK_MODULES"};
  const char* kept[] = {"QT_QPA_PLATFORM", "QT_DEBUG_PLUGINS", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
  // Removed names get a path and kept ones a plain value, so the checks below tell the two apart;
  // the one-word command line only runs the filter.
  for (const char* name : removed) setenv(name, "/home/u/code", 1);
  for (const char* name : kept) setenv(name, "offscreen", 1);
  Kept({"tunevn"});
  for (const char* name : removed) EXPECT_EQ(std::getenv(name), nullptr) << name;
  for (const char* name : kept) {
    EXPECT_STREQ(std::getenv(name), "offscreen") << name;
    // Kept variables are unset again so later tests in the process do not inherit them.
    unsetenv(name);
  }
}

// A session bus address may name a program for the D-Bus library to start as the program connects,
// or have it start dbus-launch from the caller's PATH: unset, empty, or "autolaunch:". Such a start would
// hand the program the port access. The refusal names the address and says what to do.
TEST(Privileges, ABusAddressThatStartsAProgramIsRefused) {
  const std::string startsNone =
      ", which would run with this program's port access; started with raised privileges, this program starts none. ";
  const struct {
    const char* address;
    std::string refusal;
  } refused[] = {
      {"unixexec:path=/home/u/bus", "names a program to start (unixexec:)"},
      {"unix:path=/run/user/1000/bus;unixexec:path=/home/u/bus,argv0=bus", "names a program to start (unixexec:)"},
      {"tcp:host=localhost,port=1;unixexec:path=sh,argv1=-c", "names a program to start (unixexec:)"},
      {"autolaunch:", "has the D-Bus library start dbus-launch from the PATH to find a bus (autolaunch:)"},
      {"unix:path=/run/user/1000/bus;autolaunch:scope=*user",
       "has the D-Bus library start dbus-launch from the PATH to find a bus (autolaunch:)"},
  };
  for (const auto& c : refused)
    EXPECT_EQ(ErrorTextOf([&] { RefuseBusAddressStartingAProgram(c.address); }),
              "5: The session bus address DBUS_SESSION_BUS_ADDRESS=\"" + std::string(c.address) + "\" " + c.refusal +
                  startsNone + "Give the address of a running bus.")
        << c.address;
  // nullptr stands for an unset variable; it and the empty string share their own text, which asks
  // to set the address.
  for (const char* address : {static_cast<const char*>(nullptr), ""})
    EXPECT_EQ(ErrorTextOf([&] { RefuseBusAddressStartingAProgram(address); }),
              "5: The session bus address DBUS_SESSION_BUS_ADDRESS is unset or empty, so the D-Bus library would start "
              "dbus-launch from the PATH to find a bus" +
                  startsNone + "Set it to the address of a running bus.")
        << (address ? "empty" : "unset");
  // Here the keywords sit inside a path or a key's value, so the check goes by the transport each
  // ';'-separated entry begins with, not by the word anywhere in the text.
  const char* accepted[] = {"unix:path=/run/user/1000/bus",
                            "unix:path=/tmp/unixexec:x,guid=0123",
                            "unix:abstract=unixexec;tcp:host=unixexec",
                            "unix:path=/tmp/autolaunch:x;tcp:host=autolaunch"};
  for (const char* address : accepted)
    EXPECT_EQ(ErrorOf([&] { RefuseBusAddressStartingAProgram(address); }), 0) << address;
}

}  // namespace
