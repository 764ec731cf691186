#pragma once
// Tests of port traffic: a fresh part at &H378 with clock, data and latch enable on masks 1, 2 and
// 4, and the recording port emptied. Sent() decodes what was written back into port words.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartFixture.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "port/recording/RecordingPort.h"

class PortTraffic : public FreshPart {
protected:
  static constexpr uint16_t kBase = 0x378;

  PortTraffic() {
    part.PortAddress(static_cast<int16_t>(kBase));
    part.ClockPosition(1);
    part.DataPosition(2);
    part.LEPosition(4);
    part.RegisterLength(4);
    port::Recording().Clear();
  }

  std::shared_ptr<cRegister> AddRegister(const std::string& id, double value, bool lowByte = true,
                                         const std::string& partner = "") {
    auto reg = std::make_shared<cRegister>();
    reg->ID(id);
    reg->Value(value);
    reg->LowByte(lowByte);
    reg->HighLowRegister(partner);
    part.Registers().Add(reg, id);
    return reg;
  }

  std::shared_ptr<cPrgmPin> AddPin(const std::string& id, int16_t position, bool on) {
    auto pin = std::make_shared<cPrgmPin>();
    pin->ID(id);
    pin->Position(position);
    part.PrgmPins().Add(pin, id);
    pin->Enabled(on);
    return pin;
  }

  // The port words written since the last call, from their byte pairs (data register, then
  // control register), forgetting them; reads in between are skipped. Any other write fails the test.
  static std::vector<int> Sent(uint16_t base = kBase) {
    std::vector<int> words;
    std::vector<port::Access> writes;
    for (const auto& a : port::Recording().Accesses())
      if (a.kind == port::Access::Write) writes.push_back(a);
    if (writes.size() % 2 != 0) ADD_FAILURE() << "an odd number of writes";
    for (size_t i = 0; i + 1 < writes.size(); i += 2) {
      EXPECT_EQ(writes[i].address, base) << "write " << i;
      EXPECT_EQ(writes[i + 1].address, base + 2) << "write " << i + 1;
      EXPECT_LE(writes[i + 1].value, 15) << "write " << i + 1;
      words.push_back(writes[i].value | ((writes[i + 1].value ^ 0xB) << 8));
    }
    port::Recording().Clear();
    return words;
  }

  // A serial-bus word as the part controller sends it with clock 1 and data 2: three steps per
  // bit, most significant first, then the trailer data, clock and data, data.
  static std::vector<int> SerialBusWord(const std::string& bits) {
    std::vector<int> w;
    for (char b : bits) {
      const int d = b == '1' ? 2 : 0;
      w.insert(w.end(), {d, d | 1, d});
    }
    w.insert(w.end(), {2, 3, 2});
    return w;
  }

  // Concatenates runs of expected words.
  static std::vector<int> Join(std::initializer_list<std::vector<int>> runs) {
    std::vector<int> all;
    for (const auto& run : runs) all.insert(all.end(), run.begin(), run.end());
    return all;
  }
};
