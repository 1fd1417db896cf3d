# Handlers of the main window and overlay that belong here (compiled into the forms library).
set(form_sources
  main_form_route_rows.cpp
  main_form_state_dump.cpp
)
