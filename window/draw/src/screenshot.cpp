// Offscreen pictures of the record: the window's canvas, written out as PNG.
#include "quarnix/window/draw/screenshot.hpp"

#include <exception>

#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/draw/png_file.hpp"

namespace quarnix {

ScreenshotWriter::ScreenshotWriter() = default;
ScreenshotWriter::~ScreenshotWriter() = default;

std::string ScreenshotWriter::save(const Record& record, const std::string& path) {
  try {
    if (!canvas_) {
      // Opened at the first picture, so that a script that takes none needs no fonts.
      fonts_ = std::make_unique<Fonts>();
      canvas_ = std::make_unique<Canvas>(*fonts_);
    }
  } catch (const std::exception& error) {
    canvas_.reset();
    fonts_.reset();
    return error.what();
  }
  // As the console draws it: no button pressed, no focus mark.
  const Frame& frame = picture_.frame();
  canvas_->draw(frame, record, ButtonLook{});
  return write_png(frame.pixels, frame.width, frame.height, frame.pitch_bytes(), path);
}

std::string save_screenshot(const Record& record, const std::string& path) {
  ScreenshotWriter writer;
  return writer.save(record, path);
}

} // namespace quarnix
