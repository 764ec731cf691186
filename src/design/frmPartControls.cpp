/*
 * Builds the part window's controls and hands other code the groups it builds. The constructor
 * runs the Design steps in a fixed order; each sets captions, geometry and visibility on member
 * controls or on elements of control arrays, and passes most of them to PlaceOnTab with their tab.
 * Helpers in the unnamed namespace set up a shape, wire or label in one call. The functions at the
 * end return the register, bit, counter and list rows, the per-PLL fields, the controls over the
 * register rows, and a port bit's connector pin and wire segments; they also trim the PLL tabs.
 */
#include "design/frmPartControls.h"

#include <array>

#include "base/Conversions.h"
#include "base/Error.h"

using namespace forms;

namespace {

// Port bit captions and the places of the port-bit options in a pin frame.
constexpr std::array<const char*, frmPartControls::kPortBits> kBitCaptions{
    "1", "2", "4", "8", "16", "32", "64", "128", "C1", "C2", "C3", "C4"};
// Left edges of the options in a pin frame, indexed by port bit like kBitCaptions.
// DesignPortSetupTab moves a few of them for the clock, data and LE rows.
constexpr std::array<float, frmPartControls::kPortBits> kPinBitLefts{
    60, 540, 1020, 1500, 1980, 2520, 3060, 3600, 4200, 4800, 5340, 5880};
// Widths per port bit, used unchanged by every row.
constexpr std::array<float, frmPartControls::kPortBits> kPinBitWidths{
    375, 435, 435, 375, 495, 495, 495, 615, 495, 495, 495, 495};

const Color kLightGreen = RGB(0x80, 0xFF, 0x80);
const Color kWireGrey = RGB(0x80, 0x80, 0x80);

// Draws a shape filled with `fill` inside a black border. Outline below differs only in setting
// back style 0 and giving no fill colour.
void Box(Shape& s, float l, float t, float w, float h, int16_t kind, Color fill) {
  s.Move(l, t, w, h);
  s.ShapeKind(kind);
  s.BackStyle(1);
  s.BackColor(fill);
  s.BorderColor(vbBlack);
}

void Outline(Shape& s, float l, float t, float w, float h, int16_t kind) {
  s.Move(l, t, w, h);
  s.ShapeKind(kind);
  s.BackStyle(0);
  s.BorderColor(vbBlack);
}

// Ends takes the two end points as x1, y1, x2, y2; every wire is two units wide.
void Wire(Line& line, float x1, float y1, float x2, float y2, Color c = vbBlack) {
  line.Ends(x1, y1, x2, y2);
  line.BorderWidth(2);
  line.BorderColor(c);
}

// Returns the label so a caller can chain further settings on it, as the Bits/Pins tab does with
// Visible(false).
Label& Titled(Label& l, const char* text, float left, float top, float width, float height) {
  l.Caption(text);
  l.Move(left, top, width, height);
  return l;
}

}  // namespace

frmPartControls::frmPartControls() : Form("frmPart") {
  DesignWindow();
  DesignPortSetupTab();
  DesignConnectorDrawing();
  DesignRegistersTab();
  DesignBitsPinsTab();
  DesignBurstModeTab();
  DesignPLLDiagram();  // under the PLL's boxes and clickable labels
  DesignFirstPLLTab();
  DesignMenus();
  // The first PLL's tab is on view when the window opens.
  tabPart.Tab(kFirstPLLTab);
}

void frmPartControls::DesignWindow() {
  Caption("KZX");
  ClientSize(10755, 6000);
  // Both timers are created stopped; nothing in this file starts them.
  tmrAutoReload.Interval(10000);
  tmrAutoReload.Enabled(false);
  tmrCheckMouse.Interval(100);
  tmrCheckMouse.Enabled(false);
  tabPart.Move(0, 0, 10755, 6015);
  tabPart.Tabs(5);
  tabPart.TabsPerRow(5);
  const std::array<const char*, 5> captions{"Port Setup", "Registers", " Bits/Pins", "BurstMode",
                                            "RF PLL"};
  // The captions go to tabs 0 to 4 in this order, "Port Setup" first and "RF PLL" last.
  for (int16_t t = 0; t < 5; ++t) tabPart.TabCaption(t, captions[static_cast<size_t>(t)]);
  // Controls are designed with tab 0 current; each is placed on its own tab below.
}

void frmPartControls::DesignPortSetupTab() {
  auto onTab = [this](Control& c) { PlaceOnTab(c, tabPart, kPortSetupTab); };

  fraPortAdr.Caption("Port Address");
  fraPortAdr.Move(240, 480, 3615, 495);
  onTab(fraPortAdr);
  const std::array<const char*, 4> lpt{"LPT1", "LPT2", "LPT3", "Other"};
  const std::array<float, 4> lptLefts{60, 720, 1440, 2160};
  // Options 0 to 3 of optPortAdr are LPT1, LPT2, LPT3 and Other, left to right inside fraPortAdr.
  for (int16_t i = 0; i < 4; ++i) {
    Option& o = AddElement(optPortAdr, i, &fraPortAdr);
    o.Caption(lpt[static_cast<size_t>(i)]);
    o.Move(lptLefts[static_cast<size_t>(i)], 240, 735, 195);
  }
  txtPortAdr.Move(2880, 180, 615, 285);

  Titled(lblAutoReload, "Reload Every", 3900, 660, 960, 195);
  onTab(lblAutoReload);
  txtAutoReload.Text("10");
  txtAutoReload.Move(4900, 600, 435, 285);
  onTab(txtAutoReload);
  Titled(lblAutoRelaodUnits, "sec", 5355, 660, 255, 195);
  onTab(lblAutoRelaodUnits);

  // Rows of port-bit options: clock, data, latch enable, and the template pin frame.
  struct OptionRow {
    Frame& frame;
    Array<Option>& options;
    const char* caption;
    float top;
  };
  // Element 0 of fraExternalPin goes through the same row loop as the three fixed frames and is
  // hidden once the loop has filled it.
  auto& pinFrame = AddElement(fraExternalPin, 0, &tabPart);
  for (const OptionRow& row : {OptionRow{fraClockBit, optClockBit, "Clock Bit", 1080},
                               OptionRow{fraDataBit, optDataBit, "Data Bit", 1680},
                               OptionRow{fraLEBit, optLEBit, "LE Bit", 2280},
                               OptionRow{pinFrame, optPrgmBit, "Prgm Pin", 2880}}) {
    row.frame.Caption(row.caption);
    row.frame.Move(240, row.top, 6415, 495);
    onTab(row.frame);
    // The pin row keeps the table's positions. The clock, data and LE rows move C1 (bit 8) to
    // 4260, and the clock row also moves bits 0 and 4 (captions 1 and 16) to 120 and 1995.
    const bool pinRow = &row.options == &optPrgmBit;
    for (int16_t i = 0; i < kPortBits; ++i) {
      const auto k = static_cast<size_t>(i);
      float left = kPinBitLefts[k];
      if (!pinRow && i == 8) left = 4260;
      if (&row.options == &optClockBit && i == 0) left = 120;
      if (&row.options == &optClockBit && i == 4) left = 1995;
      // Each row's options are indexed by port bit, 0 to kPortBits - 1; for element 0 of the pin
      // frames this matches PortBitOption with pin 0.
      Option& o = AddElement(row.options, i, &row.frame);
      o.Caption(kBitCaptions[k]);
      o.Move(left, 240, kPinBitWidths[k], 195);
    }
  }
  pinFrame.Visible(false);

  Frame1.Caption("Port Setup Diagram");
  Frame1.Move(6720, 540, 3645, 4995);
  onTab(Frame1);

  // The horizontal bar steps 100 per arrow and 9000 per page, up to 1500; the vertical one takes
  // its steps from kPinsArrowDown and kPinsPageDown.
  DesignScrollBar(hscPort, kPortSetupTab, 15, 5750, 9435, 250, 100, 9000);
  hscPort.Max(1500);
  DesignScrollBar(vscPort, kPortSetupTab, 10480, 320, 250, 5430, kPinsArrowDown, kPinsPageDown);
  // cmdBoxPort sits below the vertical bar and right of the horizontal one, and is disabled so it
  // takes no input.
  cmdBoxPort.Move(10500, 5760, 250, 250);
  cmdBoxPort.Enabled(false);
  onTab(cmdBoxPort);
}

// Used by all three tabs with scroll bars: every bar starts hidden and is attached to `tab`, and
// callers set Max afterwards where they need one.
void frmPartControls::DesignScrollBar(ScrollBar& bar, int16_t tab, float left, float top, float width, float height,
                                      int32_t smallChange, int32_t largeChange) {
  bar.Move(left, top, width, height);
  bar.SmallChange(smallChange);
  bar.LargeChange(largeChange);
  bar.Visible(false);
  PlaceOnTab(bar, tabPart, tab);
}

void frmPartControls::DesignConnectorDrawing() {
  // Legend: which colour marks which use of a connector pin.
  struct Legend {
    Shape& box;
    Label& label;
    const char* text;
    Color color;
  };
  const std::array<Legend, 6> legend{Legend{Shape7, lblLegendClock, "Clock", vbCyan},
                                     Legend{Shape8, lblLegendData, "Data", vbGreen},
                                     Legend{Shape6, lblLegendLE, "LE ( Latch Enable )", vbMagenta},
                                     Legend{Shape10, lblLegendOther, "Other Pins", vbBlue},
                                     Legend{Shape9, lblLegendGround, "Ground", vbBlack},
                                     Legend{Shape11, lblLegendConflict, "Address Conflict", vbRed}};
  for (size_t i = 0; i < legend.size(); ++i) {
    // Two columns of three: entries 0 to 2 at left 180, entries 3 to 5 at 1920, each row 240
    // lower. Ground (entry 4) lands at 1920, 570, with its label at 2205, 540.
    const float left = i < 3 ? 180.0f : 1920.0f;
    const float top = 330.0f + 240.0f * static_cast<float>(i % 3);
    Box(legend[i].box, left, top, 195, 135, Shape::vbShapeRectangle, legend[i].color);
    // As wide as the divider below reaches: the right column's labels end inside the frame's
    // border instead of painting over it.
    Titled(legend[i].label, legend[i].text, left + 285, top - 30, 1320, 195);
  }
  // A dotted grey divider at height 1080 separates the legend from the header drawing.
  Line1.Ends(120, 1080, 3525, 1080);
  Line1.BorderStyle(Shape::vbBSDot);
  Line1.BorderColor(kWireGrey);

  // The device-side header: two staggered rows of seven positions, each indexed by the connector
  // pin wired to it, in the order of their connector pins so the wires hardly cross.
  Titled(PinConnectorLabel, "10/14 Pin Connector ( Top View )", 120, 1200, 3405, 195);
  PinConnectorLabel.Alignment(vbCenter);
  Outline(Shape1, 930, 1560, 1875, 555, Shape::vbShapeRectangle);
  const std::array<int16_t, 14> headerPins{1, 2, 16, 17, 18, 7, 9, 14, 3, 4, 5, 6, 8, 19};
  // Positions 0 to 6 form the upper row at top 1650, and positions 7 to 13 the lower row at 1890,
  // shifted 120 to the right. Position 0 (pin 1) sits at 1020 and position 7 (pin 14) at 1140.
  auto headerLeft = [](size_t k) {
    return 1020.0f + 240.0f * static_cast<float>(k % 7) + (k < 7 ? 0.0f : 120.0f);
  };
  auto headerTop = [](size_t k) { return k < 7 ? 1650.0f : 1890.0f; };
  // The red square frames position 0 with a 45 margin on each side, 225 across around the 135
  // circle; the "Pin 1" label beside it names that position.
  Outline(Shape2, headerLeft(0) - 45, headerTop(0) - 45, 225, 225, Shape::vbShapeRectangle);
  Shape2.BorderColor(vbRed);
  Titled(Label3, "Pin 1", 360, 1650, 495, 195);

  // The 25-pin connector: pins 1 to 13 on the upper row, 14 to 25 on the lower.
  Outline(DBConn, 120, 3570, 3345, 615, Shape::vbShapeRoundedRectangle);
  DBConn.BorderWidth(2);
  // Pins 1 to 13 are 240 apart from 345. Pins 14 to 25 spread evenly from 480 to 3105, about 238.6
  // apart, so the lower row is offset from the upper one.
  auto pinLeft = [](int16_t pin) {
    return pin <= 13 ? 345.0f + 240.0f * static_cast<float>(pin - 1)
                     : 480.0f + (3105.0f - 480.0f) / 11.0f * static_cast<float>(pin - 14);
  };
  auto pinTop = [](int16_t pin) { return pin <= 13 ? 3690.0f : 3930.0f; };
  Titled(DBlabel, "DB1", 240, 3360, 375, 195);
  Box(Shape5, 120, 3420, 90, 90, Shape::vbShapeSquare, vbBlack);
  Titled(Label2, "DB 25 Connector", 120, 4260, 3345, 195);
  Label2.Alignment(vbCenter);

  // Wires from each header position down to its connector pin: down to a lane of its own,
  // across, and down between the pins of the upper row. Every pin's segments are those the
  // port diagram colours.
  constexpr float kPinSize = 135, kHalf = kPinSize / 2;
  // The line arrays whose element at the pin's index make up its wire, listed from the header end
  // toward the connector.
  struct Route {
    int16_t pin;
    std::vector<Array<Line>*> segments;
  };
  // Listed from the highest lane to the lowest.
  const std::vector<Route> routes{
      {1, {&linea, &lineb, &linec}},
      {14, {&linea, &lineb, &linec, &lined, &linee, &linef}},
      {3, {&linea, &lineb, &linec}},
      {2, {&linea, &lineb}},
      {6, {&linea, &lineb}},
      {16, {&linea, &lineb, &linec, &lined, &linee}},
      {5, {&linea, &lineb}},
      {4, {&linea, &lineb, &linec}},
      {17, {&linea, &lineb, &linec, &lined, &linee, &linef}},
      {8, {&linea, &lineb}},
      {18, {&linea, &lineb, &linec, &Line24, &Line25}},
      {7, {&linea, &lineb, &linec}},
      {9, {&linea, &lineb, &linec}}};
  for (size_t r = 0; r < routes.size(); ++r) {
    const Route& route = routes[r];
    size_t k = 0;
    while (headerPins[k] != route.pin) ++k;
    const float hx = headerLeft(k) + kHalf, hy = headerTop(k) + kHalf;
    const float cx = pinLeft(route.pin) + kHalf, cy = pinTop(route.pin) + kHalf;
    // Each route gets its own horizontal lane, 95 below the previous one, starting at 2250; the
    // last route (pin 9) runs at 2250 + 95 x 12 = 3390, above the connector's upper row at 3690.
    const float lane = 2250.0f + 95.0f * static_cast<float>(r);
    // Corner points of the wire; segments split the last leg when the pin has more of them.
    std::vector<std::array<float, 2>> points{{hx, hy}, {hx, lane}};
    // With two segments the wire goes down to the lane and then straight to the pin centre. With
    // more, it crosses the lane to above the pin and splits the drop into segments - 2 equal legs,
    // so points always holds one more entry than segments. Pin 1 (route 0, three segments) runs
    // 1087.5,1717.5 to 1087.5,2250 to 412.5,2250 to 412.5,3757.5.
    if (route.segments.size() == 2) {
      points.push_back({cx, cy});
    } else {
      points.push_back({cx, lane});
      const size_t legs = route.segments.size() - 2;
      for (size_t s = 1; s <= legs; ++s)
        points.push_back({cx, lane + (cy - lane) * static_cast<float>(s) / static_cast<float>(legs)});
    }
    // Pin 18's wire is black like its pin and header circle; every other wire is grey.
    const Color colour = route.pin == 18 ? vbBlack : kWireGrey;
    for (size_t s = 0; s < route.segments.size(); ++s) {
      // Each segment is the element at the pin's own index in its array, created inside Frame1,
      // which is how WireOf finds it again.
      Line& l = AddElement(*route.segments[s], route.pin, &Frame1);
      Wire(l, points[s][0], points[s][1], points[s + 1][0], points[s + 1][1], colour);
    }
  }

  // Pins over the wires. Initial colours as the diagram shows them before a part is set up.
  for (int16_t pin = 1; pin <= 25; ++pin) {
    // Pins 1 to 4, 6, 16 and 17 start white, pins 5, 7 to 9 and 14 take the window background, pin
    // 18 is black, and the rest take the button face.
    Color c = vbButtonFace;
    if ((pin >= 1 && pin <= 4) || pin == 6 || pin == 16 || pin == 17) c = vbWhite;
    if (pin == 5 || (pin >= 7 && pin <= 9) || pin == 14) c = vbWindowBackground;
    if (pin == 18) c = vbBlack;
    Box(AddElement(DB, pin, &Frame1), pinLeft(pin), pinTop(pin), kPinSize, kPinSize,
        Shape::vbShapeCircle, c);
  }
  // Header circles are indexed by their connector pin, not by position; header pins 18 and 19 are
  // black and the others white.
  for (size_t k = 0; k < headerPins.size(); ++k) {
    Box(AddElement(Pinheader, headerPins[k], &Frame1), headerLeft(k), headerTop(k), kPinSize,
        kPinSize, Shape::vbShapeCircle, headerPins[k] >= 18 ? vbBlack : vbWhite);
  }
}

void frmPartControls::DesignRegistersTab() {
  auto onTab = [this](Control& c) { PlaceOnTab(c, tabPart, kRegistersTab); };

  cmdBitOrder.Caption("MSB -->");
  cmdBitOrder.Move(650, 450, 975, 375);
  cmdBitOrder.FontBold(true);
  onTab(cmdBitOrder);
  // Element 0 of lblTens and lblOnes shows the bit numbers 00, 01 and 02 as tens over ones, one
  // per cell of the row text "1  1  1". They share kCellFace with txtRegBits so the columns line
  // up.
  Label& tens = Titled(AddElement(lblTens, 0, &tabPart), "0  0  0", 1750, 420, 450, 195);
  Label& ones = Titled(AddElement(lblOnes, 0, &tabPart), "0  1  2", 1750, 660, 450, 195);
  // The bit numbers stand over the grid's digits, cell for cell.
  for (Label* l : {&tens, &ones}) {
    l->AutoSize(true);
    l->FontName(kCellFace);
    onTab(*l);
  }
  // Element 0 of lblRegName, txtRegBits and cmdLoadReg is the register row that RegisterRow
  // returns.
  Label& name = Titled(AddElement(lblRegName, 0, &tabPart), "RegName", 120, 960, 1395, 195);
  name.Alignment(vbRightJustify);
  name.FontBold(true);
  onTab(name);
  TextBox& bits = AddElement(txtRegBits, 0, &tabPart);
  bits.Text("1  1  1");
  bits.FontName(kCellFace);
  bits.Move(1710, 900, 550, 285);
  onTab(bits);
  Button& load = AddElement(cmdLoadReg, 0, &tabPart);
  load.Caption("Load");
  load.Move(2280, 910, 615, 255);
  onTab(load);

  Titled(lblHexValue, "Hex Value", 3000, 720, 975, 255);
  onTab(lblHexValue);
  Titled(lblHexDisplay, "Label11", 3000, 960, 1215, 195);
  lblHexDisplay.WordWrap(true);
  lblHexDisplay.Visible(false);
  onTab(lblHexDisplay);
  // The highlight spans 390 to 885, covering both bit-number labels (420 to 855), and is one cell
  // wide.
  Outline(shpBitHiLite, 1700, 390, 205, 495, Shape::vbShapeRectangle);
  shpBitHiLite.BorderColor(vbRed);
  shpBitHiLite.BorderWidth(2);
  shpBitHiLite.Visible(false);
  shpBitHiLite.ZOrder(0);  // over the bit-number headers
  onTab(shpBitHiLite);
  Titled(Label10, "MSB -->", 840, 525, 855, 255);
  Label10.Visible(false);
  onTab(Label10);

  // Registers use kRowsArrowAcross and kRowsArrowDown as arrow steps; the horizontal bar stops at
  // 500.
  DesignScrollBar(hscRegisters, kRegistersTab, 15, 5760, 9435, 250, kRowsArrowAcross, 9000);
  hscRegisters.Max(500);
  DesignScrollBar(vscRegisters, kRegistersTab, 10480, 320, 250, 5430, kRowsArrowDown, 9000);
  cmdBoxRegisters.Move(10480, 5760, 250, 250);
  cmdBoxRegisters.Enabled(false);
  onTab(cmdBoxRegisters);
}

void frmPartControls::DesignBitsPinsTab() {
  auto onTab = [this](Control& c) { PlaceOnTab(c, tabPart, kBitsPinsTab); };

  // Element 0 of fraPrgmBits, tagged "0", holds the check box, counter and list controls that
  // BitRow, CounterRow and ListRow return. All of them except the spinner start hidden.
  Frame& bitsFrame = AddElement(fraPrgmBits, 0, &tabPart);
  bitsFrame.Caption("Program Bits");
  bitsFrame.Move(180, 600, 2115, 2055);
  bitsFrame.Tag("0");
  onTab(bitsFrame);
  CheckBox& bit = AddElement(chkPrgmBit, 0, &bitsFrame);
  bit.Caption("PrgmBit");
  bit.Move(60, 240, 1995, 195);
  bit.Visible(false);
  Titled(AddElement(lblCntr, 0, &bitsFrame), "Counter", 120, 480, 1875, 195).Visible(false);
  TextBox& counter = AddElement(txtCntrVal, 0, &bitsFrame);
  counter.Text("+0.00");
  counter.Move(60, 720, 1755, 315);
  counter.Alignment(vbRightJustify);
  counter.Visible(false);
  AddElement(spnCntr, 0, &bitsFrame).Move(1800, 720, 240, 375);
  Titled(AddElement(lblCmbBits, 0, &bitsFrame), "List Box", 120, 1140, 1845, 195).Visible(false);
  ComboBox& list = AddElement(cmbBits, 0, &bitsFrame);
  list.Move(60, 1380, 1995, 315);
  list.Style(ComboBox::vbComboDropdownList);
  list.Visible(false);

  // Element 0 of fraPrgmPins holds a hidden check box, laid out like the bit frame's.
  Frame& pinsFrame = AddElement(fraPrgmPins, 0, &tabPart);
  pinsFrame.Caption("Program Pins");
  pinsFrame.Move(2580, 660, 2115, 855);
  onTab(pinsFrame);
  CheckBox& pin = AddElement(chkPrgmPin, 0, &pinsFrame);
  pin.Caption("Program Pin");
  pin.Move(60, 240, 1995, 255);
  pin.Visible(false);

  // The Bits/Pins tab has only a horizontal bar, with Max 500.
  DesignScrollBar(hscPrgmBits, kBitsPinsTab, 15, 5750, 9435, 250, 100, 9000);
  hscPrgmBits.Max(500);
}

void frmPartControls::DesignBurstModeTab() {
  auto onTab = [this](Control& c) { PlaceOnTab(c, tabPart, kBurstModeTab); };

  txtBurstCmds.Move(120, 420, 7875, 4275);
  txtBurstCmds.MultiLine(true);
  txtBurstCmds.ScrollBars(TextBox::vbBoth);
  txtBurstCmds.FontName("Courier New");
  onTab(txtBurstCmds);
  struct Side {
    Button& button;
    const char* caption;
    float top;
  };
  // The side buttons share left 8160 and width 855. txtDelay fills the gap at 1080 between Delay
  // (840) and Start SBI (1440), and Start SBI and Stop SBI start hidden.
  for (const Side& s : {Side{cmdBreak, "Break", 480}, Side{cmdDelay, "Delay", 840},
                        Side{cmdStrtSBI, "Start SBI", 1440}, Side{cmdStopSBI, "Stop SBI", 1680},
                        Side{cmdSetPins, "Set Pins", 2040}}) {
    s.button.Caption(s.caption);
    s.button.Move(8160, s.top, 855, 255);
    onTab(s.button);
  }
  cmdStrtSBI.Visible(false);
  cmdStopSBI.Visible(false);
  txtDelay.Text("1000000");
  txtDelay.Move(8160, 1080, 855, 285);
  onTab(txtDelay);
  Titled(Label1, "Load", 8040, 2400, 1335, 255).Alignment(vbCenter);
  onTab(Label1);
  cmbLdBurst.Move(8040, 2640, 1335, 315);
  cmbLdBurst.Style(ComboBox::vbComboDropdownList);
  onTab(cmbLdBurst);

  fraCommands.Caption("");
  fraCommands.Move(60, 4620, 7350, 435);
  onTab(fraCommands);
  struct Command {
    Button& button;
    const char* caption;
    float left, width;
  };
  // The command buttons run left to right along one row at top 135; unlike the side buttons they
  // are not passed to onTab.
  for (const Command& c :
       {Command{cmdDeleteAll, "Delete All", 60, 915}, Command{cmdDelete, "Delete", 958, 855},
        Command{cmdInsert, "Insert", 1810, 855}, Command{cmdRun, "Run", 2640, 735},
        Command{cmdLoop, "Loop", 3370, 735}, Command{cmdLoad, "Load", 4080, 735},
        Command{cmdSave, "Save", 4800, 735}, Command{cmdLEMode, "LE Low", 5530, 915},
        Command{Command1, "Pattern", 6450, 855}}) {
    c.button.Caption(c.caption);
    c.button.Move(c.left, 135, c.width, 255);
  }
}

void frmPartControls::DesignFirstPLLTab() {
  auto onTab = [this](Control& c) { PlaceOnTab(c, tabPart, kFirstPLLTab); };
  struct TextSpec {
    Array<TextBox>& array;
    const char* text;
    float left, top, width, height;
    bool visible;
  };
  // Element 0 of each array holds the first PLL's field. The fractional numerator and denominator
  // start hidden, as their spinners below do.
  for (const TextSpec& b : {TextSpec{txtOsc, "10", 585, 1665, 675, 360, true},
                       TextSpec{txtRCounter, "10000", 2985, 1155, 735, 360, true},
                       TextSpec{txtFpd, "100", 3195, 1955, 915, 360, true},
                       TextSpec{txtNCounter, "10000", 2970, 2520, 825, 360, true},
                       TextSpec{txtVCO, "1000", 4350, 4665, 1110, 360, true},
                       TextSpec{txtFractNum, "00", 5580, 2460, 795, 285, false},
                       TextSpec{txtFractDen, "00", 5580, 2820, 795, 285, false}}) {
    TextBox& t = AddElement(b.array, 0, &tabPart);
    t.Text(b.text);
    t.Move(b.left, b.top, b.width, b.height);
    t.Visible(b.visible);
    onTab(t);
  }
  struct Spin {
    Array<UpDown>& array;
    float left, top, width, height;
    bool visible;
  };
  for (const Spin& s : {Spin{spnRCounter, 3720, 1127, 240, 400, true},
                        Spin{SpnFpd, 4080, 1933, 240, 405, true},
                        Spin{spnNCounter, 3795, 2485, 240, 400, true},
                        Spin{SpnFractNum, 6360, 2400, 240, 375, false},
                        Spin{spnFractDen, 6360, 2760, 240, 375, false}}) {
    UpDown& u = AddElement(s.array, 0, &tabPart);
    u.Move(s.left, s.top, s.width, s.height);
    u.Visible(s.visible);
    onTab(u);
  }
  // The clickable labels of single fields, white in their white boxes.
  struct Field {
    Array<Label>& array;
    const char* caption;
    float left, top, width, height;
  };
  // Each label sits inside the white box that DesignPLLDiagram drew for its field, hence the white
  // back colour.
  for (const Field& f : {Field{lblRPrescale, "128", 2280, 1215, 330, 195},
                         Field{lblNPrescale, "128", 2280, 2580, 330, 195},
                         Field{lblPDPol, "+", 4965, 1830, 195, 330},
                         Field{lblCPGain, "HIGH", 5520, 1920, 555, 195},
                         Field{lblCPState, "Tristate", 6420, 1920, 615, 195}}) {
    Label& l = Titled(AddElement(f.array, 0, &tabPart), f.caption, f.left, f.top, f.width,
                       f.height);
    l.BackColor(vbWhite);
    l.ForeColor(vbBlack);
    onTab(l);
  }
  // The prescaler labels start hidden like their boxes. The polarity, gain and state labels are
  // centred and disabled.
  lblRPrescale(0).Visible(false);
  lblNPrescale(0).Visible(false);
  for (Label* l : {&lblPDPol(0), &lblCPGain(0), &lblCPState(0)}) {
    l->Alignment(vbCenter);
    l->Enabled(false);
  }
  lblPDPol(0).FontSize(12);
  lblPDPol(0).FontBold(true);

  // Prescaler-check values.
  Shape& check = AddElement(shpPreChk, 0, &tabPart);
  Outline(check, 240, 4560, 3135, 855, Shape::vbShapeRectangle);
  onTab(check);
  struct Value {
    Array<Label>& label;
    Array<TextBox>& box;
    const char* caption;
    const char* text;
    float left;
  };
  // Three pairs side by side inside the shpPreChk outline, 960 apart: a bold caption at top 4680
  // and a light-green value box at 5040.
  for (const Value& v : {Value{lblCvalue, txtCvalue, "C Value", "Text1", 360},
                         Value{lblBvalue, txtBvalue, "B Value", "Text1", 1320},
                         Value{lblAvalue, txtAvalue, "A Value", "Text2", 2280}}) {
    Label& l = Titled(AddElement(v.label, 0, &tabPart), v.caption, v.left, 4680, 735, 255);
    l.FontBold(true);
    l.Alignment(vbCenter);
    onTab(l);
    TextBox& t = AddElement(v.box, 0, &tabPart);
    t.Text(v.text);
    t.Move(v.left, 5040, 855, 285);
    t.BackColor(kLightGreen);
    t.Alignment(vbCenter);
    onTab(t);
  }
}

void frmPartControls::DesignPLLDiagram() {
  auto onTab = [this](Control& c) { PlaceOnTab(c, tabPart, kFirstPLLTab); };

  struct ShapeSpec {
    float left, top, width, height;
    int16_t kind;
    bool filled;
  };
  // Shapes become shpPLL elements 0 to 8 in this order, so kRPrescalerBox and kNPrescalerBox refer
  // to positions in this list.
  const std::array<ShapeSpec, 9> shapes{{
      {660, 1080, 555, 495, Shape::vbShapeCircle, false},             // reference oscillator
      {4680, 4110, 555, 495, Shape::vbShapeCircle, false},            // VCO
      {2235, 1170, 435, 315, Shape::vbShapeRectangle, true},          // R prescaler
      {2220, 2535, 435, 315, Shape::vbShapeRectangle, true},          // N prescaler
      {4860, 1680, 435, 675, Shape::vbShapeRectangle, true},          // phase detector
      {5460, 1800, 735, 435, Shape::vbShapeRectangle, true},          // charge-pump gain
      {6360, 1800, 735, 435, Shape::vbShapeRectangle, true},          // charge-pump state
      {7800, 1740, 795, 615, Shape::vbShapeRoundedRectangle, true},   // loop filter
      {1920, 600, 5355, 2775, Shape::vbShapeRoundedRectangle, false}, // the chip
  }};
  // The prescaler boxes show only for a part whose PLL has prescalers.
  const auto hiddenShape = [](int16_t k) { return k == kRPrescalerBox || k == kNPrescalerBox; };
  for (int16_t k = 0; k < static_cast<int16_t>(shapes.size()); ++k) {
    const ShapeSpec& s = shapes[static_cast<size_t>(k)];
    Shape& shape = AddElement(shpPLL, k, &tabPart);
    if (s.filled)
      Box(shape, s.left, s.top, s.width, s.height, s.kind, vbWhite);
    else
      Outline(shape, s.left, s.top, s.width, s.height, s.kind);
    shape.BorderWidth(2);
    shape.Visible(!hiddenShape(k));
    onTab(shape);
  }

  // linPLL element k is row k here; the element at kFractionBar starts hidden after the loop.
  const std::array<std::array<float, 4>, 19> lines{{{1170, 1320, 2640, 1320},
                                                    {2655, 1320, 3015, 1320},
                                                    {3960, 1320, 4560, 1320},
                                                    {4560, 1320, 4680, 1860},
                                                    {4860, 1860, 4680, 1860},
                                                    {5280, 2040, 5460, 2040},
                                                    {6180, 2040, 6360, 2040},
                                                    {7080, 2040, 7800, 2040},
                                                    {8580, 2040, 8940, 2040},
                                                    {8955, 2040, 8955, 4320},
                                                    {5220, 4320, 8940, 4320},
                                                    {4680, 4320, 1260, 4320},
                                                    {1260, 2700, 1260, 4320},
                                                    {2670, 2700, 1290, 2700},
                                                    {2640, 2700, 2970, 2700},
                                                    {4020, 2700, 4560, 2700},
                                                    {4560, 2700, 4680, 2160},
                                                    {4860, 2160, 4680, 2160},
                                                    {5580, 2770, 6570, 2770}}};
  for (int16_t k = 0; k < static_cast<int16_t>(lines.size()); ++k) {
    const auto& p = lines[static_cast<size_t>(k)];
    Line& line = AddElement(linPLL, k, &tabPart);
    Wire(line, p[0], p[1], p[2], p[3]);
    onTab(line);
  }
  linPLL(kFractionBar).Visible(false);

  struct LabelSpec {
    const char* caption;
    float left, top, width, height;
  };
  // lblPLL element k is entry k here, so the index lists below refer to this order: 2 is
  // "Reference Oscillator", 3 and 4 the two "~", 10 to 12 the detector and charge-pump captions,
  // 13 "PLL", 17 "Loop Filter" and 21 "Fractional Compensation".
  const std::array<LabelSpec, 22> labels{{{"MHz", 1320, 1755, 330, 195},
                                          {"OSCin", 1395, 1095, 495, 195},
                                          {"Reference Oscillator", 540, 570, 765, 435},
                                          {"~", 780, 1215, 315, 195},
                                          {"~", 4800, 4230, 285, 285},
                                          {"Fin", 1590, 2445, 210, 195},
                                          {"Prescaler", 2160, 960, 660, 195},
                                          {"Prescaler", 2160, 2880, 660, 195},
                                          {"R Counter", 3030, 885, 780, 195},
                                          {"N Counter", 3060, 2940, 780, 195},
                                          {"Phase Detector Polarity", 4740, 1140, 735, 615},
                                          {"Charge Pump Gain", 5520, 1140, 615, 615},
                                          {"Charge Pump State", 6420, 1140, 555, 615},
                                          {"PLL", 5235, 3390, 615, 300},
                                          {"Do", 7320, 1785, 255, 195},
                                          {"MHz", 5640, 4750, 330, 195},
                                          {"VCO", 4800, 3795, 330, 195},
                                          {"Loop Filter", 7800, 1455, 885, 195},
                                          {"Z(s)", 8040, 1920, 270, 195},
                                          {"Phase Detector Freq", 3030, 1695, 1470, 195},
                                          {"kHz", 4350, 2040, 285, 195},
                                          {"Fractional Compensation", 4560, 2580, 1035, 375}}};
  for (int16_t k = 0; k < static_cast<int16_t>(labels.size()); ++k) {
    const LabelSpec& s = labels[static_cast<size_t>(k)];
    Label& l = Titled(AddElement(lblPLL, k, &tabPart), s.caption, s.left, s.top, s.width,
                       s.height);
    l.BackStyle(0);
    onTab(l);
  }
  using Indexes = std::initializer_list<int16_t>;
  for (int16_t k : Indexes{2, 10, 11, 12, 17, 21}) lblPLL(k).Alignment(vbCenter);
  // Word wrap goes only to the captions laid out taller than one line (375 to 615 high); "Loop
  // Filter" is centred but stays on one line.
  for (int16_t k : Indexes{2, 10, 11, 12, 21}) lblPLL(k).WordWrap(true);
  for (int16_t k : Indexes{3, 4}) {
    lblPLL(k).FontSize(12);
    lblPLL(k).Alignment(vbCenter);
  }
  lblPLL(13).FontSize(12);
  lblPLL(13).FontBold(true);
  for (int16_t k : Indexes{kRPrescalerCaption, kNPrescalerCaption, kChargePumpOutCaption, kFractionCaption})
    lblPLL(k).Visible(false);
}

void frmPartControls::DesignMenus() {
  struct Item {
    Menu& menu;
    const char* caption;
    const char* shortcut;
  };
  // design sets each item's caption and shortcut, an empty shortcut meaning none. element creates
  // element 0 of an array inside a parent menu and returns it, so it can be used directly in a
  // design list.
  auto design = [](std::initializer_list<Item> items) {
    for (const Item& i : items) {
      i.menu.Caption(i.caption);
      i.menu.Shortcut(i.shortcut);
    }
  };
  auto element = [this](Array<Menu>& array, Menu& parent) -> Menu& {
    return AddElement(array, 0, &parent);
  };

  // Five recent-file entries, indexes 0 to 4, inside the File menu.
  for (int16_t i = 0; i < 5; ++i) AddElement(mnuRecent, i, &mnuFile).Caption(kRecentPlaceholder);
  design({{mnuFile, "&File", ""}, {mnuSave, "&Save", ""}, {mnuRestore, "&Restore", ""},
          {mnuLine1, "-", ""}, {mnuLine2, "-", ""}, {mnuExit, "E&xit", ""}});

  // stepFreq must exist before the N-step items and the fraction items are moved into it.
  Menu& stepFreq = element(mnuStepFreq, mnuLoad);
  for (Menu* m : {&mnuIncN, &mnuNDec, &mnuNInc10, &mnuNDec10}) m->Container(stepFreq);
  Menu& incFrac = element(mnuIncFrac, stepFreq);
  mnuDecFrac.Container(stepFreq);
  design({{mnuLoad, "&Keyboard Controls", ""},
          {element(mnuLoadPLL, mnuLoad), "Load PLL", "Ctrl+L"},
          {stepFreq, "Step Frequency", ""},
          {mnuIncN, "Increase N By 1", "F2"},
          {mnuNDec, "Decrease N by 1", "F1"},
          {mnuNInc10, "Increase N by 10", "F4"},
          {mnuNDec10, "Decrease N by 10", "F3"},
          {incFrac, "Increase Fractional Numerator ", "F6"},
          {mnuDecFrac, "Decrease Fractional Numerator", "F5"},
          {mnuVCOFreq, "Set VCO Frequency", "Ctrl+F"},
          {mnuFcomp, "Set Comparison Frequency", "Ctrl+C"},
          {mnuXtal, "Set Crystal Frequency", "Ctrl+X"}});

  // Device lists: each family starts with one placeholder item that the settings file replaces.
  design({{mnuDevice, "&Select Device", ""},
          {element(mnuKZXxxxx, mnuDevice), "KZXxxxxxxxx", ""},
          {mnuVCO, "VCO", ""},
          {element(mnuVCOKZXxxxx, mnuVCO), "KZXxxxxxxxx", ""},
          {mnuSingPLL, "PLL - Single Integer", ""},
          {element(mnuSingKZXxxxx, mnuSingPLL), "KZXxxxxxxxx", ""},
          {mnuDualPLL, "PLL - Dual Integer", ""},
          {element(mnuDualKZXxxxx, mnuDualPLL), "KZXxxxxxxxx", ""},
          {mnuFracPLL, "PLL - Fractional", ""},
          {element(mnuFracKZXxxxx, mnuFracPLL), "KZXxxxxxxxx", ""},
          {mnuVCOPLL, "PLL + VCO", ""},
          {element(mnuPLLVCOKZXxxxx, mnuVCOPLL), "KZXxxxxxxxx", ""},
          {mnuTrans, "Transceiver", ""},
          {element(mnuTransKZXxxxx, mnuTrans), "KZXxxxxxxxx", ""},
          {mnuEngineering, "Engineering", ""},
          {element(mnuEngineeringKZXxxxx, mnuEngineering), "KZXxxxxxxxx", ""}});

  design({{mnuOptions, "&Options", ""},
          {mnuPreCheck, "Prescaler Check", ""},
          {mnuNoCheck, "Disable", ""},
          {mnuDualCheck, "Dual Modulus Prescaler Check", ""},
          {mnuQuadCheck, "Quadruple Modulus Prescaler Check", ""},
          {mnuAutoReload, "&AutoReload on Interval", "Ctrl+A"},
          {mnuAutoReloadChange, "AutoReload &with Changes", "Ctrl+W"},
          {mnuSaveDeviceSettings, "Save Device Settings", ""}});
  // Of the option items only these two start checked.
  mnuAutoReloadChange.Checked(true);
  mnuSaveDeviceSettings.Checked(true);

  // Element 0 of mnuMode sits in the Mode menu beside Add and starts hidden.
  Menu& mode = element(mnuMode, mnuModes);
  design({{mnuModes, "&Mode", ""}, {mode, "Mode", ""}, {mnuAddMode, "&Add", ""}});
  mode.Visible(false);

  design({{mnuHelp, "&Help", ""},
          {mnuQMKWireless, "QMK &Wireless Webpage", ""},
          {mnuAbout, "&About", ""}});
}

// The index of `bit`'s option in pin frame `pin`: each frame takes kPortBits consecutive indexes,
// so pin 2, bit 3 gives 2 x kPortBits + 3. The sum is formed in double and passed to rt::ToInt16.
int16_t frmPartControls::PortBitOption(int16_t pin, int16_t bit) {
  return rt::ToInt16(static_cast<double>(pin) * kPortBits + bit);
}

// Each row accessor returns element-0 arrays built in the Design steps: the register row, the two
// bit-number header labels, and the bit, counter and list rows of the Bits/Pins frame.
frmPartControls::Row frmPartControls::RegisterRow() { return {&lblRegName, &txtRegBits, &cmdLoadReg}; }
frmPartControls::Row frmPartControls::BitHeaderRow() { return {&lblOnes, &lblTens}; }
frmPartControls::Row frmPartControls::BitRow() { return {&chkPrgmBit}; }
frmPartControls::Row frmPartControls::CounterRow() { return {&lblCntr, &txtCntrVal, &spnCntr}; }
frmPartControls::Row frmPartControls::ListRow() { return {&lblCmbBits, &cmbBits}; }

// The first flag is false exactly for the fractional text boxes and spinners and the two prescaler
// labels. The second is true exactly for the five clickable field labels.
std::vector<frmPartControls::PerPLLControl> frmPartControls::PerPLLControls() {
  // The fraction controls and prescaler labels show only for a PLL that has them.
  return {{txtOsc, true, false},       {txtFpd, true, false},       {SpnFpd, true, false},
          {txtVCO, true, false},       {txtFractNum, false, false}, {SpnFractNum, false, false},
          {txtFractDen, false, false}, {spnFractDen, false, false}, {lblRPrescale, false, true},
          {lblNPrescale, false, true}, {txtRCounter, true, false},  {spnRCounter, true, false},
          {txtNCounter, true, false},  {spnNCounter, true, false},  {lblPDPol, true, true},
          {lblCPGain, true, true},     {lblCPState, true, true},    {txtAvalue, true, false},
          {lblAvalue, true, false},    {txtBvalue, true, false},    {lblBvalue, true, false},
          {txtCvalue, true, false},    {lblCvalue, true, false},    {shpPreChk, true, false}};
}

// The Registers tab's controls that are not part of a row: the bit highlight, both scroll bars,
// the corner box and the two hex labels.
std::vector<forms::Control*> frmPartControls::OverRegisterRows() {
  return {&shpBitHiLite, &hscRegisters, &vscRegisters, &cmdBoxRegisters, &lblHexValue, &lblHexDisplay};
}

// Only counts 2 and 3 change the tabs; any other count leaves the tab strip as designed.
void frmPartControls::CutPLLTabs(int32_t plls) {
  if (plls == 3) {
    CutTabs(kFirstPLLTab + 2);
    CutTabs(kFirstPLLTab + 1);
  } else if (plls == 2) {
    CutTabs(kFirstPLLTab + 1);
  }
}

// Makes tab `n` current, then sets both the tab count and the tabs per row to `n`.
void frmPartControls::CutTabs(int16_t n) {
  tabPart.Tab(n);
  tabPart.Tabs(n);
  tabPart.TabsPerRow(n);
}

// Bits 0 to 7 (captions 1 to 128) go to pins 2 to 9, and C1 to C4 go to pins 1, 14, 16 and 17. Any
// bit outside 0 to kPortBits - 1 fails with the subscript-out-of-range error.
int16_t frmPartControls::ConnectorPin(int16_t bit) {
  static constexpr std::array<int16_t, kPortBits> kPins{2, 3, 4, 5, 6, 7, 8, 9, 1, 14, 16, 17};
  if (bit < 0 || bit >= kPortBits) throw rt::Error(rt::SubscriptOutOfRange);
  return kPins[static_cast<size_t>(bit)];
}

// Collects the pin's segments in the order linea to linef, skipping arrays with no element at
// `pin`. Pin 18's last two segments live in Line24 and Line25, which are not searched.
std::vector<forms::Line*> frmPartControls::WireOf(int16_t pin) {
  std::vector<Line*> segments;
  for (Array<Line>* segment : {&linea, &lineb, &linec, &lined, &linee, &linef})
    if (segment->Exists(pin)) segments.push_back(&(*segment)(pin));
  return segments;
}
