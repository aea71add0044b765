#include "shell/StartArguments.h"

#include <QCommandLineParser>

StartArguments ReadStartArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("CATH LABORATORY station client"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("The settings file to use."), QStringLiteral("file"));
    parser.addOption(settings);
    const QString howToStart = QStringLiteral(" Start it as cathlab, or as cathlab --settings FILE to use another settings file. "
                                              "No database was opened or created.");
    StartArguments out;
    if (!parser.parse(arguments)) {
        out.refusal = QStringLiteral("The program cannot start as asked: %1").arg(parser.errorText()) + howToStart;
        return out;
    }
    if (parser.isSet(help)) parser.showHelp();
    if (parser.isSet(version)) parser.showVersion();
    // a file named alone would be passed over, and the program opened the user's own settings (or
    // made the demo hospital) instead of the database it names
    if (!parser.positionalArguments().isEmpty()) {
        out.refusal = QStringLiteral("The program cannot start as asked: it takes nothing without an option (%1).")
                          .arg(parser.positionalArguments().join(QStringLiteral(" "))) +
                      howToStart;
        return out;
    }
    // an empty file name, or two of them, would open the user's own settings, or one of the two
    const QStringList files = parser.values(settings);
    if (files.size() > 1) {
        out.refusal = QStringLiteral("The program cannot start as asked: it was given --settings %1 times (%2).")
                          .arg(files.size())
                          .arg(files.join(QStringLiteral(", "))) +
                      howToStart;
        return out;
    }
    if (!files.isEmpty() && files.first().trimmed().isEmpty()) {
        out.refusal = QStringLiteral("The program cannot start as asked: it was given --settings without a file.") + howToStart;
        return out;
    }
    if (!files.isEmpty()) out.settingsFile = files.first();
    return out;
}
