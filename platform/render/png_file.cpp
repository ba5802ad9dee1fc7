/*
 * Turns premultiplied pixels into straight RGBA bytes and has libspng encode them into a PNG in
 * memory. The file is opened only once the whole PNG exists, so a failed encode leaves an existing
 * file untouched.
 */
#include "platform/render/png_file.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

bool writePngFile(const Raster& raster, const std::string& path) {
  if (raster.width <= 0 || raster.height <= 0) return false;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(raster.width) * raster.height * 4);
  for (int row = 0; row < raster.height; ++row)
    for (int col = 0; col < raster.width; ++col) {
      std::uint32_t p;
      // The stride counts bytes and may exceed width * 4, whereas `rgba` is packed without row
      // padding.
      std::memcpy(
          &p, raster.pixels.data() + static_cast<std::size_t>(row) * raster.stride + col * 4, 4);
      const std::uint32_t a = p >> 24;
      unsigned char* out = &rgba[(static_cast<std::size_t>(row) * raster.width + col) * 4];
      for (int ch = 0; ch < 3; ++ch) {
        const std::uint32_t c = (p >> (16 - 8 * ch)) & 0xFF;
        // Undoes the premultiplication, with a / 2 rounding to nearest: c = 64 at a = 128 gives
        // (16320 + 64) / 128 = 128. Zero alpha would divide by zero, and a channel above its alpha
        // is capped at 255.
        out[ch] = static_cast<unsigned char>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
      }
      out[3] = static_cast<unsigned char>(a);
    }

  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return false;
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(raster.width);
  ihdr.height = static_cast<std::uint32_t>(raster.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return false;
  if (spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) !=
      0)
    return false;
  std::size_t size = 0;
  int error = 0;
  // The caller owns the finished buffer, which libspng allocates with malloc, hence std::free.
  std::unique_ptr<void, void (*)(void*)> png(spng_get_png_buffer(ctx.get(), &size, &error),
                                             std::free);
  if (!png || error) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.get(), 1, size, file) == size;
  // Closing comes first so that it happens even after a short write; it also flushes, so it can
  // fail itself.
  return std::fclose(file) == 0 && written;
}

}  // namespace platform
