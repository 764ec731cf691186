#pragma once
// The error number a call raises, 0 when it raises none.

#include "base/Error.h"

template <typename F>
int ErrorOf(F&& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.Number();
  }
  return 0;
}
