// The real-window fixture for the Windows build's program: quarnix.exe under Wine, in a Wine
// session of the test's own, on the test's X server with openbox.
#pragma once

#include <string>
#include <vector>

#include "real_window.hpp"

namespace quarnix::testing {

class WineWindow : public RealWindow {
protected:
  // Skips (in CI: fails) without Xvfb or Wine, or without the program the test names.
  void needs_program(const std::string& program);
  // The program's Wine session, with its helper processes, ends before the X server does.
  void TearDown() override;

  // Starts the program under Wine and returns once its window shows its first frame.
  void launch_exe(const std::string& program);
  // Starts it and returns at once.
  void start_exe(const std::string& program, const std::vector<std::string>& args = {});

private:
  std::string session_;
};

} // namespace quarnix::testing
