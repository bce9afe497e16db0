/*
 * Runs sox, abc2midi and fluidsynth as child processes and reads back the raw floats they write.
 * Each call of runSox or playScore sets up a Workshop, puts the input files there, runs its
 * commands and loads the result, after which the destructor removes the folder. What a program
 * prints goes to a log in that folder, from which the text of an error is taken.
 */
#include "Synthesis.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "BakeSupport.h"
#include "platform/audio/ClipFormat.h"

namespace ringland::baking {
namespace {

namespace fs = std::filesystem;

constexpr const char* soundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

/// A temporary folder to run programs in.
class Workshop {
 public:
  Workshop() { fs::create_directories(folder); }
  Workshop(const Workshop&) = delete;
  ~Workshop() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Names are relative to the folder, as they are in the commands that run there.
  void write(const char* name, std::string_view bytes) const { writeAtomically(folder / name, bytes); }

  // The file is bare 32-bit floats without a header, so its size alone gives the number of
  // samples.
  Waveform readWave(const char* name) const {
    const std::string bytes = readFile(folder / name);
    Waveform wave(bytes.size() / sizeof(float));
    if (!wave.empty()) std::memcpy(wave.data(), bytes.data(), wave.size() * sizeof(float));
    return wave;
  }

  /// The command is split at spaces; no shell sees it.
  void run(const std::string& command) const {
    // Quotes have no effect here, so no argument can contain a space.
    std::istringstream stream(command);
    std::vector<std::string> words{std::istream_iterator<std::string>(stream), {}};
    // These point into `words`, which must not change until the program has been started.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order: the child enters the folder first, so that "log" is created
    // there. Each run empties the log, and complaint therefore speaks of the last command.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "log", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // The error is returned rather than put into errno.
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error) throw std::runtime_error(fmt::format("cannot start {}: {}", words[0], std::strerror(error)));
    int status = 0;
    waitpid(child, &status, 0);
    if (status != 0) throw std::runtime_error(fmt::format("{} failed: {}", words[0], complaint()));
  }

  std::string complaint() const {
    std::istringstream log(readFile(folder / "log"));
    std::string line;
    // "rror" matches both Error and error; the first such line is taken.
    while (std::getline(log, line)) {
      if (line.find("FAIL") != std::string::npos || line.find("rror") != std::string::npos) break;
    }
    return line;
  }

 private:
  // The thread's id keeps parallel bakes apart. It also means that a thread may have only one
  // Workshop at a time, since a second would share the folder and delete it.
  fs::path folder = fs::temp_directory_path() / fmt::format("ringland-bake-{}", gettid());
};

/// sox cuts a reverberation off where its input ends.
std::string withRoomToRing(std::string chain) {
  // "gain -3 reverb 50" becomes "gain -3 pad 0 2 reverb 50", which adds two seconds of silence for
  // the echo to fill.
  if (const auto at = chain.find("reverb"); at != std::string::npos) chain.insert(at, "pad 0 2 ");
  return chain;
}

}  // namespace

Waveform runSox(const std::string& chain, const Waveform& input) {
  const Workshop workshop;
  std::string bytes;
  appendBytes(bytes, input.data(), input.size());
  workshop.write("in.f32", bytes);
  // The final trim ends a chain that would go on for ever, such as a synth with no length.
  workshop.run(fmt::format("sox -R -V1 -r {0} -c 1 {1} -r {0} -c 1 out.f32 {2} trim 0 180", clip_format::sampleRate,
                           input.empty() ? "-n" : "in.f32", withRoomToRing(chain)));
  return workshop.readWave("out.f32");
}

Waveform playScore(const std::string& abc, bool namesItsProgram) {
  const Workshop workshop;
  workshop.write("score.abc", abc);
  workshop.run("abc2midi score.abc -quiet -silent -o score.mid");
  // The log is read even after a successful exit, because a score with signs that abc2midi does
  // not know can still yield a MIDI file.
  if (const std::string complaint = workshop.complaint(); complaint.find("Unrecognized") != std::string::npos) {
    throw std::runtime_error(complaint);
  }
  // Resetting the channels unpacks the piano, which takes over a second.
  workshop.write("setup", fmt::format("load {} {}\n", soundFont, namesItsProgram ? 0 : 1));
  workshop.run(fmt::format(
      "fluidsynth -niq -o synth.dynamic-sample-loading=1 -o player.reset-synth=0 -o synth.default-soundfont= -f setup "
      "-R 0 -C 0 -r {} -T raw -O float -F out.f32 score.mid",
      clip_format::sampleRate));
  const Waveform stereo = workshop.readWave("out.f32");
  Waveform mono(stereo.size() / 2);
  // Left and right alternate, so 6 floats become 3 samples. The sum is not halved; synthesise
  // scales it by its peak anyway.
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i] + stereo[2 * i + 1];
  return mono;
}

}  // namespace ringland::baking
