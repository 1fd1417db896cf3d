#pragma once
// The program's own browser profile: a persistent HTTP cache for map tiles in the user's cache
// folder, bounded in size, a User-Agent that names the program, and the tile settings handed to
// our map pages as data.
#include "platform/app_settings.h"

#include <QString>

class QObject;
class QWebEngineProfile;

namespace zelmar::mapview {

// $XDG_CACHE_HOME/zelmar, else ~/.cache/zelmar.
QString tileCacheFolder();

// The engine's User-Agent with the program and its version added, so tile servers can tell who
// asks while pages still recognise the engine.
QString programUserAgent(const QString& engineUserAgent);

// The script that gives our pages their tile settings as window.ZelmarTileSources, a JSON
// literal (the values are never pasted into script text); any other page gets nothing.
QString tileSourcesScript(const platform::AppSettings& settings);

// A new persistent profile named "zelmar" configured from settings, owned by parent.
QWebEngineProfile* createProgramProfile(const platform::AppSettings& settings, QObject* parent);

} // namespace zelmar::mapview
