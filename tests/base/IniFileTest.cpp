#include "base/IniFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using rt::GetPrivateSetting;
using rt::IniFile;
using rt::SavePrivateSetting;

namespace {

const char* const kSample =
    "; device list\n"
    "[Setup]\n"
    "  Register_Length =  32  \n"
    "EMPTY=\n"
    "BLANKS=   \n"
    "HEX=&H3BC\n"
    "NOTE=a=b ; not a comment\n"
    "QUOTED=\"x y\"\n"
    "just text\n"
    ";COMMENTED=1\n"
    "[ Pins ]\n"
    "COUNT=2\n"
    "count=9\n"
    "[setup]\n"
    "LATER=1\n"
    "[Tail]\r\n"
    "CR=yes\r\n";

TEST(IniFile, ReadsValueOrDefault) {
  const IniFile ini(kSample);
  const struct {
    const char* section;
    const char* key;
    const char* expected;  // "<default>": the default comes back
  } cases[] = {
      {"SETUP", "REGISTER_LENGTH", "32"},      // case-insensitive, trimmed
      {"setup", "register_length", "32"},      //
      {" Setup ", " Register_Length ", "32"},  // asked names are trimmed too
      {"Setup", "EMPTY", ""},                  // an empty value is a value
      {"Setup", "BLANKS", ""},                 //
      {"Setup", "HEX", "&H3BC"},               //
      {"Setup", "NOTE", "a=b ; not a comment"},
      {"Setup", "QUOTED", "\"x y\""},  // quotes are kept
      {"Setup", "just text", "<default>"},
      {"Setup", ";COMMENTED", "<default>"},
      {"Setup", "COMMENTED", "<default>"},
      {"Setup", "COUNT", "<default>"},  // key of another section
      {"Pins", "COUNT", "2"},           // first of two equal keys
      {"Setup", "LATER", "<default>"},  // a repeated section does not count
      {"Missing", "COUNT", "<default>"},
      {"Setup", "", "<default>"},
      {"Tail", "CR", "yes"},  // CRLF line ends
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.Get(c.section, c.key, "<default>"), c.expected) << c.section << " " << c.key;
}

TEST(IniFile, EntriesBeforeTheFirstSectionBelongToNone) {
  const IniFile ini("KEY=1\n[A]\n");
  EXPECT_FALSE(ini.Find("", "KEY"));
  EXPECT_FALSE(ini.Find("A", "KEY"));
}

TEST(IniFile, ReplacingAValueRewritesOnlyItsLine) {
  IniFile ini(kSample);
  ASSERT_TRUE(ini.Set("SETUP", "register_length", "24"));
  std::string expected = kSample;
  expected.replace(expected.find("  Register_Length =  32  "), 25, "Register_Length=24");
  EXPECT_EQ(ini.Text(), expected);
  EXPECT_EQ(ini.Get("Setup", "REGISTER_LENGTH", ""), "24");
}

TEST(IniFile, NewKeyGoesToTheEndOfItsSectionBeforeBlankLines) {
  IniFile ini("[A]\nX=1\n\n[B]\nY=2");
  ASSERT_TRUE(ini.Set("a", "Z", "3"));
  ASSERT_TRUE(ini.Set("B", "W", "4"));
  EXPECT_EQ(ini.Text(), "[A]\nX=1\nZ=3\n\n[B]\nY=2\nW=4\n");
  // Blank lines inside the section stay; only those that end it come after the new key.
  IniFile spaced("\r\n[A]\r\n\r\nX=1\r\n \r\n\r\n");
  ASSERT_TRUE(spaced.Set("A", "Y", "2"));
  ASSERT_TRUE(spaced.Set("A", "X", "3"));
  EXPECT_EQ(spaced.Text(), "\r\n[A]\r\n\r\nX=3\r\nY=2\r\n \r\n\r\n");
}

TEST(IniFile, NewSectionGoesToTheEnd) {
  IniFile ini("[A]\nX=1");  // no line end after the last line
  ASSERT_TRUE(ini.Set("PLLS", "OSCIN00", "12.8"));
  EXPECT_EQ(ini.Text(), "[A]\nX=1\n[PLLS]\nOSCIN00=12.8\n");
  IniFile empty;
  ASSERT_TRUE(empty.Set("S", "K", ""));
  EXPECT_EQ(empty.Text(), "[S]\nK=\n");
  EXPECT_EQ(empty.Get("S", "K", "d"), "");
}

TEST(IniFile, NewLinesFollowCrlfLineEnds) {
  IniFile ini("[A]\r\nX=1\r\n");
  ASSERT_TRUE(ini.Set("A", "X", "2"));
  ASSERT_TRUE(ini.Set("A", "Y", "3"));
  ASSERT_TRUE(ini.Set("B", "Z", "4"));
  EXPECT_EQ(ini.Text(), "[A]\r\nX=2\r\nY=3\r\n[B]\r\nZ=4\r\n");
}

TEST(IniFile, RefusesWhatCouldNotReadBack) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } refused[] = {{"", "K", "v"},     {"S", "", "v"},        {"S", " ", "v"},     {"S", "K", "a\nb"},
                 {"S", "K", "a\rb"}, {"S\nT", "K", "v"},   {"S", "K\n", "v"},   {"S]", "K", "v"},
                 {"S", "K=L", "v"},  {"S", "[K]", "v"},     {"S", ";K", "v"}};
  for (const auto& r : refused) {
    IniFile ini("[S]\nK=old\n");
    EXPECT_FALSE(ini.Set(r.section, r.key, r.value)) << r.section << "|" << r.key << "|" << r.value;
    EXPECT_EQ(ini.Text(), "[S]\nK=old\n");
  }
}

TEST(IniFile, EightBitTextPassesThrough) {
  IniFile ini;
  const std::string value = "\xB5H \xE9\xFF\x01";
  ASSERT_TRUE(ini.Set("\xC4sect", "K\xE9Y", value));
  EXPECT_EQ(IniFile(ini.Text()).Get("\xC4SECT", "K\xE9Y", ""), value);
}

TEST(IniKey, PadsIndexesToTwoDigits) {
  EXPECT_EQ(rt::IniKey("NAME", 0), "NAME00");
  EXPECT_EQ(rt::IniKey("NAME", 7), "NAME07");
  EXPECT_EQ(rt::IniKey("NAME", 42), "NAME42");
  EXPECT_EQ(rt::IniKey("NAME", 100), "NAME100");
  EXPECT_EQ(rt::IniKey("VALUE", 1, 2), "VALUE0102");
  EXPECT_EQ(rt::IniKey("VAL", 100, 12), "VAL10012");
  EXPECT_EQ(rt::IniKey("VAL", 3, 100), "VAL03100");
}

class IniFileOnDisk : public ::testing::Test {
protected:
  IniFileOnDisk() {
    char pattern[] = "/tmp/tunevane-ini-XXXXXX";
    folder_ = ::mkdtemp(pattern);
  }
  ~IniFileOnDisk() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST_F(IniFileOnDisk, MissingFileReadsDefaultsAndStaysMissing) {
  const std::string path = Path("KZX1000.ini");
  EXPECT_EQ(GetPrivateSetting(path, "SETUP", "ADDRESS", "&H378"), "&H378");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileOnDisk, WriteCreatesFileSectionAndKey) {
  const std::string path = Path("KZX1000.ini");
  ASSERT_TRUE(SavePrivateSetting(path, "SETUP", "ADDRESS", "888"));
  ASSERT_TRUE(SavePrivateSetting(path, "PINS", "ENABLED00", "True"));
  ASSERT_TRUE(SavePrivateSetting(path, "setup", "address", "632"));
  EXPECT_EQ(Contents(path), "[SETUP]\nADDRESS=632\n[PINS]\nENABLED00=True\n");
  EXPECT_EQ(GetPrivateSetting(path, "Setup", "Address", ""), "632");
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(IniFileOnDisk, LongValuesReadWhole) {
  const std::string path = Path("long.ini");
  for (size_t length : {254u, 255u, 256u, 300u, 511u, 100000u}) {
    const std::string value(length, 'x');
    ASSERT_TRUE(SavePrivateSetting(path, "S", "K", value));
    EXPECT_EQ(GetPrivateSetting(path, "S", "K", ""), value) << length;
  }
}

TEST_F(IniFileOnDisk, WriteKeepsPermissionsAndFollowsLinks) {
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string link = Path("link.ini");
  fs::create_symlink("part.ini", link);
  ASSERT_TRUE(SavePrivateSetting(link, "S", "K", "2"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(path), "[S]\nK=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniFileOnDisk, FailedWritesReturnFalseAndChangeNothing) {
  EXPECT_FALSE(SavePrivateSetting(Path("no-folder/part.ini"), "S", "K", "v"));
  // A path that cannot be read as a file is not replaced.
  fs::create_directory(Path("folder.ini"));
  EXPECT_FALSE(SavePrivateSetting(Path("folder.ini"), "S", "K", "v"));
  EXPECT_TRUE(fs::is_directory(Path("folder.ini")));
  EXPECT_EQ(GetPrivateSetting(Path("folder.ini"), "S", "K", "dflt"), "dflt");
  // Nor is a pipe, which would block the reader.
  ASSERT_EQ(::mkfifo(Path("pipe.ini").c_str(), 0600), 0);
  EXPECT_EQ(GetPrivateSetting(Path("pipe.ini"), "S", "K", "dflt"), "dflt");
  EXPECT_FALSE(SavePrivateSetting(Path("pipe.ini"), "S", "K", "v"));
  EXPECT_EQ(fs::status(Path("pipe.ini")).type(), fs::file_type::fifo);
  // A value that could not read back is refused before the file is touched.
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  EXPECT_FALSE(SavePrivateSetting(path, "S", "K", "two\nlines"));
  EXPECT_EQ(Contents(path), "[S]\nK=1\n");
  EXPECT_EQ(FilesInFolder(), 3u);
}

TEST_F(IniFileOnDisk, UnreadableFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  EXPECT_FALSE(SavePrivateSetting(path, "S", "OTHER", "2"));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(Contents(path), "[S]\nK=1\n");
}

}  // namespace
