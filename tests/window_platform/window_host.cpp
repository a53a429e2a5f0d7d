// The game's window started from the busy level that stands still, for the real-window tests
// that compare what the screen shows with the canvas's picture of the same record.
#include "busy_level.hpp"
#include "host_window.hpp"

int main() {
  quarnix::WindowSetup setup;
  setup.after_load = quarnix::testing::busy_level;
  return quarnix::testing::run_host_window("quarnix_window_host", setup);
}
