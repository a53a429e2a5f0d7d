// The window's input handlers.
#include "quarnix/window/core/handlers.hpp"

namespace quarnix {

void pointermove(Game& game, float x) {
  ShipBox& ship = game.record.Picown;
  if (ship.visible) {
    ship.left = x;
  }
  // The clamp runs whether or not the ship is shown, as the game had it.
  if (ship.left < frameleft) {
    ship.left = frameleft;
  }
  if (ship.left > maxleft) {
    ship.left = maxleft;
  }
}

void clickfire(Game& game) {
  if (game.record.Picown.visible) {
    game.ammus();
  }
}

void randomtick(Game& game) { static_cast<void>(game.random.draw()); }

} // namespace quarnix
