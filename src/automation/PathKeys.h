#pragma once
// A collection key as one element of a bus object path, which allows only letters, digits and '_':
// letters and digits stand for themselves, every other byte is '_' and two lower-case hexadecimal
// digits, and the empty key is "_". An item held without a key is named by its position instead,
// in an element no key escapes to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace automation {

std::string EscapeKey(std::string_view key);
// The key back; none for an element no key escapes to.
std::optional<std::string> UnescapeKey(std::string_view element);

// The element of the item without a key at a 1-based position: "_p" and the position ("_p3").
std::string UnkeyedElement(int32_t position);
// That position back; none for any other element.
std::optional<int32_t> UnkeyedPosition(std::string_view element);

}  // namespace automation
