#pragma once
// The recording port of the test builds: it keeps every write and read in order and answers reads
// from a script, so tests check the exact byte stream an operation puts on the wire.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace port {

struct Access {
  enum Kind : uint8_t { Write, Read };
  Kind kind;
  uint16_t address;
  uint8_t value;  // the byte written, or the byte answered
  bool operator==(const Access&) const = default;
};

class RecordingPort {
public:
  // The most accesses kept between two Clears. An operation that never ends (a load whose pairs
  // alternate for ever) would fill the memory long before a test's time limit stops it; no part's
  // operation comes near this many, so one past it fails with the port-access error instead.
  static constexpr size_t kMostAccesses = size_t{1} << 22;

  void Out(uint16_t address, uint8_t value);
  // Answers the next scripted byte; 0 once the script is used up.
  uint8_t In(uint16_t address);
  void Open() { ++opens_; }

  // Every access since the last Clear, in order.
  const std::vector<Access>& Accesses() const { return accesses_; }
  // The bytes the next reads answer, in order.
  void ScriptReads(std::vector<uint8_t> answers);
  int Opens() const { return opens_; }
  // From now on, writes to `address` fail with the port-access error and are not recorded.
  void FailWrites(uint16_t address) { failing_ = address; }
  // Forgets the accesses, the script, the opens and the failing address.
  void Clear();

private:
  void Record(Access access);

  std::vector<Access> accesses_;
  std::deque<uint8_t> script_;
  int opens_ = 0;
  std::optional<uint16_t> failing_;
};

// The recording port of this executable; defined by the recording backend.
RecordingPort& Recording();

}  // namespace port
