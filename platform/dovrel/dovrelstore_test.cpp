// The tracker's records, fields, lists, actions and queries on both engines, reached late-bound
// as callers reach them.
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"

#include "repository/database/database.h"

#include "com/dispatch.h"
#include "com/safearray.h"
#include "win/codepage.h"

#include <gmock/gmock.h>

#include <QFile>

namespace dovrel::testing {
namespace {

using com::Variant;
using repository::Engine;
// The tests pass it a lambda and compare the number it returns with a dverr constant, so a refusal
// is told apart by its number and not just by having been raised.
constexpr auto errorNumber = errorNumberOf;

// Runs every test once per engine named at the end of the file. A test takes its engine from
// GetParam(), so what it expects has to hold on SQLite and PostgreSQL alike unless it branches on
// the engine.
class TrackerStore : public TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    // A Defect's query rows: the "id" and the first column given.
    QStringList run(com::Dispatchable& query, com::Dispatchable& session) {
        const auto results = com::callMethod(session, "BuildResultSet", Variant(com::Ptr<com::Dispatchable>(&query))).toObject();
        com::callMethod(*results, "Execute");
        QStringList rows;
        // Columns count from 1 and are all joined with a bar: a query for Req_GUID and Name gives
        // "{G3}|N3", and a row whose Name is empty gives "{G6}|".
        const int columns = com::callMethod(*results, "GetNumberOfColumns").toLong();
        // The result set starts before its first row, so MoveNext has to come before the first
        // read; an answer other than 1 ends the rows.
        while (com::callMethod(*results, "MoveNext").toLong() == 1) {
            QStringList row;
            for (int c = 1; c <= columns; ++c)
                row.append(com::callMethod(*results, "GetColumnValue", c).toString());
            rows.append(row.join(QLatin1Char('|')));
        }
        return rows;
    }
};

// Follows one Defect from creation through commit, lookup, edit and revert. The later steps build
// on the list "11", "12" stored here, so a change to the first half alters what the second half
// must expect.
TEST_P(TrackerStore, StoresRecordsWithKeysIdsAndListsAndFindsThemAgain) {
    TrackerFixture tracker(GetParam());
    const auto session = tracker.logon();
    // Committed first so that it has a dbid, which the lookups by number and by key text below
    // depend on.
    const auto proxy = commitRecord(*session, trackerschema::kRequirement,
                                    {{"Req_GUID", QStringLiteral("{A1}")}, {"Name", QStringLiteral("Login")}});
    const auto defect = session->buildEntity(trackerschema::kDefect);
    // A field call reports a refusal as returned text and not as a raised error, so callers have
    // to look at the answer; empty text means the value was taken.
    EXPECT_EQ(com::callMethod(*defect, "SetFieldValue", QStringLiteral("Headline"), QStringLiteral("Crash")).toString(), QString());
    // "11" is given twice but the stored list reads "11", "12": a repeated value is kept once, at
    // its first place.
    for (const char* value : {"11", "12", "11"})
        com::callMethod(*defect, "AddFieldValue", QStringLiteral("Requirements_List"), QString::fromLatin1(value));
    EXPECT_EQ(com::callMethod(*defect, "Validate").toString(), QString());
    com::callMethod(*defect, "Commit");

    const QString id = fieldText(*defect, QStringLiteral("id"));
    // The id is derived from the dbid, padded with zeros to eight digits: a dbid of 42 gives
    // CQ00000042.
    EXPECT_EQ(id, QStringLiteral("CQ") + fieldText(*defect, QStringLiteral("dbid")).rightJustified(8, QLatin1Char('0')));
    const auto again = com::callMethod(*session, "GetEntity", trackerschema::kDefect, id).toObject();
    EXPECT_EQ(fieldText(*again, QStringLiteral("Requirements_List")), QStringLiteral("11\n12"));
    const auto list = com::callMethod(*com::callMethod(*again, "GetFieldValue", QStringLiteral("Requirements_List")).toObject(),
                                      "GetValueAsList");
    EXPECT_EQ(list.toArray().elementCount(), 2);
    // A list field without values answers an empty Variant and not an array of no elements, so a
    // caller has to test for empty before using the answer as an array.
    EXPECT_TRUE(com::callMethod(*com::callMethod(*again, "GetFieldValue", QStringLiteral("RepoProject")).toObject(),
                                "GetValueAsList").isEmpty());
    const int32_t proxyKey = fieldText(*proxy, QStringLiteral("dbid")).toInt();
    const auto byNumber = com::callMethod(*session, "GetEntityByNumber", trackerschema::kRequirement, proxyKey).toObject();
    EXPECT_EQ(fieldText(*byNumber, QStringLiteral("Req_GUID")), QStringLiteral("{A1}"));
    // A Requirement is found by the digits of its dbid given as text, while the Defect above was
    // found by its CQ id.
    EXPECT_EQ(fieldText(*session->getEntity(trackerschema::kRequirement, QString::number(proxyKey)), QStringLiteral("Name")),
              QStringLiteral("Login"));

    // Editing under an action; a list value removed; Revert restores what was read.
    com::callMethod(*session, "EditEntity", Variant(again), QStringLiteral("modify"));
    EXPECT_EQ(com::callMethod(*again, "DeleteFieldValue", QStringLiteral("Requirements_List"), QStringLiteral("11")).toString(), QString());
    // "99" is not in the list. Removing a missing value is answered with a message instead of
    // passing silently.
    EXPECT_NE(com::callMethod(*again, "DeleteFieldValue", QStringLiteral("Requirements_List"), QStringLiteral("99")).toString(), QString());
    EXPECT_TRUE(com::callMethod(*again, "IsOriginal").toBool());  // this session's own edit
    com::callMethod(*again, "Revert");
    EXPECT_EQ(fieldText(*again, QStringLiteral("Requirements_List")), QStringLiteral("11\n12"));
    // Revert also ends the edit, so the record has to be opened with EditEntity again before the
    // next change.
    EXPECT_FALSE(com::callMethod(*again, "IsEditable").toBool());
    // A list read as text can be written back as text.
    com::callMethod(*session, "EditEntity", Variant(again), QStringLiteral("Modify"));
    // The text form separates values by line breaks, and the closing break adds no empty third
    // value: "12\n13\n" gives two elements. The new text replaces the old list, so "11" is gone.
    EXPECT_EQ(com::callMethod(*again, "SetFieldValue", QStringLiteral("Requirements_List"), QStringLiteral("12\n13\n")).toString(), QString());
    EXPECT_EQ(com::callMethod(*com::callMethod(*again, "GetFieldValue", QStringLiteral("Requirements_List")).toObject(),
                              "GetValueAsList").toArray().elementCount(), 2);
    com::callMethod(*again, "Revert");
    // After the revert the record is closed again, so the change is refused, once more by text.
    EXPECT_NE(com::callMethod(*again, "SetFieldValue", QStringLiteral("Headline"), QStringLiteral("x")).toString(), QString());
}

// Uniqueness is checked at two points: validate compares with what is stored at that moment, and
// commit has to refuse again because another session may have stored the value in between. Two
// sessions on one tracker play that race out in a fixed order.
TEST_P(TrackerStore, AUniqueFieldValueIsRefusedAtValidateAndInARaceAtCommit) {
    TrackerFixture tracker(GetParam());
    const auto first = tracker.logon();
    const auto second = tracker.logon(QStringLiteral("bob"));
    // Builds a Requirement that holds the value but is not committed, so calling it stores nothing
    // and takes no value from others.
    const auto proxyOf = [](DovrelSession& session, const QString& guid) {
        const auto proxy = session.buildEntity(trackerschema::kRequirement);
        EXPECT_EQ(proxy->setFieldValue(QStringLiteral("Req_GUID"), Variant(guid)), QString());
        return proxy;
    };
    // Both validate while neither is stored; the second commit loses and stores nothing.
    const auto a = proxyOf(*first, QStringLiteral("{G1}"));
    const auto b = proxyOf(*second, QStringLiteral("{G1}"));
    EXPECT_EQ(a->validate(), QString());
    EXPECT_EQ(b->validate(), QString());
    a->commit();
    // Here the loss is a raised error and not an answer text, unlike the refusal by validate.
    EXPECT_EQ(errorNumber([&] { b->commit(); }), dverr::DatabaseFailure);
    // The same record that passed before is now refused, since {G1} is stored by then, and the
    // message names the value.
    EXPECT_THAT(b->validate().toStdString(), ::testing::HasSubstr("{G1}"));
    // Counted through the first session: one row means that the failed commit left no record
    // behind.
    EXPECT_EQ(run(*first->buildQuery(trackerschema::kRequirement), *first).size(), 1);

    // A stored proxy may keep its own value and take a free one; a taken one is refused.
    const auto c = commitRecord(*second, trackerschema::kRequirement, {{"Req_GUID", QStringLiteral("{G2}")}});
    // The committed object can be opened again without being fetched anew.
    first->editEntity(a, QStringLiteral("Modify"));
    EXPECT_EQ(a->setFieldValue(QStringLiteral("Name"), Variant(QStringLiteral("Renamed"))), QString());
    // The record's own stored {G1} must not count as a duplicate, or no stored Requirement could
    // be changed without a new Req_GUID.
    EXPECT_EQ(a->validate(), QString());
    a->commit();
    // Read through the other session, so the values come from the store and not from the object
    // just edited.
    const auto stored = second->getEntity(trackerschema::kRequirement, fieldText(*a, QStringLiteral("dbid")));
    EXPECT_EQ(fieldText(*stored, QStringLiteral("Name")), QStringLiteral("Renamed"));
    EXPECT_EQ(fieldText(*stored, QStringLiteral("Req_GUID")), QStringLiteral("{G1}"));
    EXPECT_NE(proxyOf(*second, QStringLiteral("{G1}"))->validate(), QString());  // still a's
    // {G2} belongs to c. Validate says so by text, and a commit made despite that raises the same
    // error as the lost race.
    first->editEntity(a, QStringLiteral("Modify"));
    a->setFieldValue(QStringLiteral("Req_GUID"), Variant(QStringLiteral("{G2}")));
    EXPECT_NE(a->validate(), QString());
    EXPECT_EQ(errorNumber([&] { a->commit(); }), dverr::DatabaseFailure);
    // The failed commit leaves the record open: another value can be set and committed without a
    // second EditEntity.
    a->setFieldValue(QStringLiteral("Req_GUID"), Variant(QStringLiteral("{G3}")));
    a->commit();
    EXPECT_EQ(proxyOf(*second, QStringLiteral("{G1}"))->validate(), QString());  // given up by a
    // A deleted record gives its value up.
    EXPECT_EQ(second->deleteEntity(c, QStringLiteral("Delete")), QString());
    EXPECT_EQ(proxyOf(*first, QStringLiteral("{G2}"))->validate(), QString());
}

// While a record is open for editing, its session hands out that same object, so two parts of a
// caller can't edit two copies. Commit and revert both end this, and other sessions keep seeing
// the stored values throughout.
TEST_P(TrackerStore, GetEntityAnswersTheRecordTheSessionHoldsOpen) {
    TrackerFixture tracker(GetParam());
    const auto session = tracker.logon();
    const auto other = tracker.logon(QStringLiteral("bob"));
    const QString id = fieldText(*commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("A")}}),
                                 QStringLiteral("id"));
    const auto held = session->getEntity(trackerschema::kDefect, id);
    // It is the edit, not the earlier fetch, that makes this object the one the session hands out.
    session->editEntity(held, QStringLiteral("Modify"));
    held->setFieldValue(QStringLiteral("Headline"), Variant(QStringLiteral("Edited")));

    const auto again = session->getEntity(trackerschema::kDefect, id);
    // Compares addresses and not field values: a second object with equal fields would lose the
    // unsaved "Edited".
    EXPECT_EQ(again.get(), held.get());
    EXPECT_TRUE(again->isOriginal());  // nothing to reload
    // The other session reads the stored "A", as nothing has been committed yet.
    EXPECT_EQ(fieldText(*other->getEntity(trackerschema::kDefect, id), QStringLiteral("Headline")), QStringLiteral("A"));
    held->commit();
    const auto afterCommit = session->getEntity(trackerschema::kDefect, id);
    // The commit released the held object, so the next lookup builds a new one from the stored
    // values.
    EXPECT_NE(afterCommit.get(), held.get());
    EXPECT_EQ(fieldText(*afterCommit, QStringLiteral("Headline")), QStringLiteral("Edited"));
    // Opened and reverted without a change, to show that the revert alone releases the object.
    session->editEntity(afterCommit, QStringLiteral("Modify"));
    afterCommit->revert();
    EXPECT_NE(session->getEntity(trackerschema::kDefect, id).get(), afterCommit.get());
}

// An unknown type, a missing key text and a missing number must stay distinguishable for callers,
// so each case names the exact number it expects.
TEST_P(TrackerStore, MissingRecordsAndTypesRaiseTheirNumbers) {
    TrackerFixture tracker(GetParam());
    const auto session = tracker.logon();
    // The type name "defect" is refused although the type is Defect: GetEntityByNumber matches the
    // case exactly, whereas EntityDefByName below finds "DEFECT".
    const struct {
        const char* member;
        Variant type;
        Variant key;
        int32_t number;
    } cases[] = {
        {"GetEntity", trackerschema::kDefect, QStringLiteral("CQ00009999"), dverr::RecordMissing},
        {"GetEntityByNumber", trackerschema::kDefect, int32_t(9999), dverr::NumberMissing},
        {"GetEntity", QStringLiteral("NoSuchType"), QStringLiteral("x"), dverr::RecordTypeUnknown},
        {"GetEntityByNumber", QStringLiteral("defect"), int32_t(1), dverr::RecordTypeUnknown},
        {"BuildEntity", QStringLiteral("NoSuchType"), Variant(), dverr::RecordTypeUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorNumber([&] {
                      // An empty key marks a member called with the type alone, here BuildEntity;
                      // passing the empty Variant along would make it a call with two arguments.
                      if (c.key.isEmpty())
                          com::callMethod(*session, c.member, c.type);
                      else
                          com::callMethod(*session, c.member, c.type, c.key);
                  }),
                  c.number)
            << c.member;
    }
    // Schema lookups: case-blind by name, Nothing when unknown.
    EXPECT_EQ(com::getProperty(*com::callMethod(*session, "EntityDefByName", QStringLiteral("DEFECT")).toObject(), "Name"),
              Variant(QStringLiteral("Defect")));
    // An unknown name gives a null object and raises nothing, unlike the record calls above, so
    // callers have to check the answer.
    EXPECT_TRUE(com::callMethod(*session, "EntityDefByName", QStringLiteral("none")).toObject() == nullptr);
}

// An action has to exist and also be of the right kind for the call. EditEntity raises an error
// when it is not, while DeleteEntity answers with a message, so the two need different handling in
// callers.
TEST_P(TrackerStore, ActionsDecideWhatMayBeEditedAndDeleted) {
    TrackerFixture tracker(GetParam());
    const auto session = tracker.logon();
    const auto defect = commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("Old")}});
    const Variant record{com::Ptr<com::Dispatchable>(defect)};
    EXPECT_EQ(errorNumber([&] { com::callMethod(*session, "EditEntity", record, QStringLiteral("Approve")); }), dverr::NotOpenable);
    EXPECT_THAT(com::callMethod(*session, "DeleteEntity", record, QStringLiteral("Purge")).toString().toStdString(),
                ::testing::HasSubstr("no action Purge"));
    // Modify exists but does not delete, and the message differs from the one for the unknown
    // Purge, so a user can tell the two apart.
    EXPECT_THAT(com::callMethod(*session, "DeleteEntity", record, QStringLiteral("Modify")).toString().toStdString(),
                ::testing::HasSubstr("no action Modify that deletes"));
    // The reverse case: Delete exists, but it can't open a record for editing.
    EXPECT_EQ(errorNumber([&] { com::callMethod(*session, "EditEntity", record, QStringLiteral("Delete")); }), dverr::NotOpenable);
    const auto def = com::callMethod(*session, "EntityDefByName", trackerschema::kDefect).toObject();
    // Kinds are compared as plain numbers because that is what a late-bound caller receives. The
    // action is found whatever its case: "MODIFY" finds Modify.
    EXPECT_EQ(com::callMethod(*def, "ActionKind", QStringLiteral("MODIFY")).toLong(), 2);
    EXPECT_EQ(com::callMethod(*def, "FieldKind", QStringLiteral("Requirements_List")).toLong(), 6);
    EXPECT_EQ(com::callMethod(*def, "FieldKind", QStringLiteral("KAProject")).toLong(), 5);
    // KAProject is the name of a field of Defect and also of the record type that the field refers
    // to.
    EXPECT_EQ(com::getProperty(*com::callMethod(*def, "ReferencedEntityDef", QStringLiteral("KAProject")).toObject(), "Name"),
              Variant(QStringLiteral("KAProject")));

    // Read before the delete, since the lookup afterwards needs the id of a record that is gone.
    const QString id = fieldText(*defect, QStringLiteral("id"));
    EXPECT_EQ(com::callMethod(*session, "DeleteEntity", record, QStringLiteral("Delete")).toString(), QString());
    EXPECT_EQ(errorNumber([&] { com::callMethod(*session, "GetEntity", trackerschema::kDefect, id); }), dverr::RecordMissing);
}

// The limit counts bytes in the code page given to the fixture, not characters, so the same 17
// characters may fit or not depending on what they are.
TEST_P(TrackerStore, RefusesValuesLongerThanTheFieldInBytesOfTheDataCodePage) {
    // Without code page 932 the byte counts below would mean nothing, so the test stops here
    // instead of failing case by case.
    ASSERT_TRUE(win::isCodePageSupported(932));
    TrackerFixture tracker(GetParam(), 932);
    const auto session = tracker.logon();
    const auto proxy = session->buildEntity(trackerschema::kRequirement);
    EXPECT_EQ(com::callMethod(*proxy, "GetFieldMaxLength", QStringLiteral("Req_Version")).toLong(), 32);
    EXPECT_EQ(com::callMethod(*proxy, "GetFieldMaxLength", QStringLiteral("Req_Key")).toLong(), 0);
    const struct {
        QString value;
        bool accepted;
    } cases[] = {
        {QString(16, QChar(0x65E5)), true},                        // 16 characters of two bytes: 32
        {QString(16, QChar(0x65E5)) + QLatin1Char('a'), false},    // 33 bytes in 17 characters
        {QString(32, QLatin1Char('v')), true},
        {QString(33, QLatin1Char('v')), false},
        {QString(10, QChar(0xFF76)), true},                        // half-width katakana: one byte each
    };
    // All values go to the same record in turn, so the last accepted one is what the commit
    // stores. Adding an accepted case at the end of the table changes what the final check must
    // expect.
    for (const auto& c : cases) {
        const QString answer = com::callMethod(*proxy, "SetFieldValue", QStringLiteral("Req_Version"), c.value).toString();
        EXPECT_EQ(answer.isEmpty(), c.accepted) << c.value.toStdString() << ": " << answer.toStdString();
    }
    com::callMethod(*proxy, "Commit");
    const auto stored = session->getEntityByNumber(trackerschema::kRequirement, proxy->displayNumber());
    // Ten half-width characters come back unchanged, so the value survives the way to the store
    // and back.
    EXPECT_EQ(fieldText(*stored, QStringLiteral("Req_Version")), QString(10, QChar(0xFF76)));
}

// Each filter is run against the same six Requirements, and the exact rows are compared where
// their order matters.
TEST_P(TrackerStore, QueriesCombineAndOrAndInListFiltersInDbIdOrder) {
    TrackerFixture tracker(GetParam());
    const auto session = tracker.logon();
    // Odd numbers are Alpha and even ones Beta, so {G1}, {G3} and {G5} share a project. The sixth
    // has an empty Name, which the filters for empty and filled names need.
    for (int i = 1; i <= 6; ++i)
        commitRecord(*session, trackerschema::kRequirement,
                     {{"Req_GUID", QStringLiteral("{G%1}").arg(i)},
                      {"Req_AdminProject", i % 2 ? QStringLiteral("Alpha") : QStringLiteral("Beta")},
                      {"Name", i == 6 ? QString() : QStringLiteral("N%1").arg(i)}});
    // Builds a query with two columns, lets the caller add filters under one top operator, and
    // runs it; the rows come back as "{G1}|N1".
    const auto query = [&](const std::function<void(com::Dispatchable&)>& filter) {
        const auto q = com::callMethod(*session, "BuildQuery", trackerschema::kRequirement).toObject();
        com::callMethod(*q, "BuildField", QStringLiteral("Req_GUID"));
        com::callMethod(*q, "BuildField", QStringLiteral("Name"));
        filter(*com::callMethod(*q, "BuildFilterOperator", 1).toObject());
        return run(*q, *session);
    };
    // Packs the texts into one array inside a Variant, the form in which the list filter below
    // takes its values.
    const auto in = [](std::initializer_list<const char*> values) {
        std::vector<Variant> v;
        for (const char* s : values)
            v.emplace_back(QString::fromLatin1(s));
        return Variant(com::SafeArray::fromVector(v));
    };
    EXPECT_THAT(query([](com::Dispatchable& f) { com::callMethod(f, "BuildFilter", QStringLiteral("Req_GUID"), 1, QStringLiteral("{G3}")); }),
                ::testing::ElementsAre("{G3}|N3"));
    // {G5} is asked for before {G2}, yet the rows come in the order the records were stored; {G9}
    // matches no record and is passed over.
    EXPECT_THAT(query([&](com::Dispatchable& f) { com::callMethod(f, "BuildFilter", QStringLiteral("Req_GUID"), 13, in({"{G5}", "{G2}", "{G9}"})); }),
                ::testing::ElementsAre("{G2}|N2", "{G5}|N5"));
    // Alpha leaves G1, G3 and G5, and the nested operator accepts G1 or G5, so G3 drops out. If
    // the top operator accepted either side, G3 would stay.
    EXPECT_THAT(query([&](com::Dispatchable& f) {
                    com::callMethod(f, "BuildFilter", QStringLiteral("Req_AdminProject"), 1, QStringLiteral("Alpha"));
                    const auto either = com::callMethod(f, "BuildFilterOperator", 2).toObject();
                    com::callMethod(*either, "BuildFilter", QStringLiteral("Req_GUID"), 1, QStringLiteral("{G1}"));
                    com::callMethod(*either, "BuildFilter", QStringLiteral("Req_GUID"), 1, QStringLiteral("{G5}"));
                }),
                ::testing::ElementsAre("{G1}|N1", "{G5}|N5"));
    // Filter 11 needs no value and finds the one record stored with an empty Name; filter 12 finds
    // the other five.
    EXPECT_THAT(query([](com::Dispatchable& f) { com::callMethod(f, "BuildFilter", QStringLiteral("Name"), 11, Variant()); }),
                ::testing::ElementsAre("{G6}|"));
    EXPECT_EQ(query([](com::Dispatchable& f) { com::callMethod(f, "BuildFilter", QStringLiteral("Name"), 12, Variant()); }).size(), 5);
    // A list filter without values matches nothing; were it ignored instead, all six records would
    // come back.
    EXPECT_TRUE(query([&](com::Dispatchable& f) { com::callMethod(f, "BuildFilter", QStringLiteral("Req_GUID"), 13, Variant()); }).isEmpty());
    // A value that holds quotes is only ever a bound value.
    EXPECT_TRUE(query([](com::Dispatchable& f) { com::callMethod(f, "BuildFilter", QStringLiteral("Name"), 1, QStringLiteral("x' OR '1'='1")); }).isEmpty());

    const auto q = com::callMethod(*session, "BuildQuery", trackerschema::kRequirement).toObject();
    // An unknown field is refused as soon as it is added, not when the query runs, and the query
    // stays usable for the fields added next.
    EXPECT_EQ(errorNumber([&] { com::callMethod(*q, "BuildField", QStringLiteral("NoSuchField")); }), dverr::Failure);
    com::callMethod(*q, "BuildField", QStringLiteral("dbid"));
    com::callMethod(*q, "BuildField", QStringLiteral("Req_GUID"));
    const auto results = com::callMethod(*session, "BuildResultSet", Variant(q)).toObject();
    com::callMethod(*results, "Execute");
    // Columns are numbered in the order of the BuildField calls: dbid is 1 and Req_GUID is 2.
    EXPECT_EQ(com::callMethod(*results, "GetColumnLabel", 2).toString(), QStringLiteral("Req_GUID"));
    QStringList keys;
    while (com::callMethod(*results, "MoveNext").toLong() == 1)
        keys.append(com::callMethod(*results, "GetColumnValue", 1).toString());
    EXPECT_EQ(keys.size(), 6);
    // The keys are compared as numbers, because as text "10" would sort before "9".
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); }));
}

// Gathers what the store holds into one buffer and searches it for the password in two encodings.
TEST_P(TrackerStore, TheTestPasswordIsInNoDatabaseFileOrDump) {
    TrackerFixture tracker(GetParam());
    // The session itself is not needed; logging on makes sure that the password has been used
    // before the search.
    tracker.logon();
    QByteArray everything;
    for (const char* table : {"DV_USER", "DV_VALUE", "DV_RECORD", "DV_DATABASE"}) {
        const auto rows = tracker.store().database().run(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)));
        // The line break keeps neighbouring values apart, so that the end of one and the start of
        // the next can't form a match.
        for (const QVariant& v : rows.values)
            everything += v.toString().toUtf8() + '\n';
    }
    // SQLite keeps its data in a file the test can read, and its raw bytes may include remains
    // that a SELECT no longer returns. For PostgreSQL the rows above are what is searched.
    if (GetParam() == Engine::SQLite) {
        QFile file(tracker.settings().databasePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        everything += file.readAll();
        // Recent commits may still be in the write-ahead log and not yet in the main file. The log
        // need not exist, so failing to open it is no error.
        QFile wal(tracker.settings().databasePath + QStringLiteral("-wal"));
        if (wal.open(QIODevice::ReadOnly))
            everything += wal.readAll();
    }
    // Proves that the buffer really holds the stored password hash; without this check an empty
    // buffer would pass the searches below.
    EXPECT_TRUE(everything.contains("$pbkdf2-sha256$"));
    EXPECT_FALSE(everything.contains(TrackerFixture::kPassword.toUtf8()));
    // QString holds UTF-16, two bytes per character, and text written in that form would not be
    // found by the UTF-8 search.
    const QByteArray wide(reinterpret_cast<const char*>(TrackerFixture::kPassword.utf16()), TrackerFixture::kPassword.size() * 2);
    EXPECT_FALSE(everything.contains(wide));
}

// The label becomes the end of each test's name, so it has to differ between the engines.
INSTANTIATE_TEST_SUITE_P(Engines, TrackerStore, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace dovrel::testing
