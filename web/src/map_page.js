// The map page contract: the functions the program calls and the hidden elements it reads.
// One script serves both flavours; the page's own start call says which one it is.
(function (Z) {
  'use strict';

  var kFlavours = {
    google: {
      mapId: 'map_canvas',
      types: {roadmap: ['road', false], satellite: ['photo', false], hybrid: ['photo', true],
              terrain: ['terrain', false]},
      defaultType: 'roadmap',
      zoomOffset: 0, minZoom: 0, maxZoom: 21, defaultZoom: 6,
      lowerCaseTypes: true
    },
    yahoo: {
      mapId: 'map',
      types: {'地図': ['road', false], '写真': ['photo', false], '航空写真': ['photo', true],
              '地下街': ['road', false]},
      defaultType: '地図',
      // The page's zoom level is one above the Web Mercator level it shows.
      zoomOffset: 1, minZoom: 1, maxZoom: 21, defaultZoom: 7,
      lowerCaseTypes: false
    }
  };
  var kZoomLabel = 'ZoomLevel:'; // 10 characters, then the zoom level
  var kCenterLabel = 'Center:';  // 7 characters, then latitude,longitude
  var kAddressLabel = '中心地: ';
  var kDefaultCenter = [35.681236, 139.767125];

  var flavour, map, base, mapType;
  var markers, centerMark;
  var routeLines, routeLineOf = {};
  var requestedCenter = null;
  var dragStartPos = null;
  var pointName = 'Point0';
  var points = {};
  var pendingTitle = '';

  function el(id) { return document.getElementById(id); }
  function setValue(id, text) { var e = el(id); if (e) e.value = text; }
  function setText(id, text) { var e = el(id); if (e) e.textContent = text; }

  function num(v) {
    var n = typeof v === 'number' ? v : Number(String(v).trim());
    return isFinite(n) ? n : NaN;
  }

  function pageZoom() { return map.getZoom() + flavour.zoomOffset; }

  // The centre as the program should see it: the position it asked for while the map still
  // shows it, so that a position sent and read back stays the same text.
  function reportedCenter() {
    var c = map.getCenter();
    if (requestedCenter) {
      var a = map.project(requestedCenter), b = map.project(c);
      if (Math.abs(requestedCenter.lat) <= 85.05 && a.distanceTo(b) < 1) {
        var lng = requestedCenter.lng;
        return L.latLng(requestedCenter.lat, Math.abs(lng) <= 180 ? lng : Z.geo.wrapLng(lng));
      }
      requestedCenter = null;
    }
    return L.latLng(c.lat, Z.geo.wrapLng(c.lng));
  }

  function scaleMetres() {
    // The Web Mercator scale at the centre shown, whatever the flavour's zoom numbering.
    var d = Z.geo.mercatorMetres(map.getCenter().lat, map.getZoom(), 100);
    return String(Math.round(d * 1000) / 1000);
  }

  // The projection as the program needs it to turn overlay pixels into positions itself: the
  // Web Mercator zoom and the world pixel (256 << zoom pixels around the world) at the map
  // element's top-left corner, as "zoom;x;y" with every digit a double holds.
  function updateView() {
    var origin = map.getPixelOrigin().subtract(L.DomUtil.getPosition(map.getPane('mapPane')));
    setValue('map_view', String(map.getZoom()) + ';' + String(origin.x) + ';' + String(origin.y));
  }

  function updateState() {
    var c = reportedCenter();
    setText('zoomlevel', kZoomLabel + pageZoom() + ';' + mapType + ' D = ' + scaleMetres());
    setText('center', kCenterLabel + Z.geo.coordText(c.lat) + ',' + Z.geo.coordText(c.lng));
    var where = Z.gazetteer.describe(c.lat, c.lng).text;
    setValue('address', where ? kAddressLabel + where : '');
  }

  function applyType() {
    var look = flavour.types[mapType];
    base.setLook(look[0], look[1]);
  }

  function textNode(tag, cls, text) {
    var e = document.createElement(tag);
    e.className = cls;
    e.textContent = text;
    return e;
  }

  // The labels placed so far, oldest first, so that one can be taken off by its text.
  var labels = [];

  function addLabel(latlng, text, cls) {
    var icon = L.divIcon({className: 'zelmar-label-icon', html: textNode('div', cls, text),
                          iconSize: null, iconAnchor: [0, 0]});
    var m = L.marker(latlng, {icon: icon, keyboard: false, interactive: false}).addTo(markers);
    labels.push({text: text, marker: m});
    return m;
  }

  function showAddressPopup(latlng) {
    var text = Z.gazetteer.describe(latlng.lat, latlng.lng).text || '住所不明';
    L.popup({autoPan: false}).setLatLng(latlng)
        .setContent(textNode('div', 'zelmar-address-popup', text)).openOn(map);
  }

  // ---- Functions of the contract ----

  var api = {};

  api.SetMapType = function (type) {
    var t = String(type);
    if (flavour.lowerCaseTypes) t = t.toLowerCase();
    if (!Object.prototype.hasOwnProperty.call(flavour.types, t)) return;
    mapType = t;
    applyType();
    updateState();
  };

  api.ChangeZoom = function (z) {
    var n = Math.round(num(z));
    if (isNaN(n)) return;
    n = Math.max(flavour.minZoom, Math.min(flavour.maxZoom, n));
    map.setZoom(n - flavour.zoomOffset, {animate: false});
    updateState();
  };

  api.PanTo = function (lat, lng) {
    var a = num(lat), b = num(lng);
    if (isNaN(a) || isNaN(b) || Math.abs(a) > 90) return;
    requestedCenter = L.latLng(a, b);
    map.setView(requestedCenter, map.getZoom(), {animate: false});
    updateState();
  };

  // While the overlay measures or draws, the page's own double-click zoom and keyboard stay
  // off, so the program's injected clicks and the user's typing cannot move the map.
  api.SetGettingLength = function (on) {
    var measuring = on === true || String(on).toLowerCase() === 'true';
    var container = map.getContainer();
    var hadFocus = document.activeElement === container;
    if (measuring && hadFocus) {
      // Let the keyboard handling see the focus go before it is switched off.
      container.blur();
    }
    ['doubleClickZoom', 'keyboard', 'boxZoom'].forEach(function (h) {
      if (measuring) map[h].disable(); else map[h].enable();
    });
    if (!measuring && hadFocus) {
      // The keyboard handling listens for keys only after it has seen the map take the focus.
      container.blur();
      container.focus();
    }
    document.body.setAttribute('data-measuring', measuring ? 'true' : 'false');
  };

  api.SetMarker = function (title) {
    var text = String(title);
    var at = map.getCenter();
    if (flavour === kFlavours.google) {
      var m = L.marker(at, {title: text, keyboard: false}).addTo(markers);
      m.bindTooltip(textNode('span', 'zelmar-marker-title', text),
                    {permanent: true, direction: 'top', offset: [0, -36]});
    } else {
      addLabel(at, text, 'zelmar-title-label');
    }
  };

  api.DeleteMarker = function () {
    markers.clearLayers();
    labels = [];
  };

  // A route mark taken back with the traced stretch it ended: the newest label of that text.
  api.RemoveRouteMark = function (text) {
    var t = String(text);
    for (var i = labels.length - 1; i >= 0; --i) {
      if (labels[i].text !== t) continue;
      markers.removeLayer(labels[i].marker);
      labels.splice(i, 1);
      return;
    }
  };

  // A route opened from a file: row n's line in the given colour, labelled with the row number.
  // The points come as JSON text ([[lat, lng], ...]); longitudes may pass ±180° so that a line
  // over the antimeridian runs the short way.
  api.ShowRouteLine = function (row, pointsJson, colour) {
    var n = Math.round(num(row));
    if (isNaN(n) || n < 1) return;
    var points;
    try { points = JSON.parse(String(pointsJson)); } catch (e) { return; }
    if (!Array.isArray(points)) return;
    var latlngs = [];
    points.forEach(function (p) {
      if (Array.isArray(p) && isFinite(num(p[0])) && isFinite(num(p[1])))
        latlngs.push([num(p[0]), num(p[1])]);
    });
    api.ClearRouteLine(n);
    if (latlngs.length < 2) return;
    var c = /^#[0-9a-fA-F]{6}$/.test(String(colour)) ? String(colour) : '#ff0000';
    var line = L.polyline(latlngs, {color: c, weight: 4, opacity: 1, interactive: false});
    var number = textNode('div', 'zelmar-route-number', String(n));
    number.style.borderColor = c;
    number.style.color = c;
    var label = L.marker(latlngs[0], {
      keyboard: false, interactive: false,
      icon: L.divIcon({className: 'zelmar-label-icon', html: number, iconSize: null,
                       iconAnchor: [0, 0]})
    });
    routeLineOf[n] = L.layerGroup([line, label]).addTo(routeLines);
  };

  // Row n's line removed; every line when n is 0.
  api.ClearRouteLine = function (row) {
    var n = Math.round(num(row));
    if (n === 0) {
      routeLines.clearLayers();
      routeLineOf = {};
      return;
    }
    if (routeLineOf[n]) {
      routeLines.removeLayer(routeLineOf[n]);
      delete routeLineOf[n];
    }
  };

  // The view that shows every opened line.
  api.FitRouteLines = function () {
    var bounds = L.latLngBounds([]);
    routeLines.eachLayer(function (g) {
      g.eachLayer(function (l) { if (l.getBounds) bounds.extend(l.getBounds()); });
    });
    if (!bounds.isValid()) return;
    requestedCenter = null;
    map.fitBounds(bounds, {animate: false, padding: [30, 30]});
    updateState();
  };

  api.DoGeocoder = function (address, n) {
    var i = Math.round(num(n));
    if (isNaN(i) || i < 0) i = 0;
    var found = Z.gazetteer.search(String(address));
    if (i >= found.length) return;
    requestedCenter = null;
    map.setView([found[i].lat, found[i].lng], map.getZoom(), {animate: false});
    updateState();
  };

  api.SetPointName = function (name) {
    pointName = String(name);
    if (pointName === 'Point0') {
      points = {};
      setValue('distance', '');
    }
  };

  api.GetPointLatLng = function (x, y) {
    var px = num(x), py = num(y);
    setValue('point_lat', '');
    setValue('point_lng', '');
    if (isNaN(px) || isNaN(py)) return;
    var ll = map.containerPointToLatLng([px, py]);
    var lng = Z.geo.wrapLng(ll.lng);
    setValue('point_lat', Z.geo.coordText(ll.lat));
    setValue('point_lng', Z.geo.coordText(lng));
    points[pointName] = {lat: ll.lat, lng: ll.lng};
    if (points.Point0 && points.Point1) {
      var d = Z.geo.geodesic(points.Point0.lat, points.Point0.lng, points.Point1.lat, points.Point1.lng);
      setValue('distance', String(Math.round(d * 1000) / 1000));
    }
  };

  api.GetAddressFromLatLng = function (lat, lng) {
    setValue('LLaddress', '');
    var a = num(lat), b = num(lng);
    if (isNaN(a) || isNaN(b)) return;
    setValue('LLaddress', Z.gazetteer.describe(a, b).text);
  };

  api.ClearDragDistance = function () {
    setValue('drag_distance_x', '0');
    setValue('drag_distance_y', '0');
  };

  // Google flavour: the route's start, via and end marks at map-element pixels.
  var googleOnly = {
    SetStart_EndMarker: function (text, x, y) {
      var px = num(x), py = num(y);
      if (isNaN(px) || isNaN(py)) return;
      addLabel(map.containerPointToLatLng([px, py]), String(text), 'zelmar-route-mark');
    }
  };

  // Yahoo flavour: titled labels placed by the next click, the address at a pixel, and the
  // page's own centre mark.
  var yahooOnly = {
    SetTitle: function (text) { pendingTitle = String(text); },
    ShowAddress: function (x, y) {
      var px = num(x), py = num(y);
      if (pendingTitle === 'GetAddress') pendingTitle = '';
      if (isNaN(px) || isNaN(py)) return;
      showAddressPopup(map.containerPointToLatLng([px, py]));
    },
    AddCenterMark: function () { centerMark.style.display = ''; },
    RemoveCenterMark: function () { centerMark.style.display = 'none'; }
  };

  function trackDrags() {
    var panePos = function () { return L.DomUtil.getPosition(map.getPane('mapPane')); };
    map.on('dragstart', function () { dragStartPos = panePos(); });
    map.on('dragend', function () {
      if (!dragStartPos) return;
      var now = panePos();
      // How far the map content moved: positive to the right and downwards.
      setValue('drag_distance_x', String(Math.round(now.x - dragStartPos.x)));
      setValue('drag_distance_y', String(Math.round(now.y - dragStartPos.y)));
      dragStartPos = null;
    });
  }

  // ---- Ready and settled, for the program's waits ----
  // map_state is empty until the page takes calls, then "moving" from any call or move until
  // the map has stopped (no animation, no pending wheel zoom or resize, no button held on it)
  // and a frame painted after the last change has been painted, then "settled". Only a view
  // that is not on the screen, which paints no frames, settles without one.
  var pointerHeld = false, wheelPending = false, wheelTimer = 0, settlePending = false;
  var resizeDue = false, moveendDue = false, changes = 0;

  function stillMoving() {
    return pointerHeld || wheelPending || moveendDue || (resizeDue && !document.hidden) ||
           !!map._animatingZoom || !!map._flyToFrame ||
           !!(map._panAnim && map._panAnim._inProgress);
  }

  function scheduleSettle() {
    if (settlePending) return;
    settlePending = true;
    var finished = false, timer = 0;
    var finish = function (changesPainted) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      settlePending = false;
      // A change made after the frame's callback is not in that frame: wait for the next one.
      if (changesPainted !== changes) scheduleSettle();
      else if (!stillMoving()) setValue('map_state', 'settled');
      else if (!pointerHeld) scheduleSettle(); // the release schedules the next look
    };
    // A task queued from the frame's callback runs once that frame's painting is done; the
    // changes made before the callback are the ones it shows.
    requestAnimationFrame(function () {
      var painted = changes;
      setTimeout(function () { finish(painted); }, 0);
    });
    // A view that is not on the screen draws no frames; one on the screen always does, however
    // long its frame takes.
    var offScreen = function () {
      if (document.visibilityState === 'visible') timer = setTimeout(offScreen, 100);
      else finish(changes);
    };
    timer = setTimeout(offScreen, 100);
  }

  function unsettle() {
    ++changes;
    setValue('map_state', 'moving');
    scheduleSettle();
  }

  function trackSettling() {
    var box = map.getContainer();
    box.addEventListener('pointerdown', function () { pointerHeld = true; unsettle(); }, true);
    var release = function () {
      if (!pointerHeld) return;
      pointerHeld = false;
      unsettle();
    };
    window.addEventListener('pointerup', release, true);
    window.addEventListener('pointercancel', release, true);
    box.addEventListener('wheel', function () {
      // Leaflet gathers wheel turns for a moment before it zooms.
      wheelPending = true;
      clearTimeout(wheelTimer);
      wheelTimer = setTimeout(function () { wheelPending = false; unsettle(); },
                              (map.options.wheelDebounceTime || 40) + 20);
      unsettle();
    }, true);
    // A resized window reaches the map at its next frame, and Leaflet's moveend after a resize
    // comes 200 ms after that: the map has not stopped until both have happened.
    window.addEventListener('resize', function () { resizeDue = true; unsettle(); });
    var invalidateSize = map.invalidateSize;
    map.invalidateSize = function (options) {
      resizeDue = false;
      var before = map._sizeTimer;
      var result = invalidateSize.apply(map, arguments);
      if (map._sizeTimer !== before) moveendDue = true;
      return result;
    };
    map.on('moveend', function () { moveendDue = false; });
    map.on('movestart zoomstart move zoom moveend zoomend viewreset resize', unsettle);
  }

  function start(name) {
    flavour = kFlavours[name];
    var params = new URLSearchParams(location.search);
    var offline = /^(1|true|yes)$/i.test(params.get('offline') || '');
    var container = el(flavour.mapId);
    var zoom = Math.round(num(params.get('zoom') || flavour.defaultZoom));
    if (isNaN(zoom)) zoom = flavour.defaultZoom;
    zoom = Math.max(flavour.minZoom, Math.min(flavour.maxZoom, zoom));
    var lat = num(params.get('lat') || kDefaultCenter[0]);
    var lng = num(params.get('lng') || kDefaultCenter[1]);
    if (isNaN(lat) || isNaN(lng)) { lat = kDefaultCenter[0]; lng = kDefaultCenter[1]; }

    map = L.map(container, {
      minZoom: flavour.minZoom - flavour.zoomOffset,
      maxZoom: flavour.maxZoom - flavour.zoomOffset,
      zoomSnap: 1, zoomDelta: 1, inertia: false, worldCopyJump: false,
      zoomControl: false, attributionControl: true
    });
    // The zoom buttons stay clear of the program's mode banner (top left on this page, top right
    // on the Yahoo! one); on this page they lie under the program's square cover at the bottom
    // right, which keeps them from the mouse while the overlay measures or draws.
    var zoomControl = L.control.zoom({
      position: flavour === kFlavours.google ? 'bottomright' : 'topleft'
    }).addTo(map);
    if (flavour === kFlavours.google)
      L.DomUtil.addClass(zoomControl.getContainer(), 'zelmar-zoom-under-cover');
    L.control.scale({imperial: false, position: 'bottomleft'}).addTo(map);
    map.setView([lat, lng], zoom - flavour.zoomOffset, {animate: false});

    Z.gazetteer.loadPlaces(window.ZelmarPlaceData);
    Z.gazetteer.loadCountries(topojson.feature(window.ZelmarWorld,
                                               window.ZelmarWorld.objects.countries).features,
                              window.ZelmarPlaceData.countries);
    base = new Z.BaseMap(map, window.ZelmarWorld, !offline);
    markers = L.layerGroup().addTo(map);
    routeLines = L.layerGroup().addTo(map);

    var type = params.get('type');
    mapType = type && Object.prototype.hasOwnProperty.call(flavour.types, type) ? type : flavour.defaultType;
    applyType();

    var functions = L.extend({}, api, flavour === kFlavours.google ? googleOnly : yahooOnly);
    Object.keys(functions).forEach(function (f) {
      // A call is applied once the map has settled after it.
      window[f] = function () {
        unsettle();
        return functions[f].apply(null, arguments);
      };
    });

    centerMark = el('center_mark');
    if (flavour === kFlavours.yahoo) {
      centerMark.style.display = '';
      map.on('click', function (e) {
        if (pendingTitle && pendingTitle !== 'GetAddress') {
          addLabel(e.latlng, pendingTitle, 'zelmar-title-label');
          pendingTitle = '';
        }
      });
    } else {
      map.on('contextmenu', function (e) { showAddressPopup(e.latlng); });
    }
    trackDrags();
    api.ClearDragDistance();
    map.on('moveend zoomend', updateState);
    map.on('move zoom viewreset resize moveend zoomend', updateView);
    updateState();
    updateView();
    trackSettling();
    unsettle();
    document.body.setAttribute('data-ready', offline ? 'offline' : 'online');
  }

  Z.startMapPage = start;
})(window.Zelmar = window.Zelmar || {});
