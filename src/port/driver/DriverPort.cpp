#include "port/driver/DriverPort.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/Error.h"
#include "port/ParallelPort.h"

namespace port {

DriverPort::Calls DriverPort::System() {
  return {[](const std::string& path, int& error) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            error = fd < 0 ? errno : 0;
            return fd;
          },
          [](int fd, unsigned long request, unsigned char* arg, int& error) {
            const int r = ::ioctl(fd, request, arg);
            error = r < 0 ? errno : 0;
            return r;
          },
          [](int fd) { ::close(fd); }};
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
  int error = 0;
  const int fd = calls_.open(device.path, error);
  if (fd < 0) {
    std::string cause = "cannot open " + device.path + " (" + std::strerror(error) + ")";
    if (error == EACCES || error == EPERM) cause += "; add your user to the group that owns it (usually lp)";
    if (error == ENOENT || error == ENODEV) cause += "; load the ppdev kernel module";
    Fail(base, cause);
  }
  if (calls_.ioctl(fd, PPCLAIM, nullptr, error) < 0) {
    calls_.close(fd);
    Fail(base, "cannot claim " + device.path + " (" + std::strerror(error) + "); another program may hold it");
  }
  device.fd = fd;
  return fd;
}

void DriverPort::Fail(uint16_t address, const std::string& cause) const {
  throw rt::Error(rt::PortAccessFailed, "Cannot write to the parallel port at " + AddressText(address) + ": " + cause + ".");
}

}  // namespace port
