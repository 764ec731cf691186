/*
 * Grants and tracks direct port permission. permitted_ holds one bit per address. PermitAll sets
 * every bit from kLowestPortAddress up after a single granted request. Otherwise Permit asks the
 * kernel for an address on its first Out or In and marks it, so later accesses to that address
 * make no kernel call. RevokeTaken reads the same bits to give back what was taken, and
 * RefusalText words each refusal as the port-access error.
 */
#include "port/direct/DirectPort.h"

#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
// Defined only where sys/io.h supplies ioperm, outb and inb; System chooses its calls on it.
#define TUNEVANE_PORT_INSTRUCTIONS 1
#endif

#include "base/Error.h"
#include "port/ParallelPort.h"

namespace port {

DirectPort::Calls DirectPort::System() {
#ifdef TUNEVANE_PORT_INSTRUCTIONS
  return {true,
          [](uint16_t first, uint32_t count) { return ioperm(first, count, 1) == 0 ? 0 : errno; },
          [](uint16_t address, uint8_t value) { outb(value, address); },
          [](uint16_t address) { return inb(address); },
          [](uint16_t first, uint32_t count) { return ioperm(first, count, 0) == 0 ? 0 : errno; }};
#else
  return {false, nullptr, nullptr, nullptr, nullptr};  // every access is refused before a call
#endif
}

void DirectPort::PermitAll() {
  if (!calls_.portInstructions) return;
  // The count 0x10000 - kLowestPortAddress reaches address 0xFFFF inclusive. On refusal nothing is
  // marked and permittedAll_ stays false, so Permit asks per address later and reports the cause.
  if (calls_.permit(kLowestPortAddress, 0x10000 - kLowestPortAddress) != 0) return;
  for (uint32_t address = kLowestPortAddress; address < permitted_.size(); ++address) permitted_[address] = true;
  permittedAll_ = true;
}

int DirectPort::RevokeTaken() const noexcept {
  // One call gives up the span from the lowest address taken to the highest.
  size_t first = 0;
  while (first < permitted_.size() && !permitted_[first]) ++first;
  // No bit is set, so nothing was taken: the result is 0 and the kernel is never called.
  if (first == permitted_.size()) return 0;
  size_t last = permitted_.size() - 1;
  while (!permitted_[last]) --last;
  // Example: access taken at 0x378 and 0x37A gives first 0x378, last 0x37A and a count of 3, so
  // the untaken 0x379 is revoked with them.
  return calls_.revoke(static_cast<uint16_t>(first), static_cast<uint32_t>(last - first + 1));
}

void DirectPort::Out(uint16_t address, uint8_t value) {
  Permit(address);
  calls_.out(address, value);
}

uint8_t DirectPort::In(uint16_t address) {
  Permit(address);
  return calls_.in(address);
}

void DirectPort::Permit(uint16_t address) {
  // Once PermitAll has succeeded, any unmarked address lies below kLowestPortAddress. Asking again
  // is not tried, so the error explains the board address instead.
  if (permitted_[address]) return;
  if (permittedAll_)
    throw rt::Error(rt::PortAccessFailed,
                    "Cannot reach the I/O port at " + AddressText(address) + ": " + BoardAddressReason() +
                        "; the program took access to the addresses from " + AddressText(kLowestPortAddress) +
                        " up when it started.");
  // ENOSYS is passed along here, but RefusalText tests portInstructions first, so the text names
  // the missing instructions.
  const int error = calls_.portInstructions ? calls_.permit(address, 1) : ENOSYS;
  if (error != 0) throw rt::Error(rt::PortAccessFailed, RefusalText(address, error, calls_.portInstructions));
  permitted_[address] = true;
}

std::string DirectPort::RefusalText(uint16_t address, int error, bool portInstructions) {
  const std::string head = "Cannot reach the I/O port at " + AddressText(address) + ": ";
  const std::string driverBuild = "use a driver-port build (tunevnnt), which reaches the port through /dev/parport.";
  if (!portInstructions) return head + "this machine has no I/O-port instructions (it is no x86 PC); " + driverBuild;
  switch (error) {
    case EPERM:
      return head + "the program lacks the raw-I/O capability. Run it with CAP_SYS_RAWIO (for example as root), or " +
             driverBuild;
    case ENOSYS:
      return head + "this kernel was built without I/O-port permission support (as on many virtual machines); " +
             driverBuild;
    default:
      return head + std::strerror(error) + ". Run the program with CAP_SYS_RAWIO, or " + driverBuild;
  }
}

}  // namespace port
