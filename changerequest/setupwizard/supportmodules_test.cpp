// The wizard's text helpers, its command line and its registry reads.
#include "commandline.h"
#include "regutil.h"
#include "wizardmodule.h"

#include "win/testing/damagedhive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

// Blank is judged after trimming, yet the text is kept as given: "  " gets no line break but keeps
// its two spaces. Adding a blank changes nothing, not even by the indent of 3. The indent counts
// tabs before the added text, and they appear even when it is the first line.
TEST(WizardTexts, AppendLineJoinsNonBlankTexts) {
    const struct {
        QString text, add;
        int indent;
        QString joined;
    } cases[] = {
        {QStringLiteral("a"), QStringLiteral("b"), 0, QStringLiteral("a\r\nb")},
        {QStringLiteral("a"), QStringLiteral("b"), 2, QStringLiteral("a\r\n\t\tb")},
        {QString(), QStringLiteral("b"), 1, QStringLiteral("\tb")},
        {QStringLiteral("  "), QStringLiteral("b"), 0, QStringLiteral("  b")},
        {QStringLiteral("a"), QStringLiteral(" "), 3, QStringLiteral("a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appendLine(c.text, c.add, c.indent), c.joined) << c.text.toStdString() << '|' << c.add.toStdString();
}

// Quotes come off only as a matching pair around something: a lone quote, a mixed pair and the
// bare pair "" stay as typed. Several arguments are joined by one space first, which is how a
// quoted path split at its space becomes whole again. A single empty argument counts as no file
// given.
TEST(WizardTexts, CommandLineTakesTheFileWithoutEnclosingQuotes) {
    const struct {
        QStringList arguments;
        QString file;
        bool given;
    } cases[] = {
        {{QStringLiteral("/data/Admin Project.adm")}, QStringLiteral("/data/Admin Project.adm"), true},
        {{QStringLiteral("\"/data/Admin Project.adm\"")}, QStringLiteral("/data/Admin Project.adm"), true},
        {{QStringLiteral("'/data/a.adm'")}, QStringLiteral("/data/a.adm"), true},
        {{QStringLiteral("\"/data/Admin"), QStringLiteral("Project.adm\"")}, QStringLiteral("/data/Admin Project.adm"), true},
        {{QStringLiteral("\"\"")}, QStringLiteral("\"\""), true},
        {{QStringLiteral("\"/data/a.adm")}, QStringLiteral("\"/data/a.adm"), true},
        {{QStringLiteral("'/data/a.adm\"")}, QStringLiteral("'/data/a.adm\""), true},
        {{}, QString(), false},
        {{QString()}, QString(), false},
    };
    for (const auto& c : cases) {
        // A fresh object per case keeps the file of one case from satisfying the next.
        CommandLine line;
        EXPECT_EQ(line.getCommandLineArg(c.arguments), c.given) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.kaProjFile(), c.file);
        EXPECT_EQ(line.kaProjName(), QString());
    }
}

class WizardRegistry : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // registry takes its path and outlasts it.
    QTemporaryDir folder;
    win::testing::ScopedRegistryFolder registry{folder.path()};
};

TEST_F(WizardRegistry, ReadsBothFoldersWithoutTrailingNuls) {
    // The starting text proves that a failed read empties the output instead of leaving the old
    // value.
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(regutil::readRegBaseRegInfo(value));
    EXPECT_EQ(value, QString());
    EXPECT_FALSE(regutil::readVeltraInstallDir(value));

    // Three NULs are stored behind the path; the read below must answer the path alone.
    ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Common"), QStringLiteral("SDLCCommonDir"),
                               QStringLiteral("/opt/sefton/common") + QString(3, QChar(u'\0'))),
              win::ERROR_SUCCESS);
    ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0"),
                               QStringLiteral("InstallDirectory"), QStringLiteral("/opt/veltra")),
              win::ERROR_SUCCESS);
    EXPECT_TRUE(regutil::readRegBaseRegInfo(value));
    EXPECT_EQ(value, QStringLiteral("/opt/sefton/common"));
    EXPECT_TRUE(regutil::readVeltraInstallDir(value));
    EXPECT_EQ(value, QStringLiteral("/opt/veltra"));
}

TEST_F(WizardRegistry, QueryValueByType) {
    const QString key = QStringLiteral("Software\\Test");
    ASSERT_EQ(win::writeDword(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("Number"), 42), win::ERROR_SUCCESS);
    ASSERT_EQ(win::writeBinary(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("Bytes"), QByteArray("ab")), win::ERROR_SUCCESS);
    // The marker tells an untouched result from a cleared one: a number becomes decimal text,
    // bytes answer true but leave "before" in place, and a missing value answers false and clears
    // it.
    QString result = QStringLiteral("before");
    EXPECT_TRUE(regutil::queryValue(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("Number"), result));
    EXPECT_EQ(result, QStringLiteral("42"));
    result = QStringLiteral("before");
    EXPECT_TRUE(regutil::queryValue(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("Bytes"), result));
    EXPECT_EQ(result, QStringLiteral("before"));
    EXPECT_FALSE(regutil::queryValue(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("Missing"), result));
    EXPECT_EQ(result, QString());
    // The cut is at the first NUL, not just at trailing ones, so "cd" is lost as well.
    EXPECT_EQ(regutil::trimAtNull(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")), QStringLiteral("ab"));
}

}  // namespace
}  // namespace setupwizard
