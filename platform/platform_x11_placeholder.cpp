// Keeps the X11 stand-in library non-empty until its modules land.
