// The script prelude: one strict function called with the global object. What scripts see are the
// properties it assigns on the global object at its end.
(function (g) {
  'use strict';

  // Bridge calls: the argument as JSON text, the answer parsed; a bridge error is thrown on as the
  // bridge's text.
  function __call(cmd, args) {
    var answer = __h(cmd, JSON.stringify(args === undefined ? null : args));
    var value = answer === undefined ? null : JSON.parse(answer);
    return value === undefined ? null : value;
  }

  function __exec(cmd, args) {
    return __call('exec', { cmd: cmd, args: args });
  }

  // Arguments joined by one space: objects (null too) as JSON text, everything else through String.
  function __text(args) {
    var parts = [];
    for (var i = 0; i < args.length; i++) {
      var a = args[i];
      parts.push(typeof a === 'object' ? JSON.stringify(a) : String(a));
    }
    return parts.join(' ');
  }

  function log() {
    __call('log', __text(arguments));
  }

  // Functions that run when the run finishes, in the order registered.
  var __finishers = [];

  function __finish() {
    var taken = __finishers;
    __finishers = [];
    for (var i = 0; i < taken.length; i++) taken[i]();
  }

  function __forms() {
    return [];
  }

  function __click(id) {}

  function __change(id, field, value) {}

  var fs = {
    readFileSync: function (p) { return __call('fs.read', String(p)); },
    writeFileSync: function (p, data) { __call('fs.write', { path: String(p), data: String(data) }); },
    appendFileSync: function (p, data) { __call('fs.append', { path: String(p), data: String(data) }); },
    existsSync: function (p) { return __call('fs.exists', String(p)); },
    mkdirSync: function (p) { __call('fs.mkdir', String(p)); },
    unlinkSync: function (p) { __call('fs.remove', String(p)); },
    readdirSync: function (p) { return __call('fs.list', String(p)); },
    statSync: function (p) {
      var dir = __call('fs.isdir', String(p));
      return { isDirectory: dir, isFile: !dir };
    },
    renameSync: function (a, b) {
      if (String(a) === String(b)) return;
      __call('fs.write', { path: String(b), data: __call('fs.read', String(a)) });
      __call('fs.remove', String(a));
    }
  };

  g.__call = __call;
  g.__exec = __exec;
  g.__finish = __finish;
  g.__forms = __forms;
  g.__click = __click;
  g.__change = __change;
  g.console = { log: log, warn: log, error: log };
  g.fs = fs;
})(this);
