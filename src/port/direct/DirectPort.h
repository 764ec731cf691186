#pragma once
// Direct port I/O: the processor's in and out instructions. The kernel's permission is asked for
// every address a parallel port can have when the program starts, while it may still hold the
// raw-I/O capability, and otherwise for each address at its first use. The machine calls are
// injectable so the permission logic and its error texts are tested without hardware.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

namespace port {

class DirectPort {
public:
  struct Calls {
    bool portInstructions;  // false on machines without I/O-port instructions (not x86)
    // Asks for access to count addresses from first; 0 when granted, else the errno value.
    std::function<int(uint16_t first, uint32_t count)> permit;
    std::function<void(uint16_t address, uint8_t value)> out;
    std::function<uint8_t(uint16_t address)> in;
    // Gives up access to count addresses from first; 0 or the errno value.
    std::function<int(uint16_t first, uint32_t count)> revoke;
  };

  // The calls of this machine: ioperm, outb and inb on x86.
  static Calls System();

  explicit DirectPort(Calls calls) : calls_(std::move(calls)) {}

  // Asks once for every address from kLowestPortAddress up: Port Setup may name any card's address
  // later, when the program has given up the capability the request needs. Without the capability
  // nothing is granted and each address is asked for at its first use, which then reports why.
  void PermitAll();

  // Gives up the access taken, at the start and one address at a time since: for a process forked
  // from this one before it executes another program, which the kernel would hand the access on
  // to. Nothing taken, nothing is asked of the kernel, which may refuse the call outright (as
  // container runtimes do without the raw-I/O capability). Makes at most one system call, as is
  // safe between fork and exec. 0, or the errno value of the kernel's refusal.
  int RevokeTaken() const noexcept;

  // Both raise the port-access error, naming address, cause and remedy, when access is refused.
  void Out(uint16_t address, uint8_t value);
  uint8_t In(uint16_t address);

  // The text of a refused access to an address: errno value, or the machine lacks port instructions.
  static std::string RefusalText(uint16_t address, int error, bool portInstructions);

private:
  void Permit(uint16_t address);

  Calls calls_;
  std::bitset<0x10000> permitted_;
  bool permittedAll_ = false;
};

}  // namespace port
