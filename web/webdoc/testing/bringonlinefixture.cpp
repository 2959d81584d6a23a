/*
 * Builds a sample repository with its Word file and plays the round trip of a document taken
 * offline, edited and returned. The constructor prepares the rows, writes the file and lets the
 * service synchronise it. A test then gets a copy from takeOffline, changes it through EditedFile
 * and passes its path to report and process. bytesOf and requirementRows take snapshots to compare
 * before and after. The Word environment and the fault plan outlive a fixture, so both are reset
 * at its start and end.
 */
#include "bringonlinefixture.h"

#include "application.h"

#include "com/activation.h"
#include "office/wordenvironment.h"
#include "repository/generalservices/faultplan.h"
#include "repository/model/requirement.h"

#include <QDir>
#include <QFile>

namespace vlwebdoc::testing {

namespace {

constexpr int32_t kChildPosition = 650;

}  // namespace

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList requirementRows(const ObjectPtr& document) {
    QStringList rows;
    const ObjectPtr reqs = call(object(document, "Project"), "GetRequirements",
                                QStringLiteral("requirement.criteria(-7 in %1)").arg(get(document, "Key").toLong()), 4, 2, 1, 1000, 2)
                               .toObject();
    for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext")) {
        const ObjectPtr r = call(reqs, "GetCurrentRequirement").toObject();
        rows << QStringList{call(r, "Tag", 2).toString(), get(r, "Name").toString(), get(r, "Text").toString(),
                            QString::number(get(r, "TableFlag").toLong()), QString::number(get(r, "DocPosition").toLong())}
                    .join(u'|');
    }
    // Sorted as text, so two snapshots compare equal whatever order the query returns; SR10 comes
    // before SR2.
    rows.sort();
    return rows;
}

EditedFile::EditedFile(const QString& path) {
    word = com::createObject(u"word.application");
    doc = call(object(word, "Documents"), "Open", path).toObject();
    // Tags are hidden text, and setText relies on reading them as part of the bookmark's text to
    // find where the tag ends.
    let(object(object(word, "ActiveWindow"), "View"), "ShowHiddenText", true);
}

EditedFile::~EditedFile() {
    try {
        // Quits without saving, so edits not passed through save() are lost. Errors stop here
        // because a destructor must not throw.
        call(word, "Quit", false);
    } catch (...) {
    }
}

ObjectPtr EditedFile::bookmark(const QString& name) const { return call(object(doc, "Bookmarks"), "Item", name).toObject(); }
bool EditedFile::has(const QString& name) const { return call(object(doc, "Bookmarks"), "Exists", name).toBool(); }

void EditedFile::setText(const QString& name, const QString& text) {
    const ObjectPtr range = object(bookmark(name), "Range");
    const QString whole = get(range, "Text").toString();
    // The text starts after the first blank and ends before the last character. For "SR3 Old text"
    // plus the postfix character at 100 to 113, the blank is at index 3, so 104 to 112 is
    // replaced. Without a blank, indexOf gives -1 and the start is that of the range.
    const int32_t start = get(range, "Start").toLong() + int32_t(whole.indexOf(u' ')) + 1;
    const int32_t end = get(range, "End").toLong() - 1;
    let(call(doc, "Range", start, end).toObject(), "Text", text);
}

QString EditedFile::text(const QString& name) const { return get(object(bookmark(name), "Range"), "Text").toString(); }

void EditedFile::addRequirementAfter(const QString& after, const QString& name, const QString& text, const QString& tag) {
    // Before the paragraph mark that ends the bookmark's paragraph: outside every bookmark.
    const int32_t end = get(object(bookmark(after), "Range"), "End").toLong();
    const QString lead = tag.isEmpty() ? QString() : tag + u' ';
    // With end 50, tag SR9 and text New, "SR9 New" lies at 51 to 58 after the inserted paragraph
    // mark, and the tag with its blank at 51 to 55. No postfix character is added, so setText on
    // such a bookmark would keep the last letter of the old text.
    call(call(doc, "Range", end, end).toObject(), "InsertAfter", u'\r' + lead + text);
    const int32_t start = end + 1;
    const int32_t stop = start + int32_t((lead + text).size());
    // Inserted text takes on the formatting of its surroundings, so hiding is switched off for all
    // of it first and then on for the tag. The reverse order would show the tag.
    let(object(call(doc, "Range", start, stop).toObject(), "Font"), "Hidden", false);
    if (!lead.isEmpty())
        let(object(call(doc, "Range", start, start + int32_t(lead.size())).toObject(), "Font"), "Hidden", true);
    call(object(doc, "Bookmarks"), "Add", name, call(doc, "Range", start, stop).toObject());
}

void EditedFile::remove(const QString& name) { let(object(bookmark(name), "Range"), "Text", QString()); }
QString EditedFile::documentText() const { return get(call(doc, "Range").toObject(), "Text").toString(); }
void EditedFile::save() { call(doc, "Save"); }

// m_registered is declared before the other members, so the components are registered before the
// folders and the sample are created.
BringOnlineFixture::BringOnlineFixture(repository::Engine engine) : m_registered(registerComponents()), m_sample(engine) {
    useInstallFolder();
    office::resetWordEnvironment();
    // An earlier test may have left planned faults behind, and they would strike during the setup
    // below.
    repository::FaultPlan::current().clear();
    folders.setDocumentStore(m_sample.folder());
    const QString name = QStringLiteral("Core Requirements");
    m_project = object(ObjectPtr(m_sample.document(name)), "Project");
    m_docKey = m_sample.model().main().documents.value(name);
    // The file shows line breaks as blanks; the texts say the same.
    m_sample.model().mainDatabase().run(
        QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = REPLACE(REQUIREMENTTEXT, ?, ' ') WHERE BOOKMARKDOCUMENTID = ?"),
        {QStringLiteral("\r\n"), m_docKey});
    // SR6 gets a child held in the document; SR4 shows its name.
    const ObjectPtr sr6 = requirement(QStringLiteral("SR6"));
    const com::Ptr<repository::Requirement> child = m_sample.project().createDocBasedRequirement(
        QStringLiteral("Child of SR6"), QStringLiteral("The child requirement shall hold."), get(sr6, "ReqTypeKey"),
        m_sample.model().main().documents.value(name), QStringLiteral("REQCHLD01"), kChildPosition, 1);
    // The first save gives the child its row before the parent is assigned; the second follows the
    // assignment.
    child->save();
    call(ObjectPtr(child), "AssignParent", get(sr6, "Key"), 1);
    child->save();
    const ObjectPtr sr4 = requirement(QStringLiteral("SR4"));
    // Flag 8 marks the name as shown. It is stored before the document file is written.
    let(sr4, "TableFlag", get(sr4, "TableFlag").toLong() | 8);
    call(sr4, "Save");
    m_document = ObjectPtr(m_sample.document(name));
    m_repositoryFile = get(m_document, "FullPath").toString();
    writeDocumentFile(m_document, m_repositoryFile, false);
    m_app = com::makeObject<Application>();
    // The name bookmark of SR4 comes into the file by the synchronisation.
    let(sr4, "TableFlag", get(sr4, "TableFlag").toLong() | 16);
    call(sr4, "Save");
    call(service(), "SyncDBPending", m_document);
    // A short reason before: the row keeps the first part of a long one.
    m_sample.model().mainDatabase().run(QStringLiteral("UPDATE VLDOCUMENTS SET VERSIONREASON = '' WHERE ID = ?"), {m_docKey});
    // The statement above changes the row directly, past the object held so far, so the document
    // is read again.
    m_document = freshDocument();
}

BringOnlineFixture::~BringOnlineFixture() {
    office::resetWordEnvironment();
    repository::FaultPlan::current().clear();
}

ObjectPtr BringOnlineFixture::service() const { return ObjectPtr(m_app); }
int32_t BringOnlineFixture::docKey() const { return m_docKey; }

ObjectPtr BringOnlineFixture::requirement(const QString& tag) const {
    const ObjectPtr reqs = call(m_project, "GetRequirements",
                                QStringLiteral("requirement.criteria(-7 in %1)").arg(docKey()), 4, 2, 1, 1000, 2)
                               .toObject();
    // Goes through the document's requirements on each call, so the result reflects the repository
    // as it is now. An unknown tag gives null, which bookmarkOf turns into an empty string.
    for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext")) {
        const ObjectPtr r = call(reqs, "GetCurrentRequirement").toObject();
        if (call(r, "Tag", 2).toString() == tag)
            return r;
    }
    return nullptr;
}

QString BringOnlineFixture::bookmarkOf(const QString& tag) const {
    const ObjectPtr r = requirement(tag);
    return r ? get(r, "Bookmark").toString() : QString();
}

QString BringOnlineFixture::tagOfBookmark(const QString& bookmark) const {
    const ObjectPtr r =
        call(m_project, "GetRequirement", bookmark + u';' + QString::number(docKey()), 7, 2, 0).toObject();
    return r ? call(r, "Tag", 2).toString() : QString();
}

ObjectPtr BringOnlineFixture::freshDocument() const {
    return call(object(m_project, "Documents"), "Item", docKey(), 1).toObject();
}

QString BringOnlineFixture::takeOffline() {
    const QString stamp = get(m_document, "VersionDateTime").toString();
    const QString dest = folders.publish() + QStringLiteral("/offline");
    // The stamp is split at its first blank: "D T PM" gives "D" and "T PM". A refusal is recorded
    // as a test failure, but the path is still returned.
    EXPECT_TRUE(call(service(), "prepareOfflineDoc", m_document, dest, stamp.section(u' ', 0, 0), stamp.section(u' ', 1)).toBool());
    return dest + u'/' + get(m_document, "Filename").toString() + u'.' + get(m_document, "FileExtension").toString();
}

QString BringOnlineFixture::takeOfflineEdited(const QString& changedText, const QString& newText) {
    // One edit of each kind: a changed text, a deleted requirement and a new one without a tag.
    // The bookmarks come from the repository, so SR2, SR3 and SR5 must exist there.
    const QString returned = takeOffline();
    EditedFile e(returned);
    e.setText(bookmarkOf(QStringLiteral("SR3")), changedText);
    e.remove(bookmarkOf(QStringLiteral("SR5")));
    e.addRequirementAfter(bookmarkOf(QStringLiteral("SR2")), QStringLiteral("REQNEW001"), newText);
    e.save();
    // The Word session ends as this function returns, so the file is closed by the time the caller
    // uses the path.
    return returned;
}

void BringOnlineFixture::report(const QString& returned) { call(service(), "getBringOnlineReport", m_document, returned); }

bool BringOnlineFixture::process(const QString& returned, int32_t option, const QString& description) {
    // Description and option are properties of the service object and must be set before the call
    // that reads them. It is the same object that report uses, so what it keeps from the report is
    // still there.
    let(service(), "BringOnlineDesc", description);
    let(service(), "ChildReqsDelOption", option);
    return call(service(), "processBringOnline", m_document, returned).toBool();
}

int32_t BringOnlineFixture::failureOf(const std::function<void()>& f, QString* description) {
    try {
        f();
    } catch (const com::Error& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace vlwebdoc::testing
