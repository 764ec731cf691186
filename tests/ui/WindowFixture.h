#pragma once
// A fresh main window and about box with scripted desktop services.

#include <gtest/gtest.h>

#include "forms/ScriptedServices.h"
#include "ui/Windows.h"
#include "ui/frmAboutBox.h"
#include "ui/frmPart.h"

class WindowFixture : public ::testing::Test {
protected:
  // Set up in the constructor, so fixtures built on this one may open windows in their members.
  WindowFixture() {
    ResetWindows();
    auto s = std::make_unique<forms::ScriptedServices>();
    services = s.get();
    previous = forms::Services::Install(std::move(s));
  }
  ~WindowFixture() override {
    ResetWindows();
    forms::Services::Install(std::move(previous));
  }
  forms::ScriptedServices* services = nullptr;
  std::unique_ptr<forms::Services> previous;
};
