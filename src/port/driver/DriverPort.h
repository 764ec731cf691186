#pragma once
// The driver port: the kernel's parallel-port driver (ppdev). Each port is a device /dev/parportN
// whose base I/O address the kernel lists under /proc/sys/dev/parport/parportN/base-addr. A byte
// for a port's base address goes to its data register (PPWDATA), one for base + 2 to its control
// register (PPWCONTROL, the raw byte). The driver has no read.
//
// Opening reads which ports exist. A port is claimed when the program first writes to it, not at
// the open: the open comes when the window loads, before a part has chosen its port address, and
// the user may change the address later. A claimed port stays claimed until the program ends.
// The directories and the device calls are injectable so this logic is tested without hardware.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace port {

class DriverPort {
public:
  struct Calls {
    // As the system calls: a result of -1 means failure, with the errno value in `error`.
    // Opens a path only to learn what it is (O_PATH): no device is opened, so none acts on it.
    std::function<int(const std::string& path, int& error)> locate;
    // Opens a path for reading and writing.
    std::function<int(const std::string& path, int& error)> open;
    std::function<int(int fd, unsigned long request, unsigned char* arg, int& error)> ioctl;
    std::function<void(int fd)> close;
    // What an open file is: its type and, for a device, its device number.
    std::function<int(int fd, struct stat& info, int& error)> fstat;
  };

  // The calls of this machine: open (with O_PATH, and for reading and writing), ioctl, close and
  // fstat.
  static Calls System();

  DriverPort(std::string portsDir, std::string devicesDir, Calls calls);
  ~DriverPort();
  DriverPort(const DriverPort&) = delete;
  DriverPort& operator=(const DriverPort&) = delete;

  // Learns the ports the kernel lists; a missing list leaves none. Reports nothing.
  void Open();
  // Raises the port-access error when the driver is not open, no listed port has the address as
  // its data or control register, or the device cannot be claimed or written.
  void Out(uint16_t address, uint8_t value);

  bool IsOpen() const { return open_; }
  // The device of the port whose base address is `base`; "" when none is listed.
  std::string DeviceOf(uint16_t base) const;

private:
  struct Device {
    std::string path;
    int fd = -1;  // -1 until claimed
  };

  // The claimed device of a port, claiming it now when it is not yet.
  int Claimed(uint16_t base, Device& device);
  // The device of a port opened for writing, once what its path names has been checked.
  int OpenChecked(uint16_t base, const Device& device);
  // Fails, closing fd, unless fd is a device of the kernel's parallel-port driver.
  void RequireParallelPortDevice(uint16_t base, const Device& device, int fd);
  // Fails with why a device could not be opened and what helps.
  [[noreturn]] void OpenFailed(uint16_t base, const Device& device, int error) const;
  [[noreturn]] void Fail(uint16_t address, const std::string& cause) const;

  std::string portsDir_;
  std::string devicesDir_;
  Calls calls_;
  bool open_ = false;
  std::map<uint16_t, Device> ports_;  // by base address
};

}  // namespace port
