// The ini reader and writer on arbitrary file contents: nothing crashes, an untouched file reads back
// byte for byte, and a write changes the one key it names and no other.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "base/Conversions.h"
#include "base/IniFile.h"

namespace {

std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view blanks = " \t\r\v\f";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) { return rt::EqualNoCase(Trimmed(a), Trimmed(b)); }

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(24);
  const std::string key = in.ConsumeRandomLengthString(24);
  const std::string value = in.ConsumeRandomLengthString(48);
  const std::string otherSection = in.ConsumeRandomLengthString(24);
  const std::string otherKey = in.ConsumeRandomLengthString(24);
  const std::string text = in.ConsumeRemainingBytesAsString();

  rt::IniFile ini(text);
  Check(ini.Text() == text);
  const std::optional<std::string> other = ini.Find(otherSection, otherKey);
  if (!ini.Set(section, key, value)) {
    Check(ini.Text() == text);
    return 0;
  }
  const rt::IniFile written(ini.Text());
  Check(written.Find(section, key) == std::string(Trimmed(value)));
  if (!SameName(section, otherSection) || !SameName(key, otherKey)) Check(written.Find(otherSection, otherKey) == other);
  return 0;
}
