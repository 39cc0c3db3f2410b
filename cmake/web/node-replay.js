// brascotto-node: the file after --replay on the command line is read from the
// machine's disk into the program's own file system before main runs, at most
// one byte more than a recording may hold (the program refuses a larger one
// itself), at its absolute path. A file that cannot be read keeps its name, so the program's refusal
// names it. The WebAssembly is read from beside this file (this emscripten
// would fetch() it, which Node cannot do for a path).
(function () {
  if (!Module['wasmBinary'])
    Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'brascotto-node.wasm'));
  var argv = process.argv.slice(2);
  var at = argv.indexOf('--replay');
  if (at < 0 || at + 1 >= argv.length) {
    Module['arguments'] = argv;
    return;
  }
  var MAX_BYTES = 16 * 1024 * 1024 + 1;
  var data = null;
  try {
    var fs = require('fs');
    var fd = fs.openSync(argv[at + 1], 'r');
    var buffer = Buffer.alloc(Math.min(MAX_BYTES, fs.fstatSync(fd).size + 1));
    var n = fs.readSync(fd, buffer, 0, buffer.length, 0);
    fs.closeSync(fd);
    data = buffer.subarray(0, n);
  } catch (e) {
    data = null;
  }
  if (data) {
    // at the same absolute path, so messages name the file as the machine knows it
    var name = require('path').resolve(argv[at + 1]);
    argv[at + 1] = name;
    Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
      FS.mkdirTree(require('path').dirname(name));
      FS.writeFile(name, data);
    }]);
  }
  Module['arguments'] = argv;
})();
