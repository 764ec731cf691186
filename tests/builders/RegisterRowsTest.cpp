#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "WindowFixture.h"
#include "base/Error.h"

namespace {

class RegisterRows : public PartWithWindow {
protected:
  RegisterRows() { part.RegisterLength(24); }
  void AddRegisters(int count) {
    for (int r = 0; r < count; ++r) part.AddRegister(Name(r), 0, r, true, "");
  }
  static std::string Name(int r) { return "R" + std::to_string(r); }
};

TEST_F(RegisterRows, TheFirstRegisterTakesTheDesignedRowAndSelectsNoTab) {
  AddRegisters(1);
  EXPECT_EQ(form.tabPart.Tab(), frmPartControls::kFirstPLLTab);
  EXPECT_EQ(form.lblRegName.Count(), 1);
  EXPECT_EQ(form.lblRegName(0).Caption(), "R0");
  EXPECT_EQ(form.txtRegBits(0).Width(), 4395);
  EXPECT_EQ(form.cmbLdBurst.ListCount(), 1);
  EXPECT_EQ(form.cmbLdBurst.List(0), "R0");
  // The row stands on the Registers tab, which is not current: seen there, the button is 45 twips
  // right of the grid, and nothing reaches past the tab.
  form.tabPart.Tab(frmPartControls::kRegistersTab);
  EXPECT_EQ(form.cmdLoadReg(0).Left(), 1710 + 4395 + 45);
  EXPECT_FALSE(form.hscRegisters.Visible());
  EXPECT_FALSE(form.vscRegisters.Visible());
}

TEST_F(RegisterRows, GridWidthFollowsTheRegisterLength) {
  struct Case { int16_t length; float width; int error; } cases[] = {
      {1, 255, 0}, {24, 4395, 0}, {181, 32655, 0}, {182, 0, rt::Overflow},
  };
  for (const auto& c : cases) {
    ResetPart();
    frmPartControls fresh;
    cPart& p = gPart();
    p.Window(&fresh, nullptr);
    p.RegisterLength(c.length);
    EXPECT_EQ(ErrorOf([&] {
                p.AddRegister("A", 0, 0, true, "");
                p.AddRegister("B", 0, 0, true, "");
              }),
              c.error)
        << c.length;
    if (c.error) continue;
    EXPECT_EQ(fresh.txtRegBits(1).Width(), c.width) << c.length;
    EXPECT_EQ(fresh.cmdLoadReg(1).Left(), fresh.txtRegBits(1).Left() + c.width + 45) << c.length;
  }
}

TEST_F(RegisterRows, TheFirstColumnStandsRowsApartAndGoesOnBelowTheScrollBar) {
  AddRegisters(35);
  EXPECT_EQ(form.tabPart.Tab(), frmPartControls::kRegistersTab);
  for (int16_t i = 0; i < 35; ++i) {
    for (const forms::ArrayBase* row : {static_cast<const forms::ArrayBase*>(&form.lblRegName),
                                        static_cast<const forms::ArrayBase*>(&form.txtRegBits),
                                        static_cast<const forms::ArrayBase*>(&form.cmdLoadReg)}) {
      EXPECT_EQ(row->Element(i).Top(), row->Element(0).Top() + 240.0f * i) << row->Name() << i;
      EXPECT_EQ(row->Element(i).Left(), row->Element(0).Left()) << row->Name() << i;
      EXPECT_TRUE(row->Element(i).Visible()) << row->Name() << i;
    }
    EXPECT_EQ(form.lblRegName(i).Caption(), Name(i));
    EXPECT_EQ(form.cmbLdBurst.List(i), Name(i));
  }
  // Row 34's button (Top 910 + 34 x 240) reaches past the 6015-twip tab: the vertical bar moves
  // 255 inside the tab's right edge and ranges to the button's bottom.
  EXPECT_TRUE(form.vscRegisters.Visible());
  EXPECT_EQ(form.vscRegisters.Left(), 10755 - 255);
  EXPECT_EQ(form.vscRegisters.Max(), 9070 + 255 + 120 - 6015 + 250);
  EXPECT_EQ(form.vscRegisters.LargeChange(), 1140);
  EXPECT_EQ(form.vscRegisters.Tag(), "0");
  EXPECT_FALSE(form.hscRegisters.Visible());
  EXPECT_EQ(form.lblOnes.Count(), 1);
}

TEST_F(RegisterRows, RowThirtyFiveOpensTheSecondColumnWithItsHeaders) {
  AddRegisters(37);
  const float columnLeft = 6150 + 615 + 300;  // right of row 0's button
  EXPECT_EQ(form.lblRegName(35).Top(), form.lblRegName(0).Top());
  EXPECT_EQ(form.lblRegName(35).Left(), columnLeft);
  EXPECT_EQ(form.txtRegBits(35).Top(), form.txtRegBits(0).Top());
  EXPECT_EQ(form.txtRegBits(35).Left(), columnLeft + 1395 + 240);
  EXPECT_EQ(form.cmdLoadReg(35).Top(), form.cmdLoadReg(0).Top());
  EXPECT_EQ(form.cmdLoadReg(35).Left(), columnLeft + 1395 + 240 + 4395 + 45);
  ASSERT_EQ(form.lblOnes.Count(), 2);
  ASSERT_EQ(form.lblTens.Count(), 2);
  for (forms::ControlArray<forms::Label>* header : {&form.lblOnes, &form.lblTens}) {
    EXPECT_TRUE((*header)(1).Visible());
    // As far right of the column's grids as the first column's headers (1750) of theirs (1710).
    EXPECT_EQ((*header)(1).Left(), form.txtRegBits(35).Left() + 1750 - 1710);
    EXPECT_EQ((*header)(1).Top(), (*header)(0).Top());
    EXPECT_EQ((*header)(1).Caption(), (*header)(0).Caption());
  }
  // The next rows follow 240 below in the second column.
  EXPECT_EQ(form.lblRegName(36).Top(), form.lblRegName(0).Top() + 240);
  EXPECT_EQ(form.lblRegName(36).Left(), columnLeft);
  // The second column's buttons reach past the tab's right edge.
  const int right = 13140 + 615 + 120;
  EXPECT_TRUE(form.hscRegisters.Visible());
  EXPECT_EQ(form.hscRegisters.Max(), right - 10755 + 250);
  EXPECT_EQ(form.hscRegisters.LargeChange(), 10755);
  EXPECT_EQ(form.hscRegisters.Tag(), "0");
}

TEST_F(RegisterRows, ATallTabOpensTheSecondColumnAtTheFirstRowThatDoesNotFit) {
  form.tabPart.Tab(frmPartControls::kRegistersTab);
  form.hscRegisters.Top(20000);
  AddRegisters(79);
  // Row 77 still fits under row 76 (Top 960 + 76 x 240 + 2 x 195 + 240 <= 20000); row 78 does not.
  EXPECT_EQ(form.lblRegName(77).Left(), form.lblRegName(0).Left());
  EXPECT_EQ(form.lblRegName(77).Top(), 960 + 77 * 240);
  EXPECT_EQ(form.lblRegName(78).Top(), 960);
  EXPECT_EQ(form.lblRegName(78).Left(), 7065);
  EXPECT_EQ(form.lblOnes.Count(), 2);
}

TEST_F(RegisterRows, AFullSecondColumnGoesOnDownwards) {
  AddRegisters(56);
  // Row 53 fits under row 52; row 54 no longer does and continues the second column below it.
  for (const int16_t i : {int16_t{53}, int16_t{54}, int16_t{55}}) {
    EXPECT_EQ(form.lblRegName(i).Left(), 7065) << i;
    EXPECT_EQ(form.lblRegName(i).Top(), 960 + (i - 35) * 240.0f) << i;
  }
  EXPECT_EQ(form.lblOnes.Count(), 2);
}

TEST_F(RegisterRows, ADuplicateNameMakesNoRow) {
  AddRegisters(2);
  EXPECT_EQ(ErrorOf([&] { part.AddRegister("r1", 0, 0, true, ""); }), rt::DuplicateKey);
  EXPECT_EQ(form.lblRegName.Count(), 2);
  EXPECT_EQ(form.cmbLdBurst.ListCount(), 2);
}

}  // namespace
