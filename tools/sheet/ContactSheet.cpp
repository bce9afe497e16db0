/*
 * Draws the sprites of an SVG sheet once, lays them out in rows and paints them on one PNG page.
 * Layout is separate from painting, so it can be repeated at smaller scales until the page is low
 * enough. World units have y pointing up and the page has it pointing down, which is why tops are
 * subtracted from the pivot.
 */
#include "ContactSheet.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "bake/SvgSheet.h"

namespace ringland {
namespace {

constexpr double pageWidth = 1800;
constexpr double preferredHeight = 1500;
// Scales are in pixels per world unit.
constexpr double finestScale = 110;
constexpr double coarsestScale = 45;
constexpr double tallestPicture = 700;
constexpr double gap = 14;
constexpr double lineHeight = 15;
constexpr double letterWidth = 7;

/// Where a sprite goes on the page, in pixels.
struct Place {
  // Points into the vector given to layOut(), which must not grow or go away while the page is in
  // use.
  Bitmap* bitmap;
  double scale;
  double pivotX, pivotY;
  double labelX, labelY;
};

struct Page {
  std::vector<Place> places;
  double height = gap;
};

/// Fills rows from left to right. Only a sprite too big for the page gets less than the common scale.
Page layOut(std::vector<Bitmap>& bitmaps, double commonScale) {
  Page page;
  double x = gap, y = gap;
  for (Bitmap& bitmap : bitmaps) {
    // The area is left, bottom, right, top around the pivot at 0,0. It is widened to include the
    // pivot, so the cross has room even beside the picture: one from x = 1 to 3 counts as 0 to 3.
    const double left = std::min(bitmap.area[0], 0.F), top = std::max(bitmap.area[3], 0.F);
    const double width = std::max(bitmap.area[2], 0.F) - left, height = top - std::min(bitmap.area[1], 0.F);
    // A sprite 20 units wide gets 1772 / 20 = 88.6 instead of 110; one 10 units high gets 700 / 10
    // = 70.
    const double scale = std::min({commonScale, (pageWidth - 2 * gap) / width, tallestPicture / height});
    // At least nine letters wide, so that the line with the size fits under a short name.
    const double room = std::max(width * scale, letterWidth * std::max<double>(bitmap.id.size(), 9));
    // page.height is the lowest edge of all pictures so far, so the new row clears even the
    // tallest. The first sprite in a row never wraps, however wide.
    if (x > gap && x + room > pageWidth) x = gap, y = page.height;
    const double pictureTop = y + 2 * lineHeight + 3;
    page.places.push_back({&bitmap, scale, x - left * scale, pictureTop + top * scale, x, y + lineHeight - 3});
    page.height = std::max(page.height, pictureTop + height * scale + gap);
    x += room + gap;
  }
  return page;
}

void drawPicture(cairo_t* pen, const Place& place) {
  Bitmap& bitmap = *place.bitmap;
  const auto [left, bottom, right, top] = bitmap.area;
  // Cairo uses these pixels without copying them, so the bitmap must outlive the surface.
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32,
                                          bitmap.width, bitmap.height, bitmap.width * 4);
  cairo_save(pen);
  cairo_translate(pen, place.pivotX + left * place.scale, place.pivotY - top * place.scale);
  // Fits the bitmap to its area whatever its resolution: 220 pixels for 2 units at scale 55 shrink
  // by 110 / 220 = 0.5. The restore below keeps this away from the pivot and label.
  cairo_scale(pen, (right - left) * place.scale / bitmap.width, (top - bottom) * place.scale / bitmap.height);
  cairo_set_source_surface(pen, image, 0, 0);
  cairo_paint(pen);
  cairo_restore(pen);
  cairo_surface_destroy(image);
}

void drawPivot(cairo_t* pen, const Place& place) {
  constexpr double arm = 6;
  cairo_set_source_rgb(pen, 1, 0, 1);
  cairo_set_line_width(pen, 1.5);
  cairo_move_to(pen, place.pivotX - arm, place.pivotY);
  cairo_rel_line_to(pen, 2 * arm, 0);
  cairo_move_to(pen, place.pivotX, place.pivotY - arm);
  cairo_rel_line_to(pen, 0, 2 * arm);
  cairo_stroke(pen);
}

void drawLabel(cairo_t* pen, const Place& place) {
  // The size shown comes from the bounds, not from the area that the picture is placed by.
  const auto [left, bottom, right, top] = place.bitmap->bounds;
  cairo_set_source_rgb(pen, 0.05, 0.05, 0.1);
  cairo_move_to(pen, place.labelX, place.labelY);
  cairo_show_text(pen, place.bitmap->id.c_str());
  cairo_set_source_rgb(pen, 0.25, 0.28, 0.35);
  cairo_move_to(pen, place.labelX, place.labelY + lineHeight);
  cairo_show_text(pen, fmt::format("{:.1f} x {:.1f}", right - left, top - bottom).c_str());
}

}  // namespace

void writeContactSheet(const std::filesystem::path& sheet, const std::filesystem::path& png) {
  std::vector<Bitmap> bitmaps = drawSheet(sheet, finestScale);
  Page page = layOut(bitmaps, finestScale);
  // Goes down from 110 to 45 in steps of 5 and stops at the first page that fits. If even 45 is
  // too high, that page is used as it is.
  for (double scale = finestScale; page.height > preferredHeight && scale >= coarsestScale; scale -= 5) {
    page = layOut(bitmaps, scale);
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidth, static_cast<int>(page.height));
  cairo_t* pen = cairo_create(surface);
  cairo_set_source_rgb(pen, 0.63, 0.67, 0.70);
  cairo_paint(pen);
  cairo_select_font_face(pen, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(pen, lineHeight - 1);
  for (const Place& place : page.places) {
    drawPicture(pen, place);
    drawPivot(pen, place);
    drawLabel(pen, place);
  }
  const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
  cairo_destroy(pen);
  cairo_surface_destroy(surface);
  // Thrown only after the pen and surface are released, since nothing else would free them.
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(fmt::format("{}: cannot be written", png.string()));
}

}  // namespace ringland
