// The automation program as the bus tests run it: the same server, with a port that discards writes.

#include "automation/bus/BusServer.h"

int main(int argc, char** argv) { return RunBusServer(argc, argv); }
