/*
 * Opens a window or an offscreen buffer through SDL and draws the composed scene on it with OpenGL
 * ES 3. The constructor makes two programs, one texture and two buffers, and the texture and
 * buffers stay bound from then on, so later calls never name them. A frame goes through `draw`: it
 * composes a batch, clears, sends all quads at once, and then takes run after run, bringing in
 * tiles, setting the stencil state and drawing.
 */
#include "platform/render/Surface.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include "platform/render/SheetFormat.h"
#include "platform/render/Sprite.h"
#include "platform/system/QuietErrors.h"

namespace ringland {
namespace {

using sheet_format::tileSize;

constexpr int textureSize = TileCache::slotsPerRow * tileSize;
// Two triangles that share the diagonal from corner 0 to corner 2, so a quad's corners must go
// round it in order.
constexpr std::array<GLuint, 6> quadIndices{0, 1, 2, 0, 2, 3};

// Texture positions arrive in pixels and are divided down to 0 to 1. The tint is flat: each
// triangle takes it from one corner, without blending between corners.
constexpr const char* vertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
out vec2 place;
flat out vec4 tint;
void main() {
  gl_Position = vec4(position, 0, 1);
  place = texel / textureSide;
  tint = color;
})";

constexpr const char* pictureShader = R"(
uniform sampler2D tiles;
in vec2 place;
flat in vec4 tint;
out vec4 pixel;
void main() { pixel = texture(tiles, place) * tint; })";

// Discarded pixels leave the stencil as it was. The others write zero, which under the blending
// set in the constructor leaves the colours on the screen unchanged.
constexpr const char* maskShader = R"(
uniform sampler2D tiles;
in vec2 place;
out vec4 pixel;
void main() {
  if (texture(tiles, place).a < 0.5) discard;
  pixel = vec4(0);
})";

// The `#version` line has to come first in the source. A shader that does not compile makes the
// link fail, so the link status is the one thing to check.
GLuint linkProgram(const char* fragmentShader) {
  const GLuint program = glCreateProgram();
  for (const auto& [stage, body] : {std::pair{GL_VERTEX_SHADER, vertexShader}, {GL_FRAGMENT_SHADER, fragmentShader}}) {
    const std::string source =
        fmt::format("#version 300 es\nprecision highp float;\nconst float textureSide = {}.0;{}", textureSize, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("the graphics driver refuses the game's shaders");
  return program;
}

void createTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // 4096 by 4096 pixels of 4 bytes, 64 MiB taken at once. There is a single level, so the filters
  // below must not ask for mipmaps.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, textureSize, textureSize);
  if (glGetError() != GL_NO_ERROR) throw std::runtime_error("the graphics card has no room for the pictures");
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
    glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
  }
}

void createBuffers() {
  std::array<GLuint, 2> buffers{};
  glGenBuffers(buffers.size(), buffers.data());
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  // Whatever is not a float is normalised: a colour byte of 255 reaches the shader as 1.
  const auto attribute = [](GLuint location, GLint count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // The graphics library takes an offset into the bound buffer in the place of a pointer.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Batch::Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
  };
  attribute(0, 2, GL_FLOAT, offsetof(Batch::Vertex, position));
  attribute(1, 2, GL_FLOAT, offsetof(Batch::Vertex, texel));
  attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Batch::Vertex, color));
}

// Slot 130 is column 2 of row 2, so its tile goes to pixel (128, 128).
void upload(const TileCache::Upload& upload) {
  std::array<std::uint8_t, sheet_format::tileBytes> pixels;
  Sprite::readTile(upload.tile, pixels.data());
  glTexSubImage2D(GL_TEXTURE_2D, 0, upload.slot % TileCache::slotsPerRow * tileSize,
                  upload.slot / TileCache::slotsPerRow * tileSize, tileSize, tileSize, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
}

// The hints must be set before `SDL_Init`, which picks the driver.
void startVideo(Surface::Kind kind) {
  if (kind == Surface::Kind::offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Only the window's loop would ever act on the event that SDL makes of a signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, kind == Surface::Kind::offscreen ? "1" : "0");
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  // With no display, SDL falls back on drivers that show nothing.
  const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
  // A driver that shows nothing is accepted only when the hint asks for one, as it does for the
  // offscreen kind.
  const bool blind = (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!started || blind) throw std::runtime_error("there is no display to open a window on");
}

}  // namespace

// The context goes before its window, and SDL last. This also runs when the constructor of
// `Surface` throws halfway, since the member is complete by then.
Surface::Context::~Context() {
  if (gl) SDL_GL_DeleteContext(gl);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

Surface::Surface(Kind kind, glm::ivec2 size) {
  openContext(kind, size);
  pictureProgram_ = linkProgram(pictureShader);
  maskProgram_ = linkProgram(maskShader);
  createTexture();
  createBuffers();
  glEnable(GL_BLEND);
  // For premultiplied colours: the source is added as it is, and what lies beneath is weakened by
  // its alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DITHER);
}

// SDL reads these attributes when it creates the window and the context, so they are set first.
// The stencil's 8 bits leave room for marks up to 255.
void Surface::openContext(Kind kind, glm::ivec2 size) {
  const QuietErrors quiet;
  startVideo(kind);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(bits, 8);
  }
  // No depth buffer: what is drawn later covers what was drawn before.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  context_.window = SDL_CreateWindow("Ringland", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (context_.window) context_.gl = SDL_GL_CreateContext(context_.window);
  if (!context_.gl) throw std::runtime_error(fmt::format("OpenGL ES 3 is not available ({})", SDL_GetError()));
  SDL_GL_SetSwapInterval(1);
}

glm::ivec2 Surface::size() const {
  glm::ivec2 pixels;
  SDL_GL_GetDrawableSize(context_.window, &pixels.x, &pixels.y);
  return pixels;
}

// `glClear` ignores the viewport and heeds only the scissor. So the black goes over the whole
// surface first, then the background into the picture's rectangle alone.
void Surface::clear(const Color& background, glm::ivec2 corner, glm::ivec2 pictureSize) {
  glViewport(corner.x, corner.y, pictureSize.x, pictureSize.y);
  if (pictureSize != size()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(corner.x, corner.y, pictureSize.x, pictureSize.y);
    glEnable(GL_SCISSOR_TEST);
  }
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Left on, it would also cut the stencil clear in `setUp` and the black of the next frame.
  glDisable(GL_SCISSOR_TEST);
}

void Surface::sendQuads(const std::vector<Batch::Quad>& quads) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Batch::Quad)), quads.data(),
               GL_STREAM_DRAW);
  // The indices are the same for every batch, so they are rebuilt only when there are more quads
  // than ever before, with room to spare: 100 quads make indices for 200. Quad 1 gets 4, 5, 6, 4,
  // 6, 7.
  if (quads.size() <= indexedQuads_) return;
  indexedQuads_ = 2 * quads.size();
  std::vector<GLuint> indices;
  for (GLuint quad = 0; quad < indexedQuads_; ++quad) {
    for (const GLuint corner : quadIndices) indices.push_back(4 * quad + corner);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
}

void Surface::setUp(const Batch::Run& run) const {
  using Stencil = Batch::Stencil;
  const bool writesMask = run.stencil == Stencil::write;
  // Mark 1 starts the marks over, so those of earlier masks are wiped before it is written.
  if (writesMask && run.mark == 1) glClear(GL_STENCIL_BUFFER_BIT);
  glUseProgram(writesMask ? maskProgram_ : pictureProgram_);
  (run.stencil == Stencil::ignore ? glDisable : glEnable)(GL_STENCIL_TEST);
  // Inside a mask means that the stencil holds the run's mark, outside that it does not. A mask
  // itself passes everywhere and puts its mark where the shader keeps the pixel.
  glStencilFunc(writesMask ? GL_ALWAYS : run.stencil == Stencil::inside ? GL_EQUAL : GL_NOTEQUAL, run.mark, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, writesMask ? GL_REPLACE : GL_KEEP);
}

int Surface::draw(glm::ivec2 corner, glm::ivec2 pictureSize) {
  const Batch& batch = composer_.compose();
  clear(batch.background, corner, pictureSize);
  sendQuads(batch.quads());
  const auto& runs = batch.runs();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Tiles are uploaded between draws, not all at the start: a slot may be given to another tile
    // within a frame, and earlier runs must have used the old one by then.
    std::ranges::for_each(runs[i].uploads, upload);
    setUp(runs[i]);
    // A run ends where the next begins. With runs from quads 0 and 10 out of 25, the second draws
    // 15 quads, 90 indices, from byte 240.
    const std::size_t end = i + 1 < runs.size() ? runs[i + 1].firstQuad : batch.quads().size();
    // The graphics library takes an offset into the bound index buffer in the place of a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* firstIndex = reinterpret_cast<const void*>(runs[i].firstQuad * sizeof quadIndices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - runs[i].firstQuad) * quadIndices.size()), GL_UNSIGNED_INT,
                   firstIndex);
  }
  return static_cast<int>(runs.size());
}

void Surface::finish() { glFinish(); }

// OpenGL gives the bottom row first, so rows are swapped in pairs to put the top one first; with
// an odd height the middle row stays.
Screenshot Surface::read() {
  const glm::ivec2 pixels = size();
  Screenshot shot{pixels.x, pixels.y, std::vector<Color32>(static_cast<std::size_t>(pixels.x) * pixels.y)};
  glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
  const auto row = [&](int y) { return shot.pixels.begin() + std::ptrdiff_t{y} * pixels.x; };
  for (int y = 0; y < pixels.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(pixels.y - 1 - y));
  return shot;
}

}  // namespace ringland
