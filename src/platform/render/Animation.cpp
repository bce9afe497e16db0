/*
 * Reads animations from content into tracks of keys, and works out what they show at a given time.
 * One reader builds one animation: it fixes the length first, because values without times are
 * spread over it, then reads the events and channels. The finished list is shared and constant, so
 * a playhead can point into it while it lives. A playhead moves the time on, and a track turns
 * that time into a posture.
 */
#include "platform/render/Animation.h"

#include <fmt/format.h>

#include <utility>

#include "platform/content/Resources.h"
#include "platform/scene/Fields.h"
#include "platform/time/Clock.h"

namespace ringland {
namespace {

using Track = Animation::Track;

/// Glides from key to key, or holds each until the next.
enum class Spacing { gliding, held };

template <class T>
Track::Keys<T> readKeys(const Value& value, float length, Spacing spacing) {
  const std::span<const Value> items = value.isList() ? std::span(value.items) : std::span(&value, 1);
  // Gliding values reach from 0 to the length, held ones each get an equal share of it. Over 1.2
  // seconds, five gliding values stand 0.3 apart, the last at 1.2; five held ones stand 0.24
  // apart, the last at 0.96. The outer max keeps a lone gliding value from dividing by zero.
  const float gaps = std::max(static_cast<float>(items.size()) - (spacing == Spacing::gliding ? 1.F : 0.F), 1.F);
  Track::Keys<T> keys;
  for (const Value& item : items) {
    const bool timed = item.isList();
    if (timed && item.items.size() != 2) item.fail("a key is [time, value]");
    if (!timed && items.size() > 1 && length <= 0) item.fail("values without times need the animation's length");
    const float time = timed ? item.items[0].number() : length * keys.size() / gaps;
    if (!keys.empty() && time < keys.back().first) item.fail("keys must be in the order of their times");
    decode(timed ? item.items[1] : item, keys.emplace_back(time, T{}).second);
  }
  return keys;
}

class AnimationReader {
 public:
  Animation read(const Value& value) {
    animation_.name = value.key;
    if (const Value* length = value.find("length")) givenLength_ = animation_.length = length->number();
    for (const Value& field : value.items) {
      if (field.key == "loop") {
        decode(field, animation_.loop);
      } else if (field.key == "events") {
        animation_.events = keys<std::string>(field, Spacing::held);
      } else if (field.key == "tracks") {
        for (const Value& track : field.items) animation_.tracks.push_back(readTrack(track));
      } else if (field.key != "length") {
        field.fail(fmt::format("an animation has no '{}'", field.key));
      }
    }
    return animation_;
  }

 private:
  template <class T>
  Track::Keys<T> keys(const Value& value, Spacing spacing) {
    Track::Keys<T> keys = readKeys<T>(value, givenLength_, spacing);
    // Without a given length the latest key of any channel or event sets it: tracks that end at
    // 0.8 and 1.2 make 1.2. readKeys() gets givenLength_ and not this growing value, so that
    // values without times are refused rather than spread over whatever was read so far.
    if (givenLength_ <= 0 && !keys.empty()) animation_.length = std::max(animation_.length, keys.back().first);
    return keys;
  }

  static Track::Ease readEase(const Value& value) {
    for (const auto ease : {Track::Ease::smooth, Track::Ease::linear, Track::Ease::step}) {
      if (value.string() == enumName(ease)) return ease;
    }
    value.fail("the ease is smooth, linear or step");
  }

  Track readTrack(const Value& value) {
    Track track{std::string(value.key)};
    if (const Value* ease = value.find("ease")) track.ease = readEase(*ease);
    for (const Value& channel : value.items) {
      if (channel.key != "ease") readChannel(channel, track);
    }
    return track;
  }

  void readChannel(const Value& channel, Track& track) {
    const Spacing spacing = track.ease == Track::Ease::step ? Spacing::held : Spacing::gliding;
    const std::pair<std::string_view, Curve*> curves[] = {
        {"x", &track.x},           {"y", &track.y},           {"angle", &track.angle},  {"alpha", &track.alpha},
        {"scaleX", &track.scaleX}, {"scaleY", &track.scaleY}, {"scale", &track.scaleX}, {"scale", &track.scaleY}};
    bool isCurve = false;
    // No break after a match: `scale` is listed twice and fills both curves.
    for (const auto& [name, curve] : curves) {
      if (name != channel.key) continue;
      isCurve = true;
      curve->keys.clear();
      for (const auto& [time, number] : keys<float>(channel, spacing)) curve->keys.emplace_back(time, number);
    }
    if (channel.key == "color") {
      track.color = keys<Color>(channel, spacing);
    } else if (channel.key == "sprite") {
      // Sprites cannot be blended, so they are spread as held whatever the ease: four of them over
      // 0.8 seconds change at 0.2, 0.4 and 0.6.
      track.sprite = keys<const Sprite*>(channel, Spacing::held);
    } else if (channel.key == "active") {
      track.active = keys<bool>(channel, Spacing::held);
    } else if (!isCurve) {
      channel.fail(fmt::format("a track has no '{}'", channel.key));
    }
  }

  Animation animation_;
  float givenLength_ = 0;
};

float timeOf(Vec2 key) { return key.x; }
float timeOf(const auto& key) { return key.first; }

/// The keys before and after a time, and how far it is from the one to the other.
template <class Key>
struct Between {
  const Key& from;
  const Key& to;
  float share;
};

// The keys must not be empty and must be in order of time. Outside them the nearest key stands for
// both, with share 0. With keys at 0, 0.3 and 1.2, the time 0.6 lies a third of the way from the
// second to the third. The divisor is above zero, because the next key is later than the time and
// `from` is not.
template <class Key>
Between<Key> locate(const std::vector<Key>& keys, float time, Track::Ease ease = Track::Ease::step) {
  const auto next = std::ranges::find_if(keys, [time](const Key& key) { return timeOf(key) > time; });
  const Key& from = next == keys.begin() ? *next : *std::prev(next);
  if (next == keys.begin() || next == keys.end() || ease == Track::Ease::step) return {from, from, 0};
  return {from, *next, (time - timeOf(from)) / (timeOf(*next) - timeOf(from))};
}

float sample(const Curve& curve, float time, Track::Ease ease) {
  const auto [from, to, share] = locate(curve.keys, time, ease);
  // At share 0 the key's own value is taken, which covers the times outside the keys and those
  // exactly on one.
  return ease == Track::Ease::smooth && share > 0 ? curve(time) : glm::mix(from.y, to.y, share);
}

}  // namespace

Color mix(const Color& from, const Color& to, float share) {
  return {glm::mix(from.r, to.r, share), glm::mix(from.g, to.g, share), glm::mix(from.b, to.b, share),
          glm::mix(from.a, to.a, share)};
}

void Track::apply(float time, const Posture& rest, Posture& posture) const {
  // Starts from the rest, or the sums and products below would pile up: with rest 2 and a key of
  // 0.5, x is 2.5 in every frame and not 3 in the second.
  revert(rest, posture);
  if (!x.keys.empty()) posture.position.x += sample(x, time, ease);
  if (!y.keys.empty()) posture.position.y += sample(y, time, ease);
  if (!angle.keys.empty()) posture.angle += sample(angle, time, ease);
  if (!scaleX.keys.empty()) posture.scale.x *= sample(scaleX, time, ease);
  if (!scaleY.keys.empty()) posture.scale.y *= sample(scaleY, time, ease);
  if (!alpha.keys.empty()) posture.color.a *= sample(alpha, time, ease);
  if (!color.empty()) {
    const auto [from, to, share] = locate(color, time, ease);
    posture.color = posture.color * mix(from.second, to.second, share);
  }
  if (!sprite.empty()) posture.sprite = locate(sprite, time).from.second;
  if (!active.empty()) posture.active = locate(active, time).from.second;
}

void Track::revert(const Posture& rest, Posture& posture) const {
  if (!x.keys.empty()) posture.position.x = rest.position.x;
  if (!y.keys.empty()) posture.position.y = rest.position.y;
  if (!angle.keys.empty()) posture.angle = rest.angle;
  if (!scaleX.keys.empty()) posture.scale.x = rest.scale.x;
  if (!scaleY.keys.empty()) posture.scale.y = rest.scale.y;
  if (!alpha.keys.empty()) posture.color.a = rest.color.a;
  if (!color.empty()) posture.color = rest.color;
  if (!sprite.empty()) posture.sprite = rest.sprite;
  if (!active.empty()) posture.active = rest.active;
}

const Animation* Animations::find(std::string_view name) const {
  if (!list) return nullptr;
  const auto found = std::ranges::find(*list, name, &Animation::name);
  return found == list->end() ? nullptr : &*found;
}

void decode(const Value& value, Animations& out) {
  if (!value.isMap()) value.fail("a map of animations by their names is expected");
  std::vector<Animation> list;
  for (const Value& animation : value.items) list.push_back(AnimationReader().read(animation));
  out.list = std::make_shared<const std::vector<Animation>>(std::move(list));
}

std::optional<Playhead> Playhead::start(const Animations& animations, std::string_view name) {
  if (const Animation* animation = animations.find(name)) return Playhead{animation, 0, animation->loop, false};
  Resources::noteMissing(name);
  return std::nullopt;
}

std::vector<std::string> Playhead::advance() {
  std::vector<std::string> passed;
  const auto passEvents = [&](float from, float to) {
    for (const auto& [when, name] : animation->events) {
      if (when >= from && when < to) passed.push_back(name);
    }
  };
  const float from = std::exchange(time, time + Clock::deltaTime);
  // The span takes in its start and not its end, so an event on the border of two frames passes
  // once. The frame that reaches the end has no upper limit, so that events at the length itself
  // pass too.
  passEvents(from, time < animation->length ? time : std::numeric_limits<float>::max());
  if (time < animation->length) return passed;
  // A loop without length ends at once, as fmod by zero would give no number.
  ended = !loop || animation->length <= 0;
  time = ended ? animation->length : std::fmod(time, animation->length);
  // From 1.19 of 1.2 seconds, a frame of 0.02 wraps to 0.01, and events before that pass in the
  // same frame.
  if (!ended) passEvents(0, time);
  return passed;
}

}  // namespace ringland
