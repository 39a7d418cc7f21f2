// The analyser program: its one window and the window's event loop.
#include <QApplication>
#include <QIcon>

#include <filesystem>

#include "window/Unit1.h"
#include "window/table_load.h"

int main(int argc, char* argv[]) {
    // Loading the table is most of the start-up; it runs beside Qt's own
    // start-up and the window's first showing. The window takes it over
    // when its first activation finds the data file in the same directory.
    auto earlyLoad = staircase::StartTableLoadIfPresent(std::filesystem::current_path());

    // Every coordinate of the window is a pixel at the design density, so
    // nothing is scaled to the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("staircase"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/staircase.png")));
    QApplication::setDesktopFileName(QStringLiteral("staircase"));

    staircase::TForm1 form;
    form.AdoptTableLoad(std::move(earlyLoad));
    form.show();
    return QApplication::exec();
}
