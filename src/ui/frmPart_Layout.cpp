// Window layout and tab switching.

#include "ui/frmPart.h"

void frmPart::WireLayoutEvents() {
  tabPart.TabClick = [this](int16_t PreviousTab) { tabPart_Click(PreviousTab); };
}

// The hexadecimal value and its heading belong beside the grid row being edited; away from the
// Registers tab no row is, so both go. This also clears "Hex Value" from its designed place under
// the bit-number headers, which reach past it once a part's register length is set.
void frmPart::tabPart_Click(int16_t /*PreviousTab*/) {
  if (tabPart.Tab() == kRegistersTab) return;
  lblHexDisplay.Visible(false);
  lblHexValue.Visible(false);
}
