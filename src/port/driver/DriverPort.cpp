#include "port/driver/DriverPort.h"

#include <fcntl.h>
#include <linux/major.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/Error.h"
#include "port/ParallelPort.h"

namespace port {

namespace {

// What a file that is no parallel-port device is, for the error text.
std::string KindOf(const struct stat& info) {
  switch (info.st_mode & S_IFMT) {
    case S_IFREG: return "a regular file";
    case S_IFDIR: return "a folder";
    case S_IFIFO: return "a FIFO";
    case S_IFSOCK: return "a socket";
    case S_IFBLK: return "a block device";
    case S_IFCHR:
      return "the character device " + std::to_string(major(info.st_rdev)) + ":" +
             std::to_string(minor(info.st_rdev)) + " of another driver";
    default: return "a file of unknown type";
  }
}

// The path, with where it leads when it is a link: the device path may be a link that udev made.
std::string Described(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
  return ec ? path : path + " (a link to " + target.string() + ")";
}

}  // namespace

DriverPort::Calls DriverPort::System() {
  return {[](const std::string& path, int& error) {
            const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
            error = fd < 0 ? errno : 0;
            return fd;
          },
          [](const std::string& path, int& error) {
            // Not inherited by programs started from here, and never our controlling terminal.
            const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
            error = fd < 0 ? errno : 0;
            return fd;
          },
          [](int fd, unsigned long request, unsigned char* arg, int& error) {
            const int r = ::ioctl(fd, request, arg);
            error = r < 0 ? errno : 0;
            return r;
          },
          [](int fd) { ::close(fd); },
          [](int fd, struct stat& info, int& error) {
            const int r = ::fstat(fd, &info);
            error = r < 0 ? errno : 0;
            return r;
          }};
}

DriverPort::DriverPort(std::string portsDir, std::string devicesDir, Calls calls)
    : portsDir_(std::move(portsDir)), devicesDir_(std::move(devicesDir)), calls_(std::move(calls)) {}

DriverPort::~DriverPort() {
  for (auto& [base, device] : ports_) {
    if (device.fd < 0) continue;
    int error = 0;
    calls_.ioctl(device.fd, PPRELEASE, nullptr, error);
    calls_.close(device.fd);
  }
}

void DriverPort::Open() {
  open_ = true;
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(portsDir_, ec)) {
    // base-addr holds the base address and the extended-register address, in decimal.
    std::ifstream file(entry.path() / "base-addr");
    unsigned long base = 0;
    if (!(file >> base) || base > 0xFFFD) continue;
    const std::string path = (fs::path(devicesDir_) / entry.path().filename()).string();
    ports_.try_emplace(static_cast<uint16_t>(base), Device{path});
  }
}

std::string DriverPort::DeviceOf(uint16_t base) const {
  const auto found = ports_.find(base);
  return found == ports_.end() ? "" : found->second.path;
}

void DriverPort::Out(uint16_t address, uint8_t value) {
  if (!open_) Fail(address, "the port driver was not opened");
  unsigned long request = PPWDATA;
  auto found = ports_.find(address);
  if (found == ports_.end() && address >= 2) {
    found = ports_.find(static_cast<uint16_t>(address - 2));
    request = PPWCONTROL;
  }
  if (found == ports_.end())
    Fail(address, "no parallel port of the kernel (" + portsDir_ + ") has this address as its data or control register");
  Device& device = found->second;
  const int fd = Claimed(found->first, device);
  int error = 0;
  if (calls_.ioctl(fd, request, &value, error) < 0)
    Fail(address, "writing " + device.path + " failed (" + std::strerror(error) + ")");
}

int DriverPort::Claimed(uint16_t base, Device& device) {
  if (device.fd >= 0) return device.fd;
  const int fd = OpenChecked(base, device);
  int error = 0;
  if (calls_.ioctl(fd, PPCLAIM, nullptr, error) < 0) {
    calls_.close(fd);
    Fail(base, "cannot claim " + device.path + " (" + std::strerror(error) + "); another program may hold it");
  }
  device.fd = fd;
  return fd;
}

int DriverPort::OpenChecked(uint16_t base, const Device& device) {
  // Opening a device acts on it (a watchdog's open arms it), so the path is first only located and
  // checked; then the file checked is opened through its descriptor, whatever the path names by
  // now: the path may be a link, or be replaced in between.
  int error = 0;
  const int located = calls_.locate(device.path, error);
  if (located < 0) OpenFailed(base, device, error);
  RequireParallelPortDevice(base, device, located);
  const std::string reopened = "/proc/self/fd/" + std::to_string(located);
  const int fd = calls_.open(reopened, error);
  calls_.close(located);
  // The device was just located, so a missing name here is /proc's: it is not mounted.
  if (fd < 0 && error == ENOENT)
    Fail(base, "cannot open " + device.path + " through " + reopened + " (" + std::strerror(error) +
                   "); the program opens the device it checked through /proc: mount /proc");
  if (fd < 0) OpenFailed(base, device, error);
  return fd;
}

void DriverPort::OpenFailed(uint16_t base, const Device& device, int error) const {
  std::string cause = "cannot open " + device.path + " (" + std::strerror(error) + ")";
  if (error == EACCES || error == EPERM) cause += "; add your user to the group that owns it (usually lp)";
  if (error == ENOENT || error == ENODEV) cause += "; load the ppdev kernel module";
  Fail(base, cause);
}

void DriverPort::RequireParallelPortDevice(uint16_t base, const Device& device, int fd) {
  struct stat info {};
  int error = 0;
  if (calls_.fstat(fd, info, error) < 0) {
    calls_.close(fd);
    Fail(base, "cannot examine " + device.path + " (" + std::strerror(error) + ")");
  }
  if (S_ISCHR(info.st_mode) && major(info.st_rdev) == PP_MAJOR) return;
  calls_.close(fd);
  Fail(base, Described(device.path) + " is " + KindOf(info) +
                 ", not a parallel-port device of the kernel's ppdev driver (character device " +
                 std::to_string(PP_MAJOR) + ":N)");
}

void DriverPort::Fail(uint16_t address, const std::string& cause) const {
  throw rt::Error(rt::PortAccessFailed, "Cannot write to the parallel port at " + AddressText(address) + ": " + cause + ".");
}

}  // namespace port
