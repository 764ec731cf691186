// The Options menu, the reload timer with its interval box on the Port Setup tab, and Load PLL:
// the ways the window sends every register without a specific edit.

#include <functional>
#include <optional>
#include <string>

#include "base/Conversions.h"
#include "base/Error.h"
#include "part/UpdatingScope.h"
#include "ui/frmPart.h"

namespace {
// The engine's timer counts at most 65535 ms: the box takes whole seconds up to 65.
constexpr int32_t kLongestReloadMs = 65000;
constexpr char kLongestReloadText[] = "65";
constexpr char kShortestReloadText[] = "1";

// The box's text as milliseconds: none when the text is no whole number of seconds or the
// milliseconds leave the 32-bit range.
std::optional<int32_t> ReloadMilliseconds(const std::string& text) {
  try {
    return rt::ToInt32(rt::ToInt32(text) * 1000.0);
  } catch (const rt::Error&) {
    return std::nullopt;
  }
}
}  // namespace

void frmPart::WireOptionsEvents() {
  // The option items and the interval box keep still while the part controller writes controls;
  // the timer and Load PLL load whenever they are asked.
  mnuAutoReload.Events().Click = Guarded([this](int16_t) { mnuAutoReload_Click(); });
  mnuAutoReloadChange.Events().Click = Guarded([this](int16_t) { mnuAutoReloadChange_Click(); });
  txtAutoReload.Events().KeyPress =
      Guarded([this](int16_t, int16_t& KeyAscii) { txtAutoReload_KeyPress(KeyAscii); });
  tmrAutoReload.Events().Timer = [this](int16_t) { tmrAutoReload_Timer(); };
  mnuLoadPLL.Events().Click = std::bind_front(&frmPart::mnuLoadPLL_Click, this);
}

// The check mark mirrors the timer. A started timer loads first one interval later.
void frmPart::mnuAutoReload_Click() {
  UpdatingScope updating(gPart());
  const bool run = !mnuAutoReload.Checked();
  mnuAutoReload.Checked(run);
  tmrAutoReload.Enabled(run);
}

void frmPart::mnuAutoReloadChange_Click() {
  UpdatingScope updating(gPart());
  mnuAutoReloadChange.Checked(!mnuAutoReloadChange.Checked());
}

// Runs unattended: a load that fails stops where it failed, says nothing and is tried again at
// the next tick. A part whose set-up failed is not loaded at all: its registers are not what its
// file says. (No tick comes while a set-up runs or its message is open: it waits for them.)
void frmPart::tmrAutoReload_Timer() {
  if (!PartSetUpComplete) return;
  try {
    gPart().LoadAll();
  } catch (const rt::Error&) {
  }
}

// The user asked for this load: its failure goes to the user.
void frmPart::mnuLoadPLL_Click(int16_t /*Index*/) { gPart().LoadAll(); }

// Enter takes the box's seconds: above 65, or no number, is taken as 65, and 0 as 1. The box
// then shows the seconds the timer really uses, so a refused text (a negative one, which keeps
// the interval as it was) or a fraction (rounded) does not stand there as if it were in force.
// The interval changes whether the timer runs or not; it neither starts nor stops it.
void frmPart::txtAutoReload_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != forms::vbKeyReturn) return;
  UpdatingScope updating(gPart());
  const std::optional<int32_t> asTyped = ReloadMilliseconds(txtAutoReload.Text());
  if (!asTyped || *asTyped > kLongestReloadMs) txtAutoReload.Text(kLongestReloadText);
  if (ReloadMilliseconds(txtAutoReload.Text()) == 0) txtAutoReload.Text(kShortestReloadText);
  const std::optional<int32_t> interval = ReloadMilliseconds(txtAutoReload.Text());
  if (interval && *interval >= 0) tmrAutoReload.Interval(*interval);
  txtAutoReload.Text(std::to_string(tmrAutoReload.Interval() / 1000));
  KeyAscii = 0;
}
