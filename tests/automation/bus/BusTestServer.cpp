// The automation program as the bus tests run it: the same server, with a port that discards writes.
// It publishes tunevnx's identifiers.

#include "automation/Application.h"
#include "automation/bus/BusServer.h"

int main(int argc, char** argv) { return RunBusServer(argc, argv, IdentifiersOf("tunevnx")); }
