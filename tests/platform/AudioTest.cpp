/*
 * Plays baked sine tones through a loopback output and measures the rendered samples for pitch,
 * volume, range and looping. The fixture bakes its clips into the test's own folder before loading
 * them, so that the source can find them. Tests change the source and then call listen(), which
 * steps the stage before it renders. The last test makes no output and moves only the stage clock.
 */
#include "platform/audio/Audio.h"

#include "MediaStage.h"
#include "bake/Waveform.h"
#include "platform/audio/AudioSource.h"

namespace ringland {
namespace {

using baking::peakOf;

class Sounding : public MediaStage {
 protected:
  Sounding() {
    bakeRecipes("tone: {layers: [synth 1 sine 440]}\nhum: {layers: [synth 0.5 sine 93], loop: true}");
    loadClips(folder);
    source = createObject("source")->add<AudioSource>();
    source->clip = Clip::find("tone");
  }

  /// A tenth of a second, after a change has settled.
  std::vector<float> listen(Audio& audio) {
    stage.step();
    audio.render(0.05s);
    return audio.render(0.1s);
  }

  static int hertz(const std::vector<float>& tenth) {
    int rises = 0;
    // Strictly below zero, then zero or above, counts a crossing once even if a sample is exactly
    // zero. 44 rises in a tenth of a second give 440.
    for (std::size_t i = 1; i < tenth.size(); ++i) rises += tenth[i - 1] < 0 && tenth[i] >= 0;
    return rises * 10;
  }

  Ref<AudioSource> source;
};

TEST_F(Sounding, PitchVolumeAndRangeAreHeard) {
  Audio audio(Audio::Output::loopback);
  source->play();
  const std::vector<float> plain = listen(audio);
  EXPECT_NEAR(hertz(plain), 440, 10);

  source->pitch = 1.5F;
  source->volume = 0.5F;
  const std::vector<float> changed = listen(audio);
  EXPECT_NEAR(hertz(changed), 660, 10);
  EXPECT_NEAR(peakOf(changed) / peakOf(plain), 0.5, 0.02);

  source->range = 20;
  source->object()->setLocalX(-25);
  EXPECT_LT(peakOf(listen(audio)), 0.001);
  camera->object()->setLocalX(-10);
  // The source is now 15 away with a range of 20, which halves the sound. With the volume of 0.5
  // that leaves a quarter.
  EXPECT_NEAR(peakOf(listen(audio)) / peakOf(plain), 0.25, 0.02);

  destroy(source);
  EXPECT_LT(peakOf(listen(audio)), 0.001);
}

TEST_F(Sounding, ALoopJoinsWithoutAClick) {
  Audio audio(Audio::Output::loopback);
  source->clip = Clip::find("hum");
  source->loop = true;
  source->play();
  const float steady = peakOf(listen(audio));
  // Two seconds pass the join of the half-second clip several times.
  const std::vector<float> mix = audio.render(2s);
  float steepest = 0;
  for (std::size_t i = 1; i < mix.size(); ++i) steepest = std::max(steepest, std::abs(mix[i] - mix[i - 1]));
  EXPECT_LT(steepest, steady / 50);
  EXPECT_GT(peakOf({mix.end() - 1000, mix.end()}), 0.9F * steady);
}

TEST_F(Sounding, PlayingFollowsTheGameClockWithNoDevice) {
  source->pitch = 2;
  source->play();
  stage.wait(0.25s);
  source->pause();
  stage.wait(3s);
  source->play();
  // At pitch 2 the one-second tone lasts 0.5 s. 0.25 + 0.2 is still within it, another 0.1 is past
  // it, and the pause does not count.
  stage.wait(0.2s);
  EXPECT_TRUE(source->isPlaying());
  stage.wait(0.1s);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::takeStarted(), std::vector<std::string>{"tone"});
}

}  // namespace
}  // namespace ringland
