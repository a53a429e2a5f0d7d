// PNG pictures of any state of the record, drawn offscreen by the window's own canvas.
#pragma once

#include <memory>
#include <string>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/frame.hpp"

namespace quarnix {

// Draws the record as the window would, with no button pressed and no focus mark, and writes
// it to path as a 697 × 608 PNG. Returns "" when the file was written, otherwise one line:
// "cannot write 'x.png': <reason>", or the FontError message when no font can be opened.
// Needs no display.
std::string save_screenshot(const Record& record, const std::string& path);

// The same for many pictures: opens the fonts at the first picture and keeps them.
class ScreenshotWriter {
public:
  ScreenshotWriter();
  ~ScreenshotWriter();
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  std::string save(const Record& record, const std::string& path);

private:
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Canvas> canvas_;
  FrameBuffer picture_{Canvas::width, Canvas::height};
};

} // namespace quarnix
