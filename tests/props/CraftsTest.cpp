#include <gmock/gmock.h>

#include <set>

#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Play.h"
#include "props/Painting.h"
#include "props/Sand.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

/// Where to hold a tool so that its tip is on the target.
Point tipOn(const Point& target) { return target.shifted(0.6F, 0.2F); }

/// Takes a tool to each of the targets in turn, and back.
void work(Play& play, const char* tool, std::initializer_list<Point> targets) {
  const Vec3 home = Play::find(tool)->position();
  play.down(0, tool);
  for (const Point& target : targets) {
    play.glide(0, tipOn(target));
    play.wait(0.7s);
  }
  play.glide(0, Point::world(home.x, home.y));
  play.up();
  play.wait(1s);
}

std::string nameOnBench() {
  const auto& items = Play::item("CarvingPlace")->containerList.front()->items;
  return items.size() == 1 ? items.front()->name() : "";
}

TEST(Mural, ATappedAreaAloneTakesTheColourOfTheLastBucket) {
  Play play("Mexico");
  play.look("mural");
  const auto areas = Play::find("mural")->allBelow<ColoringPlace>();
  const auto colorOf = [](const ColoringPlace* area) {
    return Color32::from(area->object()->allBelow<SpriteRenderer>()[0]->color);
  };

  for (const char* name : {"bucket_red", "bucket_blue"}) {
    const auto* bucket = Play::get<ColorBucket>(name);
    play.tap(name);
    ASSERT_TRUE(bucket->brush->active());
    for (int painted = 0; const ColoringPlace* area : areas) {
      // The middle of the two wide ones is behind something else.
      const float aside = area->name() == "Sky" || area->name() == "Hill" ? -3.5F : 0;
      play.tap(Point(area).shifted(aside, 0));
      EXPECT_EQ(std::ranges::count(areas, Color32::from(bucket->color), colorOf), ++painted) << area->name();
    }
  }
  EXPECT_FALSE(Play::get<ColorBucket>("bucket_red")->brush->active());
}

TEST(PaintBrush, ItSpraysTheColourOfItsLastCanWhileItIsCarried) {
  Play play("France");
  play.look("paintbrush");
  const auto* brush = Play::get<PaintBrush>("paintbrush");
  play.hold(brush, 0.5s);
  EXPECT_EQ(brush->particle->particleCount(), 0U);
  play.wait(1s);

  for (const char* can : {"paintcan_red", "paintcan_blue"}) {
    play.put("paintbrush", can);
    ASSERT_EQ(Play::holderOf("paintbrush"), can);
    play.carry(Point(brush).shifted(0, 0.4F), Point(can).shifted(0, -1.5F));
    EXPECT_GT(brush->particle->particleCount(), 0U);
    EXPECT_EQ(Color32::from(brush->particle->color), Play::get<Paintcan>(can)->tint);
    play.up();
    play.wait(1s);
    EXPECT_FALSE(brush->particle->isPlaying() || brush->sound->isPlaying());
  }
}

TEST(Carving, BlocksBecomeAllFiveAnimalsCarvedAndPainted) {
  Play play("Mexico");
  play.look("CarvingPlace");
  std::set<std::string> made;

  for (int round = 0; round < 30 && made.size() < 5; ++round) {
    if (round > 0) play.put("block_stack/wood_block", "CarvingPlace");
    ASSERT_EQ(nameOnBench(), "wood_block");
    const Point bench = Point::screen(Point("CarvingPlace/wood_block").pixel());
    work(play, "carving_knife", {bench});
    const std::string carved = nameOnBench();
    ASSERT_TRUE(carved.ends_with("Carved")) << carved;

    work(play, "wood_brush", {bench});
    EXPECT_EQ(nameOnBench(), carved) << "painted without paint";
    if (round == 1) {
      play.restart();
      play.look("CarvingPlace");
    }
    work(play, "wood_brush", {"palette", bench});
    const std::string painted = carved.substr(0, 7) + "Painted";
    ASSERT_EQ(nameOnBench(), painted);
    made.insert(painted);
    consumeItem(Play::item(painted));
  }
  EXPECT_EQ(made.size(), 5U);
}

TEST(Carving, AKnifeLetGoTooSoonCarvesNothingAndStillFalls) {
  Play play("Mexico");
  play.look("CarvingPlace");
  const auto* knife = Play::get<CarvingKnife>("carving_knife");
  play.down(0, knife);
  play.move(0, tipOn("CarvingPlace/wood_block").shifted(0, 0.8F));
  ASSERT_TRUE(play.waitUntil([knife] { return knife->knifeState == CarvingKnife::KnifeState::cutting; }));
  play.wait(0.4s);
  play.up();
  play.wait(2s);

  EXPECT_EQ(Play::holderOf("CarvingPlace/wood_block"), "CarvingPlace");
  EXPECT_EQ(knife->knifeState, CarvingKnife::KnifeState::rest);
  EXPECT_NEAR(knife->object()->localPosition().y, knife->targetPosition.y, 0.01F);
}

TEST(Carving, TheStackKeepsGivingBlocksAndABlockThatLiesNowhereStaysOne) {
  Play play("Mexico");
  play.look("block_stack");
  const auto& stacked = Play::item("block_stack")->containerList.front()->items;
  Play::get<AnimalWood>("block_stack/wood_block")->Carve();
  play.wait(1s);
  ASSERT_EQ(stacked.size(), 1U);
  EXPECT_EQ(stacked.front()->name(), "wood_block");

  // A figure that has no picture leaves the block on the stack, and the stack hands out no other.
  const int blocks = Play::count("wood_block");
  const Ref<AnimalWood> stackedBlock = Play::get<AnimalWood>("block_stack/wood_block");
  stackedBlock->paintedFigureName = "Figure9Painted";
  stackedBlock->Color();
  play.wait(1s);
  ASSERT_EQ(stacked.size(), 1U);
  EXPECT_EQ(stacked.front(), stackedBlock.get());
  EXPECT_EQ(Play::count("wood_block"), blocks);
  stackedBlock->paintedFigureName.clear();

  const Ref<AnimalWood> block = Play::get<AnimalWood>("block_stack/wood_block");
  play.carry(block, Point(block).shifted(0, 3));
  block->Carve();
  play.step();
  EXPECT_TRUE(block);
}

TEST(DigSite, ItGivesEachTreasureOnceAndBuriesAgainWhatIsDestroyed) {
  Play play("Mexico");
  play.look("dig_site");
  const std::vector<std::string> all{"maya_bone", "maya_toy", "maya_bone_1", "maya_sword", "maya_gold"};

  for (int round = 0; round < 2; ++round) {
    for (float x = -4; const std::string& treasure : all) {
      EXPECT_EQ(Play::count(treasure), 0);
      play.hold("dig_site/Dig", 0.05s);
      play.tap("dig_site/Dig");  // Too soon to count.
      play.drag(treasure, Point::world(Play::find("dig_site")->position().x + (x += 2), 1));
      EXPECT_EQ(Play::holderOf(treasure), "Mexico");
    }
    play.restart();
    play.look("dig_site");
    play.tap("dig_site/Dig");
    EXPECT_EQ(Excavation::instance->spriteRenderer->sprite, Excavation::instance->Layers[0]);
    for (const std::string& treasure : all) {
      EXPECT_EQ(Play::count(treasure), 1) << treasure;
      consumeItem(Play::item(treasure));
      play.step();
    }
    EXPECT_EQ(Excavation::instance->treasures, all);
  }
}

TEST(DigSite, ATreasureTakenIntoAnotherCountryIsNotDugAgain) {
  Play play("Mexico");
  play.look("dig_site");
  play.tap("dig_site/Dig");
  // Along the bottom of the view to its edge, which scrolls on into the next country.
  play.down(0, "maya_bone");
  play.glide(0, Point::screen({1270, 220}));
  play.wait(40s);
  play.glide(0, Point::screen({640, 220}));
  play.up();
  play.wait(1s);
  ASSERT_EQ(Play::holderOf("maya_bone"), "USA");

  // Back at the far end of Mexico, where the country of the bone is cleared; and after a start with it unbuilt.
  const Country* mexico = *std::ranges::find(World::instance->countries, "Mexico", &Country::countryName);
  const float farEnd = mexico->position().x - mexico->halfWidth * 0.9F;
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "after a restart" : "after streaming");
    if (restart) play.restart("Mexico");
    play.look(farEnd);
    play.wait(1s);
    ASSERT_EQ(Play::count("maya_bone"), 0);
    EXPECT_THAT(Excavation::instance->treasures, testing::Not(testing::Contains("maya_bone")));
    play.look("dig_site");
    play.tap("dig_site/Dig");
    EXPECT_EQ(Play::count("maya_bone"), 0);
  }
}

TEST(DigSite, APostedTreasureIsNotDugAgain) {
  Play play("Mexico");
  play.look("post_box");
  ItemBase* bone = World::instance->GetItemInstance("maya_bone");
  bone->object()->setPosition(Play::item("post_box")->position() + Vec3(3, -3.6F, 0));
  World::instance->activeCountry->containerList[0]->AddItem(bone);
  play.step();
  ASSERT_THAT(Excavation::instance->treasures, testing::Not(testing::Contains("maya_bone")));
  play.tap("post_box/Shut");
  play.put("maya_bone", "post_box");
  play.wait(2s);
  ASSERT_EQ(Play::count("maya_bone"), 0);
  EXPECT_THAT(Excavation::instance->treasures, testing::Not(testing::Contains("maya_bone")));
  play.restart();
  play.look("dig_site");
  EXPECT_THAT(Excavation::instance->treasures, testing::Not(testing::Contains("maya_bone")));
}

TEST(DigSite, FourTapsClearAPillarAndHolesTakeThings) {
  Play play("Mexico");
  for (const char* name : {"pillar_sun", "pillar_jaguar"}) {
    play.look(name);
    const auto* pillar = Play::get<MayaPillar>(name);
    for (float sand : {0.75F, 0.5F, 0.25F, 0.F, 0.F}) {
      play.tap(name);
      EXPECT_EQ(pillar->overlay->color.a, sand);
    }
  }

  play.look("dig_site");
  play.tap("dig_site/Dig");
  for (int round = 0; round < 2; ++round) {
    play.put("maya_bone", "ground_hole");
    EXPECT_EQ(Play::holderOf("maya_bone"), "ground_hole");
    play.drag("maya_bone", Point("ground_hole").shifted(3, -1));
    EXPECT_EQ(Play::holderOf("maya_bone"), "Mexico");
  }
}

TEST(Sandcastle, ItIsCutInTwoAndPutTogetherForGood) {
  Play play("Fiji");
  for (const std::string castle : {"sandcastle", "sandtower", "sandfort"}) {
    SCOPED_TRACE(castle);
    const std::string half = castle + "_sliced";
    const auto census = [&] { return std::pair(Play::count(castle), Play::count(half)); };

    for (int round = 0; round < 2; ++round) {
      play.look(castle);
      work(play, "sand_spade", {Point::screen(Point(castle).pixel())});
      ASSERT_EQ(census(), std::pair(0, 2));

      const Point heap = Point::screen(Point(half).pixel());
      play.carry(heap, heap.shifted(0, 3));
      play.glide(0, heap.shifted(0, 0.8F));
      play.up();
      play.wait(1s);
      ASSERT_EQ(census(), std::pair(1, 0));
    }
    play.restart();
    EXPECT_EQ(census(), std::pair(1, 0));
  }
}

}  // namespace
}  // namespace ringland
