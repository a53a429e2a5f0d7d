# Sourced by the tests' shell scripts, whose add_test lines give first the emulator that runs
# this build's programs (the Windows build's Wine, the browser build's node; none on Linux), one
# --emulator for each of its words. Takes those words off the script's arguments into the array
# emulator, for "${emulator[@]}" PROGRAM ...
emulator=()
while [ "${1:-}" = --emulator ]; do
  emulator+=("$2")
  shift 2
done
