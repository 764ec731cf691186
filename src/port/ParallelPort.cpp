/*
 * Builds the three register addresses of a parallel port from its base, refusing a base whose
 * control register would wrap past &HFFFF or that lies among the system board's addresses, and
 * formats addresses and the refusal reason for error texts.
 */
#include "port/ParallelPort.h"

#include <cstdio>

#include "base/Error.h"

namespace port {

// The cast keeps the bit pattern: a negative part address such as -32768 becomes base &H8000.
ParallelPort::ParallelPort(int16_t portAddress)
    : data(static_cast<uint16_t>(portAddress)),
      status(static_cast<uint16_t>(data + 1)),
      control(static_cast<uint16_t>(data + 2)) {
  // Wrapping round to address 0 would write into the machine's own controllers.
  if (data > 0xFFFD)
    throw rt::Error(rt::Overflow, "The port address " + AddressText(data) +
                                      " leaves no room for the port's control register at address + 2");
  if (data < kLowestPortAddress)
    throw rt::Error(rt::PortAccessFailed,
                    "Cannot write to the parallel port at " + AddressText(data) + ": " + BoardAddressReason() + ".");
}

std::string BoardAddressReason() {
  return "addresses below " + AddressText(kLowestPortAddress) +
         " belong to the system board's timers and interrupt, DMA and keyboard controllers, never to a "
         "parallel port";
}

std::string AddressText(uint16_t address) {
  char text[8];
  std::snprintf(text, sizeof text, "&H%X", static_cast<unsigned>(address));
  return text;
}

}  // namespace port
