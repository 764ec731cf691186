#pragma once
// The automation programs: no start-up of their own, the window appears when a client creates the
// application object on the session bus.

struct AutomationIdentifiers;

// Owns the bus name, serves the application object and runs the event loop until the window has
// closed after its release, or until the bus goes away; started by the bus, also when the client that
// started it leaves before anyone holds the object. It gives up the name before its objects, and answers
// every call that reached it meanwhile. Returns the program's exit code (1 when the bus or the name
// cannot be had).
// With --regserver or --unregserver it registers or unregisters the program and returns at once.
// The object publishes the program's identifiers.
int RunBusServer(int argc, char** argv, const AutomationIdentifiers& ids);
