// The pointer input that reached SDL's queue while a benchmark ran, counted as SDL queues it.
#pragma once

#include <SDL_events.h>

namespace quarnix::bench {

struct InputCount {
  long motions = 0;
  long presses = 0;
};

// An SDL event watch: SDL_AddEventWatch(count_input, &count), and SDL_DelEventWatch likewise.
inline int count_input(void* data, SDL_Event* e) {
  auto* count = static_cast<InputCount*>(data);
  if (e->type == SDL_MOUSEMOTION) {
    ++count->motions;
  } else if (e->type == SDL_MOUSEBUTTONDOWN) {
    ++count->presses;
  }
  return 1;
}

} // namespace quarnix::bench
