// The analyser program: its one window and the window's event loop.
#include <QApplication>
#include <QIcon>

#include "window/Unit1.h"

int main(int argc, char* argv[]) {
    // Every coordinate of the window is a pixel at the design density, so
    // nothing is scaled to the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("staircase"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/staircase.png")));
    QApplication::setDesktopFileName(QStringLiteral("staircase"));

    staircase::TForm1 form;
    form.show();
    return QApplication::exec();
}
