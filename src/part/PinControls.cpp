// The controls of an extra output pin: its check box in the pins frame of the Bits/Pins tab, and
// its frame of twelve port-bit options on the Port Setup tab, one frame per pin, 600 twips apart.

#include <algorithm>

#include "base/Conversions.h"
#include "forms/Services.h"
#include "part/TabScrolling.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

namespace {

constexpr float kPinFramePitch = 600;

}  // namespace

void cPart::AddPinControls(const std::string& name, int16_t Pos) {
  frmPartControls& w = *window_;
  w.tabPart.Tab(frmPartControls::kBitsPinsTab);
  AddPinCheckBox(name);
  w.tabPart.Tab(frmPartControls::kPortSetupTab);
  const int16_t e = AddPinFrame(name, Pos);

  // The port tab scrolls far enough to show the pin frame whole.
  const forms::Frame& frame = w.fraExternalPin(e);
  const int16_t right = rt::ToInt16(OnTabPosition(frame.Left()) + frame.Width() + 120);
  if (w.tabPart.Width() < right)
    RangeScrollBar(w.hscPort, rt::ToInt16(right - static_cast<double>(w.tabPart.Width())),
                   rt::ToInt16(frame.Width() + 120.0));
}

void cPart::AddPinCheckBox(const std::string& name) {
  frmPartControls& w = *window_;
  forms::Frame& pins = w.fraPrgmPins(0);
  int16_t c = 0;
  if (!w.chkPrgmPin(0).Visible()) {
    pins.Visible(true);
  } else {
    c = w.chkPrgmPin.Count();
    const forms::CheckBox& above = w.chkPrgmPin(static_cast<int16_t>(c - 1));
    forms::CheckBox& box = w.chkPrgmPin.Load(c);
    box.Top(above.Top() + above.Height() + 60);
    pins.Height(box.Top() + box.Height() + 120);
  }
  w.chkPrgmPin(c).Caption(name);
  w.chkPrgmPin(c).Visible(true);
}

int16_t cPart::AddPinFrame(const std::string& name, int16_t Pos) {
  frmPartControls& w = *window_;
  int16_t e = 0;
  if (w.fraExternalPin(0).Visible()) {
    e = w.fraExternalPin.Count();
    const forms::Frame& above = w.fraExternalPin(static_cast<int16_t>(e - 1));
    forms::Frame& added = w.fraExternalPin.Load(e);
    // Frames past the port tab's scroll bar make the window taller, as far as the screen leaves
    // room; its resize lays the tab out, and the tab's vertical bar reaches the frames below.
    if (static_cast<float>(2 * above.Height() + above.Top() + 120) > w.hscPort.Top()) {
      const float room = forms::Services::Current().Screen().availableHeight;
      if (w.Height() < room) w.Height(std::min(w.Height() + kPinFramePitch, room));
    }
    added.Top(above.Top() + kPinFramePitch);
    added.Left(above.Left());
    for (int16_t k = 0; k < frmPartControls::kPortBits; ++k) {
      const forms::OptionButton& model = w.optPrgmBit(k);
      forms::OptionButton& option = w.optPrgmBit.Load(frmPartControls::PortBitOption(e, k));
      option.Container(added);
      option.Visible(true);
      option.Left(model.Left());
      option.Caption(model.Caption());
      option.Width(model.Width());
    }
  }
  forms::Frame& frame = w.fraExternalPin(e);
  frame.Visible(true);
  frame.Caption(name);
  // The pin's position is a port bit (0 to 11), which the pin itself ensured.
  w.optPrgmBit(frmPartControls::PortBitOption(e, Pos)).Value(true);
  return e;
}
