#pragma once
// The part-setup file: the working state of one part in a file the user names (port set-up, pin
// positions, register values, crystal frequencies, pin word and burst list), read and written
// without a window. Registers are matched by name, pins and PLLs by position.

#include <string>

// Writes the state of gPart() to `path`. The new file is complete before it takes the old one's
// place in one rename: the result is the old file deleted and the new one written, and a failure
// leaves the old file as it was. Fails with the path/file access error when the file cannot be
// written, and with the invalid-call error when a name (a line break in it) cannot stand in the
// file.
void SavePartSetupFile(const std::string& path);

// What reading a part-setup file did.
struct PartSetupFileLoad {
  // False when the file was made for another part: nothing was read or changed.
  bool read = false;
  // The part the file was made for.
  std::string filePart;
};

// Reads the part-setup file `path` into gPart() when the part it names is the current one (letter
// case counts): port set-up, the positions of the part's pins, the values of the part's registers
// by the names the file gives, the crystals of its PLLs and the pin word; then appends the file's
// burst commands and refreshes every display. Nothing goes to the port. A file that is there but
// cannot be read fails with the path/file access error naming it and the reason. A name that names no
// register fails with the not-found error, a value that does not convert with its conversion
// error, each naming the key, its value and the file; the part is then left as it was before the
// load (burst list included) and every display shows it so.
PartSetupFileLoad LoadPartSetupFile(const std::string& path);
