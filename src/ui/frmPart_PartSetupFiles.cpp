// Part-setup files on the window: the burst tab's Load and Save buttons and the File menu's
// Restore and Save items ask for a file with the one file dialog, then read or write it.

#include "base/Error.h"
#include "forms/Services.h"
#include "partfiles/PartSetupFile.h"
#include "ui/frmPart.h"

void frmPart::WirePartSetupFilesEvents() {
  // A run plays the list and the part that a load would change.
  cmdLoad.Events().Click = IdleOnly([this](int16_t) { LoadPartSetupCommand("Load BurstCommands"); });
  mnuRestore.Events().Click = IdleOnly([this](int16_t) { LoadPartSetupCommand("Restore Part Setup"); });
  cmdSave.Events().Click = IdleOnly([this](int16_t) { SavePartSetupCommand("Save BurstCommands"); });
  mnuSave.Events().Click = IdleOnly([this](int16_t) { SavePartSetupCommand("Save Part Setup"); });
}

// The dialog keeps the file last chosen in any of the four commands. A save asks with a save
// dialog, so that a new file can be named.
std::optional<std::string> frmPart::ChoosePartSetupFile(const char* title, bool save) {
  objComDialog.Filter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|BurstCommand Files (*.mac)|*.mac";
  objComDialog.FilterIndex = 3;
  objComDialog.CancelError = true;
  objComDialog.DialogTitle = title;
  try {
    if (save)
      objComDialog.ShowSave();
    else
      objComDialog.ShowOpen();
  } catch (const rt::Error&) {
    // Cancelled, or the dialog could not be shown: nothing more happens.
    return std::nullopt;
  }
  return objComDialog.FileName;
}

// A file that fails part-way changes nothing; its error reaches the user, who would otherwise take
// the file for read.
void frmPart::LoadPartSetupCommand(const char* title) {
  if (const std::optional<std::string> file = ChoosePartSetupFile(title, false)) LoadBurstCommands(*file);
}

// A save that fails leaves the old file whole, and the user is told.
void frmPart::SavePartSetupCommand(const char* title) {
  if (const std::optional<std::string> file = ChoosePartSetupFile(title, true)) SaveBurstCommands(*file);
}

void frmPart::LoadBurstCommands(const std::string& sFileName) {
  const PartSetupFileLoad load = LoadPartSetupFile(sFileName);
  if (!load.read)
    forms::MsgBox("This BurstCommand File was built for the " + load.filePart +
                  ". Select the correct device before loading this file.");
}

// The file is replaced whole: what it held before leaves no key behind.
void frmPart::SaveBurstCommands(const std::string& sFileName) { SavePartSetupFile(sFileName); }
