/*
 * Tests how the part sends registers to the port, plain and over the serial bus, and how it reads
 * a register back. Sent() gives the words written since its previous call, as the empty results
 * after a repeated load show. Each plain register goes out as its seven-word kPlain row. A
 * serial-bus load is framed by kStart and kStop. A change load clears each register's flag as it
 * sends it and stops at the first register whose value has no bits. ReadRegister drives the bus
 * step by step and samples the status register between steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "PortTraffic.h"

namespace {

using V = std::vector<int>;

// Three registers of two bits, R1 = 01, R2 = 10, R3 = 11; clock 1, data 2, latch enable 4.
class LoadSequences : public PortTraffic {
protected:
  // Register i gets value i. Each flag is read once so that it starts cleared, because writing the
  // value sets it.
  LoadSequences() {
    part.RegisterLength(2);
    for (int i = 1; i <= 3; ++i) regs.push_back(AddRegister("R" + std::to_string(i), i));
    for (auto& r : regs) r->Change();
  }
  void SerialBus() {
    part.SBIEnable(true);
    // The length is written again after enabling the bus, because only a length write sizes the
    // load pattern for the bus's 3 * length + 3 words.
    part.RegisterLength(2);
  }
  std::vector<std::shared_ptr<cRegister>> regs;
};

// Plain words of the three registers.
const V kPlain[] = {{}, {0, 1, 2, 3, 0, 4, 0}, {2, 3, 0, 1, 0, 4, 0}, {2, 3, 2, 3, 0, 4, 0}};
// Serial-bus words of 0 to 3, as register values or register numbers.
const V kSerial[] = {{0, 1, 0, 0, 1, 0, 2, 3, 2},
                     {0, 1, 0, 2, 3, 2, 2, 3, 2},
                     {2, 3, 2, 0, 1, 0, 2, 3, 2},
                     {2, 3, 2, 2, 3, 2, 2, 3, 2}};
const V kStart = {3, 2};
const V kStop = {3, 7};

// Only R2 is flagged, so only its row goes out. Every flag reads false afterwards.
TEST_F(LoadSequences, PlainChangeLoadSendsChangedRegistersOnly) {
  regs[1]->Change(true);
  part.LoadChanges();
  EXPECT_EQ(Sent(), kPlain[2]);
  for (auto& r : regs) EXPECT_FALSE(r->Change());
}

TEST_F(LoadSequences, SerialBusChangeLoad) {
  SerialBus();
  regs[1]->Change(true);
  regs[2]->Change(true);
  part.LoadChanges();
  // After the start comes the word of 1, then each flagged register's number and value. R2 is
  // number 2 with value 2, and R3 is number 3 with value 3.
  EXPECT_EQ(Sent(), Join({kStart, kSerial[1], kSerial[2], kSerial[2], kSerial[3], kSerial[3], kStop}));
  part.LoadChanges();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LoadSequences, SerialBusFirstRegisterChangedGoesOutTwice) {
  SerialBus();
  regs[0]->Change(true);
  part.LoadChanges();
  // R1 has number 1 and value 1, so with the leading word of 1 its word appears three times.
  EXPECT_EQ(Sent(), Join({kStart, kSerial[1], kSerial[1], kSerial[1], kStop}));
}

TEST_F(LoadSequences, FailingChangeLoadLeavesLaterFlagsSet) {
  regs[0]->Change(true);
  regs[1]->Change(true);
  regs[2]->Change(true);
  regs[1]->Value(-1);  // a value without bits
  regs[1]->Change(true);
  EXPECT_EQ(ErrorOf([&] { part.LoadChanges(); }), rt::InvalidCall);
  // Registers go in number order. R1 is sent, R2 fails, and R3 is never reached, so its flag stays
  // set.
  EXPECT_EQ(Sent(), kPlain[1]);
  EXPECT_TRUE(regs[2]->Change());
}

TEST_F(LoadSequences, AValueWithoutBitsFailsNamingTheRegisterAndTheValue) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {-1, "Invalid procedure call or argument: register 'R2' holds -1, which is no whole number from 0 up"},
      {0.5, "Invalid procedure call or argument: register 'R2' holds 0.5, which is no whole number from 0 up"},
  };
  for (const auto& c : cases) {
    regs[1]->Value(c.value);
    try {
      part.LoadAll();
      ADD_FAILURE() << "no error: " << c.value;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), rt::InvalidCall);
      EXPECT_EQ(e.Description(), c.text);
    }
  }
}

TEST_F(LoadSequences, LoadRegisterNumber) {
  // Numbers 0, 4 and -1 name no register and send nothing.
  for (int16_t outside : {int16_t{0}, int16_t{4}, int16_t{-1}}) part.LoadRegisterNumber(outside);
  EXPECT_TRUE(Sent().empty());
  regs[2]->Change(true);
  part.LoadRegisterNumber(3);
  EXPECT_EQ(Sent(), kPlain[3]);
  EXPECT_TRUE(regs[2]->Change()) << "the register's own flag is not read";
  SerialBus();
  part.LoadRegisterNumber(2);
  EXPECT_EQ(Sent(), Join({kStart, kSerial[2], kStop}));
}

TEST_F(LoadSequences, LoadAll) {
  part.LoadAll();
  EXPECT_EQ(Sent(), Join({kPlain[1], kPlain[2], kPlain[3]}));
  SerialBus();
  part.LoadAll();
  EXPECT_EQ(Sent(), Join({kStart, kSerial[1], kSerial[1], kSerial[1], kSerial[2], kSerial[2], kSerial[3], kSerial[3],
                          kStop}));
}

TEST_F(LoadSequences, SerialBusLoadAllWithoutRegisters) {
  part.ClearPLL();
  SerialBus();
  // With no registers the start goes out before the failure, and no stop follows.
  EXPECT_EQ(ErrorOf([&] { part.LoadAll(); }), rt::SubscriptOutOfRange);
  EXPECT_EQ(Sent(), kStart);
  part.LoadChanges();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LoadSequences, ReadBackOutsideSerialBus) {
  // Without the serial bus, ReadRegister returns -1 and touches no port.
  EXPECT_EQ(part.ReadRegister(1), -1);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(LoadSequences, ReadBackSequenceAndSampleOrder) {
  part.SBIEnable(true);
  part.RegisterLength(8);
  // Samples after the steps 0, 2, ..., 18: bits 0 to 9 of the answer, least significant first.
  port::Recording().ScriptReads({0x40, 0, 0, 0x40, 0xBF, 0xFF, 0, 0, 0, 0x40});
  // Bit 0x40 of each sample is the answer bit. 0x40 gives 1, 0xBF gives 0 and 0xFF gives 1, so the
  // samples read bits 1,0,0,1,0,1,0,0,0,1 from bit 0 up.
  EXPECT_EQ(part.ReadRegister(2), 0b1000101001);

  // start, register 1, address 2 Or 128, 19 read steps, stop; a read of the status register
  // right after each even step's two writes.
  const auto& log = port::Recording().Accesses();
  std::vector<size_t> readsAfterWrite;
  size_t writes = 0;
  for (const auto& a : log) {
    if (a.kind == port::Access::Write) {
      ++writes;
      continue;
    }
    EXPECT_EQ(a.address, 0x379);
    readsAfterWrite.push_back(writes);
  }
  // Each word in Sent() is two port writes. The start takes 2 steps, and each 8-bit bus word takes
  // 3 * 8 + 3 = 27 steps.
  const size_t before = 2 * (2 + 27 + 27);  // start, register 1, address word
  ASSERT_EQ(readsAfterWrite.size(), 10u);
  // Read k follows step 2k, so it comes after before + 2 * (2k + 1) writes. For k = 0 that is
  // before + 2.
  for (size_t k = 0; k < 10; ++k) EXPECT_EQ(readsAfterWrite[k], before + 2 * (2 * k + 1)) << k;

  V read;
  for (int i = 0; i < 8; ++i) read.insert(read.end(), {3, 2});
  read.insert(read.end(), {2, 3, 2});
  // The eight {3, 2} pairs and the closing {2, 3, 2} make the 19 read steps.
  EXPECT_EQ(Sent(), Join({kStart, SerialBusWord("00000001"), SerialBusWord("10000010"), read, kStop}));
}

TEST_F(LoadSequences, ReadBackAllHighAndTrigger) {
  part.SBIEnable(true);
  part.RegisterLength(8);
  AddPin("Trigger", 6, true);  // mask &H40
  port::Recording().ScriptReads(std::vector<uint8_t>(10, 0x40));
  EXPECT_EQ(part.ReadRegister(1), (1 << 10) - 1);
  const V sent = Sent();
  const size_t firstRead = 2 + 27 + 27;
  // The trigger pin's mask 0x40 is added to step word 3 and gives 0x43. Two entries later it is
  // gone again.
  EXPECT_EQ(sent[firstRead], 0x43) << "the first read step raises the trigger";
  EXPECT_EQ(sent[firstRead + 2], 3);
}

TEST_F(LoadSequences, ReadBackRefusesRegistersTooLongForTheResult) {
  part.SBIEnable(true);
  part.RegisterLength(30);
  // The answer has length + 2 bits, so a length of 30 would need 32 bits. The refusal comes before
  // any port access. A length of 29 gives 31 ones, INT32_MAX.
  EXPECT_EQ(ErrorOf([&] { part.ReadRegister(1); }), rt::Overflow);
  EXPECT_TRUE(port::Recording().Accesses().empty());
  part.RegisterLength(29);
  port::Recording().ScriptReads(std::vector<uint8_t>(31, 0x40));
  EXPECT_EQ(part.ReadRegister(1), INT32_MAX);
}

}  // namespace
