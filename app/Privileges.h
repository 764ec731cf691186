#pragma once
// The first step of every program that reaches the port, before Qt or any other library starts.

// The port backend takes the access it needs and gives up the program's privileges. A program
// started with raised privileges (setuid, setgid or file capabilities such as the raw-I/O one) then
// ignores the ways its caller could name code for the process to load. Returns false, having said
// why on standard error, when the privileges could not be given up.
bool SettlePrivileges(int& argc, char** argv);

// Removes the environment variables and Qt's command-line options that name plugin folders,
// plugins or libraries to load, for Qt and for the libraries its standard plugins bring in. Only
// the platform may still be chosen, among the installed plugins: a window needs the right one.
void IgnoreCallerNamedCode(int& argc, char** argv);
