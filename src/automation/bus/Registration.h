#pragma once
// Registration of the automation programs with the session bus: a service file that lets the bus
// start the program on a client's first call. Both programs write the same file, so the one
// registered last serves the name.

#include <filesystem>
#include <optional>
#include <string>

// Where the session bus looks for the service file: $XDG_DATA_HOME/dbus-1/services, by default
// ~/.local/share/dbus-1/services. Empty when neither variable gives a folder.
std::filesystem::path ServiceFile();

// Writes the file naming exe, replacing whatever it named before. Returns the failure's message.
std::optional<std::string> Register(const std::filesystem::path& file, const std::filesystem::path& exe);
// Removes the file only when it names exe: the other program's registration stays.
std::optional<std::string> Unregister(const std::filesystem::path& file, const std::filesystem::path& exe);

// Handles --regserver and --unregserver for this executable: the exit code when one was given.
std::optional<int> RunRegistration(int argc, char** argv);
