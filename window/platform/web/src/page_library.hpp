// The page's JavaScript library (page_library.js) as C++ calls it.
#pragma once

extern "C" {
// Makes the canvas's pixels width × height and places it by the program's fit from now on,
// asking for a refit (quarnix_page_refit) whenever the viewport or the ratio may have changed.
void quarnix_page_start_fit(int width, int height);
// The ratio, the viewport in CSS pixels and the safe-area insets (top, right, bottom, left), as
// seven doubles at out.
void quarnix_page_metrics(double* out);
// Moves and scales the canvas to the rectangle x, y, w × h in device pixels at that ratio; the
// canvas holds the picture enlarged by enlarge, smoothed down to the rectangle where asked.
void quarnix_page_place(int x, int y, int w, int h, double ratio, int enlarge, bool smooth);
// Puts the part x, y, w × h of the picture (width × height canvas pixels at pixels) on the canvas.
void quarnix_page_put(const void* pixels, int width, int height, int x, int y, int w, int h);
// Hands the mouse over the canvas and every touch on the document to the program
// (quarnix_page_mouse, quarnix_page_touch, quarnix_page_fingers_gone), none to the browser.
void quarnix_page_listen_input();
// Tells the program whenever the page is hidden or shown (quarnix_page_shown); returns whether
// it is hidden now.
bool quarnix_page_watch_visibility();
}
