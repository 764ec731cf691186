/*
 * Keeps every port access of a test in order. Reads are answered from a script, and writes to one
 * chosen address can be refused. Out and In both go through Record, which caps the log at
 * kMostAccesses; Clear forgets everything a test set up.
 */
#include "port/recording/RecordingPort.h"

#include <string>

#include "base/Error.h"
#include "port/ParallelPort.h"

namespace port {

void RecordingPort::Out(uint16_t address, uint8_t value) {
  // The throw comes before Record, so a refused write never appears in Accesses.
  if (failing_ == address)
    throw rt::Error(rt::PortAccessFailed, "Cannot write to the port at " + AddressText(address) + ": refused by the test");
  Record({Access::Write, address, value});
}

uint8_t RecordingPort::In(uint16_t address) {
  uint8_t answer = 0;
  // Once the script is used up, each read answers 0 and is still recorded.
  if (!script_.empty()) {
    answer = script_.front();
    script_.pop_front();
  }
  Record({Access::Read, address, answer});
  return answer;
}

void RecordingPort::Record(Access access) {
  // The check comes before the push, so at most kMostAccesses accesses are kept and the next one
  // throws.
  if (accesses_.size() >= kMostAccesses)
    throw rt::Error(rt::PortAccessFailed, "The recording port refuses an access to " + AddressText(access.address) +
                                              ": it holds " + std::to_string(kMostAccesses) +
                                              " since it was last cleared, more than any part's operation makes, so "
                                              "the operation runs away.");
  accesses_.push_back(access);
}

void RecordingPort::ScriptReads(std::vector<uint8_t> answers) { script_.assign(answers.begin(), answers.end()); }

void RecordingPort::Clear() {
  accesses_.clear();
  script_.clear();
  opens_ = 0;
  failing_.reset();
}

}  // namespace port
