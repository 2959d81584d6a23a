// Discussions from hand-made files on the sample's imported users, groups and requirements:
// threads of replies of replies, defaults per discussion, the lists, a missing author and the
// option off; both engines.
#include "insdiscinfo.h"
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

// Discussions refer to users, groups and requirements, so every test starts from an import already
// carried through structure and packages. The parameter chooses the database engine.
class VlCreateProjFromBLDiscussions : public ::testing::TestWithParam<Engine> {
protected:
    // Both writes come before the import stages, and a failing stage stops the test with the
    // messages gathered so far. The GUIDs come from the sample's main database, not the imported
    // one, because a discussion file names the source's keys and the import translates them.
    // Messages are cleared last so that a test can compare the whole list.
    void SetUp() override {
        fixture.writeBaseline();
        fixture.writeDocumentCopies();
        ASSERT_TRUE(fixture.importUpToStructure() && fixture.importStructureAndPackages()) << messages();
        user = fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT VLGUID FROM VLUSERS WHERE LOGINNAME = 'admin'")).toString();
        // MIN yields one value however many groups there are, so the choice does not depend on row
        // order.
        group = fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT MIN(VLGUID) FROM VLUSERGROUPS")).toString();
        requirement = fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT MIN(VLGUID) FROM VLREQUIREMENTS WHERE DELETED = 0")).toString();
        context().messages.clear();
    }
    // Replaces the whole file on each call, so one test can import several versions. The QFile
    // closes on return, which puts the text on disk before the import reads it.
    void writeDiscussions(const QString& discs) {
        QFile file(QDir(fixture.baselineFolder()).filePath(QStringLiteral("Discussions.XML")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("<PROJECT><Discs>") + discs + QStringLiteral("</Discs></PROJECT>")).toUtf8());
    }
    // A new InsDiscInfo serves each call; what carries over between calls is the context
    // (messages, settings, GUID maps) and the database.
    bool importDiscussions() { return InsDiscInfo(context()).CopyXMLDiscInfo(fixture.data(), fixture.project()); }
    QStringList rows(const char* sql) { return repository::testing::rowTexts(fixture.database(), QString::fromLatin1(sql)); }
    PlainImportContext& context() { return fixture.context(); }
    std::string messages() { return context().messages.join(u'\n').toStdString(); }

    // gtest sets the parameter before it constructs the test object, so a member initialiser may
    // call GetParam().
    testing::ImportFixture fixture{GetParam()};
    QString user, group, requirement;
};

TEST_P(VlCreateProjFromBLDiscussions, ThreadsDefaultsAndLists) {
    const QString aid = QStringLiteral("<AID>%1</AID>").arg(user);
    // Top contains Re, Re contains Re Re, and a second top-level discussion has nothing but an
    // author. The arg call fills only the literal it follows: %1 is the user, in both DUsers and
    // DRead, %2 the group and %3 the requirement.
    writeDiscussions(QStringLiteral("<Disc><Subj>Top</Subj><Desc>m</Desc>") + aid +
                     QStringLiteral("<Date>2021-05-06 07:08:09</Date><Status>x</Status><Priority>3</Priority><Restrict>1</Restrict>"
                                    "<DUsers><DUsr><DUID>%1</DUID></DUsr></DUsers><DGroups><DGroup><DGID>%2</DGID></DGroup></DGroups>"
                                    "<DRead><DUsr><DUID>%1</DUID></DUsr></DRead><DiscReqs><DiscReq><GUID>%3</GUID></DiscReq></DiscReqs>")
                         .arg(user, group, requirement) +
                     QStringLiteral("<Replies><Disc><Subj>Re</Subj>") + aid + QStringLiteral("<Replies><Disc><Subj>Re Re</Subj>") + aid +
                     QStringLiteral("<Replies/></Disc></Replies></Disc></Replies></Disc><Disc>") + aid + QStringLiteral("</Disc>"));
    // The second discussion has no Date and is expected to get the time of the import. Going back
    // one second lets a stored time without fractions still pass.
    const com::Date before = com::Date::fromDateTime(QDateTime::currentDateTime().addSecs(-1));
    ASSERT_TRUE(importDiscussions()) << messages();

    // Ordering by key gives Top, Re, Re Re and then the second discussion, so keys must rise in
    // document order, with replies ahead of the next thread. The subquery counts the links to a
    // project: 1 for a top-level discussion, 0 for a reply.
    const repository::ResultSet d = fixture.database().run(QStringLiteral(
        "SELECT ID, PARENTID, ROOTID, SUBJECT, MESSAGE, PRIORITY, STATUS, RESTRICTED, HASRESPONSES, SUBMITDATETIME, "
        "(SELECT COUNT(*) FROM VLPROJECTDISCUSSIONS P WHERE P.DISCUSSIONID = D.ID) FROM VLDISCUSSIONS D ORDER BY ID"));
    ASSERT_EQ(d.rowCount(), 4);
    const QString top = d.at(0, 0).toString();
    const QString reply = d.at(1, 0).toString();
    const QString second = d.at(3, 0).toString();
    // Joins columns 1 to 8 and the link count in column 10. The key (0) and the date (9) differ
    // from run to run or need a typed comparison, so they are checked apart.
    const auto row = [&](int i) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << d.at(i, c).toString();
        cells << d.at(i, 10).toString();
        return cells.join(u'|');
    };
    // Status "x" keeps its default; replies of replies keep the thread's key; an empty Replies counts.
    EXPECT_EQ(row(0), QStringLiteral("0|%1|Top|m|3|1|1|1|1").arg(top));
    // Parent and root are both Top here. Priority 2 and restricted 0 show that a reply does not
    // inherit Top's 3 and 1.
    EXPECT_EQ(row(1), QStringLiteral("%1|%1|Re||2|1|0|1|0").arg(top));
    EXPECT_EQ(row(2), QStringLiteral("%1|%2|Re Re||2|1|0|1|0").arg(reply, top));
    // The next discussion starts from the defaults, not the reply's values.
    EXPECT_EQ(row(3), QStringLiteral("0|%1|||2|1|0|0|1").arg(second));
    EXPECT_EQ(d.at(0, 9).toDateTime(), QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9)));
    EXPECT_GE(d.at(3, 9).toDateTime(), before.toDateTime());

    // The file's user GUID is mapped to the imported user's GUID first and then to its numeric
    // key, which is what the link tables hold.
    const QString userId = QString::number(repository::toInt32(fixture.database().scalar(
        QStringLiteral("SELECT ID FROM VLUSERS WHERE VLGUID = ?"), {context().guidMap.find(user)})));
    // One row in the whole table: replies do not take over the participants of the discussion
    // above them.
    EXPECT_EQ(rows("SELECT DISCUSSIONID, USERID FROM VLDISCUSSIONUSERS"), QStringList({top + u'|' + userId}));
    EXPECT_EQ(rows("SELECT DISCUSSIONID, USERID FROM VLDISCUSSIONSREAD"), QStringList({top + u'|' + userId}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VLDISCUSSIONGROUPS"), QStringList({QStringLiteral("1")}));
    EXPECT_EQ(rows("SELECT R.VLGUID FROM VLDISCUSSIONREQUIREMENTS X JOIN VLREQUIREMENTS R ON R.ID = X.REQUIREMENTID"),
              QStringList({context().reqGuidMap.find(requirement)}));
}

TEST_P(VlCreateProjFromBLDiscussions, AMissingAuthorOrParticipantFailsWithTheLookupsMessage) {
    struct Case {
        const char* what;
        QString discs;
        // Discussion rows the case adds although its import fails.
        int rowsLeft;
    };
    const QString aid = QStringLiteral("<AID>%1</AID>").arg(user);
    const Case cases[] = {
        {"no author", QStringLiteral("<Disc><Subj>a</Subj>") + aid + QStringLiteral("</Disc><Disc><Subj>b</Subj></Disc>"), 1},
        {"unknown participant", QStringLiteral("<Disc><Subj>a</Subj>") + aid +
                                    QStringLiteral("<DUsers><DUsr><DUID>{00000000-0000-4000-8000-000000000001}</DUID></DUsr></DUsers></Disc>"),
         1},
    };
    // Both cases run in the same database, so the expected count grows: 1 after the first case, 2
    // after the second. Rows written before the failure are kept.
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeDiscussions(c.discs);
        context().messages.clear();
        EXPECT_FALSE(importDiscussions());
        EXPECT_EQ(context().messages, QStringList({context().resourceText(20087)}));
        written += c.rowsLeft;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM VLDISCUSSIONS"), QStringList({QString::number(written)}));
    }
}

TEST_P(VlCreateProjFromBLDiscussions, EmptyMissingOrSwitchedOff) {
    writeDiscussions(QString());
    EXPECT_TRUE(importDiscussions()) << messages();
    // The file stays away for the next two imports: with the option off that must not matter, with
    // it on the import must fail.
    QFile::remove(QDir(fixture.baselineFolder()).filePath(QStringLiteral("Discussions.XML")));
    context().settings.createDiscussions = false;
    EXPECT_TRUE(importDiscussions());
    context().settings.createDiscussions = true;
    EXPECT_FALSE(importDiscussions());
    EXPECT_EQ(context().messages, QStringList({QStringLiteral("Discussions.XML has no element PROJECT")}));
    // A file without "Discs" fails the discussion level, with the error box's number.
    context().messages.clear();
    // Written directly because writeDiscussions puts a Discs element into every file.
    QFile file(QDir(fixture.baselineFolder()).filePath(QStringLiteral("Discussions.XML")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<PROJECT><Other/></PROJECT>");
    // The QFile is still in scope during the import, so without this close the text could remain
    // in its buffer.
    file.close();
    EXPECT_FALSE(importDiscussions());
    EXPECT_EQ(context().messages,
              QStringList({QStringLiteral("An error occurred in AddXMLDiscs (number 91): Discussions.XML has no element Discs ")}));
    // Covers all four imports above, the two successful ones included.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VLDISCUSSIONS"), QStringList({QStringLiteral("0")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLDiscussions, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
