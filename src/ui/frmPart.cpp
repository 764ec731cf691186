#include "ui/frmPart.h"

frmPart::frmPart() {
  Events().Load = [this] { Form_Load(); };
  Events().Unload = [this](int16_t& Cancel) { Form_Unload(Cancel); };
  mnuExit.Events().Click = [this](int16_t) { mnuExit_Click(); };
  for (const DeviceMenu& menu : DeviceMenus())
    menu.items->Events().Click = [this, menu](int16_t Index) { DeviceMenu_Click(menu, Index); };
  mnuRecent.Events().Click = [this](int16_t Index) { mnuRecent_Click(Index); };
  mnuSaveDeviceSettings.Events().Click = [this](int16_t) { mnuSaveDeviceSettings_Click(); };
  tabPart.TabClick = [this](int16_t PreviousTab) { tabPart_Click(PreviousTab); };
  mnuAbout.Events().Click = [this](int16_t) { mnuAbout_Click(); };
  mnuQMKWireless.Events().Click = [this](int16_t) { mnuQMKWireless_Click(); };
}
