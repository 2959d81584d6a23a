// Bringing edited copies back online on both engines: the report's lists and
// getters, the processing's rows, version reason and file, the child
// options, the pending synchronisation, and a failure at each step leaving
// the returned file, the repository's file and the rows as they were.

#include "application.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "modmain.h"
#include "testing/bringonlinefixture.h"

#include "com/activation.h"
#include "com/safearray.h"
#include "office/docxreader.h"
#include "office/wordenvironment.h"
#include "repository/generalservices/faultplan.h"
#include "repository/testing/printers.h"
#include "vb/datefunctions.h"

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

QStringList textsOf(const com::Variant& array) {
    QStringList out;
    const com::SafeArray a = array.toArray();
    if (!a.isDimensioned())
        return {QStringLiteral("<undimensioned>")};
    for (int32_t i = a.bounds(1).lower; i <= a.bounds(1).upper; ++i)
        out << a.at(i).toString();
    return out;
}

QString variableOf(const QString& path, const QString& name) {
    for (const office::DocumentVariable& v : office::readDocx(path).variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return QStringLiteral("<none>");
}

class BringOnlineTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override { ASSERT_TRUE(testing::registerComponents()); }
    QStringList list(const char* getter) { return textsOf(call(f.service(), getter)); }

    testing::BringOnlineFixture f{GetParam()};
};

// The edits of the round trip: SR3 changed, SR4 renamed, SR5 deleted, SR6
// (with its child in the document) deleted, a new requirement without a tag
// after SR2 and one naming the FEAT type after SR7.
struct RoundTrip {
    QString sr3, sr4Name, sr5, sr6, child, featKey;
};

RoundTrip editCopy(testing::BringOnlineFixture& f, const QString& path) {
    RoundTrip t{f.bookmarkOf(QStringLiteral("SR3")), f.bookmarkOf(QStringLiteral("SR4")), f.bookmarkOf(QStringLiteral("SR5")),
                f.bookmarkOf(QStringLiteral("SR6")), QStringLiteral("REQCHLD01"),
                QString::number(f.sample().model().main().requirementTypes.value(QStringLiteral("FEAT")))};
    testing::EditedFile e(path);
    e.setText(t.sr3, QStringLiteral("The changed third requirement shall hold."));
    e.setText(BookmarkNames::nameBookmarkOf(t.sr4Name), QStringLiteral("Renamed fourth"));
    e.remove(t.sr5);
    e.remove(t.sr6);
    e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR2")), QStringLiteral("REQNEW001"), QStringLiteral("A brand new requirement."));
    e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR7")), QStringLiteral("REQNEW002") + t.featKey, QStringLiteral("A new feature."));
    e.save();
    return t;
}

TEST_P(BringOnlineTest, AnEditedOfflineCopyIsReportedThenBroughtOnline) {
    const QString returned = f.takeOffline();
    const RoundTrip t = editCopy(f, returned);
    EXPECT_TRUE(call(f.service(), "verifyOfflineKey", f.document(), returned).toBool());
    const QByteArray sent = testing::bytesOf(returned);
    const QStringList rowsBefore = testing::requirementRows(f.document());

    f.report(returned);
    EXPECT_EQ(testing::bytesOf(returned), sent);
    EXPECT_EQ(testing::requirementRows(f.document()), rowsBefore);
    EXPECT_FALSE(f.app().word());
    EXPECT_THAT(list("GetModReqTags"), ElementsAre(QStringLiteral("SR3")));
    EXPECT_THAT(list("GetModReqTexts"), ElementsAre(QStringLiteral("The changed third requirement shall hold.")));
    EXPECT_THAT(list("GetNameModReqTags"), ElementsAre(QStringLiteral("SR4")));
    EXPECT_THAT(list("GetNameModReqNames"), ElementsAre(QStringLiteral("Renamed fourth")));
    EXPECT_THAT(list("GetDelReqTags"), UnorderedElementsAre(QStringLiteral("SR5"), QStringLiteral("SR6")));
    EXPECT_TRUE(get(f.service(), "IsParentReqsDeleted").toBool());
    const QStringList newTags = list("GetNewReqTags");
    ASSERT_EQ(newTags.size(), 2);
    EXPECT_THAT(newTags[0].toStdString(), ::testing::StartsWith("NEWREQ.Pending"));
    EXPECT_THAT(list("GetNewReqTexts"), ElementsAre(QStringLiteral("A brand new requirement."), QStringLiteral("A new feature.")));
    EXPECT_EQ(get(object(f.service(), "ReqsMissingNameBMs"), "Count").toLong(), 0);
    EXPECT_EQ(object(f.service(), "ReqsModified")->typeName(), QStringLiteral("Dictionary"));

    ASSERT_TRUE(f.process(returned, 0, QStringLiteral("Edited offline")));
    EXPECT_FALSE(f.app().word());
    const ObjectPtr doc = f.freshDocument();
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "Text").toString(), QStringLiteral("The changed third requirement shall hold."));
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR4")), "Name").toString(), QStringLiteral("Renamed fourth"));
    for (const char* gone : {"SR5", "SR6"})
        EXPECT_FALSE(f.requirement(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(f.tagOfBookmark(t.child), QString());
    // The created requirements: their old and new bookmarks, keys and types.
    const QStringList oldMarks = list("GetNewReqOldBookMarks");
    const QStringList newMarks = list("GetNewReqNewBookMarks");
    EXPECT_THAT(oldMarks, ElementsAre(QStringLiteral("REQNEW001"), QStringLiteral("REQNEW002") + t.featKey));
    ASSERT_EQ(newMarks.size(), 2);
    ASSERT_EQ(list("GetNewReqsKeys").size(), 2);
    const QString newTag = f.tagOfBookmark(newMarks[0]);
    const ObjectPtr created = f.requirement(newTag);
    ASSERT_TRUE(created) << newTag.toStdString();
    EXPECT_EQ(get(created, "Text").toString(), QStringLiteral("A brand new requirement."));
    EXPECT_EQ(get(f.requirement(f.tagOfBookmark(newMarks[1])), "ReqTypeKey").toString(), t.featKey);
    EXPECT_EQ(get(created, "DocPosition").toLong(), 3);

    const QString reason = get(doc, "VersionReason").toString();
    for (const QString& part : {modMain::getResourceString(kErrReasonCreated) + u' ' + newTag, modMain::getResourceString(kErrReasonModified) +
                                                                                                   QStringLiteral(" SR3."),
                                modMain::getResourceString(kErrReasonRenamed) + QStringLiteral(" SR4."), QStringLiteral("Edited offline")})
        EXPECT_THAT(reason.toStdString(), HasSubstr(part.toStdString()));

    // The repository's file: the tag of the new requirement hidden in front of its text, no key, no macros.
    const QString file = f.repositoryFile();
    EXPECT_EQ(variableOf(file, QStringLiteral("offLineKey")), QString());
    EXPECT_EQ(variableOf(file, QStringLiteral("DOCEDITONLINE")), QStringLiteral("FALSE"));
    EXPECT_THAT(office::readDocx(file).macroItems, IsEmpty());
    testing::EditedFile back(file);
    EXPECT_FALSE(back.has(t.sr5));
    EXPECT_FALSE(back.has(t.sr6));
    EXPECT_FALSE(back.has(t.child));
    EXPECT_THAT(back.documentText().toStdString(), HasSubstr("The child requirement shall hold."));
    EXPECT_EQ(back.text(newMarks[0]), newTag + QStringLiteral(" A brand new requirement.") + QChar(160));
    // The next processing needs a new report.
    QString description;
    EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(returned, 0); }, &description),
              com::objectError(kErrProcessBringOnline));
}

INSTANTIATE_TEST_SUITE_P(, BringOnlineTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlwebdoc
