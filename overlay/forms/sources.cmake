# Handlers this subsystem adds to the main window and the overlay (compiled into the forms library).
set(form_sources
  canvas2_form_bitmaps.cpp
  canvas2_form_memo.cpp
  canvas2_form_copy_selection.cpp
  main_form_memo_settings.cpp
  selection_frame.cpp
  canvas2_form_memo_state.cpp
  main_form_memo_state.cpp
  canvas2_form_text_memo.cpp
  main_form_text_memo.cpp
  set_font_form.cpp
)
