// The displays a part set-up refreshes once the part is read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "WindowFixture.h"
#include "partfiles/PartFile.h"
#include "partfiles/PartSetup.h"

namespace {

class PartSetupDisplays : public PartWithWindow {
protected:
  PartSetupDisplays() {
    char pattern[] = "/tmp/tunevane-displays-XXXXXX";
    folder_ = std::string(::mkdtemp(pattern)) + "/";
  }
  ~PartSetupDisplays() override { std::filesystem::remove_all(folder_); }

  void Put(const std::string& partName, const std::string& text) const {
    std::ofstream(PartFileName(folder_, partName), std::ios::binary) << text;
  }

  std::string folder_;
};

TEST_F(PartSetupDisplays, TheSetUpShowsThePortSetUpOfThePartRead) {
  Put("KZXPORT", "[SETUP]\nADDRESS=&H300\nCLOCK=8\nDATA=16\nLE=0\n");
  std::string name = "KZXPORT";
  SetupPart(name, folder_, nullptr, false);
  EXPECT_TRUE(form.optPortAdr(3).Value());
  EXPECT_TRUE(form.txtPortAdr.Enabled());
  EXPECT_EQ(form.txtPortAdr.Text(), "300");
  EXPECT_TRUE(form.optClockBit(3).Value());
  EXPECT_TRUE(form.optDataBit(4).Value());
  EXPECT_TRUE(form.optLEBit(2).Value());  // a zero mask shows the usual latch line
  EXPECT_EQ(part.LEPosition(), 4);
  EXPECT_FALSE(part.Updating());
}

}  // namespace
