// The main window as designed, before any code runs.

#include <gtest/gtest.h>

#include "design/frmPartControls.h"

using namespace forms;

namespace {
// Each test gets a fresh form built as designed, so tab changes and loaded clones made by one test
// never reach another.
class MainWindowDesign : public ::testing::Test {
protected:
  frmPartControls f;
};

// Left of a control on the tab strip as its own tab shows it.
float PlaceLeft(const Control& c) {
  // Only controls held directly by a TabStrip can be shifted; for a control inside a frame the
  // cast yields null and its stored Left is used unchanged.
  const auto* strip = dynamic_cast<const TabStrip*>(c.Container());
  // A control on a tab other than the one shown is stored shifted left, so adding kOffTabShift
  // back gives the left it was designed with. For example, txtRegBits(0) sits on tab 1 and reads
  // 1710 - 75000 while tab 4 shows, yet its Placed entry expects 1710.
  return strip && c.OnTab() != strip->Tab() ? c.Left() + TabStrip::kOffTabShift : c.Left();
}
}  // namespace

// Tab 4 is the one selected at design time, so the strip's own Caption reads that tab's caption.
TEST_F(MainWindowDesign, WindowTabsAndTheFirstPLLTabOnView) {
  EXPECT_EQ(f.Caption(), "KZX");
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 10755);
  EXPECT_EQ(f.tabPart.Tabs(), 5);
  EXPECT_EQ(f.tabPart.TabsPerRow(), 5);
  EXPECT_EQ(f.tabPart.Tab(), 4);
  EXPECT_EQ(f.tabPart.Caption(), "RF PLL");
  const std::vector<std::string> captions{"Port Setup", "Registers", " Bits/Pins", "BurstMode",
                                          "RF PLL"};
  for (int16_t t = 0; t < 5; ++t) EXPECT_EQ(f.tabPart.TabCaption(t), captions[size_t(t)]);
  // The third tab caption starts with a space; this check pins the exact string, so trimming the
  // captions would fail here.
  EXPECT_NE(f.tabPart.TabCaption(2), "Bits/Pins");
  EXPECT_EQ(f.txtOsc(0).Text(), "10");
  EXPECT_EQ(f.txtFpd(0).Text(), "100");
  EXPECT_EQ(f.txtRCounter(0).Text(), "10000");
  EXPECT_EQ(f.txtNCounter(0).Text(), "10000");
  EXPECT_EQ(f.txtVCO(0).Text(), "1000");
  // The A, B and C value boxes keep their design placeholder texts until other code fills them.
  EXPECT_EQ(f.txtAvalue(0).Text(), "Text2");
  EXPECT_EQ(f.txtBvalue(0).Text(), "Text1");
  EXPECT_EQ(f.txtCvalue(0).Text(), "Text1");
}

TEST_F(MainWindowDesign, MenusTimersAndScrollBarsStartAsDesigned) {
  EXPECT_TRUE(f.mnuAutoReloadChange.Checked());
  EXPECT_TRUE(f.mnuSaveDeviceSettings.Checked());
  // Streaming the name identifies which menu in the loop failed.
  for (Menu* m : {&f.mnuAutoReload, &f.mnuNoCheck, &f.mnuDualCheck, &f.mnuQuadCheck})
    EXPECT_FALSE(m->Checked()) << m->Name();
  EXPECT_FALSE(f.mnuMode(0).Visible());
  EXPECT_FALSE(f.tmrAutoReload.Enabled());
  EXPECT_EQ(f.tmrAutoReload.Interval(), 10000);
  EXPECT_FALSE(f.tmrCheckMouse.Enabled());
  EXPECT_EQ(f.tmrCheckMouse.Interval(), 100);
  // All five scroll bars start hidden with an empty Tag.
  for (ScrollBar* s : {&f.hscPort, &f.vscPort, &f.hscRegisters, &f.vscRegisters, &f.hscPrgmBits}) {
    EXPECT_FALSE(s->Visible()) << s->Name();
    EXPECT_EQ(s->Tag(), "") << s->Name();
  }
  // These ranges and steps are the design values; scrolling code reads them as set here.
  EXPECT_EQ(f.hscPort.Max(), 1500);
  EXPECT_EQ(f.vscPort.SmallChange(), 600);
  EXPECT_EQ(f.vscRegisters.SmallChange(), 285);
  EXPECT_EQ(f.hscRegisters.LargeChange(), 9000);
  EXPECT_FALSE(f.cmdStrtSBI.Visible());
  EXPECT_FALSE(f.cmdStopSBI.Visible());
  EXPECT_EQ(f.txtDelay.Text(), "1000000");
  EXPECT_EQ(f.txtAutoReload.Text(), "10");
  EXPECT_FALSE(f.cmdBoxPort.Enabled());
  EXPECT_FALSE(f.cmdBoxRegisters.Enabled());
}

// Index 0 of each template array starts hidden, and builders show the copies they load. spnCntr(0)
// and fraPrgmPins(0) are the exceptions: they start visible.
TEST_F(MainWindowDesign, TemplatesAreHiddenExceptThoseTheResetHidesFirst) {
  for (const char* name : {"chkPrgmBit", "lblCntr", "txtCntrVal", "lblCmbBits", "cmbBits",
                           "chkPrgmPin", "fraExternalPin", "txtFractNum", "SpnFractNum",
                           "txtFractDen", "spnFractDen", "lblRPrescale", "lblNPrescale"})
    EXPECT_FALSE(f.Item(name, 0).Visible()) << name;
  EXPECT_TRUE(f.spnCntr(0).Visible());
  EXPECT_TRUE(f.fraPrgmPins(0).Visible());
  // The first bits frame carries the Tag "0" from the design.
  EXPECT_EQ(f.fraPrgmBits(0).Tag(), "0");
  EXPECT_FALSE(f.lblHexDisplay.Visible());
  EXPECT_FALSE(f.shpBitHiLite.Visible());
  // The three PLL status labels start disabled.
  for (const char* name : {"lblPDPol", "lblCPGain", "lblCPState"})
    EXPECT_FALSE(f.Item(name, 0).Enabled()) << name;
}

// One expected design entry: the control's name and array index, where it sits, and what it shows.
// An index of -1 marks a control that is not in an array.
struct Placed {
  const char* name;
  int16_t index;
  // An empty string means the control's container is the tab strip itself, which the test then
  // checks by address.
  const char* container;  // "" = on the tab strip
  // The tab is checked only for controls placed directly on the strip.
  int16_t tab;            // -1 inside a frame
  float left, top, width, height;
  // Compared with Text for text boxes and with Caption for every other kind.
  const char* caption;    // caption, or text of a text box
};

// GoogleTest calls this overload to name a failing parameter, so a failure shows name(index)
// rather than the raw struct bytes.
void PrintTo(const Placed& p, std::ostream* os) { *os << p.name << "(" << p.index << ")"; }

// Deriving from MainWindowDesign gives each parameter its own fresh form.
class MainWindowPlaces : public MainWindowDesign, public ::testing::WithParamInterface<Placed> {};

TEST_P(MainWindowPlaces, ControlIsReachableByNameAndIndexWithItsDesignValues) {
  const Placed& p = GetParam();
  const Control& c = f.Item(p.name, p.index);
  // The container string is never null, so its first character tells an empty name from a real
  // one.
  if (*p.container) {
    // ASSERT stops the test here, so the next line never dereferences a null container.
    ASSERT_NE(c.Container(), nullptr);
    EXPECT_EQ(c.Container()->Name(), p.container);
  } else {
    EXPECT_EQ(c.Container(), &f.tabPart);
    EXPECT_EQ(c.OnTab(), p.tab);
  }
  // PlaceLeft undoes the off-tab shift, so entries for tabs 0 to 3 can hold their designed lefts
  // while tab 4 is on view.
  EXPECT_FLOAT_EQ(PlaceLeft(c), p.left);
  EXPECT_FLOAT_EQ(c.Top(), p.top);
  EXPECT_FLOAT_EQ(c.Width(), p.width);
  EXPECT_FLOAT_EQ(c.Height(), p.height);
  // Text boxes show their Text rather than their Caption, so the expected string is read from
  // whichever applies.
  const auto* box = dynamic_cast<const TextBox*>(&c);
  EXPECT_EQ(box ? box->Text() : c.Caption(), p.caption);
}

// Each Values entry becomes its own test case named through PrintTo. The entries run tab by tab
// from 0 to 4, and the frame contents follow each frame's entry.
INSTANTIATE_TEST_SUITE_P(
    Templates, MainWindowPlaces,
    ::testing::Values(
        Placed{"fraPortAdr", -1, "", 0, 240, 480, 3615, 495, "Port Address"},
        Placed{"optPortAdr", 3, "fraPortAdr", -1, 2160, 240, 735, 195, "Other"},
        Placed{"txtPortAdr", -1, "fraPortAdr", -1, 2880, 180, 615, 285, ""},
        Placed{"optClockBit", 0, "fraClockBit", -1, 120, 240, 375, 195, "1"},
        Placed{"optClockBit", 4, "fraClockBit", -1, 1995, 240, 495, 195, "16"},
        Placed{"optDataBit", 8, "fraDataBit", -1, 4260, 240, 495, 195, "C1"},
        Placed{"optPrgmBit", 8, "fraExternalPin", -1, 4200, 240, 495, 195, "C1"},
        Placed{"optPrgmBit", 11, "fraExternalPin", -1, 5880, 240, 495, 195, "C4"},
        Placed{"fraExternalPin", 0, "", 0, 240, 2880, 6415, 495, "Prgm Pin"},
        Placed{"Frame1", -1, "", 0, 6720, 540, 3645, 4995, "Port Setup Diagram"},
        Placed{"cmdBitOrder", -1, "", 1, 650, 450, 975, 375, "MSB -->"},
        Placed{"lblTens", 0, "", 1, 1750, 420, 450, 195, "0  0  0"},
        Placed{"lblOnes", 0, "", 1, 1750, 660, 450, 195, "0  1  2"},
        Placed{"lblRegName", 0, "", 1, 120, 960, 1395, 195, "RegName"},
        Placed{"txtRegBits", 0, "", 1, 1710, 900, 550, 285, "1  1  1"},
        Placed{"cmdLoadReg", 0, "", 1, 2280, 910, 615, 255, "Load"},
        Placed{"hscRegisters", -1, "", 1, 15, 5760, 9435, 250, ""},
        Placed{"fraPrgmBits", 0, "", 2, 180, 600, 2115, 2055, "Program Bits"},
        Placed{"chkPrgmBit", 0, "fraPrgmBits", -1, 60, 240, 1995, 195, "PrgmBit"},
        Placed{"txtCntrVal", 0, "fraPrgmBits", -1, 60, 720, 1755, 315, "+0.00"},
        Placed{"spnCntr", 0, "fraPrgmBits", -1, 1800, 720, 240, 375, ""},
        Placed{"cmbBits", 0, "fraPrgmBits", -1, 60, 1380, 1995, 315, ""},
        Placed{"chkPrgmPin", 0, "fraPrgmPins", -1, 60, 240, 1995, 255, "Program Pin"},
        Placed{"txtBurstCmds", -1, "", 3, 120, 420, 7875, 4275, ""},
        Placed{"cmbLdBurst", -1, "", 3, 8040, 2640, 1335, 315, ""},
        Placed{"cmdDelete", -1, "fraCommands", -1, 958, 135, 855, 255, "Delete"},
        Placed{"cmdLEMode", -1, "fraCommands", -1, 5530, 135, 915, 255, "LE Low"},
        Placed{"Command1", -1, "fraCommands", -1, 6450, 135, 855, 255, "Pattern"},
        Placed{"txtVCO", 0, "", 4, 4350, 4665, 1110, 360, "1000"},
        Placed{"SpnFpd", 0, "", 4, 4080, 1933, 240, 405, ""},
        Placed{"lblCPState", 0, "", 4, 6420, 1920, 615, 195, "Tristate"},
        Placed{"lblAvalue", 0, "", 4, 2280, 4680, 735, 255, "A Value"},
        Placed{"shpPreChk", 0, "", 4, 240, 4560, 3135, 855, ""},
        Placed{"lblPLL", 21, "", 4, 4560, 2580, 1035, 375, "Fractional Compensation"},
        Placed{"shpPLL", 8, "", 4, 1920, 600, 5355, 2775, ""}));

TEST_F(MainWindowDesign, ControlsOfTabsNotOnViewStandOffToTheLeftUntilTheirTabComes) {
  // txtRegBits(0) lives on tab 1 while tab 4 shows, so it stands 75000 to the left. txtOsc(0), on
  // the shown tab, keeps its 585.
  EXPECT_FLOAT_EQ(f.txtRegBits(0).Left(), 1710 - 75000);
  EXPECT_FLOAT_EQ(f.txtOsc(0).Left(), 585);
  // A line is moved through its X1 coordinate rather than through a Left.
  EXPECT_FLOAT_EQ(f.linPLL(0).X1(), 1170);
  // Controls inside frames keep their places; their frame moves.
  EXPECT_FLOAT_EQ(f.chkPrgmBit(0).Left(), 60);
  // Selecting tab 1 brings tab 1's controls back to their places and sends tab 4's controls off to
  // the left.
  f.tabPart.Tab(1);
  EXPECT_FLOAT_EQ(f.txtRegBits(0).Left(), 1710);
  EXPECT_FLOAT_EQ(f.txtOsc(0).Left(), 585 - 75000);
  EXPECT_FLOAT_EQ(f.linPLL(0).X1(), 1170 - 75000);
}

TEST_F(MainWindowDesign, BlockDiagramCountsAndAddressedElements) {
  EXPECT_EQ(f.linPLL.Count(), 19);
  EXPECT_EQ(f.shpPLL.Count(), 9);
  EXPECT_EQ(f.lblPLL.Count(), 22);
  EXPECT_FALSE(f.linPLL(18).Visible());
  // The initializer_list is typed int16_t so that k matches the array's index type.
  for (int16_t k : std::initializer_list<int16_t>{6, 7, 14, 21}) EXPECT_FALSE(f.lblPLL(k).Visible()) << k;
  EXPECT_FALSE(f.shpPLL(2).Visible());
  EXPECT_FALSE(f.shpPLL(3).Visible());
  EXPECT_EQ(f.shpPLL(0).ShapeKind(), Shape::vbShapeCircle);
  EXPECT_EQ(f.shpPLL(7).ShapeKind(), Shape::vbShapeRoundedRectangle);
  EXPECT_FLOAT_EQ(f.linPLL(13).X1(), 2670);
  EXPECT_FLOAT_EQ(f.linPLL(9).Y2(), 4320);
  // Elements yields Control pointers, so each one is cast to Line to read its width; every diagram
  // line is drawn 2 wide.
  for (Control* l : f.linPLL.Elements()) EXPECT_EQ(static_cast<Line*>(l)->BorderWidth(), 2);
  // Without an R prescaler the line runs on to the right edge of the hidden box.
  EXPECT_FLOAT_EQ(f.shpPLL(2).Left() + f.shpPLL(2).Width(), 2670);
}

TEST_F(MainWindowDesign, SecondPLLTabClonesShowWhereTheFirstPLLsShow) {
  // The tab strip and clone steps of a further PLL tab.
  f.tabPart.TabsPerRow(static_cast<int16_t>(f.tabPart.TabsPerRow() + 1));
  f.tabPart.Tab(4);
  f.tabPart.Tabs(static_cast<int16_t>(f.tabPart.Tabs() + 1));
  f.tabPart.Tab(static_cast<int16_t>(f.tabPart.Tabs() - 1));
  f.tabPart.Caption("LO PLL");
  // lblPLL holds indexes 0 to 21, so 22 is the next free index.
  Label& clone = f.lblPLL.Load(22);
  clone.Caption(f.lblPLL(8).Caption());
  // With tab 5 on view, lblPLL(8) reads 3030 - 75000, so adding 75000 places the clone at 3030, on
  // the visible tab.
  clone.Left(f.lblPLL(8).Left() + 75000);
  clone.Visible(true);
  TextBox& osc = f.txtOsc.Load(1);
  // txtOsc(0) reads 585 - 75000 here, so the copy lands at 585. The test expects Load to give the
  // copy the template's text "10".
  osc.Left(f.txtOsc(0).Left() + 75000);
  osc.Visible(true);
  EXPECT_FLOAT_EQ(clone.Left(), 3030);
  EXPECT_FLOAT_EQ(osc.Left(), 585);
  EXPECT_EQ(osc.Text(), "10");
  // Going back to tab 4 shifts the clone away as a tab 5 control and brings lblPLL(8) back to
  // 3030.
  f.tabPart.Tab(4);
  EXPECT_FLOAT_EQ(clone.Left(), 3030 - 75000);
  EXPECT_FLOAT_EQ(f.lblPLL(8).Left(), 3030);
}

TEST_F(MainWindowDesign, ConnectorDrawingPinsHeaderAndWires) {
  // The DB pins use indexes 1 to 25, so DB(25) exists and there is no element 0.
  EXPECT_EQ(f.DB.Count(), 25);
  EXPECT_FLOAT_EQ(f.DB(1).Top(), 3690);
  EXPECT_FLOAT_EQ(f.DB(13).Left(), 3225);
  EXPECT_FLOAT_EQ(f.DB(14).Left(), 480);
  EXPECT_FLOAT_EQ(f.DB(25).Left(), 3105);
  EXPECT_FLOAT_EQ(f.DB(25).Top(), 3930);
  EXPECT_EQ(f.DB(18).BackColor(), vbBlack);
  EXPECT_EQ(f.DB(16).BackColor(), vbWhite);
  EXPECT_EQ(f.DB(9).BackColor(), vbWindowBackground);
  EXPECT_EQ(f.DB(20).BackColor(), vbButtonFace);
  // These are the 14 connector pins that have a header position.
  const std::vector<int16_t> header{1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16, 17, 18, 19};
  EXPECT_EQ(f.Pinheader.Count(), 14);
  for (int16_t n : header) EXPECT_TRUE(f.Pinheader.Exists(n)) << n;
  // The segments that the port diagram colours for each pin.
  auto indexes = [](const ArrayBase& a) {
    std::vector<int16_t> out;
    for (Control* c : a.Elements()) out.push_back(c->Index());
    return out;
  };
  using V = std::vector<int16_t>;
  EXPECT_EQ(indexes(f.linea), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16, 17, 18}));
  EXPECT_EQ(indexes(f.lineb), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16, 17, 18}));
  EXPECT_EQ(indexes(f.linec), (V{1, 3, 4, 7, 9, 14, 16, 17, 18}));
  EXPECT_EQ(indexes(f.lined), (V{14, 16, 17}));
  EXPECT_EQ(indexes(f.linee), (V{14, 16, 17}));
  EXPECT_EQ(indexes(f.linef), (V{14, 17}));
  EXPECT_EQ(indexes(f.Line24), (V{18}));
  EXPECT_EQ(f.linea(18).BorderColor(), vbBlack);
  // Each wire runs from its header position to its connector pin.
  for (int16_t pin : std::initializer_list<int16_t>{2, 14, 17}) {
    const Line* last = pin == 2 ? &f.lineb(pin) : &f.linef(pin);
    // Each wire starts and ends at a fixed 67.5 offset from the left and top of the box it joins.
    EXPECT_FLOAT_EQ(f.linea(pin).X1(), f.Pinheader(pin).Left() + 67.5f) << pin;
    EXPECT_FLOAT_EQ(last->X2(), f.DB(pin).Left() + 67.5f) << pin;
    EXPECT_FLOAT_EQ(last->Y2(), f.DB(pin).Top() + 67.5f) << pin;
  }
}

TEST_F(MainWindowDesign, EachPortBitHasAConnectorPinWithAHeaderPositionAndAWire) {
  // Port bit b maps to pins[b]: bits 0 to 7 go to pins 2 to 9, and bit 8 goes to pin 1.
  const std::vector<int16_t> pins{2, 3, 4, 5, 6, 7, 8, 9, 1, 14, 16, 17};
  for (int16_t bit = 0; bit < frmPartControls::kPortBits; ++bit) {
    const int16_t pin = frmPartControls::ConnectorPin(bit);
    EXPECT_EQ(pin, pins[static_cast<size_t>(bit)]) << bit;
    EXPECT_TRUE(f.Pinheader.Exists(pin)) << bit;
    // Every segment of a wire carries the pin number as its array index.
    for (const Line* segment : f.WireOf(pin)) EXPECT_EQ(segment->Index(), pin);
  }
  const struct {
    int16_t pin;
    size_t segments;
  } wires[] = {{2, 2}, {1, 3}, {16, 5}, {14, 6}, {10, 0}};
  for (const auto& w : wires) EXPECT_EQ(f.WireOf(w.pin).size(), w.segments) << w.pin;
  EXPECT_EQ(f.WireOf(16).back(), &f.linee(16));
}

TEST_F(MainWindowDesign, MenusInMenuBarOrderWithShortcuts) {
  std::vector<std::string> bar;
  // ChildrenOf(nullptr) gives the top-level controls, and keeping only the menus leaves the menu
  // bar in order.
  for (Control* c : f.ChildrenOf(nullptr))
    if (c->ControlKind() == Kind::Menu) bar.push_back(c->Caption());
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Keyboard Controls", "&Select Device",
                                           "&Options", "&Mode", "&Help"}));
  std::vector<std::string> file;
  // The five recent-part items share one name and differ only by index; "-" captions are
  // separators.
  for (Control* c : f.ChildrenOf(&f.mnuFile)) file.push_back(c->Name() + "=" + c->Caption());
  EXPECT_EQ(file, (std::vector<std::string>{"mnuSave=&Save", "mnuRestore=&Restore", "mnuLine1=-",
                                            "mnuRecent=....", "mnuRecent=....", "mnuRecent=....",
                                            "mnuRecent=....", "mnuRecent=....", "mnuLine2=-",
                                            "mnuExit=E&xit"}));
  std::vector<std::string> step;
  for (Control* c : f.ChildrenOf(&f.mnuStepFreq(0)))
    step.push_back(c->Caption() + "|" + static_cast<Menu*>(c)->Shortcut());
  EXPECT_EQ(step, (std::vector<std::string>{
                      "Increase N By 1|F2", "Decrease N by 1|F1", "Increase N by 10|F4",
                      "Decrease N by 10|F3", "Increase Fractional Numerator |F6",
                      "Decrease Fractional Numerator|F5"}));
  EXPECT_EQ(f.mnuLoadPLL(0).Shortcut(), "Ctrl+L");
  EXPECT_EQ(f.mnuAutoReloadChange.Shortcut(), "Ctrl+W");
  for (const char* family : {"mnuKZXxxxx", "mnuVCOKZXxxxx", "mnuSingKZXxxxx", "mnuDualKZXxxxx",
                             "mnuFracKZXxxxx", "mnuPLLVCOKZXxxxx", "mnuTransKZXxxxx",
                             "mnuEngineeringKZXxxxx"}) {
    EXPECT_EQ(f.Item(family, 0).Caption(), "KZXxxxxxxxx") << family;
    EXPECT_TRUE(f.Item(family, 0).Visible()) << family;
  }
  // A recent-parts item loaded later follows the last one in its menu.
  f.mnuRecent.Load(5).Caption("New");
  EXPECT_EQ(f.ChildrenOf(&f.mnuFile)[8]->Caption(), "New");
}

TEST_F(MainWindowDesign, ControlsInAFrameStandInsideItsBorder) {
  for (Control* c : f.AllControls()) {
    const auto* frame = dynamic_cast<const Frame*>(c->Container());
    // Lines are skipped because their geometry lives in end points, not in Left and Width.
    if (!frame || c->ControlKind() == Kind::Line) continue;
    // A control's Left and Top are relative to its frame, so its right and bottom edges must stay
    // within the frame's width and height.
    EXPECT_LE(c->Left() + c->Width(), frame->Width()) << c->Name() << " in " << frame->Name();
    EXPECT_LE(c->Top() + c->Height(), frame->Height()) << c->Name() << " in " << frame->Name();
  }
}
