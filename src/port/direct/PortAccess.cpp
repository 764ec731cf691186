// Port access of the direct-port builds: the processor's own port instructions.
#include "port/PortAccess.h"

#include <unistd.h>

#include "port/direct/Capabilities.h"
#include "port/direct/DirectPort.h"

namespace port {
namespace {
DirectPort& Direct() {
  static DirectPort direct(DirectPort::System());
  return direct;
}
}  // namespace

void Out(uint16_t address, uint8_t value) { Direct().Out(address, value); }
uint8_t In(uint16_t address) { return Direct().In(address); }
void Open() {}  // no driver: permission is taken at start or per address at its first use
void TakeAccessAndDropPrivileges() {
  Direct().PermitAll();
  // Root started the program as itself and keeps what it holds (writing other users' part files
  // included); anyone else gives up what the program's file or ambient capabilities lent it.
  if (getuid() != 0) DropCapabilities(CapabilityCalls::System());
}
int ReleaseAccessInChild() noexcept { return Direct().RevokeTaken(); }

}  // namespace port
