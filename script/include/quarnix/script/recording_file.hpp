// A recording written into a file as the game is played: buffered in memory, written at each
// game over and ended when the window closes, and a disk that fails said once, the game playing
// on.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>

#include "quarnix/script/recorder.hpp"

namespace quarnix::script {

class RecordingFile {
public:
  // Creates the file, or empties it, at once, so that a name that cannot be written is known
  // before the window opens: throws RecordingError "cannot be written: REASON" then. A write
  // that fails later goes to err as one line, beginning with program. The game and random must
  // outlive the file.
  RecordingFile(const std::string& path, const Game& game, const QueuedRandom& random,
                std::ostream& err, std::string_view program);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // What the window tells of its passes and handlers.
  PassObserver& observer() { return recorder_; }

  // Writes what is left and the end of the recording, and closes the file; returns whether the
  // whole recording is in it.
  bool finish();

private:
  void write(const std::string& text);

  std::string path_;
  std::ostream& err_;
  std::string program_;
  Recorder recorder_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

} // namespace quarnix::script
