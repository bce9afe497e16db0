/*
 * Goes through the game's menus by touch, from the intro by way of the start page and the country
 * wheel into a world and back. The Menus fixture waits for each state to be reached and unlocked
 * before the next touch, so tests can chain its steps. Some tests look at saved files as well, to
 * see what a reset changes. Others throw random input, damaged data or foreign languages at the
 * menus.
 */
#include "shell/Menus.h"

#include <fstream>

#include "persistence/DataFolder.h"
#include "persistence/PostOffice.h"
#include "platform/Engine.h"
#include "platform/render/Cloth.h"
#include "shell/ContentData.h"
#include "shell/LevelMenu.h"
#include "shell/MenuSounds.h"
#include "shell/Recording.h"
#include "shell/SceneLoader.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string onShow() { return LevelMenu::instance->selectedItem->countryName; }

TEST_F(Menus, TheIntroPlaysItsSoundsAndLeadsToTheStartPage) {
  // The scene loader appears when the intro is over, so the sounds read next are those of the
  // intro, and the time to the start page is measured from here.
  play.waitUntil([] { return !!SceneLoader::instance; });
  const double left = Clock::now();
  EXPECT_THAT(play.sounds(),
              ElementsAre("atmo", "swoosh", "hit", "hitSmall", "moppo", "vehicle", "swoosh", "horn", "blend"));
  play.waitUntil([] { return UI::state == UI::State::Startpage; });
  EXPECT_NEAR(Clock::now() - left, 2.9, 0.05);
  EXPECT_TRUE(SoundFX::getPlayState(menuMusic, menuSounds));
}

TEST_F(Menus, EveryCountryCanBeEnteredAndLeft) {
  openWheel();
  // The countries stand in the order of the wheel. Each drag to the left brings the next, and the
  // sixth comes round to Hallig again.
  for (const char* country : {"Hallig", "India", "Fiji", "Mexico", "USA", "France"}) {
    ASSERT_EQ(onShow(), country);
    EXPECT_TRUE(LevelMenu::instance->selectedItem->flagCloth->waving) << country;
    enterWorld();
    EXPECT_EQ(World::instance->activeCountry->countryName, country);
    EXPECT_FALSE(SoundFX::getPlayState(menuMusic, menuSounds));
    backToWheel();
    EXPECT_EQ(onShow(), country);
    // The menu music was silent in the world and must be back at full volume, not stuck partway
    // through a fade.
    EXPECT_EQ(SoundFX::getVolume(menuMusic, menuSounds), 1);
    play.drag("1000,300", "300,300");
  }
  EXPECT_EQ(onShow(), "Hallig");
  play.tap("BackButton");
  await(UI::State::Startpage);
  EXPECT_THAT(play.missing(), IsEmpty());
}

TEST_F(Menus, TheWheelTurnsOnALongDragOrAFlickAndOtherwiseSpringsBack) {
  openWheel();
  // A drag of 140 pixels is too short to turn the wheel, which has to spring back without any tilt
  // left over.
  play.drag("640,300", "500,300");
  EXPECT_EQ(onShow(), "Hallig");
  EXPECT_EQ(LevelMenu::instance->selectedItem->Tilt(), 0);

  play.down(0, "640,300");
  // Just 80 pixels, but let go at once, so it is a flick and turns the wheel. Going right from the
  // first country leads to the last.
  play.move(0, "720,300");
  play.up();
  play.wait(1s);
  EXPECT_EQ(onShow(), "France");

  // Twelve pixels of sliding are enough to make this a flick of the wheel instead of a press on
  // the start button, so no world is loaded.
  play.drag("LevelStartButton", Point("LevelStartButton").shifted(-12, 0));
  EXPECT_EQ(UI::state, UI::State::Overview);
  EXPECT_EQ(onShow(), "Hallig");
}

TEST_F(Menus, AButtonSlidOffDoesNothingAndActsOnlyWhenTheNextPressIsLetGo) {
  openWheel();
  play.down(0, "BackButton");
  play.move(0, Point("BackButton").shifted(150, 0));
  play.up();
  // The earlier slide must not have left the button half pressed: holding it does nothing for a
  // whole second, and letting go starts the way back.
  play.down(0, "BackButton");
  play.wait(1s);
  EXPECT_EQ(UI::state, UI::State::Overview);
  play.up();
  play.wait(0.3s);
  EXPECT_EQ(UI::state, UI::State::LoadStartpage);
}

TEST_F(Menus, OnlyAFullHoldResetsTheWorld) {
  openWheel();
  enterWorld();
  const auto inBasket = [this] { return play.item("basket")->containerList.front()->items.size(); };
  const std::size_t factory = inBasket();
  play.put("apple", "basket");
  backToWheel();

  // Just short of a full hold: the apple must still be in the basket. The hold of 1.1 seconds
  // further down does reset the world.
  play.hold("ResetButton", 0.9s);
  enterWorld();
  EXPECT_EQ(inBasket(), factory + 1);
  backToWheel();

  play.hold("ResetButton", 1.1s);
  enterWorld();
  EXPECT_EQ(inBasket(), factory);
}

TEST_F(Menus, AResetEmptiesTheMailBagToo) {
  openWheel();
  enterWorld();
  PostOffice::AddItem("elsewhere", "apple");
  backToWheel();
  play.hold("ResetButton", 1.1s);
  // Read from the file before a world is entered again, so the reset itself must have emptied it.
  // The check after entering covers the data in memory.
  EXPECT_TRUE(DataFolder::load<PostBoxData>("/PostOfficeBox.dat")->boxContent.empty());
  enterWorld();
  EXPECT_TRUE(PostOffice::data->boxContent.empty());
}

TEST_F(Menus, ADamagedFactoryCopyLeavesTheWorldAlone) {
  openWheel();
  enterWorld();
  backToWheel();
  const std::string saved = Files::read(DataFolder::path("/World.dat")).bytes;
  std::ofstream(DataFolder::path("/FactorySetting.dat")) << "scribble";
  play.hold("ResetButton", 1.1s);
  // Compares inside EXPECT_TRUE so that a failure does not print the whole saved world.
  EXPECT_TRUE(Files::read(DataFolder::path("/World.dat")).bytes == saved);
}

TEST_F(Menus, HammeringAndLosingFocusStartNoSecondTransition) {
  const Point targets[] = {"56,56", "640,580", "1220,60", "300,300"};
  std::uint32_t loader = 0;
  for (int i = 0; i < 3000; ++i) {
    const int finger = Random::integer(0, 3);
    // The upper bound is not included: the fingers are 0 to 2, the targets 0 to 3, and the choice
    // between down and up is 1 or 0.
    Random::integer(0, 2) ? play.down(finger, targets[Random::integer(0, 4)]) : play.up(finger);
    // Happens at 0, 97, 194 and so on, 31 times in all, at varying points of a transition.
    if (i % 97 == 0) {
      play.focus(false);
      // Forgets the loader seen last, so a different one is accepted after a change of focus.
      loader = 0;
      play.focus(true);
    }
    const std::uint32_t now = SceneLoader::instance ? SceneLoader::instance->id() : 0;
    // A loader may appear or vanish between two steps, but not be replaced by another: ids 0, 7,
    // 7, 0, 9 pass, while 7 followed by 9 fails.
    ASSERT_TRUE(loader == 0 || now == 0 || now == loader);
    loader = now;
  }
  for (int finger = 0; finger < 3; ++finger) play.up(finger);
  play.wait(5s);
  EXPECT_FALSE(UI::isLocked || UI::pressUIElement || SceneLoader::instance);
  // The random touches can end in different places, so the last move depends on the state. It
  // shows that the menus still work.
  if (UI::state == UI::State::Startpage) openWheel();
  UI::state == UI::State::World ? backToWheel() : enterWorld();
}

TEST_F(Menus, LabelsFollowTheLanguage) {
  for (const char* language : {"Danish", "German", "Spanish", "French", "Italian", "Dutch", "Portuguese", "Russian",
                               "Swedish", "Turkish", "Norwegian", "Chinese", "Japanese", "KOREAN"}) {
    ContentData::lan = LanguageConverter::convertLan(language);
    // A language without its own label would give the empty text or the English word, and both are
    // refused.
    EXPECT_THAT(ContentData::getLabelText("play"), testing::Not(testing::AnyOf("", "Play"))) << language;
  }
  ContentData::lan = LanguageConverter::convertLan("ChineseSimplified");
  EXPECT_EQ(ContentData::getLabelText("play"), "Play");
  // A quote in the name must not change what is looked up: no label has this name, so the text is
  // empty.
  EXPECT_EQ(ContentData::getLabelText("x' or @id='play"), "");

  // The label is never closed, so this is not well-formed XML. The labels loaded earlier must not
  // show through.
  ContentData::parse("<content><en><label id='play'>Play</en>");
  EXPECT_EQ(ContentData::getLabelText("play"), "");

  // As the system names the language: Chinese of a region is named by its script, which has no labels of its own.
  const struct {
    const char *locale, *play;
  } systems[] = {{"zh_CN.UTF-8", "Play"},  {"zh_TW.UTF-8", "Play"}, {"zh.UTF-8", "开始"},
                 {"nb_NO.UTF-8", "Spill"}, {"th_TH.UTF-8", "Play"}, {"C", "Play"}};
  const char* lang = getenv("LANG");
  // Copied, because the pointer from getenv may no longer hold the old value after setenv.
  const std::optional<std::string> before = lang ? std::optional<std::string>(lang) : std::nullopt;
  for (const auto& system : systems) {
    setenv("LANG", system.locale, 1);
    ContentData::loadData();
    EXPECT_EQ(ContentData::getLabelText("play"), system.play) << system.locale;
  }
  // The variable belongs to the whole process, so later tests must find it as it was, or unset if
  // it was unset.
  before ? setenv("LANG", before->c_str(), 1) : unsetenv("LANG");
}

TEST_F(Menus, TheRecordingControlsCountDownWhenTheyAreShown) {
  await(UI::State::Startpage);
  ASSERT_FALSE(play.find("RecButton"));
  UI::instance->recButton->setVisibility(true);
  play.step();
  play.sounds();
  play.hold("RecButton", 1.1s);
  play.wait(1s);
  // The finger is up, yet the button still counts as pressed while the countdown runs. It is free
  // again after the three beeps.
  EXPECT_TRUE(UI::pressUIElement);
  play.wait(3s);
  EXPECT_THAT(play.sounds(), ElementsAre("buttonDown", "startRec", "buttonUp", "beep", "beep", "beep"));
  EXPECT_FALSE(UI::pressUIElement);

  UI::instance->recButton->setVisibility(true);
  // A short tap on the button shown again ends the recording and brings up the choice to keep it.
  play.tap("RecButton");
  EXPECT_FALSE(UI::instance->recButton->isRecording);
  EXPECT_TRUE(play.find("Keep"));
}

}  // namespace
}  // namespace ringland
