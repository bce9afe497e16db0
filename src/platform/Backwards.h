#pragma once

#include <iterator>

namespace ringland {

/// A container from its back to its front, for a range loop: `for (ItemBase* item : backwards(items))`. It refers
/// to the container, which must outlive the loop and keep its elements where they are while it runs.
template <class Container>
class Backwards {
 public:
  explicit Backwards(Container& container) : container_(container) {}
  auto begin() const { return std::rbegin(container_); }
  auto end() const { return std::rend(container_); }

 private:
  Container& container_;
};

template <class Container>
Backwards<Container> backwards(Container& container) {
  return Backwards<Container>(container);
}
/// A temporary would be gone before the loop reads it: name it first.
template <class Container>
void backwards(const Container&&) = delete;

}  // namespace ringland
