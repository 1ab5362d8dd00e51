// A request that libcurl makes from start to end: HTTP, or FTP.

#pragma once

#include "platform/net/internal/transfer.h"

namespace net {

class HttpTransfer : public Transfer {
 public:
  HttpTransfer(const RequestInfo& request,
               std::shared_ptr<ConnectionPool> pool);

 private:
  // Transfer:
  void Resume() override;

  void SetUpMethod();
  void SetUpHeaders();
  size_t OnBody(std::string_view data);
  size_t OnUploadWanted(char* buffer, size_t size);
  void Unpause(int direction);

  // The CURLPAUSE bits.
  int paused_ = 0;
  base::WeakPtrFactory<HttpTransfer> weak_factory_{this};
};

}  // namespace net
