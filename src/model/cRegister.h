#pragma once
// One register of the part: a word of up to RegisterLength bits with a mask of protected bits, a
// changed flag that drives the change loads, and the pairing of high and low halves.

#include <cstdint>
#include <string>

class cPart;

class cRegister {
public:
  // Writing the value marks the register changed; no range check.
  void Value(double v);
  double Value() const { return value_; }
  int32_t Mask() const { return mask_; }
  void Mask(int32_t v) { mask_ = v; }
  bool LowByte() const { return lowByte_; }
  void LowByte(bool b) { lowByte_ = b; }
  const std::string& HighLowRegister() const { return highLowRegister_; }
  void HighLowRegister(const std::string& s) { highLowRegister_ = s; }
  // Reading the changed flag clears it.
  bool Change();
  // The changed flag, left as it is.
  bool Changed() const { return change_; }
  void Change(bool b) { change_ = b; }
  const std::string& ID() const { return id_; }
  void ID(const std::string& sID) { id_ = sID; }

  // Bit operations. SetBits, GetBits and ClrBit never raise: a failure before the point where the
  // register is about to change leaves it untouched (GetBits then returns 0); a later failure skips
  // its step only. Protected bits (Mask) are left alone by SetBits and ClrBit. Masks with bit 31
  // set are negative and so not a bit pattern: SetBits and ClrBit leave the register unchanged.
  void SetBits(double bits, int16_t Position, int16_t Bitlength, bool inv = false);
  double GetBits(int16_t Position, int16_t Bitlength, bool inv = false) const;
  void ClrBit(int16_t Position);
  // Inverts one bit over the register's full width, mask or not; raises its failures.
  void ToggleBit(int16_t loc);

  // The value as a binary string of at least RegisterLength digits (a longer value is not cut). A
  // value that is no whole number from 0 up has no bits: it fails with the invalid-call error, whose
  // text names the register and the value.
  std::string RegisterString() const;
  cPart& Parent() const;

private:
  std::string id_;
  double value_ = 0;
  int32_t mask_ = 0;
  bool change_ = false;
  bool lowByte_ = false;
  std::string highLowRegister_;
};
