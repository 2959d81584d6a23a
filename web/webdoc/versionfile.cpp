/*
 * Keeps an XML record of a document's version and requirements beside its page, and compares that
 * record with the current data to decide whether the page must be made again. The writer adds one
 * element per requirement through createXmlReq; the check compares the version time first and the
 * requirement rows only when that agrees. Both sides take their hash from requirementHash, so
 * changing its rules can make records already on disk count as outdated. The object that hashes
 * names is held in the ApplicationState and created when first needed.
 */
#include "versionfile.h"

#include "errorids.h"
#include "fileservices.h"
#include "modmain.h"
#include "pathguard.h"

#include "com/activation.h"

#include <QFileInfo>

namespace vlwebdoc {

namespace {

// Errors raised by the writer carry this source name too.
const QString kSource = QStringLiteral("VlWebDoc.Application.IsHTMLDocUpdateRequired");

// The detail id selects only the text; the error number stays the same. Inside wrapped, this error
// is caught and raised again under the same source and number.
[[noreturn]] void fail(int32_t detailId) {
    modMain::raiseResourceError(kSource, kErrVersionFile, modMain::getResourceString(detailId));
}

// Runs one operation of this file: any failure leaves as error 20015
// wrapping the failure's description.
template <class F>
auto wrapped(F&& operation) {
    try {
        return operation();
    } catch (...) {
        modMain::raiseResourceError(kSource, kErrVersionFile, modMain::currentDescription());
    }
}

// A failed creation is swallowed here so that the caller gets the specific message about the
// missing XML DOM instead of the activation error.
ObjectPtr newDom() {
    ObjectPtr dom;
    try {
        dom = com::createObject(u"msxml.domdocument");
    } catch (...) {
    }
    if (!dom)
        fail(kErrNoXmlDom);
    // With async off, load returns only once the file is parsed, so parseError can be read
    // straight after it.
    let(dom, "async", false);
    let(dom, "validateOnParse", false);
    return dom;
}

// A null node gives a null result, so lookups can be chained: child(child(dom, "dunmore"),
// "document") is null when either level is absent, and the caller tests only the end.
ObjectPtr child(const ObjectPtr& node, const char* name) {
    return node ? call(node, "selectSingleNode", QString::fromLatin1(name)).toObject() : ObjectPtr();
}

// Adds one req element to reqs. The element is appended after its attributes are set, so a failing
// property read leaves no half-filled row in the tree.
bool createXmlReq(const ObjectPtr& dom, const ObjectPtr& reqs, const ObjectPtr& requirement, const ObjectPtr& tools) {
    return wrapped([&] {
        if (!requirement)
            fail(kErrNoRequirement);
        const ObjectPtr req = call(dom, "createElement", QStringLiteral("req")).toObject();
        call(req, "setAttribute", QStringLiteral("key"), get(requirement, "Key").toString());
        call(req, "setAttribute", QStringLiteral("guid"), get(requirement, "GUID").toString());
        call(req, "setAttribute", QStringLiteral("tag"), get(requirement, "Tag").toString());
        // Stored as decimal text, which the check parses back into a 64-bit number.
        call(req, "setAttribute", QStringLiteral("hash"), QString::number(VersionFile::requirementHash(requirement, tools)));
        call(reqs, "appendChild", req);
        return true;
    });
}

// A missing element at any level counts as a mismatch. Only the date and time are compared,
// ignoring letter case and outer blanks; the version number in the record is not consulted.
bool isDocXmlVerMismatch(const ObjectPtr& dom, const QString& versionDateTime) {
    return wrapped([&] {
        const ObjectPtr document = child(child(dom, "dunmore"), "document");
        const ObjectPtr stored = child(document, "versiondatetime");
        if (!stored)
            return true;
        return get(stored, "text").toString().trimmed().compare(versionDateTime.trimmed(), Qt::CaseInsensitive) != 0;
    });
}

// Compares the stored rows with the current requirements and stops at the first difference.
// Missing requirements or a missing reqs element also count as a difference.
bool isDocXmlReqsMismatch(const ObjectPtr& requirements, const ObjectPtr& dom, const ObjectPtr& tools) {
    return wrapped([&] {
        if (!requirements)
            return true;
        const ObjectPtr reqs = child(child(dom, "dunmore"), "reqs");
        const ObjectPtr list = reqs ? call(reqs, "selectNodes", QStringLiteral("req")).toObject() : ObjectPtr();
        if (!list)
            return true;
        const int32_t length = get(list, "length").toLong();
        // Equal counts are needed first: the loop walks only the stored rows, so a newly added
        // requirement would otherwise go unnoticed.
        if (get(requirements, "Count").toLong() != length)
            return true;
        for (int32_t i = 0; i < length; ++i) {
            const ObjectPtr element = object(list, "item", i);
            const QString key = call(element, "getAttribute", QStringLiteral("key")).toString();
            const QString guid = call(element, "getAttribute", QStringLiteral("guid")).toString();
            const QString hashText = call(element, "getAttribute", QStringLiteral("hash")).toString();
            const QString tag = call(element, "getAttribute", QStringLiteral("tag")).toString();
            Q_UNUSED(key);
            bool numeric = false;
            // Text that is not wholly a number, such as "abc123", makes the row a mismatch rather
            // than being read as 0.
            const qlonglong storedHash = hashText.trimmed().toLongLong(&numeric);
            if (!numeric)
                return true;
            ObjectPtr requirement;
            // A lookup that raises is treated like one that finds nothing: the stored guid is no
            // longer among the requirements, so the page is outdated.
            try {
                requirement = call(requirements, "Item", guid, 9).toObject();
            } catch (...) {
            }
            if (!requirement)
                return true;
            if (tag.compare(get(requirement, "Tag").toString(), Qt::CaseInsensitive) != 0)
                return true;
            if (storedHash != VersionFile::requirementHash(requirement, tools))
                return true;
        }
        return false;
    });
}

}  // namespace

// The order of the tests decides overlapping flags: 28 (4+8+16) takes the name hash, 12 (4+8) adds
// 12, 20 (4+16) adds 4, and 8 alone leaves the text hash as it is. The sums are made in 64 bits,
// so two large 32-bit hashes do not overflow.
int64_t VersionFile::requirementHash(const ObjectPtr& requirement, const ObjectPtr& tools) {
    const int64_t textHash = get(requirement, "TextHash").toLong();
    const int32_t flags = get(requirement, "TableFlag").toLong();
    if ((flags & 8) && (flags & 16))
        return int64_t(call(tools, "HashText", get(requirement, "Name").toString()).toLong()) + textHash;
    if ((flags & 4) && !(flags & 8))
        return textHash + 4;
    if ((flags & 4) && (flags & 8))
        return textHash + 12;
    return textHash;
}

// For a document with key 42 the criteria end in "-7 in 42)". Both variants use the same criteria;
// publishing passes two further arguments. Errors leave here unwrapped unless the caller wraps
// them.
ObjectPtr VersionFile::documentRequirements(const ObjectPtr& document, bool forPublishing) {
    const QString criteria = QStringLiteral("requirement.criteria(-19 = false and -7 in ") + QString::number(get(document, "Key").toLong()) +
                             u')';
    const ObjectPtr project = object(document, "Project");
    if (forPublishing)
        return call(project, "GetRequirements", criteria, 4, 2, 1, 1000, 2).toObject();
    return call(project, "GetRequirements", criteria, 4, 2, 1).toObject();
}

// The folder must pass PathGuard before any file is looked at, and the confined path is the one
// used from then on. The fetched requirements stay in state.m_oDocReqs after the return.
bool VersionFile::isHTMLDocUpdateRequired(ApplicationState& state, const QString& htmlFolder, const ObjectPtr& document) {
    return wrapped([&] {
        const std::optional<QString> folder = PathGuard::confine(htmlFolder);
        if (!folder)
            throw com::Error(com::kErrPathNotFound, kSource, PathGuard::refusal(htmlFolder));
        if (!state.m_oVeltraTools)
            state.m_oVeltraTools = com::createObject(u"VlGeneralServices.VeltraTools");
        // Cleared first, so that a failed fetch cannot leave an earlier document's requirements to
        // be compared with this record.
        state.m_oDocReqs = nullptr;
        try {
            state.m_oDocReqs = documentRequirements(document, false);
        } catch (...) {
        }
        if (!state.m_oDocReqs)
            fail(kErrRequirementsNotFetched);
        // True stands unless everything agrees: a missing page, a missing record, a parse error or
        // another version time each leave it unchanged. For Filename "core" and FileExtension
        // "srs" the files are core.html and core.srs.ver.xml.
        bool answer = true;
        const QString fileName = get(document, "Filename").toString();
        const QString page = FileServices::join(*folder, fileName + QStringLiteral(".html"));
        const QString versionPath =
            FileServices::join(*folder, fileName + u'.' + get(document, "FileExtension").toString() + QStringLiteral(".ver.xml"));
        if (QFileInfo(page).isFile() && QFileInfo(versionPath).isFile()) {
            const ObjectPtr dom = newDom();
            call(dom, "load", versionPath);
            const ObjectPtr parseError = object(dom, "parseError");
            // The outcome of load is judged by its parse error code, where 0 means that the file
            // was read.
            if (!parseError || get(parseError, "errorCode").toLong() == 0) {
                if (!isDocXmlVerMismatch(dom, get(document, "VersionDateTime").toString()))
                    answer = isDocXmlReqsMismatch(state.m_oDocReqs, dom, state.m_oVeltraTools);
            }
        }
        state.m_oVeltraTools = nullptr;
        return answer;
    });
}

// Builds the whole tree in memory and saves it last, so a failure while reading the document or
// its requirements leaves an existing record untouched.
bool VersionFile::writeDocXMLFile(ApplicationState& state, const QString& basePath, const ObjectPtr& document, const ObjectPtr& requirements) {
    return wrapped([&] {
        if (!document)
            fail(kErrWriterNoDocument);
        if (!requirements)
            fail(kErrWriterNoRequirements);
        if (!state.m_oVeltraTools)
            state.m_oVeltraTools = com::createObject(u"VlGeneralServices.VeltraTools");
        const ObjectPtr dom = newDom();
        const ObjectPtr root = call(dom, "createElement", QStringLiteral("dunmore")).toObject();
        const ObjectPtr doc = call(dom, "createElement", QStringLiteral("document")).toObject();
        const ObjectPtr version = call(dom, "createElement", QStringLiteral("version")).toObject();
        let(version, "text", get(document, "VersionNumber").toString());
        call(doc, "appendChild", version);
        const ObjectPtr dateTime = call(dom, "createElement", QStringLiteral("versiondatetime")).toObject();
        let(dateTime, "text", get(document, "VersionDateTime").toString());
        call(doc, "appendChild", dateTime);
        call(root, "appendChild", doc);
        const ObjectPtr reqs = call(dom, "createElement", QStringLiteral("reqs")).toObject();
        // Starts from the first row wherever the cursor stood, and leaves it past the last one.
        // With no rows, reqs is written empty.
        call(requirements, "MoveFirst");
        while (!get(requirements, "IsEOF").toBool()) {
            createXmlReq(dom, reqs, call(requirements, "GetCurrentRequirement").toObject(), state.m_oVeltraTools);
            call(requirements, "MoveNext");
        }
        call(root, "appendChild", reqs);
        call(dom, "appendChild", root);
        call(dom, "save", basePath + QStringLiteral(".ver.xml"));
        return true;
    });
}

}  // namespace vlwebdoc
