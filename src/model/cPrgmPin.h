#pragma once
// One extra output pin of the part: a named line of the port word. Whether it is on lives in the
// part's pin word (OutputPinValue), so the pin word can be OR-ed into every port word at once;
// the pin holds only its name and its mask. No member writes the port.

#include <cstdint>
#include <string>

class cPart;

class cPrgmPin {
public:
  const std::string& ID() const { return id_; }
  void ID(const std::string& strNew) { id_ = strNew; }
  cPart& Parent() const;
  cPart& Part() const;
  bool Trigger() const { return trigger_; }
  void Trigger(bool v) { trigger_ = v; }

  // The pin's port bit number 0 to 11; anything else fails with the invalid-property-value error,
  // for no other bit reaches the port. A pin never given a bit reads -1.
  void Position(int16_t v);
  int16_t Position() const;
  // The pin's mask, 2 to the power of its bit number; 0 while it has no bit.
  int16_t Value() const { return value_; }

  // Inverts the pin's bit in the pin word.
  void Toggle();
  void Enabled(bool b);
  // A pin without a bit is never on.
  bool Enabled() const;

private:
  int16_t value_ = 0;
  std::string id_;
  bool trigger_ = false;
};
