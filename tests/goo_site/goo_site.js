#!/usr/bin/env node
// A local stand-in for the goo map site, for tests. Serves on 127.0.0.1 and prints the port
// it listens on as the first line of its output.
//
//   node goo_site.js [port]        (port 0 or none: a free port)
//
// Base address  http://127.0.0.1:<port>/        (GooBaseURL)
// Link address  http://127.0.0.1:<port>/link/   (GooLinkBaseURL)
// Point the program at it with ZELMAR_GooBaseURL and ZELMAR_GooLinkBaseURL.
//
//   /map/latlon/<lng><lat>/zoom/<z>/      the site's map page: <title>…の地図 - goo地図, an empty
//                                         now_url and the position list item
//                                         <li class="italian"><a href="/map/search/latlon/…/zoom/z/">
//   /link/map.php?MAP=<lng><lat>&ZM=<z>   redirects (302) to the map page above
//   /map.php?MAP=<lng><lat>&ZM=<z>        the older map page: now_url holds its own address,
//                                         <title>… - goo地図
//   /map/nowhere/                         a map page without any position line
//   /                                     the site's front page (no place in its title)
// Coordinates are the site's text: E139.45.42.2 (letter, degrees, minutes, seconds). Zoom
// runs from -4 to 12. On a map page a mouse drag moves the map and the wheel zooms; the page
// then rewrites its address, title and position line as the real site does.
'use strict';
const http = require('http');

const COORD = /^([EW])(\d{1,3})\.(\d{1,2})\.(\d{1,2}(?:\.\d{1,3})?)([NS])(\d{1,2})\.(\d{1,2})\.(\d{1,2}(?:\.\d{1,3})?)$/;
const ZOOM_MIN = -4;
const ZOOM_MAX = 12;

// Places the stand-in knows, by decimal-degree box; anything else is "全国".
const PLACES = [
  { name: '東京都千代田区', lat: [35.665, 35.705], lng: [139.735, 139.785] },
  { name: '東京都港区', lat: [35.625, 35.665], lng: [139.72, 139.77] },
  { name: '大阪府大阪市北区', lat: [34.69, 34.72], lng: [135.48, 135.52] },
  { name: '京都府京都市左京区', lat: [35.02, 35.12], lng: [135.76, 135.82] },
  { name: '北海道札幌市中央区', lat: [43.03, 43.07], lng: [141.30, 141.37] },
];

// Scale bar metres and pixels per goo zoom (-4 … 12): the map's metres per pixel.
const BAR_METRES = [10000e3, 4000e3, 2000e3, 1000e3, 400e3, 200e3, 60e3, 20e3, 10e3, 7e3, 5e3, 2e3,
  700, 300, 100, 70, 40];
const BAR_PIXELS = [126, 125, 136, 136, 136, 136, 128, 108, 121, 140, 136, 117, 145, 128, 93, 140,
  140];

function parsePosition(text) {
  const m = COORD.exec(text);
  if (!m) return null;
  const lng = (+m[2] + +m[3] / 60 + +m[4] / 3600) * (m[1] === 'W' ? -1 : 1);
  const lat = (+m[6] + +m[7] / 60 + +m[8] / 3600) * (m[5] === 'S' ? -1 : 1);
  if (Math.abs(lat) > 90 || Math.abs(lng) > 180) return null;
  return { lat, lng };
}

function parseZoom(text) {
  if (!/^-?\d+$/.test(text)) return null;
  const z = parseInt(text, 10);
  return z >= ZOOM_MIN && z <= ZOOM_MAX ? z : null;
}

function placeName(lat, lng) {
  const p = PLACES.find((q) => lat >= q.lat[0] && lat <= q.lat[1] && lng >= q.lng[0] && lng <= q.lng[1]);
  return p ? p.name : '全国';
}

// The site names an area as "<place>周辺"; places it does not know are "全国".
function areaText(name) {
  return name === '全国' ? name : name + '周辺';
}

function escapeHtml(s) {
  return String(s).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
}

// The in-page script: drag and wheel move the map and rewrite the position texts, with the
// same coordinate text and title rules as the server.
const PAGE_SCRIPT = `
(function () {
  var cfg = JSON.parse(document.getElementById('map-config').textContent);
  var places = cfg.places, metres = cfg.metres, pixels = cfg.pixels;
  var pos = { lat: cfg.lat, lng: cfg.lng }, zoom = cfg.zoom;
  function dms(v, pos, neg) {
    var letter = v < 0 ? neg : pos; v = Math.abs(v);
    var d = Math.floor(v), r = (v - d) * 60, m = Math.floor(r);
    var s = Math.round((r - m) * 60 * 1000) / 1000;
    return letter + d + '.' + m + '.' + s;
  }
  function place() {
    for (var i = 0; i < places.length; i++) {
      var q = places[i];
      if (pos.lat >= q.lat[0] && pos.lat <= q.lat[1] && pos.lng >= q.lng[0] && pos.lng <= q.lng[1]) return q.name;
    }
    return '全国';
  }
  function area() {
    var p = place();
    return p === '全国' ? p : p + '周辺';
  }
  function update() {
    var text = dms(pos.lng, 'E', 'W') + dms(pos.lat, 'N', 'S');
    var path = '/map/latlon/' + text + '/zoom/' + zoom + '/';
    if (cfg.oldSite) {
      path = '/map.php?MAP=' + text + '&ZM=' + zoom;
      document.getElementById('now_url').value = location.origin + path;
      document.title = area() + ' - goo地図';
    } else {
      document.title = area() + 'の地図 - goo地図';
      var a = document.getElementById('position-link');
      a.setAttribute('href', '/map/search/latlon/' + text + '/zoom/' + zoom + '/');
      a.textContent = area();
    }
    history.replaceState(null, '', path);
    document.getElementById('position').textContent = text + ' zoom ' + zoom;
  }
  var map = document.getElementById('map'), drag = null;
  map.addEventListener('mousedown', function (e) { if (e.button === 0) drag = { x: e.clientX, y: e.clientY }; });
  window.addEventListener('mouseup', function (e) {
    if (!drag) return;
    var dx = e.clientX - drag.x, dy = e.clientY - drag.y; drag = null;
    if (dx === 0 && dy === 0) return;
    var mpp = metres[zoom - cfg.zoomMin] / pixels[zoom - cfg.zoomMin];
    pos.lat = Math.max(-85, Math.min(85, pos.lat + dy * mpp / 111320));
    pos.lng = pos.lng - dx * mpp / (111320 * Math.cos(pos.lat * Math.PI / 180));
    pos.lng = ((pos.lng + 540) % 360) - 180;
    update();
  });
  map.addEventListener('wheel', function (e) {
    e.preventDefault();
    zoom = Math.max(cfg.zoomMin, Math.min(cfg.zoomMax, zoom + (e.deltaY < 0 ? 1 : -1)));
    update();
  }, { passive: false });
})();
`;

function mapPage(req, pos, zoom, text, oldSite, port) {
  const name = placeName(pos.lat, pos.lng);
  const config = { lat: pos.lat, lng: pos.lng, zoom, oldSite, places: PLACES, metres: BAR_METRES,
    pixels: BAR_PIXELS, zoomMin: ZOOM_MIN, zoomMax: ZOOM_MAX };
  const shown = `http://127.0.0.1:${port}${req.url}`;
  const title = `${areaText(name)}${oldSite ? ' - goo地図' : 'の地図 - goo地図'}`;
  const positionLine = oldSite ? ''
    : `<li class="italian"><a href="/map/search/latlon/${text}/zoom/${zoom}/" id="position-link">${escapeHtml(areaText(name))}</a></li>\n`;
  return `<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>${escapeHtml(title)}</title>
<style>
html, body { margin: 0; height: 100%; overflow: hidden; font-family: sans-serif; }
#header { height: 40px; background: #2a6; color: #fff; line-height: 40px; padding-left: 8px; }
#map { position: absolute; top: 40px; left: 0; right: 0; bottom: 0; cursor: grab;
  background: #eef3e6 repeating-linear-gradient(0deg, #cdd 0 1px, transparent 1px 64px),
              repeating-linear-gradient(90deg, #cdd 0 1px, transparent 1px 64px); }
#position { position: absolute; left: 8px; bottom: 8px; background: #fff; padding: 2px 6px; }
ul { list-style: none; margin: 0; padding: 0; position: absolute; top: 8px; right: 8px; }
</style>
</head>
<body>
<div id="header">goo地図</div>
<input type="hidden" id="now_url" value="${oldSite ? escapeHtml(shown) : ''}">
<div id="map">
<ul class="breadcrumb">
${positionLine}</ul>
<div id="position">${escapeHtml(text)} zoom ${zoom}</div>
</div>
<script type="application/json" id="map-config">${JSON.stringify(config).replace(/</g, '\\u003c')}</script>
<script>${PAGE_SCRIPT}</script>
</body>
</html>
`;
}

function simplePage(title, body) {
  return `<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>${escapeHtml(title)}</title>
</head>
<body>
<input type="hidden" id="now_url" value="">
${body}
</body>
</html>
`;
}

function send(res, status, body, headers = {}) {
  const data = Buffer.from(body, 'utf8');
  res.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Length': data.length,
    'Cache-Control': 'no-store', ...headers });
  res.end(data);
}

function handle(req, res, port) {
  if (req.method !== 'GET' && req.method !== 'HEAD') return send(res, 405, simplePage('405', 'method'));
  const url = new URL(req.url, `http://127.0.0.1:${port}`);
  const path = url.pathname;

  if (path === '/') return send(res, 200, simplePage('goo地図', '<div id="map">goo地図</div>'));
  if (path === '/map/nowhere/') return send(res, 200, simplePage('goo地図', '<div id="map">no position</div>'));

  let m = /^\/map\/latlon\/([^/]+)\/zoom\/([^/]+)\/$/.exec(path);
  if (m) {
    const pos = parsePosition(m[1]);
    const zoom = parseZoom(m[2]);
    if (!pos || zoom === null) return send(res, 404, simplePage('404', 'not found'));
    return send(res, 200, mapPage(req, pos, zoom, m[1], false, port));
  }

  if (path === '/link/map.php' || path === '/map.php') {
    // The query keeps its text as written: MAP=<lng><lat>&ZM=<z>[&W=1].
    const mapText = url.searchParams.get('MAP') || '';
    const zoom = parseZoom(url.searchParams.get('ZM') || '');
    const pos = parsePosition(mapText);
    if (!pos || zoom === null) return send(res, 404, simplePage('404', 'not found'));
    if (path === '/link/map.php') {
      const target = `http://127.0.0.1:${port}/map/latlon/${mapText}/zoom/${zoom}/`;
      return send(res, 302, simplePage('302', 'moved'), { Location: target });
    }
    return send(res, 200, mapPage(req, pos, zoom, mapText, true, port));
  }

  return send(res, 404, simplePage('404', 'not found'));
}

const requested = parseInt(process.argv[2] || '0', 10) || 0;
const server = http.createServer((req, res) => handle(req, res, server.address().port));
server.listen(requested, '127.0.0.1', () => {
  process.stdout.write(`${server.address().port}\n`);
});
for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => server.close(() => process.exit(0)));
