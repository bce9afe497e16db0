/*
 * Drives one libcurl transfer at a time without blocking the game. `update` starts a `Request`
 * when the next check is due, polls it once a call, and on an answer drops it, sets the time of
 * the next check and reports through `setStatus`. `answers` runs a `Request` of its own in a loop
 * and touches no component.
 */
#include "platform/system/Reachability.h"

#include <curl/curl.h>

#include <optional>
#include <utility>

#include "platform/scene/Fields.h"
#include "platform/time/Clock.h"

namespace ringland {

class Reachability::Request {
 public:
  explicit Request(const std::string& address) {
    constexpr long patienceInSeconds = 10;
    // A typed function pointer, because `curl_easy_setopt` is variadic and would not convert a
    // lambda. Returning less than the full size would make curl abort the transfer.
    curl_write_callback discard = [](char*, std::size_t size, std::size_t count, void*) { return size * count; };
    curl_easy_setopt(transfer_, CURLOPT_URL, address.c_str());
    curl_easy_setopt(transfer_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer_, CURLOPT_TIMEOUT, patienceInSeconds);
    curl_easy_setopt(transfer_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(transfer_, CURLOPT_WRITEFUNCTION, discard);
    curl_multi_add_handle(multi_, transfer_);
  }
  ~Request() {
    curl_multi_remove_handle(multi_, transfer_);
    curl_easy_cleanup(transfer_);
    curl_multi_cleanup(multi_);
  }
  Request(const Request&) = delete;

  /// Whether it was answered with success; nothing while that is not known.
  std::optional<bool> poll(int waitMilliseconds = 0) {
    int left = 0;
    if (waitMilliseconds > 0) curl_multi_poll(multi_, nullptr, 0, waitMilliseconds, nullptr);
    if (curl_multi_perform(multi_, &left) != CURLM_OK) return false;
    if (left > 0) return std::nullopt;
    // The outcome is handed out once: a further poll would find no message and say false, so a
    // request has to be dropped after its answer.
    const CURLMsg* outcome = curl_multi_info_read(multi_, &left);
    long code = 0;
    curl_easy_getinfo(transfer_, CURLINFO_RESPONSE_CODE, &code);
    return outcome && outcome->data.result == CURLE_OK && code >= 200 && code <= 298;
  }

 private:
  CURL* transfer_ = curl_easy_init();
  CURLM* multi_ = curl_multi_init();
};

RINGLAND_COMPONENT(Reachability);

Reachability::Reachability() = default;
Reachability::~Reachability() = default;

void Reachability::describe(Fields& fields) { fields("address", address)("interval", interval); }

void Reachability::update() {
  if (address.empty()) return setStatus(Status::offline);
  if (!request_ && Clock::now() >= nextCheck_) request_ = std::make_unique<Request>(address);
  const std::optional<bool> answered = request_ ? request_->poll() : std::nullopt;
  if (!answered) return;
  request_.reset();
  // The wait begins with the answer, not with the question, and is counted in game time.
  nextCheck_ = Clock::now() + interval.count();
  setStatus(*answered ? Status::verified : Status::offline);
}

void Reachability::setStatus(Status status) {
  if (status == Status::pendingVerification) nextCheck_ = 0;
  // The new status is stored before `onChange` runs, so a callback that asks `status()` sees it.
  // Setting the same status again calls nothing.
  if (std::exchange(status_, status) != status && onChange) onChange(status);
}

bool Reachability::answers(const std::string& address) {
  if (address.empty()) return false;
  for (Request request(address);;) {
    if (const auto answered = request.poll(100)) return *answered;
  }
}

}  // namespace ringland
