// Control arrays: element 0 from the start, hidden copies loaded at the next index, unloading.

#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "forms/Form.h"

using namespace forms;

namespace {
struct ArrayForm : Form {
  ArrayForm() : Form("frmTest") {
    fra = &Add<Frame>("fraGroup", nullptr);
    fra->Move(100, 200, 3000, 2000);
    auto& first = AddElement(lbl, 0, fra);
    first.Move(60, 240, 1200, 195);
    first.Caption("Template");
    first.Tag("t0");
    first.FontBold(true);
    first.Visible(false);
    AddElement(opt, 0, fra).Move(60, 600, 500, 195);
  }
  Frame* fra;
  ControlArray<Label>& lbl = AddArray<Label>("lblItem");
  ControlArray<OptionButton>& opt = AddArray<OptionButton>("optItem");
};
}  // namespace

TEST(ControlArray, LoadedElementIsAHiddenCopyOfElementZeroInItsContainer) {
  ArrayForm f;
  f.lbl(0).Visible(true);
  f.lbl(0).Left(77);
  Label& copy = f.lbl.Load(1);
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.Caption(), "Template");
  EXPECT_EQ(copy.Tag(), "t0");
  EXPECT_TRUE(copy.FontBold());
  EXPECT_FLOAT_EQ(copy.Left(), 77);
  EXPECT_FLOAT_EQ(copy.Top(), 240);
  EXPECT_EQ(copy.Container(), f.fra);
  EXPECT_EQ(copy.Index(), 1);
  EXPECT_EQ(f.lbl.Count(), 2);
  EXPECT_EQ(f.lbl.UBound(), 1);
  // The copy is its own control: changing it leaves element 0 alone.
  copy.Caption("Second");
  EXPECT_EQ(f.lbl(0).Caption(), "Template");
}

TEST(ControlArray, LoadingTwiceOrReachingAMissingElementFails) {
  ArrayForm f;
  f.lbl.Load(1);
  EXPECT_EQ(ErrorOf([&] { f.lbl.Load(1); }), rt::ObjectAlreadyLoaded);
  EXPECT_EQ(ErrorOf([&] { f.lbl.Load(0); }), rt::ObjectAlreadyLoaded);
  EXPECT_EQ(ErrorOf([&] { f.lbl(2); }), rt::ControlArrayElementMissing);
  EXPECT_EQ(ErrorOf([&] { f.Array("fraGroup").Load(1); }), rt::ObjectNotAnArray);
  EXPECT_EQ(ErrorOf([&] { f.Item("lblNothing", 0); }), rt::InvalidCall);
}

TEST(ControlArray, UnloadingRemovesLoadedElementsOnly) {
  ArrayForm f;
  f.lbl.Load(1);
  f.lbl.Load(2);
  f.lbl.Unload(2);
  EXPECT_EQ(f.lbl.Count(), 2);
  EXPECT_EQ(ErrorOf([&] { f.lbl(2); }), rt::ControlArrayElementMissing);
  EXPECT_EQ(ErrorOf([&] { f.lbl.Unload(0); }), rt::CannotUnloadDesignControl);
  f.lbl.Load(2);  // the index is free again
  f.lbl.UnloadLoaded();
  EXPECT_EQ(f.lbl.Count(), 1);
}

TEST(ControlArray, HandlersAreSharedAndReceiveTheIndex) {
  ArrayForm f;
  std::vector<int16_t> clicked;
  f.lbl.Events().Click = [&](int16_t i) { clicked.push_back(i); };
  f.lbl.Load(1).UserClick();
  f.lbl(0).UserClick();
  EXPECT_EQ(clicked, (std::vector<int16_t>{1, 0}));
}

TEST(ControlArray, ControlsAreFoundByNameWithoutRegardToCase) {
  ArrayForm f;
  f.lbl.Load(1);
  EXPECT_EQ(&f.Item("LBLITEM", 1), &f.lbl(1));
  EXPECT_EQ(&f.Item("fragroup"), f.fra);
  EXPECT_TRUE(f.HasControl("OptItem"));
}

TEST(ControlArray, UnloadingAFrameUnloadsTheLoadedControlsInIt) {
  Form f("frmTest");
  auto& frames = f.AddArray<Frame>("fraPin");
  auto& opts = f.AddArray<OptionButton>("optPin");
  f.AddElement(frames, 0, nullptr);
  f.AddElement(opts, 0, &frames(0));
  Frame& second = frames.Load(1);
  opts.Load(1).Container(second);
  frames.Unload(1);
  EXPECT_FALSE(opts.Exists(1));
  // A design-time control inside keeps its loaded frame from going.
  Frame& third = frames.Load(2);
  opts(0).Container(third);
  EXPECT_EQ(ErrorOf([&] { frames.Unload(2); }), rt::CannotUnloadDesignControl);
  EXPECT_TRUE(frames.Exists(2));
  // Also deeper down: a loaded frame in the loaded frame holds the design-time option.
  Frame& inner = frames.Load(3);
  inner.Container(third);
  OptionButton& loadedOption = opts.Load(4);
  loadedOption.Container(third);
  opts(0).Container(inner);
  EXPECT_EQ(ErrorOf([&] { frames.Unload(2); }), rt::CannotUnloadDesignControl);
  EXPECT_TRUE(opts.Exists(4));
  EXPECT_TRUE(frames.Exists(3));
}
