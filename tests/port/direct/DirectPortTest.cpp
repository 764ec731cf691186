#include <gtest/gtest.h>

#include <cerrno>

#include "ErrorOf.h"
#include "port/direct/DirectPort.h"

namespace {

struct Machine {
  int refusal = 0;  // errno of the permission request
  std::vector<uint16_t> permits;
  std::vector<std::pair<uint16_t, uint32_t>> ranges;  // requests for more than one address
  std::vector<std::pair<uint16_t, uint8_t>> outs;
  int revokeError = 0;  // errno of giving the access up
  std::vector<std::pair<uint16_t, uint32_t>> revoked;

  port::DirectPort::Calls Calls(bool portInstructions = true) {
    return {portInstructions,
            [this](uint16_t first, uint32_t count) {
              if (count == 1)
                permits.push_back(first);
              else
                ranges.emplace_back(first, count);
              return refusal;
            },
            [this](uint16_t a, uint8_t v) { outs.emplace_back(a, v); },
            [](uint16_t) { return uint8_t{0x40}; },
            [this](uint16_t first, uint32_t count) {
              revoked.emplace_back(first, count);
              return revokeError;
            }};
  }
};

TEST(DirectPort, PermissionIsAskedOncePerAddress) {
  Machine m;
  port::DirectPort direct(m.Calls());
  direct.Out(0x378, 1);
  direct.Out(0x37A, 2);
  direct.Out(0x378, 3);
  EXPECT_EQ(direct.In(0x379), 0x40);
  EXPECT_EQ(m.permits, (std::vector<uint16_t>{0x378, 0x37A, 0x379}));
  EXPECT_EQ(m.outs, (std::vector<std::pair<uint16_t, uint8_t>>{{0x378, 1}, {0x37A, 2}, {0x378, 3}}));
}

TEST(DirectPort, RefusalsNameAddressCauseAndRemedy) {
  struct Case {
    int error;
    bool portInstructions;
    std::vector<std::string> parts;
  } cases[] = {
      {EPERM, true, {"&H378", "raw-I/O capability", "CAP_SYS_RAWIO", "driver-port build"}},
      {ENOSYS, true, {"&H378", "without I/O-port permission support", "driver-port build"}},
      {EINVAL, true, {"&H378", "Invalid argument", "driver-port build"}},
      {0, false, {"&H378", "no I/O-port instructions", "driver-port build"}},
  };
  for (const auto& c : cases) {
    Machine m;
    m.refusal = c.error;
    port::DirectPort direct(m.Calls(c.portInstructions));
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        direct.Out(0x378, 1);
        ADD_FAILURE() << "no error for " << c.error;
      } catch (const rt::Error& e) {
        EXPECT_EQ(e.Number(), rt::PortAccessFailed);
        for (const auto& part : c.parts) EXPECT_NE(e.Description().find(part), std::string::npos) << e.Description();
      }
    }
    EXPECT_EQ(ErrorOf([&] { direct.In(0x379); }), rt::PortAccessFailed);
    EXPECT_TRUE(m.outs.empty());
  }
}

TEST(DirectPort, PermissionForEveryPortAddressIsAskedOnceAtStart) {
  Machine m;
  port::DirectPort direct(m.Calls());
  direct.PermitAll();
  direct.Out(0x100, 1);
  direct.Out(0x378, 2);
  direct.Out(0xFFFF, 3);
  EXPECT_EQ(direct.In(0xD011), 0x40);
  EXPECT_EQ(m.ranges, (std::vector<std::pair<uint16_t, uint32_t>>{{0x100, 0xFF00}}));
  EXPECT_TRUE(m.permits.empty());
  EXPECT_EQ(m.outs.size(), 3u);
}

// Once the program has given up the capability, nothing below the ports can be granted.
TEST(DirectPort, SystemBoardAddressesAreRefusedAfterTheStartPermission) {
  Machine m;
  port::DirectPort direct(m.Calls());
  direct.PermitAll();
  try {
    direct.Out(0x64, 1);
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number(), rt::PortAccessFailed);
    for (const char* part : {"&H64", "below &H100", "system board"})
      EXPECT_NE(e.Description().find(part), std::string::npos) << e.Description();
  }
  EXPECT_TRUE(m.permits.empty());
  EXPECT_TRUE(m.outs.empty());
}

// Without the capability the start asks in vain; each address is asked for at its first use and
// its refusal says why, as in a start without the request.
TEST(DirectPort, RefusedStartPermissionLeavesTheAskingToFirstUse) {
  Machine m;
  m.refusal = EPERM;
  port::DirectPort direct(m.Calls());
  direct.PermitAll();
  EXPECT_EQ(m.ranges.size(), 1u);
  EXPECT_EQ(ErrorOf([&] { direct.Out(0x378, 1); }), rt::PortAccessFailed);
  m.refusal = 0;
  direct.Out(0x64, 2);
  EXPECT_EQ(m.permits, (std::vector<uint16_t>{0x378, 0x64}));
  EXPECT_EQ(m.outs, (std::vector<std::pair<uint16_t, uint8_t>>{{0x64, 2}}));
}

// A program started from this one must not hold its port access: what was taken is given up, at
// the start and one address at a time since. Where nothing was taken the kernel is not asked,
// since it may refuse the call outright (container runtimes answer EPERM); a refusal after access
// was taken is reported, so that nothing is started.
TEST(DirectPort, WhatWasTakenIsGivenUpForAProgramStartedFromHere) {
  using Range = std::pair<uint16_t, uint32_t>;
  const struct {
    const char* name;
    bool portInstructions;
    int permitRefusal;  // errno of the requests
    std::vector<uint16_t> used;
    int revokeError;
    int answer;
    std::vector<Range> revoked;
  } cases[] = {
      {"start refused, no address used", true, EPERM, {}, EPERM, 0, {}},
      {"kernel without port permissions", true, ENOSYS, {}, ENOSYS, 0, {}},
      {"every address from the start", true, 0, {0x378}, 0, 0, {{0x100, 0xFF00}}},
      {"addresses one by one", true, EPERM, {0x37A, 0x378, 0x379}, 0, 0, {{0x378, 3}}},
      {"taken, refused", true, 0, {0x378}, EPERM, EPERM, {{0x100, 0xFF00}}},
      {"taken, out of memory", true, EPERM, {0x278}, ENOMEM, ENOMEM, {{0x278, 1}}},
      {"no port instructions", false, 0, {}, EPERM, 0, {}},
  };
  for (const auto& c : cases) {
    Machine m;
    port::DirectPort direct(m.Calls(c.portInstructions));
    m.refusal = c.permitRefusal;
    direct.PermitAll();
    m.refusal = 0;
    for (const uint16_t address : c.used) direct.Out(address, 1);
    m.revokeError = c.revokeError;
    EXPECT_EQ(direct.RevokeTaken(), c.answer) << c.name;
    EXPECT_EQ(m.revoked, c.revoked) << c.name;
  }
}

}  // namespace
