/*
 * Gives up the process's capabilities through the kernel's own capget, capset and prctl calls.
 * System wraps each call so it answers 0 or the errno value, and DropCapabilities runs them in a
 * fixed order: the bounding set one capability at a time, but only while the effective set holds
 * CAP_SETPCAP, then the ambient set, then the effective, permitted and inheritable sets. Refused
 * turns any refusal into the port-access error.
 */
#include "port/direct/Capabilities.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/Error.h"

namespace port {
namespace {

// Without libcap: the kernel's own interface, version 3 (two 32-bit words per set).
int CapabilitySyscall(long call, __user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  // syscall returns -1 and sets errno on failure, so errno is read at once, before another call
  // can overwrite it.
  return syscall(call, &header, data) == 0 ? 0 : errno;
}

int Prctl(int option, unsigned long argument) {
  return prctl(option, argument, 0UL, 0UL, 0UL) == 0 ? 0 : errno;
}

void Refused(const std::string& step, int error) {
  throw rt::Error(rt::PortAccessFailed,
                  "Cannot give up the program's privileges after taking the port access: " + step + ": " +
                      std::strerror(error));
}

}  // namespace

CapabilityCalls CapabilityCalls::System() {
  return {[] {
            // A failed read leaves the set empty: the bounding set then stays, the others still go.
            __user_cap_data_struct data[2]{};
            CapabilitySyscall(SYS_capget, data);
            return data[0].effective | uint64_t{data[1].effective} << 32;
          },
          [](int capability) { return Prctl(PR_CAPBSET_DROP, static_cast<unsigned long>(capability)); },
          [] { return Prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL); },
          [] {
            __user_cap_data_struct data[2]{};
            // Zeroed data under the version 3 header empties all three sets in both words, so
            // capabilities 0 to 63 go in a single call.
            return CapabilitySyscall(SYS_capset, data);
          }};
}

void DropCapabilities(const CapabilityCalls& calls) {
  // Dropping from the bounding set needs CAP_SETPCAP. Without it the whole loop is skipped, rather
  // than failing on capability 0.
  if (calls.effective() & uint64_t{1} << CAP_SETPCAP) {
    for (int capability = 0; capability < 64; ++capability) {
      const int error = calls.dropBounding(capability);
      if (error == EINVAL) break;  // past the last capability this kernel knows
      if (error != 0) Refused("removing capability " + std::to_string(capability) + " from the bounding set", error);
    }
  }
  // EINVAL is accepted here because a kernel without an ambient set has nothing to clear.
  if (const int error = calls.clearAmbient(); error != 0 && error != EINVAL) Refused("clearing the ambient set", error);
  if (const int error = calls.clearSets(); error != 0)
    Refused("clearing the effective, permitted and inheritable sets", error);
}

}  // namespace port
