#pragma once
// The application object an automation client creates: it drives the program through the main
// window's public operations and the part controller, and keeps no state of its own. Clients reach
// its members by name over the bus; here they are plain calls.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class cPart;

// The name clients ask for; both automation programs answer to it, each with its own identifiers.
inline constexpr char kProgID[] = "Tunevane2x.Application";

// The identifiers one automation program publishes.
struct AutomationIdentifiers {
  const char* program;
  const char* typeLibrary;
  const char* classId;
  const char* interfaceId;
};

inline constexpr AutomationIdentifiers kAutomationIdentifiers[] = {
    {"tunevnx", "{23499BB3-B0E0-4E73-9B5C-54122BBF7160}", "{1629F623-7796-4902-A742-B601EE526BBE}",
     "{39DE6E79-0237-4D45-A21D-9BDA8C66685D}"},
    {"tunevnntx", "{FA19DE10-771F-45F8-8194-F4AA58861D1F}", "{7F424405-EF8D-4792-9308-9DA098479696}",
     "{5B3B988B-9AD1-46E7-846E-1B980CAA1146}"},
};

// The identifiers of the program named so; as a constant, a name not listed does not compile.
constexpr const AutomationIdentifiers& IdentifiersOf(std::string_view program) {
  for (const AutomationIdentifiers& ids : kAutomationIdentifiers)
    if (program == ids.program) return ids;
  throw std::invalid_argument("Not an automation program: " + std::string(program));
}

// Frequencies are in MHz, the comparison frequency in kHz. A PLL, field or pin is found by its name
// in the part's collections; a name the part lacks fails with the collection's not-found error.
// Errors pass to the client unhandled; what changed before one stays changed.
class Application {
public:
  // Shows the main window, loading it first, and keeps it from closing until Release.
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The client lets go: the window may close again, and is asked to. Returns whether it closed; a
  // running burst list is stopped instead and keeps it open.
  bool Release();

  std::string GetPDFrequency(const std::string& sPLL);
  // The field's raw bits, -1 for a field without register bits; overflow beyond 32 bits.
  int32_t GetPrgmBits(const std::string& sPrgmBits);
  int32_t GetPrgmBitValue(const std::string& sPrgmBits);
  bool GetPrgmPins(const std::string& sPrgmPins);
  double GetVCOFrequency(const std::string& sPLL);
  double GetOSCinFrequency(const std::string& sPLL);
  void LoadPart();
  // Index counts registers from 0; one outside the registers sends nothing.
  void LoadReg(int16_t Index);
  void Maximize();
  void Minimize();
  cPart& Part();
  // A bare file name is completed with the program's folder, and sName comes back completed.
  void RestoreSetup(std::string& sName);
  // Returns when the run ends: after one pass in Single mode, after a stop in Loop mode.
  void RunBurstMode();
  void StopBurstMode();
  // Sets the part up without sending it; sName comes back as its part-definition file's path.
  void SelectPart(std::string& sName);
  // Makes the tab captioned sTab current: "Bits/Pins" names tab 2, an unknown caption tab 0.
  void SelectTab(const std::string& sTab);
  void SetMode(int16_t Index);
  // The setters refresh the displays and send the changed registers, whatever "AutoReload with
  // Changes" says: that option is the window's own.
  void SetPDFrequency(const std::string& sPLL, double dFreq);
  void SetPrgmBits(const std::string& sPrgmBits, double iValue);
  void SetPrgmBitValue(const std::string& sPrgmBits, double iValue);
  // Sends only the pin word, and only with bUpdate, which also refreshes the displays.
  void SetPrgmPins(const std::string& sPrgmPins, bool bValue, bool bUpdate = true);
  void SetVCOFrequency(const std::string& sPLL, double dFreq);
  void SetOSCinFrequency(const std::string& sPLL, double dFreq);
  void ShowTunevane();
  // The Options menu's check marks; setting one runs none of the menu's own handling.
  bool GetAutoReload();
  void SetAutoReload(bool bValue);
  bool GetSaveSettings();
  void SetSaveSettings(bool bValue);
};
