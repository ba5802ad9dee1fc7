/*
 * Makes package test data in memory: makeZip() has libzip write an archive into a growable buffer
 * source and reads the finished bytes back, and rectSvg() formats a picture as text.
 */
#include "tests/support/zip_builder.h"

#include <zip.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::string makeZip(const std::map<std::string, std::string>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("cannot make a zip");
  // The archive owns the source and releases it on closing; this extra reference keeps the bytes
  // readable afterwards, and zip_source_free() below gives it up.
  zip_source_keep(buffer);
  for (const auto& [name, bytes] : entries) {
    // The final 0 leaves the bytes with `entries`: libzip reads them as late as zip_close(), so
    // the map must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot close a zip");
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string out(static_cast<size_t>(size), '\0');
  zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}

std::string rectSvg(double x, double y, double w, double h, const std::string& fill) {
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" << x << ' ' << y << ' ' << w << ' '
    << h << "' width='" << w << "' height='" << h << "'><rect x='" << x << "' y='" << y
    << "' width='" << w << "' height='" << h << "' fill='" << fill << "'/></svg>";
  return s.str();
}

}  // namespace testsupport
