/*
 * Places squares in a scene and checks raycasts and trigger events against their current
 * transforms. Raycasts are asked straight after a change, with no step between. Trigger events are
 * gathered by a listening component and read after a step.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <utility>

#include "platform/physics/Collider.h"
#include "support/Stage.h"

namespace ringland {
namespace {

using testing::ElementsAre;

// The box is 2 by 2 around the object, so its edges lie 1 from the centre.
Collider* square(const char* name, Vec2 at) {
  Object* object = createObject(name);
  object->setPosition({at, 0});
  auto* collider = object->add<Collider>();
  collider->box = Bounds::around({0, 0}, {2, 2});
  return collider;
}

std::vector<std::string> described(const std::vector<Hit>& hits) {
  std::vector<std::string> lines;
  for (const Hit& hit : hits) lines.push_back(fmt::format("{} {:.1f}", hit.object()->name(), hit.distance));
  return lines;
}

TEST(Collider, QueriesSeeTheSceneAsItIsNow) {
  const Stage stage;
  Collider* low = square("low", {0, -10});
  square("around", {0, 0});
  square("also", {0.5F, 0.5F});
  square("ball", {0, -5})->radius = 0.5F;
  square("off", {0, -3})->setEnabled(false);
  square("above", {0, 3});
  // The ray starts inside the first two, hence distance 0. A radius replaces the box, so the ball
  // is met at 5 - 0.5. The disabled square and the one behind the ray are not hit.
  EXPECT_THAT(described(Physics::raycast({0, 0}, Physics::down)),
              ElementsAre("around 0.0", "also 0.0", "ball 4.5", "low 9.0"));
  // Without a direction, only colliders that contain the point are hit.
  EXPECT_THAT(described(Physics::raycast({0, 0}, {0, 0})), ElementsAre("around 0.0", "also 0.0"));

  Object* carrier = createObject("carrier");
  low->object()->setParent(carrier);
  low->object()->setLocalAngle(45);
  low->object()->setLayer("Special");
  carrier->setLocalScale({-1, 1});
  carrier->setLocalY(2);
  // The carrier lifts the centre to -8, and the turned square's corner is √2 above that: 8 - 1.41
  // = 6.6.
  EXPECT_THAT(described(Physics::raycast({0, 0}, Physics::down, 20, layerMask("Special"))), ElementsAre("low 6.6"));
}

class Sensor : public Component {
 public:
  std::string heard;
  void onTriggerEnter(Collider& other) override { heard += " +" + other.name(); }
  void onTriggerExit(Collider& other) override { heard += " -" + other.name(); }
};

TEST(Collider, TriggersFollowTransformsAndSwitches) {
  Stage stage;
  Object* zone = square("zone", {0, 0})->object();
  auto* sensor = zone->add<Sensor>();
  Object* guest = square("guest", {5, 0})->object();
  // Two squares overlap below a distance of 2, so 1.9 enters and 2.1 leaves. Switching off and on
  // within one step still reports both events.
  const std::pair<std::function<void()>, const char*> steps[] = {
      {[] {}, ""},
      {[&] { guest->setX(1.9F); }, " +guest"},
      {[&] { guest->setX(1); }, ""},
      {[&] { zone->setX(-1.1F); }, " -guest"},
      {[&] { zone->setX(0); }, " +guest"},
      {[&] { zone->setActive(false), zone->setActive(true); }, " -guest +guest"},
      {[&] { destroy(guest); }, " -guest"},
  };
  for (const auto& [change, expected] : steps) {
    change();
    stage.step();
    // Emptying the log here leaves the next round only its own events.
    EXPECT_EQ(std::exchange(sensor->heard, {}), expected);
  }
}

}  // namespace
}  // namespace ringland
