/*
 * Builds the text of a part file in memory and writes it, as kName plus ".ini", into a BenchFolder
 * that is created with the object and removed with it. Text() is static, so it can run while
 * folder_ is being initialised, before the object is complete. Folder() is the only way in:
 * benchmarks pass its path to a window and set up kName from there.
 */
#pragma once
// A generated large part in a folder of its own: 64 registers of 32 bits, 256 displayed fields in
// eight groups (per register two check boxes, a counter and a list; its N counter is not shown),
// three PLLs (the first one fractional) and eight pins.

#include <string>

#include "BenchFolder.h"
#include "base/IniFile.h"

class LargePart {
public:
  // The file's stem: the folder holds kName + ".ini", and a window sets the part up by this name.
  static constexpr const char* kName = "KZXLARGE";

  // With the trailing "/".
  const std::string& Folder() const { return folder_.Path(); }

private:
  static std::string Text() {
    using rt::IniKey;
    std::string t = "[SETUP]\nREGISTER_LENGTH=32\nCONTROL_LENGTH=3\n";
    t += "[PINS]\nCOUNT=8\n";
    for (int p = 0; p < 8; ++p)
      t += IniKey("NAME", p) + "=Pin" + std::to_string(p) + "\n" + IniKey("LOCATION", p) + "=" + std::to_string(3 + p) +
           "\n";
    t += "[REGISTERS]\nCOUNT=64\n";
    // For r up to 63 the product stays at most 0x3F3F3F3F, so r = 2 gives 0x02020202 + 0x100000 =
    // 0x02120202, a value within the 32-bit register.
    for (int r = 0; r < 64; ++r)
      t += IniKey("NAME", r) + "=R" + std::to_string(r) + "\n" + IniKey("MASK", r) + "=7\n" + IniKey("VALUE", r) + "=" +
           std::to_string(r * 0x01010101u % 0x7FFFFFF8u + 0x100000u) + "\n";
    // 64 registers times the five fields each, counted by n below.
    t += "[BITS]\nCOUNT=320\n";
    int n = 0;
    for (int r = 0; r < 64; ++r) {
      const std::string reg = "R" + std::to_string(r);
      // r / 8 puts eight consecutive registers in each of the groups 0 to 7.
      const std::string frame = "Group " + std::to_string(r / 8);
      // Bits 3, 4 to 13, 14 to 15, 16 to 30 and 31 do not overlap, so each register's five fields
      // fit in its 32 bits.
      const struct {
        const char* suffix;
        const char* type;
        int pos, len;
        bool display;
      } fields[] = {{"EN", "Bit", 3, 1, true},
                    {"R", "Counter", 4, 10, true},
                    {"MODE", "List", 14, 2, true},
                    {"LOCK", "Bit", 31, 1, true},
                    {"N", "Counter", 16, 15, false}};
      for (const auto& f : fields) {
        t += IniKey("REG", n) + "=" + reg + "\n" + IniKey("NAME", n) + "=" + reg + f.suffix + "\n" + IniKey("POS", n) + "=" +
             std::to_string(f.pos) + "\n" + IniKey("LEN", n) + "=" + std::to_string(f.len) + "\n" + IniKey("DISPLAY", n) +
             (f.display ? "=True\n" : "=False\n") + IniKey("FRAME", n) + "=" + frame + "\n" + IniKey("TYPE", n) + "=" + f.type + "\n";
        // Lists get four named entries. The other fields get 2^len − 1 as their maximum: 1023 for
        // the 10-bit counter and 1 for a bit.
        if (std::string(f.type) == "List")
          t += IniKey("COUNT", n) + "=4\n" + IniKey("VAL", n, 0) + "=Off\n" + IniKey("VAL", n, 1) + "=Low\n" +
               IniKey("VAL", n, 2) + "=Mid\n" + IniKey("VAL", n, 3) + "=High\n";
        else
          t += IniKey("MAXIMUMVALUE", n) + "=" + std::to_string((1 << f.len) - 1) + "\n";
        ++n;
      }
    }
    t += "[PLLS]\nCOUNT=3\n";
    for (int p = 0; p < 3; ++p) {
      const std::string reg = "R" + std::to_string(p);
      // PLL p counts with register Rp's N and R fields and takes its EN bit as PD. Its oscillator
      // is 10, 15 or 20.
      t += IniKey("NAME", p) + "=PLL" + std::to_string(p) + "\n" + IniKey("N", p) + "=" + reg + "N\n" + IniKey("R", p) + "=" + reg +
           "R\n" + IniKey("PD", p) + "=" + reg + "EN\n" + IniKey("OSCIN", p) + "=" + std::to_string(10 + 5 * p) + "\n";
    }
    // These keys still fall in [PLLS], giving the first PLL a fraction from the N counters of R10
    // and R11.
    t += "FRACTNUM00=R10N\nFRACTDEN00=R11N\n";
    return t;
  }

  BenchFolder folder_{{{std::string(kName) + ".ini", Text()}}};
};
