#pragma once
// Named modes: the register values, crystal frequencies and pin word of the current part, stored
// under a name in its part-definition file and put back from there.

#include <cstdint>
#include <string>
#include <vector>

// Stores the state of gPart() as the next mode of its part-definition file in `appFolder`, named
// `name`: each register's name and value, `oscTexts` as the crystal frequencies (one text per PLL,
// as its crystal box shows it) and the pin word. A mode count of 32767 fails with the overflow
// error, and one that is no number with the type-mismatch error, before any key is written; the
// error's text names the key, its value and the file.
void AddPartMode(const std::string& appFolder, const std::string& name, const std::vector<std::string>& oscTexts);

// Puts mode `index` of the part-definition file in `appFolder` back into gPart(): each register
// named in the mode takes its stored value, the PLLs their crystal frequencies in order and the
// pins the stored pin word; then every display is refreshed. Nothing goes to the device: the
// registers are left changed for the next load. A register name the part lacks (also one the mode
// does not store) fails with the not-found error, a text that is no number with the type-mismatch
// error, each naming the key, its value and the file; the part is then left as it was before the
// restore, and every display shows it so.
void RestorePartMode(const std::string& appFolder, int16_t index);
