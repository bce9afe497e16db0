#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Math.h"

// What the frame loop, the tweens and the bake ask of the engine's other parts. Not for game code.
namespace ringland {

class Object;

/// Read the baked lists of sprites and clips; again for the same folder they cost nothing. Throw `ContentError`.
void loadSprites(const std::filesystem::path& content);
void loadClips(const std::filesystem::path& content);
/// A sprite's extent about its pivot, in world units; nothing for an unknown name.
std::optional<Bounds> spriteBounds(std::string_view name);
/// The colour of the sprite or canvas image on this very object, or null.
Color* colorOf(Object& object);

// The steps of a frame, in their order.
void sendPointerEvents();
void stepBodies();
void stepTriggers();
void stepAnimations();
void stepParticles();
void reportVisibility();
void stepAudio();

}  // namespace ringland
