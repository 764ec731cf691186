// Setting a part up from arbitrary file contents: a bad file ends the set-up with a run-time error
// and never crashes, hangs or changes the file; a good one leaves the part ready.

#include <cstdlib>
#include <fstream>

#include "FuzzFiles.h"
#include "base/Error.h"
#include "part/cPart.h"
#include "partfiles/PartFile.h"
#include "partfiles/PartSetup.h"

using fuzzfiles::Contents;
using fuzzfiles::RunFolder;

namespace {

// A window that takes everything the set-up shows, so that its steps run too.
class QuietWindow : public PartSetupWindow {
public:
  void ShowPartName(const std::string&) override {}
  void ShowIniVersion(const std::string&) override {}
  void ShowIniDescription(const std::string&) override {}
  void ShowSerialBusButtons() override {}
  void ShowMode(int16_t, const std::string&) override {}
  void ShowBurstEditor() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string partName = "KZXFUZZ";
  const std::string path = PartFileName(RunFolder(), partName);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  ResetPart();
  QuietWindow window;
  std::string name = partName;
  bool failed = false;
  try {
    SetupPart(name, RunFolder(), &window, true);
  } catch (const rt::Error&) {
    failed = true;
  }
  if (gPart().ID() != partName || name != path || gPart().Updating() != failed) std::abort();
  if (Contents(path) != text) std::abort();
  return 0;
}
