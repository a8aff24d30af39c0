/*
 * Opens a close-on-exec stream connection to a Unix socket path, with an empty UniqueFd standing
 * for failure at whichever step.
 */
#include "gwes/remote/socket_path.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

namespace ce::gwes {

UniqueFd ConnectUnixSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  // Equal length is refused too, since the copy below needs one more byte for the terminating
  // zero.
  if (name.size() >= sizeof address.sun_path) return UniqueFd();
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return fd;
  int result;
  do {
    result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result < 0 && errno == EINTR);
  if (result < 0) return UniqueFd();
  return fd;
}

}  // namespace ce::gwes
