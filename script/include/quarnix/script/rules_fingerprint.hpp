// What changes when the game's rules change: a hash of a fixed game played by the rules.
#pragma once

#include <string>

namespace quarnix::script {

// Sixteen hexadecimal digits, the hash of every record of a fixed game that the rules, the
// window's handlers and the default random source play out from loadgame: levels won, shots,
// contacts, game overs and new games. Any change to what those do changes it, and a recording
// names it so that a build whose rules differ refuses to play it; nothing else (the drawing,
// the routing of input, the pacing of the timers) does. Played once per process.
const std::string& rules_fingerprint();

} // namespace quarnix::script
