/*
 * Draws each top-level group of an SVG sheet as a separate bitmap. The Sheet constructor parses
 * and checks the file and gathers what the sprites share; after that nothing in it changes, so the
 * parallel tasks of draw can read it without locks. For each group, draw settles on a box, paint
 * renders a small document of its own into the pixels, and trim cuts away the margin unless the
 * sheet gave the box. Errors from these steps are caught in draw, which adds the sprite's id and
 * line.
 */
#include "SvgSheet.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "BakeSupport.h"

namespace ringland {
namespace {

// SVG lengths are divided by this to get world units: 250 becomes 2.5.
constexpr double svgPerUnit = 100;
// In pixels, compared with the longer side before memory is taken for the bitmap.
constexpr int largestSide = 8192;

using Svg = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

// The message is copied out first because freeing the error frees its text too.
void check(GError* error) {
  if (!error) return;
  const std::string message = error->message;
  g_error_free(error);
  throw std::runtime_error(message);
}

Svg parseSvg(const std::string& text) {
  GError* error = nullptr;
  Svg svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error), g_object_unref);
  check(error);
  return svg;
}

std::string textOf(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

// SVG's y axis points down and the world's up, so the signs flip and the lower edge comes from y
// plus height. A box at -50, -200 of size 100 by 200 gives left -0.5, bottom 0, right 0.5 and top
// 2.
std::array<float, 4> inWorldUnits(const RsvgRectangle& box) {
  const auto units = [](double value) { return static_cast<float>(value / svgPerUnit); };
  return {units(box.x), units(-box.y - box.height), units(box.x + box.width), units(-box.y)};
}

/// Cuts the empty margin down to one pixel, which keeps the edges of a turned sprite smooth.
void trim(Bitmap& bitmap, const RsvgRectangle& box) {
  // The right and bottom ends are exclusive. The starting values are inside out, so that left
  // stays at or beyond right when no pixel has any ink.
  int left = bitmap.width, right = 0, top = bitmap.height, bottom = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.pixels[y * bitmap.width + x] == 0) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = y + 1;
    }
  }
  if (left >= right) throw std::runtime_error("draws nothing");

  // Ink from column 30 up to 40 is 10 wide and makes a bitmap of 12. The new pixels start as
  // zeros, which leaves the border transparent.
  const int width = right - left + 2, height = bottom - top + 2;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = top; y < bottom; ++y) {
    std::copy_n(&bitmap.pixels[y * bitmap.width + left], right - left, &pixels[(y - top + 1) * width + 1]);
  }
  // One size serves both axes because only measured boxes come here, and measure makes both sides
  // whole numbers of equal pixels.
  const double pixel = box.width / bitmap.width;
  const auto withMargin = [&](int margin) {
    return inWorldUnits({box.x + (left - margin) * pixel, box.y + (top - margin) * pixel,
                         (right - left + 2 * margin) * pixel, (bottom - top + 2 * margin) * pixel});
  };
  bitmap = {bitmap.id, width, height, std::move(pixels), withMargin(0), withMargin(1)};
}

class Sheet {
 public:
  // The parser works on a copy of the text, so offsets into the document can still be counted
  // against `text`. References are checked before gatherSharedText removes attributes from the
  // root.
  explicit Sheet(const std::filesystem::path& path) : file(path), text(baking::readFile(path)) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) fail(result.offset, result.description());
    root = document.child("svg");
    if (!root) fail(0, "there is no <svg> element");
    findGroups();
    checkReferences();
    gatherSharedText();
  }

  std::vector<Bitmap> draw(double pixelsPerUnit) const {
    std::vector<Bitmap> bitmaps(groups.size());
    baking::inParallel(groups.size(), [&](std::size_t index) {
      const pugi::xml_node group = groups[index];
      try {
        // At 200 pixels per unit a data-res of 1.5 gives 3 pixels per SVG unit; a missing data-res
        // counts as 1.
        bitmaps[index] = draw(group, pixelsPerUnit / svgPerUnit * group.attribute("data-res").as_double(1));
      } catch (const std::runtime_error& error) {
        fail(group.offset_debug(), fmt::format("'{}' {}", group.attribute("id").value(), error.what()));
      }
    });
    return bitmaps;
  }

 private:
  [[noreturn]] void fail(std::ptrdiff_t offset, std::string_view what) const {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), std::count(text.begin(), end, '\n') + 1, what));
  }

  void findGroups() {
    std::set<std::string> ids;
    for (const pugi::xml_node group : root.children("g")) {
      const std::string id = group.attribute("id").value();
      if (id.empty()) fail(group.offset_debug(), "a top-level group needs an id");
      if (!ids.insert(id).second) fail(group.offset_debug(), fmt::format("there are two sprites '{}'", id));
      groups.push_back(group);
    }
  }

  // This takes both href and xlink:href. The whole value must equal # and an id of this sheet, so
  // a link into another file is refused.
  void checkReferences() const {
    std::set<std::string> targets;
    for (const auto& id : root.select_nodes("//@id")) targets.insert(fmt::format("#{}", id.attribute().value()));
    for (const auto& link : root.select_nodes("//use/@*[contains(name(), 'href')]")) {
      if (targets.contains(link.attribute().value())) continue;
      fail(link.parent().offset_debug(), fmt::format("there is no '{}' to use", link.attribute().value()));
    }
  }

  // A plain search of the text finds links as well as url(#id) in styles. It may find too much, as
  // #arm is also part of #arm2, which merely adds a definition.
  bool isReferredTo(pugi::xml_node node) const {
    return std::ranges::any_of(node.select_nodes("descendant-or-self::*/@id"), [&](const pugi::xpath_node& id) {
      return text.find(fmt::format("#{}", id.attribute().value())) != std::string::npos;
    });
  }

  /// Each sprite is drawn from a document of its own, which has the rest of the sheet as definitions.
  void gatherSharedText() {
    // documentFor writes these itself, and an attribute that stands twice would make the XML
    // invalid. They have to go before the rest are collected below.
    for (const char* name : {"viewBox", "width", "height", "preserveAspectRatio", "xmlns", "xmlns:xlink"}) {
      root.remove_attribute(name);
    }
    for (const pugi::xml_attribute attribute : root.attributes()) {
      rootAttributes += fmt::format(R"( {}="{}")", attribute.name(), attribute.value());
    }
    // Gradients, styles and the like are shared by every sprite, but a group only if something may
    // refer to it. Inside defs it is not drawn by itself.
    for (const pugi::xml_node child : root.children()) {
      if (child.name() != std::string_view("g") || isReferredTo(child)) definitions += textOf(child);
    }
  }

  Svg documentFor(pugi::xml_node group, std::string_view viewAttributes) const {
    return parseSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                                "{} {}><defs>{}</defs>{}</svg>",
                                rootAttributes, viewAttributes, definitions, textOf(group)));
  }

  /// A box round all that the group may draw, on whole pixels from the pivot.
  RsvgRectangle measure(pugi::xml_node group, double scale) const {
    constexpr double roomForBlur = 30;
    const RsvgRectangle viewport{0, 0, svgPerUnit, svgPerUnit};
    RsvgRectangle ink{};
    GError* error = nullptr;
    const Svg svg = documentFor(group, R"(width="100" height="100")");
    rsvg_handle_get_geometry_for_layer(svg.get(), nullptr, &viewport, &ink, nullptr, &error);
    check(error);
    const auto before = [&](double value) { return std::floor((value - roomForBlur) * scale) / scale; };
    const auto after = [&](double value) { return std::ceil((value + roomForBlur) * scale) / scale; };
    return {before(ink.x), before(ink.y), after(ink.x + ink.width) - before(ink.x),
            after(ink.y + ink.height) - before(ink.y)};
  }

  static RsvgRectangle parseBox(std::string numbers) {
    std::ranges::replace(numbers, ',', ' ');
    RsvgRectangle box{};
    // Numbers that are missing or unreadable leave a size of 0, which the next line refuses.
    std::istringstream(numbers) >> box.x >> box.y >> box.width >> box.height;
    if (box.width <= 0 || box.height <= 0) throw std::runtime_error("needs a data-box of \"x y width height\"");
    return box;
  }

  Bitmap draw(pugi::xml_node group, double scale) const {
    // Written as a negation so that NaN is refused as well.
    if (!(scale > 0)) throw std::runtime_error("needs a data-res above 0");
    const pugi::xml_attribute givenBox = group.attribute("data-box");
    const RsvgRectangle box = givenBox ? parseBox(givenBox.value()) : measure(group, scale);
    if (std::max(box.width, box.height) * scale > largestSide) {
      throw std::runtime_error("is too big: give it a lower data-res, or compose it of pieces");
    }
    const auto pixels = [&](double length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    Bitmap bitmap{group.attribute("id").value(), pixels(box.width), pixels(box.height)};
    bitmap.bounds = bitmap.area = inWorldUnits(box);
    paint(group, box, bitmap);
    // A given box is kept as it is, with its empty parts, so bounds and area stay equal.
    if (!givenBox) trim(bitmap, box);
    return bitmap;
  }

  // The viewBox stretches the box over the whole bitmap, and switching the aspect ratio off lets a
  // side that was rounded to whole pixels still be filled to its edge.
  void paint(pugi::xml_node group, const RsvgRectangle& box, Bitmap& bitmap) const {
    const Svg svg = documentFor(
        group, fmt::format(R"(viewBox="{} {} {} {}" preserveAspectRatio="none")", box.x, box.y, box.width, box.height));
    // The surface draws straight into this memory, so it must have its final size now and stay put
    // until the surface is destroyed.
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32,
                                            bitmap.width, bitmap.height, bitmap.width * 4);
    cairo_t* pen = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
    GError* error = nullptr;
    rsvg_handle_render_document(svg.get(), pen, &viewport, &error);
    // Both are released before check, which may throw.
    cairo_destroy(pen);
    cairo_surface_destroy(surface);
    check(error);
  }

  std::filesystem::path file;
  std::string text;
  pugi::xml_document document;
  pugi::xml_node root;
  // These are handles into `document`, valid only as long as it lives.
  std::vector<pugi::xml_node> groups;
  std::string rootAttributes;
  std::string definitions;
};

}  // namespace

std::vector<Bitmap> drawSheet(const std::filesystem::path& file, double pixelsPerUnit) {
  return Sheet(file).draw(pixelsPerUnit);
}

}  // namespace ringland
