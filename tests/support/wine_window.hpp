// The real-window fixture for the Windows build's program: quarnix.exe under Wine, in a Wine
// session of the test's own, on the test's X server with openbox.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "real_window.hpp"

namespace quarnix::testing {

class WineWindow : public RealWindow {
protected:
  // Skips (in CI: fails) without Wine; fails without the program, whose build was named.
  void needs_program(const std::string& program);
  // The program's Wine session, with its helper processes, ends before the X server does.
  void TearDown() override;

  // Starts the program under Wine and returns once its window shows its first frame, drawn at
  // scale.
  void launch_exe(const std::string& program, const std::vector<std::string>& args = {},
                  int scale = 1);
  // Starts it and returns at once.
  void start_exe(const std::string& program, const std::vector<std::string>& args = {});

  // Sets the desktop's DPI (Wine's LogPixels) in the Wine session that the program then starts
  // in.
  void set_desktop_dpi(int dpi);

private:
  // The session's environment, naming a new session the first time.
  std::map<std::string, std::optional<std::string>> session_env();

  std::string session_;
};

} // namespace quarnix::testing
