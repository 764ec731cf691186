/*
 * Builds and runs the about box. The constructor lays out the controls through Design and wires
 * the events. Form_Load centres the box and fills the version labels each time the box loads.
 * Command1 grows the box so the history text box below shows. Any key press on the form or on OK,
 * or a click on OK, unloads the box.
 */
#include "ui/frmAboutBox.h"

#include <array>

#include "forms/Services.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

using namespace forms;

namespace {
// Line 9 runs one entry into the next header, and line 18 has two blanks after "Previous": both
// are the history as it was written.
constexpr std::array<const char*, 25> kHistory{
    "---- Ver 2.2.0 ----",
    "Long Filenames, Long Denominator Bug Fix, Upgraded Register Map (32 Bits) & Selection Menu",
    "---- Ver 2.1.6 ----",
    "Made Screen Resizable",
    "Read back Active X Commands",
    "---- Ver 2.1.5 ----",
    "Fixed Long Fraction entry problem",
    "---- Ver 2.1.4 ----",
    "Fix bug with fractional N value entry on PLL Screen---- Ver 2.1.3 ----",
    "Fixed Zero Denominator Bug",
    "4 Digit Fractional Denominator",
    "Fixed N Counter Increment Bug",
    "Add Xtal ActiveX Command",
    "---- Ver 2.1.2 ----",
    "Prescaler Check",
    "Added Many Active X Commands",
    "Added Many Menu Commands",
    "---- Previous  ----",
    "Added Port Setup Diagram",
    "Fix Registers Load Button",
    "Fix Select New Part Bug",
    "Add Save Part Stup and BurstCommands",
    "Add Set Pins to BurstMode",
    "Fix Negative Counters",
    "Fix Data Entry",
};
}  // namespace

std::string frmAboutBox::ReleaseHistory() {
  std::string text;
  for (const char* line : kHistory) {
    // The check puts CR LF between entries and none after the last: two entries give the first,
    // "\r\n", then the second.
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

frmAboutBox::frmAboutBox() : Form("frmAboutBox") {
  Design();
  Events().Load = [this] { Form_Load(); };
  // Any key closes the box; the key code is ignored.
  Events().KeyPress = [this](int16_t&) { Unload(); };
  Command1.Events().Click = [this](int16_t) { Command1_Click(); };
  OkayButton.Events().Click = [this](int16_t) { Unload(); };
  OkayButton.Events().KeyPress = [this](int16_t, int16_t&) { Unload(); };
}

void frmAboutBox::Design() {
  Caption("About Tunevane");
  ClientSize(3855, 2355);

  // A band of colour along the top, and a white panel with the icon and the texts.
  Picture1.Move(0, 0, 3855, 90);
  Picture1.BorderStyle(0);
  Picture1.BackColor(RGB(0x1F, 0x4E, 0x79));
  SSPanel1.Move(120, 210, 3615, 1500);
  SSPanel1.BackColor(vbWhite);
  PIC_Icon.Move(120, 120, 615, 615);
  PIC_Icon.BorderStyle(0);
  PIC_Icon.BackColor(vbWhite);
  shpIcon.Move(60, 60, 495, 495);
  shpIcon.ShapeKind(Shape::vbShapeCircle);
  shpIcon.BorderWidth(2);
  shpIcon.BorderColor(RGB(0x1F, 0x4E, 0x79));
  lblIcon.Caption("~");
  lblIcon.Move(60, 135, 495, 330);
  lblIcon.FontSize(14);
  lblIcon.FontBold(true);
  lblIcon.Alignment(vbCenter);
  lblIcon.BackStyle(0);
  lblIcon.ForeColor(RGB(0x1F, 0x4E, 0x79));

  struct Text {
    Label& label;
    const char* caption;
    float top, height;
  };
  // All five labels share left 855 and width 2640 and differ only in top and height, so one loop
  // sets the common properties. The title and Label5 get their bold fonts afterwards.
  for (const Text& t : {Text{LAB_1, "Tunevane 2", 120, 375},
                        Text{lblPrgmVersion, "Program Version:", 540, 195},
                        Text{lblPartVersion, "Part File Version:", 765, 195},
                        Text{Label5, "Quellmark", 1035, 195},
                        Text{Label4, "Frequency synthesizer programming", 1245, 195}}) {
    t.label.Caption(t.caption);
    t.label.Move(855, t.top, 2640, t.height);
    t.label.BackStyle(0);
    t.label.ForeColor(vbBlack);
  }
  LAB_1.FontSize(14);
  LAB_1.FontBold(true);
  Label5.FontBold(true);

  Command1.Caption("Version Info");
  Command1.Move(120, 1860, 1335, 375);
  OkayButton.Caption("&OK");
  OkayButton.Move(2640, 1860, 1095, 375);

  // Below the initial inner area, so it shows only when the box grows.
  Text1.Move(0, 2400, 3855, 1575);
  Text1.MultiLine(true);
  Text1.ScrollBars(TextBox::vbVertical);
  // The history is for reading.
  Text1.Locked(true);
}

void frmAboutBox::Form_Load() {
  Services& services = Services::Current();
  const ScreenInfo screen = services.Screen();
  // Half the difference between the screen and box sizes puts the centre of the box on the centre
  // of the screen.
  Move((screen.width - Width()) / 2, (screen.height - Height()) / 2);
  const ProgramVersion v = services.Version();
  lblPrgmVersion.Caption("Program Version:   " + std::to_string(v.major) + "." +
                         std::to_string(v.minor) + "." + std::to_string(v.revision));
  // FrmPart creates the main window if it does not exist yet, so this line can bring it into
  // being.
  lblPartVersion.Caption("Part File Version: " + FrmPart().txtINIVersion);
}

void frmAboutBox::Command1_Click() {
  // Growing to kUnfoldedHeight uncovers Text1, which Design placed below the first inner area. The
  // history text is set again on each click.
  Height(kUnfoldedHeight);
  Text1.Text(ReleaseHistory());
}
