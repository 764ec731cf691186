#pragma once
// Opens a window for every form the engine shows and closes it when the form unloads.

#include <QPointer>
#include <map>

#include "forms/Form.h"
#include "forms/qt/FormWindow.h"

namespace forms::qt {

class QtFormHost : public FormHost {
public:
  QtFormHost();
  ~QtFormHost() override;
  QtFormHost(const QtFormHost&) = delete;
  QtFormHost& operator=(const QtFormHost&) = delete;

  void FormShown(Form& form) override;
  void FormHidden(Form& form) override;
  void FormUnloaded(Form& form) override;

  // The window of a shown form (nullptr when none).
  FormWindow* WindowOf(const Form& form) const;
  // Closes every window without asking its form (shutdown and tests).
  void CloseAll();

private:
  std::map<const Form*, QPointer<FormWindow>> windows_;
};

// The host of a program: a form window closes by hiding when its form unloads (File > Exit too,
// which no close event reports), and the program ends once no window of it is left open.
class ProgramFormHost : public QtFormHost {
public:
  void FormUnloaded(Form& form) override;
  // Whether a window of the program is open.
  static bool WindowOpen();
};

}  // namespace forms::qt
