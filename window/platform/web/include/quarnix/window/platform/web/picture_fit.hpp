// Where the page shows the picture: centred in the viewport's safe area, in its usual whole
// blocks where they fit, else at the largest size that fits; and the way back from a point on the
// page to the picture's pixels.
#pragma once

namespace quarnix::web {

// CSS pixels of the viewport kept clear of a notch or rounded corners (env(safe-area-inset-*)).
struct SafeInsets {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
};

// The picture's rectangle in device pixels from the viewport's upper-left corner, its corner
// and size whole: a corner between two device pixels showed Chromium's blocks a device pixel
// out of place.
struct PictureFit {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Whether each designed pixel is a whole block of device pixels (the picture at its usual
  // size, enlarged by nearest neighbour), or the picture is shrunk to fit: then it is enlarged
  // by a whole number first, nearest neighbour again, and smoothed down to the rectangle. Drawn
  // by nearest neighbour alone at a fraction, the picture's 1-pixel lines would come out one or
  // two device pixels wide, and below one device pixel a pixel some lines would vanish.
  bool whole_blocks = true;
  // The whole-number enlargement before smoothing: the least that is at least the rectangle's
  // scale (1 when whole_blocks, where there is no smoothing).
  int enlarge = 1;

  // Device pixels across one designed pixel.
  double scale() const;
};

// The rectangle for a device pixel ratio and a viewport of view_width × view_height CSS pixels
// with those insets, centred in the safe area (rounded inwards to whole device pixels) to
// within a device pixel. The picture's usual size is floor(ratio) device pixels a designed
// pixel (1 below a ratio of 2), as on a desktop of that scale; where that does not fit the safe
// area, it is the largest whole-pixel size that does, its proportions kept, smoothed
// (whole_blocks). A ratio that is not a positive number counts as 1, a negative or missing
// extent as none (the picture is then one device pixel).
PictureFit fit_picture(double ratio, double view_width, double view_height, SafeInsets insets);

// A point of the page in CSS pixels as a point of the picture in its designed pixels, not
// rounded and not clamped (a point beside the picture lies outside 0 … 697 × 0 … 608).
struct PicturePoint {
  double x = 0;
  double y = 0;
};
PicturePoint picture_point(const PictureFit& fit, double ratio, double css_x, double css_y);

} // namespace quarnix::web
