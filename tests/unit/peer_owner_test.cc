// Who owns the other end of a loopback connection: the gateway reads nothing
// of one whose owner this does not name.

#include "platform/net/gateway/internal/peer_owner.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/scoped_fd.h"

namespace net {
namespace {

class PeerOwnerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(listener_.is_valid());
    socklen_t size = sizeof address_;
    ASSERT_EQ(bind(listener_.get(), generic(), size), 0);
    ASSERT_EQ(listen(listener_.get(), 4), 0);
    ASSERT_EQ(getsockname(listener_.get(), generic(), &size), 0);
  }

  base::ScopedFd Connect() {
    base::ScopedFd client(socket(AF_INET, SOCK_STREAM, 0));
    EXPECT_EQ(connect(client.get(), generic(), sizeof address_), 0);
    return client;
  }

  base::ScopedFd Accept() {
    return base::ScopedFd(accept(listener_.get(), nullptr, nullptr));
  }

 private:
  sockaddr* generic() { return reinterpret_cast<sockaddr*>(&address_); }

  const base::ScopedFd listener_{socket(AF_INET, SOCK_STREAM, 0)};
  sockaddr_in address_{.sin_family = AF_INET,
                       .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

TEST_F(PeerOwnerTest, NamesTheOwnerOfALiveSocket) {
  const base::ScopedFd client = Connect();
  EXPECT_EQ(FindPeerOwner(Accept().get()), geteuid());
}

TEST_F(PeerOwnerTest, NamesNobodyForAPeerThatHasClosedItsSocket) {
  // It may be in TIME_WAIT already, which the kernel reports as root's.
  base::ScopedFd client = Connect();
  ASSERT_EQ(write(client.get(), "\5\1\2", 3), 3);
  client.reset();
  EXPECT_EQ(FindPeerOwner(Accept().get()), std::nullopt);
}

TEST(PeerOwner, NamesNobodyForWhatIsNoIpv4Connection) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const base::ScopedFd first(ends[0]), second(ends[1]);
  EXPECT_EQ(FindPeerOwner(first.get()), std::nullopt);
  EXPECT_EQ(FindPeerOwner(-1), std::nullopt);
}

}  // namespace
}  // namespace net
