// KOLVWARE: records water samples tested with KOLV tester vials and interprets their reactions.

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>

#include "app/dialog_folders.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "app/termination_signals.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes Qt's own options out of argv first
    // Only the name: a display name would be appended to every dialog's title, which must read
    // exactly as given. The main window puts the program's name into its own title.
    QApplication::setApplicationName(QStringLiteral("kolvware"));

    CLI::App cli{"KOLVWARE: water sample testing with KOLV tester vials."};
    std::string file;
    cli.add_option("file", file, "Data file (.kv5) to open at start-up");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);

    QtPrompts prompts;
    MainWindow window(prompts, dataFolder);
    prompts.setParent(&window);
    prompts.setFolders(&window.dialogFolders());
    // Told to end (the session ends, kill, Ctrl+C): nothing unsaved is lost and no lock stays.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window, &MainWindow::endSession);
    window.show();
    // The file is named by its absolute path, as the Open dialog names it, so the reports'
    // "Filename:" line does not depend on the folder the program was started from.
    if (!file.empty()) {
        // Kept in the file system's bytes: a name need not be valid UTF-8.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        window.controller().openLocalPath(ec ? file : absolute.lexically_normal().string());
    }
    return app.exec();
}
