// The burst list: making, inserting, rewriting and removing burst commands, putting a load line's
// value back into its register, and playing the list once or in a loop until stopped.

#include <algorithm>

#include "base/Conversions.h"
#include "base/Error.h"
#include "forms/Services.h"
#include "model/cBurst.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

std::string cPart::PinStates() {
  std::string text;
  for (const auto& pin : PrgmPins()) text += "; " + pin->ID() + "= " + rt::BoolText(pin->Enabled());
  return text;
}

void cPart::DefineBurstCommand(cBurst& b, const std::string& RegName, int16_t cmd) {
  // Assigning Register builds the pattern, so everything the pattern depends on is set before it.
  b.Command(cmd);
  switch (cmd) {
    case LoadRegisterCommand: {
      b.RegisterName(RegName);
      const auto reg = Registers()[RegName];
      b.Description("Load " + RegName + " = " + reg->RegisterString() + PinStates());
      b.LowByte(reg->LowByte());
      // The register's own name before the pattern is built: the serial-bus address word is the
      // number of the register named exactly so, and the name given may differ in letter case.
      b.RegisterName(reg->ID());
      b.Register(reg->Value());
      b.OutputPinValue(OutputPinValue());
      break;
    }
    case ChangePinStateCommand:
      b.Description("Change Pin State" + PinStates());
      b.Register(0);
      b.OutputPinValue(OutputPinValue());
      break;
    case DelayCommand:
      b.Description("Delay of " + RegName);
      b.Register(rt::ToInt32(RegName));
      break;
    case StartSBICommand:
      b.Description("Start SBI Load Sequence");
      b.RegisterName(RegName);
      b.Register(Registers()[1]->Value());
      break;
    case StopSBICommand:
      b.Description("Stop SBI Load Sequence");
      b.Register(0);
      break;
    default:
      // No other kind is made by the program: such a command shows nothing and plays nothing.
      break;
  }
}

void cPart::AddBurstCommand(const std::string& RegName, int16_t cmd, std::optional<double> bloc) {
  auto b = std::make_shared<cBurst>();
  DefineBurstCommand(*b, RegName, cmd);
  if (!bloc) {
    BurstCmds().Add(b);
    return;
  }
  const int16_t line = rt::ToInt16(*bloc);
  // The collection takes position 0 for "at the end"; here it is a line the list does not have.
  if (line < 1) throw rt::Error(rt::SubscriptOutOfRange);
  BurstCmds().Add(b, "", line);
}

void cPart::ChangeBurstCommand(int16_t l, const std::string& RegName, int16_t cmd) {
  const auto b = BurstCmds()[l];
  DefineBurstCommand(*b, RegName, cmd);
}

void cPart::DeleteBurstCommand(int16_t l) {
  const int32_t count = BurstCmds().Count();
  if (count == 0) return;
  BurstCmds().Remove(l == 0 ? 1 : std::min<int32_t>(l, count));
  UpdateBurstDisplay();
}

void cPart::DeleteBurstCommands() {
  BurstCmds().Clear();
  UpdateBurstDisplay();
}

void cPart::RestoreBurstCommand(int16_t l) {
  // Reports nothing: a line or register that no longer exists changes nothing, and whatever
  // happened the displays are refreshed.
  try {
    const cBurst& b = *BurstCmds()[l];
    if (b.Command() == LoadRegisterCommand) Registers()[b.RegisterName()]->Value(b.Register());
  } catch (const rt::Error&) {
  }
  try {
    UpdateDisplays();
  } catch (const rt::Error&) {
  }
}

void cPart::ShowRunCaption(const std::string& caption) {
  if (window_) window_->cmdRun.Caption(caption);
}

void cPart::RunBurstCommands() {
  if (burstRunning_ || BurstCmds().Count() == 0) return;
  ShowRunCaption("Stop");
  burstRunning_ = true;
  try {
    PlayBurstPasses();
  } catch (...) {
    // However the run ends, it ends idle, so the next Run starts a run again.
    EndBurstRun();
    throw;
  }
  EndBurstRun();
}

void cPart::PlayBurstPasses() {
  while (!stopFlag_) {
    // Lines added during the yield play from the next pass on.
    const int32_t lines = BurstCmds().Count();
    for (int32_t j = 1; j <= lines; ++j) {
      BurstCmds()[j]->Execute();
      if (stopFlag_) return;
    }
    // Without a window nobody can ask for another pass or for a stop: the list plays once.
    if (!window_ || window_->cmdLoop.Caption() == "Single") stopFlag_ = true;
    // The one yield of a pass: Stop, Loop/Single, drawing and automation calls act here.
    forms::DoEvents();
  }
}

void cPart::EndBurstRun() {
  ShowRunCaption("Run");
  burstRunning_ = false;
  stopFlag_ = false;
}

void cPart::StopBurstCommands() {
  if (burstRunning_) stopFlag_ = true;
}
