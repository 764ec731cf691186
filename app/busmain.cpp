// main() of the automation programs tunevnx and tunevnntx: one source, linked with the direct or
// the driver port backend and told which program it is.

#include "Privileges.h"
#include "automation/Application.h"
#include "automation/bus/BusServer.h"

int main(int argc, char** argv) {
  static constexpr const AutomationIdentifiers& ids = IdentifiersOf(TUNEVANE_PROGRAM);
  if (!SettlePrivileges(argc, argv)) return 1;
  return RunBusServer(argc, argv, ids);
}
