#pragma once
// Sets the part controller's Updating flag while a display writes controls and clears it when the
// display is done, also when it fails: a flag left set would keep the window's guarded handlers
// deaf to the user until some later refresh happened to clear it.

#include "part/cPart.h"

class UpdatingScope {
public:
  explicit UpdatingScope(cPart& part) : part_(part) { part_.Updating(true); }
  ~UpdatingScope() { part_.Updating(false); }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
  cPart& part_;
};
