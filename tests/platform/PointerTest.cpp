#include "MediaStage.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"

namespace ringland {
namespace {

struct Button : PointerHandler {
  std::string events;

  void onPointerDown() override { events += "down "; }
  void onPointerUp() override { events += "up "; }
  void onPointerExit() override { events += "exit "; }
  Vec2 middle() const { return Canvas::screenPoint(*object()).value(); }
};

Button* button(Object* parent, float x) {
  Object* object = createObject("button", parent);
  object->setLocalX(x);
  auto* made = object->add<Button>();
  made->area = Bounds::around(Vec2(0), Vec2(2));
  return made;
}

using Pointer = MediaStage;

TEST_F(Pointer, EachFingerBelongsToTheButtonItWentDownOn) {
  Object* canvas = createObject("canvas")->add<Canvas>()->object();
  Button* left = button(canvas, -5);
  Button* right = button(canvas, 5);
  const Button* inTheWorldBehind = button(nullptr, 5);
  Input::press(0, left->middle());
  Input::press(1, right->middle());
  stage.step();
  Input::move(0, right->middle());
  stage.steps(2);
  EXPECT_EQ(left->events, "down exit ");

  right->object()->setActive(false);
  Input::release(0);
  Input::release(1);
  stage.steps(2);
  EXPECT_EQ(left->events, "down exit up ");
  EXPECT_EQ(right->events, "down up ");
  EXPECT_EQ(inTheWorldBehind->events, "");
}

TEST_F(Pointer, LosingFocusIsNoTap) {
  const Button* start = button(nullptr, 3);
  Input::press(0, camera->worldToScreen({3.9F, 0.9F, 0}));
  stage.step();
  stage.setFocus(false);
  stage.step();
  EXPECT_EQ(start->events, "down exit up ");
}

}  // namespace
}  // namespace ringland
