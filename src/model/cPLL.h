#pragma once
// One phase-locked loop of the part: the names of the program-bit fields that hold its R counter,
// its N counter and, for a fractional-N loop, the fraction's numerator and denominator, and its
// crystal frequency. It converts between the frequencies the user works with (crystal and VCO in
// MHz, comparison in kHz) and those counters. It keeps no counter of its own: every counter is the
// Value of the field of that name in gPart().PrgmBits(), looked up at every use.

#include <cstdint>
#include <memory>
#include <string>

class cPart;
class cPrgmBits;

class cPLL {
public:
  // ---- Field names; stored as given, looked up only when a counter is used.
  const std::string& NumeratorName() const { return numerator_; }
  const std::string& DenominatorName() const { return denominator_; }
  const std::string& RCounterName() const { return rCounter_; }
  const std::string& NCounterName() const { return nCounter_; }
  void NCounter(const std::string& name) { nCounter_ = name; }
  void RCounter(const std::string& name) { rCounter_ = name; }
  // An empty numerator name makes an integer-N loop.
  void Numerator(const std::string& name) { numerator_ = name; }
  void Denominator(const std::string& name) { denominator_ = name; }
  const std::string& ID() const { return id_; }
  void ID(const std::string& v) { id_ = v; }
  // True: crystal and comparison-frequency writes rescale N so that the VCO frequency stays.
  void VCOFixed(bool b) { vcoFixed_ = b; }
  cPart& Part() const;
  cPart& Parent() const;

  // ---- Frequencies. Reads of PDFrequency and VCOFrequency first set an R counter reading 0 to 1.
  double XtalFrequency() const;  // MHz
  void XtalFrequency(double v);
  double VCOFrequency();  // MHz
  void VCOFrequency(double v);
  double PDFrequency();  // kHz
  void PDFrequency(double v);

  // ---- Counters.
  // N with the fraction numerator/denominator when the loop is fractional and the denominator is
  // above 0.
  double NValue() const;
  // Sets N (rounded for an integer loop, truncated for a fractional one) and the numerator from
  // the rest. A v outside the 32-bit range is taken as 1000 and v itself is set to 1000.
  void NValue(double& v);
  double RValue() const;
  void RValue(double v);  // rounded to a whole number
  int32_t NumValue() const;
  void NumValue(int32_t v);
  int32_t DenValue() const;
  void DenValue(int32_t v);

private:
  static std::shared_ptr<cPrgmBits> Field(const std::string& name);
  bool Fractional() const { return !numerator_.empty(); }
  // Sets an R counter reading 0 to 1, so the comparison frequency can be computed.
  void RNotZero();

  std::string id_;
  std::string rCounter_;
  std::string nCounter_;
  std::string denominator_;
  std::string numerator_;
  double xtalHz_ = 0;
  bool vcoFixed_ = false;
};
