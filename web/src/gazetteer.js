// The offline gazetteer: finds places by name and names the place at a position, from the
// embedded GeoNames place list and the Natural Earth country borders.
(function (Z) {
  'use strict';

  var kJapan = '392';
  var kAntarctica = '010';
  var kJapanNearestKm = 25;   // a Japanese municipal seat this close names the position
  var kAbroadNearestKm = 30;  // a place abroad this close is added after the country
  var kCoastKm = 10;          // off the drawn coast, a place this close still names it

  var places = [];        // {name, en, lat, lng, cc, pop, pref, address, key, keyEn}
  var grid = {};          // "floor(lat):floor(lng)" -> [place]
  var countryShapes = []; // {id, cc, name, bbox, polygons}
  var countryByCode = {}; // alpha-2 -> Japanese name

  function normalise(text) {
    return String(text).normalize('NFKC').toLowerCase().replace(/[\s\u3000]+/g, '');
  }

  function plain(text) {
    return normalise(String(text).normalize('NFD').replace(/[\u0300-\u036f]/g, ''));
  }

  // The prefecture and municipality as an address, without repeating the prefecture.
  function japaneseAddress(pref, name) {
    if (!pref || name.indexOf(pref) === 0) return name;
    if (pref.slice(0, -1) === name) return pref;
    return pref + name;
  }

  function cellKey(lat, lng) { return Math.floor(lat) + ':' + Math.floor(lng); }

  function loadPlaces(data) {
    var countries = data.countries || {};
    Object.keys(countries).forEach(function (num) {
      countryByCode[countries[num][0]] = countries[num][1];
    });
    data.places.split('\n').forEach(function (line) {
      var f = line.split('\t');
      if (f.length < 7) return;
      var p = {name: f[0], en: f[1], lat: Number(f[2]), lng: Number(f[3]), cc: f[4],
               pop: Number(f[5]), pref: f[6]};
      p.address = p.cc === 'JP' ? japaneseAddress(p.pref, p.name) : p.name;
      p.key = normalise(p.address);
      p.keyName = normalise(p.name);
      p.keyEn = plain(p.en);
      places.push(p);
      var k = cellKey(p.lat, p.lng);
      (grid[k] || (grid[k] = [])).push(p);
    });
  }

  function ringBox(ring, box) {
    for (var i = 0; i < ring.length; i++) {
      var x = ring[i][0], y = ring[i][1];
      if (x < box[0]) box[0] = x;
      if (y < box[1]) box[1] = y;
      if (x > box[2]) box[2] = x;
      if (y > box[3]) box[3] = y;
    }
  }

  // Shapes that cross the date line jump from +180 to -180; unwrapped they run on past it.
  function unwrapRing(ring) {
    var shift = 0, prev = null;
    return ring.map(function (pt) {
      var lng = pt[0];
      if (prev !== null) {
        if (lng + shift - prev > 180) shift -= 360;
        else if (lng + shift - prev < -180) shift += 360;
      }
      prev = lng + shift;
      return [prev, pt[1]];
    });
  }

  function loadCountries(features, table) {
    features.forEach(function (f) {
      var g = f.geometry;
      if (!g) return;
      var polygons = g.type === 'Polygon' ? [g.coordinates] :
                     g.type === 'MultiPolygon' ? g.coordinates : [];
      var shapes = polygons.map(function (poly) {
        poly = poly.map(unwrapRing);
        var box = [Infinity, Infinity, -Infinity, -Infinity];
        ringBox(poly[0], box);
        return {box: box, poly: poly};
      });
      var entry = table[f.id];
      countryShapes.push({id: f.id, cc: entry ? entry[0] : '',
                          name: entry ? entry[1] : (f.properties && f.properties.name) || '',
                          shapes: shapes});
    });
  }

  function countryAt(lat, lng) {
    for (var i = 0; i < countryShapes.length; i++) {
      var c = countryShapes[i];
      for (var j = 0; j < c.shapes.length; j++) {
        var s = c.shapes[j];
        if (lat < s.box[1] || lat > s.box[3]) continue;
        for (var k = -360; k <= 360; k += 360) {
          var x = lng + k;
          if (x >= s.box[0] && x <= s.box[2] && Z.geo.inPolygon(x, lat, s.poly)) return c;
        }
      }
    }
    return null;
  }

  // The closest place within maxKm for which accept(place) holds, or null.
  function nearest(lat, lng, maxKm, accept) {
    var best = null, bestD = maxKm * 1000;
    var rows = Math.ceil(maxKm / 111) + 1;
    var cols = Math.min(180, Math.ceil(maxKm / (111 * Math.max(0.05, Math.cos(lat * Math.PI / 180)))) + 1);
    var la = Math.floor(lat), lo = Math.floor(lng);
    for (var dy = -rows; dy <= rows; dy++) {
      for (var dx = -cols; dx <= cols; dx++) {
        var col = ((lo + dx + 180) % 360 + 360) % 360 - 180;
        var cell = grid[(la + dy) + ':' + col];
        if (!cell) continue;
        for (var i = 0; i < cell.length; i++) {
          var p = cell[i];
          if (accept && !accept(p)) continue;
          var d = Z.geo.haversine(lat, lng, p.lat, p.lng);
          if (d < bestD) { bestD = d; best = p; }
        }
      }
    }
    return best;
  }

  // What the map service would call the position: {text, regionOnly}. Inside Japan the
  // municipality ("東京都中央区"), "日本" when no municipality is near; elsewhere the country in
  // Japanese, followed by a nearby place; "南極大陸" on the Antarctic; empty text at sea.
  function describe(lat, lng) {
    lng = Z.geo.wrapLng(lng);
    var country = countryAt(lat, lng);
    if ((country && country.id === kAntarctica) || (!country && lat < -60)) {
      return {text: '南極大陸', regionOnly: true};
    }
    var isJapan = function (p) { return p.cc === 'JP'; };
    if (!country) {
      // Off the drawn coast (the borders are simplified): a place close by still counts.
      var near = nearest(lat, lng, kCoastKm, null);
      if (!near) return {text: '', regionOnly: false};
      if (near.cc === 'JP') return {text: near.address, regionOnly: false};
      return {text: (countryByCode[near.cc] || near.cc) + ' ' + near.name, regionOnly: false};
    }
    if (country.id === kJapan) {
      var jp = nearest(lat, lng, kJapanNearestKm, isJapan);
      return jp ? {text: jp.address, regionOnly: false} : {text: '日本', regionOnly: true};
    }
    var same = function (p) { return p.cc === country.cc; };
    var city = country.cc ? nearest(lat, lng, kAbroadNearestKm, same) : null;
    return {text: city ? country.name + ' ' + city.name : country.name, regionOnly: !city};
  }

  // Places matching the query, best first: the name or address equal to it, then names that
  // contain it, then places whose address the query starts with ("東京都千代田区丸の内" finds
  // 東京都千代田区); larger places first within each group. Countries match by their Japanese
  // name and give their largest place. "lat,lng" gives that position.
  function search(query) {
    var q = normalise(query), qp = plain(query);
    if (!q) return [];
    var m = /^(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)$/.exec(q);
    if (m && Math.abs(Number(m[1])) <= 90 && Math.abs(Number(m[2])) <= 180) {
      return [{lat: Number(m[1]), lng: Number(m[2]), address: query}];
    }
    var exact = [], contains = [], prefix = [];
    var countryHits = {};
    Object.keys(countryByCode).forEach(function (cc) {
      var name = normalise(countryByCode[cc]);
      if (name === q || (q.length >= 2 && name.indexOf(q) >= 0)) countryHits[cc] = true;
    });
    for (var i = 0; i < places.length; i++) {
      var p = places[i];
      if (countryHits[p.cc]) {
        exact.push(p);
        delete countryHits[p.cc]; // the country's largest place stands for it
        continue;
      }
      if (p.key === q || p.keyName === q || p.keyEn === qp) {
        exact.push(p);
      } else if (p.key.indexOf(q) >= 0 || (qp.length >= 3 && p.keyEn.indexOf(qp) >= 0)) {
        contains.push(p);
      } else if (p.keyName.length >= 2 && (q.indexOf(p.key) === 0 || q.indexOf(p.keyName) === 0)) {
        prefix.push(p);
      }
    }
    prefix.sort(function (a, b) { return b.key.length - a.key.length || b.pop - a.pop; });
    return exact.concat(contains, prefix);
  }

  // Places worth a label in the given box, larger first.
  function placesIn(south, west, north, east, minPopulation) {
    var out = [];
    for (var i = 0; i < places.length; i++) {
      var p = places[i];
      if (p.pop < minPopulation && !(p.cc === 'JP' && minPopulation <= 50000)) continue;
      if (p.lat >= south && p.lat <= north && p.lng >= west && p.lng <= east) out.push(p);
    }
    return out;
  }

  Z.gazetteer = {
    loadPlaces: loadPlaces,
    loadCountries: loadCountries,
    describe: describe,
    search: search,
    placesIn: placesIn,
    countryAt: countryAt
  };
})(window.Zelmar = window.Zelmar || {});
