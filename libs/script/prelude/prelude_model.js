// The model side of the prelude: panels over part records, contours, panel creation, materials,
// edge bandings, blocks and the modules of the modular interface. Loaded after prelude.js, whose
// bridge calls it uses.
;(function (g) {
  'use strict';

  var __call = g.__call, __exec = g.__exec;
  var makeControl = { Number: g.NewNumber, TextEdit: g.NewTextEdit };

  function notAvailable(name) {
    return new Error(name + ': not available in velk');
  }
  function nothing() {}

  var __blocks = [];
  var __activeMaterial = null, __activeEdge = null;

  function __matName(t) {
    return String(t === undefined || t === null ? '' : t).split('\r')[0];
  }
  function __matCode(t) {
    var parts = String(t === undefined || t === null ? '' : t).split('\r');
    return parts.length > 1 ? parts[1] : '';
  }

  function vec(x, y, z) { return { x: x || 0, y: y || 0, z: z || 0 }; }
  function pt(x, y) { return { x: x || 0, y: y || 0 }; }
  function ptOf(p) { return pt(p[0], p[1]); }
  function dist(a, b) { return Math.sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

  // ---- Contour elements ----
  function T2DElement() {}
  function T2DLine() {}
  function T2DArc() {}
  function T2DCircle() {}
  function T2DElemList() {}
  T2DLine.prototype = Object.create(T2DElement.prototype);
  T2DArc.prototype = Object.create(T2DElement.prototype);
  T2DCircle.prototype = Object.create(T2DElement.prototype);

  function sweep(e) {
    var a0 = Math.atan2(e.Pos1.y - e.Center.y, e.Pos1.x - e.Center.x);
    var a1 = Math.atan2(e.Pos2.y - e.Center.y, e.Pos2.x - e.Center.x);
    var s = e.ArcDir ? a1 - a0 : a0 - a1;
    var t = 2 * Math.PI;
    s = ((s % t) + t) % t;
    return s === 0 ? t : s;
  }

  function elemLength(e) {
    if (e.ElType === 1) return dist(e.Pos1, e.Pos2);
    if (e.ElType === 3) return 2 * Math.PI * e.CirRadius;
    return e.ArcRadius * sweep(e);
  }

  // Arcs and circles as 32 chords.
  function elemPoints(e, out) {
    if (e.ElType === 1) { out.push(e.Pos1, e.Pos2); return; }
    var r = e.ElType === 3 ? e.CirRadius : e.ArcRadius;
    var a0 = e.ElType === 3 ? 0 : Math.atan2(e.Pos1.y - e.Center.y, e.Pos1.x - e.Center.x);
    var sw = e.ElType === 3 ? 2 * Math.PI : sweep(e) * (e.ArcDir ? 1 : -1);
    for (var i = 0; i <= 32; i++) {
      var a = a0 + sw * i / 32;
      out.push(pt(e.Center.x + r * Math.cos(a), e.Center.y + r * Math.sin(a)));
    }
  }

  function poly(elems, closed) {
    var out = [];
    elems.forEach(function (e) { elemPoints(e, out); });
    if (closed && out.length > 0) out.push(out[0]);
    return out;
  }

  function boxOf(elems) {
    var b = { Min: pt(Infinity, Infinity), Max: pt(-Infinity, -Infinity) };
    function take(x, y) {
      b.Min.x = Math.min(b.Min.x, x); b.Min.y = Math.min(b.Min.y, y);
      b.Max.x = Math.max(b.Max.x, x); b.Max.y = Math.max(b.Max.y, y);
    }
    elems.forEach(function (e) {
      if (e.ElType === 3) {
        take(e.Center.x - e.CirRadius, e.Center.y - e.CirRadius);
        take(e.Center.x + e.CirRadius, e.Center.y + e.CirRadius);
      } else {
        take(e.Pos1.x, e.Pos1.y);
        take(e.Pos2.x, e.Pos2.y);
      }
    });
    return b;
  }

  function closestPoint(e, p) {
    var pts = poly([e], false), best = null, bestD = Infinity;
    for (var i = 0; i + 1 < pts.length; i++) {
      var a = pts[i], b = pts[i + 1];
      var l = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
      if (l === 0) l = 1e-12;
      var t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l;
      t = Math.max(0, Math.min(1, t));
      var q = pt(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
      var d = dist(p, q);
      if (d < bestD) { best = q; bestD = d; }
    }
    return best;
  }

  var elemMethods = {
    IsLine: function () { return this.ElType === 1; },
    IsArc: function () { return this.ElType === 2; },
    IsCircle: function () { return this.ElType === 3; },
    ObjLength: function () { return elemLength(this); },
    Length: function () { return elemLength(this); },
    LineCenter: function () { return pt((this.Pos1.x + this.Pos2.x) / 2, (this.Pos1.y + this.Pos2.y) / 2); },
    IsList: function () { return false; },
    Gabarits: function () { return boxOf([this]); },
    Size: function () { var b = boxOf([this]); return pt(b.Max.x - b.Min.x, b.Max.y - b.Min.y); },
    Move: function (dx, dy) {
      if (typeof dx === 'object' && dx) { dy = dx.y; dx = dx.x; }
      var self = this;
      ['Pos1', 'Pos2', 'Center'].forEach(function (k) {
        if (self[k]) self[k] = pt(self[k].x + (dx || 0), self[k].y + (dy || 0));
      });
    },
    InvertDirection: function () {
      var t = this.Pos1; this.Pos1 = this.Pos2; this.Pos2 = t;
      if (this.ElType === 2) this.ArcDir = !this.ArcDir;
    },
    ClosestPoint: function (p) { return closestPoint(this, p); },
    DistanceToPoint: function (p) { return dist(p, closestPoint(this, p)); }
  };
  Object.assign(T2DElement.prototype, elemMethods);

  function makeElem(type, p1, p2, center, ccw, r) {
    var proto = type === 1 ? T2DLine.prototype : type === 2 ? T2DArc.prototype : T2DCircle.prototype;
    var e = Object.create(proto);
    e.ElType = type;
    e.Pos1 = p1; e.Pos2 = p2; e.Center = center || pt(0, 0);
    e.ArcDir = !!ccw;
    e.ArcRadius = type === 2 ? dist(p1, e.Center) : 0;
    e.CirRadius = type === 3 ? r : 0;
    e.Data = {};
    return e;
  }

  function __elem(seg) {
    if (seg.Line) return makeElem(1, ptOf(seg.Line.a), ptOf(seg.Line.b));
    if (seg.Arc) return makeElem(2, ptOf(seg.Arc.a), ptOf(seg.Arc.b), ptOf(seg.Arc.c), seg.Arc.ccw);
    var c = ptOf(seg.Circle.c), r = seg.Circle.r;
    return makeElem(3, pt(c.x + r, c.y), pt(c.x + r, c.y), c, true, r);
  }

  function __seg(e) {
    function p(q) { return [q.x, q.y]; }
    if (e.ElType === 1) return { Line: { a: p(e.Pos1), b: p(e.Pos2) } };
    if (e.ElType === 2) return { Arc: { a: p(e.Pos1), b: p(e.Pos2), c: p(e.Center), ccw: !!e.ArcDir } };
    return { Circle: { c: p(e.Center), r: e.CirRadius } };
  }

  function asPoint(a, b) { return typeof a === 'object' && a ? pt(a.x, a.y) : pt(a, b); }

  function NewContour(segs, edges) {
    var c = Object.create(T2DElemList.prototype);
    c.Objects = (segs || []).map(__elem);
    (edges || []).forEach(function (band) {
      var e = c.Objects[band.segment];
      if (e) e.Data.Butt = { Material: band.material, Sign: band.name, Thickness: band.thickness, ClipPanel: band.clip };
    });
    var add = function (e) { c.Objects.push(e); return e; };
    var m = {
      Clear: function () { c.Objects = []; },
      AddLine: function (a, b, x2, y2) {
        return typeof a === 'object' ? add(makeElem(1, asPoint(a), asPoint(b))) : add(makeElem(1, pt(a, b), pt(x2, y2)));
      },
      AddArc: function (p1, p2, center, ccw) {
        return add(makeElem(2, asPoint(p1), asPoint(p2), asPoint(center), ccw === undefined ? true : ccw));
      },
      AddCircle: function (x, y, r) {
        var center = typeof x === 'object' ? asPoint(x) : pt(x, y);
        var radius = typeof x === 'object' ? y : r;
        return add(makeElem(3, pt(center.x + radius, center.y), pt(center.x + radius, center.y), center, true, radius));
      },
      AddRectangle: function (a, b, x2, y2) {
        var p1 = typeof a === 'object' ? asPoint(a) : pt(a, b), p2 = typeof a === 'object' ? asPoint(b) : pt(x2, y2);
        add(makeElem(1, pt(p1.x, p1.y), pt(p2.x, p1.y)));
        add(makeElem(1, pt(p2.x, p1.y), pt(p2.x, p2.y)));
        add(makeElem(1, pt(p2.x, p2.y), pt(p1.x, p2.y)));
        add(makeElem(1, pt(p1.x, p2.y), pt(p1.x, p1.y)));
      },
      Append: function (o) { (o.Objects || []).forEach(add); },
      AddList: function (o) { (o.Objects || []).forEach(add); },
      Add: add,
      AddCopy: function (e) { return add(__elem(__seg(e))); },
      LineTo: function (x, y) {
        var last = c.Objects[c.Objects.length - 1];
        return add(makeElem(1, last ? pt(last.Pos2.x, last.Pos2.y) : pt(0, 0), pt(x, y)));
      },
      AddArc3: function (p1, p2, p3) {
        var a = asPoint(p1), b = asPoint(p2), k = asPoint(p3);
        var d = 2 * (a.x * (b.y - k.y) + b.x * (k.y - a.y) + k.x * (a.y - b.y));
        if (Math.abs(d) < 1e-12) return add(makeElem(1, a, k));
        var A = a.x * a.x + a.y * a.y, B = b.x * b.x + b.y * b.y, C = k.x * k.x + k.y * k.y;
        var u = pt((A * (b.y - k.y) + B * (k.y - a.y) + C * (a.y - b.y)) / d,
                   (A * (k.x - b.x) + B * (a.x - k.x) + C * (b.x - a.x)) / d);
        return add(makeElem(2, a, k, u, (b.x - a.x) * (k.y - a.y) - (b.y - a.y) * (k.x - a.x) > 0));
      },
      Gabarits: function () { return boxOf(c.Objects); },
      ObjLength: function () { return c.Objects.reduce(function (s, e) { return s + elemLength(e); }, 0); },
      IsClosed: function () { return true; },
      IsClosedContour: function () { return true; },
      forEach: function (fn) { c.Objects.forEach(fn); },
      IsContourRectangle: function () {
        return c.Objects.length === 4 && c.Objects.every(function (e) {
          return e.ElType === 1 && (Math.abs(e.Pos1.x - e.Pos2.x) < 1e-6 || Math.abs(e.Pos1.y - e.Pos2.y) < 1e-6);
        });
      },
      IsCounterClockWise: function () {
        var p = poly(c.Objects, false), s = 0;
        for (var i = 0; i < p.length; i++) {
          var q = p[(i + 1) % p.length];
          s += p[i].x * q.y - q.x * p[i].y;
        }
        return s > 0;
      },
      IsPointInside: function (q) { return inside(poly(c.Objects, true), q); },
      IsInContour: function (other) {
        var theirs = poly(other.Objects, true);
        return poly(c.Objects, false).every(function (q) { return inside(theirs, q); });
      },
      IndexOf: function (e) { return c.Objects.indexOf(e); },
      Delete: function (i) {
        var at = typeof i === 'number' ? i : c.Objects.indexOf(i);
        if (at >= 0 && at < c.Objects.length) c.Objects.splice(at, 1);
      },
      Exchange: function (i, j) { var t = c.Objects[i]; c.Objects[i] = c.Objects[j]; c.Objects[j] = t; },
      FindNearestObject: function (q) {
        var best = null, bestD = Infinity;
        c.Objects.forEach(function (e) { var d = e.DistanceToPoint(q); if (d < bestD) { best = e; bestD = d; } });
        return best;
      },
      OrderContours: nothing,
      Facet: function (x, y, size) {
        function at(q) { return Math.abs(q.x - x) < 1e-6 && Math.abs(q.y - y) < 1e-6; }
        var inc = -1, out = -1;
        c.Objects.forEach(function (e, i) {
          if (e.ElType !== 1) return;
          if (at(e.Pos2)) inc = i;
          if (at(e.Pos1)) out = i;
        });
        if (inc < 0 || out < 0) throw new Error('Facet: no corner of two lines at (' + x + ', ' + y + ')');
        var a = c.Objects[inc], b = c.Objects[out];
        [a, b].forEach(function (e) {
          var l = elemLength(e);
          if (!(size > 0 && size < l)) throw new Error('Facet: size ' + size + ' must be between 0 and the edge length ' + l);
        });
        var la = elemLength(a), lb = elemLength(b);
        var p1 = pt(x + (a.Pos1.x - x) * size / la, y + (a.Pos1.y - y) * size / la);
        var p2 = pt(x + (b.Pos2.x - x) * size / lb, y + (b.Pos2.y - y) * size / lb);
        a.Pos2 = p1; b.Pos1 = p2;
        var line = makeElem(1, pt(p1.x, p1.y), pt(p2.x, p2.y));
        c.Objects.splice(inc + 1, 0, line);
        return line;
      },
      AddEquidistant: function (src, offset) {
        if (!src.IsContourRectangle()) throw new Error('AddEquidistant: not available for a shaped contour');
        var b = src.Gabarits();
        m.AddRectangle(b.Min.x - offset, b.Min.y - offset, b.Max.x + offset, b.Max.y + offset);
      }
    };
    Object.keys(m).forEach(function (k) { c[k] = m[k]; });
    ['Count', 'Min', 'Max', 'Width', 'Height'].forEach(function (k) {
      Object.defineProperty(c, k, {
        get: function () {
          if (k === 'Count') return c.Objects.length;
          var b = boxOf(c.Objects);
          return k === 'Min' ? b.Min : k === 'Max' ? b.Max : k === 'Width' ? b.Max.x - b.Min.x : b.Max.y - b.Min.y;
        },
        enumerable: true
      });
    });
    return new Proxy(c, {
      get: function (t, k) { return typeof k === 'string' && /^[0-9]+$/.test(k) ? t.Objects[+k] : t[k]; }
    });
  }

  function inside(p, q) {
    var r = false;
    for (var i = 0; i + 1 < p.length; i++) {
      var a = p[i], b = p[i + 1];
      if ((a.y > q.y) !== (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * (b.x - a.x)) r = !r;
    }
    return r;
  }

  // ---- Panels ----
  function sameKey(a, b) { return JSON.stringify(a) === JSON.stringify(b); }

  function templateError(name) {
    return new Error('“' + name + '” is a template part (of a cabinet or unit): edit it on its own after “Explode”');
  }

  function frameOf(d) {
    return d.frame || { origin: [0, 0, 0], x: [1, 0, 0], y: [0, 1, 0], z: [0, 0, 1] };
  }

  function readOnly(name) {
    return function () { throw new Error(name + ': read-only'); };
  }

  // Property readers from the part record, and writers where a property can be set.
  var panelProps = {
    Name: [function (d) { return d.name; }, 'name'],
    ArtPos: [function (d) { return d.pos; }, 'pos'],
    Designation: [function (d) { return d.designation; }, 'designation'],
    MaterialName: [function (d) { return __matName(d.material); }],
    Material: [function (d) { return { Name: __matName(d.material), MaterialName: d.material }; }],
    Thickness: [function (d) { return d.thickness; }],
    ZThickness: [function (d) { return d.thickness; }],
    HighZ: [function (d) { return d.thickness; }],
    MiddleZ: [function (d) { return d.thickness / 2; }],
    LowZ: [function () { return 0; }],
    FrontFace: [function () { return 0; }],
    InterlayerThickness: [function () { return 0; }],
    GSize: [function (d) { return vec(d.size[0], d.size[1], d.thickness); }],
    GMax: [function (d) { return vec(d.size[0], d.size[1], d.thickness); }],
    GMin: [function () { return vec(0, 0, 0); }],
    GCenter: [function (d) { return vec(d.size[0] / 2, d.size[1] / 2, d.thickness / 2); }],
    GabMin: [function (d) { return vec(d.origin[0], d.origin[1], d.origin[2]); }],
    GabMax: [function (d) { return vec(d.origin[0] + d.box[0], d.origin[1] + d.box[1], d.origin[2] + d.box[2]); }],
    Position: [function (d) { var o = frameOf(d).origin; return vec(o[0], o[1], o[2]); }],
    PositionX: [function (d) { return frameOf(d).origin[0]; }],
    PositionY: [function (d) { return frameOf(d).origin[1]; }],
    PositionZ: [function (d) { return frameOf(d).origin[2]; }],
    ContourWidth: [function (d) { return d.size[0]; }],
    ContourHeight: [function (d) { return d.size[1]; }],
    TextureOrientation: [function (d) { return d.texture === 'Horizontal' ? 1 : d.texture === 'Vertical' ? 2 : 0; }, 'texture'],
    Butts: [function (d) {
      var list = (d.edges || []).map(function (b) {
        return { Material: b.material, Sign: __matName(b.material), Thickness: b.thickness, Width: b.width,
                 ElemIndex: b.segment, ClipPanel: b.clip, Allowance: b.allowance, Overhung: 0 };
      });
      list.Count = list.length;
      return list;
    }],
    Holes: [function (d) { return d.holes; }],
    Kind: [function (d) { return d.kind; }]
  };

  function writeValue(field, v) {
    if (field !== 'texture') return String(v);
    return v === 1 ? 'Horizontal' : v === 2 ? 'Vertical' : 'Default';
  }

  function ownId(p, error) {
    var key = p.__key;
    if (key[1] === 0) throw error;
    return key[1];
  }

  // The id an object command acts on: a template part moves its whole cabinet or unit.
  function actingId(p) { return p.__key[1] !== 0 ? p.__key[1] : p.__key[0]; }

  function firstPanelOf(id) {
    var key = __call('first_part', id);
    return key === null ? null : __panel(key);
  }

  function mulFrame(f, v, withOrigin) {
    var o = withOrigin ? f.origin : [0, 0, 0];
    return vec(o[0] + v.x * f.x[0] + (v.y || 0) * f.y[0] + (v.z || 0) * f.z[0],
               o[1] + v.x * f.x[1] + (v.y || 0) * f.y[1] + (v.z || 0) * f.z[1],
               o[2] + v.x * f.x[2] + (v.y || 0) * f.y[2] + (v.z || 0) * f.z[2]);
  }
  function toFrame(f, v, withOrigin) {
    var o = withOrigin ? f.origin : [0, 0, 0];
    var d = [(v.x || 0) - o[0], (v.y || 0) - o[1], (v.z || 0) - o[2]];
    function dot(a) { return d[0] * a[0] + d[1] * a[1] + d[2] * a[2]; }
    return vec(dot(f.x), dot(f.y), dot(f.z));
  }

  function axisLetter(axis) {
    if (typeof axis === 'string') return axis.toLowerCase();
    return axis && axis.x ? 'x' : axis && axis.y ? 'y' : 'z';
  }

  function __panel(key) {
    var p = { __key: key, __rev: -1, __d: null, List: false, __contour: null, __snap: null, __cuts: [],
              Selected: false, Visible: true, UserProperty: {}, Notes: '', Color: 0, UserPropCount: 0 };
    function rec() {
      var rev = __call('revision');
      if (rev !== p.__rev || p.__d === null) {
        p.__d = __call('part', key);
        p.__rev = rev;
      }
      return p.__d;
    }
    Object.keys(panelProps).forEach(function (name) {
      var read = panelProps[name][0], field = panelProps[name][1];
      Object.defineProperty(p, name, {
        get: function () { return read(rec()); },
        set: field ? function (v) {
          var id = ownId(p, templateError(rec().name));
          var args = { id: id };
          args[field] = writeValue(field, v);
          __exec('panel.set', args);
        } : readOnly(name),
        enumerable: true
      });
    });
    Object.defineProperty(p, 'Contour', {
      get: function () {
        if (!p.__contour) {
          var d = rec();
          p.__contour = NewContour(d.segs, d.edges);
          p.__snap = JSON.stringify(p.__contour.Objects.map(__seg));
        }
        return p.__contour;
      },
      set: readOnly('Contour'),
      enumerable: true
    });
    function flush() {
      if (!p.__contour) return;
      var c = p.__contour, snap = p.__snap;
      p.__contour = null;
      p.__snap = null;
      var segs = c.Objects.map(__seg);
      if (snap !== null && JSON.stringify(segs) === snap) return;
      var id = ownId(p, new Error('edit the contour of a template part after “Explode”'));
      __exec('panel.contour', { id: id, segs: segs });
    }
    var plain = {
      Plastics: { Count: 0, Objects: [] }, Cuts: { Count: 0, Objects: [] }, Bent: false,
      UID: key.join('.'), Owner: Model, Model: Model,
      UseInCNC: true, UseInCutting: true, UseInDocs: true, UseInEstimate: true, UseInInspection: true,
      Picked: false, Highlighted: false, IsAssemblyUnit: false, MakeAssemblyDrawing: false, MakeExplodedView: false
    };
    Object.keys(plain).forEach(function (k) { p[k] = plain[k]; });
    var methods = {
      Build: function () {
        flush();
        if (p.__cuts.length === 0) return;
        var id = ownId(p, new Error('add grooves to a template part after “Explode”'));
        var cuts = p.__cuts;
        p.__cuts = [];
        var fresh = cuts.map(function (cut) {
          var line = null;
          cut.Trajectory.Objects.forEach(function (e) { if (!line && e.ElType === 1) line = e; });
          if (!line || cut.Contour.Count === 0)
            throw new Error('groove “' + cut.Name + '”: a straight trajectory and a section are needed');
          var b = cut.Contour.Gabarits();
          return { name: cut.Name, path: [[line.Pos1.x, line.Pos1.y], [line.Pos2.x, line.Pos2.y]],
                   across: [b.Min.x, b.Max.x], z: [b.Min.y, b.Max.y] };
        });
        __exec('panel.set', { id: id, grooves: (rec().grooves || []).concat(fresh) });
      },
      AddCut: function (name) {
        var cut = { Name: name === undefined ? '' : String(name), Sign: '', Trajectory: NewContour(),
                    Contour: NewContour(), Params: {} };
        p.__cuts.push(cut);
        return cut;
      },
      SetContour: function (c) { p.__contour = c; p.__snap = null; },
      AddButt: function (material, elem) {
        var name = material;
        if (material && typeof material === 'object')
          name = material.Value ? __matName(typeof material.Value === 'object' ? material.Value.Name : material.Value) : __activeEdge;
        if (!name) {
          __call('log', 'AddButt: no edge banding chosen, edge ' + elem + ' left bare');
          return;
        }
        flush();
        __exec('panel.edge', { id: ownId(p, templateError(rec().name)), segments: [elem], edge: __matName(name) });
      },
      ToGlobal: function (v) { return mulFrame(frameOf(rec()), v, true); },
      NToGlobal: function (v) { return mulFrame(frameOf(rec()), v, false); },
      ToObject: function (v) { return toFrame(frameOf(rec()), v, true); },
      NToObject: function (v) { return toFrame(frameOf(rec()), v, false); },
      TranslateGCS: function (v) { __exec('object.move', { ids: [actingId(p)], d: [v.x || 0, v.y || 0, v.z || 0] }); },
      Translate: function (v) { p.TranslateGCS(p.NToGlobal(v)); },
      RotateGCS: function (axis, angle) {
        __exec('object.rotate', { ids: [actingId(p)], axis: axisLetter(axis), angle: angle, center: frameOf(rec()).origin });
      },
      Delete: function () { __exec('object.remove', { ids: [actingId(p)] }); },
      Clone: function () {
        var reply = __exec('object.copy', { ids: [actingId(p)], d: [0, 0, 0], count: 1 });
        var id = reply.ids[0], keys = __call('parts');
        for (var i = 0; i < keys.length; i++) if (keys[i][1] === id || keys[i][0] === id) return __panel(keys[i]);
        return null;
      },
      IsSelected: function () {
        return __call('selection').some(function (k) { return sameKey(k, key); });
      },
      HasUserProperty: function (n) { return Object.prototype.hasOwnProperty.call(p.UserProperty, n); },
      AsList: function () { return null; },
      IsMesh: function () { return false; },
      IsHighlighted: function () { return false; },
      IsVisible: function () { return true; }
    };
    ['X', 'Y', 'Z'].forEach(function (a, n) {
      methods['Rotate' + a] = function (angle) {
        var f = frameOf(rec()), axis = [f.x, f.y, f.z][n];
        for (var i = 0; i < 3; i++)
          if (Math.abs(Math.abs(axis[i]) - 1) <= 1e-9) {
            __exec('object.rotate', { ids: [actingId(p)], axis: 'xyz'[i], angle: angle * axis[i], center: f.origin });
            return;
          }
        throw new Error('rotation about a tilted part axis is not available');
      };
    });
    methods.ObjectToGlobal = methods.ToGlobal;
    methods.NObjectToGlobal = methods.NToGlobal;
    methods.GlobalToObject = methods.ToObject;
    methods.NGlobalToObject = methods.NToObject;
    methods.TranslateInCurSys = methods.TranslateGCS;
    methods.TranslateLCS = methods.Translate;
    Object.keys(methods).forEach(function (k) { p[k] = methods[k]; });
    return p;
  }

  // ---- Model ----
  function panelsOf(keys) { return keys.map(__panel); }

  function topObjects() {
    var keys = __call('parts'), groups = [], byOwner = {};
    keys.forEach(function (k) {
      if (!byOwner.hasOwnProperty(k[0])) { byOwner[k[0]] = []; groups.push(k[0]); }
      byOwner[k[0]].push(k);
    });
    return groups.map(function (owner) {
      var ks = byOwner[owner];
      if (ks.length === 1 && ks[0][1] === owner) return __panel(ks[0]);
      var objects = panelsOf(ks);
      return { List: true, Name: 'Object ' + owner, Objects: objects, Count: objects.length,
               forEach: function (fn) { objects.forEach(fn); } };
    });
  }

  var Model = {
    Name: '', Designation: '', UserProperty: {}, DS: {}, Highlights: [], HighlightCount: 0,
    forEach: function (fn) { panelsOf(__call('parts')).forEach(fn); },
    UnPickAll: function () { __call('unselect'); },
    UnSelectAll: function () { __call('unselect'); },
    UnHighlightAll: nothing, Build: nothing, Update: nothing, UpdateScene: nothing,
    Clear: function () { throw notAvailable('Model.Clear'); }
  };
  Model.forEachPanel = Model.forEach;
  var modelGetters = {
    Objects: function () { return topObjects(); },
    Count: function () { return topObjects().length; },
    Selections: function () { return panelsOf(__call('selection')); },
    SelectedObj: function () { return panelsOf(__call('selection')); },
    SelectionCount: function () { return __call('selection').length; },
    Selected: function () { var s = __call('selection'); return s.length > 0 ? __panel(s[0]) : null; }
  };
  Object.keys(modelGetters).forEach(function (k) {
    Object.defineProperty(Model, k, { get: modelGetters[k], set: readOnly('Model.' + k), enumerable: true });
  });

  function ObjectIsPanel(o) { return !!(o && o.__key); }
  function ObjectIsBlock(o) { return !!(o && o.List); }
  function never() { return false; }

  function DeleteObject(o) { o.Delete(); }

  function ForEachObjectInList(list, fn) {
    (list && list.Objects ? list.Objects : list).forEach(fn);
  }

  function DeleteNewObjects() {
    var ids = __call('new_ids');
    if (ids.length > 0) __exec('object.remove', { ids: ids });
  }

  function GetPanel(text) {
    __call('log', 'Pick a panel: ' + (text === undefined ? '' : text));
    return Model.Selected;
  }

  // ---- Materials, edge bandings and panel creation ----
  function __material() {
    if (__activeMaterial !== null) return __activeMaterial;
    var materials = __call('project', 'materials');
    if (materials.length > 0) return materials[0].name;
    __exec('material.add', { name: 'Chipboard 16', thickness: 16 });
    return 'Chipboard 16';
  }

  function addPanel(plane, size, position) {
    var reply = __exec('panel.add', { material: __material(), plane: plane, size: size, position: position });
    return firstPanelOf(reply.id);
  }

  function AddFrontPanel(x1, y1, x2, y2, z) {
    return addPanel('front', [Math.abs(x2 - x1), Math.abs(y2 - y1)], [Math.min(x1, x2), Math.min(y1, y2), z || 0]);
  }
  function AddHorizPanel(x1, z1, x2, z2, y) {
    return addPanel('horizontal', [Math.abs(x2 - x1), Math.abs(z2 - z1)], [Math.min(x1, x2), y || 0, Math.min(z1, z2)]);
  }
  function AddVertPanel(z1, y1, z2, y2, x) {
    return addPanel('vertical', [Math.abs(z2 - z1), Math.abs(y2 - y1)], [x || 0, Math.min(y1, y2), Math.min(z1, z2)]);
  }

  function AddSymmetry(o, point, axis) {
    if (!ObjectIsPanel(o)) throw new Error('AddSymmetry: a panel is needed');
    if (o.__key[1] === 0) throw new Error('AddSymmetry: mirror a template part after “Explode”');
    o.Build();
    var letter = axisLetter(axis);
    var reply = __exec('object.mirror', { ids: [o.__key[1]], axis: letter, at: (point && point[letter]) || 0, copy: true });
    return firstPanelOf(reply.ids[0]);
  }

  var ActiveMaterial = {};
  Object.defineProperty(ActiveMaterial, 'Name', { get: __material, set: readOnly('Name'), enumerable: true });
  Object.defineProperty(ActiveMaterial, 'Thickness', {
    get: function () {
      var name = __material(), found = __call('project', 'materials').filter(function (m) { return m.name === name; });
      return found.length > 0 ? found[0].thickness : 16;
    },
    set: readOnly('Thickness'),
    enumerable: true
  });

  function hasNamed(list, name) { return list.some(function (m) { return m.name === name; }); }

  function useMaterial(name, thickness) {
    if (!hasNamed(__call('project', 'materials'), name)) __exec('material.add', { name: name, thickness: thickness || 16 });
    __activeMaterial = name;
  }

  var materialData = {
    SetupActiveFurnMaterial: function (name, thickness) { useMaterial(__matName(name), thickness); },
    SetupActiveButtMaterial: function (name, thickness, width) {
      var n = __matName(name);
      if (!hasNamed(__call('project', 'edges'), n))
        __exec('edge.add', { name: n, thickness: thickness || 0.4, width: width || 0 });
      __activeEdge = n;
    },
    ChooseActiveFurnMaterial: nothing,
    ChooseActiveButtMaterial: nothing,
    ExtractMaterialName: __matName,
    ExtractMaterialCode: __matCode
  };

  // Material and Butt items of the parameter list: made active by SetActive.
  g.__useMaterial = function (name) { if (name) useMaterial(__matName(name), 16); };
  g.__useEdge = function (name) { if (name) __activeEdge = __matName(name); };

  // ---- Blocks ----
  function BeginBlock(name) {
    var b = { Name: name === undefined ? '' : String(name), AnimType: 0, List: true, __start: __call('project', 'ids'), __id: null };
    __blocks.push(b);
    return b;
  }

  function EndBlock() {
    if (__blocks.length === 0) throw new Error('EndBlock without BeginBlock');
    var b = __blocks.pop();
    var ids = __call('project', 'ids').filter(function (id) { return b.__start.indexOf(id) < 0; });
    if (ids.length > 0) b.__id = __exec('block.create', { ids: ids, name: b.Name }).id;
    return b;
  }

  // ---- Modules ----
  // Known members as given; any other member named by a text reads as a function that throws.
  function module(name, members) {
    return new Proxy(members, {
      get: function (t, k) {
        if (k in t || typeof k !== 'string') return t[k];
        return function () { throw notAvailable(name + '.' + k); };
      }
    });
  }

  function v3(a) { return vec(a && a.x, a && a.y, a && a.z); }
  var geometry3d = {
    VectorMake: vec,
    VectorAdd: function (a, b) { return vec(a.x + b.x, a.y + b.y, a.z + b.z); },
    VectorSub: function (a, b) { return vec(a.x - b.x, a.y - b.y, a.z - b.z); },
    VectorScale: function (a, k) { return vec(a.x * k, a.y * k, a.z * k); },
    VectorDot: function (a, b) { return a.x * b.x + a.y * b.y + a.z * b.z; },
    VectorCross: function (a, b) { return vec(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x); },
    VectorLength: function (a) { a = v3(a); return Math.sqrt(a.x * a.x + a.y * a.y + a.z * a.z); },
    VectorNormalize: function (a) {
      a = v3(a);
      var l = Math.sqrt(a.x * a.x + a.y * a.y + a.z * a.z) || 1;
      return vec(a.x / l, a.y / l, a.z / l);
    }
  };

  var modules = {
    Undo: { Changing: nothing, RecursiveChanging: nothing, BeginOper: nothing, EndOper: nothing, Commit: nothing,
            Rollback: nothing, ShowHint: nothing, Last: null, OnClick: null, Width: 0, Top: 0, message: '' },
    geometry2d: { VectorMake: pt, NewTempContour: function () { return NewContour(); }, NewContour: function () { return NewContour(); } },
    geometry3d: geometry3d,
    historyOperations: { RegisterObjectChanging: nothing, CommitCurrentChanges: nothing, RevertCurrentChanges: nothing,
                         RecursiveChanging: nothing, StartEditing: nothing },
    execution: { FinishExecution: nothing, ContinueExecution: nothing, CancelExecution: nothing, Finish: nothing, Continue: nothing },
    interaction: { events: {}, windowData: {}, getRequest: null },
    batchProcessing: { ForEachObjectInList: ForEachObjectInList, ForEachPanel: function (fn) { Model.forEachPanel(fn); } },
    objectTypeChecker: {
      ObjectIsPanel: ObjectIsPanel, ObjectIsBlock: ObjectIsBlock, ObjectIsStructObject: ObjectIsBlock,
      ObjectIsFastener: never, ObjectIsExtrusionBody: never, ObjectIsTrajectoryBody: never, ObjectIsRotationBody: never,
      ObjectIsSize: never, ObjectIsFurnAsm: never, ObjectIsLimits: never,
      ObjectTypeValue: function (o) { return ObjectIsPanel(o) ? 4002 : ObjectIsBlock(o) ? 1005 : 0; }
    },
    materialData: materialData,
    objects3d: {
      PanelOrientation: { front: 'front', vertical: 'vertical', horizont: 'horizontal', horizontal: 'horizontal' },
      NewPanel: function (w, h, orientation) { return addPanel(orientation || 'front', [w, h], [0, 0, 0]); },
      DeleteObject: DeleteObject,
      NewContour: function () { return NewContour(); }
    },
    panelOperations: {
      faceType: { front: 0, back: 1 },
      AddButt: function (panel, elem) {
        if (__activeEdge === null) throw new Error('no active edge banding: materialData.SetupActiveButtMaterial');
        panel.AddButt(__activeEdge, elem);
      }
    },
    fastenerOperations: {},
    elasticTransformation: {},
    objectTransformation: {},
    arrangePositions: {},
    modelIOOperations: {},
    objectData: {}
  };
  Object.keys(modules).forEach(function (name) {
    g[name] = module(name === 'elasticTransformation' ? 'elasticTransformation (elasticity)' : name, modules[name]);
  });

  var currentFileData = { model: Model, filename: '', article: {}, updateView: nothing };
  Object.defineProperty(currentFileData.article, 'Name', {
    get: function () { return __call('project', 'name'); }, set: readOnly('Name'), enumerable: true
  });

  function valueOrControl(kind, empty) {
    return function (v, parent) {
      if (v && v.Children) return makeControl[kind](v, parent || v);
      return { Value: v || empty };
    };
  }

  var globals = {
    NewVector: vec, VectorMake: vec, NewPoint: pt,
    AxisX: vec(1, 0, 0), AxisY: vec(0, 1, 0), AxisZ: vec(0, 0, 1),
    NewNumber: valueOrControl('Number', 0), NewString: valueOrControl('TextEdit', ''),
    NewButtonInput: function (caption) { return { Caption: caption, Value: false, OnChange: null }; },
    NewContour: NewContour, T2DElement: T2DElement, T2DLine: T2DLine, T2DArc: T2DArc, T2DCircle: T2DCircle,
    T2DElemList: T2DElemList,
    Model: Model, __panel: __panel, ObjectIsPanel: ObjectIsPanel, ObjectIsBlock: ObjectIsBlock,
    ObjectIsFastener: never, ObjectIsExtrusionBody: never, ObjectIsTrajectoryBody: never,
    ObjectIsRotationBody: never, ObjectIsBent: never, ObjectIsProfile: never,
    UnSelectAll: Model.UnSelectAll, DeleteObject: DeleteObject, ForEachObjectInList: ForEachObjectInList,
    DeleteNewObjects: DeleteNewObjects, GetPanel: GetPanel, GetObject: GetPanel,
    AddFrontPanel: AddFrontPanel, AddHorizPanel: AddHorizPanel, AddVertPanel: AddVertPanel, AddSymmetry: AddSymmetry,
    BeginBlock: BeginBlock, EndBlock: EndBlock,
    AnimationType: { None: 0, DoorLeft: 1, DoorRight: 2, DoorTop: 3, DoorBottom: 4, Drawer: 5 },
    ActiveMaterial: ActiveMaterial,
    currentFileData: currentFileData,
    OpenFurniture: function () { throw notAvailable('OpenFurniture (mounting .f3d hardware models)'); }
  };
  ['RegisterObjectChanging', 'CommitCurrentChanges', 'RevertCurrentChanges', 'RecursiveChanging', 'StartEditing',
   'Changing', 'Repaint', 'ReTransform', 'FinishExecution', 'ContinueExecution', 'Finish', 'Continue', 'Commit',
   'Update'].forEach(function (k) { globals[k] = nothing; });
  Object.assign(g, globals);
})(this);
