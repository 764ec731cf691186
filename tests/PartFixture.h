#pragma once
// Every test that touches the part controller starts from a fresh gPart().

#include <gtest/gtest.h>

#include "part/cPart.h"

class FreshPart : public ::testing::Test {
protected:
  ~FreshPart() override { ResetPart(); }
  // The part the test starts with; a test that calls ResetPart() reads the new one through gPart().
  cPart& part = (ResetPart(), gPart());
};
