#pragma once

#include <unordered_map>

#include "platform/render/Batch.h"
#include "platform/render/Renderer.h"

namespace ringland {

class Camera;
class SpriteMask;

/// Turns the scene into a batch: finds what is in view, sorts it, and has it drawn with its masks.
class Composer {
 public:
  /// Valid until the next call. The texture must get the uploads of every batch that this gives.
  const Batch& compose();

 private:
  enum class Role { none, renderer, group, canvas, anchor, mask };

  /// What an object inherits from those above it.
  struct Surroundings {
    /// The innermost sorting group, as an index into `outerScopes_`.
    std::uint32_t scope = 0;
    bool onCanvas = false;
    Vec2 anchorOffset{0};
  };

  /// A renderer, or with none a group and the range of its members in `members_`.
  struct Entry {
    const Renderer* renderer;
    const Pose* pose;
    Bounds view;
    std::uint32_t scope;
    bool onCanvas;
    std::uint32_t firstMember = 0, memberCount = 0;
  };

  struct Place {
    std::uint64_t key;
    /// Entries are made in the order of the hierarchy.
    std::uint32_t entry;
  };

  struct Mask {
    const SpriteMask* shape;
    Bounds view;
    std::uint32_t scope;
  };

  Role roleOf(const Component& component);
  Bounds viewFor(float z, const Surroundings& surroundings);
  void gather(const Object& object, Surroundings surroundings);
  void addRenderer(const Renderer& renderer, Surroundings surroundings);
  void closeGroup(const Sorted& group, std::size_t firstPlace);
  void prefetch(std::span<const Place> coming) const;
  void draw(std::span<const Place> places);
  void drawRenderer(const Entry& entry);
  bool reaches(const Mask& mask, const Entry& entry) const;
  bool applyMasks(const Entry& entry);

  Batch batch_;
  std::unordered_map<const ComponentType*, Role> roles_;
  const Camera* camera_ = nullptr;
  Vec3 eye_{0};
  /// The camera's view is linear in the depth: this is its half size at z 0 and what each unit of z adds.
  Vec2 halfView_{0}, halfViewPerDepth_{0};
  const Material* standardMaterial_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<Place> places_;
  std::vector<Place> members_;
  std::vector<Place> spare_;  ///< Room for sorting places.
  std::vector<std::uint32_t> outerScopes_;
  std::vector<Mask> masks_;
  std::vector<const Mask*> masksInStencil_;
  int mark_ = 0;
};

}  // namespace ringland
