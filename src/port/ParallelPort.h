#pragma once
// The registers of a standard parallel port and the output of one 12-bit port word: bits 0 to 7 to
// the data register, bits 8 to 11 to the control register, whose lines C1, C2 and C4 the port
// inverts at the pins, so the nibble is Xor-ed with &HB to make a 1 drive every line high.

#include <cstdint>
#include <string>

#include "port/PortAccess.h"

namespace port {

struct ParallelPort {
  // The port at a base address given as the part's 16-bit address, whose bit pattern is the I/O
  // address. A base whose control register would lie past &HFFFF fails with the overflow error, an
  // address of the system board with the port-access error.
  explicit ParallelPort(int16_t portAddress);

  uint16_t data;
  uint16_t status;
  uint16_t control;
};

constexpr uint8_t DataByte(int32_t word) { return static_cast<uint8_t>(word & 0xFF); }
constexpr uint8_t ControlByte(int32_t word) { return static_cast<uint8_t>(((word & 0xF00) >> 8) ^ 0xB); }

// One port word: two writes, data register first.
inline void WriteWord(const ParallelPort& port, int32_t word) {
  Out(port.data, DataByte(word));
  Out(port.control, ControlByte(word));
}

// An I/O address as the program shows it: "&H378".
std::string AddressText(uint16_t address);

// Base addresses below this belong to the system board's timers and its interrupt, DMA and keyboard
// controllers, never to a parallel port: they are refused, and never written.
inline constexpr uint16_t kLowestPortAddress = 0x100;
// Why a base address below kLowestPortAddress is refused, for error texts.
std::string BoardAddressReason();

}  // namespace port
