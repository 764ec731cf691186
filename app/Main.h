#pragma once
// Start-up of the stand-alone programs.

// Shows the main window and sets up the first part of the recent list. Reads no command line.
void Main();
