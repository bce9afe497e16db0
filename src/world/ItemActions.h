#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

// What many props do alike. Every pointer here may be null, and then nothing happens. (For other optional parts there
// are `setActive`, `play` and `stop`; for named sounds, `playWorldSound`.)
namespace ringland {

class Container;
class ItemBase;

/// A new item with its full record, in no container yet. Null when no template has that name.
ItemBase* makeItem(std::string_view templateName);
/// A new item that lies in `container` at a local position, sorted and saved.
ItemBase* makeItemIn(Container* container, std::string_view templateName, Vec3 localPosition = Vec3{0});
/// The same at a position in the world.
ItemBase* makeItemAt(Container* container, std::string_view templateName, Vec3 worldPosition);
/// A new item that is only a child of `holder`. It joins the saved world when the child drags it somewhere.
ItemBase* makeLooseItem(Target holder, std::string_view templateName, Vec3 localPosition = Vec3{0});
/// Puts an item into `container` where it stands now, sorted and saved. In water it floats.
void settleItem(ItemBase* item, Container* container);
/// A new item takes the place of `old`, which is used up. Null, and `old` stays, when there is no such template.
ItemBase* replaceItem(ItemBase* old, std::string_view templateName);
/// Uses an item up for good, with all it holds: off its list, out of the record and its dispenser's count, destroyed.
/// The container's props are not told; call `Container::RemoveItem` first if they should be.
void consumeItem(ItemBase* item);

/// The house floor, ground or water at a point of the world, or else the nearest below it; null when there is none.
Container* floorAt(Vec2 point, bool includeHouses = true);

/// Grows from nothing with a little overshoot.
void popIn(Target object, Seconds time = 0.3s);
/// Shakes about where it is until `stopShake`. An amplitude of 0 leaves that axis alone.
void startShake(Target object, Vec2 amplitude, Seconds cycle);
/// Cancels the object's tweens and puts it back.
void stopShake(Target object, Vec3 restingLocalPosition);

/// Starts it unless it is playing.
void keepPlaying(AudioSource* sound);
void keepPlaying(ParticleSystem* particles);
/// The one-shot particle "Particle/<name>" at a point of the world.
void burst(std::string_view particleName, Vec3 position);

}  // namespace ringland
