#pragma once
// Giving up the process's capabilities once the port access is taken: a program started with the
// raw-I/O capability keeps nothing that outlives the request. The kernel calls are injectable so
// the order and the failures are tested without privileges.

#include <cstdint>
#include <functional>

namespace port {

struct CapabilityCalls {
  // The effective set, one bit per capability (bit 8 is CAP_SETPCAP).
  std::function<uint64_t()> effective;
  // Removes one capability from the bounding set: 0, or the errno value (EINVAL past the last one).
  std::function<int(int capability)> dropBounding;
  // Empties the ambient set: 0, or the errno value (EINVAL on kernels without one).
  std::function<int()> clearAmbient;
  // Empties the effective, permitted and inheritable sets: 0, or the errno value.
  std::function<int()> clearSets;

  // capget, prctl and capset of this machine.
  static CapabilityCalls System();
};

// Gives up every capability: the bounding set first, while CAP_SETPCAP (held by root) still allows
// it, so no program started later regains one; then the ambient set; then effective, permitted and
// inheritable. Raises the port-access error naming the step the kernel refused.
void DropCapabilities(const CapabilityCalls& calls);

}  // namespace port
