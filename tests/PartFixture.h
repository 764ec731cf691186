#pragma once
// Every test that touches the part controller starts from a fresh gPart().

#include <gtest/gtest.h>

#include "part/cPart.h"

class FreshPart : public ::testing::Test {
protected:
  ~FreshPart() override { ResetPart(); }
  cPart& part = (ResetPart(), gPart());
};
