#pragma once
// The values that travel through by-name access: the arguments and results of members, and
// references to the part controller, its collections and the model objects.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "part/cPart.h"

namespace automation {

// A reference to an object a client can reach. The part controller and its collections live as
// long as the process; the model objects are shared, so a client's reference keeps one alive
// after its part is cleared.
struct Object {
  using Ref = std::variant<cPart*, cPart::Registers_t*, cPart::PLLs_t*, cPart::PrgmBits_t*, cPart::PrgmPins_t*,
                           cPart::BurstCmds_t*, std::shared_ptr<cRegister>, std::shared_ptr<cPrgmBits>,
                           std::shared_ptr<cPrgmPin>, std::shared_ptr<cPLL>, std::shared_ptr<cBurst>>;
  Ref ref;
  bool operator==(const Object&) const = default;
};

class Value;
// An array argument, such as the lists of a program-bit field.
using Array = std::vector<Value>;

// Empty (an argument left out), a 16-bit or 32-bit whole number, a double, a Boolean, a text, an
// object or an array.
class Value : public std::variant<std::monostate, int16_t, int32_t, double, bool, std::string, Object, Array> {
public:
  using variant::variant;
};

using Args = std::vector<Value>;

// What a value holds, named in the order of Value's alternatives: the type a property's read gives
// or its write takes.
enum class Kind { Empty, Int16, Int32, Double, Bool, Text, Reference, List };

// A value converted to a parameter type as the member itself would convert it: numbers to whole
// numbers with halves to even and the overflow error, texts read as numbers (type mismatch when
// they are none), True as -1. An empty value is 0, "" or False.
double ToNumber(const Value& v);
int16_t ToInt16(const Value& v);
int32_t ToInt32(const Value& v);
bool ToBool(const Value& v);
std::string ToText(const Value& v);

}  // namespace automation
