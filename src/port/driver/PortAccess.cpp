// Port access of the driver-port builds: the kernel's ppdev devices.
#include "port/PortAccess.h"

#include "port/driver/DriverPort.h"

namespace port {
namespace {
DriverPort& Driver() {
  static DriverPort driver("/proc/sys/dev/parport", "/dev", DriverPort::System());
  return driver;
}
}  // namespace

void Out(uint16_t address, uint8_t value) { Driver().Out(address, value); }
// The driver has no read: the status lines read as low, so a read-back answers 0.
uint8_t In(uint16_t) { return 0; }
void Open() { Driver().Open(); }
void TakeAccessAndDropPrivileges() {}  // the device's permissions suffice
int ReleaseAccessInChild() noexcept { return 0; }  // the devices are closed at exec

}  // namespace port
