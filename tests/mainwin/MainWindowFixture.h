#pragma once
// The main window on a fresh part controller, with the program's folder in a temporary folder of
// its own: tests write the settings and part files there and read back what the window wrote.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/IniFile.h"
#include "part/cPart.h"
#include "ui/WindowFixture.h"

class MainWindowFixture : public WindowFixture {
protected:
  MainWindowFixture() {
    ResetPart();
    std::string pattern = (std::filesystem::temp_directory_path() / "tunevane-mainwin-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    services->SetAppPath(folder + "/");
  }
  ~MainWindowFixture() override {
    ResetWindows();
    ResetPart();
    std::filesystem::remove_all(folder);
  }

  std::string Path(const std::string& file) const { return folder + "/" + file; }
  void WriteFile(const std::string& file, const std::string& text) const { std::ofstream(Path(file)) << text; }
  bool Exists(const std::string& file) const { return std::filesystem::exists(Path(file)); }
  std::string ReadFile(const std::string& file) const {
    std::ostringstream text;
    text << std::ifstream(Path(file)).rdbuf();
    return text.str();
  }
  std::string Setting(const std::string& file, const std::string& section, const std::string& key) const {
    return rt::GetPrivateSetting(Path(file), section, key, "<missing>");
  }
  // The window loaded (which reads the settings file) and attached to the part controller.
  frmPart& Loaded() {
    frmPart& f = FrmPart();
    f.Show();
    return f;
  }

  std::string folder;  // without the trailing "/"
};
