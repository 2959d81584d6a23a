// vlsample <folder> [--scale N] [--seed N] [--postgres <connection text>] [--replace]
// Builds the sample pair of projects (Sample.vls and Partner.vls with their databases) in <folder>.
#include "repository/database/errors.h"
#include "repository/sample/sampleproject.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the sample projects in a folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the project files are written."));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Multiplies the number of requirements."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generated content."), QStringLiteral("n"), QStringLiteral("20240601"));
    const QCommandLineOption postgres(QStringLiteral("postgres"),
                                      QStringLiteral("Build on PostgreSQL: DRIVER=QPSQL;SERVER=host:port;DATABASE=db;SCHEMA=s;UID=user;PASSFILE=file"),
                                      QStringLiteral("connection"));
    const QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("Replace a sample built there before."));
    parser.addOptions({scale, seed, postgres, replace});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    repository::sample::SampleOptions options;
    bool ok = false;
    options.scale = parser.value(scale).toInt(&ok);
    if (!ok || options.scale < 1) {
        std::fprintf(stderr, "vlsample: --scale takes a whole number of 1 or more\n");
        return 2;
    }
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "vlsample: --seed takes a whole number\n");
        return 2;
    }
    try {
        std::optional<repository::ConnectionSettings> server;
        if (parser.isSet(postgres))
            server = repository::ConnectionSettings::fromConnectionText(parser.value(postgres));
        QElapsedTimer timer;
        timer.start();
        const auto files = repository::sample::buildSampleProject(parser.positionalArguments().front(), options, server, parser.isSet(replace));
        std::printf("%s (%zu requirements)\n%s (%zu requirements)\nbuilt in %lld ms\n",
                    qPrintable(QDir::toNativeSeparators(files.mainProjectFile)), files.set.main.requirementKeys.size(),
                    qPrintable(QDir::toNativeSeparators(files.partnerProjectFile)), files.set.partner.requirementKeys.size(),
                    static_cast<long long>(timer.elapsed()));
        return 0;
    } catch (const repository::DbError& e) {
        std::fprintf(stderr, "vlsample: %s\n", qPrintable(e.description()));
        return 1;
    }
}
