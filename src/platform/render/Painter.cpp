/*
 * Turns sprites and free quads in the world into batch quads, with positions in picture
 * coordinates, texels from the batch's sheet and premultiplied colours. A dry sprite with whole
 * repeats goes straight to `addPieces`; the others go through `partOfSprite`, which adds
 * half-planes for the water line and for a last copy that is not whole. `addPieces` then lays out
 * each piece of each copy, and cuts it if there are half-planes.
 */
#include "platform/render/Painter.h"

#include "platform/render/SheetFormat.h"

namespace ringland {
namespace {

using Vertex = Batch::Vertex;

const Bounds wholePicture{Vec2(-1), Vec2(1)};

/// What is left of a convex polygon within the half-plane.
std::vector<Vertex> cutPolygon(const std::vector<Vertex>& polygon, const HalfPlane& cut) {
  std::vector<Vertex> rest;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& from = polygon[i];
    const Vertex& to = polygon[(i + 1) % polygon.size()];
    const float fromDepth = glm::dot(cut.normal, from.position) - cut.distance;
    const float toDepth = glm::dot(cut.normal, to.position) - cut.distance;
    if (fromDepth >= 0) rest.push_back(from);
    if ((fromDepth >= 0) == (toDepth >= 0)) continue;
    // The depths lie on different sides here, so the divisor is never 0. From depth 3 to depth -1
    // the edge is crossed at 3 / 4 of its length.
    const float share = fromDepth / (fromDepth - toDepth);
    rest.push_back({glm::mix(from.position, to.position, share), glm::mix(from.texel, to.texel, share), from.color});
  }
  return rest;
}

/// Adds what the cuts leave of a quad whose positions are shares of the sprite's area.
void addCut(Batch& batch, const Batch::Quad& quad, const Bounds& area, std::span<const HalfPlane> cuts,
            const Pose& toPicture) {
  std::vector<Vertex> polygon(quad.begin(), quad.end());
  for (const HalfPlane& cut : cuts) {
    // A share s stands for the point min + size * s, so the half-plane is rewritten for shares.
    // With an area from x = -1 to 3, the cut x >= 1 becomes 4s >= 2, which keeps the right half.
    polygon = cutPolygon(polygon, {cut.normal * area.size(), cut.distance - glm::dot(cut.normal, area.min)});
  }
  for (Vertex& vertex : polygon) vertex.position = toPicture.apply(vertex.position);
  // A fan round the first corner, two triangles to a quad; the last corner is doubled when the
  // count is odd. Five corners give 0 1 2 3 and 0 3 4 4. Fewer than three give nothing.
  for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
    batch.add({polygon[0], polygon[i], polygon[i + 1], polygon[std::min(i + 2, polygon.size() - 1)]});
  }
}

Batch::Quad quadOf(const Bounds& box, Vec2 texel, Vec2 pixels, Color32 color) {
  return {{{box.min, {texel.x, texel.y + pixels.y}, color},
           {{box.max.x, box.min.y}, texel + pixels, color},
           {box.max, {texel.x + pixels.x, texel.y}, color},
           {{box.min.x, box.max.y}, texel, color}}};
}

}  // namespace

Color32 Painter::premultiplied(const Color& color) const {
  const float alpha = std::clamp(color.a, 0.F, 1.F);
  return Color32::from({color.r * alpha, color.g * alpha, color.b * alpha, material_.additive ? 0 : alpha});
}

void Painter::sprite(const Sprite& sprite, const Pose& pose, const Color& color, Vec2 repeat) {
  const bool whole = !material_.wet && repeat == glm::floor(repeat);
  if (!whole) return partOfSprite(sprite, pose, color, {}, repeat);
  if (color.a > 0) addPieces(sprite, pose, premultiplied(color * material_.color), {}, repeat);
}

void Painter::partOfSprite(const Sprite& sprite, const Pose& pose, const Color& color, std::vector<HalfPlane> cuts,
                           Vec2 repeat) {
  if (color.a <= 0) return;
  const Vec2 end = sprite.area.min + sprite.area.size() * repeat;
  // Keeps x up to `end.x`. With a repeat of 2.5, `addPieces` lays three copies and this cut halves
  // the third.
  if (repeat.x != std::floor(repeat.x)) cuts.push_back({{-1, 0}, -end.x});
  if (repeat.y != std::floor(repeat.y)) cuts.push_back({{0, -1}, -end.y});
  // Draws the part under water first, then swaps the last cut for its opposite and draws the rest,
  // so the caller's cuts hold for both. The world's y of a sprite point is linear in the point,
  // which makes the water line a half-plane even on a turned sprite. For one wholly under water
  // the second pass is cut to nothing.
  if (material_.wet && material_.waterLine > pose.apply(Bounds{sprite.area.min, end}).min.y) {
    const HalfPlane above{{pose.xAxis.y, pose.yAxis.y}, material_.waterLine - pose.origin.y};
    cuts.push_back({-above.normal, -above.distance});
    addPieces(sprite, pose, premultiplied(color * material_.waterColor), cuts, repeat);
    cuts.back() = above;
  }
  addPieces(sprite, pose, premultiplied(color * material_.color), cuts, repeat);
}

void Painter::addPieces(const Sprite& sprite, const Pose& pose, Color32 color, std::span<const HalfPlane> cuts,
                        Vec2 repeat) {
  // Every corner comes from this one mapping, so neighbouring tiles and copies meet exactly.
  const Vec2 size = sprite.area.size();
  const Pose toPicture{
      pose.xAxis * size.x * zoom_, pose.yAxis * size.y * zoom_, {project(pose.apply(sprite.area.min)), 0}};
  // A turned sprite does not fill an upright rectangle, and an additive colour has alpha 0, so
  // neither may count as hiding what lies behind. Cut pieces are not marked either.
  const bool hides = color.a == 255 && pose.xAxis.y == 0 && pose.yAxis.x == 0;
  const bool single = sprite.pieces.size() == 1;
  for (Vec2 copy(0); copy.y < repeat.y; ++copy.y) {
    for (copy.x = 0; copy.x < repeat.x; ++copy.x) {
      if (!toPicture.apply(Bounds{copy, copy + 1.F}).overlaps(wholePicture)) continue;
      for (const Sprite::Piece& piece : sprite.pieces) {
        const Bounds box{copy + piece.share.min, copy + piece.share.max};
        if (!single && !toPicture.apply(box).overlaps(wholePicture)) continue;
        Batch::Quad quad = quadOf(box, batch_.place(piece.tile), piece.pixels, color);
        if (cuts.empty()) {
          for (Vertex& vertex : quad) vertex.position = toPicture.apply(vertex.position);
          batch_.add(quad);
          if (hides && piece.opaque) batch_.markOpaque();
        } else {
          addCut(batch_, quad, sprite.area, cuts, toPicture);
        }
      }
    }
  }
}

void Painter::quad(const std::array<Corner, 4>& corners, const Color& color) {
  const Vec2 dot = batch_.place(Sprite::dot().pieces.front().tile);
  Batch::Quad quad;
  std::ranges::transform(corners, quad.begin(), [&](const Corner& corner) {
    return Vertex{project(corner.position), dot + (corner.onDot + 0.5F) * float{sheet_format::tileStep},
                  premultiplied(color * material_.color)};
  });
  batch_.add(quad);
}

}  // namespace ringland
