// The player: plays the project appended to this program, or else the project file named on
// the command line.

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/JigsawApplication.h"
#include "app/QtShellDialogs.h"
#include "app/Translations.h"
#include "app/frmMain.h"
#include "sound/AudioOutput.h"

namespace {

using jigsaw::TCommandLine;

// Help and version go to stdout, a mistake to stderr; each ends the program.
std::optional<int> Answer(const TCommandLine& line) {
    switch (line.Action) {
        case TCommandLine::TAction::caHelp:
            std::cout << jigsaw::TranslateMessage(jigsaw::UsageText()).toStdString() << "\n"
                      << QCoreApplication::translate("Player",
                                                     "Keys while playing (unless the project's "
                                                     "own menus give a key to an item):")
                             .toStdString()
                      << "\n"
                      << jigsaw::KeysText();
            return 0;
        case TCommandLine::TAction::caVersion:
            std::cout << jigsaw::VersionText();
            return 0;
        case TCommandLine::TAction::caError:
            std::cerr << "jigsaw: " << jigsaw::TranslateMessage(line.Error).toStdString() << "\n"
                      << QCoreApplication::translate("Player",
                                                     "Try 'jigsaw --help' for more information.")
                             .toStdString()
                      << "\n";
            return 2;
        case TCommandLine::TAction::caPlay:
            break;
    }
    return std::nullopt;
}

// With nothing to play the player ends without a word, as a launcher expects; someone who typed
// the command is told why.
int NothingToPlay(int& argc, char** argv) {
    if (!isatty(STDERR_FILENO)) return 0;
    // Told before the toolkit starts, in the user's language, for which an application object
    // without windows is made when there is none yet.
    std::optional<QCoreApplication> core;
    if (QCoreApplication::instance() == nullptr) {
        core.emplace(argc, argv);
        jigsaw::InstallTranslations(*core);
    }
    std::cerr << jigsaw::TranslateMessage(jigsaw::NothingToPlayText()).toStdString();
    return 0;
}

std::string ProgramFile() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace jigsaw;
    TuneAllocator();
    // A file-size limit makes a save fail with a message and the old file kept; the signal's
    // default would end the game mid-write instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Help, the version, a mistake and a start with nothing to play are answered before the
    // toolkit starts, since it cannot start without a display. The toolkit's own options are
    // set apart first; they are the toolkit's to judge.
    const TCommandLine early =
        ParseCommandLine(WithoutToolkitOptions(std::vector<std::string>(argv + 1, argv + argc)));
    if (early.Action != TCommandLine::TAction::caPlay) {
        // The answer is in the user's language; the translators need an application object,
        // and one without windows needs no display.
        QCoreApplication core(argc, argv);
        InstallTranslations(core);
        return *Answer(early);
    }
    if (early.Arguments.empty() && !MayHaveEmbeddedProject(ProgramFile()))
        return NothingToPlay(argc, argv);

    // The toolkit takes its own options out of the words before "--"; the words after it are
    // the game's alone, even one that looks like an option of the toolkit.
    const int optionsEnd = int(std::find(argv + 1, argv + argc, std::string("--")) - argv);
    int toolkitArgc = optionsEnd;
    std::vector<char*> toolkitArgv(argv, argv + optionsEnd);
    toolkitArgv.push_back(nullptr);
    // The project's menus belong to the game's window, which hides and shows them (F11) and may
    // wear a skin without them; a desktop's global menu bar would take them out of it. Asking
    // the desktop for one also cost about 2 ms before the first frame.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    TJigsawApplication app(toolkitArgc, toolkitArgv.data());
    std::vector<std::string> words(toolkitArgv.begin() + 1, toolkitArgv.begin() + toolkitArgc);
    words.insert(words.end(), argv + optionsEnd, argv + argc);
    TCommandLine line = ParseCommandLine(words);
    // The player speaks the user's language where a translation of it is installed.
    InstallTranslations(app);
    if (std::optional<int> code = Answer(line)) return *code;

    // The desktop matches the windows with the launcher by this name.
    QGuiApplication::setDesktopFileName("jigsaw");

    Application().HelpFile.clear();
    Application().Title = "Drovanlix Jigsaw";

    TQtShellDialogs dialogs;
    TShellContext context;
    context.ApplicationPath =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    if (line.Arguments.empty() && !MayHaveEmbeddedProject(context.ApplicationPath))
        return NothingToPlay(argc, argv);
    const std::string problem =
        EnterDataFolder(line, UserDataFolder(std::getenv("XDG_DATA_HOME"),
                                             QFile::encodeName(QDir::homePath()).toStdString()));
    if (!problem.empty())
        std::cerr << QCoreApplication::translate("Player", "jigsaw: %1; using the current folder")
                         .arg(TranslateMessage(problem))
                         .toStdString()
                  << "\n";
    context.Arguments = line.Arguments;
    context.Dialogs = &dialogs;
    context.AudioOutput = TAudioOutput::Shared();

    TfrmMain window(std::move(context));
    if (window.TerminateRequested()) return 0;
    window.show();
    window.activateWindow();
    // The icon is the installed one until a project brings its own; a build that is not
    // installed has none. Looking it up reads the icon theme's folders, some milliseconds the
    // first frame does not need, so it is done once the event loop runs, and only when the
    // project gave the window no icon of its own.
    QTimer::singleShot(0, &app, [] {
        if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(QIcon::fromTheme("jigsaw"));
    });
    return app.exec();
}
