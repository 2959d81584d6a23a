/*
 * Drives the export classes through late-bound calls and edits the XML documents they answer with.
 * A ReportExport holds one request and one options object and uses them again for each run;
 * IPOS::RunScheduler does the processing, and the answer is read from the collection's Result. The
 * free functions work on such answers: they merge the documents of a key list and strip passwords.
 */
#include "reportexport.h"

#include "service/ipos.h"

#include "repository/exportengine/classids.h"

#include "com/activation.h"
#include "com/error.h"

namespace vlipos {

namespace {
constexpr int32_t kProjectFilePath = 1;
constexpr int32_t kElementNode = 1;

Outside create(const com::Guid& clsid) {
    return Outside(com::createObject(clsid));
}

// Blanks around a key are accepted, so "7, 9" works. An empty piece, as in "7,,9", and a number
// beyond 32 bits are refused like any other text.
int32_t keyOf(const QString& text) {
    bool ok = false;
    const int32_t key = text.trimmed().toInt(&ok);
    if (!ok)
        throw com::Error(com::kErrTypeMismatch, QStringLiteral("VlIPOS.IPOS.runExportRequest"),
                         QStringLiteral("The key \"") + text + QStringLiteral("\" is not a number."));
    return key;
}
}  // namespace

ReportExport::ReportExport(IPOS& ipos, const Outside& project, int32_t elementKind)
    : m_ipos(ipos), m_source(create(repository::kClsidProjectSource)), m_requests(create(repository::kClsidExportRequests)) {
    com::Variant unused;
    m_source.call("Open", project.get("VLSFilepath"), kProjectFilePath, true, com::Variant::byRef(unused));
    m_request = create(repository::kClsidExportRequest);
    m_element = create(repository::kClsidElementSource);
    m_options = create(repository::kClsidExportOptions);
    // Objects are handed over with set and plain values with let; the two are not interchangeable
    // for late-bound properties.
    m_options.set("Project", project);
    m_options.let("ElementGUID", QString());
    m_options.let("ProjectKey", project.get("Key").toLong());
    m_options.let("ElementKind", elementKind);
    m_options.let("ExtraValue", int32_t(0));
}

void ReportExport::option(const char* name, const com::Variant& value) const {
    m_options.let(name, value);
}

void ReportExport::locationOption() const {
    m_options.let("Location", m_element.get("Location"));
}

void ReportExport::setElementKind(int32_t kind) const {
    m_options.let("ElementKind", kind);
}

void ReportExport::attachSources(bool withOptions) const {
    m_request.set("ElementSource", m_element);
    m_request.set("ProjectSource", m_source);
    if (withOptions)
        m_request.set("Options", m_options);
}

void ReportExport::addAndRun() const {
    // The request is added under its position as text: "1" into an empty collection, "2" when one
    // is there already.
    m_requests.call("Add", m_request.variant(), QString::number(m_requests.get("Count").toLong() + 1));
    m_ipos.RunScheduler(m_requests);
}

Outside ReportExport::runKey(const QString& key) const {
    m_options.let("ElementKey", keyOf(key));
    // Handed over for each key, after ElementKey is set, so this works whether or not
    // attachSources passed the options.
    m_request.set("Options", m_options);
    addAndRun();
    return m_requests.object("Result");
}

Outside ReportExport::run() const {
    addAndRun();
    return m_requests.object("Result");
}

QString keyListReport(const ReportExport& report, const QString& keys, const QString& elementName) {
    if (keys.trimmed().isEmpty())
        return QString();
    const QStringList list = keys.split(QLatin1Char(','));
    // Keys are converted one by one as their turn comes: "7,x" exports 7 and then raises the type
    // mismatch, and no partial text is returned.
    const Outside first = report.runKey(list.front());
    for (qsizetype i = 1; i < list.size(); ++i)
        appendFirstBelowRoot(first, report.runKey(list[i]), elementName);
    return first.get("xml").toString();
}

void appendFirstBelowRoot(const Outside& target, const Outside& source, const QString& elementName) {
    const Outside found = source.object("documentElement").object("getElementsByTagName", elementName);
    if (found.get("length").toLong() == 0)
        throw com::Error(com::kErrObjectNotSet, QStringLiteral("VlIPOS.IPOS"),
                         QStringLiteral("The export holds no \"") + elementName + QStringLiteral("\" element."));
    // The deep clone leaves the source document as it was and brings the element's whole content
    // along.
    target.object("documentElement").call("appendChild", found.object("item", int32_t(0)).call("cloneNode", true));
}

namespace {
void removePasswordsBelow(const Outside& element) {
    const Outside attributes = element.object("attributes");
    // Counts down because a removal moves the later attributes forward: after removing index 1 of
    // 3, the old index 2 becomes 1, and it has been checked already.
    for (int32_t i = attributes.get("length").toLong() - 1; i >= 0; --i) {
        const QString name = attributes.object("item", i).get("nodeName").toString();
        // Removes by the name as it is spelled in the document, since XML names are case-sensitive
        // and "Password" would miss "PASSWORD".
        if (name.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
            attributes.call("removeNamedItem", name);
    }
    const Outside children = element.object("childNodes");
    // The count can be read once, because the walk removes attributes only and leaves the child
    // nodes in place.
    const int32_t count = children.get("length").toLong();
    for (int32_t i = 0; i < count; ++i) {
        const Outside child = children.object("item", i);
        if (child.get("nodeType").toLong() == kElementNode)
            removePasswordsBelow(child);
    }
}
}  // namespace

void removePasswords(const Outside& document) {
    // A document without a root element is left alone.
    if (const Outside root = document.object("documentElement"))
        removePasswordsBelow(root);
}

}  // namespace vlipos
