// Port access of the test builds: every operation goes to the recording port.
#include "port/PortAccess.h"

#include "port/recording/RecordingPort.h"

namespace port {

RecordingPort& Recording() {
  static RecordingPort recording;
  return recording;
}

void Out(uint16_t address, uint8_t value) { Recording().Out(address, value); }
uint8_t In(uint16_t address) { return Recording().In(address); }
void Open() { Recording().Open(); }
void TakeAccessAndDropPrivileges() {}
int ReleaseAccessInChild() noexcept { return 0; }

}  // namespace port
