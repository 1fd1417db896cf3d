// Geodesy for the map pages: the Web Mercator scale the page reports, distances on the WGS84
// ellipsoid, and point-in-polygon tests for the offline borders.
(function (Z) {
  'use strict';

  // Equator length of WGS84 in metres; Web Mercator tiles are 256 pixels at zoom 0.
  var kEquatorMetres = 40075016.686;
  var kA = 6378137.0;
  var kF = 1 / 298.257223563;
  var kB = kA * (1 - kF);
  var kMeanRadius = 6371008.8;

  function rad(d) { return d * Math.PI / 180; }

  // Ground metres that `pixels` screen pixels cover at latitude lat on a Web Mercator map of
  // the given zoom level.
  function mercatorMetres(lat, zoom, pixels) {
    return kEquatorMetres * Math.cos(rad(lat)) / Math.pow(2, zoom + 8) * pixels;
  }

  function haversine(lat1, lng1, lat2, lng2) {
    var dLat = rad(lat2 - lat1), dLng = rad(lng2 - lng1);
    var a = Math.sin(dLat / 2) * Math.sin(dLat / 2) +
            Math.cos(rad(lat1)) * Math.cos(rad(lat2)) * Math.sin(dLng / 2) * Math.sin(dLng / 2);
    return 2 * kMeanRadius * Math.asin(Math.min(1, Math.sqrt(a)));
  }

  // Vincenty's inverse formula on WGS84; falls back to the sphere for nearly antipodal points
  // where the iteration does not settle.
  function geodesic(lat1, lng1, lat2, lng2) {
    var L = rad(lng2 - lng1);
    var U1 = Math.atan((1 - kF) * Math.tan(rad(lat1)));
    var U2 = Math.atan((1 - kF) * Math.tan(rad(lat2)));
    var sinU1 = Math.sin(U1), cosU1 = Math.cos(U1), sinU2 = Math.sin(U2), cosU2 = Math.cos(U2);
    var lambda = L, lambdaP, iter = 100;
    var sinSigma, cosSigma, sigma, sinAlpha, cos2Alpha, cos2SigmaM, C;
    do {
      var sinLambda = Math.sin(lambda), cosLambda = Math.cos(lambda);
      sinSigma = Math.sqrt((cosU2 * sinLambda) * (cosU2 * sinLambda) +
                           (cosU1 * sinU2 - sinU1 * cosU2 * cosLambda) *
                           (cosU1 * sinU2 - sinU1 * cosU2 * cosLambda));
      if (sinSigma === 0) return 0;
      cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
      sigma = Math.atan2(sinSigma, cosSigma);
      sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
      cos2Alpha = 1 - sinAlpha * sinAlpha;
      cos2SigmaM = cos2Alpha !== 0 ? cosSigma - 2 * sinU1 * sinU2 / cos2Alpha : 0;
      C = kF / 16 * cos2Alpha * (4 + kF * (4 - 3 * cos2Alpha));
      lambdaP = lambda;
      lambda = L + (1 - C) * kF * sinAlpha *
               (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    } while (Math.abs(lambda - lambdaP) > 1e-12 && --iter > 0);
    if (iter === 0) return haversine(lat1, lng1, lat2, lng2);
    var uSq = cos2Alpha * (kA * kA - kB * kB) / (kB * kB);
    var A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    var B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    var deltaSigma = B * sinSigma * (cos2SigmaM + B / 4 *
        (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
         B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    return kB * A * (sigma - deltaSigma);
  }

  function wrapLng(lng) {
    var w = ((lng + 180) % 360 + 360) % 360 - 180;
    return w === -180 && lng > 0 ? 180 : w;
  }

  // Ray casting over one ring of [lng, lat] pairs.
  function inRing(lng, lat, ring) {
    var inside = false;
    for (var i = 0, j = ring.length - 1; i < ring.length; j = i++) {
      var xi = ring[i][0], yi = ring[i][1], xj = ring[j][0], yj = ring[j][1];
      if ((yi > lat) !== (yj > lat) && lng < (xj - xi) * (lat - yi) / (yj - yi) + xi) {
        inside = !inside;
      }
    }
    return inside;
  }

  // polygon: [outer ring, hole, ...]
  function inPolygon(lng, lat, polygon) {
    if (!inRing(lng, lat, polygon[0])) return false;
    for (var h = 1; h < polygon.length; h++) {
      if (inRing(lng, lat, polygon[h])) return false;
    }
    return true;
  }

  // Shortest decimal text of a coordinate, at most 7 decimals (about a centimetre).
  function coordText(v) {
    var t = Number(v.toFixed(7));
    return String(t === 0 ? 0 : t);
  }

  Z.geo = {
    mercatorMetres: mercatorMetres,
    geodesic: geodesic,
    haversine: haversine,
    wrapLng: wrapLng,
    inPolygon: inPolygon,
    coordText: coordText
  };
})(window.Zelmar = window.Zelmar || {});
