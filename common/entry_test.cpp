// The Entry helpers: ID lists, the dictionary sort, the log line and the small conversions.
#include "entry.h"

#include "com/safearray.h"
#include "scripting/dictionary.h"
#include "vb/errobject.h"
#include "win/localesettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace common::entry {
namespace {

QStringList texts(const com::Variant& table) {
    QStringList out;
    const com::SafeArray& array = table.toArray();
    for (int32_t i = array.lowerBound(1); i <= array.upperBound(1); ++i)
        out.append(array.get(i).toString());
    return out;
}

TEST(Entry, GetIDsListSplitsIntoTrimmedEntries) {
    struct Case {
        QString list;
        QString separator;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("A1, B2 ,C3"), QStringLiteral(","), {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}},
        {QStringLiteral("A1,,C3"), QStringLiteral(","), {QStringLiteral("A1"), QString(), QStringLiteral("C3")}},
        {QStringLiteral("CQ00000001xCQ00000002"), QStringLiteral("X"), {QStringLiteral("CQ00000001"), QStringLiteral("CQ00000002")}},
        {QStringLiteral(" single "), QStringLiteral(","), {QStringLiteral("single")}},
    };
    for (const Case& c : cases) {
        com::Variant table;
        EXPECT_TRUE(getIDsList(c.list, c.separator, table));
        ASSERT_TRUE(table.isArray()) << c.list.toStdString();
        EXPECT_EQ(table.toArray().lowerBound(1), 0);
        EXPECT_EQ(texts(table), c.expected) << c.list.toStdString();
    }
    com::Variant table(QStringLiteral("before"));
    EXPECT_TRUE(getIDsList(QString(), QStringLiteral(","), table));
    EXPECT_TRUE(table.isEmpty());
}

TEST(Entry, SortDictionaryOrdersNumbersByValueBeforeTexts) {
    auto dictionary = com::makeObject<scripting::Dictionary>();
    const com::Variant items[] = {int32_t(12), int32_t(3), QStringLiteral("x"), 7.0, QStringLiteral("B"), int32_t(-1)};
    int32_t key = 0;
    for (const com::Variant& item : items)
        dictionary->add(++key, item);
    sortDictionary(*dictionary);
    QStringList order;
    for (int32_t k = 1; k <= key; ++k)
        order.append(dictionary->item(k).toString());
    EXPECT_EQ(order, (QStringList{"-1", "3", "7", "12", "B", "x"}));

    auto one = com::makeObject<scripting::Dictionary>();
    one->add(int32_t(1), QStringLiteral("only"));
    sortDictionary(*one);
    EXPECT_EQ(one->item(int32_t(1)).toString(), QStringLiteral("only"));
}

class EntryLogLine : public ::testing::Test {
protected:
    QString lines() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("refresh.log"));
};

TEST_F(EntryLogLine, OneLineOfDateTimeAndTextInTheRegionalFormats) {
    struct Case {
        win::LocaleSettings locale;
        QRegularExpression form;
    };
    const Case cases[] = {
        {win::LocaleSettings::unitedStates(), QRegularExpression(QStringLiteral(R"(^\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M Refreshed 12 requirements\r\n$)"))},
        {win::LocaleSettings::germany(), QRegularExpression(QStringLiteral(R"(^\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2} Refreshed 12 requirements\r\n$)"))},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        win::ScopedLocale locale(c.locale);
        writeLogLine(path, QStringLiteral("Refreshed 12 requirements"));
        EXPECT_TRUE(c.form.match(lines()).hasMatch()) << lines().toStdString();
    }
    writeLogLine(path, QStringLiteral("Straße"));  // ANSI text
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Stra\xdf" "e\r\n"));
}

TEST_F(EntryLogLine, NoFileAndAMissingFolderWriteNothingAndRaiseNothing) {
    vb::err().clear();
    writeLogLine(QString(), QStringLiteral("nowhere"));
    writeLogLine(folder.filePath(QStringLiteral("missing/refresh.log")), QStringLiteral("nowhere"));
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("missing"))).exists());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_EQ(vb::err().number(), 0);
}

TEST_F(EntryLogLine, TwoProcessesAppendingToOneFileLoseNoLine) {
    constexpr int kLines = 400;
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(VL_LOGWRITER_PATH), {path, QStringLiteral("first"), QString::number(kLines)});
    second.start(QStringLiteral(VL_LOGWRITER_PATH), {path, QStringLiteral("second"), QString::number(kLines)});
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(second.waitForFinished(30000));
    const QStringList all = lines().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(all.size(), 2 * kLines);
    for (const char* tag : {"first", "second"}) {
        int seen = 0;
        for (const QString& line : all)
            if (line.contains(QStringLiteral(" %1 ").arg(QLatin1String(tag))))
                ++seen;
        EXPECT_EQ(seen, kLines) << tag;
    }
}

TEST(Entry, ClassFilenameToLongAndHasError) {
    const std::pair<const char*, const char*> names[] = {
        {"PlexorIntegration", "PlexorIntegration.DLL"},
        {"PlexorIntegrationDLL", "PlexorIntegration.DLL"},
        {"VlToolEXE", "VlTool.EXE"},
        {"Vldll", "Vldll.DLL"},  // "DLL" found without case, removed only as written
    };
    for (const auto& [name, expected] : names)
        EXPECT_EQ(getClassFilename(QString::fromLatin1(name)), QString::fromLatin1(expected));

    EXPECT_EQ(toLong(QStringLiteral("12")), 12);
    EXPECT_EQ(toLong(2.5), 2);
    EXPECT_EQ(toLong(3.5), 4);
    EXPECT_EQ(toLong(QStringLiteral("abc")), 0);
    EXPECT_EQ(toLong(com::Variant::null()), 0);

    vb::err().clear();
    EXPECT_FALSE(hasError());
    vb::err().setNumber(91);
    EXPECT_TRUE(hasError());
    vb::err().clear();

    InstanceCounter counter;
    EXPECT_EQ(counter.next(), 1);
    EXPECT_EQ(counter.next(), 2);
}

}  // namespace
}  // namespace common::entry
