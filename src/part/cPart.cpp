#include "part/cPart.h"

#include <algorithm>

#include "base/Error.h"
#include "design/frmPartControls.h"
#include "part/RegisterGrid.h"
#include "port/ParallelPort.h"

namespace {
std::unique_ptr<cPart>& Instance() {
  static std::unique_ptr<cPart> instance;
  return instance;
}

// `itemKind` names the collection's items in its not-found error.
template <typename C>
C& CreatedOnFirstUse(std::shared_ptr<C>& c, const char* itemKind) {
  if (!c) c = std::make_shared<C>(itemKind);
  return *c;
}
}  // namespace

cPart& gPart() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<cPart>();
  return *instance;
}

void ResetPart() { Instance().reset(); }

void DetachPartWindow(const frmPartControls& controls) {
  const auto& instance = Instance();
  if (instance && instance->Window() == &controls) instance->Window(nullptr, nullptr);
}

cPart::~cPart() = default;

cPart::Registers_t& cPart::Registers() { return CreatedOnFirstUse(registers_, "register"); }
cPart::PLLs_t& cPart::PLLs() { return CreatedOnFirstUse(plls_, "PLL"); }
cPart::PrgmBits_t& cPart::PrgmBits() { return CreatedOnFirstUse(prgmBits_, "field"); }
cPart::PrgmPins_t& cPart::PrgmPins() { return CreatedOnFirstUse(prgmPins_, "pin"); }
cPart::BurstCmds_t& cPart::BurstCmds() { return CreatedOnFirstUse(burstCmds_, "burst command"); }
cPart::MacroCmds_t& cPart::MacroCmds() { return CreatedOnFirstUse(macroCmds_, "macro command"); }

int16_t cPart::ValidPortAddress(int16_t pa) {
  const auto address = static_cast<uint16_t>(pa);
  if (address < port::kLowestPortAddress)
    throw rt::Error(rt::InvalidPropertyValue,
                    "The port address " + port::AddressText(address) + " is refused: " + port::BoardAddressReason());
  return pa;
}

void cPart::SizeLoadPattern(int32_t upper) {
  // The size is computed in 16-bit arithmetic; the value that asked for it stays stored.
  if (upper > INT16_MAX) throw rt::Error(rt::Overflow);
  if (upper < 0) throw rt::Error(rt::SubscriptOutOfRange);
  loadPattern_.assign(static_cast<size_t>(upper) + 1, 0);
}

void cPart::SBIEnable(bool b) {
  sbiEnable_ = b;
  if (b) SizeLoadPattern(WordUpperStep());
}

void cPart::RegisterLength(int16_t v) {
  registerLength_ = v;
  const grid::Headers headers = grid::HeadersFor(v);
  bitHeaderOnes_ = headers.ones;
  bitHeaderTens_ = headers.tens;
  ShowBitHeaders();
  SizeLoadPattern(WordUpperStep());
}

void cPart::Window(frmPartControls* controls, PartWindow* code) {
  window_ = controls;
  windowCode_ = code;
}

// Our choice for a part set up while the grid shows the least significant bit on the left: the
// headers follow the bit-order button as the rows do, so each stays over its cell.
void cPart::ShowBitHeaders() {
  if (!window_) return;
  const bool msbLeft = window_->cmdBitOrder.Caption() == grid::kMsbFirst;
  const auto inOrder = [msbLeft](std::string caption) {
    if (!msbLeft) std::reverse(caption.begin(), caption.end());
    return caption;
  };
  window_->lblOnes(0).Caption(inOrder(bitHeaderOnes_));
  window_->lblTens(0).Caption(inOrder(bitHeaderTens_));
}

void cPart::TrimPLLTabs() {
  const int32_t plls = PLLs().Count();
  // A part of four or more PLLs left more tabs than the builders expect: cut it back too, so the
  // next part's first PLL gets tab 4 again.
  if (plls > 3)
    window_->CutTabs(frmPartControls::kFirstPLLTab + 1);
  else
    window_->CutPLLTabs(plls);
}

void cPart::ClearPLL() {
  if (windowCode_) windowCode_->ClearForm();
  if (window_) TrimPLLTabs();
  lines_ = 0;
  loadPattern_.clear();
  PrgmBits().Clear();
  PrgmPins().Clear();
  Registers().Clear();
  PLLs().Clear();
  BurstCmds().Clear();
  MacroCmds().Clear();
  ID("");
  // Shows the empty part; the port display stays as it was, for no part is set up.
  UpdateDisplays();
}
