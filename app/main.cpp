// main() of the stand-alone programs tunevn and tunevnnt: one source, linked with the direct or
// the driver port backend.

#include "DesktopProgram.h"
#include "Privileges.h"

int main(int argc, char** argv) {
  if (!SettlePrivileges(argc, argv)) return 1;
  return RunDesktopProgram(argc, argv);
}
