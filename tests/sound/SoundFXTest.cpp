/*
 * Tests the sounds that SoundFX finds by name, two levels below a bank object. The first tests
 * load a small scene with a bank of its own, act through SoundFX, and also look at the
 * AudioSources directly, since one name can match several of them. The last tests start the game
 * itself and check that its bank holds the wanted names and none of them twice.
 */
#include "sound/SoundFX.h"

#include <gmock/gmock.h>

#include <set>

#include "platform/audio/AudioSource.h"
#include "play/Play.h"
#include "support/Stage.h"

namespace ringland {
namespace {

class SoundBank : public testing::Test {
 protected:
  SoundBank() {
    // `stage` is a member and so exists before this body runs; the scene is loaded and stepped
    // with it in place.
    Scene::load("Banks");
    stage.steps(2);
  }
  static AudioSource& source(std::string_view path) { return *findObject("Bank")->child(path)->get<AudioSource>(); }

  Stage stage{"banks"};
};

TEST_F(SoundBank, EveryMatchIsActedOnAndTheLastOneAnswers) {
  SoundFX::playSound("twin", "Bank");
  EXPECT_TRUE(source("Second/twin").isPlaying());
  stage.wait(0.6s);
  EXPECT_TRUE(source("First/twin").isPlaying());
  // Both twins were started, and the one in Second is over within 0.6 seconds. It comes last and
  // gives the answer, though the one in First still plays. The stop below then reaches that one
  // too.
  EXPECT_FALSE(SoundFX::getPlayState("twin", "Bank"));
  SoundFX::stopSound("twin", "Bank");
  EXPECT_FALSE(source("First/twin").isPlaying());
}

TEST_F(SoundBank, ASingleSoundGoesOnWhereAPlainOneStartsAgain) {
  for (const bool single : {true, false}) {
    SoundFX::playSound("twin", "Bank");
    stage.wait(1s);
    (single ? SoundFX::playSingleSound : SoundFX::playSound)("twin", "Bank");
    stage.wait(1s);
    // First/twin lasts between 1 and 2 seconds. Two seconds after the start, a sound left alone is
    // over, while one started again after 1 second still plays.
    EXPECT_EQ(source("First/twin").isPlaying(), !single);
  }
}

TEST_F(SoundBank, AFadeToSilenceStopsASoundUnlessItIsReplacedOrForbidden) {
  for (const char* name : {"music", "hum", "twin"}) {
    SoundFX::playSound(name, "Bank");
    SoundFX::fadeToVolume(0, 0.5F, name, "Bank");
  }
  stage.wait(0.2s);
  // The fade to silence is 0.2 of its 0.5 seconds old here. The new one takes its place, so
  // "music" ends at 0.8 and is not stopped, while "hum" reaches 0 and yet goes on playing.
  SoundFX::fadeToVolume(0.8F, 0.5F, "music", "Bank");
  stage.wait(1s);
  EXPECT_FLOAT_EQ(SoundFX::getVolume("music", "Bank"), 0.8F);
  EXPECT_EQ(SoundFX::getVolume("hum", "Bank"), 0);
  EXPECT_TRUE(SoundFX::getPlayState("hum", "Bank"));
  EXPECT_EQ(SoundFX::getVolume("twin", "Bank"), 1);

  SoundFX::fadeToVolume(0, 0.5F, "music", "Bank");
  stage.wait(1s);
  EXPECT_FALSE(SoundFX::getPlayState("music", "Bank"));
}

TEST_F(SoundBank, WhatIsNotTwoLevelsDownIsMissing) {
  SoundFX::playSound("stray", "Bank");
  SoundFX::playSound("twin", "NoBank");
  EXPECT_FALSE(source("stray").isPlaying());
  // A sound that is not found is noted under its own name, even when it is the bank that does not
  // exist.
  EXPECT_THAT(Resources::takeMissing(), testing::UnorderedElementsAre("stray", "twin"));
  // Unlike playing, setting the volume also reaches a sound directly below the bank.
  SoundFX::setAssetVolume(0.5F, "stray", "Bank");
  EXPECT_EQ(source("stray").volume, 0.5F);
}

TEST(WorldSounds, HoldEveryNameThatTheGameAsksFor) {
  const Play play;
  for (const char* name : {"pick",
                           "seedBag",
                           "dragItemWater",
                           "dropItemGround",
                           "dropItemWater",
                           "coinDrop",
                           "toolBoxDrop",
                           "umbrellaOpen",
                           "umbrellaClose",
                           "switchLamp",
                           "removeFromHook",
                           "doorWoodOpen",
                           "doorWoodClose",
                           "doorMetalOpen",
                           "doorMetalClose",
                           "doorKitchenOpen",
                           "doorKitchenClose",
                           "doorOvenOpen",
                           "doorOvenClose",
                           "doorTrasurecestOpen",
                           "doorTrasurecestClose",
                           "doorCarpet",
                           "doorCurtain",
                           "doorDrawer",
                           "doorEgg",
                           "trashCan",
                           "toiletTrash",
                           "addWheel",
                           "cannon",
                           "eating",
                           "pop",
                           "drinking",
                           "mixer",
                           "knifeCut",
                           "knifeFinish",
                           "bing",
                           "fire",
                           "seed",
                           "wood",
                           "deleteFire",
                           "sandtoolCut"}) {
    EXPECT_TRUE(SoundFX::exists(name, worldSounds)) << name;
  }
}

TEST(WorldSounds, NoNameIsThereTwice) {
  Play play;
  std::set<std::string> names;
  for (const Object* group : findObject(worldSounds)->children()) {
    // Names must differ across the groups too, because SoundFX acts on every match and a second
    // one would sound along.
    for (const Object* sound : group->children()) EXPECT_TRUE(names.insert(sound->name()).second) << sound->name();
  }
}

}  // namespace
}  // namespace ringland
