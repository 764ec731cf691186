#pragma once
// The automation programs: no start-up of their own, the window appears when a client creates the
// application object on the session bus.

struct AutomationIdentifiers;

// Owns the bus name, serves the application object and runs the event loop until the window has
// closed after its release, or until the bus goes away. Returns the program's exit code (1 when
// the bus or the name cannot be had).
// With --regserver or --unregserver it registers or unregisters the program and returns at once.
// The object publishes the program's identifiers.
int RunBusServer(int argc, char** argv, const AutomationIdentifiers& ids);
