// main() of the automation programs tunevnx and tunevnntx: one source, linked with the direct or
// the driver port backend.

#include "Privileges.h"
#include "automation/bus/BusServer.h"

int main(int argc, char** argv) {
  if (!SettlePrivileges(argc, argv)) return 1;
  return RunBusServer(argc, argv);
}
