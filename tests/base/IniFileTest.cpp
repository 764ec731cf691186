/*
 * Checks rt::IniFile, which parses INI text, reads values by section and key, and edits the text
 * line by line. It also checks the file functions GetPrivateSetting and SavePrivateSetting along
 * with IniFile::Read and Write. The in-memory tests feed fixed texts and compare Get results, or
 * the whole Text after Set. The IniFileOnDisk fixture gives each disk test its own folder under
 * /tmp. It adds helpers to read, write and count files there, to catch rt::Error as number and
 * text, and to run a step as an unprivileged user when the tests run as root.
 */
#include "base/IniFile.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "UnreadableFiles.h"
#include "base/Error.h"

namespace fs = std::filesystem;
using rt::GetPrivateSetting;
using rt::IniFile;
using rt::SavePrivateSetting;

namespace {

// The sample covers padded keys, empty and blank values, values holding = and ;, quotes, a line
// without =, a commented key, a padded section name, a key repeated in one section, a section
// repeated in another case, and CRLF line ends.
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
  // Every case passes "<default>", so a missing entry is told apart from an empty value.
  for (const auto& c : cases)
    EXPECT_EQ(ini.Get(c.section, c.key, "<default>"), c.expected) << c.section << " " << c.key;
}

// A key above the first header is found neither in the unnamed section nor in the section after
// it.
TEST(IniFile, EntriesBeforeTheFirstSectionBelongToNone) {
  const IniFile ini("KEY=1\n[A]\n");
  EXPECT_FALSE(ini.Find("", "KEY"));
  EXPECT_FALSE(ini.Find("A", "KEY"));
}

TEST(IniFile, ReplacingAValueRewritesOnlyItsLine) {
  IniFile ini(kSample);
  // Only the edited line changes: it becomes Key=Value with the key spelled as in the file, its
  // padding dropped, and every other line stays.
  ASSERT_TRUE(ini.Set("SETUP", "register_length", "24"));
  std::string expected = kSample;
  // 25 is the length of the padded original line.
  expected.replace(expected.find("  Register_Length =  32  "), 25, "Register_Length=24");
  EXPECT_EQ(ini.Text(), expected);
  EXPECT_EQ(ini.Get("Setup", "REGISTER_LENGTH", ""), "24");
}

TEST(IniFile, NewKeyGoesToTheEndOfItsSectionBeforeBlankLines) {
  IniFile ini("[A]\nX=1\n\n[B]\nY=2");
  ASSERT_TRUE(ini.Set("a", "Z", "3"));
  ASSERT_TRUE(ini.Set("B", "W", "4"));
  // Z goes after X=1 but before the blank line that ends A. The last line, which had no line end,
  // gets one when W=4 follows it.
  EXPECT_EQ(ini.Text(), "[A]\nX=1\nZ=3\n\n[B]\nY=2\nW=4\n");
  // Blank lines inside the section stay; only those that end it come after the new key.
  IniFile spaced("\r\n[A]\r\n\r\nX=1\r\n \r\n\r\n");
  ASSERT_TRUE(spaced.Set("A", "Y", "2"));
  ASSERT_TRUE(spaced.Set("A", "X", "3"));
  // The blank line right after [A] stays inside the section, while the trailing lines, one of them
  // a single space, stay after the new Y=2.
  EXPECT_EQ(spaced.Text(), "\r\n[A]\r\n\r\nX=3\r\nY=2\r\n \r\n\r\n");
}

TEST(IniFile, NewSectionGoesToTheEnd) {
  IniFile ini("[A]\nX=1");  // no line end after the last line
  ASSERT_TRUE(ini.Set("PLLS", "OSCIN00", "12.8"));
  // The missing line end is added before the new section starts.
  EXPECT_EQ(ini.Text(), "[A]\nX=1\n[PLLS]\nOSCIN00=12.8\n");
  IniFile empty;
  // A default-built IniFile starts empty, and Set creates both the section and the key.
  ASSERT_TRUE(empty.Set("S", "K", ""));
  EXPECT_EQ(empty.Text(), "[S]\nK=\n");
  EXPECT_EQ(empty.Get("S", "K", "d"), "");
}

TEST(IniFile, NewLinesFollowCrlfLineEnds) {
  IniFile ini("[A]\r\nX=1\r\n");
  ASSERT_TRUE(ini.Set("A", "X", "2"));
  ASSERT_TRUE(ini.Set("A", "Y", "3"));
  ASSERT_TRUE(ini.Set("B", "Z", "4"));
  // Replaced and new lines take the CRLF ends of the text.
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
  // Each refused entry would read back differently: empty or blank names, line breaks, a ] in a
  // section, or =, brackets or a leading ; in a key. The text stays unchanged.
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
  // The high bytes are kept as they are, while the ASCII letters around them still match in either
  // case.
  EXPECT_EQ(IniFile(ini.Text()).Get("\xC4SECT", "K\xE9Y", ""), value);
}

TEST(IniKey, PadsIndexesToTwoDigits) {
  EXPECT_EQ(rt::IniKey("NAME", 0), "NAME00");
  EXPECT_EQ(rt::IniKey("NAME", 7), "NAME07");
  // Each index takes at least two digits; 100 keeps all three, and two indexes are joined without
  // a separator.
  EXPECT_EQ(rt::IniKey("NAME", 42), "NAME42");
  EXPECT_EQ(rt::IniKey("NAME", 100), "NAME100");
  EXPECT_EQ(rt::IniKey("VALUE", 1, 2), "VALUE0102");
  EXPECT_EQ(rt::IniKey("VAL", 100, 12), "VAL10012");
  EXPECT_EQ(rt::IniKey("VAL", 3, 100), "VAL03100");
}

class IniFileOnDisk : public ::testing::Test {
protected:
  // mkdtemp fills in the XXXXXX, and the destructor removes the folder with all it holds.
  IniFileOnDisk() {
    char pattern[] = "/tmp/tunevane-ini-XXXXXX";
    folder_ = ::mkdtemp(pattern);
  }
  ~IniFileOnDisk() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // Read in binary mode, so CR bytes are compared as they are on disk.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Counting every entry in the folder shows whether a save left a temporary file.
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  // The error `step` raises: its number and its text; 0 when it raises none.
  static std::pair<int, std::string> ErrorOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const rt::Error& e) {
      return {e.Number(), e.Description()};
    }
    return {0, ""};
  }

  // Runs `step` as a user whom permissions bind: this process when it is not root, otherwise a
  // child process as "nobody". What `step` returned; nullopt when the child could not switch.
  std::optional<bool> AsUser(const std::function<bool()>& step) {
    if (::geteuid() != 0) return step();
    // The child must reach the folder.
    fs::permissions(folder_, fs::perms::others_exec, fs::perm_options::add);
    const pid_t child = ::fork();
    if (child == 0) {
      // Groups are dropped before the gid and the gid before the uid, since after setuid the child
      // could no longer change them. Exit code 2 reports that the switch failed.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
      ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    // Any failure to fork, wait or exit normally reads as nullopt, the same as a failed switch.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
      return std::nullopt;
    return WEXITSTATUS(status) == 0;
  }
  // Used as both uid and gid of the unprivileged user.
  static constexpr uid_t kNobody = 65534;

  fs::path folder_;
};

TEST_F(IniFileOnDisk, MissingFileReadsDefaultsAndStaysMissing) {
  const std::string path = Path("KZX1000.ini");
  EXPECT_EQ(GetPrivateSetting(path, "SETUP", "ADDRESS", "&H378"), "&H378");
  // Reading a missing file creates nothing.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileOnDisk, WriteCreatesFileSectionAndKey) {
  const std::string path = Path("KZX1000.ini");
  ASSERT_TRUE(SavePrivateSetting(path, "SETUP", "ADDRESS", "888"));
  ASSERT_TRUE(SavePrivateSetting(path, "PINS", "ENABLED00", "True"));
  // Lower-case names update the existing SETUP ADDRESS instead of adding a second one.
  ASSERT_TRUE(SavePrivateSetting(path, "setup", "address", "632"));
  EXPECT_EQ(Contents(path), "[SETUP]\nADDRESS=632\n[PINS]\nENABLED00=True\n");
  EXPECT_EQ(GetPrivateSetting(path, "Setup", "Address", ""), "632");
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(IniFileOnDisk, LongValuesReadWhole) {
  const std::string path = Path("long.ini");
  // The lengths lie around 255, 256 and 511, and one is far past them.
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
  // Saving through the link writes its target and leaves the link a link, with mode 0640 kept.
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
  // folder.ini, pipe.ini and part.ini; the missing folder was not created.
  EXPECT_EQ(FilesInFolder(), 3u);
}

TEST_F(IniFileOnDisk, UnreadableFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  // With write permission only, the file cannot be read, so the save refuses rather than lose its
  // contents.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  EXPECT_FALSE(SavePrivateSetting(path, "S", "OTHER", "2"));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(Contents(path), "[S]\nK=1\n");
}

TEST_F(IniFileOnDisk, ReadFailsNamingTheFileAndTheReason) {
  for (const UnreadableFile& c : kUnreadableFiles) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(std::string(c.name) + ".ini");
    c.make(path);
    // Each kind of unreadable file fails with PathFileAccess, quoting the path and naming the
    // reason.
    const auto [number, text] = ErrorOf([&] { IniFile::Read(path); });
    EXPECT_EQ(number, rt::PathFileAccess);
    EXPECT_NE(text.find("\"" + path + "\""), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  }
  // The largest file that reads, and a missing one, which reads as empty.
  PutSized(Path("largest.ini"), kLargestFile);
  EXPECT_EQ(ErrorOf([&] { IniFile::Read(Path("largest.ini")); }).first, 0);
  EXPECT_EQ(IniFile::Read(Path("missing.ini")).Text(), "");
}

// The reader's limit holds for what is written too: a save that would grow the file past it fails,
// naming the file, and leaves the file whole, so the next read still finds it.
TEST_F(IniFileOnDisk, AWriteThatWouldOutgrowTheReadersLimitFailsAndLeavesTheFile) {
  const std::string path = Path("largest.ini");
  PutSized(path, kLargestFile);
  IniFile file = IniFile::Read(path);
  ASSERT_TRUE(file.Set("SETUP", "ADDRESS", "888"));
  const auto [number, text] = ErrorOf([&] { file.Write(path); });
  EXPECT_EQ(number, rt::PathFileAccess);
  EXPECT_NE(text.find("writing \"" + path + "\""), std::string::npos) << text;
  EXPECT_NE(text.find("larger than 16 MB"), std::string::npos) << text;
  EXPECT_EQ(fs::file_size(path), kLargestFile);
  EXPECT_EQ(FilesInFolder(), 1u);
  EXPECT_EQ(ErrorOf([&] { IniFile::Read(path); }).first, 0);
  // Up to the limit a write goes through.
  IniFile fits(std::string(kLargestFile - 9, ';') + "\n[S]\n");
  ASSERT_TRUE(fits.Set("S", "K", "1"));
  EXPECT_EQ(fits.Text().size(), kLargestFile);
  EXPECT_EQ(ErrorOf([&] { fits.Write(path); }).first, 0);
  EXPECT_EQ(IniFile::Read(path).Get("S", "K", ""), "1");
}

TEST_F(IniFileOnDisk, FileWithoutReadPermissionFailsToRead) {
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  // Only write permission is left; root ignores that, hence AsUser.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  const std::optional<bool> failed = AsUser([&] {
    const auto [number, text] = ErrorOf([&] { IniFile::Read(path); });
    return number == rt::PathFileAccess && text.find(path) != std::string::npos &&
           text.find("Permission denied") != std::string::npos;
  });
  if (!failed) GTEST_SKIP() << "cannot switch to a user whom permissions bind";
  EXPECT_TRUE(*failed);
}

TEST_F(IniFileOnDisk, WriteFailsNamingTheFileAndTheReason) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"missing folder", [](const std::string&) {}, "No such file or directory"},
      {"write-protected", [](const std::string& p) {
         Put(p, "[S]\nK=1\n");
         ::chmod(p.c_str(), 0444);
       },
       "no write permission"},
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"folder", [](const std::string& p) { fs::create_directory(p); }, "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The missing-folder case uses a path inside a folder that does not exist.
    const std::string path = c.name == std::string("missing folder") ? Path("none/part.ini") : Path(c.name);
    c.make(path);
    const auto before = fs::exists(path) ? fs::status(path).type() : fs::file_type::not_found;
    const auto [number, text] = ErrorOf([&] { IniFile("[S]\nK=2\n").Write(path); });
    EXPECT_EQ(number, rt::PathFileAccess);
    EXPECT_NE(text.find("\"" + path + "\""), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // The path has the same type before and after, so nothing was created or replaced.
    EXPECT_EQ(fs::exists(path) ? fs::status(path).type() : fs::file_type::not_found, before);
  }
  EXPECT_EQ(Contents(Path("write-protected")), "[S]\nK=1\n");
  // write-protected, pipe and folder remain; nothing else.
  EXPECT_EQ(FilesInFolder(), 3u);  // no temporary file left behind
}

TEST_F(IniFileOnDisk, AWriteThatFailsHalfwayLeavesTheOldFile) {
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  // Files may grow to 1 kB only; the write of a longer text fails with EFBIG.
  const int status = [&] {
    const pid_t child = ::fork();
    if (child == 0) {
      // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
      // child.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{1024, 1024};
      // Exit 2 means the limit could not be set, and 0 means the error named the path and the
      // reason.
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
      const auto [number, text] = ErrorOf([&] { IniFile("[S]\nK=" + std::string(4096, 'x') + "\n").Write(path); });
      ::_exit(number == rt::PathFileAccess && text.find(path) != std::string::npos &&
                      text.find("File too large") != std::string::npos
                  ? 0
                  : 1);
    }
    int s = -1;
    ::waitpid(child, &s, 0);
    return s;
  }();
  // s stays -1, which reads as not exited, if waitpid fails.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Contents(path), "[S]\nK=1\n");
  EXPECT_EQ(FilesInFolder(), 1u);
}

// Root too: the mode bits, not the caller's privileges, protect a file.
TEST_F(IniFileOnDisk, WriteProtectedFileIsNeverReplaced) {
  // Modes without the owner's write bit, including none at all.
  for (const mode_t mode : {0444, 0400, 0555, 0000}) {
    SCOPED_TRACE(mode);
    const std::string path = Path("part.ini");
    Put(path, "[S]\nK=1\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    EXPECT_FALSE(SavePrivateSetting(path, "S", "K", "2"));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(Contents(path), "[S]\nK=1\n");
    // Removed so that the next mode starts from a new file.
    fs::remove(path);
  }
}

TEST_F(IniFileOnDisk, ReplacedFileKeepsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  // The ids are arbitrary, and only root may hand them out.
  ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0624), 0);
  ASSERT_TRUE(SavePrivateSetting(path, "S", "K", "2"));
  EXPECT_EQ(Contents(path), "[S]\nK=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(st.st_mode & 07777, 0624u);
}

// The saver cannot hand a new file to the owner, so it writes the file itself.
TEST_F(IniFileOnDisk, AnotherUsersSaveKeepsTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to save as another user";
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  // The file and the folder are opened to all, so the unprivileged user can replace the file.
  ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
  const std::optional<bool> saved = AsUser([&] { return SavePrivateSetting(path, "S", "K", "2"); });
  ASSERT_TRUE(saved.has_value()) << "cannot switch users";
  EXPECT_TRUE(*saved);
  EXPECT_EQ(Contents(path), "[S]\nK=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The file is still owned by root, though another user saved it.
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(IniFileOnDisk, FolderThatCannotHoldTheTemporaryFileGetsTheFileWrittenInPlace) {
  // A name so long that the temporary file's name would exceed what the folder allows.
  const std::string longName = Path(std::string(250, 'p'));
  Put(longName, "[S]\nK=1\n");
  EXPECT_TRUE(SavePrivateSetting(longName, "S", "K", "22"));
  EXPECT_EQ(Contents(longName), "[S]\nK=22\n");
  // A folder without write permission.
  const std::string folder = Path("closed");
  const std::string path = folder + "/part.ini";
  fs::create_directory(folder);
  Put(path, "[S]\nK=1\nLONGER=" + std::string(100, 'x') + "\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  // The file is writable but the folder is not, so no temporary file can be made beside it.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // The second save is shorter: the rest of the file is cut off.
  const std::optional<bool> saved = AsUser([&] {
    // K keeps its length, while the later LONGER value shrinks from 100 characters to one, so an
    // in-place write must also cut the file short.
    return SavePrivateSetting(path, "S", "K", "2") &&
           Contents(path) == "[S]\nK=2\nLONGER=" + std::string(100, 'x') + "\n" &&
           SavePrivateSetting(path, "S", "LONGER", "y");
  });
  ASSERT_TRUE(saved.has_value()) << "cannot switch users";
  EXPECT_TRUE(*saved);
  EXPECT_EQ(Contents(path), "[S]\nK=2\nLONGER=y\n");
  ::chmod(folder.c_str(), 0755);
}

TEST_F(IniFileOnDisk, TemporaryFilesLeftBesideTheFileGoAtItsNextSave) {
  const std::string path = Path("part.ini");
  Put(path, "[S]\nK=1\n");
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {".part.ini.tmp4242-0", true},  {".part.ini.tmp1-17", true},   {".part.ini.tmp", false},
      {".part.ini.tmp1-2.bak", false}, {".part.ini.tmpx-1", false},   {".other.ini.tmp1-0", false},
      {"part.ini.tmp1-0", false},      {".part.ini.tmp1-0.tmp2-3", false},
  };
  for (const auto& f : files) Put(Path(f.name), "left");
  ASSERT_TRUE(SavePrivateSetting(path, "S", "K", "2"));
  for (const auto& f : files) EXPECT_EQ(fs::exists(Path(f.name)), !f.removed) << f.name;
  EXPECT_EQ(Contents(path), "[S]\nK=2\n");
}

// Another save in the folder holds a shared lock on it while its temporary file exists.
TEST_F(IniFileOnDisk, TemporaryFileOfASaveInProgressStays) {
  const std::string path = Path("part.ini");
  const std::string inProgress = Path(".part.ini.tmp4242-0");
  Put(inProgress, "being written");
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  // The shared lock on the folder makes the save leave the temporary file alone; once the lock is
  // released, the next save removes it.
  ASSERT_EQ(::flock(folder, LOCK_SH), 0);
  EXPECT_TRUE(SavePrivateSetting(path, "S", "K", "2"));
  EXPECT_TRUE(fs::exists(inProgress));
  ::close(folder);
  EXPECT_TRUE(SavePrivateSetting(path, "S", "K", "3"));
  EXPECT_FALSE(fs::exists(inProgress));
}

// Saves killed at any moment leave the old file or the new one, and the next save clears up.
TEST_F(IniFileOnDisk, KilledSavesNeverTearTheFileAndLeaveNothingBehind) {
  const std::string path = Path("part.ini");
  // The texts are hundreds of kilobytes, so each write takes long enough to be caught midway.
  const std::string oldText = "[S]\nK=" + std::string(200000, 'a') + "\n";
  const std::string newText = "[S]\nK=" + std::string(300000, 'b') + "\n";
  // Each round the child rewrites the file without end and is killed after a delay that grows by
  // 300 microseconds, so the kill falls at a different moment each time.
  for (int round = 0; round < 20; ++round) {
    Put(path, oldText);
    const pid_t child = ::fork();
    if (child == 0) {
      for (;;) IniFile(newText).Write(path);
    }
    ::usleep(static_cast<useconds_t>(500 + round * 300));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string text = Contents(path);
    EXPECT_TRUE(text == oldText || text == newText) << round;
  }
  // A final save clears whatever temporary files the killed children left.
  ASSERT_TRUE(SavePrivateSetting(path, "S", "K", "c"));
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
