#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/Ref.h"

namespace ringland {

/// The components of one kind that have work to do in each frame, in the order in which they joined.
template <class T>
class Roster {
 public:
  void add(T* member) {
    if (std::ranges::none_of(members_, [member](const Ref<T>& other) { return other.get() == member; })) {
      members_.emplace_back(member);
    }
  }

  /// Calls `step(T&)` for each, and drops those that are gone or for which it gives false. Members may join meanwhile.
  template <class Step>
  void step(Step&& step) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      T* member = members_[i];
      if (member && !step(*member)) members_[i] = nullptr;
    }
    std::erase_if(members_, [](const Ref<T>& member) { return !member; });
  }

 private:
  std::vector<Ref<T>> members_;
};

}  // namespace ringland
