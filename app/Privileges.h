#pragma once
// The first step of every program that reaches the port, before Qt or any other library starts.

// The port backend takes the access it needs and gives up the program's privileges. A program
// started with raised privileges (setuid, setgid or file capabilities such as the raw-I/O one) then
// ignores the ways its caller could name code for the process to load, and refuses a bus address
// that starts a program. Returns false, having said why on standard error, when the privileges
// could not be given up or the bus address is refused.
bool SettlePrivileges(int& argc, char** argv);

// Removes the environment variables and Qt's command-line options that name plugin folders,
// plugins or libraries to load, for Qt and for the libraries its standard plugins bring in. Only
// the platform may still be chosen, among the installed plugins: a window needs the right one.
void IgnoreCallerNamedCode(int& argc, char** argv);

// Raises an error naming the session bus address (the value of DBUS_SESSION_BUS_ADDRESS, null when
// unset) when it is unset or empty, or one of its entries is a "unixexec:" or "autolaunch:" transport: the
// D-Bus library then starts a program itself as the program connects (the one named, or
// dbus-launch from the caller's PATH), so nothing can take the port access from it first.
void RefuseBusAddressStartingAProgram(const char* address);
