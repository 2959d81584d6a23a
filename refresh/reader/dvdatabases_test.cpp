// DVIRefresh.xml: first use, every field written and read back, the positional
// reads, replacing an element, damaged files, the entry object, the owner-only file.
#include "refresh/reader/readertesting.h"

#include "notification/shared/programfolders.h"
#include "testing/scopedenvironment.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/collection.h"
#include "xml/document.h"

#include <QThread>

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <atomic>

namespace refresh::reader {
namespace {

using common::testing::raised;
using dovrel::testing::TrackerFixture;
using repository::Engine;

// Errors raised by message number are compared as kBase | number; kErrKeyAlreadyAssociated is
// compared as it is.
constexpr int32_t kBase = com::kObjectErrorBase;

// Tests write the file by hand or through databases(), then read it back with another object from
// databases(). The second object matters: one that has loaded keeps its document and would not
// show what is on disk.
class DVIRefreshFile : public testing::ReaderTest<> {
protected:
    // A file with the given DVDatabase elements under the root.
    QString writeSettings(const QByteArray& elements) const {
        // The elements are inserted unescaped, so a case must bring well-formed XML. An empty
        // argument gives a valid file with no databases.
        return testing::writeFile(settingsFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DVDatabases>" +
                                                      elements + "</DVDatabases>\n");
    }
    // The collection counts from 1. A wrong count is reported but does not stop the helper, which
    // still fetches the first entry.
    com::Ptr<DVDatabase> only(DVDatabases& all) const {
        EXPECT_EQ(all.collection()->count(), 1);
        return all.collection()->item(com::Variant(1)).toObject().query<DVDatabase>();
    }

    TrackerFixture tracker{Engine::SQLite};
};

TEST_F(DVIRefreshFile, FirstUseWritesTheInitialFile) {
    const auto all = databases();
    all->buildDVDatabases();
    EXPECT_EQ(all->collection()->count(), 0);
    EXPECT_EQ(all->configFilePath(), settingsFile());
    // Compared byte for byte: a carriage return and line feed after the declaration, a self-closed
    // root and no line end after it.
    EXPECT_EQ(testing::readFile(settingsFile()).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DVDatabases/>");
}

TEST_F(DVIRefreshFile, EveryFieldRoundTrips) {
    const QString log = path("refresh.log");
    // Most rows set both an interval and a time of day, though the file has room for one. Row {2,
    // 3, 540} stores 540, so the interval reads back as 0; row {0, 3, 540} stores 3, so the time
    // of day does.
    const struct {
        int32_t trigger, interval, timeOfDay;
        QString password, logFile;
        int32_t readInterval, readTimeOfDay;
    } cases[] = {
        {1, 4, 0, QStringLiteral("Dv-Pass 1"), log, 4, 0},
        {2, 3, 540, QStringLiteral("Dv-Pass 2"), log, 0, 540},
        {0, 3, 540, QStringLiteral("Dv-Pass 3"), log, 3, 0},
        {-1, 5, 540, QStringLiteral("Dv-Pass 4"), log, 5, 0},  // the log file stays at its position
        {1, 6, 0, QString(), log, 6, 0},
        {2, 0, 700000, QStringLiteral("Dv-Pass 5"), QString(), 0, 700000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Without this the element of the previous row would still be there, and a row could pass
        // on a file it did not create from the start.
        QFile::remove(settingsFile());
        const auto entry = loggedOn();
        entry->setPassword(c.password);
        entry->schedule().storeTriggerType(c.trigger);
        entry->schedule().storeInterval(c.interval);
        entry->schedule().setTimeOfDay(c.timeOfDay);
        entry->schedule().storeLogFile(c.logFile);
        databases()->saveDVDatabase(*entry);

        const QByteArray file = testing::readFile(settingsFile());
        // The empty password is left out because every byte array contains the empty one, so the
        // check would fail whatever was written.
        if (!c.password.isEmpty()) {
            EXPECT_FALSE(file.contains(c.password.toUtf8()));
        }
        EXPECT_EQ(file.contains("<error"), !c.logFile.isEmpty());
        // A fresh object, so the values come from the file and not from the document held by the
        // one that saved.
        const auto all = databases();
        all->buildDVDatabases();
        const auto read = only(*all);
        EXPECT_EQ(read->dbName(), TrackerFixture::kDatabase);
        EXPECT_EQ(read->connectionName(), TrackerFixture::kSet);
        EXPECT_EQ(read->userName(), QStringLiteral("alice"));
        EXPECT_EQ(read->password(), c.password);
        EXPECT_EQ(read->encryptionType(), 2);
        EXPECT_EQ(read->schedule().triggerType(), c.trigger);
        EXPECT_EQ(read->schedule().interval(), c.readInterval);
        EXPECT_EQ(read->schedule().timeOfDay(), c.readTimeOfDay);
        EXPECT_EQ(read->schedule().logFile(), c.logFile);
    }
}

// The file holds the enciphered logon: its owner alone reads it, and a save never goes through
// a link in its place.
TEST_F(DVIRefreshFile, TheFileIsOwnerOnlyAndNoLinkIsFollowed) {
    // The mask drops the file type and keeps the permission bits. A failed stat gives 0, which
    // cannot equal 0600, so a missing file fails the check too.
    const auto mode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(settingsFile()).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    databases()->buildDVDatabases();
    // The mode is checked after both writes, the creation of the initial file and the later save,
    // since each passes it separately.
    EXPECT_EQ(mode(), 0600u);
    databases()->saveDVDatabase(*loggedOn());
    EXPECT_EQ(mode(), 0600u);

    const QString elsewhere = path("elsewhere.xml");
    // The link leads to a copy of a valid file, so the refusal must come from the link itself and
    // not from the content.
    testing::writeFile(elsewhere, testing::readFile(settingsFile()));
    QFile::remove(settingsFile());
    ASSERT_TRUE(QFile::link(elsewhere, settingsFile()));
    const QString reason = settingsFile() + QStringLiteral(" is not used: it is a symbolic link");
    EXPECT_THAT(raised([&] { databases()->buildDVDatabases(); }).description().toStdString(), ::testing::HasSubstr(reason.toStdString()));
    // The link is still in place: the refused file was neither replaced nor recreated with the
    // initial content.
    EXPECT_TRUE(QFileInfo(settingsFile()).isSymLink());
}

TEST_F(DVIRefreshFile, ElementsAreReadByPosition) {
    DVDatabase cipher;
    // A legacy cipher text that XML can hold (its characters may be controls).
    QByteArray legacy;
    // Enciphers again until the text has no control character, "<" or "&", which relies on
    // encryptPassword giving different text from call to call. The uchar cast matters: where char
    // is signed, UTF-8 bytes from 128 up would be negative and count as below 32.
    do
        legacy = cipher.encryptPassword(QStringLiteral("Legacy-1")).toUtf8();
    while (std::any_of(legacy.begin(), legacy.end(), [](char c) { return uchar(c) < 32 || c == '<' || c == '&'; }));
    const QByteArray aes = cipher.encryptPasswordAES128(QStringLiteral("Aes-1")).toUtf8();
    // A missing or empty encryption attribute reads as scheme 1; "3" is kept as 3, yet its
    // password is read like scheme 1. Type 2 puts the value in the time of day, other types, even
    // 7, in the interval, and "abc" reads as 0. In the last row dbname is absent and reads as
    // empty, although another attribute stands in its place.
    const struct {
        QByteArray element;
        QString dbName, password;
        int32_t scheme, trigger, interval, timeOfDay;
        QString logFile;
    } cases[] = {
        {"<DVDatabase dbname=\"A\" connectionname=\"S\"><user>u</user><password>" + legacy +
             "</password><time type=\"1\"><value>4</value></time><error logfile=\"/x.log\"/></DVDatabase>",
         "A", "Legacy-1", 1, 1, 4, 0, "/x.log"},
        {"<DVDatabase dbname=\"A\" connectionname=\"S\"><user>u</user><password encryption=\"\">" + legacy +
             "</password><time type=\"2\"><value>540</value></time></DVDatabase>",
         "A", "Legacy-1", 1, 2, 0, 540, ""},
        {"<DVDatabase dbname=\"A\" connectionname=\"S\"><user>u</user><password encryption=\"2\">" + aes +
             "</password><time type=\"7\"><value>9</value></time></DVDatabase>",
         "A", "Aes-1", 2, 7, 9, 0, ""},
        {"<DVDatabase dbname=\"A\" connectionname=\"S\"><user>u</user><password encryption=\"3\">" + legacy +
             "</password><time type=\"1\"><value>abc</value></time></DVDatabase>",
         "A", "Legacy-1", 3, 1, 0, 0, ""},
        {"<DVDatabase connectionname=\"S\" other=\"o\"><user>u</user><password encryption=\"2\"/>"
         "<time type=\"1\"><value>2</value></time></DVDatabase>",
         "", "", 2, 1, 2, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        writeSettings(c.element);
        const auto all = databases();
        all->buildDVDatabases();
        const auto read = only(*all);
        EXPECT_EQ(read->dbName(), c.dbName);
        EXPECT_EQ(read->connectionName(), QStringLiteral("S"));
        EXPECT_EQ(read->userName(), QStringLiteral("u"));
        EXPECT_EQ(read->password(), c.password);
        EXPECT_EQ(read->encryptionType(), c.scheme);
        EXPECT_EQ(read->schedule().triggerType(), c.trigger);
        EXPECT_EQ(read->schedule().interval(), c.interval);
        EXPECT_EQ(read->schedule().timeOfDay(), c.timeOfDay);
        EXPECT_EQ(read->schedule().logFile(), c.logFile);
    }
}

// The stored names are in lower case and the entry's are not, so the old element is found only if
// the lookup ignores case. A miss would leave three elements.
TEST_F(DVIRefreshFile, ASaveReplacesItsElementAtTheEndAndKeepsTheOthers) {
    writeSettings("<DVDatabase dbname=\"cq\" connectionname=\"testset\"><user>old</user><password encryption=\"2\"/>"
                  "<time type=\"1\"><value>1</value></time></DVDatabase>"
                  "<DVDatabase dbname=\"Other\" connectionname=\"Set\"><user>o</user><password encryption=\"2\"/>"
                  "<time type=\"1\"><value>2</value></time></DVDatabase>");
    // A collection that loaded nothing loads the file before it saves.
    const auto entry = loggedOn();
    entry->schedule().storeTriggerType(1);
    entry->schedule().storeInterval(8);
    databases()->saveDVDatabase(*entry);

    xml::Document document;
    ASSERT_TRUE(document.load(com::Variant(settingsFile())));
    const auto root = document.documentElement();
    ASSERT_EQ(root->children().size(), 2u);
    // The untouched database has moved to the front, because the saved one was removed and
    // appended.
    EXPECT_EQ(root->children()[0]->getAttribute(QStringLiteral("dbname")).toString(), QStringLiteral("Other"));
    EXPECT_EQ(root->children()[1]->getAttribute(QStringLiteral("dbname")).toString(), TrackerFixture::kDatabase);

    const auto all = databases();
    all->buildDVDatabases();
    ASSERT_EQ(all->collection()->count(), 2);
    // Collection order follows the file, so the saved entry is now item 2; "alice" and 8 replace
    // the old user and interval.
    const auto saved = all->collection()->item(com::Variant(2)).toObject().query<DVDatabase>();
    EXPECT_EQ(saved->userName(), QStringLiteral("alice"));
    EXPECT_EQ(saved->schedule().interval(), 8);
}

TEST_F(DVIRefreshFile, KeysKeepTheTwoNamesApart) {
    // Joined without a separator, both pairs would give "CRDBMain", and the second database could
    // not be added to the collection.
    EXPECT_NE(DVDatabase::setKey(QStringLiteral("CRDB"), QStringLiteral("Main")),
              DVDatabase::setKey(QStringLiteral("CRD"), QStringLiteral("BMain")));
    writeSettings("<DVDatabase dbname=\"CRDB\" connectionname=\"Main\"><user/><password/></DVDatabase>"
                  "<DVDatabase dbname=\"CRD\" connectionname=\"BMain\"><user/><password/></DVDatabase>"
                  "<DVDatabase dbname=\"short\"><user/><password/></DVDatabase>");
    const auto all = databases();
    all->buildDVDatabases();
    // The element with a single attribute is loaded too. The two-attribute minimum belongs to the
    // lookup and not to the build.
    EXPECT_EQ(all->collection()->count(), 3);
    // Elements with fewer than two attributes are passed over by the lookup.
    xml::Document document;
    ASSERT_TRUE(document.load(com::Variant(settingsFile())));
    // Even an empty connection name does not match: the element is skipped for its attribute count
    // before its values are compared.
    EXPECT_FALSE(DVDatabases::findDVDatabaseNode(document, QStringLiteral("short"), QString()));
    EXPECT_TRUE(DVDatabases::findDVDatabaseNode(document, QStringLiteral("crd"), QStringLiteral("bmain")));
}

// Three kinds of damage: an empty file, one cut off inside a tag, and text that is no XML. The
// empty one exists, so it counts as damaged and not as missing, and gets no initial content.
TEST_F(DVIRefreshFile, DamagedFilesFailWith10002AndAreNeverReplaced) {
    const QByteArray damaged[] = {"", "<?xml version=\"1.0\"?><DVDatabases><DVDatabase", "not xml at all"};
    for (const QByteArray& content : damaged) {
        SCOPED_TRACE(content.toStdString());
        writeSettings("");
        testing::writeFile(settingsFile(), content);
        const auto all = databases();
        const com::Error e = raised([&] { all->buildDVDatabases(); });
        // The number and the source are those of the innermost error; only the description grows
        // on the way out.
        EXPECT_EQ(e.number(), kBase | 10002);
        EXPECT_EQ(e.source(), QStringLiteral("getXMLDocument"));
        // Read from the inside: 10002 from the failed load, 10003 from getXMLDocument, 10003 from
        // buildDVDatabases.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("R10003[R10003[R10002[") + settingsFile() + "|"))
            << e.description().toStdString();
        // Neither a save nor a second build replaces it.
        const auto entry = loggedOn();
        // The same object is used again on purpose. Its failed load left no document held, so both
        // calls read the file again and stop before anything is written.
        EXPECT_EQ(raised([&] { all->saveDVDatabase(*entry); }).number(), kBase | 10002);
        EXPECT_EQ(raised([&] { all->buildDVDatabaseCopy(entry); }).number(), kBase | 10002);
        // The bytes must be unchanged, so that a damaged file can still be repaired by hand.
        EXPECT_EQ(testing::readFile(settingsFile()), content);
    }
    // The next call reads the file again.
    writeSettings("<DVDatabase dbname=\"A\" connectionname=\"S\"><user/><password/></DVDatabase>");
    const auto all = databases();
    all->buildDVDatabases();
    EXPECT_EQ(all->collection()->count(), 1);
}

// The names differ in case alone, so both elements have the same key and adding the second fails.
TEST_F(DVIRefreshFile, TwoElementsOfOneDatabaseStopTheBuild) {
    writeSettings("<DVDatabase dbname=\"A\" connectionname=\"S\"><user/><password/></DVDatabase>"
                  "<DVDatabase dbname=\"a\" connectionname=\"s\"><user/><password/></DVDatabase>");
    const auto all = databases();
    const com::Error e = raised([&] { all->buildDVDatabases(); });
    EXPECT_EQ(e.number(), com::kErrKeyAlreadyAssociated);
    // The inner layer, 10021, comes from loading the entry, the outer one, 10003, from the build.
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("R10003[R10021["))) << e.description().toStdString();
    // The first entry stays in the collection although the build failed, while current() was
    // cleared by the second.
    EXPECT_EQ(all->collection()->count(), 1);
    EXPECT_FALSE(all->current());
}

TEST_F(DVIRefreshFile, SaveLastNotTimeReportsThatNothingIsStored) {
    writeSettings("<DVDatabase dbname=\"A\" connectionname=\"S\"><user/><password/></DVDatabase>");
    const QByteArray before = testing::readFile(settingsFile());
    DVDatabase entry;
    entry.setDbName(QStringLiteral("A"));
    entry.setConnectionName(QStringLiteral("S"));
    // The file loads without trouble, so the error must be the 10008 that says nothing is stored,
    // not a read failure.
    const com::Error e = raised([&] { databases()->saveLastNotTime(entry); });
    EXPECT_EQ(e.number(), kBase | 10008);
    // The outer 10002 layer names the file and the inner 10008 the database; the number is still
    // the inner one.
    EXPECT_EQ(e.description(), QStringLiteral("R10002[") + settingsFile() + QStringLiteral("|R10008[A]]"));
    EXPECT_EQ(testing::readFile(settingsFile()), before);
}

TEST_F(DVIRefreshFile, AnUnstoredEntryReachesTheFileOnlyWithTheNextSave) {
    const auto all = databases();
    all->buildDVDatabases();
    const QByteArray initial = testing::readFile(settingsFile());
    const auto entry = loggedOn();
    // Adds an element to the held document and nothing more, which the unchanged file below shows.
    all->buildDVDatabaseCopy(entry);
    // Compares pointers: the object passed in is itself the current entry, not a duplicate.
    EXPECT_EQ(all->current(), entry);
    EXPECT_EQ(testing::readFile(settingsFile()), initial);
    all->saveDVDatabase(*entry);
    EXPECT_TRUE(testing::readFile(settingsFile()).contains("dbname=\"CQ\""));
}

TEST_F(DVIRefreshFile, TheEntryObject) {
    Application application(m_dir.path());
    const auto first = application.getDVDatabases();
    // The application hands out one collection until refresh(), after which a new one takes its
    // place.
    EXPECT_EQ(application.getDVDatabases(), first);
    application.refresh();
    EXPECT_NE(application.getDVDatabases(), first);

    // A database the file does not list: its element lives in the held document until a save.
    const auto entry = application.getDVDatabase(QStringLiteral("New"), QStringLiteral("Set"), QStringLiteral("u"),
                                                 QStringLiteral("Pw-1"));
    EXPECT_EQ(entry->dbName(), QStringLiteral("New"));
    EXPECT_EQ(entry->password(), QStringLiteral("Pw-1"));
    EXPECT_EQ(entry->schedule().triggerType(), notification::eTriggerTypes_Nothing);
    // The entry has no tracker session, so loading it did not ask for the linked projects.
    EXPECT_TRUE(entry->projects().empty());
    EXPECT_FALSE(testing::readFile(settingsFile()).contains("New"));

    // Through the registered component library: the file in the machine-wide settings folder.
    testing_env::ScopedEnvironment environment;
    QDir().mkpath(path(QStringLiteral("machine")));
    // Set before the library creates its object, because the settings folder is looked up when a
    // DVDatabases is constructed without one.
    environment.set(notification::kSettingsFolderVariable, QFile::encodeName(path(QStringLiteral("machine"))));
    // createObject finds the class by name through its registration, so this has to succeed first.
    ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_REFRESHREADER_LIBRARY)}), 0);
    const com::Ptr<com::Dispatchable> late = com::createObject(u"VlReqRefreshReader.Application");
    const com::Ptr<com::Dispatchable> collection = com::callMethod(*late, "getDVDatabases").toObject();
    ASSERT_TRUE(collection);
    com::callMethod(*collection, "buildDVDatabases");
    EXPECT_EQ(com::getProperty(*com::callMethod(*collection, "getDVDatabaseCol").toObject(), "Count").toLong(), 0);
    EXPECT_EQ(com::getProperty(*collection, "ConfigFilePath").toString(), path(QStringLiteral("machine/DVIRefresh.xml")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("machine/DVIRefresh.xml"))));
    // An application made without a folder in this process must arrive at the same file as the
    // registered library.
    Application inProcess;
    inProcess.getDVDatabases()->buildDVDatabases();
    EXPECT_EQ(inProcess.getDVDatabases()->configFilePath(), path(QStringLiteral("machine/DVIRefresh.xml")));
}

TEST_F(DVIRefreshFile, NodeMembersLateBound) {
    const auto all = databases();
    const auto document = com::makeObject<xml::Document>();
    com::callMethod(*all, "InitializeXMLDoc", com::Ptr<com::Dispatchable>(document));
    // AddDVDatabaseNode appends under the root and raises an error when there is none, so the test
    // supplies it.
    document->appendChild(document->createElement(QStringLiteral("DVDatabases")));
    // Without the optional arguments: user, password and the "time" that keeps the positions.
    const auto added = com::callMethod(*all, "AddDVDatabaseNode", com::Ptr<com::Dispatchable>(document),
                                       QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("u"),
                                       QStringLiteral("c"))
                           .toObject()
                           .query<xml::Node>();
    ASSERT_TRUE(added);
    // The trigger defaults to -1, which is not the time-of-day type, so the value is the
    // interval's default, also -1. With no log file there is no "error" element.
    EXPECT_EQ(added->xml(), QStringLiteral("<DVDatabase dbname=\"A\" connectionname=\"S\"><user>u</user>"
                                           "<password encryption=\"2\">c</password><time type=\"-1\"><value>-1</value>"
                                           "</time></DVDatabase>"));
    // "a"/"s" must find the element stored as "A"/"S" and replace it, as the length of 1 below
    // confirms. The new spelling is what remains.
    com::callMethod(*all, "UpdateDVDatabaseNode", com::Ptr<com::Dispatchable>(document), QStringLiteral("a"),
                    QStringLiteral("s"), QStringLiteral("v"), QString(), int32_t(1), int32_t(0), int32_t(6),
                    QStringLiteral("/r.log"));
    const auto list = com::getProperty(*all, "DVDatabaseNodeList", com::Ptr<com::Dispatchable>(document)).toObject();
    EXPECT_EQ(com::getProperty(*list, "length").toLong(), 1);
    const auto root = document->documentElement();
    // An empty cipher text still leaves a password element with its encryption mark, so "time" and
    // "error" keep their places.
    EXPECT_EQ(root->children().front()->xml(),
              QStringLiteral("<DVDatabase dbname=\"a\" connectionname=\"s\"><user>v</user><password encryption=\"2\"/>"
                             "<time type=\"1\"><value>6</value></time><error logfile=\"/r.log\"/></DVDatabase>"));
}

TEST_F(DVIRefreshFile, AReaderNeverSeesHalfAFile) {
    // Thirty databases without passwords, saved over and over while another thread reads.
    QByteArray elements;
    // The 400-character log file names bring the file to more than 12,000 bytes, which gives a
    // reader time to meet a write in progress. The value is the first four characters, "1111".
    for (int i = 0; i < 30; ++i)
        elements += "<DVDatabase dbname=\"D" + QByteArray::number(i) + "\" connectionname=\"S\"><user>u</user>"
                    "<password encryption=\"2\"/><time type=\"1\"><value>" + QByteArray(2000, '1').left(4) +
                    "</value></time><error logfile=\"" + QByteArray(400, 'x') + "\"/></DVDatabase>";
    writeSettings(elements);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, failures{0};
    const QString folder = m_dir.path();
    std::unique_ptr<QThread> reader(QThread::create([&] {
        while (!done) {
            // A new object for each pass; one that had loaded would go on using its held document
            // and not touch the file again.
            const auto all = com::makeObject<DVDatabases>(folder);
            try {
                all->buildDVDatabases();
                // 30 before the first save and 31 after it, since the saved database is none of D0
                // to D29. Another count means the reader saw part of a file.
                if (all->collection()->count() != 31 && all->collection()->count() != 30)
                    ++failures;
            } catch (const com::Error&) {
                // A file cut off in the middle does not parse, so it shows up here as an error and
                // not as a wrong count.
                ++failures;
            }
            ++reads;
        }
    }));
    reader->start();
    const auto entry = loggedOn();
    const auto all = databases();
    // Goes on until both are met, 40 saves and 10 reads, so a slow reader still overlaps with
    // enough writes.
    for (int i = 0; i < 40 || reads < 10; ++i)
        all->saveDVDatabase(*entry);
    done = true;
    // The thread uses the counters and the folder by reference, so it must have ended before they
    // are checked and go out of scope.
    reader->wait();
    EXPECT_EQ(failures, 0) << reads;
    EXPECT_GE(reads, 10);
}

}  // namespace
}  // namespace refresh::reader
