#pragma once

#include <memory>
#include <optional>

#include "platform/Math.h"

union SDL_Event;

namespace ringland {

class App;
class Audio;
class Surface;

/// The game's window: it shows the picture, letterboxed beyond 4:3 to 21:9, and feeds `Input`.
class Window {
 public:
  /// Throws `std::runtime_error` when there is no display or no OpenGL ES 3.
  explicit Window(glm::ivec2 size);
  ~Window();

  /// Steps and draws the app until the window is closed or the process is told to end.
  void run(App& app, Audio& audio);

 private:
  void fitPicture();
  void handle(const SDL_Event& event, App& app);
  void handleWindowEvent(int kind, App& app);
  /// From shares of the window, counted from its top left.
  Vec2 toPicture(Vec2 share) const;
  Vec2 mousePosition(int x, int y) const;
  void press(std::int64_t contact, Vec2 position);
  void move(std::int64_t contact, Vec2 position);
  void release(std::int64_t contact);

  std::unique_ptr<Surface> surface_;
  glm::ivec2 corner_{0};
  /// The system's number for what each finger is, or none.
  std::vector<std::optional<std::int64_t>> contacts_;
  bool hidden_ = false;
  bool closed_ = false;
};

}  // namespace ringland
