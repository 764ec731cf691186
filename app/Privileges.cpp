#include "Privileges.h"

#include <sys/auxv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ranges>
#include <string>
#include <string_view>

#include "base/Error.h"
#include "port/PortAccess.h"

namespace {

// Qt's plugin folders, and the plugins and libraries it loads by name.
constexpr const char* kQtVariables[] = {
    "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
    "QT_IM_MODULE", "QT_IM_MODULES", "QT_QPA_GENERIC_PLUGINS", "QT_XCB_GL_INTEGRATION",
    "QT_QPA_EGLFS_INTEGRATION", "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
    "QT_WAYLAND_DECORATION", "QT_LOAD_TESTABILITY", "QT_VULKAN_LIB", "QT_VULKAN_INSTANCE_LAYERS",
};

// The driver and module folders of what Qt's standard plugins load: OpenGL (glvnd and Mesa) and,
// through the GTK theme, GTK, GdkPixbuf and GIO. None of them treats file capabilities as raised
// privileges.
constexpr const char* kLibraryVariables[] = {
    "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_DIRS", "__EGL_VENDOR_LIBRARY_FILENAMES",
    "LIBGL_DRIVERS_PATH", "LIBGL_DRIVERS_DIR", "GBM_BACKENDS_PATH", "GBM_DRIVERS_PATH",
    "GTK_MODULES", "GTK3_MODULES", "GTK_PATH", "GTK_EXE_PREFIX", "GTK_IM_MODULE_FILE",
    "GDK_PIXBUF_MODULE_FILE", "GIO_EXTRA_MODULES", "GIO_MODULE_DIR",
};

// Qt's options of the same kind, taking the next argument as their value ("-style=name" too).
constexpr std::string_view kQtOptions[] = {"-platformpluginpath", "-platformtheme", "-plugin", "-style"};

// Qt reads "--option" as "-option".
std::string_view QtOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument;
}

}  // namespace

void IgnoreCallerNamedCode(int& argc, char** argv) {
  for (const char* name : kQtVariables) unsetenv(name);
  for (const char* name : kLibraryVariables) unsetenv(name);
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    const std::string_view option = QtOption(argv[i]);
    if (option == "-testability" || option.starts_with("-style=")) continue;  // a library; a style
    if (std::ranges::find(kQtOptions, option) != std::end(kQtOptions)) {
      ++i;  // and its value
      continue;
    }
    argv[kept++] = argv[i];
  }
  if (kept < argc) argv[kept] = nullptr;
  argc = kept;
}

void RefuseBusAddressStartingAProgram(const char* address) {
  const std::string startsNone =
      ", which would run with this program's port access; started with raised privileges, this program starts none. ";
  // The D-Bus library takes an empty address for a missing one.
  if (!address || !*address)
    throw rt::Error(rt::InvalidCall,
                    "The session bus address DBUS_SESSION_BUS_ADDRESS is unset or empty, so the D-Bus library "
                    "would start dbus-launch from the PATH to find a bus" +
                        startsNone + "Set it to the address of a running bus.");
  // Entries are separated by ";", each a transport name and ":" before its keys and values.
  for (const auto entry : std::views::split(std::string_view(address), ';')) {
    const std::string_view text(entry.begin(), entry.end());
    std::string starts;
    if (text.starts_with("unixexec:")) starts = "names a program to start (unixexec:)";
    if (text.starts_with("autolaunch:"))
      starts = "has the D-Bus library start dbus-launch from the PATH to find a bus (autolaunch:)";
    if (!starts.empty())
      throw rt::Error(rt::InvalidCall, "The session bus address DBUS_SESSION_BUS_ADDRESS=\"" + std::string(address) +
                                           "\" " + starts + startsNone + "Give the address of a running bus.");
  }
}

bool SettlePrivileges(int& argc, char** argv) {
  try {
    port::TakeAccessAndDropPrivileges();
    // Set by the kernel at exec for setuid, setgid and file capabilities; it stays after the drop.
    if (getauxval(AT_SECURE) != 0) {
      IgnoreCallerNamedCode(argc, argv);
      RefuseBusAddressStartingAProgram(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
    }
  } catch (const rt::Error& e) {
    std::fprintf(stderr, "Error %d: %s\n", e.Number(), e.Description().c_str());
    return false;
  }
  return true;
}
