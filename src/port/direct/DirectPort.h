#pragma once
// Direct port I/O: the processor's in and out instructions, with the kernel's permission for each
// address requested at its first use. The machine calls are injectable so the permission logic and
// its error texts are tested without hardware.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

namespace port {

class DirectPort {
public:
  struct Calls {
    bool portInstructions;  // false on machines without I/O-port instructions (not x86)
    // Asks for access to one address; 0 when granted, else the errno value.
    std::function<int(uint16_t address)> permit;
    std::function<void(uint16_t address, uint8_t value)> out;
    std::function<uint8_t(uint16_t address)> in;
  };

  // The calls of this machine: ioperm, outb and inb on x86.
  static Calls System();

  explicit DirectPort(Calls calls) : calls_(std::move(calls)) {}

  // Both raise the port-access error, naming address, cause and remedy, when access is refused.
  void Out(uint16_t address, uint8_t value);
  uint8_t In(uint16_t address);

  // The text of a refused access to an address: errno value, or the machine lacks port instructions.
  static std::string RefusalText(uint16_t address, int error, bool portInstructions);

private:
  void Permit(uint16_t address);

  Calls calls_;
  std::bitset<0x10000> permitted_;
};

}  // namespace port
