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

  function say(text) {
    __log(text);
  }

  function log() {
    say(__text(arguments));
  }

  function notAvailable(name) {
    return new Error(name + ': not available in velk');
  }

  // Functions that run when the run finishes, in the order registered.
  var __finishers = [];
  // Every form control and parameter item ever made; an element's __id is its index here.
  var __controls = [];
  // Forms whose Show was called, each once, in first-shown order.
  var __shown = [];

  function __plain(v) {
    return JSON.parse(JSON.stringify(v, function (k, x) { return typeof x === 'function' ? undefined : x; }));
  }

  function __finish() {
    var taken = __finishers;
    __finishers = [];
    for (var i = 0; i < taken.length; i++) taken[i]();
  }

  function __control(kind, owner, parent) {
    var c = {
      __id: __controls.length, Kind: kind, Caption: '', Text: '', Value: 0, Checked: false, ItemIndex: -1,
      Items: [], Visible: true, Enabled: true, Children: [], Left: 0, Top: 0, Width: 0, Height: 0,
      OnClick: null, OnChange: null,
      SetLayout: function (l, t, w, h) { c.Left = l; c.Top = t; c.Width = w; c.Height = h; },
      AddItem: function (s) { c.Items.push(s); return c.Items.length - 1; },
      Add: function (s) { c.Items.push(s); },
      Clear: function () { c.Items = []; },
      SetText: function (s) { c.Text = s; }
    };
    __controls.push(c);
    var into = parent || owner;
    if (into && into.Children) into.Children.push(c);
    return c;
  }

  function __controlById(id) {
    return typeof id === 'number' && id >= 0 && id < __controls.length ? __controls[id] : null;
  }

  var parameterKinds = ['Number', 'String', 'Bool', 'Combo', 'Group', 'Button', 'Material', 'Butt', 'Furniture',
                        'Color', 'Selector', 'Image'];
  var parameters = [];

  // The twelve factories of a parameter list; items made through them join that list. Values are
  // not kept between runs, so Load and Save have nothing to do; Clear empties the list in place,
  // where the form and the parent item read it.
  function addFactories(target, list) {
    target.Load = function () {};
    target.Save = function () {};
    target.Clear = function () { list.length = 0; };
    parameterKinds.forEach(function (kind) {
      target['New' + kind] = function (caption, value, extra) {
        var item = {
          __id: __controls.length, Kind: kind, Caption: caption === undefined ? '' : caption,
          Value: value !== undefined ? value : kind === 'Number' ? 0 : kind === 'Bool' ? false : '',
          ItemIndex: 0, Items: Array.isArray(extra) ? extra : [], Visible: true, Enabled: true, Children: []
        };
        if (kind === 'Combo' && Array.isArray(value)) { item.Items = value; item.Value = value[0]; }
        item.AddItem = function (s) { item.Items.push(s); return item.Items.length - 1; };
        if (kind === 'Material') item.SetActive = function () { if (item.Value) g.__useMaterial(item.Value); };
        if (kind === 'Butt') item.SetActive = function () { if (item.Value) g.__useEdge(item.Value); };
        addFactories(item, item.Children);
        __controls.push(item);
        list.push(item);
        return item;
      };
    });
    return target;
  }

  function __forms() {
    var out = __shown.filter(function (f) { return f.Visible; }).map(__plain);
    if (parameters.length > 0)
      out.push({ Kind: 'Form', __id: -1, Caption: 'Script parameters', Children: __plain(parameters) });
    return out;
  }

  function __click(id) {
    var c = __controlById(id);
    if (!c) return;
    if (typeof c.OnClick === 'function') c.OnClick(c);
    if (c.Kind === 'CheckBox' && typeof c.OnChange === 'function') c.OnChange(c);
  }

  function __change(id, field, value) {
    var c = __controlById(id);
    if (!c) return;
    c[field] = value;
    if (field === 'ItemIndex' && Array.isArray(c.Items)) c.Text = c.Items[value];
    if (typeof c.OnChange === 'function') c.OnChange(c);
  }

  function NewForm() {
    var f = __control('Form', null, null);
    f.Caption = 'Form';
    f.Show = function () {
      f.Visible = true;
      if (__shown.indexOf(f) < 0) __shown.push(f);
      __call('form', __plain(f));
      return 1;
    };
    f.ShowModal = f.Show;
    f.Close = function () { f.Visible = false; };
    return f;
  }

  var Action = {
    ModelFilename: '', Hint: '', DS: {}, Control: { EstimateData: '', Article: { Code: '', Name: '' } },
    Continue: function () {}, Finish: function () {}, Commit: function () {}, Cancel: function () {},
    BlinkHint: function () {}, ViewDir: function () {},
    LoadModel: function () { throw notAvailable('Action.LoadModel'); },
    AsyncExec: function (fn) { fn(); },
    Properties: addFactories({}, parameters)
  };
  Object.defineProperty(Action, 'OnFinish', {
    set: function (fn) { if (typeof fn === 'function') __finishers.push(fn); },
    enumerable: true, configurable: true
  });

  function withText(prefix) {
    return function () { say(prefix + __text(arguments)); };
  }

  function baseName(p, ext) {
    var parts = String(p).split(/[\/\\]/);
    var last = parts[parts.length - 1];
    if (ext !== undefined && last.length >= ext.length && last.slice(last.length - ext.length) === ext)
      last = last.slice(0, last.length - ext.length);
    return last;
  }

  var path = {
    join: function () { return Array.prototype.join.call(arguments, '/').replace(/\/+/g, '/'); },
    basename: baseName,
    dirname: function (p) {
      var parts = String(p).split(/[\/\\]/);
      parts.pop();
      return parts.join('/');
    },
    extname: function (p) {
      var m = /\.[^.\/\\]*$/.exec(String(p));
      return m ? m[0] : '';
    }
  };

  var os = { EOL: '\r\n', platform: 'linux', homedir: '.', tmpdir: '.', userInfo: { username: '' } };

  function noCom(name) {
    throw new Error('COM object “' + name + '” is not available: the script expects Windows');
  }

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
  g.path = path;
  g.os = os;
  g.require = function (name) {
    if (name === 'fs') return fs;
    if (name === 'path') return path;
    if (name === 'os') return os;
    throw new Error('require(“' + name + '”): module not available');
  };
  g.system = {
    log: log,
    include: function (name) { (0, eval)(__call('include', String(name))); },
    readTextFile: fs.readFileSync,
    writeTextFile: function (p, s) { fs.writeFileSync(p, s); },
    fileExists: fs.existsSync,
    getFileNameWithoutExtension: function (p) {
      var b = baseName(p);
      var dot = b.lastIndexOf('.');
      return dot > 0 ? b.slice(0, dot) : b;
    },
    askFileName: function () { return ''; },
    askFolder: function () { return ''; },
    askWriteTextFile: function () { return ''; },
    secureExec: function () { throw notAvailable('system.secureExec'); }
  };
  g.alert = log;
  g.Alert = log;
  g.MessageBox = function () { log.apply(null, arguments); return 1; };
  g.ErrorBox = withText('Error: ');
  g.RunYesNoDialog = function () { say('Question (answered “Yes”): ' + __text(arguments)); return true; };
  g.prompt = function (text, def) { say('Prompt (default answer): ' + __text([text])); return def === undefined ? '' : def; };
  g.confirm = function (text) { say('Confirm (answered “Yes”): ' + __text([text])); return true; };
  g.setTimeout = function (fn) { if (typeof fn === 'function') __finishers.push(fn); return 0; };
  g.setInterval = function () { throw new Error('setInterval: timers are not available'); };
  g.NewCOMObject = noCom;
  g.COM = noCom;
  g.NewForm = NewForm;
  ['Number', 'Button', 'Label', 'TextEdit', 'CheckBox', 'ComboBox', 'Combo', 'GroupBox', 'ListBox', 'Group', 'Image', 'Edit',
   'Memo', 'RadioButton', 'Panel', 'Splitter', 'Tab', 'TabSheet', 'ProgressBar', 'ColorBox'].forEach(function (kind) {
    g['New' + kind] = function (owner, parent) { return __control(kind, owner, parent); };
  });
  g.Action = Action;
  g.apiVersion = { version: 3, AwareAndThrowIfApiVersionIsLowestThan: function () {} };
  g.AwareAndThrowIfApiVersionIsLowestThan = function () {};
})(this);
