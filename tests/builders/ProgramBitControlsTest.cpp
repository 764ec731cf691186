/*
 * Checks how AddProgramBit, AddCounter and AddList place field controls into group frames on the
 * bits-and-pins tab. The designed frame 0 is captioned "Program Bits" until the first group claims
 * it. Each later group gets a frame loaded under the previous one, or heading a new frame column
 * if it does not fit. A frame's Tag holds its layout cursor, X * 65536 + Y, where the next control
 * goes. Frames grow and open columns as controls fill them, and the pins frame and a scroll bar
 * follow the frames' right edge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorOf.h"
#include "WindowFixture.h"
#include "base/Error.h"
#include "model/cPrgmBits.h"

namespace {

class ProgramBitControls : public PartWithWindow {
protected:
  // Each helper adds a field to register "R" at bit 0: Bit a shown 1-bit field, Counter a shown
  // 4-bit field.
  void Bit(const std::string& name, const std::optional<std::string>& group) {
    part.AddProgramBit(name, "R", 0, 1, true, group);
  }
  void Counter(const std::string& name, const std::optional<std::string>& group) {
    part.AddCounter(name, "R", 0, 4, true, group);
  }
  // List adds a hidden 2-bit field, fills its string array, and only then builds the list control
  // with AddList.
  void List(const std::string& name, const std::optional<std::string>& group, std::vector<std::string> entries) {
    part.AddProgramBit(name, "R", 0, 2, false);
    part.PrgmBits()[name]->SetStringArray(entries);
    part.AddList(name, group);
  }
  // The layout cursor of a group frame as (X, Y).
  std::pair<int, int> Cursor(int16_t frame) const {
    // For example, the Tag "3932655" is 60 * 65536 + 495 and gives (60, 495).
    const int tag = std::stoi(form.fraPrgmBits(frame).Tag());
    return {tag / 65536, tag % 65536};
  }
};

TEST_F(ProgramBitControls, AHiddenFieldGetsNoControlAndSelectsNoTab) {
  // Hidden fields claim no frame, so frame 0 keeps its caption, its Tag "0", and the current tab.
  part.AddProgramBit("B", "R", 0, 1, false, std::string("A"));
  part.AddCounter("C", "R", 0, 4, false, std::string("A"));
  EXPECT_EQ(form.tabPart.Tab(), frmPartControls::kFirstPLLTab);
  EXPECT_FALSE(form.chkPrgmBit(0).Visible());
  EXPECT_FALSE(form.lblCntr(0).Visible());
  EXPECT_EQ(form.fraPrgmBits(0).Caption(), "Program Bits");
  EXPECT_EQ(form.fraPrgmBits(0).Tag(), "0");
}

TEST_F(ProgramBitControls, TheFirstGroupClaimsFrameZeroAndALaterGroupGetsANewFrameBelowIt) {
  Bit("B0", "A");
  EXPECT_EQ(form.tabPart.Tab(), frmPartControls::kBitsPinsTab);
  EXPECT_EQ(form.fraPrgmBits(0).Caption(), "A");
  EXPECT_EQ(form.chkPrgmBit(0).Caption(), "B0");
  EXPECT_TRUE(form.chkPrgmBit(0).Visible());
  EXPECT_EQ(form.chkPrgmBit(0).Left(), 60);
  EXPECT_EQ(form.chkPrgmBit(0).Top(), 240);
  // One check box at Y 240 moves the cursor 255 down, to 495.
  EXPECT_EQ(Cursor(0), std::make_pair(60, 495));

  Bit("B1", "B");
  ASSERT_EQ(form.fraPrgmBits.Count(), 2);
  const forms::Frame& b = form.fraPrgmBits(1);
  EXPECT_EQ(b.Caption(), "B");
  EXPECT_TRUE(b.Visible());
  // A new frame starts 2110 wide and 800 high, 120 below frame 0.
  EXPECT_EQ(b.Width(), 2110);
  EXPECT_EQ(b.Height(), 800);
  EXPECT_EQ(b.Left(), form.fraPrgmBits(0).Left());
  EXPECT_EQ(b.Top(), form.fraPrgmBits(0).Top() + form.fraPrgmBits(0).Height() + 120);
  EXPECT_EQ(form.chkPrgmBit(1).Container(), &b);
  EXPECT_EQ(form.chkPrgmBit(1).Top(), 240);
}

TEST_F(ProgramBitControls, UngroupedFieldsShowUnderTheGroupThatLaterClaimsFrameZero) {
  Bit("Loose", std::nullopt);
  EXPECT_EQ(form.fraPrgmBits(0).Caption(), "Program Bits");
  EXPECT_EQ(form.chkPrgmBit(0).Caption(), "Loose");
  Bit("Grouped", "G");
  // The later group renames frame 0 instead of loading a frame, and its bit follows the loose one
  // at Y 495.
  EXPECT_EQ(form.fraPrgmBits.Count(), 1);
  EXPECT_EQ(form.fraPrgmBits(0).Caption(), "G");
  EXPECT_EQ(form.chkPrgmBit(1).Container(), &form.fraPrgmBits(0));
  EXPECT_EQ(form.chkPrgmBit(1).Top(), 495);
}

TEST_F(ProgramBitControls, AGroupNamedLikeTheUnclaimedFrameStartsAtItsCorner) {
  // Frame 0 already bears this caption, so the bit takes a new check box at the frame's Tag "0",
  // cursor (0, 0). The designed check box stays hidden.
  Bit("B", "Program Bits");
  EXPECT_FALSE(form.chkPrgmBit(0).Visible());
  ASSERT_EQ(form.chkPrgmBit.Count(), 2);
  EXPECT_EQ(form.chkPrgmBit(1).Left(), 0);
  EXPECT_EQ(form.chkPrgmBit(1).Top(), 0);
  EXPECT_TRUE(form.chkPrgmBit(1).Visible());
}

TEST_F(ProgramBitControls, ABitInANewFrameLeavesTheCheckBoxTemplateHidden) {
  // The counter claims frame 0 for group A, so check box 0 is never used and B's check box is
  // loaded as element 1 in frame 1.
  Counter("C", "A");
  Bit("B", "B");
  EXPECT_FALSE(form.chkPrgmBit(0).Visible());
  ASSERT_EQ(form.chkPrgmBit.Count(), 2);
  EXPECT_EQ(form.chkPrgmBit(1).Container(), &form.fraPrgmBits(1));
  EXPECT_EQ(form.chkPrgmBit(1).Caption(), "B");
}

TEST_F(ProgramBitControls, OfTwoFramesWithOneCaptionTheLaterReceives) {
  Bit("B0", "A");
  Bit("B1", "B");
  // Renaming frame 1 to "A" gives two frames with that caption. B2 goes to frame 1 at its cursor,
  // 495.
  form.fraPrgmBits(1).Caption("A");
  Bit("B2", "A");
  EXPECT_EQ(form.chkPrgmBit(2).Container(), &form.fraPrgmBits(1));
  EXPECT_EQ(form.chkPrgmBit(2).Top(), 495);
}

TEST_F(ProgramBitControls, ANewFrameStacksItsCheckBoxesAndGrows) {
  Bit("B0", "A");
  for (const char* name : {"X", "Y", "Z"}) Bit(name, "B");
  // Check boxes stand 255 apart from 240, so three of them carry the cursor, and the frame height,
  // to 1005.
  const float tops[] = {240, 495, 750};
  for (int16_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(form.chkPrgmBit(i).Left(), 60) << i;
    EXPECT_EQ(form.chkPrgmBit(i).Top(), tops[i - 1]) << i;
  }
  EXPECT_EQ(form.fraPrgmBits(1).Height(), 1005);
  EXPECT_EQ(Cursor(1), std::make_pair(60, 1005));
}

TEST_F(ProgramBitControls, ACounterOrListFirstInANewFrameTakesElementZeroThere) {
  // Counters use a label, a text box and a spinner; lists use a label and a combo box. The first
  // such field in a new frame reuses element 0 of each array.
  struct Case { bool list; forms::ArrayBase& label; forms::ArrayBase& value; } cases[] = {
      {false, form.lblCntr, form.txtCntrVal}, {true, form.lblCmbBits, form.cmbBits},
  };
  for (const auto& c : cases) {
    ResetPart();
    frmPartControls fresh;
    cPart& p = gPart();
    p.Window(&fresh, nullptr);
    p.AddProgramBit("B0", "R", 0, 1, true, std::string("A"));
    if (c.list) {
      p.AddProgramBit("F", "R", 0, 2, false);
      p.AddList("F", std::string("B"));
    } else {
      p.AddCounter("F", "R", 0, 2, true, std::string("B"));
    }
    // Arrays are looked up by name on the fresh window, because the case holds references to the
    // fixture's form.
    const forms::ArrayBase& label = fresh.forms::Form::Array(c.label.Name());
    const forms::ArrayBase& value = fresh.forms::Form::Array(c.value.Name());
    ASSERT_EQ(label.Count(), 1) << c.list;
    EXPECT_EQ(label.Element(0).Container(), &fresh.fraPrgmBits(1)) << c.list;
    EXPECT_EQ(label.Element(0).Caption(), "F") << c.list;
    // The label sits at (120, 240) and the value at (60, 495). The cursor ends 435 lower, at 930,
    // which is also the frame height.
    EXPECT_EQ(label.Element(0).Left(), 120) << c.list;
    EXPECT_EQ(label.Element(0).Top(), 240) << c.list;
    EXPECT_EQ(value.Element(0).Left(), 60) << c.list;
    EXPECT_EQ(value.Element(0).Top(), 495) << c.list;
    EXPECT_TRUE(value.Element(0).Visible()) << c.list;
    EXPECT_EQ(fresh.fraPrgmBits(1).Height(), 930) << c.list;
    EXPECT_EQ(fresh.fraPrgmBits(1).Tag(), std::to_string(60 * 65536 + 930)) << c.list;
    if (!c.list) {
      EXPECT_EQ(fresh.spnCntr(0).Left(), 1815);
      EXPECT_EQ(fresh.spnCntr(0).Top(), 495);
      EXPECT_EQ(fresh.txtCntrVal(0).Tag(), "F");
      EXPECT_EQ(fresh.spnCntr(0).Tag(), "F");
    }
  }
}

TEST_F(ProgramBitControls, ALaterCounterOfFrameZerosGroupTakesANewElement) {
  Counter("C0", "B");
  // C0 claims frame 0 for group B, and the ungrouped C1 also goes to frame 0. Element 0 is taken,
  // so each array loads element 1.
  Counter("C1", std::nullopt);
  ASSERT_EQ(form.lblCntr.Count(), 2);
  for (forms::ArrayBase* a : std::vector<forms::ArrayBase*>{&form.lblCntr, &form.txtCntrVal, &form.spnCntr}) {
    EXPECT_EQ(a->Count(), 2) << a->Name();
    EXPECT_EQ(a->Element(1).Container(), &form.fraPrgmBits(0)) << a->Name();
    EXPECT_TRUE(a->Element(1).Visible()) << a->Name();
  }
  EXPECT_EQ(form.lblCntr(1).Top(), 930);
  EXPECT_EQ(form.txtCntrVal(1).Top(), 930 + 195 + 60);
}

TEST_F(ProgramBitControls, AListHoldsItsEntriesAtTheirRawValues) {
  // An empty entry list still yields one empty item.
  struct Case { std::vector<std::string> entries; std::vector<std::string> items; } cases[] = {
      {{"Off", "Slow", "Fast"}, {"Off", "Slow", "Fast"}},
      {{}, {""}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "L" + std::to_string(n++);
    List(name, "A", c.entries);
    // UBound picks the list control just added.
    const forms::ComboBox& list = form.cmbBits(form.cmbBits.UBound());
    ASSERT_EQ(list.ListCount(), static_cast<int16_t>(c.items.size())) << name;
    for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(list.List(static_cast<int16_t>(i)), c.items[i]) << name;
    EXPECT_EQ(form.lblCmbBits(form.lblCmbBits.UBound()).Caption(), name);
  }
}

TEST_F(ProgramBitControls, AListOfAMissingFieldFailsAfterShowingItsControls) {
  // An unknown field fails with rt::InvalidCall only after the label and combo box are shown, and
  // frame 0's cursor reads (60, 240).
  EXPECT_EQ(ErrorOf([&] { part.AddList("Nobody", std::string("A")); }), rt::InvalidCall);
  EXPECT_TRUE(form.lblCmbBits(0).Visible());
  EXPECT_TRUE(form.cmbBits(0).Visible());
  EXPECT_EQ(form.cmbBits(0).ListCount(), 0);
  EXPECT_EQ(form.fraPrgmBits(0).Tag(), std::to_string(60 * 65536 + 240));
}

TEST_F(ProgramBitControls, AFullColumnOpensTheNextOneAndWidensTheFrame) {
  form.Height(6405);
  // Bits stand 255 apart from 240: the 21st would start at Y 5340, past 6405 - 1000 - 315.
  for (int b = 0; b < 21; ++b) Bit("B" + std::to_string(b), "A");
  EXPECT_EQ(form.chkPrgmBit(19).Top(), 240 + 19 * 255);
  EXPECT_EQ(form.chkPrgmBit(19).Left(), 60);
  // The 21st bit starts a second column at X 2400, Y 240, and the frame widens by 2350.
  EXPECT_EQ(form.chkPrgmBit(20).Top(), 240);
  EXPECT_EQ(form.chkPrgmBit(20).Left(), 2400);
  EXPECT_EQ(form.fraPrgmBits(0).Width(), 2115 + 2350);
  // The next control would go below the 21st bit, at (2400, 495).
  EXPECT_EQ(Cursor(0), std::make_pair(2400, 495));
  // A frame wider than 3000 puts the pins frame 4700 right of its Left.
  EXPECT_EQ(form.fraPrgmPins(0).Left(), form.fraPrgmBits(0).Left() + 4700);
}

TEST_F(ProgramBitControls, TheLastFrameGoesUnderItsPredecessorOrStartsAFrameColumn) {
  form.Height(4000);
  Bit("B0", "A");
  Bit("B1", "B");
  Bit("B2", "C");
  const forms::Frame& a = form.fraPrgmBits(0);
  const forms::Frame& b = form.fraPrgmBits(1);
  const forms::Frame& c = form.fraPrgmBits(2);
  // B does not fit under A (600 + 2055 + 800 + 240 > 3000): it heads a new frame column.
  EXPECT_EQ(b.Top(), a.Top());
  EXPECT_EQ(b.Left(), a.Left() + a.Width() + 240);
  // C fits under B.
  EXPECT_EQ(c.Left(), b.Left());
  EXPECT_EQ(c.Top(), b.Top() + b.Height() + 120);
  // The pins frame stands 2350 right of the last frame column.
  EXPECT_EQ(form.fraPrgmPins(0).Left(), c.Left() + 2350);
}

TEST_F(ProgramBitControls, ThePinsFrameBeyondTheTabShowsTheScrollBar) {
  form.tabPart.Tab(frmPartControls::kBitsPinsTab);
  form.fraPrgmBits(0).Left(9000);
  Bit("B0", "A");
  // The pins frame starts at 11350, so its right edge plus margin is 13585, which passes the
  // 10755-wide tab by 2830. That 2830 becomes Max.
  const int right = 2115 + (9000 + 2350) + 120;
  EXPECT_EQ(form.fraPrgmPins(0).Left(), 9000 + 2350);
  EXPECT_TRUE(form.hscPrgmBits.Visible());
  EXPECT_EQ(form.hscPrgmBits.Max(), right - 10755);
  EXPECT_EQ(form.hscPrgmBits.LargeChange(), 10755);
  EXPECT_EQ(form.hscPrgmBits.Tag(), "0");
}

}  // namespace
