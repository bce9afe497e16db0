#include "platform/render/Graphics.h"

#include <fmt/format.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/input/Input.h"
#include "platform/render/Surface.h"

namespace ringland {
namespace {

Surface& offscreen() {
  // Never destroyed: by the time static objects are, the driver may have cleaned up after itself.
  static auto& surface = *new std::optional<Surface>;
  const glm::ivec2 size(Input::screenSize());
  if (!surface || surface->size() != size) surface.emplace(Surface::Kind::offscreen, size);
  return *surface;
}

}  // namespace

int Graphics::drawFrame() {
  Surface& surface = offscreen();
  const int drawCalls = surface.draw({0, 0}, surface.size());
  surface.finish();
  return drawCalls;
}

Screenshot Graphics::capture() {
  drawFrame();
  return offscreen().read();
}

void Screenshot::save(const std::filesystem::path& file) const {
  stbi_write_force_png_filter = 1;  // Trying every filter on every row takes five times as long.
  if (!stbi_write_png(file.c_str(), width, height, sizeof(Color32), pixels.data(), 0)) {
    throw std::runtime_error(fmt::format("{} cannot be written", file.string()));
  }
}

}  // namespace ringland
