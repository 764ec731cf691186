// Events raised synchronously by code writes and user input; option groups; scroll bars; focus.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ErrorOf.h"
#include "forms/Form.h"

using namespace forms;

namespace {
struct EventForm : Form {
  EventForm() : Form("frmEvents") {
    // Members are initialised in declaration order before this body runs, so the frames and both
    // option arrays already exist here.
    for (int16_t i = 0; i < 3; ++i) AddElement(optA, i, &fraA);
    AddElement(optB, 0, &fraB);
    // log builds a handler that records its label followed by the index it is called with; a
    // control outside an array passes -1, which is why the expected entries read "txt.Change-1".
    auto log = [this](const char* what) {
      // `what` points to a string literal, so each handler can keep it after the constructor
      // returns.
      return [this, what](int16_t i) { events.push_back(std::string(what) + std::to_string(i)); };
    };
    txt.Events().Change = log("txt.Change");
    chk.Events().Click = log("chk.Click");
    cmb.Events().Click = log("cmb.Click");
    hsc.Events().Change = log("hsc.Change");
    optA.Events().Click = log("optA.Click");
    optB.Events().Click = log("optB.Click");
    txt.Events().LostFocus = log("txt.LostFocus");
  }
  Frame& fraA = Add<Frame>("fraA", nullptr);
  Frame& fraB = Add<Frame>("fraB", nullptr);
  ControlArray<OptionButton>& optA = AddArray<OptionButton>("optA");
  ControlArray<OptionButton>& optB = AddArray<OptionButton>("optB");
  TextBox& txt = Add<TextBox>("txtValue", nullptr);
  CheckBox& chk = Add<CheckBox>("chkBit", nullptr);
  ComboBox& cmb = Add<ComboBox>("cmbList", nullptr);
  ScrollBar& hsc = Add<ScrollBar>("hscPanel", nullptr, Kind::HScrollBar);
  CommandButton& cmd = Add<CommandButton>("cmdGo", nullptr);
  // Filled by the handlers installed above, in the order the events are raised.
  std::vector<std::string> events;
};
}  // namespace

TEST(Events, CodeWritesRaiseTheirEventsAtOnceAndOnlyOnAChange) {
  EventForm f;
  f.txt.Text("abc");
  // The same text again raises no second txt.Change: only a change of value raises the event.
  f.txt.Text("abc");
  f.chk.Value(CheckBox::vbChecked);
  // Likewise for the check box: one chk.Click for two writes of vbChecked.
  f.chk.Value(CheckBox::vbChecked);
  // AddItem raises nothing; only the ListIndex write below adds cmb.Click.
  f.cmb.AddItem("one");
  f.cmb.AddItem("two");
  f.cmb.ListIndex(1);
  // Raising Max leaves the value inside the range and raises nothing, so only Value(40) appears in
  // the list.
  f.hsc.Max(100);
  f.hsc.Value(40);
  EXPECT_EQ(f.events, (std::vector<std::string>{"txt.Change-1", "chk.Click-1", "cmb.Click-1",
                                                "hsc.Change-1"}));
  // ListIndex 1 selects the second item, and the box's text follows it.
  EXPECT_EQ(f.cmb.Text(), "two");
}

TEST(Events, HandlerSeesTheNewValueWhenItRuns) {
  EventForm f;
  std::string seen;
  // The handler reads the text back inside Change, so the new value must already be stored when
  // the event is raised.
  f.txt.Events().Change = [&](int16_t) { seen = f.txt.Text(); };
  f.txt.Text("10000");
  EXPECT_EQ(seen, "10000");
}

TEST(OptionGroups, OneOptionPerContainerAndClickOnSelectionFromCode) {
  EventForm f;
  // optB(0) is alone in fraB, so selecting it leaves fraA's group untouched.
  f.optB(0).Value(true);
  f.optA(1).Value(true);
  // Selecting optA(2) clears optA(1) in the same frame, and no Click is raised for the cleared
  // one.
  f.optA(2).Value(true);
  EXPECT_FALSE(f.optA(1).Value());
  EXPECT_TRUE(f.optA(2).Value());
  EXPECT_TRUE(f.optB(0).Value());  // another frame, another group
  EXPECT_EQ(f.events, (std::vector<std::string>{"optB.Click0", "optA.Click1", "optA.Click2"}));
  // Moving an option into the other frame puts it in that frame's group.
  f.optA(0).Container(f.fraB);
  // optA(0) now belongs to fraB's group: selecting it clears optB(0), while optA(2) stays selected
  // in fraA.
  f.optA(0).Value(true);
  EXPECT_FALSE(f.optB(0).Value());
  EXPECT_TRUE(f.optA(2).Value());
}

// Copies of a selected element are loaded beside it; a selected option moved into a frame whose
// group has one selected already. Each time the newcomer yields, without a Click, and selecting it
// afterwards clears the rest of its group.
TEST(OptionGroups, AnOptionThatComesInSelectedYieldsToTheOneSelectedThere) {
  EventForm f;
  f.optA(0).Value(true);
  f.optB(0).Value(true);
  // Drops the two Clicks raised above, so the checks below see only what the loads and moves
  // raise.
  f.events.clear();
  for (int16_t i = 3; i < 6; ++i) {
    // Each copy comes in cleared, so fraA still holds a single selection, optA(0).
    OptionButton& copy = f.optA.Load(i);
    EXPECT_FALSE(copy.Value()) << i;
  }
  EXPECT_TRUE(f.optA(0).Value());

  // optA(0) is selected and fraB already holds the selected optB(0): the newcomer is cleared and
  // no Click is raised.
  f.optA(0).Container(f.fraB);
  EXPECT_FALSE(f.optA(0).Value());
  EXPECT_TRUE(f.optB(0).Value());
  EXPECT_TRUE(f.events.empty());

  f.optA(4).Value(true);
  // optA(4), selected inside fraA, is moved in and yields to optB(0) in the same way.
  f.optA(4).Container(f.fraB);
  EXPECT_FALSE(f.optA(4).Value());
  f.optA(5).Container(f.fraB);
  // optA(5) comes in cleared and is selected afterwards; that clears optB(0).
  f.optA(5).Value(true);
  int selected = 0;
  // Every child of fraB is an option here (optB(0) and optA 0, 4 and 5), so the cast holds; each
  // bool adds 0 or 1.
  for (Control* c : f.ChildrenOf(&f.fraB)) selected += static_cast<OptionButton*>(c)->Value();
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(f.optA(5).Value());
}

TEST(OptionGroups, UserClickSelectsAndAlwaysRaisesClick) {
  EventForm f;
  f.optA(0).UserClick();
  // A second user click on the selected option changes nothing, yet it raises Click again.
  f.optA(0).UserClick();
  EXPECT_TRUE(f.optA(0).Value());
  EXPECT_EQ(f.events, (std::vector<std::string>{"optA.Click0", "optA.Click0"}));
  // A disabled option ignores the user's click and stays cleared.
  f.optA(1).Enabled(false);
  f.optA(1).UserClick();
  EXPECT_FALSE(f.optA(1).Value());
}

TEST(CheckBox, UserClickTogglesAndBadValuesFail) {
  EventForm f;
  f.chk.UserClick();
  EXPECT_EQ(f.chk.Value(), CheckBox::vbChecked);
  f.chk.UserClick();
  EXPECT_EQ(f.chk.Value(), CheckBox::vbUnchecked);
  // 3 is not one of the check box's values and fails; the count of 2 below shows the failed write
  // raised no Click.
  EXPECT_EQ(ErrorOf([&] { f.chk.Value(3); }), rt::InvalidPropertyValue);
  EXPECT_EQ(f.events.size(), 2u);
}

TEST(ScrollBar, NewMaximumClampsTheValueAndRaisesChange) {
  EventForm f;
  f.hsc.Max(500);
  f.hsc.Value(400);
  f.events.clear();
  // Lowering Max under the value 400 pulls the value down to 300 and raises the first Change.
  f.hsc.Max(300);
  EXPECT_EQ(f.hsc.Value(), 300);
  f.hsc.Max(1000);  // the value stands inside the new range: no event
  // Raising Min over the value 300 pulls it up to 350 and raises the second Change.
  f.hsc.Min(350);
  EXPECT_EQ(f.hsc.Value(), 350);
  EXPECT_EQ(f.events, (std::vector<std::string>{"hsc.Change-1", "hsc.Change-1"}));
}

TEST(ScrollBar, ValuesOutsideTheRangeFailFromCodeAndAreKeptInsideFromTheUser) {
  EventForm f;
  f.hsc.Max(100);
  // From code, any value outside 0..100 fails instead of being clamped.
  EXPECT_EQ(ErrorOf([&] { f.hsc.Value(101); }), rt::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { f.hsc.Value(-1); }), rt::InvalidPropertyValue);
  // A Max of 40000 is refused as well.
  EXPECT_EQ(ErrorOf([&] { f.hsc.Max(40000); }), rt::InvalidPropertyValue);
  // A user scroll past Max is clamped to 100 instead.
  f.hsc.UserScroll(250);
  EXPECT_EQ(f.hsc.Value(), 100);
}

// A layout sets many properties in a row: the error of one names the control, the property and the
// value it refused.
TEST(Events, AnInvalidPropertyValueNamesTheControlThePropertyAndTheValue) {
  EventForm f;
  // Max 100 comes first, so that 101 is refused as a value out of range.
  f.hsc.Max(100);
  const struct {
    std::function<void()> set;
    const char* text;
  } cases[] = {
      {[&] { f.hsc.Max(40000); }, "380: Invalid property value: hscPanel.Max = 40000"},
      {[&] { f.hsc.Value(101); }, "380: Invalid property value: hscPanel.Value = 101"},
      {[&] { f.hsc.LargeChange(-1); }, "380: Invalid property value: hscPanel.LargeChange = -1"},
      {[&] { f.txt.Width(-15.5f); }, "380: Invalid property value: txtValue.Width = -15.5"},
      {[&] { f.chk.Value(3); }, "380: Invalid property value: chkBit.Value = 3"},
      {[&] { f.cmb.ListIndex(2); }, "380: Invalid property value: cmbList.ListIndex = 2"},
      {[&] { f.optA(2).Container(f.txt); }, "380: Invalid property value: optA(2).Container = txtValue"},
  };
  // Each text holds the number 380, the description, the control's name (with its index for an
  // array element), the property and the refused value; a container is named by its control.
  for (const auto& c : cases) EXPECT_EQ(ErrorTextOf(c.set), c.text);
}

TEST(ComboBox, ListIndexAndItems) {
  EventForm f;
  f.cmb.AddItem("b");
  // Index 0 inserts "a" before "b".
  f.cmb.AddItem("a", 0);
  EXPECT_EQ(f.cmb.List(0), "a");
  // An index past the end reads as an empty string instead of failing.
  EXPECT_EQ(f.cmb.List(5), "");
  // With 2 items, index 2 is past the end.
  EXPECT_EQ(ErrorOf([&] { f.cmb.ListIndex(2); }), rt::InvalidPropertyValue);
  // Inserting at 4 of 2 items fails with InvalidCall, not InvalidPropertyValue.
  EXPECT_EQ(ErrorOf([&] { f.cmb.AddItem("x", 4); }), rt::InvalidCall);
  f.cmb.ListIndex(1);
  // Removing the item before the selection shifts the selection from 1 to 0, still on "b".
  f.cmb.RemoveItem(0);
  EXPECT_EQ(f.cmb.ListIndex(), 0);
  EXPECT_EQ(f.cmb.Text(), "b");
  // Clear empties the list and leaves no selection, -1.
  f.cmb.Clear();
  EXPECT_EQ(f.cmb.ListIndex(), -1);
  EXPECT_EQ(f.cmb.ListCount(), 0);
}

TEST(TextBox, SelectionStaysInsideTheText) {
  EventForm f;
  f.txt.Text("1  0  1");
  // In the seven characters "1  0  1", index 3 is the middle digit.
  f.txt.SelStart(3);
  f.txt.SelLength(1);
  EXPECT_EQ(f.txt.SelText(), "0");
  // A start past the end is clamped to the length, 7.
  f.txt.SelStart(99);
  EXPECT_EQ(f.txt.SelStart(), 7);
  // At the end no characters follow, so a length of 5 becomes 0.
  f.txt.SelLength(5);
  EXPECT_EQ(f.txt.SelLength(), 0);
  // A negative start fails instead of being clamped.
  EXPECT_EQ(ErrorOf([&] { f.txt.SelStart(-1); }), rt::InvalidPropertyValue);
  // A user edit sets the text and the cursor, and raises Change as a code write does.
  f.txt.UserEdit("1  1  1", 4);
  EXPECT_EQ(f.txt.SelStart(), 4);
  EXPECT_EQ(f.events.back(), "txt.Change-1");
}

TEST(Keys, HandlersReceiveKeysByReferenceAndCanSwallowThem) {
  EventForm f;
  f.txt.Events().KeyPress = [](int16_t, int16_t& k) {
    // Subtracting 32 turns a lowercase ASCII letter into its capital, and UserKeyPress returns the
    // changed key.
    if (k >= 'a' && k <= 'z') k = static_cast<int16_t>(k - 32);
    // Setting the key to 0 swallows it.
    if (k == '!') k = 0;
  };
  f.txt.Events().KeyDown = [](int16_t, int16_t& code, int16_t shift) {
    // Only code 38 together with Shift is swallowed; without Shift it passes through unchanged, as
    // the last check shows.
    if (code == 38 && shift == vbShiftMask) code = 0;
  };
  EXPECT_EQ(f.txt.UserKeyPress('a'), 'A');
  EXPECT_EQ(f.txt.UserKeyPress('!'), 0);
  EXPECT_EQ(f.txt.UserKeyDown(38, vbShiftMask), 0);
  EXPECT_EQ(f.txt.UserKeyDown(38, 0), 38);
}

TEST(Keys, FormWithKeyPreviewSeesKeysFirst) {
  EventForm f;
  std::vector<std::string> order;
  f.KeyPreview(true);
  f.Events().KeyPress = [&](int16_t& k) {
    order.push_back("form");
    // The form's handler swallows 27, so the button's handler never runs for it: three entries,
    // not four.
    if (k == 27) k = 0;
  };
  f.cmd.Events().KeyPress = [&](int16_t, int16_t&) { order.push_back("cmd"); };
  f.cmd.UserKeyPress('x');
  f.cmd.UserKeyPress(27);
  EXPECT_EQ(order, (std::vector<std::string>{"form", "cmd", "form"}));
}

TEST(Focus, MovingTheFocusRaisesLostFocusOnTheControlThatHadIt) {
  EventForm f;
  f.txt.SetFocus();
  // Setting the focus on the control that already has it raises no LostFocus.
  f.txt.SetFocus();
  // Moving to cmd raises txt's LostFocus, the only entry in the list.
  f.cmd.SetFocus();
  EXPECT_EQ(f.events, (std::vector<std::string>{"txt.LostFocus-1"}));
  EXPECT_EQ(f.ActiveControl(), &f.cmd);
  // A hidden control cannot take the focus: SetFocus fails with InvalidCall.
  f.txt.Visible(false);
  EXPECT_EQ(ErrorOf([&] { f.txt.SetFocus(); }), rt::InvalidCall);
}

TEST(Focus, AnUnloadedControlLosesTheFocusWithoutAnEventAlsoWhenTheRendererMovesIt) {
  Form f("frmFocus");
  auto& boxes = f.AddArray<TextBox>("txtBox");
  f.AddElement(boxes, 0, nullptr);
  auto& cmd = f.Add<CommandButton>("cmdGo", nullptr);
  std::vector<int16_t> lost;
  boxes.Events().LostFocus = [&](int16_t i) { lost.push_back(i); };
  // A window that gives the focus to the next widget when the focused one goes.
  struct FocusMover : FormObserver {
    explicit FocusMover(Control& to) : next(to) {}
    void PropertyChanged(Control&, Prop) override {}
    void ControlLoaded(Control&) override {}
    // Moves the focus to cmd during the unload, while the focused box is still going.
    void ControlUnloading(Control&) override { next.SetFocus(); }
    void FormChanged(Prop) override {}
    Control& next;
  } mover(cmd);
  f.AddObserver(&mover);
  TextBox& loaded = boxes.Load(1);
  // SetFocus needs a visible control, as the previous test shows.
  loaded.Visible(true);
  loaded.SetFocus();
  // Unloading the focused copy raises no LostFocus, even though the observer moves the focus to
  // cmd during the unload.
  boxes.Unload(1);
  // mover is destroyed before f, so it is removed while it still exists.
  f.RemoveObserver(&mover);
  EXPECT_TRUE(lost.empty());
  EXPECT_EQ(f.ActiveControl(), &cmd);
}

// Dropped, the focus leaves its control without LostFocus, and the next control to take it raises
// none either: nothing had it.
TEST(Focus, ADroppedFocusLeavesItsControlWithoutAnEvent) {
  EventForm f;
  f.txt.SetFocus();
  // DropFocus clears the active control without raising txt's LostFocus.
  f.DropFocus();
  EXPECT_EQ(f.ActiveControl(), nullptr);
  EXPECT_FALSE(f.txt.HasFocus());
  // With no control holding the focus, taking it raises nothing.
  f.cmd.SetFocus();
  EXPECT_TRUE(f.events.empty());
  EXPECT_EQ(f.ActiveControl(), &f.cmd);
}

TEST(MouseAndDoubleClick, ReachTheirHandlersWithButtonShiftAndPosition) {
  EventForm f;
  std::string seen;
  f.txt.Events().MouseDown = [&](int16_t, int16_t b, int16_t s, float x, float y) {
    seen = std::to_string(b) + "," + std::to_string(s) + "," + std::to_string(int(x)) + "," +
           std::to_string(int(y));
  };
  int dbl = 0;
  f.txt.Events().DblClick = [&](int16_t) { ++dbl; };
  f.txt.UserMouseDown(vbRightButton, vbCtrlMask, 150, 30);
  f.txt.UserDblClick();
  // The button and the shift mask arrive as 2 and 2; x and y are cast to int before they are
  // printed.
  EXPECT_EQ(seen, "2,2,150,30");
  EXPECT_EQ(dbl, 1);
}

TEST(Timer, TicksOnlyWhileEnabledWithAnInterval) {
  Form f("frmTimer");
  auto& tmr = f.Add<Timer>("tmrA", nullptr);
  int ticks = 0;
  tmr.Events().Timer = [&](int16_t) { ++ticks; };
  tmr.Enabled(false);
  tmr.Interval(100);
  // Disabled, even with an interval of 100: no tick.
  tmr.Tick();
  tmr.Enabled(true);
  // Enabled with an interval: the only counted tick.
  tmr.Tick();
  tmr.Interval(0);
  // An interval of 0 stops the ticks even while enabled.
  tmr.Tick();
  EXPECT_EQ(ticks, 1);
  // An interval of 70000 is refused.
  EXPECT_EQ(ErrorOf([&] { tmr.Interval(70000); }), rt::InvalidPropertyValue);
}

TEST(Spinner, RaisesDownClickAndUpClick) {
  Form f("frmSpin");
  auto& spn = f.AddArray<UpDown>("spnA");
  f.AddElement(spn, 0, nullptr);
  std::string seen;
  spn.Events().UpClick = [&](int16_t i) { seen += "up" + std::to_string(i); };
  spn.Events().DownClick = [&](int16_t i) { seen += "down" + std::to_string(i); };
  // Load(1) returns the new element, whose user click passes index 1 to the handler the array
  // shares.
  spn.Load(1).UserUpClick();
  spn(0).UserDownClick();
  EXPECT_EQ(seen, "up1down0");
}

TEST(FormLifetime, CloseRequestCanBeCancelled) {
  EventForm f;
  int loads = 0;
  f.Events().Load = [&] { ++loads; };
  bool refuse = true;
  f.Events().QueryUnload = [&](int16_t& cancel, int16_t mode) {
    cancel = refuse && mode == vbFormControlMenu;
  };
  f.Show();
  // A second Show on a loaded form raises no second Load.
  f.Show();
  EXPECT_EQ(loads, 1);
  // UserClose returns false when QueryUnload cancels, and the form stays loaded.
  EXPECT_FALSE(f.UserClose());
  EXPECT_TRUE(f.Loaded());
  refuse = false;
  // With refuse cleared, the same close goes through and the form is unloaded.
  EXPECT_TRUE(f.UserClose());
  EXPECT_TRUE(f.WasUnloaded());
}

TEST(FormLifetime, ResizeRaisesResizeWithTheNewSize) {
  EventForm f;
  float seen = 0;
  // The handler reads Width, so the new size must be stored before Resize is raised.
  f.Events().Resize = [&] { seen = f.Width(); };
  f.UserResize(9615, 6405);
  EXPECT_FLOAT_EQ(seen, 9615);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 9615 - 120);
}

// Coming onto the screen a form is laid out for its size: Resize is raised after Load, once, and
// again only when the form comes back after being hidden.
TEST(FormLifetime, AFormComingOntoTheScreenRaisesResize) {
  EventForm f;
  std::vector<std::string> seen;
  f.Events().Load = [&] { seen.push_back("Load"); };
  f.Events().Resize = [&] { seen.push_back("Resize"); };
  f.Show();
  // Already on screen: the second Show raises neither Load nor Resize.
  f.Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"Load", "Resize"}));
  f.Hide();
  // Shown again after Hide: Resize again, but no second Load.
  f.Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"Load", "Resize", "Resize"}));
}

TEST(Container, ControlMovedIntoAnotherFrameKeepsItsNumbersThere) {
  EventForm f;
  f.optA(2).Move(60, 240, 500, 195);
  // Left and Top keep their values in the new frame after the move.
  f.optA(2).Container(f.fraB);
  EXPECT_EQ(f.optA(2).Container(), &f.fraB);
  EXPECT_FLOAT_EQ(f.optA(2).Left(), 60);
  EXPECT_FLOAT_EQ(f.optA(2).Top(), 240);
  const auto inB = f.ChildrenOf(&f.fraB);
  EXPECT_NE(std::find(inB.begin(), inB.end(), &f.optA(2)), inB.end());
  // Only frames, picture boxes and the tab strip hold controls, and nothing holds itself.
  EXPECT_EQ(ErrorOf([&] { f.optA(0).Container(f.txt); }), rt::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { f.fraA.Container(f.fraA); }), rt::InvalidPropertyValue);
  // fraB inside fraA is allowed; fraA inside fraB would then make a cycle, and that fails.
  f.fraB.Container(f.fraA);
  EXPECT_EQ(ErrorOf([&] { f.fraA.Container(f.fraB); }), rt::InvalidPropertyValue);
}

TEST(DrawnControls, ShapesAndLinesCheckTheirPenAlike) {
  Form f("frmDrawn");
  // A Shape and a Line both go through DrawnControl, so one loop checks both.
  DrawnControl* drawn[] = {&f.Add<Shape>("shpA", nullptr), &f.Add<Line>("linA", nullptr)};
  for (DrawnControl* d : drawn) {
    d->BorderStyle(DrawnControl::vbBSDot);
    d->BorderWidth(3);
    d->BorderColor(vbRed);
    EXPECT_EQ(d->BorderStyle(), DrawnControl::vbBSDot);
    EXPECT_EQ(d->BorderWidth(), 3);
    EXPECT_EQ(d->BorderColor(), vbRed);
    EXPECT_EQ(ErrorOf([&] { d->BorderStyle(7); }), rt::InvalidPropertyValue);
    // The refused width leaves the earlier 3 in place, as the next check shows.
    EXPECT_EQ(ErrorOf([&] { d->BorderWidth(0); }), rt::InvalidPropertyValue);
    EXPECT_EQ(d->BorderWidth(), 3);
  }
}
