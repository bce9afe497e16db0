#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// Asks a web address now and then whether the device is online. With no address it never asks, and is offline.
class Reachability final : public Component {
 public:
  enum class Status { offline, pendingVerification, verified };

  std::string address;
  Seconds interval = 60s;
  std::function<void(Status)> onChange;

  Reachability();
  ~Reachability() override;
  void describe(Fields& fields) override;
  void update() override;

  Status status() const { return status_; }
  /// `pendingVerification` makes it ask again at once.
  void setStatus(Status status);

  /// Asks once, and blocks until it knows.
  static bool answers(const std::string& address);

 private:
  class Request;
  std::unique_ptr<Request> request_;
  Status status_ = Status::offline;
  double nextCheck_ = 0;
};

}  // namespace ringland
