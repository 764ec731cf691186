// The Port Setup tab: the port address, the port bits of the clock, data and latch-enable lines
// and of each extra pin, and the connector drawing that shows in colour which connector pin
// carries what. None of the handlers writes the port: the next port word carries the new set-up.

#include <array>
#include <functional>

#include "forms/Services.h"
#include "model/cPrgmPin.h"
#include "part/UpdatingScope.h"
#include "ui/frmPart.h"

namespace {
// LPT1, LPT2, LPT3, and the address "Other" starts from; the address box is only a read-out.
constexpr std::array<int16_t, 4> kPortAddresses{0x378, 0x278, 0x3BC, 0x2BC};
constexpr int16_t kOtherAddress = 3;

int16_t Mask(int16_t bit) { return static_cast<int16_t>(1 << bit); }

// A burst command keeps the port words it was made with, so a list made before a change of the
// set-up goes on playing the old wiring.
void WarnOfBurstCommands() {
  if (gPart().BurstCmds().Count() > 1)
    forms::MsgBox("Changes in the port setup will not be reflected in the Burst Commands. "
                  "You will have to delete all Burst Commands and rebuild them.",
                  forms::vbOKOnly | forms::vbExclamation, "WARNING");
}

// The drawing's colours, &HBBGGRR.
constexpr forms::Color kUnused = forms::vbGrey;
constexpr forms::Color kGround = forms::vbBlack;
constexpr forms::Color kConflict = forms::vbRed;
constexpr forms::Color kPinColor = forms::vbBlue;
constexpr int16_t kGroundPin = 18;
constexpr int16_t kConnectorPins = 25;
}  // namespace

void frmPart::WirePortSetupEvents() {
  // The port display selects the clock, data and latch-enable options from code and their
  // handlers then store the same masks and redraw; the address and pin options stay deaf to it
  // and to the pin builder.
  optPortAdr.Events().Click = Guarded(std::bind_front(&frmPart::optPortAdr_Click, this));
  optClockBit.Events().Click = std::bind_front(&frmPart::optClockBit_Click, this);
  optDataBit.Events().Click = std::bind_front(&frmPart::optDataBit_Click, this);
  optLEBit.Events().Click = std::bind_front(&frmPart::optLEBit_Click, this);
  optPrgmBit.Events().Click = Guarded(std::bind_front(&frmPart::optPrgmBit_Click, this));
}

void frmPart::optPortAdr_Click(int16_t Index) {
  const int16_t address = kPortAddresses[static_cast<size_t>(Index)];
  UpdatingScope updating(gPart());
  txtPortAdr.Text(gPart().ConvertBase10(address, "0123456789ABCDEF"));
  gPart().PortAddress(address);
  txtPortAdr.Enabled(Index == kOtherAddress);
  WarnOfBurstCommands();
}

void frmPart::optClockBit_Click(int16_t Index) {
  {
    UpdatingScope updating(gPart());
    gPart().ClockPosition(Mask(Index));
    WarnOfBurstCommands();
  }
  UpdatePortDiagram();
}

void frmPart::optDataBit_Click(int16_t Index) {
  gPart().DataPosition(Mask(Index));
  UpdatePortDiagram();
}

void frmPart::optLEBit_Click(int16_t Index) {
  gPart().LEPosition(Mask(Index));
  UpdatePortDiagram();
}

// A pin moved to another line would otherwise start driving it at once; every pin starts off and
// the pin boxes show it.
void frmPart::optPrgmBit_Click(int16_t Index) {
  {
    UpdatingScope updating(gPart());
    const int16_t frame = static_cast<int16_t>(Index / kPortBits);
    gPart().PrgmPins()[fraExternalPin(frame).Caption()]->Position(static_cast<int16_t>(Index % kPortBits));
    WarnOfBurstCommands();
    gPart().ResetOutputPins();
    gPart().UpdateBitDisplay();
  }
  UpdatePortDiagram();
}

// Every connector pin of a port bit takes the colour of the one function on it, red for two or
// more, grey for none; its header mark and its wire follow. Pin frames that no pin shows (the
// hidden template after a part without pins) keep the selection of an earlier part and count for
// nothing.
void frmPart::UpdatePortDiagram() {
  for (int16_t pin = 1; pin <= kConnectorPins; ++pin) DB(pin).BackColor(kUnused);
  DB(kGroundPin).BackColor(kGround);

  for (int16_t bit = 0; bit < kPortBits; ++bit) {
    int uses = 0;
    forms::Color color = kUnused;
    const auto use = [&](bool selected, forms::Color c) {
      if (!selected) return;
      ++uses;
      color = uses > 1 ? kConflict : c;
    };
    use(optClockBit(bit).Value(), forms::vbCyan);
    use(optDataBit(bit).Value(), forms::vbGreen);
    use(optLEBit(bit).Value(), forms::vbMagenta);
    for (int16_t frame = 0; frame < fraExternalPin.Count(); ++frame)
      if (fraExternalPin(frame).Visible()) use(optPrgmBit(PortBitOption(frame, bit)).Value(), kPinColor);

    const int16_t pin = ConnectorPin(bit);
    DB(pin).BackColor(color);
    Pinheader(pin).BackColor(color);
    for (Line* segment : WireOf(pin)) segment->BorderColor(color);
  }
}
