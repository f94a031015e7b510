// The player: plays the project appended to this program, or else the project file named as
// the first argument.

#include <QFile>
#include <QStringList>

#include "app/Application.h"
#include "app/JigsawApplication.h"
#include "app/QtShellDialogs.h"
#include "app/frmMain.h"
#include "sound/AudioOutput.h"

int main(int argc, char** argv) {
    using namespace jigsaw;
    TJigsawApplication app(argc, argv);
    Application().HelpFile.clear();
    Application().Title = "Drovanlix Jigsaw";
    InstallCommandHandler();

    TQtShellDialogs dialogs;
    TShellContext context;
    context.ApplicationPath =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        context.Arguments.push_back(QFile::encodeName(arguments[i]).toStdString());
    context.Dialogs = &dialogs;
    context.AudioOutput = TAudioOutput::Shared();

    TfrmMain window(std::move(context));
    if (window.TerminateRequested()) return 0;
    window.show();
    window.activateWindow();
    return app.exec();
}
