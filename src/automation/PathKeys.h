#pragma once
// A collection key as one element of a bus object path, which allows only letters, digits and '_':
// letters and digits stand for themselves, every other byte is '_' and two lower-case hexadecimal
// digits, and the empty key is "_".

#include <optional>
#include <string>
#include <string_view>

namespace automation {

std::string EscapeKey(std::string_view key);
// The key back; none for an element no key escapes to.
std::optional<std::string> UnescapeKey(std::string_view element);

}  // namespace automation
