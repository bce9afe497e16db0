/*
 * Draws small scenes and checks the colours of single pixels in captured frames. The fixture bakes
 * and loads a sheet of three simple shapes, which tests place, tint, mask and sort. seenAt() turns
 * a world point into a screen point and returns the colour there as hex text, so a failed check
 * shows both colours. The sprites mostly overlap at the origin, where the colour tells which one
 * was drawn last.
 */
#include "MediaStage.h"

#include <fmt/format.h>
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphics.h"
#include "platform/render/ScreenEffect.h"
#include "platform/render/TrailRenderer.h"

namespace ringland {
namespace {

constexpr Color black{0, 0, 0}, white{1, 1, 1}, red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};

class Drawing : public MediaStage {
 protected:
  Drawing() {
    // A hundred units in the sheet make one in the world, with y turned to point up. The square's
    // fill reaches beyond its data-box, and the box alone gives the size of 2 by 2.
    bakeSheet(
        R"(<g id="square" data-box="-100 -100 200 200"><rect x="-200" y="-200" width="400" height="400" fill="#fff"/></g>
      <g id="disc"><circle r="100" fill="#fff"/></g>
      <g id="flag"><path d="M0 0h300v-200h-300z" fill="#f00"/><path d="M0-200h150v100h-150z" fill="#00f"/></g>)");
    loadSprites(folder);
    Input::setScreenSize({640, 360});
  }

  template <class T = SpriteRenderer>
  static T* square(Color color, Object* parent = nullptr, Vec3 at = {}) {
    Object* object = createObject("square", parent);
    object->setLocalPosition(at);
    T* renderer = object->add<T>();
    renderer->sprite = Sprite::find("test/square");
    renderer->color = color;
    return renderer;
  }

  static std::string name(Color32 color) { return fmt::format("{:02x}{:02x}{:02x}", color.r, color.g, color.b); }
  static std::string name(Color color) { return name(Color32::from(color)); }
  // Each call captures a new frame, so a change made just before it is already seen.
  std::string seenAt(float x, float y) const { return name(Graphics::capture().at(camera->worldToScreen({x, y, 0}))); }
};

TEST_F(Drawing, ASpriteStandsOnItsPivotTheRightWayUp) {
  SpriteRenderer* flag = square(white);
  flag->sprite = Sprite::find("test/flag");
  EXPECT_NEAR(flag->bounds().max.x, 3, 0.02);
  // The flag covers x 0 to 3 and y 0 to 2, with blue in its upper left, x 0 to 1.5 and y 1 to 2.
  EXPECT_EQ(seenAt(0.2F, 1.8F), name(blue));
  EXPECT_EQ(seenAt(0.2F, 0.2F), name(red));
  EXPECT_EQ(seenAt(2.8F, 1.8F), name(red));
  EXPECT_EQ(seenAt(-0.2F, 1), name(black));

  flag->flipX = true;
  // A size of 0 leaves that side as it is. Width 6 doubles the blue part to 3, flipped to x -3 to
  // 0, while its height stays between 1 and 2.
  flag->size = {6, 0};
  EXPECT_EQ(seenAt(-2.8F, 1.8F), name(blue));
  EXPECT_EQ(seenAt(-5.8F, 1.8F), name(red));
}

TEST_F(Drawing, OrderIsByLayerThenOrderThenDepthThenHierarchy) {
  SpriteRenderer* first = square(red);
  SpriteRenderer* second = square(green);
  EXPECT_EQ(seenAt(0, 0), name(green));
  // The camera looks from negative z, so a smaller z is nearer and beats the later place in the
  // hierarchy.
  first->object()->setLocalZ(-0.01F);
  EXPECT_EQ(seenAt(0, 0), name(red));
  first->order = -1;
  EXPECT_EQ(seenAt(0, 0), name(green));
  second->sortingLayer = SortingLayer::Background;
  EXPECT_EQ(seenAt(0, 0), name(red));
}

TEST_F(Drawing, AGroupSortsAsOneSprite) {
  auto* outer = createObject("outer")->add<SortingGroup>();
  auto* inner = createObject("inner", outer)->add<SortingGroup>();
  // The 100 counts only inside the inner group, which itself stands at order 0 in the outer one,
  // below green's 1.
  square(red, inner->object())->order = 100;
  square(green, outer->object())->order = 1;
  EXPECT_EQ(seenAt(0, 0), name(green));
  inner->order = 2;
  EXPECT_EQ(seenAt(0, 0), name(red));
  // The outer group is still at order 0 here, whatever the orders within it, so blue's 1 wins.
  square(blue)->order = 1;
  EXPECT_EQ(seenAt(0, 0), name(blue));
}

TEST_F(Drawing, AMaskReachesOnlyItsOwnGroup) {
  Object* group = createObject("group")->add<SortingGroup>()->object();
  createObject("mask", group)->add<SpriteMask>()->sprite = Sprite::find("test/disc");
  SpriteRenderer* masked = square(red, createObject("item", group)->add<SortingGroup>()->object());
  masked->maskInteraction = MaskInteraction::visibleInside;
  EXPECT_EQ(seenAt(0, 0), name(red));
  // This point is 1.27 from the middle, inside the square but outside the disc of radius 1.
  EXPECT_EQ(seenAt(0.9F, 0.9F), name(black));
  masked->maskInteraction = MaskInteraction::visibleOutside;
  EXPECT_EQ(seenAt(0, 0), name(black));
  EXPECT_EQ(seenAt(0.9F, 0.9F), name(red));

  // The disc does not reach these two, which are outside its group. Green therefore counts as
  // outside a mask and is drawn; blue would cover it but has no mask to be inside of.
  square(green)->maskInteraction = MaskInteraction::visibleOutside;
  square(blue)->maskInteraction = MaskInteraction::visibleInside;
  EXPECT_EQ(seenAt(0, 0), name(green));
}

TEST_F(Drawing, MaterialsTintWithoutBreakingTheBatch) {
  square(white, nullptr, {-3, 0, 0});
  square(white)->ownMaterial().color = green;
  SpriteRenderer* floating = square(white, nullptr, {3, 0, 0});
  floating->object()->setLocalAngle(30);
  floating->setMaterial(Material::load("Materials/CustomWaterMaterial"));
  floating->ownMaterial().waterColor = blue;
  floating->ownMaterial().waterLine = 0.3F;
  // The shared material changes last: the left square follows it, while the middle one keeps the
  // colour of its own material.
  Material::load("Materials/ItemMaterial")->color = red;

  EXPECT_EQ(seenAt(-3, 0), name(red));
  EXPECT_EQ(seenAt(0, 0), name(green));
  // The water line stays level at a world height of 0.3. If it turned with the sprite, it would
  // shift by 0.5 × tan 30°, about 0.29, up at one point and down at the other.
  for (const float x : {2.5F, 3.5F}) {
    EXPECT_EQ(seenAt(x, 0.4F), name(white));
    EXPECT_EQ(seenAt(x, 0.2F), name(blue));
  }
  EXPECT_EQ(Graphics::drawFrame(), 1);
}

TEST_F(Drawing, OnlyWhatIsReallyHiddenIsLeftOut) {
  square(red, nullptr, {0, 0, 0})->size = {0.5F, 0.5F};
  SpriteRenderer* wall = square(blue);
  EXPECT_EQ(seenAt(0, 0), name(blue));
  wall->color.a = 0.5F;
  // The first two digits are the red channel, so the red square shows through the half-transparent
  // wall.
  EXPECT_NE(seenAt(0, 0).substr(0, 2), "00");

  wall->color.a = 1;
  // The wall is opaque again but has a hole, so it must not count as hiding what lies behind it.
  wall->maskInteraction = MaskInteraction::visibleOutside;
  createObject("window")->add<SpriteMask>()->box = Bounds::around(Vec2(0), Vec2(1));
  EXPECT_EQ(seenAt(0, 0), name(red));
}

TEST_F(Drawing, TilesLeaveNoSeams) {
  SpriteRenderer* wall = square(white.withAlpha(0.5F), nullptr, {480.13F, -12.07F, 1});
  // Where half-transparent tiles overlapped they would blend twice, and a gap would show black.
  // Either would make some pixel differ from the first. The uneven positions keep tile edges off
  // whole pixels.
  wall->repeat = {30, 15};
  camera->object()->setLocalX(503.37F);
  const Screenshot shot = Graphics::capture();
  EXPECT_NE(name(shot.pixels[0]), name(black));
  EXPECT_EQ(std::ranges::count(shot.pixels, shot.pixels[0]), std::ssize(shot.pixels));
}

TEST_F(Drawing, AFrameMayShowMoreTilesThanTheTextureHolds) {
  // Gradients across each other make every one of its 70 by 70 tiles different.
  bakeSheet(
      R"svg(<defs><linearGradient id="x"><stop stop-color="#f00" stop-opacity="0"/><stop offset="1" stop-color="#f00"/></linearGradient>
    <linearGradient id="y" x2="0" y2="1"><stop/><stop offset="1" stop-color="#00f"/></linearGradient></defs>
    <g id="square" data-box="0 0 6000 6000"><path d="M0 0h6000v6000h-6000z" fill="url(#y)"/><path d="M0 0h6000v6000h-6000z" fill="url(#x)"/></g>)svg");
  // The sheet has been baked again under the same name; this path names the same directory in
  // another spelling than the one the constructor loaded.
  loadSprites(folder / ".");
  square(white, nullptr, {-5, 5, 0})->size = {10, 10};
  EXPECT_GT(Graphics::drawFrame(), 1);
  const Screenshot shot = Graphics::capture();
  for (const float y : {4.F, 0.F, -4.5F}) {
    const Color32 seen = shot.at(camera->worldToScreen({0, y, 0}));
    EXPECT_NEAR(seen.r, 128, 4);
    // Halfway across, red at half opacity lies over the blue gradient: 255 × (5 - y) / 10 × 0.5,
    // which is 63.75 at y 0.
    EXPECT_NEAR(seen.b, 12.75F * (5 - y), 4);
  }
}

TEST_F(Drawing, WhatIsFartherOffScrollsMoreSlowly) {
  square(red, nullptr, {0, 0, 13.3F});
  camera->object()->setLocalX(8);
  // At twice the camera's distance everything is half as large and moves half as far. The square,
  // 8 to the left of the camera, appears 4 to the left, at x 3.5 to 4.5.
  EXPECT_EQ(seenAt(4, 0), name(red));
  EXPECT_EQ(seenAt(4.6F, 0), name(black));
  EXPECT_NEAR(camera->screenToWorld({320, 360}, 13.3F).y, 7.68, 0.01);
}

TEST_F(Drawing, ATrailStaysBehindHasGapsAndFades) {
  auto* trail = createObject("pen")->add<TrailRenderer>();
  trail->color = red;
  trail->width = 0.5F;
  trail->time = 1;
  for (int x = 0; x <= 6; ++x) {
    // The pen stops drawing for one step, which leaves the gap at x 3.
    trail->emitting = x != 3;
    trail->object()->setLocalX(static_cast<float>(x));
    stage.step();
  }
  EXPECT_EQ(seenAt(1.5F, 0), name(red));
  EXPECT_EQ(seenAt(3, 0), name(black));
  EXPECT_EQ(seenAt(5.5F, 0), name(red));
  stage.wait(1.2s);
  EXPECT_EQ(seenAt(5.5F, 0), name(black));
}

TEST_F(Drawing, ACanvasIgnoresTheCameraAndTheNight) {
  Object* canvas = createObject("canvas")->add<Canvas>()->object();
  auto* image = square<Image>(red, canvas, {-2, -2, 0});
  image->object()->add<Anchor>()->to = {1, 1};
  camera->object()->setLocalPosition({50, 9, -30});
  Material::load("Materials/ItemMaterial")->color = blue;

  const Vec2 middle = Canvas::screenPoint(*image->object()).value();
  // The anchor is the upper right corner, and a canvas unit is 360 / Canvas::height pixels.
  EXPECT_NEAR(middle.x, 640 - 2 * 360 / Canvas::height, 0.1);
  const auto quarters = [&] {
    const Screenshot shot = Graphics::capture();
    std::string filled;
    // The quarters run clockwise from the upper right, as screen y points up.
    for (const Vec2 offset : {Vec2(9, 9), Vec2(9, -9), Vec2(-9, -9), Vec2(-9, 9)}) {
      filled += name(shot.at(middle + offset)) == name(red) ? '#' : '.';
    }
    return filled;
  };
  image->fillAmount = 0.5F;
  // Half a straight fill covers the left side. The radial one runs clockwise from the top, so
  // three quarters leave the upper left empty.
  EXPECT_EQ(quarters(), "..##");
  image->fill = Image::Fill::radial;
  image->fillAmount = 0.75F;
  EXPECT_EQ(quarters(), "###.");
}

TEST_F(Drawing, TheIrisClosesOverAllButHigherCanvases) {
  square(red)->size = {40, 40};
  auto* iris = createObject("iris")->add<ScreenEffect>();
  iris->color = blue;
  iris->step = 0.5F;
  EXPECT_EQ(seenAt(0, 0), name(red));
  // This point is near the corner of the view, which a half-closed iris already covers while the
  // middle is open.
  EXPECT_EQ(seenAt(13.5F, 7.5F), name(blue));
  iris->step = 1;
  auto* panel = createObject("panel")->add<Canvas>();
  square(green, panel->object(), {4, 0, 0});
  EXPECT_EQ(seenAt(0, 0), name(blue));
  EXPECT_EQ(seenAt(4, 0), name(blue));
  panel->order = iris->order + 1;
  EXPECT_EQ(seenAt(4, 0), name(green));
}

TEST_F(Drawing, ComingIntoViewIsReportedEachTime) {
  struct Watcher : Component {
    int times = 0;
    void onBecameVisible() override { ++times; }
  };
  Object* lamp = createObject("lamp");
  const Watcher* watcher = lamp->add<Watcher>();
  lamp->add<SpriteRenderer>()->sprite = Sprite::find("test/disc");
  // Moving from 0 to 1 stays in view and reports nothing. The two reports are the first sight and
  // the return from 40.
  for (const float x : {0, 1, 40, 0}) {
    lamp->setLocalX(x);
    stage.steps(2);
  }
  EXPECT_EQ(watcher->times, 2);
}

}  // namespace
}  // namespace ringland
