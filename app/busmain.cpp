// main() of the automation programs tunevnx and tunevnntx: one source, linked with the direct or
// the driver port backend.

#include "automation/bus/BusServer.h"

int main(int argc, char** argv) { return RunBusServer(argc, argv); }
