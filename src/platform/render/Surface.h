#pragma once

#include "platform/render/Composer.h"
#include "platform/render/Graphics.h"

struct SDL_Window;

namespace ringland {

/// Something to draw the scene on, with OpenGL ES 3: a window, or a buffer where there is no display.
class Surface {
 public:
  enum class Kind { window, offscreen };

  /// Throws `std::runtime_error`.
  Surface(Kind kind, glm::ivec2 size);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  SDL_Window* window() const { return context_.window; }
  glm::ivec2 size() const;
  /// Draws the scene into a rectangle of pixels, with black round it. Gives the number of draw calls.
  int draw(glm::ivec2 corner, glm::ivec2 pictureSize);
  /// Waits until all is drawn.
  void finish();
  Screenshot read();

 private:
  /// Whatever was made in it goes with it.
  struct Context {
    SDL_Window* window = nullptr;
    void* gl = nullptr;

    ~Context();
  };

  void openContext(Kind kind, glm::ivec2 size);
  void clear(const Color& background, glm::ivec2 corner, glm::ivec2 pictureSize);
  void sendQuads(const std::vector<Batch::Quad>& quads);
  void setUp(const Batch::Run& run) const;

  Context context_;
  Composer composer_;
  unsigned pictureProgram_ = 0;
  unsigned maskProgram_ = 0;
  std::size_t indexedQuads_ = 0;
};

}  // namespace ringland
