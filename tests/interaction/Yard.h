#pragma once

#include <gmock/gmock.h>

#include "play/Invariants.h"
#include "play/Play.h"
#include "world/Container.h"
#include "world/PortableItem.h"

namespace ringland {

/// Plays in tests/content/yard.yaml. Whatever a test has done, nothing may be lost or stuck at its end.
class Yard : public Play {
 public:
  /// Of the part with the house, the dispenser and the post boxes.
  static constexpr float east = 20;
  static constexpr float quay = 68;

  explicit Yard(std::optional<float> x = {}) : Play("yard") {
    if (x) look(*x);
  }
  ~Yard() {
    wait(2s);
    EXPECT_THAT(brokenInvariants(), testing::IsEmpty());
  }

  /// Lets an item go with its foot just above a container's origin, as between two shelves.
  void setDown(const std::string& name, const std::string& container) {
    const Vec3 way = find(container)->position() - find(name)->position();
    drag(name, Point(name).shifted(way.x, way.y + 0.1F));
  }

  static PortableItem* portable(std::string_view name) { return item(name)->portableItem; }
  static std::string containerOf(std::string_view name) { return item(name)->parentContainer->name(); }
};

}  // namespace ringland
