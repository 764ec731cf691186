/*
 * Checks the controls AddProgramPin builds for each pin: a check box in the pins frame and a frame
 * of twelve port-bit option buttons with the pin's position selected. The first pin uses the
 * designed check box, frame and options 0 to 11. Each later pin stacks a new check box and loads a
 * frame 600 twips lower with twelve new options. Also covers rejected positions, window growth as
 * frames pass the port scroll bar, and the port scroll bar on narrow tabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorOf.h"
#include "WindowFixture.h"
#include "base/Error.h"

namespace {

class PinControls : public PartWithWindow {};

// Captions of a frame's twelve options in position order: the powers of two from 1 to 128, then C1
// to C4.
const std::vector<std::string> kBitCaptions{"1", "2", "4", "8", "16", "32", "64", "128", "C1", "C2", "C3", "C4"};

TEST_F(PinControls, TheFirstPinUsesTheDesignedCheckBoxAndFrame) {
  // Position 2 selects option 2, whose caption is "4".
  part.AddProgramPin("Trigger", 2);
  EXPECT_EQ(form.chkPrgmPin.Count(), 1);
  EXPECT_EQ(form.chkPrgmPin(0).Caption(), "Trigger");
  EXPECT_TRUE(form.chkPrgmPin(0).Visible());
  EXPECT_TRUE(form.fraPrgmPins(0).Visible());
  EXPECT_EQ(form.fraPrgmPins(0).Height(), 855);
  EXPECT_EQ(form.fraExternalPin.Count(), 1);
  EXPECT_EQ(form.fraExternalPin(0).Caption(), "Trigger");
  EXPECT_TRUE(form.fraExternalPin(0).Visible());
  EXPECT_TRUE(form.optPrgmBit(2).Value());
  EXPECT_EQ(form.optPrgmBit(2).Caption(), "4");
  // Adding a pin makes the port set-up tab current.
  EXPECT_EQ(form.tabPart.Tab(), frmPartControls::kPortSetupTab);
}

TEST_F(PinControls, ASecondPinStacksItsCheckBoxAndGetsAFrameOfTwelveOptions) {
  part.AddProgramPin("Trigger", 2);
  part.AddProgramPin("Enable", 9);
  EXPECT_EQ(form.chkPrgmPin(1).Caption(), "Enable");
  // The second check box stands at 555, and the pins frame grows from 855 to 930 to hold it.
  EXPECT_EQ(form.chkPrgmPin(1).Top(), 555);
  EXPECT_EQ(form.chkPrgmPin(1).Left(), 60);
  EXPECT_TRUE(form.chkPrgmPin(1).Visible());
  EXPECT_EQ(form.fraPrgmPins(0).Height(), 930);

  const forms::Frame& frame = form.fraExternalPin(1);
  EXPECT_EQ(frame.Caption(), "Enable");
  EXPECT_TRUE(frame.Visible());
  EXPECT_EQ(frame.Top(), form.fraExternalPin(0).Top() + 600);
  EXPECT_EQ(frame.Left(), form.fraExternalPin(0).Left());
  // Frame e owns options 12e to 12e + 11, so two frames give 24 options.
  ASSERT_EQ(form.optPrgmBit.Count(), 24);
  for (int16_t k = 0; k < 12; ++k) {
    const forms::OptionButton& option = form.optPrgmBit(static_cast<int16_t>(12 + k));
    EXPECT_EQ(option.Container(), &frame) << k;
    EXPECT_EQ(option.Caption(), kBitCaptions[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(option.Left(), form.optPrgmBit(k).Left()) << k;
    EXPECT_EQ(option.Width(), form.optPrgmBit(k).Width()) << k;
    EXPECT_EQ(option.Top(), 240) << k;
    EXPECT_EQ(option.Height(), 195) << k;
    EXPECT_TRUE(option.Visible()) << k;
    // Position 9 selects only option 21, the tenth option of the new frame.
    EXPECT_EQ(option.Value(), k == 9) << k;
  }
  // Each frame holds its own selection.
  EXPECT_TRUE(form.optPrgmBit(2).Value());
}

// Also when the first pin is on port bit 0, whose option the options of every later frame are
// loaded from.
TEST_F(PinControls, EachPinSelectsThePortBitOfItsOwnFrame) {
  // Each case gives the first pin's position, the second pin's position, and the option expected
  // selected in the second frame, which is 12 + pos.
  struct Case { int16_t first; int16_t pos; int16_t option; } cases[] = {
      {3, 0, 12}, {3, 5, 17}, {3, 11, 23}, {0, 0, 12}, {0, 5, 17}, {0, 11, 23}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "Pin" + std::to_string(n++);
    ResetPart();
    frmPartControls fresh;
    gPart().Window(&fresh, nullptr);
    gPart().AddProgramPin("First", c.first);
    gPart().AddProgramPin(name, c.pos);
    for (int16_t k = 12; k < 24; ++k)
      EXPECT_EQ(fresh.optPrgmBit(k).Value(), k == c.option) << c.first << " " << c.pos << " " << k;
    for (int16_t k = 0; k < 12; ++k) EXPECT_EQ(fresh.optPrgmBit(k).Value(), k == c.first) << c.first << " " << k;
  }
}

TEST_F(PinControls, APositionThatIsNoPortBitMakesNoControls) {
  part.AddProgramPin("First", 3);
  for (const int16_t pos : {int16_t{-1}, int16_t{12}}) {
    // Positions outside 0 to 11 fail with rt::InvalidPropertyValue, and no check box, frame or
    // option is added.
    EXPECT_EQ(ErrorOf([&] { part.AddProgramPin("Odd", pos); }), rt::InvalidPropertyValue) << pos;
    EXPECT_EQ(form.chkPrgmPin.Count(), 1) << pos;
    EXPECT_EQ(form.fraExternalPin.Count(), 1) << pos;
    EXPECT_EQ(form.optPrgmBit.Count(), 12) << pos;
  }
}

TEST_F(PinControls, FramesPastThePortScrollBarMakeTheWindowTaller) {
  // Frames stand at 2880 + 600 e; the frame after one whose Top passes 5750 - 2 x 495 - 120 grows
  // the window by 600.
  const float height = form.Height();
  // The threshold is 5750 - 990 - 120 = 4640. Frame 3 at 4680 is the first to pass it, so pin 4 is
  // the first to add 600, and each later pin adds another 600.
  const float grownBy[] = {0, 0, 0, 0, 600, 1200, 1800};
  for (int p = 0; p < 7; ++p) {
    part.AddProgramPin("P" + std::to_string(p), 0);
    EXPECT_EQ(form.Height(), height + grownBy[p]) << p;
  }
  for (int16_t e = 0; e < 7; ++e) {
    EXPECT_EQ(form.fraExternalPin(e).Top(), 2880 + 600.0f * e) << e;
    EXPECT_EQ(form.fraExternalPin(e).Left(), 240) << e;
  }
}

TEST_F(PinControls, ANarrowTabScrollsToThePinFrame) {
  // Each case gives the tab width, whether hscPort shows, and its Max, which is 6775 minus the
  // width: 6774 gives 1 and 6000 gives 775. Widths of 6775 and more show no bar.
  struct Case { float tabWidth; bool shown; int16_t max; } cases[] = {
      {10755, false, 0}, {6775, false, 0}, {6774, true, 1}, {6000, true, 775},
  };
  for (const auto& c : cases) {
    ResetPart();
    frmPartControls fresh;
    gPart().Window(&fresh, nullptr);
    fresh.tabPart.Width(c.tabWidth);
    gPart().AddProgramPin("Trigger", 2);
    EXPECT_EQ(fresh.hscPort.Visible(), c.shown) << c.tabWidth;
    if (!c.shown) continue;
    EXPECT_EQ(fresh.hscPort.Max(), c.max) << c.tabWidth;
    // LargeChange stays 6535 whatever the width, and the scroll position tag starts at "0".
    EXPECT_EQ(fresh.hscPort.LargeChange(), 6415 + 120) << c.tabWidth;
    EXPECT_EQ(fresh.hscPort.Tag(), "0") << c.tabWidth;
  }
}

}  // namespace
