// Stands in for the create-project-from-baseline program until it is built: it records how it
// was started (its arguments, one a line) in "VlCreateProjFromBL.started" in the home folder,
// and ends.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QSaveFile record(QDir::home().filePath(QStringLiteral("VlCreateProjFromBL.started")));
    if (!record.open(QIODevice::WriteOnly))
        return 1;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    record.write(QStringLiteral("arguments %1\n").arg(arguments.size()).toUtf8());
    for (const QString& argument : arguments)
        record.write((argument + u'\n').toUtf8());
    return record.commit() ? 0 : 1;
}
