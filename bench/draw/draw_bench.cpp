// Drawing a frame at level 85: the whole picture afresh, a game frame, and a frame with no change;
// and a game frame at scale 2, enlarged into a device image as a presenter does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/scaled_picture.hpp"
#include "states.hpp"

namespace {

using namespace quarnix;
using Clock = std::chrono::steady_clock;

// Times every frame on its own as well, for the median frame next to the run's mean.
class FrameTimes {
public:
  template <typename Draw> void time(Draw&& draw) {
    const auto start = Clock::now();
    draw();
    times_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }

  void report(benchmark::State& state) {
    if (times_.empty()) {
      return;
    }
    std::nth_element(times_.begin(),
                     times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2), times_.end());
    state.counters["frame_median_us"] = times_[times_.size() / 2];
  }

private:
  std::vector<double> times_;
};

// Level 85: 85 enemies in flight, the ship on the playfield, three shots, every label shown.
struct Level85 {
  QueuedRandom random;
  Game game{random};
  Level85() {
    bench::three_shots(game);
    Record& r = game.record;
    r.Picown.left = 4920;
    r.Lblgameover.visible = true;
    r.Lblscore2.caption = " 12345";
    for (int k = 0; k < shotslots; ++k) {
      ShotLine& line = r.Line2[static_cast<std::size_t>(k)];
      const float x = 1800.0f + 3000.0f * static_cast<float>(k);
      line = {x, x, 4000.0f - 1000.0f * static_cast<float>(k), 4240.0f - 1000.0f * k, true};
    }
  }

  // One frame of play: the enemies move, the shots climb (and start again near the top). The
  // energy is topped up, so that enemies coming down onto the ship never end the game.
  void step() {
    game.record.energy = fullenergy;
    game.maintick();
    Record& r = game.record;
    for (int k = 0; k < shotslots; ++k) {
      ShotLine& line = r.Line2[static_cast<std::size_t>(k)];
      line.y1 = line.y1 <= 1200.0f ? 7320.0f : line.y1 - 360.0f;
      line.y2 = line.y1 + 240.0f;
    }
  }

  // The records of the next n frames of play, made beforehand so that only the drawing is
  // timed.
  std::vector<Record> frames(int n) {
    std::vector<Record> records;
    for (int i = 0; i < n; ++i) {
      step();
      records.push_back(game.record);
    }
    return records;
  }
};

// Draws level 85's one record over and over: afresh, the whole picture every time; otherwise a
// frame in which nothing changed.
void redraw_level85(benchmark::State& state, bool afresh) {
  Fonts fonts;
  Canvas canvas(fonts);
  FrameBuffer picture(Canvas::width, Canvas::height);
  Level85 level;
  canvas.draw(picture.frame(), level.game.record);
  FrameTimes times;
  for (auto _ : state) {
    times.time([&] {
      if (afresh) {
        canvas.invalidate();
      }
      canvas.draw(picture.frame(), level.game.record);
    });
    benchmark::DoNotOptimize(picture.pixels());
  }
  times.report(state);
}

void BM_FullRepaintLevel85(benchmark::State& state) { redraw_level85(state, true); }
BENCHMARK(BM_FullRepaintLevel85)->Repetitions(5)->ReportAggregatesOnly(true);

// Draws the frames one after another, round and round, each on top of the one before.
void draw_in_turn(benchmark::State& state, Canvas& canvas, const std::vector<Record>& frames) {
  FrameBuffer picture(Canvas::width, Canvas::height);
  std::size_t n = 0;
  canvas.draw(picture.frame(), frames.back());
  FrameTimes times;
  for (auto _ : state) {
    const Record& frame = frames[n];
    n = (n + 1) % frames.size();
    times.time([&] { canvas.draw(picture.frame(), frame); });
    benchmark::DoNotOptimize(picture.pixels());
  }
  times.report(state);
}

void BM_GameFrameLevel85(benchmark::State& state) {
  Fonts fonts;
  Canvas canvas(fonts);
  Level85 level;
  draw_in_turn(state, canvas, level.frames(512));
}
BENCHMARK(BM_GameFrameLevel85)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame of play at scale 2: drawn into the logical picture, then what changed in it enlarged
// into a device image as wide as the shared-memory presenter's.
void BM_GameFrameLevel85AtScale2(benchmark::State& state) {
  Fonts fonts;
  Canvas canvas(fonts);
  Level85 level;
  const std::vector<Record> frames = level.frames(512);
  ScaledPicture picture(Canvas::width, Canvas::height, 2);
  FrameBuffer device(1408, 2 * Canvas::height);
  canvas.draw(picture.frame(), frames.back());
  picture.repaint(device.frame());
  std::size_t n = 0;
  FrameTimes times;
  for (auto _ : state) {
    const Record& frame = frames[n];
    n = (n + 1) % frames.size();
    times.time([&] { picture.update(canvas.draw(picture.frame(), frame), device.frame()); });
    benchmark::DoNotOptimize(device.pixels());
  }
  times.report(state);
}
BENCHMARK(BM_GameFrameLevel85AtScale2)->Repetitions(5)->ReportAggregatesOnly(true);

// Level 1 as most of a game looks: one enemy and the ship moving, one shot flying.
void BM_GameFrameLevel1(benchmark::State& state) {
  Fonts fonts;
  Canvas canvas(fonts);
  QueuedRandom random;
  Game game(random);
  game.loadgame();
  game.startgame();
  std::vector<Record> frames;
  for (int n = 0; n < 512; ++n) {
    game.maintick();
    Record& r = game.record;
    r.Picown.left = 120.0f + static_cast<float>((n * 45) % 9600);
    if (!r.Line2[0].visible || r.Line2[0].y1 < 1200.0f) {
      r.Line2[0] = {3000, 3000, 7320, 7560, true};
    }
    r.Line2[0].y1 -= 360.0f;
    r.Line2[0].y2 -= 360.0f;
    frames.push_back(r);
  }
  draw_in_turn(state, canvas, frames);
}
BENCHMARK(BM_GameFrameLevel1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UnchangedFrameLevel85(benchmark::State& state) { redraw_level85(state, false); }
BENCHMARK(BM_UnchangedFrameLevel85)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
