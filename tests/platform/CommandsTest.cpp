/*
 * Runs command scripts, each on a newly made play, and checks the success flag together with the
 * text of the answers.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "play/Commands.h"

namespace ringland {
namespace {

using testing::HasSubstr;

std::pair<bool, std::string> answersTo(const std::string& commands, std::uint64_t seed = 1) {
  Play play({.seed = seed});
  std::istringstream script(commands);
  std::ostringstream answers;
  const bool done = runCommands(play, seed, script, answers);
  return {done, answers.str()};
}

TEST(Commands, TheSameSeedGivesTheSameRun) {
  const std::string script = "random 25\nstate\n";
  const auto first = answersTo(script, 5);
  EXPECT_TRUE(first.first) << first.second.substr(0, 300);
  // Comparing the pairs covers both flag and answers. The other seed must differ, or equal runs
  // would prove nothing about the seed.
  EXPECT_TRUE(answersTo(script, 5) == first);
  EXPECT_FALSE(answersTo(script, 6) == first);
}

TEST(Commands, ABadCommandGetsAnErrorLineAndTheScriptGoesOn) {
  for (const std::string bad : {"dance", "wait", "wait soon", "wait -1", "tap nobody", "down x 1,1", "tap nan,1"}) {
    const auto [done, answers] = answersTo(bad + "\nstate\n");
    EXPECT_FALSE(done) << bad;
    EXPECT_THAT(answers, testing::StartsWith(R"({"error":)"));
    // The state answer after the error line shows that the script went on, although the run as a
    // whole reports failure.
    EXPECT_THAT(answers, HasSubstr("\n{\"screen\":\"World\",\"country\":\"Hallig\""));
  }
}

}  // namespace
}  // namespace ringland
