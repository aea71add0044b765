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
    StartArguments out;
    const auto refuse = [&out](const QString& why) {
        out.refusal = QStringLiteral("The program cannot start as asked: %1 Start it as cathlab, or as cathlab --settings FILE to use "
                                     "another settings file. No database was opened or created.")
                          .arg(why);
        return out;
    };
    if (!parser.parse(arguments)) return refuse(parser.errorText());
    if (parser.isSet(help)) parser.showHelp();
    if (parser.isSet(version)) parser.showVersion();
    // a file named alone would be passed over, and the program opened the user's own settings (or
    // made the demo hospital) instead of the database it names
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("it takes nothing without an option (%1).").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    // an empty file name, or two of them, would open the user's own settings, or one of the two
    const QStringList files = parser.values(settings);
    if (files.size() > 1)
        return refuse(QStringLiteral("it was given --settings %1 times (%2).").arg(files.size()).arg(files.join(QStringLiteral(", "))));
    if (!files.isEmpty() && files.first().trimmed().isEmpty()) return refuse(QStringLiteral("it was given --settings without a file."));
    if (!files.isEmpty()) out.settingsFile = files.first();
    return out;
}
