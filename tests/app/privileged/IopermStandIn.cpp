// Stands in for the kernel's port permissions, which a machine may lack: every ioperm call is
// granted and noted, with the process that made it, in the file named by TUNEVANE_IOPERM_LOG.
// Preloaded, it shows which processes take and give up the port access, and in what order.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" int ioperm(unsigned long from, unsigned long num, int turn_on) {
  const char* file = std::getenv("TUNEVANE_IOPERM_LOG");
  if (!file) return 0;
  // One write of one line: children write to the same file, between fork and exec too.
  char line[96];
  const int length = std::snprintf(line, sizeof line, "ioperm %d %lu %lu %d\n", static_cast<int>(getpid()), from, num,
                                   turn_on);
  const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<size_t>(length));  // a lost note fails the test
  close(fd);
  return 0;
}
