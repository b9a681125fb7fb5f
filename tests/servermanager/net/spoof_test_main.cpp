// The spoofing tests run in a network namespace of their own: before the
// first socket is opened the process leaves the machine's network (only
// loopback and a veth pair whose both ends stay inside are up), so that no
// forged datagram can ever leave this process's namespace. Raw sockets and
// the namespace need root; without it every test skips and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "tests/servermanager/net/scratch_settings.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/servermanager/net/spoof_namespace.h"

namespace {

std::string& SkipReason() {
  static std::string reason;
  return reason;
}
bool gSubnet = false;

bool BringLoopbackUp() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  ::close(fd);
  return up;
}

void EnterPrivateNetwork() {
  if (::geteuid() != 0) {
    SkipReason() = "needs root: raw sockets forge the source addresses, in a network namespace";
    return;
  }
  if (::unshare(CLONE_NEWNET) != 0) {
    SkipReason() = std::string("cannot make a private network namespace: ") + std::strerror(errno);
    return;
  }
  if (!BringLoopbackUp()) {
    SkipReason() = "cannot bring loopback up in the private network namespace";
    return;
  }
  // A subnet with a broadcast address, inside the namespace only.
  gSubnet = std::system(
                "ip link add ostrel0 type veth peer name ostrel1 >/dev/null 2>&1 && "
                "ip addr add 10.250.0.1/24 brd + dev ostrel0 && "
                "ip link set ostrel1 up && ip link set ostrel0 up") == 0;
}

}  // namespace

namespace spoof {

const std::string& SkipReason() {
  return ::SkipReason();
}
bool HasSubnet() {
  return gSubnet;
}

}  // namespace spoof

int main(int argc, char** argv) {
  EnterPrivateNetwork();
  const QTemporaryDir scratch = ScratchDirectoryOf(argv[0]);
  QCoreApplication app(argc, argv);
  MoveSettingsInto(scratch);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
