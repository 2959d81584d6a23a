// The version file's requirement hash by TableFlag, and the check following
// the writer: written twice the same, matching, and a changed row noticed.

#include "testing/webdocfixture.h"
#include "versionfile.h"

#include "com/activation.h"

#include <QFile>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

class VersionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        tools = com::createObject(u"VlGeneralServices.VeltraTools");
        doc = ObjectPtr(sample.document(QStringLiteral("Core Requirements")));
        reqs = sample.requirementsOf(QStringLiteral("Core Requirements"));
        // Three requirements whose document text is not current: the rows the check reads.
        int n = 0;
        for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool() && n < 3; call(reqs, "MoveNext"), ++n) {
            const ObjectPtr r = call(reqs, "GetCurrentRequirement").toObject();
            let(r, "TableFlag", get(r, "TableFlag").toLong() | 1);
            call(r, "Save");
        }
        call(reqs, "MoveFirst");
        requirement = call(reqs, "GetCurrentRequirement").toObject();
    }
    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample{repository::Engine::SQLite};
    ObjectPtr tools, doc, reqs, requirement;
};

TEST_F(VersionFileTest, TheHashTakesTheFirstMatchingRowOfTheFlags) {
    const int64_t textHash = get(requirement, "TextHash").toLong();
    const QString name = get(requirement, "Name").toString();
    const int64_t nameHash = call(tools, "HashText", name).toLong();
    struct Case {
        int32_t flags;
        int64_t expected;
    };
    for (const Case& c : {Case{28, nameHash + textHash}, Case{24, nameHash + textHash}, Case{12, textHash + 12}, Case{4, textHash + 4},
                          Case{20, textHash + 4}, Case{8, textHash}, Case{0, textHash}}) {
        let(requirement, "TableFlag", c.flags);
        EXPECT_EQ(VersionFile::requirementHash(requirement, tools), c.expected) << c.flags;
    }
    // An empty name: the writer's rule (the hash of the empty text), which the check follows.
    let(requirement, "TableFlag", 24);
    let(requirement, "Name", QString());
    EXPECT_EQ(VersionFile::requirementHash(requirement, tools), int64_t(call(tools, "HashText", QString()).toLong()) + textHash);
}

TEST_F(VersionFileTest, WrittenTwiceTheSameAndCheckedAgainstTheRows) {
    ApplicationState state;
    const QString base = folders.publish() + QStringLiteral("/core.srs");
    ASSERT_TRUE(VersionFile::writeDocXMLFile(state, base, doc, reqs));
    QFile first(base + QStringLiteral(".ver.xml"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray written = first.readAll();
    first.close();
    ASSERT_TRUE(VersionFile::writeDocXMLFile(state, base, doc, reqs));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), written);
    first.close();
    EXPECT_FALSE(written.startsWith("<?xml"));
    EXPECT_EQ(written.count("<req "), get(reqs, "Count").toLong());
    QFile page(folders.publish() + QStringLiteral("/core.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // The check reads the pending requirements only; with every row listed it
    // sees a count that differs unless they are the same set.
    ApplicationState check;
    const bool required = VersionFile::isHTMLDocUpdateRequired(check, folders.publish(), doc);
    const int32_t pending = get(VersionFile::documentRequirements(doc, false), "Count").toLong();
    EXPECT_EQ(required, pending != get(reqs, "Count").toLong());
    ASSERT_TRUE(VersionFile::writeDocXMLFile(state, base, doc, VersionFile::documentRequirements(doc, false)));
    EXPECT_FALSE(VersionFile::isHTMLDocUpdateRequired(check, folders.publish(), doc));
    // Rows that do not match: letters for the hash, an unknown guid, a tag in other letter case.
    QFile f(base + QStringLiteral(".ver.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const auto checkWith = [&](const QByteArray& content) {
        QFile out(base + QStringLiteral(".ver.xml"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        return VersionFile::isHTMLDocUpdateRequired(check, folders.publish(), doc);
    };
    ASSERT_EQ(pending, 3);
    {
        QByteArray letters = good;
        const qsizetype at = letters.indexOf("hash=\"") + 6;
        letters.insert(at, "abc");
        EXPECT_TRUE(checkWith(letters));
        QByteArray guid = good;
        guid.replace(guid.indexOf("guid=\"{") + 7, 1, "0");
        EXPECT_TRUE(checkWith(guid));
        QByteArray tag = good;
        const qsizetype t = tag.indexOf("tag=\"") + 5;
        tag[t] = char(QChar::fromLatin1(tag[t]).toLower().toLatin1());
        EXPECT_FALSE(checkWith(tag));
    }
    EXPECT_TRUE(checkWith(QByteArray(good).replace("<dunmore>", "<other>").replace("</dunmore>", "</other>")));
    QByteArray blanks = good;
    blanks.replace("<versiondatetime>", "<versiondatetime>  ");
    EXPECT_FALSE(checkWith(blanks));
}

}  // namespace
}  // namespace vlwebdoc
