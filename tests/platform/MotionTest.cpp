#include <gmock/gmock.h>

#include "MediaStage.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Rig.h"

namespace ringland {
namespace {

using Motion = MediaStage;

struct Catcher : Component {
  std::vector<std::string> caught;
  void onParticleContact(Object& emitter) override { caught.push_back(emitter.name()); }
};

const Catcher* thinCatcher(float y, std::string_view layer) {
  Object* object = createObject("catcher");
  object->setLocalY(y);
  object->setLayer(layer);
  auto* collider = object->add<Collider>();
  collider->box = Bounds::around(Vec2(0), {2, 0.05F});
  collider->reshaped();
  return object->add<Catcher>();
}

TEST_F(Motion, AFastParticleHitsTheFirstColliderOnItsLayersOnce) {
  Object* jug = instantiate(Resources::load("Media/jug"));
  const Catcher* itself = jug->add<Catcher>();
  const Catcher* dry = thinCatcher(-3, "Default");
  const Catcher* first = thinCatcher(-5, "Wet");
  const Catcher* second = thinCatcher(-5.2F, "Wet");
  auto* stream = jug->child("stream")->get<ParticleSystem>();
  stream->play();
  stage.wait(0.5s);

  EXPECT_EQ(first->caught, std::vector<std::string>(5, "stream"));
  for (const Catcher* missed : {itself, dry, second}) EXPECT_THAT(missed->caught, testing::IsEmpty());
  EXPECT_FALSE(stream->isPlaying());
  EXPECT_EQ(stream->particleCount(), 0U);
}

TEST_F(Motion, ParticlesOutliveTheirStreamWhereTheyWereBorn) {
  auto* smoke = createObject("smoke")->add<ParticleSystem>();
  smoke->rate = 20;
  smoke->loop = true;
  smoke->play();
  stage.wait(3s);
  EXPECT_NEAR(smoke->particleCount(), 20, 1);

  smoke->stop();
  smoke->object()->setLocalX(10);
  stage.wait(0.5s);
  EXPECT_NEAR(smoke->particleCount(), 10, 1);
  EXPECT_NEAR(smoke->bounds().center().x, 0, 0.01);
}

TEST_F(Motion, ARigMovesItsBonesAndRaisesEachEventOnceARound) {
  Rig* rig = instantiate(Resources::load("Media/puppet"))->get<Rig>();
  std::string events;
  rig->onEvent.push_back([&](std::string_view name) { events.append(name).append(" "); });
  const auto hand = [&] { return Vec2(rig->worldPose(*rig->bone("hand")).origin); };
  rig->object()->setLocalScaleX(-1);
  EXPECT_EQ(hand(), Vec2(-2, 1));
  stage.wait(0.5s);
  EXPECT_LT(glm::distance(hand(), Vec2(0, 3)), 0.01F);
  stage.wait(1.25s);
  EXPECT_EQ(events, "begin top end begin top ");

  rig->play("lift");
  stage.wait(rig->duration("lift") / 2);
  EXPECT_LT(glm::distance(hand(), Vec2(-2, 3)), 0.01F);
  stage.wait(5s);
  EXPECT_EQ(hand(), Vec2(-2, 5));
}

TEST_F(Motion, AnAnimatorPutsBackWhatTheLastAnimationMoved) {
  Object* sign = instantiate(Resources::load("Media/sign"));
  Object* lamp = sign->child("Board/Lamp");
  sign->get<Animator>()->play("Blink");
  stage.wait(0.75s);
  EXPECT_TRUE(lamp->active());
  stage.wait(0.5s);
  EXPECT_FALSE(lamp->active());
  EXPECT_NEAR(lamp->localPosition().x, 5.5, 0.01);

  lamp->setLocalY(7);
  sign->get<Animator>()->play("Idle");
  EXPECT_TRUE(lamp->active());
  EXPECT_EQ(lamp->localPosition(), Vec3(5, 7, 0));
}

}  // namespace
}  // namespace ringland
