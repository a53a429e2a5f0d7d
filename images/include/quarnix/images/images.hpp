// The game's six sprites and its window icon, decoded once into plain pixel buffers.
#pragma once

#include "quarnix/images/image.hpp"

namespace quarnix {

// Each image is decoded on first use and then shared for the whole run, its pixels 0xAARRGGBB
// (alpha 0xFF where drawn and 0 where transparent); the references stay valid until the program
// ends. A built-in image that does not decode throws std::runtime_error.

// The ship, 41 x 41, opaque.
const Image& shipimage();
// Enemy colouring n (0 blue, 1 green, 2 magenta, 3 red, 4 yellow), 41 x 41, opaque; an enemy
// slot i shows enemyimage(i % 5). Throws std::out_of_range for any other n.
const Image& enemyimage(int n);
// The window icon at size 32 or 16 (square), transparent around the craft. Throws
// std::out_of_range for any other size.
const Image& windowicon(int size);

} // namespace quarnix
