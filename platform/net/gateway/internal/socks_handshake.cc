#include "platform/net/gateway/internal/socks_handshake.h"

#include <openssl/crypto.h>

namespace net {
namespace {

using namespace std::string_view_literals;

// Reads fields. Past the end they are empty, and the message is incomplete.
class Reader {
 public:
  explicit Reader(std::string_view input) : rest_(input) {}

  std::string_view Take(size_t size) {
    complete_ = complete_ && size <= rest_.size();
    if (!complete_) return {};
    const std::string_view field = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return field;
  }

  unsigned char TakeByte() {
    const std::string_view field = Take(1);
    return field.empty() ? 0 : field[0];
  }

  std::string_view TakeCounted() { return Take(TakeByte()); }

  bool is_complete() const { return complete_; }
  size_t remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
  bool complete_ = true;
};

bool ReadGreeting(Reader& reader, std::string_view) {
  constexpr char kPasswordMethod = 2;
  const bool is_socks5 = reader.TakeByte() == 5;
  return is_socks5 &&
         reader.TakeCounted().find(kPasswordMethod) != std::string_view::npos;
}

bool ReadLogin(Reader& reader, std::string_view secret) {
  reader.TakeByte();     // The version.
  reader.TakeCounted();  // The user name.
  const std::string_view password = reader.TakeCounted();
  return password.size() == secret.size() &&
         CRYPTO_memcmp(password.data(), secret.data(), secret.size()) == 0;
}

bool ReadConnect(Reader& reader, std::string_view) {
  constexpr int kIpv4 = 1, kName = 3;
  const bool is_connect = reader.Take(3) == "\5\1\0"sv;
  const int type = reader.TakeByte();
  reader.Take(type == kName ? reader.TakeByte() : type == kIpv4 ? 4 : 16);
  reader.Take(2);  // The port.
  return is_connect;
}

struct Step {
  bool (*read)(Reader& reader, std::string_view secret);
  std::string_view reply;
};

// In the order of SocksHandshake::State.
constexpr Step kSteps[] = {{ReadGreeting, "\5\2"sv},
                           {ReadLogin, "\1\0"sv},
                           {ReadConnect, "\5\0\0\1\0\0\0\0\0\0"sv}};

}  // namespace

std::string SocksHandshake::Advance(std::string* input,
                                    std::string_view secret) {
  std::string replies;
  while (state_ < State::kDone) {
    const Step& step = kSteps[int(state_)];
    Reader reader(*input);
    const bool accepted = step.read(reader, secret);
    if (!reader.is_complete()) break;
    input->erase(0, input->size() - reader.remaining());
    state_ = accepted ? State(int(state_) + 1) : State::kRefused;
    if (accepted) replies += step.reply;
  }
  return replies;
}

}  // namespace net
