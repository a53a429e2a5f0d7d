// The recording's file: opened at the start, written at game overs and at the end.
#include "quarnix/script/recording_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "quarnix/script/recording.hpp"

namespace quarnix::script {

// Keeps a recording's file open during a game and writes what the recorder has gathered at each
// game over and in finish. A file that cannot be opened throws, while a later failure sets
// failed_, is reported once on err_ and lets the game go on. The callbacks capture this, so the
// object must stay at one address. The destructor only closes the file, so finish has to be called
// for the ending to be written.
RecordingFile::RecordingFile(const std::string& path, const Game& game, const QueuedRandom& random,
                             std::ostream& err, std::string_view program)
    : path_(path), err_(err), program_(program), recorder_(game, random) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw RecordingError(std::string("cannot be written: ") + std::strerror(EISDIR));
  }
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    const int reason = errno;
    throw RecordingError(std::string("cannot be written: ") +
                         (reason != 0 ? std::strerror(reason) : "it cannot be created"));
  }
  recorder_.at_game_over = [this] { write(recorder_.take()); };
  recorder_.at_limit = [this] {
    err_ << program_ << ": the recording '" << path_ << "' has reached "
         << (max_recording_bytes >> 20)
         << " MiB, the most a recording holds: it ends here, and the game plays on unrecorded"
         << std::endl;
  };
}

RecordingFile::~RecordingFile() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void RecordingFile::write(const std::string& text) {
  if (failed_ || file_ == nullptr) {
    return;
  }
  errno = 0;
  // fwrite may only fill a buffer, so the flush brings a full disk to light here. After a failure
  // nothing more is written, which avoids text following a gap.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    const int reason = errno;
    failed_ = true;
    err_ << program_ << ": cannot write the recording '" << path_
         << "': " << (reason != 0 ? std::strerror(reason) : "the write failed")
         << "; the game plays on, and the recording is lost" << std::endl;
  }
}

bool RecordingFile::finish() {
  if (file_ == nullptr) {
    return !failed_;
  }
  write(recorder_.take() + recorder_.ending());
  errno = 0;
  if (std::fclose(file_) != 0 && !failed_) {
    const int reason = errno;
    failed_ = true;
    err_ << program_ << ": cannot write the recording '" << path_
         << "': " << (reason != 0 ? std::strerror(reason) : "the file did not close")
         << "; the recording is lost" << std::endl;
  }
  // Cleared even when closing failed, since the stream is gone either way; a second finish or the
  // destructor then leaves it alone.
  file_ = nullptr;
  return !failed_;
}

} // namespace quarnix::script
