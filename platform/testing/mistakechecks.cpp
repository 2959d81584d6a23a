#include "testing/mistakechecks.h"

#include "testing/testenvironment.h"

#include "com/callermistakes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace testing_env {
namespace {

QString recordFilePath() { return processFolder() + QStringLiteral("/caller-mistakes.txt"); }

// The lines the record file gained since the last look, each made readable.
QStringList newMistakes() {
    static qint64 readUpTo = 0;
    QFile file(recordFilePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() <= readUpTo)
        return {};
    file.seek(readUpTo);
    const QByteArray added = file.readAll();
    const qsizetype lastLineEnd = added.lastIndexOf('\n');
    if (lastLineEnd < 0)
        return {};
    readUpTo += lastLineEnd + 1;
    QStringList mistakes;
    for (const QByteArray& line : added.left(lastLineEnd).split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        // caller mistake, kind, member, detail, where
        mistakes.append(fields.size() < 5 ? QString::fromUtf8(line)
                                          : fields[1] + QStringLiteral(": \"") + fields[2] + QStringLiteral("\" (") +
                                                fields[3] + QStringLiteral(") in ") + fields.mid(4).join(u' '));
    }
    return mistakes;
}

class MistakeListener final : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override {
        for (const QString& mistake : newMistakes())
            ADD_FAILURE() << "Caller mistake (swallowed or not): " << mistake.toStdString();
    }
};

}  // namespace

void installMistakeChecks() {
    ::setenv(com::kMistakeFileVariable, QFile::encodeName(recordFilePath()).constData(), 1);
    // Test ends reach the listeners last to first: appended after the result printer, the
    // check runs before it, so a test its mistakes fail is printed as failed.
    testing::UnitTest::GetInstance()->listeners().Append(new MistakeListener);  // the list owns it
}

bool noMistakesAfterTests() {
    const QStringList mistakes = newMistakes();
    for (const QString& mistake : mistakes)
        std::fprintf(stderr, "Caller mistake after the tests: %s\n", qPrintable(mistake));
    return mistakes.isEmpty();
}

}  // namespace testing_env
