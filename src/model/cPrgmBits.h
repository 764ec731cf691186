#pragma once
// A program-bit field: a named run of bits inside one register together with the rules that turn
// those bits into the value the user and the PLL arithmetic see (a counter with step and offset, a
// list of values, a list of codes or a list of texts, a sign bit, links to other fields).
//
// The field holds no bits of its own. Its register and the fields it names (linked, mirror, step
// and bound fields) are looked up by name in gPart() at every use, so every read reflects the
// current register contents and a part may name objects it defines later.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class cPart;
class cRegister;

class cPrgmBits {
public:
  // An element of the arrays handed to InitializeStringArray and InitializeValueArray.
  using ListItem = std::variant<double, std::string>;

  // ---- Definition: plain properties that store or return their value (FormatString also checks
  // its pattern). A negative Position marks a field without register bits.
  const std::string& Description() const { return description_; }
  void Description(const std::string& v) { description_ = v; }
  void StepValueBitName(const std::string& v) { stepValueBitName_ = v; }
  void GreaterBitName(const std::string& v) { greaterBitName_ = v; }
  void GreaterEqual(bool v) { greaterEqual_ = v; }
  double MinimumValue() const { return minimumValue_; }
  void MinimumValue(double v) { minimumValue_ = v; }
  double MaximumValue() const { return maximumValue_; }
  void MaximumValue(double v) { maximumValue_ = v; }
  double ZeroValue() const { return zeroValue_; }
  void ZeroValue(double v) { zeroValue_ = v; }
  double StepValue() const { return stepValue_; }
  void StepValue(double v) { stepValue_ = v; }
  bool Polarity() const { return polarity_; }
  void Polarity(bool v) { polarity_ = v; }
  int16_t PolarityPosition() const { return polarityPosition_; }
  void PolarityPosition(int16_t v) { polarityPosition_ = v; }
  const std::string& FormatString() const { return formatString_; }
  // Accepts "" or a pattern of rt::FormatNumber; an unusable pattern is refused with its error and
  // the old pattern stays, so a bad pattern cannot break every later display of the field.
  void FormatString(const std::string& v);
  bool DataInverted() const { return dataInverted_; }
  void DataInverted(bool v) { dataInverted_ = v; }
  bool PolarityInverted() const { return polarityInverted_; }
  void PolarityInverted(bool v) { polarityInverted_ = v; }
  const std::string& ID() const { return id_; }
  void ID(const std::string& v) { id_ = v; }
  const std::string& Register() const { return register_; }
  void Register(const std::string& v) { register_ = v; }
  bool Display() const { return display_; }
  void Display(bool v) { display_ = v; }
  const std::string& LinkedBits() const { return linkedBits_; }
  void LinkedBits(const std::string& v) { linkedBits_ = v; }
  void MirrorBits(const std::string& v) { mirrorBits_ = v; }
  int16_t Position() const { return position_; }
  void Position(int16_t v) { position_ = v; }
  int16_t Length() const { return length_; }
  void Length(int16_t v) { length_ = v; }
  void Units(const std::string& v) { units_ = v; }
  cPart& Parent() const;
  cPart& Part() const;

  // ---- The two lists. A list exists only with two or more entries.
  // Copies the texts into d and returns their upper bound.
  int16_t GetStringArray(std::vector<std::string>& d) const;
  void SetStringArray(const std::vector<std::string>& d) { stringArray_ = d; }
  void SetValueArray(const std::vector<double>& d) { valueArray_ = d; }
  // Each element as text, or as a number (a text that is no number fails with type mismatch).
  void InitializeStringArray(const std::vector<ListItem>& d);
  void InitializeValueArray(const std::vector<ListItem>& d);
  // Entries of the value list, else of the text list, else 0.
  int16_t ArrayCount() const;
  // Length plus the linked fields' lengths.
  int16_t TotalLength() const;

  // ---- Raw bits and sign.
  // The field's bits with the linked fields' bits above them; -1 for a field without register bits.
  double BitValue() const;
  void BitValue(double bits);
  // +1 or -1; always +1 without Polarity.
  int16_t PolarityValue() const;
  void SetPositive();
  void SetNegative();

  // ---- Values and texts. A counter without register bits reads its ZeroValue; its writes, like
  // those of every field without register bits, do nothing.
  double Value() const;
  void Value(double dVal);
  std::string Text() const;
  double Maximum() const;
  int32_t Minimum() const;

  // ---- Stepping: each passes itself on to the mirror field and then restores the greater bound.
  void ToggleBit();
  void Increment();
  void Decrement();

private:
  enum class Kind { Counter, ValueList, CodedValueList, TextList };
  // Operations that follow references to other fields. A field met again inside the same
  // operation on itself would recurse for ever: that is a cycle in the part's definition.
  enum class Op : unsigned { BitValueRead, BitValueWrite, ValueRead, ValueWrite, MaximumRead, TotalLength,
                             ToggleBit, Increment, Decrement };
  // Marks an operation as in progress on a field for its lifetime; meeting it again raises the
  // reference-cycle error instead of recursing without end. Visits nested deeper than any real
  // part needs raise the out-of-stack-space error before the stack runs out.
  class Visit {
  public:
    Visit(const cPrgmBits& field, Op op);
    ~Visit();
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

  private:
    const cPrgmBits& field_;
    unsigned bit_;
  };

  Kind FieldKind() const;
  bool HasRegisterBits() const { return position_ >= 0; }
  std::shared_ptr<cRegister> Reg() const;
  static std::shared_ptr<cPrgmBits> Field(const std::string& name);

  double OwnBits() const;
  int32_t Index() const;
  double EffectiveStepValue() const;
  double Composed(double v) const;
  void SetSign(bool positive);
  double WriteCounter(double dVal);
  void WriteNearestEntry(double dVal, Kind kind);
  void NextCode(int direction);
  // The rule of the greater bound: v may not exceed the bound field's value, or with GreaterEqual
  // may not fall below it.
  bool BreaksGreaterBound(double v, double bound) const { return greaterEqual_ ? v < bound : v > bound; }
  void KeepGreaterBound();
  template <typename Step>
  void Stepping(Op op, void (cPrgmBits::*again)(), Step step);

  std::string id_;
  std::string register_;
  int16_t position_ = 0;
  int16_t length_ = 0;
  std::vector<std::string> stringArray_{""};
  bool display_ = false;
  std::vector<double> valueArray_{0.0};
  double zeroValue_ = 0;
  double stepValue_ = 1;
  std::string stepValueBitName_;
  double minimumValue_ = 0;
  double maximumValue_ = 0;
  std::string units_;
  bool polarity_ = false;
  int16_t polarityPosition_ = 0;
  std::string formatString_;
  bool dataInverted_ = false;
  bool polarityInverted_ = false;
  std::string linkedBits_;
  std::string mirrorBits_;
  std::string greaterBitName_;
  bool greaterEqual_ = false;
  std::string description_;
  mutable unsigned busy_ = 0;  // one bit per Op in progress on this field
};
