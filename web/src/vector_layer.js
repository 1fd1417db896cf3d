// The offline base map drawn on one canvas: land with its coastline, country borders and a
// graticule. Only the shapes in view are projected, so zooming and panning stay quick even with
// the detailed borders. Repeats east and west like tiles do.
(function (Z) {
  'use strict';

  var kMaxLat = 85.0511287798;
  var kPad = 0.5; // extra canvas around the view, so a drag shows map, not a gap

  // Web Mercator in units of the world's width (0..1), x eastwards, y southwards.
  function mercX(lng) { return (lng + 180) / 360; }
  function mercY(lat) {
    var s = Math.sin(Math.max(-kMaxLat, Math.min(kMaxLat, lat)) * Math.PI / 180);
    return 0.5 - Math.log((1 + s) / (1 - s)) / (4 * Math.PI);
  }

  // A line of [lng, lat] pairs as projected coordinates with its bounding box. Shapes that
  // cross the date line (Russia, Fiji) jump from +180 to -180; they are unwrapped to run on
  // past it, so that no edge is drawn right across the world.
  function projectLine(coords) {
    var pts = new Float64Array(coords.length * 2);
    var box = [Infinity, Infinity, -Infinity, -Infinity];
    var shift = 0, prev = null;
    for (var i = 0; i < coords.length; i++) {
      var lng = coords[i][0];
      if (prev !== null) {
        if (lng + shift - prev > 180) shift -= 360;
        else if (lng + shift - prev < -180) shift += 360;
      }
      prev = lng + shift;
      var x = mercX(prev), y = mercY(coords[i][1]);
      pts[2 * i] = x;
      pts[2 * i + 1] = y;
      if (x < box[0]) box[0] = x;
      if (y < box[1]) box[1] = y;
      if (x > box[2]) box[2] = x;
      if (y > box[3]) box[3] = y;
    }
    return {pts: pts, box: box};
  }

  function polygonsOf(geometry) {
    if (!geometry) return [];
    if (geometry.type === 'Polygon') return [geometry.coordinates];
    if (geometry.type === 'MultiPolygon') return geometry.coordinates;
    return [];
  }

  function linesOf(geometry) {
    if (!geometry) return [];
    if (geometry.type === 'LineString') return [geometry.coordinates];
    if (geometry.type === 'MultiLineString') return geometry.coordinates;
    return [];
  }

  function graticuleStep(zoom) {
    var steps = [30, 30, 20, 10, 10, 5, 2, 1, 1, 0.5, 0.25, 0.1, 0.05, 0.05, 0.02, 0.01, 0.005,
                 0.002, 0.001, 0.001, 0.0005, 0.0002];
    return steps[Math.max(0, Math.min(steps.length - 1, Math.round(zoom)))];
  }

  var VectorLayer = L.Layer.extend({
    options: {pane: 'zelmarBase'},

    initialize: function (land, borders) {
      var features = land.type === 'FeatureCollection' ? land.features : [land];
      this._land = [];
      var self = this;
      features.forEach(function (f) {
        polygonsOf(f.geometry).forEach(function (poly) {
          var rings = poly.map(projectLine);
          self._land.push({box: rings[0].box, rings: rings});
        });
      });
      this._borders = linesOf(borders).map(projectLine);
      this._style = {};
    },

    setStyle: function (style) { this._style = style; this._draw(); },

    onAdd: function (map) {
      this._canvas = L.DomUtil.create('canvas', 'zelmar-vectors leaflet-zoom-animated');
      this.getPane().appendChild(this._canvas);
      map.on('moveend zoomend resize viewreset', this._draw, this);
      map.on('zoomanim', this._animateZoom, this);
      this._draw();
    },

    onRemove: function (map) {
      map.off('moveend zoomend resize viewreset', this._draw, this);
      map.off('zoomanim', this._animateZoom, this);
      L.DomUtil.remove(this._canvas);
    },

    // Scales the last picture along with the map's zoom animation, until the new one is drawn.
    _animateZoom: function (e) {
      var map = this._map;
      if (!this._drawnCenter) return;
      var scale = map.getZoomScale(e.zoom, this._drawnZoom);
      var half = map.getSize().multiplyBy(0.5 + kPad);
      var offset = half.multiplyBy(-scale).add(map.project(this._drawnCenter, e.zoom))
                       .subtract(map._getNewPixelOrigin(e.center, e.zoom));
      L.DomUtil.setTransform(this._canvas, offset, scale);
    },

    _draw: function () {
      var map = this._map, canvas = this._canvas, st = this._style;
      if (!map || !canvas || !st.land) return;
      var size = map.getSize();
      var padX = Math.round(size.x * kPad), padY = Math.round(size.y * kPad);
      var w = size.x + 2 * padX, h = size.y + 2 * padY;
      if (canvas.width !== w) canvas.width = w;
      if (canvas.height !== h) canvas.height = h;
      var topLeft = map.containerPointToLayerPoint([-padX, -padY]);
      L.DomUtil.setPosition(canvas, topLeft);
      this._drawnCenter = map.getCenter();
      this._drawnZoom = map.getZoom();

      var zoom = map.getZoom();
      var scale = 256 * Math.pow(2, zoom);
      var origin = topLeft.add(map.getPixelOrigin()); // absolute pixels of the canvas corner
      var ctx = canvas.getContext('2d');
      ctx.clearRect(0, 0, w, h);

      // World copies in view: x shifts by whole world widths.
      var firstCopy = Math.floor(origin.x / scale) - 1, lastCopy = Math.floor((origin.x + w) / scale) + 1;
      var minX = origin.x / scale, maxX = (origin.x + w) / scale;
      var minY = origin.y / scale, maxY = (origin.y + h) / scale;
      var minStep = 0.75 / scale; // skip points closer than this to the last one drawn

      var traceLine = function (line, shift, close) {
        var p = line.pts, n = p.length;
        var lx = p[0], ly = p[1];
        ctx.moveTo((lx + shift) * scale - origin.x, ly * scale - origin.y);
        for (var i = 2; i < n; i += 2) {
          var x = p[i], y = p[i + 1];
          if (i < n - 2 && Math.abs(x - lx) < minStep && Math.abs(y - ly) < minStep) continue;
          ctx.lineTo((x + shift) * scale - origin.x, y * scale - origin.y);
          lx = x;
          ly = y;
        }
        if (close) ctx.closePath();
      };
      var inView = function (box, shift) {
        return box[2] + shift >= minX && box[0] + shift <= maxX && box[3] >= minY && box[1] <= maxY;
      };

      for (var copy = firstCopy; copy <= lastCopy; copy++) {
        ctx.beginPath();
        for (var i = 0; i < this._land.length; i++) {
          var poly = this._land[i];
          if (!inView(poly.box, copy)) continue;
          for (var r = 0; r < poly.rings.length; r++) traceLine(poly.rings[r], copy, true);
        }
        ctx.fillStyle = st.land;
        ctx.fill('evenodd');
        ctx.strokeStyle = st.coast;
        ctx.lineWidth = 1;
        ctx.stroke();

        ctx.beginPath();
        for (var b = 0; b < this._borders.length; b++) {
          if (inView(this._borders[b].box, copy)) traceLine(this._borders[b], copy, false);
        }
        ctx.setLineDash([4, 3]);
        ctx.strokeStyle = st.border;
        ctx.lineWidth = 1.2;
        ctx.stroke();
        ctx.setLineDash([]);
      }
      this._drawGraticule(ctx, origin, scale, w, h);
    },

    _drawGraticule: function (ctx, origin, scale, w, h) {
      var map = this._map, st = this._style;
      var step = graticuleStep(map.getZoom());
      var west = (origin.x / scale) * 360 - 180, east = ((origin.x + w) / scale) * 360 - 180;
      var toLat = function (y) { return Math.atan(Math.sinh(Math.PI * (1 - 2 * y))) * 180 / Math.PI; };
      var north = toLat(origin.y / scale), south = toLat((origin.y + h) / scale);
      ctx.beginPath();
      var n = 0;
      for (var lng = Math.ceil(west / step) * step; lng <= east && n < 400; lng += step, n++) {
        var x = mercX(lng) * scale - origin.x;
        ctx.moveTo(x, 0);
        ctx.lineTo(x, h);
      }
      for (var lat = Math.ceil(Math.max(-85, south) / step) * step; lat <= Math.min(85, north) && n < 800;
           lat += step, n++) {
        var y = mercY(lat) * scale - origin.y;
        ctx.moveTo(0, y);
        ctx.lineTo(w, y);
      }
      ctx.strokeStyle = st.grid;
      ctx.globalAlpha = 0.7;
      ctx.lineWidth = 0.8;
      ctx.stroke();
      ctx.globalAlpha = 1;
    }
  });

  Z.VectorLayer = VectorLayer;
})(window.Zelmar = window.Zelmar || {});
