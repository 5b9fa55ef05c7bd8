#include "tools/capture/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace capture {
namespace {

// The permissions a plain new file would get: rw for everyone the umask allows.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string Failure(int error) { return std::strerror(error); }

}  // namespace

std::string CheckWritable(const std::string& path) {
  // The rename at the end would refuse to put a file in a directory's place.
  struct stat status;
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return Failure(EISDIR);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Failure(errno);
  close(fd);
  unlink(temporary.c_str());
  return {};
}

std::string WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Failure(errno);
  int error = 0;
  if (fchmod(fd, NewFileMode()) != 0) error = errno;
  for (std::size_t written = 0; error == 0 && written < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else {
      written += static_cast<std::size_t>(n);
    }
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return Failure(error);
  }
  return {};
}

}  // namespace capture
