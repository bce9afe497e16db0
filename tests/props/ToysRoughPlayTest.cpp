/*
 * Treats toys roughly, with rapid tapping, being left while at work and being binned while
 * running, and checks that they still respond or vanish properly. A table gives each prop the
 * button to press and the sound that proves its answer.
 */
#include "support/PropPlay.h"

namespace ringland {
namespace {

struct Tapped {
  const char *country, *prop, *button, *answer;
};

constexpr Tapped props[] = {
    {"USA", "dentist_chair", "dentist_chair", "dentistMotor"},
    {"USA", "green_screen", "green_screen", "backdropRoll"},
    {"USA", "cash_point", "cash_point/Button", "cashPointWhirr"},
    {"USA", "printer", "printer", "printerRun"},
    {"France", "cash_register", "cash_register", "registerRing"},
    {"India", "monkey", "monkey", "monkeyCymbals"},
    {"France", "ticket_point", "ticket_point/Button", "ticketOut"},
    {"Hallig", "crane", "crane/Up", "craneButton"},
};

TEST(ToysRoughPlay, PropsStillAnswerAfterTwentyTapsASecondAndAfterBeingLeftAtWork) {
  for (const Tapped& c : props) {
    PropPlay play(c.country, c.prop);
    const auto answers = [&] {
      play.wait(2s);
      // Takes the sounds made so far off the record, so that the answer has to come from the press
      // that follows.
      Play::sounds();
      play.hold(c.button, 0.1s);
      play.step(12);
      return PropPlay::heard(c.answer);
    };
    // Fixes the spot on the screen once, so the forty taps stay there even if the prop moves under
    // them.
    const Point button = Point::screen(Point(c.button).pixel());
    for (int tap = 0; tap < 40; ++tap) play.hold(button, 0.02s);
    EXPECT_TRUE(answers()) << c.prop;
    play.leaveAndReturnTo(c.prop);
    EXPECT_TRUE(answers()) << c.prop;
  }
}

TEST(ToysRoughPlay, ARunningToyCanBeBinned) {
  for (const char* toy : {"fan", "music_box", "monkey"}) {
    PropPlay play("India", toy);
    play.bring("bin", 4);
    const Ref<Object> running = Play::find(toy);
    play.tap(running);
    play.wait(0.5s);
    play.put(toy, "bin");
    play.wait(2s);
    // The Ref turns false once its object is gone, so this shows that the toy was really
    // destroyed.
    EXPECT_FALSE(running) << toy;
  }
}

}  // namespace
}  // namespace ringland
