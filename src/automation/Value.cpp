/*
 * Converts a member's argument to a parameter type. Each narrower conversion first takes a value
 * already of its own type, and otherwise goes through ToNumber, which dispatches on the
 * alternative the value holds.
 */
#include "automation/Value.h"

#include "base/Conversions.h"
#include "base/Error.h"

namespace automation {

double ToNumber(const Value& v) {
  return std::visit(
      [](const auto& x) -> double {
        using T = std::decay_t<decltype(x)>;
        // Object and Array are the only alternatives that reach the throw.
        if constexpr (std::is_same_v<T, std::monostate>) return 0;
        else if constexpr (std::is_same_v<T, bool>) return x ? -1 : 0;
        else if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(x);
        else if constexpr (std::is_same_v<T, std::string>) return rt::ToNumber(x);
        else throw rt::Error(rt::TypeMismatch);
      },
      static_cast<const Value::variant&>(v));
}

int16_t ToInt16(const Value& v) {
  if (const auto* i = std::get_if<int16_t>(&v)) return *i;
  return rt::ToInt16(ToNumber(v));
}

int32_t ToInt32(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  return rt::ToInt32(ToNumber(v));
}

bool ToBool(const Value& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  // A text goes to rt::ToBool and never through ToNumber.
  if (const auto* s = std::get_if<std::string>(&v)) return rt::ToBool(*s);
  return ToNumber(v) != 0;
}

std::string ToText(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return "";
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  // True becomes rt::BoolText's text, not the number -1.
  if (const auto* b = std::get_if<bool>(&v)) return rt::BoolText(*b);
  return rt::NumberText(ToNumber(v));
}

}  // namespace automation
