/*
 * Wraps a librsvg handle as an SvgPicture: parsing creates the handle and copies the viewBox into
 * the picture, and drawing renders through cairo straight into the caller's pixels. The viewBox
 * must be filled in before the first draw, which uses it as the viewport.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/svg_rasteriser.h"

namespace platform {

namespace {

class RsvgPicture final : public SvgPicture {
 public:
  // Takes over the caller's reference to the handle, which the destructor releases.
  explicit RsvgPicture(RsvgHandle* handle) : handle_(handle) {}
  ~RsvgPicture() override { g_object_unref(handle_); }

  void draw(double scaleX, double scaleY, double left, double top, unsigned char* pixels, int width,
            int height, int stride) const override {
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    // Scale user units to pixels and shift so that (left, top) lands on pixel (0, 0); the
    // viewport is then the viewBox itself.
    cairo_scale(cr, scaleX, scaleY);
    // Set after the scale, the shift is in user units: with a scale of 2 and left at 10, user x 15
    // lands on pixel 10.
    cairo_translate(cr, -left, -top);
    const RsvgRectangle viewport{viewX, viewY, viewWidth, viewHeight};
    GError* gerror = nullptr;
    // A failed render is not reported to the caller; only the error object is released.
    if (!rsvg_handle_render_document(handle_, cr, &viewport, &gerror) && gerror)
      g_error_free(gerror);
    cairo_destroy(cr);
    // The flush completes any pending drawing before the caller reads the pixels.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
  }

 private:
  RsvgHandle* handle_;
};

}  // namespace

std::unique_ptr<SvgPicture> parseSvgPicture(std::string_view svg, std::string& error) {
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    error = std::string("is not valid SVG: ") + (gerror ? gerror->message : "unknown fault");
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  auto picture = std::make_unique<RsvgPicture>(handle);
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  // The four viewBox numbers are meaningful only when this is true.
  picture->hasViewBox = hasViewBox;
  picture->viewX = viewBox.x;
  picture->viewY = viewBox.y;
  picture->viewWidth = viewBox.width;
  picture->viewHeight = viewBox.height;
  return picture;
}

}  // namespace platform
