// Stands in for the notification processor in the scheduler's tests: appends
// how it was started (its arguments joined by a tab) as one line to
// "processor-runs.txt" beside the project file it was given, and ends.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    QFile record(QFileInfo(arguments.first()).absoluteDir().filePath(QStringLiteral("processor-runs.txt")));
    if (!record.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    record.write((arguments.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    return 0;
}
