// The Port Setup tab: the address and line options write the port set-up, a pin's options move the
// pin, the burst list warns of a change it will not follow, and the connector drawing shows which
// connector pin carries what.

#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "model/cBurst.h"
#include "model/cPrgmPin.h"
#include "port/recording/RecordingPort.h"

namespace {
using forms::Color;

constexpr Color kGrey = 0x808080, kCyan = 0xFFFF00, kGreen = 0x00FF00, kMagenta = 0xFF00FF, kBlue = 0xFF0000,
                kRed = 0x0000FF, kBlack = 0;

class PortSetup : public MainWindowFixture {
protected:
  PortSetup() : f(Loaded()) {
    // Clock, data and latch enable on D0 to D2 (connector pins 2 to 4); Mute on D5 (pin 7), Gate
    // on C2 (pin 14).
    WriteFile("KZXP.ini",
              "[SETUP]\nREGISTER_LENGTH=8\nADDRESS=&H3E8\nCLOCK=1\nDATA=2\nLE=4\n"
              "[PINS]\nCOUNT=2\nNAME00=Mute\nLOCATION00=5\nNAME01=Gate\nLOCATION01=9\n"
              "[REGISTERS]\nCOUNT=1\nNAME00=R0\nMASK00=0\nVALUE00=0\n"
              "[BITS]\nCOUNT=1\nREG00=R0\nNAME00=Lock\nPOS00=0\nLEN00=1\nTYPE00=Bit\nDISPLAY00=True\n");
    SetUpPart("KZXP");
    port::Recording().Clear();
  }

  void SetUpPart(const char* part) {
    std::string name = part;
    f.SetupPartForm(name);
  }

  // The colour of connector pin `pin`, which its header mark and wire show too.
  Color Drawn(int16_t pin) const {
    const Color color = f.DB(pin).BackColor();
    if (f.Pinheader.Exists(pin)) {
      EXPECT_EQ(f.Pinheader(pin).BackColor(), color) << "header of pin " << pin;
    }
    for (const forms::Line* segment : f.WireOf(pin))
      EXPECT_EQ(segment->BorderColor(), color) << "wire of pin " << pin;
    return color;
  }

  frmPart& f;
};

TEST_F(PortSetup, AnAddressOptionSetsItsAddressAndOnlyOtherEnablesTheBox) {
  const struct {
    int16_t option;
    int16_t address;
    const char* shown;
    bool enabled;
  } cases[] = {{2, 0x3BC, "3BC", false}, {3, 0x2BC, "2BC", true}, {0, 0x378, "378", false},
               {1, 0x278, "278", false}};
  for (const auto& c : cases) {
    f.optPortAdr(c.option).UserClick();
    EXPECT_EQ(gPart().PortAddress(), c.address) << c.shown;
    EXPECT_EQ(f.txtPortAdr.Text(), c.shown);
    EXPECT_EQ(f.txtPortAdr.Enabled(), c.enabled) << c.shown;
    EXPECT_FALSE(gPart().Updating());
  }
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PortSetup, AnAddressOfNoLPTPortSurvivesTheRefreshUnderOther) {
  // Cleared, so that the refresh selects "Other" anew and raises its Click.
  f.optPortAdr(3).Value(false);
  gPart().UpdateDisplays();
  EXPECT_TRUE(f.optPortAdr(3).Value());
  EXPECT_EQ(gPart().PortAddress(), 0x3E8);
  EXPECT_EQ(f.txtPortAdr.Text(), "3E8");
  EXPECT_TRUE(f.txtPortAdr.Enabled());
}

TEST_F(PortSetup, TheDrawingColoursEachPortBitsConnectorPinByItsUse) {
  const struct {
    const char* name;
    forms::Control* option;  // clicked first, if any
    std::vector<std::pair<int16_t, Color>> pins;
  } cases[] = {
      {"AsSetUp", nullptr,
       {{2, kCyan}, {3, kGreen}, {4, kMagenta}, {7, kBlue}, {14, kBlue}, {5, kGrey}, {1, kGrey}, {17, kGrey},
        {18, kBlack}, {10, kGrey}}},
      {"ClockOnTheDataBit", &f.optClockBit(1), {{3, kRed}, {2, kGrey}}},
      {"DataOnAPinsBit", &f.optDataBit(9), {{14, kRed}, {3, kCyan}}},
      {"LatchEnableOnC1", &f.optLEBit(8), {{1, kMagenta}, {4, kGrey}}},
      {"PinOnC4", &f.optPrgmBit(frmPart::PortBitOption(0, 11)), {{17, kBlue}, {7, kGrey}}},
      {"TwoPinsOnOneBit", &f.optPrgmBit(frmPart::PortBitOption(1, 11)), {{17, kRed}, {14, kGreen}}},
  };
  for (const auto& c : cases) {
    if (c.option) c.option->UserClick();
    for (const auto& [pin, color] : c.pins) EXPECT_EQ(Drawn(pin), color) << c.name << ", pin " << pin;
  }
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PortSetup, TheLineOptionsWriteTheirMasks) {
  f.optClockBit(11).UserClick();
  f.optDataBit(8).UserClick();
  f.optLEBit(7).UserClick();
  EXPECT_EQ(gPart().ClockPosition(), 2048);
  EXPECT_EQ(gPart().DataPosition(), 256);
  EXPECT_EQ(gPart().LEPosition(), 128);
  EXPECT_FALSE(gPart().Updating());
}

TEST_F(PortSetup, OnlyClockAddressAndPinChangesWarnOfABurstListOfTwoCommands) {
  const struct {
    const char* name;
    forms::Control* option;
    bool warns;
  } cases[] = {
      {"Address", &f.optPortAdr(1), true},
      {"Clock", &f.optClockBit(6), true},
      {"PinBit", &f.optPrgmBit(frmPart::PortBitOption(0, 3)), true},
      {"Data", &f.optDataBit(6), false},
      {"LatchEnable", &f.optLEBit(6), false},
  };
  gPart().AddBurstCommand("", ChangePinStateCommand);
  // One command is no list to rebuild.
  f.optClockBit(4).UserClick();
  EXPECT_TRUE(services->MsgBoxes().empty());
  gPart().AddBurstCommand("", ChangePinStateCommand);
  for (const auto& c : cases) {
    const size_t before = services->MsgBoxes().size();
    c.option->UserClick();
    ASSERT_EQ(services->MsgBoxes().size(), before + (c.warns ? 1 : 0)) << c.name;
    if (!c.warns) continue;
    const auto& box = services->MsgBoxes().back();
    EXPECT_EQ(box.prompt,
              "Changes in the port setup will not be reflected in the Burst Commands. "
              "You will have to delete all Burst Commands and rebuild them.");
    EXPECT_EQ(box.buttons, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(box.title, "WARNING");
  }
}

TEST_F(PortSetup, APinsNewBitTurnsEveryPinOffWithoutTouchingThePort) {
  gPart().PrgmPins()["Mute"]->Toggle();
  gPart().PrgmPins()["Gate"]->Toggle();
  gPart().UpdateBitDisplay();
  ASSERT_EQ(f.chkPrgmPin(1).Value(), forms::CheckBox::vbChecked);

  f.optPrgmBit(frmPart::PortBitOption(1, 2)).UserClick();
  EXPECT_EQ(gPart().PrgmPins()["Gate"]->Position(), 2);
  EXPECT_EQ(gPart().PrgmPins()["Mute"]->Position(), 5);
  EXPECT_EQ(gPart().OutputPinValue(), 0);
  EXPECT_EQ(f.chkPrgmPin(0).Value(), forms::CheckBox::vbUnchecked);
  EXPECT_EQ(f.chkPrgmPin(1).Value(), forms::CheckBox::vbUnchecked);
  EXPECT_EQ(Drawn(4), kRed);  // Gate now shares D2 with latch enable
  EXPECT_EQ(Drawn(14), kGrey);
  EXPECT_FALSE(gPart().Updating());
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PortSetup, WhileUpdatingTheAddressAndPinOptionsIgnoreTheUser) {
  gPart().Updating(true);
  f.optPortAdr(0).UserClick();
  f.optPrgmBit(frmPart::PortBitOption(0, 0)).UserClick();
  EXPECT_EQ(gPart().PortAddress(), 0x3E8);
  EXPECT_EQ(f.txtPortAdr.Text(), "3E8");
  EXPECT_EQ(gPart().PrgmPins()["Mute"]->Position(), 5);
  // The clock option acts and lets go of the flag.
  f.optClockBit(3).UserClick();
  EXPECT_EQ(gPart().ClockPosition(), 8);
  EXPECT_FALSE(gPart().Updating());
}

// The first pin on port bit 0: the options of each later pin frame are loaded from its selected
// one, yet every frame shows its own pin's bit alone, and a click moves only its own frame's
// selection.
TEST_F(PortSetup, EachPinFrameShowsOnlyItsOwnBitWhenTheFirstPinIsOnBitZero) {
  WriteFile("KZXZ.ini",
            "[SETUP]\nREGISTER_LENGTH=8\n[PINS]\nCOUNT=3\nNAME00=Mute\nLOCATION00=0\nNAME01=Gate\nLOCATION01=9\n"
            "NAME02=Trig\nLOCATION02=0\n[REGISTERS]\nCOUNT=1\nNAME00=R0\n");
  SetUpPart("KZXZ");
  const auto selectedBits = [this](int16_t pin) {
    std::vector<int16_t> bits;
    for (int16_t k = 0; k < frmPart::kPortBits; ++k)
      if (f.optPrgmBit(frmPart::PortBitOption(pin, k)).Value()) bits.push_back(k);
    return bits;
  };
  EXPECT_EQ(selectedBits(0), std::vector<int16_t>{0});
  EXPECT_EQ(selectedBits(1), std::vector<int16_t>{9});
  EXPECT_EQ(selectedBits(2), std::vector<int16_t>{0});

  f.optPrgmBit(frmPart::PortBitOption(2, 4)).UserClick();
  EXPECT_EQ(selectedBits(2), std::vector<int16_t>{4});
  EXPECT_EQ(selectedBits(0), std::vector<int16_t>{0});
  EXPECT_EQ(gPart().PrgmPins()["Trig"]->Position(), 4);
}

// The next part has no pins: neither the last part's pins nor the hidden pin frame's leftover
// selection show, whether or not the part's lines move.
TEST_F(PortSetup, TheNextPartDrawsOnlyItsOwnPins) {
  const struct {
    const char* le;
    Color pin7;
  } cases[] = {{"4", kGrey}, {"32", kMagenta}};
  for (const auto& c : cases) {
    const std::string part = std::string("KZXL") + c.le;
    WriteFile(part + ".ini", std::string("[SETUP]\nREGISTER_LENGTH=8\nCLOCK=1\nDATA=2\nLE=") + c.le +
                                 "\n[REGISTERS]\nCOUNT=1\nNAME00=R0\nMASK00=0\nVALUE00=0\n");
    SetUpPart("KZXP");
    SetUpPart(part.c_str());
    EXPECT_EQ(Drawn(2), kCyan) << part;
    EXPECT_EQ(Drawn(7), c.pin7) << part;
    EXPECT_EQ(Drawn(14), kGrey) << part;
  }
}
}  // namespace
