// The analyser program: its one window and the window's event loop.
#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <filesystem>
#include <iostream>

#include "window/Unit1.h"
#include "window/start_options.h"
#include "window/table_load.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("staircase"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STAIRCASE_VERSION));

    // The arguments are read before Qt's start-up, so that --help and
    // --version answer without a display.
    QStringList arguments;
    for (int k = 0; k < argc; ++k) arguments << QString::fromLocal8Bit(argv[k]);
    const staircase::TStartOptions options = staircase::ParseStartOptions(arguments);
    if (options.ExitStatus) {
        std::cout << options.Output << std::flush;
        std::cerr << options.Error;
        return *options.ExitStatus;
    }
    if (options.DataHome) {
        try {
            staircase::EnterDataHome();
        } catch (const std::exception& error) {
            std::cerr << "staircase: no data folder: " << error.what() << '\n';
            return 1;
        }
    }

    // Loading the table is most of the start-up; it runs beside Qt's own
    // start-up and the window's first showing. The window takes it over
    // when its first activation finds the data file in the same directory.
    auto earlyLoad = staircase::StartTableLoadIfPresent(std::filesystem::current_path());

    // Every coordinate of the window is a fixed pixel position, so nothing
    // is scaled to the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/staircase.png")));
    QApplication::setDesktopFileName(QStringLiteral("staircase"));

    staircase::TForm1 form;
    form.AdoptTableLoad(std::move(earlyLoad));
    if (options.Position) form.SetStartPosition(*options.Position);
    form.show();
    return QApplication::exec();
}
