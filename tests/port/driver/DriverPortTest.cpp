/*
 * Drives DriverPort against a fake device tree built in a temporary folder. The fixture writes
 * base-addr files under proc and empty files under dev, then replaces the ioctl, fstat, open and
 * close calls with recording wrappers while locate keeps the system's own call. Opened builds a
 * driver and calls Open, which reads the address map. Each test changes the fields or the calls
 * beforehand and then checks the ioctls recorded, the paths opened for writing, the descriptors
 * closed and the error text.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "ErrorOf.h"
#include "port/driver/DriverPort.h"

namespace fs = std::filesystem;

namespace {

// A fake device tree in a temporary folder: parport0 at &H378 and parport1 at &H278 as the kernel
// lists them, and an entry without an address. Device files are opened for real; the ioctl calls
// are recorded.
class DriverPortTest : public ::testing::Test {
protected:
  struct Call {
    int fd;
    unsigned long request;
    // An int, so that -1 can mark a request made without a byte argument.
    int value;  // the byte written, -1 without one
    bool operator==(const Call&) const = default;
  };

  DriverPortTest() {
    // The process id keeps concurrent test runs apart, and remove_all clears what an aborted run
    // left behind.
    root = fs::temp_directory_path() / ("tunevane-ppdev-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The first number is the base address in decimal: 888 is &H378 and 632 is &H278, the
    // addresses that DeviceOf maps.
    Port("parport0", "888\t1912\n");
    Port("parport1", "632\t1656\n");
    fs::create_directories(root / "proc" / "parport2");  // no base-addr
    calls = port::DriverPort::System();
    calls.ioctl = [this](int fd, unsigned long request, unsigned char* arg, int& error) {
      // Only the request named by failingRequest fails, with EBUSY; all others succeed and are
      // logged.
      if (request == failingRequest) {
        error = EBUSY;
        return -1;
      }
      ioctls.push_back({fd, request, arg ? *arg : -1});
      return 0;
    };
    // The stand-in device files are regular files; the system shows ppdev's character devices.
    calls.fstat = [this](int, struct stat& info, int&) {
      // Whatever the descriptor, the check sees deviceMode and deviceNumber, so a test chooses the
      // file type by setting those two fields.
      info = {};
      info.st_mode = deviceMode;
      info.st_rdev = deviceNumber;
      return 0;
    };
    // The system calls are kept inside the wrappers, so files really open and close while each use
    // is recorded.
    const auto realClose = calls.close;
    calls.close = [this, realClose](int fd) {
      closed.push_back(fd);
      realClose(fd);
    };
    const auto realOpen = calls.open;
    calls.open = [this, realOpen](const std::string& path, int& error) {
      opened.push_back(path);
      return realOpen(path, error);
    };
  }
  ~DriverPortTest() override { fs::remove_all(root); }

  void Port(const std::string& name, const std::string& baseAddr) {
    fs::create_directories(root / "proc" / name);
    fs::create_directories(root / "dev");
    std::ofstream(root / "proc" / name / "base-addr") << baseAddr;
    std::ofstream(root / "dev" / name) << "";
  }

  // Open must be called before Out, or Out fails with "not opened", as
  // WritesWithoutAMatchingPortFail shows.
  std::unique_ptr<port::DriverPort> Opened() {
    auto driver = std::make_unique<port::DriverPort>((root / "proc").string(), (root / "dev").string(), calls);
    driver->Open();
    return driver;
  }

  // Returns the description of the PortAccessFailed error f throws; if nothing is thrown the test
  // fails and the result is empty.
  std::string Message(const std::function<void()>& f) {
    try {
      f();
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), rt::PortAccessFailed);
      return e.Description();
    }
    ADD_FAILURE() << "no error";
    return "";
  }

  fs::path root;
  port::DriverPort::Calls calls;
  std::vector<Call> ioctls;
  std::vector<int> closed;
  std::vector<std::string> opened;  // paths opened for reading and writing
  unsigned long failingRequest = 0;
  mode_t deviceMode = S_IFCHR | 0660;
  // Character device 99:0 by default, a number the driver accepts as ppdev's.
  dev_t deviceNumber = makedev(99, 0);
};

TEST_F(DriverPortTest, MapsBaseAddressesToDevices) {
  auto driver = Opened();
  EXPECT_EQ(driver->DeviceOf(0x378), (root / "dev" / "parport0").string());
  EXPECT_EQ(driver->DeviceOf(0x278), (root / "dev" / "parport1").string());
  // &H3BC has no base-addr entry, so its device path is empty.
  EXPECT_EQ(driver->DeviceOf(0x3BC), "");
}

TEST_F(DriverPortTest, ClaimsOnFirstWriteThenWritesDataAndControl) {
  auto driver = Opened();
  driver->Out(0x378, 0x5A);
  driver->Out(0x37A, 0x0B);
  driver->Out(0x278, 0x01);
  // The first write to a port claims it: claim plus data at &H378, control on the same descriptor
  // (&H37A is base + 2), then claim plus data on the second port, five calls in all.
  ASSERT_EQ(ioctls.size(), 5u);
  const int lpt1 = ioctls[0].fd, lpt2 = ioctls[3].fd;
  EXPECT_NE(lpt1, lpt2);
  EXPECT_EQ(ioctls, (std::vector<Call>{{lpt1, PPCLAIM, -1},
                                       {lpt1, PPWDATA, 0x5A},
                                       {lpt1, PPWCONTROL, 0x0B},
                                       {lpt2, PPCLAIM, -1},
                                       {lpt2, PPWDATA, 0x01}}));
  closed.clear();
  // Destroying the driver adds two ioctls, one per claimed device, and closes both descriptors.
  driver.reset();  // the claimed devices are released and closed
  EXPECT_EQ(ioctls.size(), 7u);
  EXPECT_THAT(closed, testing::UnorderedElementsAre(lpt1, lpt2));
}

// The device opened for writing is the file that was checked, reached through the descriptor that
// located it: a path replaced after the check opens nothing else.
TEST_F(DriverPortTest, TheCheckedFileIsTheOneOpened) {
  const fs::path device = root / "dev" / "parport0";
  struct stat checked {};
  ASSERT_EQ(::stat(device.c_str(), &checked), 0);
  int located = -1;
  int locatedFlags = 0;
  const auto realLocate = calls.locate;
  // Wraps the real locate to keep the descriptor and its flags; the path must be held with O_PATH,
  // without opening the device.
  calls.locate = [&](const std::string& path, int& error) {
    located = realLocate(path, error);
    locatedFlags = ::fcntl(located, F_GETFL);
    return located;
  };
  const auto shownAsDevice = calls.fstat;
  // Swaps the file at the path for a new one just after the check, so a later open by path would
  // reach a different inode.
  calls.fstat = [&](int fd, struct stat& info, int& error) {
    fs::remove(device);
    std::ofstream(device) << "another file";
    return shownAsDevice(fd, info, error);
  };
  struct stat claimed {};
  int claimedFlags = 0;
  calls.ioctl = [&](int fd, unsigned long, unsigned char*, int&) {
    claimedFlags = ::fcntl(fd, F_GETFL);
    return ::fstat(fd, &claimed);
  };
  auto driver = Opened();
  driver->Out(0x378, 1);
  EXPECT_EQ(locatedFlags & O_PATH, O_PATH) << "the path is located without opening the device";
  EXPECT_EQ(claimedFlags & O_ACCMODE, O_RDWR);
  // The only open for writing goes through /proc/self/fd of the located descriptor, which still
  // refers to the checked inode.
  EXPECT_EQ(opened, (std::vector<std::string>{"/proc/self/fd/" + std::to_string(located)}));
  EXPECT_EQ(claimed.st_ino, checked.st_ino);
  EXPECT_EQ(closed, (std::vector<int>{located})) << "the located file is closed once the device is open";
}

TEST_F(DriverPortTest, WritesWithoutAMatchingPortFail) {
  port::DriverPort notOpened((root / "proc").string(), (root / "dev").string(), calls);
  EXPECT_NE(Message([&] { notOpened.Out(0x378, 0); }).find("not opened"), std::string::npos);
  auto driver = Opened();
  // &H379 is the status address, which cannot be written; 0 and 1 match no port either.
  for (uint16_t address : {uint16_t{0x3BC}, uint16_t{0x379}, uint16_t{0}, uint16_t{1}}) {
    const std::string text = Message([&] { driver->Out(address, 0); });
    EXPECT_NE(text.find("no parallel port"), std::string::npos) << text;
  }
  EXPECT_NE(Message([&] { driver->Out(0x3BC, 0); }).find("&H3BC"), std::string::npos);
  // No failure here claims a device.
  EXPECT_TRUE(ioctls.empty());
}

TEST_F(DriverPortTest, MachineWithoutParallelPorts) {
  port::DriverPort driver((root / "nothing").string(), (root / "dev").string(), calls);
  // The proc folder does not exist: Open finds no port and still counts as opened, so a write
  // fails with "no parallel port" instead of "not opened".
  driver.Open();  // reports nothing
  EXPECT_TRUE(driver.IsOpen());
  EXPECT_NE(Message([&] { driver.Out(0x378, 0); }).find("no parallel port"), std::string::npos);
}

TEST_F(DriverPortTest, DeviceFailuresNameCauseAndRemedy) {
  calls.open = [](const std::string&, int& error) {
    error = EACCES;
    return -1;
  };
  auto denied = Opened();
  const std::string text = Message([&] { denied->Out(0x378, 0); });
  EXPECT_NE(text.find("&H378"), std::string::npos) << text;
  EXPECT_NE(text.find("parport0"), std::string::npos) << text;
  // An access refusal names the address, the device and a hint containing "lp".
  EXPECT_NE(text.find("lp"), std::string::npos) << text;

  fs::remove(root / "dev" / "parport1");
  // With the device file gone the text points to loading the ppdev module; Port then recreates the
  // file for the next driver.
  const std::string missing = Message([&] { denied->Out(0x278, 0); });
  EXPECT_NE(missing.find("parport1 (No such file or directory); load the ppdev kernel module"), std::string::npos)
      << missing;
  Port("parport1", "632\t1656\n");

  calls.open = port::DriverPort::System().open;
  calls.ioctl = [](int, unsigned long request, unsigned char*, int& error) {
    // Claim fails with EBUSY and any other request with EIO.
    error = request == PPCLAIM ? EBUSY : EIO;
    return -1;
  };
  // Only records here, so the count shows the located descriptor and the unclaimed device each
  // closed once.
  calls.close = [this](int fd) { closed.push_back(fd); };
  closed.clear();
  auto busy = Opened();
  EXPECT_NE(Message([&] { busy->Out(0x278, 0); }).find("cannot claim"), std::string::npos);
  EXPECT_EQ(closed.size(), 2u) << "the located file and the unclaimed device are closed again";
}

// Without /proc the checked device cannot be reopened through its descriptor: the text names /proc,
// not the device, which was found.
TEST_F(DriverPortTest, WithoutProcTheErrorNamesProc) {
  calls.open = [this](const std::string& path, int& error) {
    opened.push_back(path);
    // Every open through /proc fails with ENOENT, as it would without /proc mounted.
    error = ENOENT;
    return -1;
  };
  auto driver = Opened();
  const std::string text = Message([&] { driver->Out(0x378, 0); });
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(text.find("cannot open " + (root / "dev" / "parport0").string() + " through " + opened.front() +
                      " (No such file or directory); the program opens the device it checked through /proc: mount "
                      "/proc."),
            std::string::npos)
      << text;
  // The device was found, so the text must not send the reader to the kernel module.
  EXPECT_EQ(text.find("ppdev kernel module"), std::string::npos) << text;
  EXPECT_EQ(closed.size(), 1u) << "the located file is closed again";
}

// Only a character device of ppdev is claimed; anything else at the device's path is closed again
// and refused with what it is.
TEST_F(DriverPortTest, OnlyAParallelPortDeviceIsClaimed) {
  const struct {
    mode_t type;
    dev_t number;
    // For claimed cases the driver makes two ioctls (claim and data); for the others the expected
    // text follows the device path.
    const char* shown;  // nullptr: claimed
  } cases[] = {
      {S_IFCHR, makedev(99, 1), nullptr},
      {S_IFREG, 0, "is a regular file, not a parallel-port device"},
      {S_IFDIR, 0, "is a folder, not"},
      {S_IFIFO, 0, "is a FIFO, not"},
      {S_IFSOCK, 0, "is a socket, not"},
      {S_IFBLK, makedev(99, 0), "is a block device, not"},
      {S_IFCHR, makedev(1, 3), "is the character device 1:3 of another driver, not"},
  };
  for (const auto& c : cases) {
    ioctls.clear();
    closed.clear();
    opened.clear();
    deviceMode = c.type | 0660;
    deviceNumber = c.number;
    auto driver = Opened();
    if (!c.shown) {
      driver->Out(0x378, 7);
      EXPECT_EQ(ioctls.size(), 2u);
      continue;
    }
    const std::string text = Message([&] { driver->Out(0x378, 7); });
    EXPECT_NE(text.find((root / "dev" / "parport0").string() + " " + c.shown), std::string::npos) << text;
    EXPECT_TRUE(ioctls.empty()) << c.shown;
    // A refused file is never opened for writing; only its located descriptor is closed.
    EXPECT_TRUE(opened.empty()) << c.shown;
    EXPECT_EQ(closed.size(), 1u) << c.shown;
  }

  // When the check itself fails, the text says "cannot examine" and the located descriptor is
  // still closed.
  calls.fstat = [](int, struct stat&, int& error) {
    error = EIO;
    return -1;
  };
  auto driver = Opened();
  closed.clear();
  EXPECT_NE(Message([&] { driver->Out(0x378, 7); }).find("cannot examine"), std::string::npos);
  EXPECT_EQ(closed.size(), 1u);
}

// The system's own calls on files that are no parallel-port device: nothing is claimed and the
// text says what stands at the device's path.
TEST_F(DriverPortTest, FilesThatAreNoParallelPortAreRefusedForWhatTheyAre) {
  // The system's fstat sees the real files, so the check runs on a real FIFO, a link and a regular
  // file.
  calls.fstat = port::DriverPort::System().fstat;
  fs::remove(root / "dev" / "parport0");
  ASSERT_EQ(::mkfifo((root / "dev" / "parport0").c_str(), 0600), 0);
  fs::remove(root / "dev" / "parport1");
  // The link resolves to /dev/null, character device 1:3, and the text names both the link and its
  // target.
  fs::create_symlink("/dev/null", root / "dev" / "parport1");
  // 956 is &H3BC; the device file Port creates is a regular file.
  Port("parport3", "956\t1980\n");  // a regular file
  const struct {
    uint16_t address;
    const char* device;
    const char* shown;
  } cases[] = {
      {0x378, "parport0", "is a FIFO, not"},
      {0x278, "parport1", "a link to /dev/null) is the character device 1:3 of another driver"},
      {0x3BC, "parport3", "is a regular file, not"},
  };
  auto driver = Opened();
  for (const auto& c : cases) {
    const std::string text = Message([&] { driver->Out(c.address, 0); });
    EXPECT_NE(text.find((root / "dev" / c.device).string()), std::string::npos) << text;
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
  EXPECT_TRUE(ioctls.empty());
  EXPECT_TRUE(opened.empty()) << "a refused file is never opened for writing: " << opened.front();
  EXPECT_EQ(closed.size(), 3u) << "each refused file is closed again";
}

TEST_F(DriverPortTest, FailedWriteIsReported) {
  // Only the control write fails: the data write to &H378 and its claim succeed, then &H37A
  // reports "writing".
  failingRequest = PPWCONTROL;
  auto driver = Opened();
  driver->Out(0x378, 1);
  EXPECT_NE(Message([&] { driver->Out(0x37A, 1); }).find("writing"), std::string::npos);
}

}  // namespace
