// pelvane: writes the browser emulation value for the main program and reports the outcome.
#include "emulation/tform1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zelmar::emulation::TForm1 form;
    form.show();
    return app.exec();
}
