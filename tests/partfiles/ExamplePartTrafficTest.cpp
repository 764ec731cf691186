// Every example part goes out whole: set up one after another, as a user switches parts, each sends
// its full load, each register's own load and its burst list with the words its registers hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ErrorOf.h"
#include "PortTraffic.h"
#include "model/cBurst.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "partfiles/PartSetup.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<int>;

void Append(V& to, const V& words) { to.insert(to.end(), words.begin(), words.end()); }

class ExamplePartTraffic : public PortTraffic {
protected:
  class Wire;
};

// The port words of the part as set up, written from the description of the wire: two steps per bit
// (three on the serial bus), most significant bit first, every step with the pins that are on.
class ExamplePartTraffic::Wire {
public:
  explicit Wire(cPart& part) : part_(part) {
    for (const auto& pin : part.PrgmPins())
      if (pin->Enabled()) pins_ |= 1 << pin->Position();
    if (part.PrgmPins().Contains("Trigger") && part.PrgmPins()["Trigger"]->Enabled())
      trig_ = 1 << part.PrgmPins()["Trigger"]->Position();
  }

  // What LoadAll sends.
  V All() const {
    V w;
    if (part_.SBIEnable()) Append(w, Join({Start(), Pair(1)}));
    for (int32_t i = 1; i <= part_.Registers().Count(); ++i) {
      if (part_.SBIEnable()) Append(w, Word(Bits(i), Trailer::SerialBus));
      Append(w, Pair(i));
    }
    if (part_.SBIEnable()) Append(w, Stop());
    return w;
  }

  // What a register's own Load button sends.
  V Own(int32_t i) const { return part_.SBIEnable() ? Join({Start(), Pair(i), Stop()}) : Pair(i); }

  // What the burst list of a load line per register sends, framed by a start and a stop line on the
  // serial bus.
  V Burst() const {
    const int c = part_.ClockPosition(), d = part_.DataPosition(), le = part_.LEPosition();
    const int p = pins_ & ~trig_;
    V w;
    if (part_.SBIEnable()) Append(w, Join({{p | c | d, p | d}, BurstPairs(Value(1), true), {p, p | c, p}}));
    for (int32_t i = 1; i <= part_.Registers().Count(); ++i) {
      const int latch = part_.Registers()[i]->LowByte() ? le : 0;
      if (part_.SBIEnable())
        Append(w, Join({BurstPairs(Bits(i), true), {p, p | c, p}, BurstPairs(Value(i), true), {p, p | c, p}}));
      else
        Append(w, Join({BurstPairs(Value(i), false), {p, p | latch | trig_, part_.LEModeHigh() ? p | latch : p}}));
    }
    if (part_.SBIEnable()) Append(w, V{p | c | d, p | c | d | le | trig_});
    return w;
  }

private:
  enum class Trailer { Latch, None, SerialBus };

  // A register's value, or a number, as RegisterLength bits, most significant first.
  std::string Value(int32_t i) const { return Bits(static_cast<uint64_t>(part_.Registers()[i]->Value())); }
  std::string Bits(uint64_t v) const {
    std::string bits;
    for (int k = part_.RegisterLength() - 1; k >= 0; --k) bits += ((v >> k) & 1) != 0 ? '1' : '0';
    return bits;
  }

  // The register load of register i: in high-byte mode its pair, high half first and unlatched.
  V Pair(int32_t i) const {
    auto first = part_.Registers()[i];
    if (part_.HighByte() && first->LowByte()) first = part_.Registers()[first->HighLowRegister()];
    const bool highHalf = part_.HighByte() && !first->LowByte();
    V w = Word(Bits(static_cast<uint64_t>(first->Value())), TrailerOf(highHalf));
    if (highHalf) {
      const auto low = part_.Registers()[first->HighLowRegister()];
      Append(w, Word(Bits(static_cast<uint64_t>(low->Value())), TrailerOf(false)));
    }
    return w;
  }
  // A high half of a pair goes out without its latch pulse.
  Trailer TrailerOf(bool highHalf) const {
    return part_.SBIEnable() ? Trailer::SerialBus : highHalf ? Trailer::None : Trailer::Latch;
  }

  V Word(const std::string& bits, Trailer trailer) const {
    const int c = part_.ClockPosition(), d = part_.DataPosition(), le = part_.LEPosition();
    V w;
    for (const char b : bits) {
      const int one = b == '1' ? d : 0;
      if (part_.SBIEnable()) w.insert(w.end(), {one, one | c, one});
      else if (part_.InvertClock()) w.insert(w.end(), {one | c, one});
      else w.insert(w.end(), {one, one | c});
    }
    if (trailer == Trailer::SerialBus) w.insert(w.end(), {d, c | d, d});
    else w.insert(w.end(), {0, trailer == Trailer::Latch ? le | trig_ : 0, 0});
    // The trigger pin stays low but at the latch step.
    for (int& word : w) word |= pins_ & ~trig_;
    return w;
  }

  V BurstPairs(const std::string& bits, bool serialBus) const {
    const int c = part_.ClockPosition(), d = part_.DataPosition(), p = pins_ & ~trig_;
    V w;
    for (const char b : bits) {
      const int first = p | (b == '1' ? d : 0) | (serialBus || part_.InvertClock() ? c : 0);
      w.push_back(first);
      w.push_back(serialBus ? first ^ c : part_.InvertClock() ? first & (p | d) : first | c);
    }
    return w;
  }

  V Start() const {
    const int c = part_.ClockPosition(), d = part_.DataPosition();
    return {c | d | pins_, d | pins_};
  }
  V Stop() const {
    const int cd = part_.ClockPosition() | part_.DataPosition();
    return {cd | pins_, (cd | part_.LEPosition()) | pins_};
  }

  cPart& part_;
  int pins_ = 0;
  int trig_ = 0;
};

TEST_F(ExamplePartTraffic, EveryExamplePartGoesOutWhole) {
  std::vector<std::string> parts;
  for (const auto& entry : fs::directory_iterator(TUNEVANE_EXAMPLES))
    if (entry.path().extension() == ".ini" && entry.path().stem() != "tunevn") parts.push_back(entry.path().stem());
  std::sort(parts.begin(), parts.end());
  ASSERT_GE(parts.size(), 4u);

  for (const std::string& partName : parts) {
    SCOPED_TRACE(partName);
    std::string name = partName;
    ASSERT_EQ(ErrorTextOf([&] { SetupPart(name, TUNEVANE_EXAMPLES "/", nullptr, true); }), "");
    const Wire wire(part);
    const uint16_t base = static_cast<uint16_t>(part.PortAddress());
    Sent(base);

    EXPECT_EQ(ErrorTextOf([&] { part.LoadAll(); }), "");
    EXPECT_EQ(Sent(base), wire.All());
    for (int16_t i = 1; i <= part.Registers().Count(); ++i) {
      EXPECT_EQ(ErrorTextOf([&] { part.LoadRegisterNumber(i); }), "") << i;
      EXPECT_EQ(Sent(base), wire.Own(i)) << i;
    }

    // The burst tab's lines: the serial bus started, every register loaded, the bus stopped.
    ASSERT_EQ(ErrorTextOf([&] {
                if (part.SBIEnable()) part.AddBurstCommand("ADR", StartSBICommand);
                for (int16_t i = 1; i <= part.Registers().Count(); ++i)
                  part.AddBurstCommand(part.Registers()[i]->ID(), LoadRegisterCommand);
                if (part.SBIEnable()) part.AddBurstCommand("", StopSBICommand);
                part.RunBurstCommands();
              }),
              "");
    EXPECT_EQ(Sent(base), wire.Burst());
  }
}

}  // namespace
