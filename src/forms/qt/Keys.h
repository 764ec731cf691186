#pragma once
// Qt keys, modifiers and buttons as the window code's key codes, shift states and buttons.

#include <Qt>
#include <cstdint>

namespace forms::qt {

// 0 for keys the window code has no code for.
int16_t KeyCodeOf(int qtKey);
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);
int16_t MouseButtonOf(Qt::MouseButton button);

}  // namespace forms::qt
