/*
 * Finds colliders by ray or point, and tells components when colliders begin to overlap, go on
 * overlapping or part. A collider that is enabled or moved is merely queued; the next query or
 * step puts its bounding box into a tree, which yields candidates that are then tested by exact
 * shape. The step works from the list of those placed since the last one: it tests their known
 * pairs, ends the parted ones, searches for new ones, then reports entries before stays. Hooks may
 * remove colliders meanwhile, so a pair is looked up again before it is reported.
 */
#include "platform/physics/Collider.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/Subsystems.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneGraph.h"

namespace ringland {
namespace {

constexpr std::size_t maxCorners = 8;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

b2AABB toBox2d(const Bounds& b) { return {{b.min.x, b.min.y}, {b.max.x, b.max.y}}; }

/// A collider's shape in its own coordinates: a convex polygon, or one point with a radius.
struct Outline {
  std::array<Vec2, maxCorners> corners;
  std::size_t count = 0;
  float radius = 0;

  explicit Outline(const Collider& collider) {
    if (!collider.points.empty()) {
      count = std::min(collider.points.size(), maxCorners);
      std::copy_n(collider.points.begin(), count, corners.begin());
    } else if (collider.radius > 0) {
      corners[count++] = collider.center;
      radius = collider.radius;
    } else {
      const auto [min, max] = collider.box;
      for (const Vec2 corner : {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}) corners[count++] = corner;
    }
  }

  Outline inWorld(const Pose& pose) const {
    Outline world = *this;
    for (std::size_t i = 0; i < count; ++i) world.corners[i] = pose.apply(corners[i]);
    // A circle stays a circle under uneven scaling and takes the longer axis: radius 0.5 under
    // axes of length 2 and 1 becomes 1.
    if (radius > 0) world.radius *= std::max(glm::length(pose.xAxis), glm::length(pose.yAxis));
    return world;
  }

  /// The least t from 0 to `reach` for which origin + t * direction is inside.
  std::optional<float> entry(Vec2 origin, Vec2 direction, float reach) const {
    return radius > 0 ? circleEntry(origin, direction, reach) : polygonEntry(origin, direction, reach);
  }

  // Solves |offset + t * direction| = radius for the smaller t, which needs a direction of unit
  // length or zero. From (0, 0) along (1, 0) to a circle of radius 1 about (5, 0), outside is 24,
  // approach 5 and the discriminant 1, so the entry is at 4.
  std::optional<float> circleEntry(Vec2 origin, Vec2 direction, float reach) const {
    const Vec2 offset = origin - corners[0];
    const float outside = glm::dot(offset, offset) - radius * radius;
    // Must come before the test of the approach, which is 0 for a point query and would turn it
    // away.
    if (outside <= 0) return 0;
    const float approach = -glm::dot(offset, direction);
    const float discriminant = approach * approach - outside;
    if (approach <= 0 || discriminant < 0 || approach - std::sqrt(discriminant) > reach) return std::nullopt;
    return approach - std::sqrt(discriminant);
  }

  // Each edge cuts the range of t down to the part on its inner side. For a square from (0, 0) to
  // (1, 1) and a long ray from (-1, 0.5) along (1, 0), the left edge raises enter to 1 and the
  // right one lowers leave to 2, so the entry is at 1.
  std::optional<float> polygonEntry(Vec2 origin, Vec2 direction, float reach) const {
    const float winding = cross(corners[1] - corners[0], corners[2] - corners[1]);
    if (winding == 0) return std::nullopt;
    float enter = 0, leave = reach;
    for (std::size_t i = 0; i < count; ++i) {
      // The sign makes depth positive inside for corners listed either way round, as a mirrored
      // pose reverses their order.
      const Vec2 edge = (corners[i + 1 == count ? 0 : i + 1] - corners[i]) * std::copysign(1.F, winding);
      const float depth = cross(edge, origin - corners[i]);
      const float rate = cross(edge, direction);
      // With no direction every rate is 0, so this line alone decides a point query; a point on
      // the edge has depth 0 and counts as inside.
      if (rate == 0 && depth < 0) return std::nullopt;
      if (rate > 0) enter = std::max(enter, -depth / rate);
      if (rate < 0) leave = std::min(leave, -depth / rate);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
  }
};

Outline worldOutline(const Collider& collider) { return Outline(collider).inWorld(collider.object()->pose()); }

bool overlap(const Collider& a, const Collider& b) {
  // The proxies keep pointers to these arrays, so they must live until b2Distance returns.
  b2Vec2 corners[2][maxCorners];
  const auto describe = [](b2DistanceProxy& proxy, const Outline& outline, b2Vec2* storage) {
    for (std::size_t i = 0; i < outline.count; ++i) storage[i] = {outline.corners[i].x, outline.corners[i].y};
    proxy.Set(storage, static_cast<int>(outline.count), outline.radius);
  };
  b2DistanceInput input;
  describe(input.proxyA, worldOutline(a), corners[0]);
  describe(input.proxyB, worldOutline(b), corners[1]);
  input.transformA.SetIdentity();
  input.transformB.SetIdentity();
  input.useRadii = true;
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // The radii are already taken off the distance, so two circles of radius 1 whose centres are 2
  // apart count as overlapping.
  return output.distance < 1e-4F;
}

template <class Visit>
void forListeners(const Collider& collider, Visit visit) {
  for (const Object* object : {collider.object(), collider.reportTo.get()}) {
    // By index: a listener may add components.
    for (std::size_t i = 0; object && i < object->components().size(); ++i) visit(*object->components()[i]);
    if (collider.reportTo == collider.object()) break;
  }
}

// The tree pads its boxes, so a visited collider may lie outside the area; the visitor has to test
// the shape itself.
template <class Visit>
void query(const b2DynamicTree& tree, const Bounds& area, Visit visit) {
  struct Callback {
    const b2DynamicTree& tree;
    Visit& visit;
    bool QueryCallback(int proxy) {
      auto& collider = *static_cast<Collider*>(tree.GetUserData(proxy));
      if (!collider.destroyed()) visit(collider);
      return true;
    }
  } callback{tree, visit};
  tree.Query(&callback, toBox2d(area));
}

}  // namespace

/// Keeps the running colliders in a tree, and the overlaps that someone listens to. Things at rest cost nothing: an
/// overlap is tested, and reported as staying, only in a step in which one of the two has moved.
class ColliderIndex {
 public:
  void add(Collider& collider) {
    collider.stale_ = false;
    markStale(collider);
  }

  void markStale(Collider& collider) {
    if (!std::exchange(collider.stale_, true)) stale_.emplace_back(&collider);
  }

  void remove(Collider& collider) {
    if (collider.proxy_ >= 0) all_.DestroyProxy(std::exchange(collider.proxy_, -1));
    if (collider.watcherProxy_ >= 0) watchers_.DestroyProxy(std::exchange(collider.watcherProxy_, -1));
    if (collider.overlaps_ == 0) return;
    std::vector<Key> own;
    listPairs(collider, own);
    endPairs(own);
  }

  const b2DynamicTree& current() {
    for (Collider* collider : stale_) {
      if (collider) place(*collider);
    }
    stale_.clear();
    return all_;
  }

  void step() {
    current();
    // Collected before beginPairs() empties the list, so a pair that is new in this step gets an
    // entry and no stay.
    std::vector<Key> stirred;
    for (const Collider* mover : moved_) {
      if (mover && mover->overlaps_ > 0) listPairs(*mover, stirred);
    }
    std::ranges::sort(stirred);
    // A pair of which both sides moved is listed twice, and endPairs() must get a key once: a
    // second extract would find nothing to unpack.
    stirred.erase(std::unique(stirred.begin(), stirred.end()), stirred.end());
    std::vector<Key> staying, parted;
    for (const Key& key : stirred) {
      const auto [a, b] = pairs_.at(key);
      (overlap(*a, *b) ? staying : parted).push_back(key);
    }
    endPairs(parted);
    report(beginPairs(), &Component::onTriggerEnter);
    report(staying, &Component::onTriggerStay);
  }

 private:
  using Key = std::pair<std::uint32_t, std::uint32_t>;
  struct Pair {
    Collider *a, *b;  // A collider ends its pairs before it goes.
  };

  /// Colliders enter the tree only when it is next needed, so that those made and moved in one frame enter it once.
  void place(Collider& collider) {
    collider.stale_ = false;
    if (!collider.running() || collider.destroyed()) return;
    const b2AABB area = toBox2d(collider.bounds());
    if (!area.IsValid()) return;
    if (collider.proxy_ >= 0) {
      all_.MoveProxy(collider.proxy_, area, {0, 0});
      if (collider.watcherProxy_ >= 0) watchers_.MoveProxy(collider.watcherProxy_, area, {0, 0});
    } else {
      bool watched = false;
      forListeners(collider, [&watched](const Component& c) { watched |= c.type().watchesTriggers; });
      collider.proxy_ = all_.CreateProxy(area, &collider);
      if (watched) collider.watcherProxy_ = watchers_.CreateProxy(area, &collider);
    }
    if (!std::exchange(collider.moved_, true)) moved_.emplace_back(&collider);
  }

  std::vector<Key> beginPairs() {
    current();
    std::vector<Key> begun;
    for (Collider* mover : moved_) {
      if (!mover) continue;
      mover->moved_ = false;
      if (mover->proxy_ < 0 || mover->destroyed()) continue;
      // A watched mover must be tested against everything, an unwatched one just against colliders
      // with a listener, as nobody would hear of the rest.
      query(mover->watcherProxy_ >= 0 ? all_ : watchers_, mover->bounds(), [&](Collider& other) {
        const Key key{std::min(mover->id(), other.id()), std::max(mover->id(), other.id())};
        // The first test also drops the mover itself, which its own box finds; the second drops a
        // pair already found from the other side.
        if (other.object() == mover->object() || pairs_.contains(key) || !overlap(*mover, other)) return;
        pairs_.emplace(key, mover->id() < other.id() ? Pair{mover, &other} : Pair{&other, mover});
        links_.insert({key, {key.second, key.first}});
        ++mover->overlaps_;
        ++other.overlaps_;
        begun.push_back(key);
      });
    }
    moved_.clear();
    std::ranges::sort(begun);
    return begun;
  }

  void listPairs(const Collider& collider, std::vector<Key>& keys) const {
    const std::uint32_t id = collider.id();
    // Links sort by the first id, so those of one collider stand together. The pair of 3 and 7 is
    // linked as {3, 7} and {7, 3}; from 7 the second is found, and minmax turns it back into the
    // key {3, 7}.
    for (auto link = links_.lower_bound({id, 0}); link != links_.end() && link->first == id; ++link) {
      keys.emplace_back(std::minmax(id, link->second));
    }
  }

  // Takes out all the records before it tells anyone, so that a hook that removes one of these
  // colliders does not end the same pair again. Each key must be in pairs_.
  void endPairs(const std::vector<Key>& keys) {
    std::vector<Pair> ended;
    for (const Key& key : keys) {
      const Pair& pair = ended.emplace_back(pairs_.extract(key).mapped());
      --pair.a->overlaps_;
      --pair.b->overlaps_;
      links_.erase(key);
      links_.erase({key.second, key.first});
    }
    // Also to those who have just been switched off or destroyed, so that they can undo what the entry did.
    for (const Pair& pair : ended) tell(pair, &Component::onTriggerExit, SceneGraph::created);
  }

  void report(const std::vector<Key>& keys, void (Component::*hook)(Collider&)) {
    for (const Key& key : keys) {
      const auto found = pairs_.find(key);
      if (found == pairs_.end() || found->second.a->destroyed() || found->second.b->destroyed()) continue;
      tell(found->second, hook, [](const Component& c) { return c.running() && !c.destroyed(); });
    }
  }

  // Takes the pair by value, because a hook may end it and so erase the record in the map.
  static void tell(Pair pair, void (Component::*hook)(Collider&), bool (*listens)(const Component&)) {
    for (const auto& [own, other] : {pair, Pair{pair.b, pair.a}}) {
      forListeners(*own, [&, other = other](Component& listener) {
        if (listener.type().watchesTriggers && listens(listener)) (listener.*hook)(*other);
      });
    }
  }

  b2DynamicTree all_;
  b2DynamicTree watchers_;
  std::vector<Ref<Collider>> stale_;
  std::vector<Ref<Collider>> moved_;
  std::map<Key, Pair> pairs_;
  std::set<Key> links_;  // Each pair from both sides, to find those of one collider.
};

namespace {
ColliderIndex colliders;
}

RINGLAND_COMPONENT(Collider);

void Collider::describe(Fields& fields) {
  fields("box", box)("radius", radius)("center", center)("points", points)("reportTo", reportTo);
}

void Collider::onEnable() { colliders.add(*this); }

void Collider::onDisable() { colliders.remove(*this); }

void Collider::onMoved() {
  if (running()) colliders.markStale(*this);
}

Bounds Collider::bounds() const {
  const Outline outline = worldOutline(*this);
  Bounds all{outline.corners[0], outline.corners[0]};
  for (const Vec2 corner : std::span(outline.corners).first(outline.count)) {
    all = {glm::min(all.min, corner), glm::max(all.max, corner)};
  }
  return {all.min - outline.radius, all.max + outline.radius};
}

bool Collider::contains(Vec2 point) const { return worldOutline(*this).entry(point, {0, 0}, 0).has_value(); }

void Collider::reportParticle(Object& emitter) {
  forListeners(*this, [&emitter](Component& listener) {
    if (listener.running() && !listener.destroyed()) listener.onParticleContact(emitter);
  });
}

std::vector<Hit> Physics::raycast(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
  // circleEntry() and the distances rely on unit length; a zero vector stays as it is, since
  // normalizing it would divide by zero.
  if (direction != Vec2(0)) direction = glm::normalize(direction);
  const Vec2 end = origin + direction * length;
  std::vector<Hit> hits;
  query(colliders.current(), {glm::min(origin, end), glm::max(origin, end)}, [&](Collider& collider) {
    if (!(collider.object()->layer() & layers)) return;
    if (const auto distance = worldOutline(collider).entry(origin, direction, length)) {
      hits.push_back({&collider, *distance});
    }
  });
  std::ranges::sort(hits, {}, [](const Hit& hit) { return std::pair(hit.distance, hit.collider->id()); });
  return hits;
}

std::vector<Hit> Physics::at(Vec2 point, LayerMask layers) { return raycast(point, {0, 0}, 0, layers); }

void stepTriggers() { colliders.step(); }

}  // namespace ringland
