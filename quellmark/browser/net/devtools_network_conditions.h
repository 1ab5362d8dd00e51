// How a browser context's network is to behave: offline, or slowed by a
// latency and a download throughput. A plain value.

#pragma once

#include <cmath>

namespace quellmark {

class DevToolsNetworkConditions {
 public:
  explicit DevToolsNetworkConditions(bool offline)
      : DevToolsNetworkConditions(offline, 0, 0, 0) {}
  // A value that is not finite counts as 0.
  DevToolsNetworkConditions(bool offline, double latency,
                            double download_throughput,
                            double upload_throughput)
      : offline_(offline),
        latency_(Finite(latency)),
        download_throughput_(Finite(download_throughput)),
        upload_throughput_(Finite(upload_throughput)) {}

  bool offline() const { return offline_; }
  // Milliseconds between sending a request and receiving its response.
  double latency() const { return latency_; }
  // Bytes a second; 0 or less is unlimited.
  double download_throughput() const { return download_throughput_; }
  // Bytes a second. Uploads are never slowed.
  double upload_throughput() const { return upload_throughput_; }

  bool IsThrottling() const {
    return !offline_ && (latency_ != 0 || download_throughput_ != 0 ||
                         upload_throughput_ != 0);
  }

 private:
  static double Finite(double value) {
    return std::isfinite(value) ? value : 0;
  }

  bool offline_;
  double latency_;
  double download_throughput_;
  double upload_throughput_;
};

}  // namespace quellmark
