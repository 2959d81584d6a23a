/*
 * Takes one journal file through its life: recording, reading back by a new object, a damaged last
 * line, and trimming until the file disappears. Later checks use a fresh DeliveryJournal, so they
 * prove what is on disk rather than what is in memory.
 */
#include "notification/processor/deliveryjournal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace notification::processor {
namespace {

class VlReqEmailProcessorJournal : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Sample.vls.notified")); }
    QTemporaryDir m_dir;
};

TEST_F(VlReqEmailProcessorJournal, DeliveriesSurviveANewRunAndOnlyRevisionsTheNextQueryMayReportStay) {
    // The folder comes from email.xml and the name from the project file, whose own folder plays
    // no part.
    EXPECT_EQ(DeliveryJournal::pathFor(m_dir.filePath(QStringLiteral("email.xml")), QStringLiteral("/elsewhere/Sample.vls")), path());
    {
        DeliveryJournal journal(path());
        QString error;
        ASSERT_TRUE(journal.load(error));  // no file yet
        ASSERT_TRUE(journal.record({{"12", "1.0003", 100, "ann@example.test"}, {"12", "1.0003", 100, "bob@example.test"}}, error));
        ASSERT_TRUE(journal.record({{"15", "1.0001", 130, "ann@example.test"}}, error));
    }
    // A line cut short by a kill is ignored.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Has three fields and no line feed, so load() drops it for its field count.
    file.write("16\t1.0002\t1");
    file.close();

    DeliveryJournal journal(path());
    QString error;
    ASSERT_TRUE(journal.load(error));
    struct Case {
        const char* requirement;
        const char* revision;
        const char* recipient;
        bool delivered;
    };
    // In turn: address in other case, exact match, newer revision, recipient of another mail, and
    // the cut line.
    for (const Case& c : {Case{"12", "1.0003", "ANN@example.test", true}, Case{"12", "1.0003", "bob@example.test", true},
                          Case{"12", "1.0004", "ann@example.test", false}, Case{"15", "1.0001", "bob@example.test", false},
                          Case{"16", "1.0002", "ann@example.test", false}})
        EXPECT_EQ(journal.delivered(c.requirement, c.revision, c.recipient), c.delivered) << c.requirement << " " << c.recipient;

    // The entry at 130 sits exactly on the limit and stays; those at 100 go.
    ASSERT_TRUE(journal.keepFrom(130, error));
    DeliveryJournal kept(path());
    ASSERT_TRUE(kept.load(error));
    EXPECT_FALSE(kept.delivered("12", "1.0003", "ann@example.test"));
    EXPECT_TRUE(kept.delivered("15", "1.0001", "ann@example.test"));

    // One minute later nothing is left, which removes the file instead of leaving it empty.
    ASSERT_TRUE(kept.keepFrom(131, error));
    EXPECT_FALSE(QFile::exists(path()));
}

}  // namespace
}  // namespace notification::processor
