#pragma once
// The stand-alone program on the desktop: the Qt application, the window host and the Qt services
// around Main.

// Runs Main and then the event loop until the program's last window has closed. Returns the
// program's exit code.
int RunDesktopProgram(int argc, char** argv);
