#include <gmock/gmock.h>
#include <utility>

#include "platform/physics/Collider.h"
#include "support/Stage.h"

namespace ringland {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> heard;

class Witness : public Component {
 public:
  std::function<void()> whenUpdated;

  void onCreate() override { note("create"); }
  void onFirstFrame() override { note("first"); }
  void update() override {
    note("update");
    if (whenUpdated) whenUpdated();
  }
  void lateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* hook) const { heard.push_back(name() + ' ' + hook); }
};

std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

struct SceneTest : testing::Test {
  Stage stage{"references"};
  SceneTest() { heard.clear(); }
};

TEST_F(SceneTest, HooksRunInTheOrderOfAFrame) {
  Object* source = createObject("a");
  source->setActive(false);
  source->add<Witness>();
  createObject("b", source)->add<Witness>();
  stage.step();
  EXPECT_THAT(takeHeard(), IsEmpty());

  source->setActive(true);
  EXPECT_THAT(takeHeard(), ElementsAre("a create", "b create"));
  stage.step();
  EXPECT_THAT(takeHeard(), ElementsAre("a first", "b first", "a update", "b update", "a late", "b late"));

  source->get<Witness>()->setEnabled(false);
  stage.step();
  EXPECT_THAT(takeHeard(), ElementsAre("b update", "b late"));
  source->get<Witness>()->setEnabled(true);
  stage.step();
  EXPECT_THAT(takeHeard(), testing::UnorderedElementsAre("a update", "b update", "a late", "b late"));

  Object* copy = instantiate(source->child("b"));
  destroy(copy);
  destroy(source);
  stage.step();
  EXPECT_THAT(takeHeard(), ElementsAre("b create", "b destroy", "a destroy", "b destroy"));
}

TEST_F(SceneTest, AHandleOutlivesItsTargetAsNone) {
  const Ref<Object> victim = createObject("victim");
  const Ref<Witness> killer = createObject("killer")->add<Witness>();
  victim->add<Witness>();
  killer->whenUpdated = [&] {
    destroy(victim);
    destroy(killer);
    EXPECT_EQ(victim->name(), "victim");
    EXPECT_EQ(findObject("victim"), nullptr);
  };
  stage.step();
  EXPECT_THAT(takeHeard(), testing::Not(testing::Contains("victim update")));

  for (int i = 0; i < 10; ++i) createObject("takes the free slots");
  EXPECT_FALSE(victim);
  EXPECT_FALSE(killer);
  EXPECT_THROW(victim->name(), std::logic_error);
}

TEST_F(SceneTest, ReferencesInACopyPointIntoTheCopy) {
  Object* first = instantiate(Resources::load("Fixtures/pair"));
  Object* second = instantiate(first);
  Object* half = instantiate(first->child("Left"));
  EXPECT_EQ(second->name(), "pair");
  EXPECT_EQ(first->child("Left")->get<Collider>()->reportTo, first->child("Right"));
  EXPECT_EQ(second->child("Left")->get<Collider>()->reportTo, second->child("Right"));
  EXPECT_EQ(half->get<Collider>()->reportTo, first->child("Right"));
}

struct Mark {
  virtual ~Mark() = default;
  int mark = 7;
};
// The mark comes first, so that the component lies inside, not at the start.
class Marked : public Mark, public Witness {};

TEST_F(SceneTest, AComponentIsFoundByItsClassOrAnyOfItsBasesAndTheFirstOneWins) {
  Object* object = createObject("marked");
  object->setActive(false);
  auto* collider = object->add<Collider>();
  auto* marked = object->add<Marked>();
  object->add<Witness>();
  Object* plain = createObject("plain");
  plain->setActive(false);
  auto* witness = plain->add<Witness>();
  // Twice: the second answer is one that was learnt.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(object->get<Collider>(), collider);
    EXPECT_EQ(object->get<Component>(), collider);
    EXPECT_EQ(object->get<Witness>(), static_cast<Witness*>(marked));
    EXPECT_EQ(object->get<Marked>(), marked);
    EXPECT_EQ(object->get<const Marked>(), marked);
    EXPECT_EQ(object->get<Mark>(), static_cast<Mark*>(marked));
    EXPECT_EQ(object->get<Mark>()->mark, 7);
    EXPECT_EQ(plain->get<Witness>(), witness);
    EXPECT_EQ(plain->get<Marked>(), nullptr);
    EXPECT_EQ(plain->get<Mark>(), nullptr);
    EXPECT_EQ(plain->get<Collider>(), nullptr);
  }
}

TEST_F(SceneTest, LookupFindsActiveObjectsOnly) {
  Object* parent = createObject("parent");
  Object* first = createObject("twin", parent);
  Object* second = createObject("twin");
  EXPECT_EQ(findObject("twin"), first);
  parent->setActive(false);
  EXPECT_EQ(findObject("twin"), second);
  second->setName("single");
  EXPECT_EQ(findObject("twin"), nullptr);
  first->setParent(second);
  EXPECT_EQ(findObject("twin"), first);
}

TEST_F(SceneTest, ReparentingKeepsThePoseInTheWorld) {
  Object* mirrored = createObject("mirrored");
  mirrored->setLocalPosition({5, 1, 2});
  mirrored->setLocalAngle(30);
  mirrored->setLocalScale({-2, 2});
  Object* thing = createObject("thing");
  thing->setLocalPosition({1, 2, 3});
  thing->setLocalAngle(10);
  const Vec3 corner = thing->pose().apply(Vec3(1, 1, 0));

  for (Object* parent : {mirrored, static_cast<Object*>(nullptr)}) {
    thing->setParent(parent);
    EXPECT_LT(glm::distance(thing->pose().apply(Vec3(1, 1, 0)), corner), 1e-4);
    EXPECT_NEAR(thing->angle(), 10, 1e-4);
  }
}

TEST_F(SceneTest, OnlyKeptObjectsOutliveAScene) {
  const Ref<Object> kept = createObject("kept"), other = createObject("other");
  Scene::keep(kept);
  EXPECT_FALSE(Scene::load("Nowhere"));
  EXPECT_THAT(Resources::takeMissing(), ElementsAre("Scenes/Nowhere"));

  ASSERT_TRUE(Scene::loadAsync("Pairs"));
  stage.step();
  EXPECT_TRUE(other);
  EXPECT_LT(Scene::loadProgress(), 1);
  stage.step();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(other);
  EXPECT_EQ(Scene::roots().size(), 3);
}

}  // namespace
}  // namespace ringland
