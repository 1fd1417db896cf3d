// The map's background: an offline base map drawn from the embedded Natural Earth borders
// (land, coastlines, borders, a graticule, place names), and, when the network is allowed,
// real tiles above it. Failed tiles leave the offline map visible.
(function (Z) {
  'use strict';

  // Colours of the offline map per look.
  var kStyles = {
    road: {sea: '#aad3df', land: '#f2efe9', coast: '#7a9fb0', border: '#a08ca8', grid: '#8fb4c4',
           text: '#333333', halo: '#ffffff'},
    photo: {sea: '#15324f', land: '#4a5e35', coast: '#0d2236', border: '#d9c98c',
            grid: '#3d5f80', text: '#ffffff', halo: '#1b1b1b'},
    terrain: {sea: '#b5d0d0', land: '#e3ead0', coast: '#86a8a8', border: '#b08fa0',
              grid: '#9cbcbc', text: '#2f3a2f', halo: '#ffffff'}
  };

  // The tile services used unless the program's settings name others (window.ZelmarTileSources,
  // given to the page as data: {road|photo|terrain: {url, attribution}}).
  var kOsm = {
    url: 'https://tile.openstreetmap.org/{z}/{x}/{y}.png',
    options: {maxNativeZoom: 19, attribution:
      '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors'}
  };
  var kGsiPhoto = {
    url: 'https://cyberjapandata.gsi.go.jp/xyz/seamlessphoto/{z}/{x}/{y}.jpg',
    options: {minNativeZoom: 2, maxNativeZoom: 18, attribution:
      '<a href="https://maps.gsi.go.jp/development/ichiran.html">地理院タイル</a>'}
  };
  var kGsiHillshade = {
    url: 'https://cyberjapandata.gsi.go.jp/xyz/hillshademap/{z}/{x}/{y}.png',
    options: {minNativeZoom: 2, maxNativeZoom: 16, opacity: 0.45, attribution:
      '<a href="https://maps.gsi.go.jp/development/ichiran.html">地理院タイル</a>'}
  };

  // An attribution from the settings as markup we can show: its text, and its links when they
  // go to http(s) addresses; anything else (scripts, handlers, other elements) is dropped.
  function safeAttribution(html) {
    var parsed = new DOMParser().parseFromString('<body>' + html + '</body>', 'text/html');
    var out = document.createElement('span');
    (function copy(from, to) {
      Array.prototype.forEach.call(from.childNodes, function (n) {
        if (n.nodeType === Node.TEXT_NODE) {
          to.appendChild(document.createTextNode(n.nodeValue));
        } else if (n.nodeType === Node.ELEMENT_NODE) {
          var href = n.nodeName === 'A' ? (n.getAttribute('href') || '') : '';
          if (/^https?:\/\//i.test(href)) {
            var a = document.createElement('a');
            a.setAttribute('href', href);
            copy(n, a);
            to.appendChild(a);
          } else {
            copy(n, to);
          }
        }
      });
    })(parsed.body, out);
    return out.innerHTML;
  }

  // One tile source: the built-in one with the URL and attribution the settings give, if any.
  function configured(builtIn, name) {
    var all = window.ZelmarTileSources;
    var given = all && typeof all === 'object' ? all[name] : null;
    if (!given || typeof given !== 'object') return builtIn;
    var src = {url: builtIn.url, options: L.extend({}, builtIn.options)};
    if (typeof given.url === 'string' && /^https?:\/\//i.test(given.url)) src.url = given.url;
    if (typeof given.attribution === 'string' && given.attribution !== '') {
      src.options.attribution = safeAttribution(given.attribution);
    }
    return src;
  }

  var kDataAttribution = 'Natural Earth, &copy; <a href="https://www.geonames.org/">GeoNames</a> (CC BY 4.0)';

  // When a whole view's tiles have all failed and none has ever arrived (from the network or
  // the cache) there is no network: stop asking and show the offline map with its names.

  function BaseMap(map, world, online) {
    this.map = map;
    this.online = online;
    this.tilesFailed = false;
    this.tileLayers = [];
    this.sources = {road: configured(kOsm, 'road'), photo: configured(kGsiPhoto, 'photo'),
                    terrain: configured(kGsiHillshade, 'terrain')};

    map.createPane('zelmarBase').style.zIndex = 150;
    map.createPane('zelmarLabels').style.zIndex = 450;
    map.getPane('zelmarLabels').style.pointerEvents = 'none';

    var land = topojson.feature(world, world.objects.land);
    var borders = topojson.mesh(world, world.objects.countries, function (a, b) { return a !== b; });
    this.vectors = new Z.VectorLayer(land, borders);
    this.vectors.addTo(map);
    this.labels = new LabelLayer();
    this.labels.addTo(map);
    map.attributionControl.addAttribution(kDataAttribution);
  }

  // look: 'road' | 'photo' | 'terrain'; labels: place names wanted above photographs.
  BaseMap.prototype.setLook = function (look, labels) {
    var s = kStyles[look] || kStyles.road;
    this.style = s;
    this.map.getContainer().style.background = s.sea;
    this.vectors.setStyle(s);
    this.labels.setColours(s.text, s.halo);
    this.look = look;
    this.wantLabels = labels;
    this.setTiles(look, labels);
  };

  BaseMap.prototype.setTiles = function (look, labels) {
    var map = this.map;
    this.tileLayers.forEach(function (l) { map.removeLayer(l); });
    this.tileLayers = [];
    if (this.online && !this.tilesFailed) {
      var s = this.sources;
      var sources = look === 'photo' ? [s.photo] : look === 'terrain' ? [s.road, s.terrain] : [s.road];
      var self = this;
      sources.forEach(function (src) {
        var layer = L.tileLayer(src.url, L.extend({maxZoom: 21, crossOrigin: false}, src.options));
        layer.on('tileload', function () { self.tileArrived = true; });
        layer.on('tileerror', function () { self.failures = (self.failures || 0) + 1; });
        // Once the view's tiles are settled, loaded or not: tiles already shown stay when the
        // network goes away, and where one is missing the offline map shows through.
        // (Leaflet still works on the layer after its 'load' event: decide after it returns.)
        layer.on('load', function () { setTimeout(function () { self.viewSettled(); }, 0); });
        layer.addTo(map);
        self.tileLayers.push(layer);
      });
    }
    // Over real tiles our own names are only wanted on photographs with labels.
    var tiles = this.tileLayers.length > 0;
    this.labels.setVisible(!tiles || labels);
  };

  BaseMap.prototype.viewSettled = function () {
    if (!this.tileArrived && this.failures > 0 && !this.tilesFailed) {
      this.tilesFailed = true;
      this.setTiles(this.look, this.wantLabels);
    }
  };

  BaseMap.prototype.usingTiles = function () { return this.tileLayers.length > 0; };

  // Place names drawn on one canvas over the map, larger places first, none overlapping.
  var LabelLayer = L.Layer.extend({
    onAdd: function (map) {
      this._map = map;
      this._canvas = L.DomUtil.create('canvas', 'zelmar-labels');
      map.getPane('zelmarLabels').appendChild(this._canvas);
      map.on('moveend zoomend resize', this._draw, this);
      map.on('zoomstart', this._hide, this);
      this._draw();
    },
    onRemove: function (map) {
      map.off('moveend zoomend resize', this._draw, this);
      map.off('zoomstart', this._hide, this);
      L.DomUtil.remove(this._canvas);
    },
    setColours: function (text, halo) { this._text = text; this._halo = halo; this._draw(); },
    setVisible: function (on) { this._visible = on; this._draw(); },
    _hide: function () { if (this._canvas) this._canvas.style.display = 'none'; },
    _draw: function () {
      var map = this._map, canvas = this._canvas;
      if (!map || !canvas) return;
      if (!this._visible) { canvas.style.display = 'none'; return; }
      var size = map.getSize();
      canvas.width = size.x;
      canvas.height = size.y;
      canvas.style.display = '';
      L.DomUtil.setPosition(canvas, map.containerPointToLayerPoint([0, 0]));
      var ctx = canvas.getContext('2d');
      ctx.clearRect(0, 0, size.x, size.y);
      var z = map.getZoom();
      var minPop = z <= 3 ? 5000000 : z <= 4 ? 2000000 : z <= 5 ? 700000 : z <= 6 ? 250000 :
                   z <= 7 ? 100000 : z <= 8 ? 40000 : 0;
      var b = map.getBounds();
      var west = b.getWest(), east = b.getEast();
      var shifts = [];
      for (var k = Math.floor((west + 180) / 360); k <= Math.floor((east + 180) / 360); k++) shifts.push(k * 360);
      ctx.font = '12px "Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", sans-serif';
      ctx.textBaseline = 'middle';
      ctx.lineJoin = 'round';
      var taken = [], drawn = 0;
      for (var si = 0; si < shifts.length; si++) {
        var shift = shifts[si];
        var list = Z.gazetteer.placesIn(b.getSouth(), west - shift, b.getNorth(), east - shift, minPop);
        for (var i = 0; i < list.length && drawn < 150; i++) {
          var p = list[i];
          var pt = map.latLngToContainerPoint([p.lat, p.lng + shift]);
          var w = ctx.measureText(p.name).width;
          var box = [pt.x - 3, pt.y - 8, pt.x + 8 + w, pt.y + 8];
          if (taken.some(function (t) { return box[0] < t[2] && box[2] > t[0] && box[1] < t[3] && box[3] > t[1]; })) continue;
          taken.push(box);
          drawn++;
          ctx.fillStyle = this._text;
          ctx.beginPath();
          ctx.arc(pt.x, pt.y, 2.5, 0, 2 * Math.PI);
          ctx.fill();
          ctx.strokeStyle = this._halo;
          ctx.lineWidth = 3;
          ctx.strokeText(p.name, pt.x + 6, pt.y);
          ctx.fillText(p.name, pt.x + 6, pt.y);
        }
      }
    }
  });

  Z.BaseMap = BaseMap;
})(window.Zelmar = window.Zelmar || {});
