# Handlers of the main window and overlay that belong here (compiled into the forms library).
set(form_sources
  canvas_bitmaps.cpp
  memo_connection_points.cpp
)
