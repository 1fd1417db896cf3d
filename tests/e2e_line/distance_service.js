#!/usr/bin/env node
// A loopback stand-in for the distance web service, for tests. Prints the port it listens on as
// the first line of its output and appends every request target to the log file.
//
//   node distance_service.js <log file> [distance in km]
//
// /OpenLocalPlatform/V1/distance?coordinates=<lng>,<lat>+<lng>,<lat>&appid=<id>
//     200, an XML answer with the distance (12.5 unless given)
// anything else: 404
'use strict';
const http = require('http');
const fs = require('fs');

const log = process.argv[2];
const km = process.argv[3] || '12.5';
if (!log) {
  console.error('usage: distance_service.js <log file> [km]');
  process.exit(2);
}

const server = http.createServer((req, res) => {
  fs.appendFileSync(log, req.url + '\n');
  if (!req.url.startsWith('/OpenLocalPlatform/V1/distance?')) {
    res.writeHead(404, {'Content-Type': 'text/plain'});
    res.end('not here');
    return;
  }
  const body = '<?xml version="1.0" encoding="UTF-8"?>\r\n' +
      '<YDF xmlns="http://olp.yahooapis.jp/ydf/1.0" totalResultsReturned="1">\r\n' +
      '<ResultInfo><Count>1</Count><Total>1</Total></ResultInfo>\r\n' +
      '<Feature>\r\n<Geometry><Type>linestring</Type></Geometry>\r\n' +
      '<Distance>' + km + '</Distance>\r\n</Feature>\r\n</YDF>\r\n';
  res.writeHead(200, {'Content-Type': 'application/xml; charset=utf-8'});
  res.end(body);
});
server.listen(0, '127.0.0.1', () => {
  console.log(server.address().port);
});
