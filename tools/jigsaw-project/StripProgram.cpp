#include "StripProgram.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace jigsaw::tool {

std::vector<uint8_t> StrippedProgram(std::vector<uint8_t> program) {
    const QString strip = QStandardPaths::findExecutable("strip");
    QTemporaryDir dir;
    if (strip.isEmpty() || !dir.isValid()) return program;
    const QString in = dir.filePath("program");
    const QString out = dir.filePath("stripped");
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(program.data()), qint64(program.size())) !=
                qint64(program.size()))
            return program;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(strip, {"--strip-all", "-o", out, in});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return program;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return program;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace jigsaw::tool
