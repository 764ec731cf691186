/*
 * Checks the recording port behind port::Out, port::In and port::Open, and the word and address
 * arithmetic of ParallelPort. The recorder is one shared object reached through Recording(), so
 * the fixture clears it before and after each test. Reads answer from a script, writes can be made
 * to fail per address, and accesses are refused past a fixed bound.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "port/ParallelPort.h"
#include "port/recording/RecordingPort.h"

namespace {

using port::Access;

class RecordingPortTest : public ::testing::Test {
protected:
  RecordingPortTest() { port::Recording().Clear(); }
  ~RecordingPortTest() override { port::Recording().Clear(); }
};

TEST_F(RecordingPortTest, RecordsInOrderAndAnswersFromTheScript) {
  auto& rec = port::Recording();
  rec.ScriptReads({0x40, 0x7F});
  port::Out(0x378, 1);
  EXPECT_EQ(port::In(0x379), 0x40);
  port::Out(0x37A, 2);
  EXPECT_EQ(port::In(0x379), 0x7F);
  // Once the scripted reads are used up, reads answer 0 and are still recorded.
  EXPECT_EQ(port::In(0x379), 0);  // the script is used up
  port::Open();
  EXPECT_EQ(rec.Accesses(), (std::vector<Access>{{Access::Write, 0x378, 1},
                                                 {Access::Read, 0x379, 0x40},
                                                 {Access::Write, 0x37A, 2},
                                                 {Access::Read, 0x379, 0x7F},
                                                 {Access::Read, 0x379, 0}}));
  EXPECT_EQ(rec.Opens(), 1);
  // Writes to &H37A now fail; the following Clear lifts the failure and resets both the accesses
  // and the open count.
  rec.FailWrites(0x37A);
  EXPECT_EQ(ErrorOf([] { port::Out(0x37A, 0); }), rt::PortAccessFailed);
  rec.Clear();
  port::Out(0x37A, 0);
  EXPECT_EQ(rec.Accesses().size(), 1u);
  EXPECT_EQ(rec.Opens(), 0);
}

// An operation that runs away fails once it passes a bound no part's operation reaches, instead
// of filling the memory; a Clear starts the count again.
TEST_F(RecordingPortTest, ARunawayFailsPastTheBound) {
  auto& rec = port::Recording();
  // 1 << 22 is 4194304, the count quoted in the refusal text.
  constexpr size_t bound = size_t{1} << 22;
  ASSERT_EQ(port::RecordingPort::kMostAccesses, bound);
  for (size_t i = 0; i < bound; ++i) port::Out(0x378, static_cast<uint8_t>(i));
  const std::string refusal =
      "1001: The recording port refuses an access to &H37A: it holds 4194304 since it was last cleared, more than any "
      "part's operation makes, so the operation runs away.";
  EXPECT_EQ(ErrorTextOf([] { port::Out(0x37A, 0); }), refusal);
  EXPECT_EQ(ErrorTextOf([] { port::In(0x37A); }), refusal);
  // Refused accesses are not recorded, so the log stays at the bound.
  EXPECT_EQ(rec.Accesses().size(), bound);
  rec.Clear();
  port::Out(0x378, 1);
  EXPECT_EQ(rec.Accesses(), (std::vector<Access>{{Access::Write, 0x378, 1}}));
}

// The low 8 bits go to the data address; bits 8 to 11, XORed with 0xB, go to base + 2. For 0x108:
// data 0x08, control 1 ^ 0xB = 0xA. Bits above 11 are dropped, so 0xF800 gives 8 ^ 0xB = 3.
TEST_F(RecordingPortTest, PortWordIsDataThenControl) {
  struct Case {
    int word;
    uint8_t data, control;
  } cases[] = {{0, 0, 0xB}, {0xFFF, 0xFF, 0x4}, {0x108, 0x08, 0xA}, {0xF800, 0, 0x3}};
  for (const auto& c : cases) {
    port::WriteWord(port::ParallelPort(0x278), c.word);
    EXPECT_EQ(port::Recording().Accesses(),
              (std::vector<Access>{{Access::Write, 0x278, c.data}, {Access::Write, 0x27A, c.control}}));
    port::Recording().Clear();
  }
}

TEST_F(RecordingPortTest, PortAddressesAreSixteenBitPatterns) {
  // The int16_t is taken as its 16-bit pattern, so a negative value maps to a high address.
  const port::ParallelPort high(static_cast<int16_t>(0xE000));  // read from "&HE000", a negative number
  EXPECT_EQ(high.data, 0xE000);
  EXPECT_EQ(high.status, 0xE001);
  EXPECT_EQ(high.control, 0xE002);
  // Base 0xFFFD puts control at 0xFFFF, the last address; 0xFFFE would put it at 0x10000 and
  // raises Overflow instead.
  EXPECT_EQ(ErrorOf([] { port::ParallelPort(static_cast<int16_t>(0xFFFD)); }), 0);
  EXPECT_EQ(ErrorOf([] { port::ParallelPort(static_cast<int16_t>(0xFFFE)); }), rt::Overflow);
  EXPECT_EQ(port::AddressText(0x3BC), "&H3BC");
}

// Below &H100 lie the system board's controllers: no port word goes there.
TEST_F(RecordingPortTest, SystemBoardAddressesAreNeverWritten) {
  // Each address from 0 to &HFF is refused before any access, with the address followed by a colon
  // in the text; &H100 is the first allowed, and its word makes two writes.
  for (const int16_t address : {int16_t{0}, int16_t{0x64}, int16_t{0xFE}, int16_t{0xFF}}) {
    try {
      port::WriteWord(port::ParallelPort(address), 0xFFF);
      ADD_FAILURE() << "written to " << address;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), rt::PortAccessFailed);
      EXPECT_NE(e.Description().find(" " + port::AddressText(static_cast<uint16_t>(address)) + ":"), std::string::npos)
          << e.Description();
      EXPECT_NE(e.Description().find("below &H100"), std::string::npos) << e.Description();
    }
  }
  EXPECT_TRUE(port::Recording().Accesses().empty());
  port::WriteWord(port::ParallelPort(0x100), 0);
  EXPECT_EQ(port::Recording().Accesses().size(), 2u);
}

}  // namespace
