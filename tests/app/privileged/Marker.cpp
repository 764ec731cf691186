// Appends the plugin's name to the file named by TUNEVANE_MARKER as soon as the library is loaded,
// before Qt asks it for anything: loading is what a program with raised privileges must not do.
#include <cstdio>
#include <cstdlib>

namespace {
__attribute__((constructor)) void Loaded() {
  const char* file = std::getenv("TUNEVANE_MARKER");
  if (!file) return;
  if (std::FILE* marker = std::fopen(file, "a")) {
    std::fprintf(marker, "%s\n", TUNEVANE_MARKER_NAME);
    std::fclose(marker);
  }
}
}  // namespace
