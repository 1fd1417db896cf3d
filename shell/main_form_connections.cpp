// Operations whose full behaviour belongs to the favourites. What is here is the least that lets
// the window stay coherent; that subject replaces these bodies with its own.
#include "mapview/map_browser.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Xlib last: its macros clash with Qt names.
#include "platform/synthetic_input.h"

namespace zelmar::shell {

void TZelmar_MainForm::MenuOkiniiriItemClick(int /*index*/) {}

} // namespace zelmar::shell
