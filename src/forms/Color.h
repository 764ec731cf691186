#pragma once
// Colours as the window code writes them: 0x00BBGGRR for plain colours, and 0x800000nn for the
// desktop's system colours, which each renderer resolves from its own palette.

#include <cstdint>

namespace forms {

using Color = uint32_t;

constexpr Color vbBlack = 0x000000;
constexpr Color vbWhite = 0xFFFFFF;
constexpr Color vbRed = 0x0000FF;
constexpr Color vbGreen = 0x00FF00;
constexpr Color vbBlue = 0xFF0000;
constexpr Color vbCyan = 0xFFFF00;
constexpr Color vbMagenta = 0xFF00FF;
constexpr Color vbYellow = 0x00FFFF;
constexpr Color vbGrey = 0x808080;

// System colours.
constexpr Color vbWindowBackground = 0x80000005;
constexpr Color vbWindowText = 0x80000008;
constexpr Color vbButtonFace = 0x8000000F;
constexpr Color vbButtonText = 0x80000012;

constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }
constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<Color>(r) | static_cast<Color>(g) << 8 | static_cast<Color>(b) << 16;
}
constexpr uint8_t RedOf(Color c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GreenOf(Color c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(Color c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

}  // namespace forms
