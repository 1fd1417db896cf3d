# Handlers of the main window and overlay that belong here (compiled into the forms library).
set(form_sources
  main_form_navigate.cpp
  main_form_point_click.cpp
  main_form_goo.cpp
  main_form_center_address.cpp
)
# The window-free provider, goo and centre address rules those handlers are glue for.
target_link_libraries(zshell_forms PUBLIC zmapview_nav)
