// The picture's place on the page as the fit rule gives it, kept up to date, and the way back
// from a point of the page to the picture's pixels: the one viewport, for the canvas, the mouse
// and the fingers alike.
#pragma once

#include <cstdint>

#include "quarnix/window/draw/frame.hpp"
#include "quarnix/window/platform/web/picture_fit.hpp"

namespace quarnix::web {

// Takes over the canvas (Module.canvas): its pixels become width × height, and the page places
// it by the fit rule from now on, again at every change of the viewport or the ratio.
void start_page_screen(int width, int height);

// Measures the page and places the picture by the fit rule again.
void fit_to_page();

// Puts part of the picture, width × height canvas pixels (canvas_pixels.hpp), on the page.
void put_on_page(const std::uint32_t* pixels, int width, int height, PixelRect part);

// A point of the page in CSS pixels as a point of the picture.
PicturePoint page_to_picture(double css_x, double css_y);

// CSS pixels across one of the picture's pixels as it is shown now.
double css_per_pixel();

} // namespace quarnix::web
