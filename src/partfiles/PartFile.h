#pragma once
// Where a part's definition lives: a file named after the part in the program's folder.

#include <string>

// The path of the part-definition file of `sPartName` in `appFolder` (which ends in "/"): the name
// cut to its first 30 characters, or 29 when the cut ends in "/", followed by ".ini". Nothing else
// in the name changes: letter case stays, and a "/" inside the name leads into a subfolder.
std::string PartFileName(const std::string& appFolder, const std::string& sPartName);
