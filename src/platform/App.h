#pragma once

#include <filesystem>

#include "platform/Math.h"

namespace ringland {

struct AppOptions {
  std::filesystem::path content;         ///< The baked content's folder.
  std::filesystem::path extraTemplates;  ///< Optional: a baked file on top of it.
  std::filesystem::path dataFolder;
  std::uint64_t seed = 1;
  Vec2 screenSize{1280, 720};
};

/// One run of the game, with no window of its own. There is one at a time; another may follow it.
class App {
 public:
  /// Throws `ContentError`. The scene is empty until one is loaded.
  explicit App(const AppOptions& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// One frame, all but the drawing.
  void step();
  /// Losing focus cancels all touches.
  void setFocus(bool focused);
  /// Tells the components that the run ends.
  void quit();

  static const std::filesystem::path& dataFolder();
  /// How often the window should be drawn. The game steps 60 times a second regardless.
  static inline int targetFrameRate = 60;

  /// The baked content that belongs to the running program, in the build folder or installed.
  static std::filesystem::path defaultContent();
  static std::filesystem::path defaultDataFolder();
  static std::filesystem::path programFolder();

 private:
  bool focused_ = true;
  bool quit_ = false;
};

/// Puts state that outlives scenes back whenever an app starts: `const AtAppStart reset([] { UI::isLocked = false; });`
/// at file scope. Handles need none: those of an earlier run read as none.
struct AtAppStart {
  explicit AtAppStart(void (*reset)());
};

}  // namespace ringland
