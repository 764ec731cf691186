// Port access of the benchmarks: bytes go nowhere, so a benchmark measures the program's own cost
// per port write. Kept in its own file so the calls stay real calls.
#include "port/PortAccess.h"

namespace port {

void Out(uint16_t, uint8_t) {}
uint8_t In(uint16_t) { return 0; }
void Open() {}
void TakeAccessAndDropPrivileges() {}
int ReleaseAccessInChild() noexcept { return 0; }

}  // namespace port
