/*
 * Bakes small pictures and sounds and checks the error messages, the loudness of clips and the
 * handling of changed or damaged files. A mistake must surface while baking, with the source line
 * in the message. Good input goes on through loading, and the checks then read the loaded sprite
 * or clip, or the samples in its file.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstring>

#include "MediaStage.h"
#include "platform/audio/Clip.h"
#include "platform/audio/ClipFormat.h"

namespace ringland {
namespace {

using MediaBake = MediaStage;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST_F(MediaBake, AMistakeInASheetIsNamedWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"<g id='a'>\n<circle r='5'></g>", "test.svg:3: "},
      {"<g><circle r='5'/></g>", "test.svg:2: a top-level group needs an id"},
      {"<g id='a'><circle r='5'/></g>\n<g id='a'/>", "test.svg:3: there are two sprites 'a'"},
      {"<g id='a'>\n\n<use href='#b'/></g>", "test.svg:4: there is no '#b'"},
      {"<g id='a'><circle r='5' fill='none'/></g>", "test.svg:2: 'a' draws nothing"},
      {"<g id='a' data-box='0 0 5'/>", "test.svg:2: 'a' needs a data-box"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { bakeSheet(c.first); }, ThrowsMessage<std::runtime_error>(HasSubstr(c.second)));
  }
}

TEST_F(MediaBake, AMistakeInARecipeIsNamedWithItsLine) {
  // Recipes are written unchanged, so lines count from the start of the text. In the fourth case
  // the layer begins at 1 s in a clip of 0.5 s, so the clip is silent though the layer is not.
  const std::pair<const char*, const char*> cases[] = {
      {"a:\n  layers: [synth 0.1 sine 440]\n  volume: 3", "yaml:3: unknown key 'volume'"},
      {"a:\n  layers:\n  - synth 0.1 sine 440 wobble", "yaml:3: a: sox failed"},
      {"a:\n  layers:\n  - synth 0.1 sine 440 vol 0", "yaml:3: a: this layer is silent"},
      {"a: {layers: [{sox: synth 0.1 sine 440, at: 1}], length: 0.5}", "yaml:1: a: the clip is silent"},
      {"a: {layers: [{score: none.abc}]}", "yaml:1: there is no score"},
      {"a: {layers: [{drum: 200}]}", "yaml:1: a number from 0 to 127"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { bakeRecipes(c.first); }, ThrowsMessage<std::runtime_error>(HasSubstr(c.second)));
  }
}

TEST_F(MediaBake, ClipsAreAudibleAndNeverPeakAboveMinusThreeDecibels) {
  bakeRecipes(R"(
faint: {layers: [synth 0.3 sine 300 vol 0.01]}
click: {layers: [synth 0.004 whitenoise], level: 12}
tune: {layers: [{notes: "c/e/g", program: 12}, {drum: 76}], effects: reverb 30})");
  loadClips(folder);
  for (const char* name : {"faint", "click", "tune"}) {
    // What follows the header is read as 16-bit samples.
    const std::string bytes = baking::readFile(Clip::find(name)->file).substr(clip_format::headerBytes);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    const auto [lowest, highest] = std::ranges::minmax(samples);
    // -3 dB is 10^(-3/20), about 0.708 of full scale. The lower limit shows that the faint tone,
    // made at 0.01, has been raised. The negation happens in int, so even -32768 has a positive
    // counterpart.
    EXPECT_THAT(std::max<int>(-lowest, highest) / 32768.0, testing::AllOf(testing::Gt(0.1), testing::Lt(0.708)))
        << name;
    // Ending on zero avoids a click when the clip stops.
    EXPECT_EQ(samples.back(), 0) << name;
  }
}

TEST_F(MediaBake, AChangedSourceIsBakedAgainAndACutFileIsRefused) {
  // Both rounds use the same names and cache. A result kept from the first would give a radius of
  // 0.5 and a length of 0.5 s, where the checks below expect 1.
  for (const int radius : {50, 100}) {
    bakeSheet(fmt::format("<g id='a'><circle r='{}'/></g>", radius));
    bakeRecipes(fmt::format("a: {{layers: [synth {} sine 440]}}", radius / 100.0));
  }
  loadSprites(folder);
  loadClips(folder);
  EXPECT_NEAR(spriteBounds("test/a")->max.x, 1, 0.02);
  EXPECT_NEAR(Clip::find("a")->length().count(), 1, 0.02);

  std::filesystem::resize_file(folder / "pictures/test.sheet", 100);
  std::filesystem::resize_file(folder / "sounds/a.wav", 100);
  // The directory is loaded again through another spelling of its path, now with the baked files
  // cut to 100 bytes.
  EXPECT_THROW(loadSprites(folder / "."), ContentError);
  EXPECT_THROW(loadClips(folder / "."), ContentError);
}

}  // namespace
}  // namespace ringland
