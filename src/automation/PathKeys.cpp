#include "automation/PathKeys.h"

#include <charconv>

namespace automation {
namespace {

bool Plain(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

constexpr char kHex[] = "0123456789abcdef";
// The start of an unkeyed item's element: '_' and no hexadecimal digit, so no escape.
constexpr std::string_view kUnkeyed = "_p";

int HexDigit(char c) {
  for (int i = 0; i < 16; ++i)
    if (kHex[i] == c) return i;
  return -1;
}

}  // namespace

std::string EscapeKey(std::string_view key) {
  if (key.empty()) return "_";
  std::string out;
  for (char c : key) {
    if (Plain(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += {'_', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return out;
}

std::optional<std::string> UnescapeKey(std::string_view element) {
  if (element == "_") return std::string();
  if (element.empty()) return std::nullopt;
  std::string key;
  for (size_t i = 0; i < element.size(); ++i) {
    if (Plain(element[i])) {
      key += element[i];
      continue;
    }
    if (element[i] != '_' || i + 2 >= element.size()) return std::nullopt;
    const int high = HexDigit(element[i + 1]), low = HexDigit(element[i + 2]);
    // A letter or digit always stands for itself, so each key has one element.
    const char c = static_cast<char>(high * 16 + low);
    if (high < 0 || low < 0 || Plain(c)) return std::nullopt;
    key += c;
    i += 2;
  }
  return key;
}

std::string UnkeyedElement(int32_t position) { return std::string(kUnkeyed) + std::to_string(position); }

std::optional<int32_t> UnkeyedPosition(std::string_view element) {
  if (!element.starts_with(kUnkeyed)) return std::nullopt;
  const std::string_view digits = element.substr(kUnkeyed.size());
  // One spelling per position: no sign, no leading zero.
  if (digits.empty() || digits[0] < '1' || digits[0] > '9') return std::nullopt;
  int32_t position = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return position;
}

}  // namespace automation
