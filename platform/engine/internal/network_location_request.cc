/*
 * Posts a small JSON body to a location service and turns whatever comes back into one
 * NetworkLocationAnswer. The constructor builds the request and gives it to a BodyFetcher;
 * OnFetched maps the outcome to an error text or hands a complete body to ParseResponse, then
 * calls the callback once. FormBody and ParseResponse are static and touch no state, so they work
 * without a request under way.
 */
#include "platform/engine/internal/network_location_request.h"

#include <cmath>

#include "platform/base/strings.h"
#include "platform/base/value.h"
#include "platform/engine/browser_client.h"
#include "platform/net/upload_stream.h"

namespace engine {
namespace {

constexpr char kNetworkError[] = "Network error. Check DNS and connectivity.";
constexpr char kTimedOut[] = "The location service did not answer in time.";
constexpr char kMalformed[] = "Response was malformed";

// A body that is all there before the request starts.
class StringUpload final : public net::UploadStream {
 public:
  explicit StringUpload(std::string data) : data_(std::move(data)) {}

  std::optional<uint64_t> size() const override { return data_.size(); }
  bool IsAtEnd() const override { return taken_ == data_.size(); }
  // Hands out the next piece: ten bytes with a max of 4 go out as 4, 4 and 2. taken_ never passes
  // the size, so substr cannot throw, and on_more is not needed because nothing arrives later.
  std::string Take(size_t max, std::function<void()> on_more) override {
    std::string piece = data_.substr(taken_, max);
    taken_ += piece.size();
    return piece;
  }
  bool Rewind() override {
    taken_ = 0;
    return true;
  }

 private:
  const std::string data_;
  size_t taken_ = 0;
};

std::optional<double> GetNumber(const base::Value& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double number = found->get<double>();
  // NaN would pass the range checks of ParseResponse, since comparisons with it are false.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

NetworkLocationRequest::NetworkLocationRequest(
    std::shared_ptr<net::URLRequestContext> context, const base::Url& service,
    const std::u16string& access_token, Callback done)
    : done_(std::move(done)) {
  // The service's key is in the query.
  net::RequestInfo request{
      .method = "POST", .url = service, .query_is_secret = true};
  request.headers.Set("Content-Type", "application/json");
  request.upload = std::make_shared<StringUpload>(FormBody(access_token));
  fetcher_ = std::make_unique<net::BodyFetcher>(
      std::move(context), std::move(request),
      BrowserClient::Get().GetLimits().location_answer_size,
      BrowserClient::Get().GetLimits().location_answer_time,
      [this](const net::BodyFetcher::Result& result) { OnFetched(result); });
}

NetworkLocationRequest::~NetworkLocationRequest() = default;

std::string NetworkLocationRequest::FormBody(
    const std::u16string& access_token) {
  base::Value body = {{"considerIp", true}};
  // With no token the key is left out, and the body is {"considerIp":true}.
  if (!access_token.empty()) {
    body["accessToken"] = base::Utf16ToUtf8(access_token);
  }
  return body.dump();
}

NetworkLocationAnswer NetworkLocationRequest::ParseResponse(
    int status, const std::string& body) {
  if (status != 200) {
    return {.error = "Returned error code " + std::to_string(status)};
  }
  // With exceptions off, text that is not JSON gives a value that is no object.
  const base::Value answer = base::Value::parse(body, nullptr, false);
  if (!answer.is_object()) return {.error = kMalformed};
  NetworkLocationAnswer result;
  // Read before the position, so that a token is kept even if the rest is malformed.
  if (const auto token = answer.find("accessToken");
      token != answer.end() && token->is_string()) {
    result.access_token = base::Utf8ToUtf16(token->get<std::string>());
  }
  const auto location = answer.find("location");
  if (location == answer.end() || !location->is_object()) {
    result.error = kMalformed;
    return result;
  }
  const auto latitude = GetNumber(*location, "lat");
  const auto longitude = GetNumber(*location, "lng");
  // The accuracy stands beside the location object, not in it.
  const auto accuracy = GetNumber(answer, "accuracy");
  // The limits themselves are valid: a latitude of -90 and an accuracy of 0 pass, 90.5 and -1 do
  // not.
  if (!latitude || !longitude || !accuracy || std::abs(*latitude) > 90 ||
      std::abs(*longitude) > 180 || *accuracy < 0) {
    result.error = kMalformed;
    return result;
  }
  result.position = {*latitude, *longitude, *accuracy};
  return result;
}

void NetworkLocationRequest::OnFetched(const net::BodyFetcher::Result& result) {
  using Outcome = net::BodyFetcher::Result::Outcome;
  NetworkLocationAnswer answer;
  switch (result.outcome) {
    case Outcome::kComplete:
      answer = ParseResponse(result.status, result.body);
      break;
    case Outcome::kFailed:
      answer.error = kNetworkError;
      break;
    case Outcome::kTooLarge:
      answer.error = kMalformed;
      break;
    case Outcome::kTimedOut:
      answer.error = kTimedOut;
      break;
  }
  // The answer owns its text by now, so the result is no longer needed once the fetcher goes.
  fetcher_.reset();
  // The callback may destroy this request.
  std::exchange(done_, nullptr)(std::move(answer));
}

}  // namespace engine
