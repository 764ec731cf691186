/*
 * Checks that DropCapabilities empties the capability sets through a fake kernel, which hands the
 * function its four calls, logs each call in order and answers with the errno a case sets. The
 * bounding set is expected to be walked only when the effective mask holds bit 8. A refused call
 * must raise PortAccessFailed, name the refused step in the text and be the last call made.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/Error.h"
#include "port/direct/Capabilities.h"

namespace {

// Bit positions in the effective mask the fake returns; the cases show that only a mask holding
// bit 8 leads to the bounding set being walked.
constexpr uint64_t kSetPCap = uint64_t{1} << 8;
constexpr uint64_t kSysRawIO = uint64_t{1} << 17;
constexpr int kLastCapability = 40;

// A kernel that logs the calls in order and refuses what the case says.
struct Kernel {
  uint64_t effective = 0;
  int boundingRefusal = 0;  // errno for every capability up to the last
  int ambientRefusal = 0;
  int setsRefusal = 0;
  std::vector<std::string> log;

  port::CapabilityCalls Calls() {
    return {[this] { return effective; },
            [this](int capability) {
              // Numbers past the last capability are answered EINVAL without a log entry, so the
              // expected log ends at 40 however the caller finds the end.
              if (capability > kLastCapability) return EINVAL;
              log.push_back("bounding " + std::to_string(capability));
              return boundingRefusal;
            },
            [this] {
              log.push_back("ambient");
              return ambientRefusal;
            },
            [this] {
              log.push_back("sets");
              return setsRefusal;
            }};
  }
};

// Expected log when the bounding set is walked: capabilities 0 to 40 in rising order, then
// ambient, then sets.
std::vector<std::string> BoundingThenRest() {
  std::vector<std::string> calls;
  for (int c = 0; c <= kLastCapability; ++c) calls.push_back("bounding " + std::to_string(c));
  calls.insert(calls.end(), {"ambient", "sets"});
  return calls;
}

// The root mask ~0 >> 23 sets bits 0 to 40, one per capability. An EINVAL from the ambient call is
// tolerated: the sets are still cleared and nothing is thrown.
TEST(Capabilities, EverySetIsEmptiedBoundingFirstWhenItMayBe) {
  struct Case {
    const char* run;
    uint64_t effective;
    int ambientRefusal;
    std::vector<std::string> calls;
  } cases[] = {
      {"as root", ~uint64_t{0} >> (63 - kLastCapability), 0, BoundingThenRest()},
      {"with the file capability", kSysRawIO, 0, {"ambient", "sets"}},
      {"on a kernel without an ambient set", kSysRawIO, EINVAL, {"ambient", "sets"}},
      {"as an ordinary user", 0, 0, {"ambient", "sets"}},
  };
  for (const auto& c : cases) {
    Kernel k;
    k.effective = c.effective;
    k.ambientRefusal = c.ambientRefusal;
    EXPECT_NO_THROW(port::DropCapabilities(k.Calls())) << c.run;
    EXPECT_EQ(k.log, c.calls) << c.run;
  }
}

TEST(Capabilities, ARefusedStepNamesItself) {
  struct Case {
    // Points at one of the refusal fields, so each case refuses a different call with EPERM.
    int Kernel::*refusal;
    uint64_t effective;
    std::string step;
    size_t calls;  // none after the refused one
  } cases[] = {
      {&Kernel::boundingRefusal, kSetPCap, "removing capability 0 from the bounding set", 1},
      {&Kernel::ambientRefusal, kSysRawIO, "clearing the ambient set", 1},
      {&Kernel::setsRefusal, kSysRawIO, "clearing the effective, permitted and inheritable sets", 2},
  };
  for (const auto& c : cases) {
    Kernel k;
    k.effective = c.effective;
    k.*c.refusal = EPERM;
    try {
      port::DropCapabilities(k.Calls());
      ADD_FAILURE() << "no error for " << c.step;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), rt::PortAccessFailed);
      for (const std::string& part : {std::string("give up the program's privileges"), c.step,
                                     std::string("Operation not permitted")})
        EXPECT_NE(e.Description().find(part), std::string::npos) << e.Description();
    }
    // A refusal at bounding capability 0 leaves one entry and an ambient refusal leaves one; a
    // sets refusal leaves two, because ambient comes first.
    EXPECT_EQ(k.log.size(), c.calls) << c.step;
  }
}

}  // namespace
