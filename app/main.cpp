// main() of the stand-alone programs tunevn and tunevnnt: one source, linked with the direct or
// the driver port backend.

#include "DesktopProgram.h"

int main(int argc, char** argv) { return RunDesktopProgram(argc, argv); }
