// Linked before the programs that run under node: they see the process's environment (TMPDIR,
// HOME and the rest) as a program on Linux does, rather than emscripten's made-up one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process['env']);
});
