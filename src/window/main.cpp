// The analyser program: its one window and the window's event loop.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>

#include <filesystem>
#include <iostream>

#include "window/Unit1.h"
#include "window/interface_language.h"
#include "window/start_options.h"
#include "window/table_load.h"
#include "window/unix_signal_stop.h"
#include "window/window_settings.h"

namespace {

constexpr const char* NoDisplay =
    "staircase: no display to show the window on (DISPLAY and WAYLAND_DISPLAY do not name a "
    "reachable one); start it in a desktop session, or without a screen as: xvfb-run staircase\n";

// Qt ends a program whose display cannot be reached with an abort. Unless
// the user chose a platform, Qt is given its usual ones and, last, one
// without a screen, which then only means there was no display.
bool OfferPlatformWithoutScreen() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
    const QByteArray platforms = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen"
                                                                                : "wayland;xcb;offscreen";
    qputenv("QT_QPA_PLATFORM", platforms);
    return true;
}

// Qt's messages while it looks for a display, held back: when none is found
// they would only say the same as the program's one line.
QStringList heldMessages;
QtMessageHandler previousHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) previousHandler(type, context, message);
    heldMessages << qFormatLogMessage(type, context, message);
}

// An error before the window exists: on standard error, and, when a display
// is there, in a message box too, for a user who started the program from
// the desktop and sees no terminal. Returns `status`.
int ReportStartFailure(int& argc, char** argv, const std::string& text, int status) {
    std::cerr << text;
    const bool fallbackOffered = OfferPlatformWithoutScreen();
    if (fallbackOffered && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return status;
    previousHandler = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return status;
    QMessageBox::critical(nullptr, QStringLiteral("staircase"), QString::fromLocal8Bit(text.c_str()).trimmed());
    return status;
}

}  // namespace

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
        if (*options.ExitStatus != 0) return ReportStartFailure(argc, argv, options.Error, *options.ExitStatus);
        std::cerr << options.Error;
        return *options.ExitStatus;
    }
    const bool fallbackOffered = OfferPlatformWithoutScreen();
    if (fallbackOffered && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::cerr << NoDisplay;
        return 1;
    }
    if (options.DataHome) {
        try {
            staircase::EnterDataHome();
        } catch (const std::exception& error) {
            return ReportStartFailure(argc, argv, std::string("staircase: no data folder: ") + error.what() + '\n', 1);
        }
    }

    // Loading the table is most of the start-up; it runs beside Qt's own
    // start-up and the window's first showing. The window takes it over
    // when its first activation finds the data file in the same directory.
    // A working folder that is gone gives no early load; the window says so
    // itself once it is shown.
    std::error_code noFolder;
    const std::filesystem::path folder = std::filesystem::current_path(noFolder);
    auto earlyLoad = noFolder ? nullptr : staircase::StartTableLoadIfPresent(folder);

    previousHandler = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    if (fallbackOffered && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::cerr << NoDisplay;
        return 1;
    }
    for (const QString& message : heldMessages) std::cerr << message.toLocal8Bit().constData() << '\n';
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/staircase.png")));
    QApplication::setDesktopFileName(QStringLiteral("staircase"));
    // The language asked for on the command line, else the one chosen in
    // the menu once, else the system's.
    staircase::InstallInterfaceLanguage(
        options.Language.value_or(staircase::LoadWindowSettings().Language.value_or(staircase::SystemLanguage())));

    staircase::TForm1 form;
    // A kill, a logout or Ctrl-C closes the window as its user would.
    const staircase::TUnixSignalStop signalStop(form);
    form.AdoptTableLoad(std::move(earlyLoad));
    if (options.Position) form.SetStartPosition(*options.Position);
    if (options.File) form.SetStartFile(*options.File);
    form.PlaceWindow();
    form.show();
    return QApplication::exec();
}
