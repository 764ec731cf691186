// A real window mirrors the engine: user input on real widgets reaches the engine's handlers,
// and properties written by code reach the widgets.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <new>

#include "base/Error.h"
#include "forms/Form.h"
#include "forms/ScriptedServices.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/Widgets.h"

using namespace forms;
using forms::qt::FormWindow;

namespace {

// A form holding one control of each kind the tests drive, laid out in twips that the tests divide
// by 15 to get pixels. Member initializers run in declaration order before the constructor body,
// so every reference is bound when the body lays the controls out. The two option elements added
// in the body therefore come after cmbMode in the form's order, as the restacking test expects.
struct TestForm : Form {
  TestForm() : Form("frmRoundTrip") {
    Caption("Round trip");
    ClientSize(6000, 4000);
    tab.Move(0, 0, 6000, 4000);
    tab.Tabs(3);
    cmd.Caption("&Go");
    cmd.Move(300, 600, 1200, 375);
    txt.Move(300, 1200, 1500, 315);
    chk.Caption("Bit");
    chk.Move(300, 1800, 1200, 255);
    // Elements 0 and 1 of the array go on the tab strip; AddElement returns the new element, so
    // Move applies to it.
    AddElement(opt, 0, &tab).Move(1800, 1800, 900, 255);
    AddElement(opt, 1, &tab).Move(2800, 1800, 900, 255);
    lbl.Caption("Label");
    lbl.Move(300, 2400, 1200, 255);
    other.Move(300, 1200, 1500, 315);
    // txtOther starts with no container and is put on the second tab (index 1), where the
    // restacking test looks for its widget on page 1.
    PlaceOnTab(other, tab, 1);
    // A 600-twip square, 40 pixels a side at 15 twips per pixel, filled red; the painting test
    // samples its centre.
    shp.Move(3000, 600, 600, 600);
    shp.BackStyle(1);
    shp.BackColor(vbRed);
    // A horizontal line at 3000 twips (200 pixels) from x 3000 to 4500 (200 to 300 pixels), with
    // border width 2; the painting test samples its middle and a point 20 pixels below it.
    line.Ends(3000, 3000, 4500, 3000);
    line.BorderWidth(2);
    cmb.Move(3000, 2400, 1200, 315);
    mnuTop.Caption("&Tools");
    mnuRun.Caption("&Run");
    mnuRun.Shortcut("Ctrl+L");
    mnuSub.Caption("Step");
    mnuStep.Caption("Step up");
    mnuStep.Shortcut("F2");
    mnuCopy.Caption("Set Comparison Frequency");
    // This is the shortcut a focused text box also uses for copying, which the shortcut test
    // relies on.
    mnuCopy.Shortcut("Ctrl+C");
    // A caption that is a lone dash makes this item a separator.
    mnuLine.Caption("-");
    mnuQuit.Caption("&Quit");
    // A caption that is only an underscore, which the frame caption test looks for in pixels.
    fra.Caption("_");
    fra.Move(300, 3000, 1500, 495);
    // Disabled so it ticks only where the timer test turns it on.
    tmr.Enabled(false);
  }
  // Declared first because the controls below pass its address as their container; it is given no
  // container itself.
  TabStrip& tab = Add<TabStrip>("tabMain", nullptr);
  CommandButton& cmd = Add<CommandButton>("cmdGo", &tab);
  TextBox& txt = Add<TextBox>("txtValue", &tab);
  CheckBox& chk = Add<CheckBox>("chkBit", &tab);
  // The array starts empty; its elements are added in the constructor body and later by Load.
  ControlArray<OptionButton>& opt = AddArray<OptionButton>("optBit");
  Label& lbl = Add<Label>("lblName", &tab);
  // No container here; the constructor puts it on tab 1.
  TextBox& other = Add<TextBox>("txtOther", nullptr);
  Shape& shp = Add<Shape>("shpBox", &tab);
  Line& line = Add<Line>("linA", &tab);
  Timer& tmr = Add<Timer>("tmrTick", nullptr);
  Menu& mnuTop = Add<Menu>("mnuTop", nullptr);
  // Menus that pass another menu as parent become its items; mnuStep, under mnuSub, sits one level
  // deeper, and the F2 shortcut still has to reach it.
  Menu& mnuRun = Add<Menu>("mnuRun", &mnuTop);
  Menu& mnuSub = Add<Menu>("mnuSub", &mnuTop);
  Menu& mnuStep = Add<Menu>("mnuStep", &mnuSub);
  Menu& mnuCopy = Add<Menu>("mnuCopy", &mnuTop);
  Menu& mnuLine = Add<Menu>("mnuLine", &mnuTop);
  Menu& mnuQuit = Add<Menu>("mnuQuit", &mnuTop);
  Frame& fra = Add<Frame>("fraPins", &tab);
  ComboBox& cmb = Add<ComboBox>("cmbMode", &tab);
};

// Each test gets its own host and shown form, with scripted services in place of the installed
// ones. The destructor body closes every window and restores the previous services; members are
// then destroyed in reverse order, so the form goes before the host.
class RoundTrip : public ::testing::Test {
protected:
  RoundTrip() {
    // The raw pointer is taken before ownership moves into Install, which hands back the services
    // it replaces so the destructor can put them back.
    auto s = std::make_unique<ScriptedServices>();
    services = s.get();
    previous = Services::Install(std::move(s));
    form.Show();
    // WindowOf finds the window the host opened for the form on Show; tests reach the widgets
    // through it.
    window = host.WindowOf(form);
  }
  ~RoundTrip() override {
    // Windows close while the scripted services are still installed, and only then are the
    // previous ones reinstalled.
    host.CloseAll();
    Services::Install(std::move(previous));
  }
  template <typename W>
  W* Widget(const Control& c) {
    return qobject_cast<W*>(window->WidgetOf(c));
  }
  bool Activate() {
    // Keyboard tests need an active window; qWaitForWindowActive returns false if activation does
    // not arrive in time, and callers assert on that.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
  }

  ScriptedServices* services = nullptr;
  std::unique_ptr<Services> previous;
  qt::QtFormHost host;
  TestForm form;
  FormWindow* window = nullptr;
};

}  // namespace

TEST_F(RoundTrip, ShownFormGetsAWindowWithItsCaptionAndClientSize) {
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Round trip");
  EXPECT_EQ(window->centralWidget()->width(), 400);  // 6000 twips at 15 twips per pixel
  EXPECT_EQ(window->centralWidget()->height(), 267);  // 266.7 pixels
}

TEST_F(RoundTrip, ClickOnARealButtonReachesTheHandler) {
  // The assignment replaces any Click handler; one real press and release must call it exactly
  // once.
  int clicks = 0;
  form.cmd.Events().Click = [&](int16_t) { ++clicks; };
  QTest::mouseClick(Widget<QPushButton>(form.cmd), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RoundTrip, KeysInATextBoxReachKeyDownKeyPressAndChange) {
  // KeyPress upper-cases letters by subtracting 32 ('a' 97 to 'A' 65) and swallows '!' by setting
  // it to 0, so typing "a!b" leaves "AB". Change fires once per accepted character, two in all.
  // KeyDown sees the upper-case letter codes, then 38 for the Up arrow, which changes no text.
  std::vector<int16_t> down;
  int changes = 0;
  form.txt.Events().KeyDown = [&](int16_t, int16_t& code, int16_t) { down.push_back(code); };
  form.txt.Events().KeyPress = [](int16_t, int16_t& k) {
    if (k >= 'a' && k <= 'z') k = static_cast<int16_t>(k - 32);
    if (k == '!') k = 0;
  };
  form.txt.Events().Change = [&](int16_t) { ++changes; };
  auto* edit = Widget<QLineEdit>(form.txt);
  ASSERT_NE(edit, nullptr);
  // Focus and ActiveControl follow only in an active window.
  ASSERT_TRUE(Activate());
  edit->setFocus();
  QTest::keyClicks(edit, "a!b");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(form.txt.Text(), "AB");
  EXPECT_EQ(edit->text(), "AB");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(down, (std::vector<int16_t>{'A', 'B', 38}));  // no key code for "!"
  // Giving the line edit focus made the text box the form's active control.
  EXPECT_EQ(form.ActiveControl(), &form.txt);
}

// A handler that takes every key (KeyCode 0) keeps the box from moving its caret, but the typed
// character still reaches KeyPress and the text.
TEST_F(RoundTrip, AKeyTakenByKeyDownStillTypesItsCharacter) {
  // With "ab" and the caret at 1, a Left arrow that moved the caret would put X at 0, giving
  // "xab". KeyDown zeroing the code keeps the caret at 1, so X goes in as "axb". Only X reaches
  // KeyPress, as a lower-case 'x' since nothing changes it; the arrow brings no KeyPress.
  form.txt.Text("ab");
  form.txt.Events().KeyDown = [](int16_t, int16_t& code, int16_t) { code = 0; };
  std::vector<int16_t> pressed;
  form.txt.Events().KeyPress = [&](int16_t, int16_t& k) { pressed.push_back(k); };
  auto* edit = Widget<QLineEdit>(form.txt);
  ASSERT_NE(edit, nullptr);
  form.txt.SelStart(1);
  QTest::keyClick(edit, Qt::Key_Left);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(form.txt.Text(), "axb");
  EXPECT_EQ(edit->text(), "axb");
  EXPECT_EQ(pressed, std::vector<int16_t>{'x'});
}

// A click in a text box reaches Click with the caret where the press put it; a double click
// reaches DblClick once the word is selected, and its handler has the last word on the selection.
TEST_F(RoundTrip, TextBoxClicksTellTheHandlersTheCaretAndSelection) {
  // In "abc def" the press lands just before 'e': caret 5, nothing selected. The double click
  // selects "def", start 4 and length 3, and the DblClick handler's SelLength(0) leaves no
  // selection with the caret at 4.
  form.txt.Text("abc def");
  std::vector<std::string> seen;
  const auto record = [&](const char* what) {
    seen.push_back(what + std::to_string(form.txt.SelStart()) + "+" + std::to_string(form.txt.SelLength()));
  };
  form.txt.Events().Click = [&](int16_t) { record("click "); };
  form.txt.Events().DblClick = [&](int16_t) {
    record("double ");
    form.txt.SelLength(0);
  };
  auto* edit = Widget<QLineEdit>(form.txt);
  ASSERT_NE(edit, nullptr);
  // The caret rectangle at position 5 gives the x of the gap between 'd' and 'e', and one pixel
  // right of its centre still places the caret at 5. The caret then goes back to 0, so a caret at
  // 5 can only come from the press.
  edit->setCursorPosition(5);
  const QPoint beforeE(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() + 1, edit->height() / 2);
  edit->setCursorPosition(0);
  QTest::mouseClick(edit, Qt::LeftButton, {}, beforeE);
  QTest::mouseDClick(edit, Qt::LeftButton, {}, beforeE);
  // The release that ends the double click is no click.
  EXPECT_EQ(seen, (std::vector<std::string>{"click 5+0", "double 4+3"}));
  EXPECT_EQ(edit->selectedText(), "");
  EXPECT_EQ(edit->cursorPosition(), 4);
}

TEST_F(RoundTrip, MenuShortcutsReachTheMenuHandlers) {
  // Ctrl+L goes to the window, while F2 and Ctrl+C go to whatever has focus, here the text box.
  // Disabling mnuRun then stops Ctrl+L, so the count stays at 3.
  std::vector<std::string> clicked;
  for (Menu* m : {&form.mnuRun, &form.mnuStep, &form.mnuCopy})
    m->Events().Click = [&clicked, m](int16_t) { clicked.push_back(m->Name()); };
  ASSERT_TRUE(Activate());
  Widget<QLineEdit>(form.txt)->setFocus();
  QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  // The menu's Ctrl+C wins over the text box's copy.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clicked, (std::vector<std::string>{"mnuRun", "mnuStep", "mnuCopy"}));
  form.mnuRun.Enabled(false);
  QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(RoundTrip, PropertiesWrittenByCodeReachTheWidgets) {
  // Each write goes through the engine, and the checks read the widgets directly. Left 1500 twips
  // is 100 pixels at 15 twips per pixel.
  form.txt.Text("hello");
  form.lbl.Caption("Changed");
  form.chk.Value(CheckBox::vbChecked);
  form.opt(1).Value(true);
  form.cmd.Left(1500);
  form.cmd.Visible(false);
  form.mnuRun.Checked(true);
  form.mnuRun.Caption("&Run all");
  EXPECT_EQ(Widget<QLineEdit>(form.txt)->text(), "hello");
  EXPECT_EQ(Widget<QLabel>(form.lbl)->text(), "Changed");
  EXPECT_TRUE(Widget<QCheckBox>(form.chk)->isChecked());
  EXPECT_TRUE(Widget<QRadioButton>(form.opt(1))->isChecked());
  EXPECT_EQ(Widget<QPushButton>(form.cmd)->x(), 100);
  EXPECT_FALSE(Widget<QPushButton>(form.cmd)->isVisible());
  // Menu properties land on the QAction the window made for the item.
  QAction* run = window->ActionOf(form.mnuRun);
  EXPECT_TRUE(run->isChecked());
  EXPECT_EQ(run->text(), "&Run all");
}

TEST_F(RoundTrip, EveryWidgetShowsItsOwnControlsFontWhateverItsContainerHas) {
  // The text box keeps its plain font after moving into the bold frame, and the command button
  // keeps it when the tab's size grows to 12. The label, made bold, keeps plain's pixel size after
  // the tab's size changes again: each widget follows only its own control.
  const auto font = [&](const Control& c) { return window->WidgetOf(c)->font(); };
  const QFont plain = font(form.txt);
  form.fra.FontBold(true);
  form.txt.Container(form.fra);  // into a container with another font
  EXPECT_TRUE(font(form.fra).bold());
  EXPECT_EQ(font(form.txt), plain);
  form.tab.FontSize(12);  // the container's own font changes
  EXPECT_GT(font(form.tab).pixelSize(), plain.pixelSize());
  EXPECT_EQ(font(form.cmd), plain);
  form.lbl.FontBold(true);
  form.tab.FontSize(8.25f);
  EXPECT_TRUE(font(form.lbl).bold());
  EXPECT_EQ(font(form.lbl).pixelSize(), plain.pixelSize());
}

TEST_F(RoundTrip, ListsChangedByCodeReachTheComboBox) {
  // AddItem with an index inserts there: Off, High, then Low at 1 gives Off, Low, High, and
  // ListIndex 2 selects High. Renaming item 0 and removing Low moves High to index 1, and the
  // selection moves with it. Removing High, the selected item, leaves no selection (index -1).
  auto* box = Widget<QComboBox>(form.cmb);
  ASSERT_NE(box, nullptr);
  const auto items = [box] {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    return shown;
  };
  form.cmb.AddItem("Off");
  form.cmb.AddItem("High");
  form.cmb.AddItem("Low", 1);
  form.cmb.ListIndex(2);
  EXPECT_EQ(items(), (QStringList{"Off", "Low", "High"}));
  EXPECT_EQ(box->currentText(), "High");
  form.cmb.List(0, "None");
  form.cmb.RemoveItem(1);
  EXPECT_EQ(items(), (QStringList{"None", "High"}));
  EXPECT_EQ(box->currentIndex(), 1);
  form.cmb.RemoveItem(1);
  EXPECT_EQ(items(), QStringList{"None"});
  EXPECT_EQ(box->currentIndex(), -1);
  form.cmb.Clear();
  EXPECT_EQ(box->count(), 0);
}

namespace {
// The items of a combo box, counting how often their texts are read.
class CountedItems : public QStandardItemModel {
public:
  using QStandardItemModel::QStandardItemModel;
  // Counts every display-text read, whoever makes it; data is const, hence the mutable counter.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) ++reads;
    return QStandardItemModel::data(index, role);
  }
  mutable int reads = 0;
};
}  // namespace

// A list that code fills an item at a time gets each item added to its box, without the items the
// box shows already being read again for every one.
TEST_F(RoundTrip, FillingAListAddsEachItemWithoutReadingTheOthersAgain) {
  // The counting model is parented to the box and replaces its model before any item goes in. If
  // each AddItem read every item already shown, 500 items would cost about 125,250 reads (1 + 2 +
  // ... + 500); the bound of 1000 allows roughly two per item. Adding items selects none, so the
  // index stays -1.
  auto* box = Widget<QComboBox>(form.cmb);
  ASSERT_NE(box, nullptr);
  auto* items = new CountedItems(box);
  box->setModel(items);
  constexpr int kItems = 500;
  for (int i = 0; i < kItems; ++i) form.cmb.AddItem(std::to_string(i));
  ASSERT_EQ(box->count(), kItems);
  EXPECT_EQ(box->itemText(kItems - 1), QString::number(kItems - 1));
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_LT(items->reads, 2 * kItems);
}

// A control that the user's input on its own widget unloads keeps that widget while the input is
// handled; the widget goes once the event loop is back.
TEST_F(RoundTrip, AControlUnloadedByInputOnItsWidgetKeepsTheWidgetUntilTheInputIsDone) {
  // The element loaded at index 2 gets its own widget, watched by a QPointer that reads null once
  // the widget is deleted. The widget must still exist right after its own MouseDown handler
  // unloads it, and goes only when the posted deferred deletions are delivered.
  OptionButton& loaded = form.opt.Load(2);
  loaded.Move(1800, 2400, 900, 255);
  loaded.Visible(true);
  const QPointer<QWidget> widget = window->WidgetOf(loaded);
  ASSERT_TRUE(widget);
  bool kept = false;
  // Array events take the element's index first, so the handler unloads the element that was
  // pressed.
  form.opt.Events().MouseDown = [&](int16_t index, int16_t, int16_t, float, float) {
    form.opt.Unload(index);
    kept = !widget.isNull();
  };
  QTest::mousePress(widget, Qt::LeftButton);
  EXPECT_TRUE(kept);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(widget);
}

TEST_F(RoundTrip, TabsSelectedByCodeAndByTheUserMoveTheirControls) {
  auto* strip = static_cast<qt::TabStripWidget*>(window->WidgetOf(form.tab));
  std::vector<int16_t> previousTabs;
  // TabClick receives the tab that was current before the change: selecting tab 1 by code records
  // 0, and the user's click back to tab 0 records 1.
  form.tab.TabClick = [&](int16_t p) { previousTabs.push_back(p); };
  form.other.Container(form.tab);  // now on tab 0, the current one
  form.tab.Tab(1);
  EXPECT_EQ(strip->Bar().currentIndex(), 1);
  // Controls on tabs not shown are moved off to the left; with tab 0 current again, the text box
  // returns to 300 twips, 20 pixels.
  EXPECT_LT(Widget<QLineEdit>(form.txt)->x(), 0);  // off-screen to the left
  // The click lands in the middle of tab 0's rectangle on the real tab bar.
  QTest::mouseClick(&strip->Bar(), Qt::LeftButton, {}, strip->Bar().tabRect(0).center());
  EXPECT_EQ(form.tab.Tab(), 0);
  EXPECT_EQ(Widget<QLineEdit>(form.txt)->x(), 20);
  EXPECT_EQ(previousTabs, (std::vector<int16_t>{0, 1}));
}

TEST_F(RoundTrip, UserClicksOnCheckAndOptionButtonsGoThroughTheEngine) {
  // A click on the box sets the check box checked through the engine and calls Click once. Both
  // option buttons have the tab strip as container, so clicking opt(1) clears opt(0) in the engine
  // and on screen.
  int chkClicks = 0;
  form.chk.Events().Click = [&](int16_t) { ++chkClicks; };
  // On the box itself, which is what takes the click.
  const QPoint box(6, 8);
  QTest::mouseClick(Widget<QCheckBox>(form.chk), Qt::LeftButton, {}, box);
  EXPECT_EQ(form.chk.Value(), CheckBox::vbChecked);
  EXPECT_EQ(chkClicks, 1);
  QTest::mouseClick(Widget<QRadioButton>(form.opt(0)), Qt::LeftButton, {}, box);
  QTest::mouseClick(Widget<QRadioButton>(form.opt(1)), Qt::LeftButton, {}, box);
  EXPECT_FALSE(form.opt(0).Value());
  EXPECT_FALSE(Widget<QRadioButton>(form.opt(0))->isChecked());
  EXPECT_TRUE(Widget<QRadioButton>(form.opt(1))->isChecked());
}

// A selected option moved by code into a frame that has a selected one already yields to it, on
// the screen too: the frame shows one selected option.
TEST_F(RoundTrip, AnOptionMovedSelectedIntoAnotherGroupShowsUnselected) {
  // opt(0) is selected on the tab strip and the new element is selected in the frame, both at once
  // because they sit in different containers. Moving opt(0) into the frame clears it, so the frame
  // keeps one selected option. processEvents lets the window take up the change before the widgets
  // are checked.
  form.opt(0).Value(true);
  OptionButton& inFrame = form.opt.Load(2);
  inFrame.Container(form.fra);
  inFrame.Value(true);
  inFrame.Visible(true);
  ASSERT_TRUE(Widget<QRadioButton>(form.opt(0))->isChecked());
  form.opt(0).Container(form.fra);
  QCoreApplication::processEvents();
  ASSERT_FALSE(form.opt(0).Value());
  EXPECT_FALSE(Widget<QRadioButton>(form.opt(0))->isChecked());
  EXPECT_TRUE(Widget<QRadioButton>(inFrame)->isChecked());
  EXPECT_EQ(Widget<QRadioButton>(form.opt(0))->parentWidget(), Widget<QRadioButton>(inFrame)->parentWidget());
}

TEST_F(RoundTrip, LabelClickAndMouseDownReachTheirHandlers) {
  // A QLabel has no click signal of its own, yet Click and MouseDown both reach the handlers,
  // MouseDown with the left button as vbLeftButton.
  int clicks = 0;
  int16_t button = 0;
  form.lbl.Events().Click = [&](int16_t) { ++clicks; };
  form.lbl.Events().MouseDown = [&](int16_t, int16_t b, int16_t, float, float) { button = b; };
  QTest::mouseClick(Widget<QLabel>(form.lbl), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button, vbLeftButton);
}

TEST_F(RoundTrip, AnErrorFromAHandlerIsShownAndTheProgramGoesOn) {
  // An rt::Error with Overflow must show as run-time error 6, and a std::bad_alloc as error 7, out
  // of memory. Each case clicks twice: both clicks reaching the handler shows the first error did
  // not stop the program, and each error adds one message box. Counting from shownBefore keeps the
  // first case's boxes out of the second case's counts.
  const struct {
    std::function<void()> fail;
    const char* shown;
  } cases[] = {
      {[] { throw rt::Error(rt::Overflow); }, "Run-time error '6':\n\nOverflow"},
      {[] { throw std::bad_alloc(); }, "Run-time error '7':\n\nOut of memory"},
  };
  for (const auto& c : cases) {
    const size_t shownBefore = services->MsgBoxes().size();
    int clicks = 0;
    form.cmd.Events().Click = [&](int16_t) {
      ++clicks;
      c.fail();
    };
    QTest::mouseClick(Widget<QPushButton>(form.cmd), Qt::LeftButton);
    QTest::mouseClick(Widget<QPushButton>(form.cmd), Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << c.shown;
    ASSERT_EQ(services->MsgBoxes().size(), shownBefore + 2) << c.shown;
    EXPECT_EQ(services->MsgBoxes()[shownBefore].prompt, c.shown);
  }
}

TEST_F(RoundTrip, EngineTimerTicksThroughAQtTimer) {
  int ticks = 0;
  // With an interval of 5 the handler must tick at least twice within qWaitFor's time limit; after
  // disabling, 30 ms of event processing must bring no further tick.
  form.tmr.Events().Timer = [&](int16_t) { ++ticks; };
  form.tmr.Interval(5);
  form.tmr.Enabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
  form.tmr.Enabled(false);
  const int stopped = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(RoundTrip, ShapesAndLinesArePainted) {
  // The grab holds only the client area, so twips divide by 15 into pixel coordinates. The
  // square's centre (3300, 900) is pixel (220, 60), the line's middle (3750, 3000) is (250, 200),
  // and the point beside it is 20 pixels lower, off the line.
  const QImage image = window->centralWidget()->grab().toImage();
  const QColor inShape = image.pixelColor(3300 / 15, 900 / 15);
  EXPECT_EQ(inShape, QColor(Qt::red));
  const QColor onLine = image.pixelColor(3750 / 15, 3000 / 15);
  EXPECT_LT(onLine.lightness(), 60);
  const QColor beside = image.pixelColor(3750 / 15, 3300 / 15);
  EXPECT_GT(beside.lightness(), 150);
}

TEST_F(RoundTrip, CloseRequestCancelledByTheFormKeepsTheWindow) {
  // Setting cancel in QueryUnload refuses the close, so the window stays and the form stays
  // loaded. With no handler, the close unloads the form and the host no longer has a window for
  // it.
  form.Events().QueryUnload = [](int16_t& cancel, int16_t) { cancel = 1; };
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(form.Loaded());
  form.Events().QueryUnload = nullptr;
  window->close();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(host.WindowOf(form), nullptr);
}

TEST_F(RoundTrip, UserResizeReachesTheEngineInTwips) {
  // A client area 500 pixels wide gives a ScaleWidth of 7500 twips. Adding 1500 twips to the
  // form's Width by code widens the client area by 100 pixels, to 600.
  float width = 0;
  form.Events().Resize = [&] { width = form.ScaleWidth(); };
  window->resize(500, window->height() + 20);
  EXPECT_FLOAT_EQ(width, 500 * 15);
  form.Width(form.Width() + 1500);  // and back from code
  EXPECT_EQ(window->centralWidget()->width(), 600);
}

TEST_F(RoundTrip, StackingFollowsTheDrawingOrderOnceTheWindowCatchesUp) {
  // Restacking reaches the widgets only after posted events run, hence processEvents. A widget's
  // index among its parent's children is its stacking position, with later indexes in front. The
  // label, a drawn control, stays behind even the command button just sent to the back.
  form.cmd.ZOrder(1);
  form.opt.Load(2).Visible(true);
  QCoreApplication::processEvents();
  const auto place = [&](const Control& c) {
    QWidget* w = window->WidgetOf(c);
    return w->parentWidget()->children().indexOf(w);
  };
  EXPECT_LT(place(form.cmd), place(form.txt));      // sent to the back
  EXPECT_LT(place(form.txt), place(form.opt(2)));   // loaded last: in front
  EXPECT_LT(place(form.lbl), place(form.cmd));      // drawn controls stay under windowed ones
  EXPECT_EQ(window->WidgetOf(form.opt(2))->parentWidget(), window->WidgetOf(form.cmd)->parentWidget());
}

TEST_F(RoundTrip, RestackingPutsEveryControlOfAContainerInItsPlace) {
  // After txt goes to the back, lbl and cmd come to the front, opt(2) is loaded last and shp goes
  // to the back, the drawn group is shp, line, lbl. The windowed group runs txt, chk, fra, cmb,
  // opt(0), opt(1), cmd, opt(2), with the unmoved controls keeping the form's order.
  form.txt.ZOrder(1);
  form.lbl.ZOrder(0);
  form.cmd.ZOrder(0);
  form.opt.Load(2).Visible(true);
  form.shp.ZOrder(1);
  QCoreApplication::processEvents();
  // Drawn controls under the others, each group in drawing order; the tabs over them all. Each
  // tab's controls stand on the tab's page (txtOther on the second tab).
  const std::vector<const Control*> expected{&form.shp, &form.line, &form.lbl,    &form.txt,
                                             &form.chk, &form.fra,  &form.cmb,    &form.opt(0),
                                             &form.opt(1), &form.cmd, &form.opt(2)};
  std::vector<QObject*> widgets;
  for (const Control* c : expected) widgets.push_back(window->WidgetOf(*c));
  // Keeps those of the page's children that are among the given widgets, in the page's own order,
  // so other children do not disturb the comparison.
  const auto stackedOn = [&](const QWidget& page, const std::vector<QObject*>& among) {
    std::vector<QObject*> stacked;
    for (QObject* child : page.children())
      if (std::find(among.begin(), among.end(), child) != among.end()) stacked.push_back(child);
    return stacked;
  };
  auto* strip = static_cast<qt::TabStripWidget*>(window->WidgetOf(form.tab));
  EXPECT_EQ(stackedOn(strip->Page(0), widgets), widgets);
  const std::vector<QObject*> other{window->WidgetOf(form.other)};
  EXPECT_EQ(stackedOn(strip->Page(1), other), other);
  // The tab bar, as the strip's last child, is stacked above the pages.
  EXPECT_EQ(strip->children().back(), &strip->Bar());
}

TEST_F(RoundTrip, MenuItemsCaptionedWithADashAreBareSeparators) {
  // A dash caption makes the action a separator with no text; giving the item a real caption turns
  // that same QAction back into an ordinary item.
  QAction* line = window->ActionOf(form.mnuLine);
  EXPECT_TRUE(line->isSeparator());
  EXPECT_TRUE(line->text().isEmpty());
  EXPECT_FALSE(window->ActionOf(form.mnuQuit)->isSeparator());
  form.mnuLine.Caption("&Undo");  // an item can stop being a separator
  EXPECT_FALSE(line->isSeparator());
  EXPECT_EQ(line->text(), "&Undo");
}

TEST_F(RoundTrip, AFrameCaptionShowsItsUnderscore) {
  // The caption is a lone "_": any dark pixel in the caption's place is the underscore.
  const QImage image = window->WidgetOf(form.fra)->grab().toImage();
  // Rows from the top down to two past the font's line height, and columns 6 to 19, cover the
  // caption's place; a lightness below 100 anywhere there counts as the underscore being drawn.
  const int captionHeight = QFontMetrics(window->WidgetOf(form.fra)->font()).height();
  int darkest = 255;
  for (int y = 0; y < captionHeight + 2; ++y)
    for (int x = 6; x < 20; ++x) darkest = std::min(darkest, image.pixelColor(x, y).lightness());
  EXPECT_LT(darkest, 100);
}
