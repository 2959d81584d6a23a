// InsViewInfo's query-definition half: "QueryDefs.XML" renewed, validated and inserted, the
// definitions that point into a project not open in this run parked in "UnResQueryDefs.xml".
#include "insviewinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "vb/conversions.h"
#include "scripting/fileoperations.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace createprojfrombl {
namespace {

// The id of a resource text, like the three kQuery ids below, while kObjectNotSet and kNotMapped
// are the numbers of errors raised here.
constexpr int32_t kNoElement = 11011;
constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kNotMapped = 5;
// The two results of Validate2 that RenewQStringIDs tells apart; it reports every other code in a
// message.
constexpr int32_t kValid = 0;
constexpr int32_t kElementMissing = 39;
constexpr int32_t kQueryNotValid = 20080;
constexpr int32_t kQueryElementMissing = 20112;
constexpr int32_t kQueryNotWritten = 20113;
// The query string goes to Validate2 together with kValidationForm, and is read back from the
// validated definition in kStoredForm, the form that is written to QUERYSTRING.
constexpr int32_t kValidationForm = 3;
constexpr int32_t kStoredForm = 2;
const QString kFileName = QStringLiteral("QueryDefs.XML");
const QString kParkingFile = QStringLiteral("UnResQueryDefs.xml");
// Must be the name under which CopyXMLPkgViewInfo saves its parked views, since ResolveParkedViews
// reads those files.
const QString kViewParkingFile = QStringLiteral("UnResViews.xml");
const QString kGuidFile = QStringLiteral("ResRTGUIDs.xml");
const QString kUnresolvedPrefix = QStringLiteral("UnResQDefName:");

using modWizard::FormatSQLValue;

// Reads back the package key that ViewHasUnResQdefs put on the view when parking it; 0 when the
// attribute is missing.
int32_t pkgOf(xml::Node& view) {
    const com::Variant pkg = xmlvalues::attribute(view, QStringLiteral("Pkg"));
    return pkg.isNull() ? 0 : pkg.toString().toInt();
}

QString attributeText(xml::Node& e, const char* name) {
    return xmlvalues::requiredAttribute(e, QString::fromLatin1(name));
}

// The root starts without children, so hasChildNodes on it later tells whether anything was
// parked.
com::Ptr<xml::Document> newParkingDocument() {
    auto doc = com::makeObject<xml::Document>();
    doc->appendChild(doc->createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
    doc->appendChild(doc->createElement(QStringLiteral("PROJECT")));
    return doc;
}



}  // namespace

// The item part is cut as the last `dot` characters, which relies on both sides being equally
// long. Two GUIDs in braces make 38 + 1 + 38 = 77 characters with the dot at 38, so left(38) and
// right(38) are the two GUIDs. Empty parentheses, or a ")" in front of the first "(", give no
// reference.
std::optional<InsViewInfo::ProjectRef> InsViewInfo::GetQStringProjectRef(const QString& queryString) {
    const qsizetype open = queryString.indexOf(u'(');
    const qsizetype close = queryString.indexOf(u')');
    if (open < 0 || close <= open)
        return std::nullopt;
    const QString inner = queryString.mid(open + 1, close - open - 1);
    const qsizetype dot = inner.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    return ProjectRef{inner.left(dot), inner.right(dot)};
}

// Both braces belong to the text that is tested and mapped. Braces that hold something other than
// a GUID are stepped over, and an opening brace without a closing one ends the search with the
// rest unchanged.
QString InsViewInfo::RenewGuids(const QString& queryString, const std::function<QString(const QString&)>& map, bool required) {
    QString out = queryString;
    for (qsizetype start = 0;;) {
        const qsizetype open = out.indexOf(u'{', start);
        if (open < 0)
            break;
        const qsizetype close = out.indexOf(u'}', open);
        if (close < 0)
            break;
        const QString part = out.mid(open, close - open + 1);
        if (modWizard::IsGUIDText(part)) {
            const QString replacement = map(part);
            if (replacement.isEmpty() && required)
                throw com::Error(kNotMapped, QStringLiteral("RenewQStringIDs"), QStringLiteral("%1 is not in the external project's map.").arg(part));
            // Written over the GUID's own length: the text keeps its length.
            const qsizetype n = std::min(part.size(), replacement.size());
            // An unmapped GUID that is not required arrives here with an empty replacement, so n
            // is 0 and nothing changes.
            out.replace(open, n, replacement.left(n));
        }
        // `close` is still the right position after the replacement because the length did not
        // change: a GUID from 5 to 42 is overwritten in place, and the search goes on at 42.
        start = close;
    }
    return out;
}

// Makes the open project `currentGuid` the target of the next renewal by setting extDataServices
// and extReqTypeGuidMap in the context. Each call replaces the map, so it has to come directly
// before the InsertQueryDefSQL call with useExt for the same definition.
void InsViewInfo::LoadExtProjGUIDMap(const QString& projectGuid, const QString& currentGuid) {
    const auto open = std::find_if(m_context.openExtProjects.begin(), m_context.openExtProjects.end(),
                                   [&](const OpenExtProject& p) { return p.guid == currentGuid; });
    if (open == m_context.openExtProjects.end())
        throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLQDInfo"), QStringLiteral("%1 is not an open external project.").arg(currentGuid));
    m_context.extDataServices = projectcalls::dataServicesOf(*open->project);
    QHash<QString, QString> map;
    // The project's own GUID is part of the "(project.item)" reference and must be mapped too,
    // since RenewGuids raises an error for any unmapped GUID in this mode. Keys are stored in
    // upper case because RenewQStringIDs looks them up that way.
    map.insert(projectGuid.toUpper(), currentGuid);
    const QString path = projectcalls::folderOf(*open->project) + u'/' + kGuidFile;
    auto file = com::makeObject<xml::Document>();
    // When the file is missing or can't be loaded, the map holds the project's entry alone. A GUID
    // of one of its items then finds no match, and the definition ends up parked.
    if (QFileInfo::exists(path) && file->load(com::Variant(path)) && file->documentElement()) {
        const com::Ptr<xml::NodeList> guids = file->documentElement()->getElementsByTagName(QStringLiteral("GUID"));
        for (int32_t i = 0; i < guids->length(); ++i) {
            const QString oldGuid = attributeText(*guids->item(i), "OLDGUID").toUpper();
            // An old GUID listed twice has no single answer, so it raises an error and does not
            // let the later entry win.
            if (map.contains(oldGuid))
                throw com::Error(457, QStringLiteral("CopyXMLQDInfo"), QStringLiteral("%1 is twice in %2.").arg(oldGuid, path));
            map.insert(oldGuid, attributeText(*guids->item(i), "NEWGUID"));
        }
    }
    // Handed over only when complete: an error while reading leaves the context's previous map in
    // place.
    m_context.extReqTypeGuidMap = std::move(map);
}

void InsViewInfo::ParkQueryDef(xml::Node& root, xml::Node& definition) {
    // ViewHasUnResQdefs looks for this ID in the table to park the views that use the definition.
    m_context.unresolvedQueryDefs.insert(xmlvalues::attribute(definition, QStringLiteral("ID")).toString(),
                                         kUnresolvedPrefix + xmlvalues::attribute(definition, QStringLiteral("Name")).toString());
    // The user's GUID is renewed now, while this run's guidMap is at hand, because the parked file
    // is read by a later run. A user without an entry keeps the old GUID.
    const QString user = m_context.guidMap.find(xmlvalues::attribute(definition, QStringLiteral("queryuserid")).toString());
    if (!user.isEmpty())
        definition.setAttribute(QStringLiteral("queryuserid"), com::Variant(user));
    // A copy goes into the parking document, so the definition stays in the tree whose list
    // CopyXMLQueryDefs is walking.
    root.appendChild(definition.cloneNode(true));
}

// False means that the root was missing, a row could not be written, something parked earlier
// failed to resolve, or an error was shown. Definitions that are merely parked leave the result
// true.
bool InsViewInfo::CopyXMLQueryDefs(repository::DataServices& data, com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> root = baselinefiles::rootElement(m_context, kFileName, QStringLiteral("PROJECT"));
        if (!root)
            return false;
        // Both tables describe one run of this step and are read afterwards by the view step;
        // entries of an earlier call would park views or change their types wrongly.
        m_context.queryDefSpecifiers.clear();
        m_context.unresolvedQueryDefs.clear();
        const com::Ptr<xml::Document> parked = newParkingDocument();
        const com::Ptr<xml::Node> parkedRoot = parked->documentElement();
        const com::Ptr<xml::Node> definitions = root->selectSingleNode(QStringLiteral("QUERYDEFS"));
        if (!definitions)
            throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLQDInfo"), kFileName + m_context.resourceText(kNoElement) + QStringLiteral("QUERYDEFS"));
        bool failed = false;
        const com::Ptr<xml::NodeList> list = definitions->getElementsByTagName(QStringLiteral("QUERYDEF"));
        for (int32_t i = 0; i < list->length(); ++i) {
            xml::Node& definition = *list->item(i);
            const QString queryString = xmlvalues::childTextOr(definition, QStringLiteral("QUERYSTRING"));
            bool useExt = false;
            // A reference in parentheses means that the query points into another project. If that
            // project has no entry in projGuidMap, the definition is parked before anything is
            // drawn or written for it; if it has one, the project must also be among the open
            // ones, or LoadExtProjGUIDMap raises an error.
            if (const std::optional<ProjectRef> ref = GetQStringProjectRef(queryString)) {
                const QString current = m_context.projGuidMap.find(ref->projectGuid);
                if (current.isEmpty()) {
                    ParkQueryDef(*parkedRoot, definition);
                    continue;
                }
                LoadExtProjGUIDMap(ref->projectGuid, current);
                useExt = true;
            }
            bool parkedOnly = false;
            if (!InsertQueryDefSQL(data, project, definition, useExt, parkedOnly)) {
                ParkQueryDef(*parkedRoot, definition);
                // A refusal by renewal or validation sets parkedOnly and is not counted as a
                // failure, whereas a failed INSERT is. The definition is parked in both cases.
                failed = failed || !parkedOnly;
            }
        }
        if (parkedRoot->hasChildNodes())
            parked->save(com::Variant(projectcalls::folderOf(project) + u'/' + kParkingFile));
        // The definitions come before the views, because a parked view can be written only when
        // its queries have keys. If a parked definition fails, && skips the views in this run and
        // they stay in their files.
        const bool resolved = ResolveParkedQueryDefs(project) && ResolveParkedViews();
        return resolved && !failed;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLQDInfo"), error);
        return false;
    }
}

// A refused query string and a failed INSERT both return false and differ only in parkedOnly. A
// missing element raises an error instead, which ends the caller's whole step. The key is drawn
// and the new GUID mapped before validation, so a refused definition has used up both.
bool InsViewInfo::InsertQueryDefSQL(repository::DataServices& data, com::Dispatchable& project, xml::Node& definition, bool useExt,
                                    bool& parkedOnly) {
    parkedOnly = false;
    const int32_t key = importdata::nextKey(data, QStringLiteral("Query"));
    const QString name = attributeText(definition, "Name");
    const QString oldGuid = attributeText(definition, "ID");
    const QString userGuid = attributeText(definition, "queryuserid");
    const com::Variant dateTime(xmlvalues::dateOf(attributeText(definition, "querydatetime")).value_or(com::Date()));
    const QString reason = attributeText(definition, "queryreason");
    const int32_t baseType = vb::cLng(com::Variant(attributeText(definition, "querybasetype")));
    // An optional keeps a missing element apart from an empty one: an empty description or query
    // string is accepted, a missing one is an error.
    const std::optional<QString> description = xmlvalues::childText(definition, QStringLiteral("QUERYDESCRIPTION"));
    std::optional<QString> queryString = xmlvalues::childText(definition, QStringLiteral("QUERYSTRING"));
    if (!description || !queryString)
        throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLQDInfo"), QStringLiteral("The query definition %1 lacks an element.").arg(name));
    const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
    // Starts as -1, so a lookup that raises an error and one that returns -1 both lead to the
    // project's current user.
    int32_t user = -1;
    try {
        user = modWizard::GetNewUserID(m_context, data, userGuid);
    } catch (const com::Error&) {
    }
    if (user == -1)
        user = projectcalls::getLong(project, "UserKey");
    // Only the local copy of the query string is rewritten. The element keeps its baseline text,
    // and that is what ParkQueryDef copies when this returns false.
    if (!RenewQStringIDs(definition, oldGuid, *queryString, project, useExt)) {
        parkedOnly = true;
        return false;
    }
    try {
        noteRow(newGuid);
        importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlQueryDefinitions")) +
                                      QStringLiteral(" (ID,PROJECTID, QUERYNAME, QUERYDESCRIPTION, QUERYUSERID, QUERYDATETIME, "
                                                     "QUERYREASON, QUERYBASETYPE, QUERYSTRING, VLGUID) VALUES (") +
                                      FormatSQLValue(com::Variant(key)) + u',' +
                                      FormatSQLValue(com::Variant(projectcalls::getLong(project, "Key"))) + u',' +
                                      QStringList({FormatSQLValue(com::Variant(name)), FormatSQLValue(com::Variant(*description)),
                                                   FormatSQLValue(com::Variant(user)), FormatSQLValue(dateTime),
                                                   FormatSQLValue(com::Variant(reason)), FormatSQLValue(com::Variant(baseType)),
                                                   FormatSQLValue(com::Variant(*queryString)), FormatSQLValue(com::Variant(newGuid))})
                                          .join(QStringLiteral(", ")) +
                                      u')');
        return true;
    } catch (const com::Error& error) {
        m_context.addTextResultsLine(m_context.resourceText(kQueryNotWritten, {name, error.description()}));
        m_context.showError(QStringLiteral("InsertQueryDefSQL"), error, error.description());
        return false;
    }
}

// On success `queryString` holds the stored form with the new GUIDs, and queryDefSpecifiers may
// have gained an entry. On false the caller must not use the text any more, since it may already
// be partly converted.
bool InsViewInfo::RenewQStringIDs(xml::Node& definition, const QString& baselineGuid, QString& queryString, com::Dispatchable& project,
                                  bool useExt) {
    // There is nothing to renew or validate in an empty query string; the row is written with it
    // as it is.
    if (queryString.isEmpty())
        return true;
    try {
        // With useExt the GUIDs are looked up in the external project's map and a missing one
        // raises an error, which the handler below turns into false, so the definition is parked.
        // Otherwise the run's own guidMap is used, and a GUID it does not know stays in the text
        // for Validate2 to judge.
        queryString = RenewGuids(
            queryString,
            [&](const QString& guid) {
                return useExt ? (m_context.extReqTypeGuidMap ? m_context.extReqTypeGuidMap->value(guid.toUpper()) : QString())
                              : m_context.guidMap.find(guid);
            },
            useExt);
        const com::Ptr<com::Dispatchable> server =
            projectcalls::getObject(*projectcalls::getObject(project, "Application"), "ServerInformation");
        const com::Variant engine = com::callMethod(project, com::MemberName("QueryEngine"), projectcalls::get(*server, "Instance"));
        com::callMethod(project, com::MemberName("Refresh"), true);
        // Validate2 takes these by reference and fills in errorText and queryDef, so they have to
        // be variables that can be read after the call.
        com::Variant projectArg{com::Ptr<com::Dispatchable>(&project)};
        com::Variant errorText{QString()};
        com::Variant queryDef;
        const int32_t code = com::callMethod(*engine.toObject(), com::MemberName("Validate2"), int32_t(1), kValidationForm,
                                             com::Variant::byRef(projectArg), queryString, com::Variant::byRef(errorText),
                                             com::Variant::byRef(queryDef))
                                 .toLong();
        if (code == kValid) {
            queryString = com::callMethod(*queryDef.toObject(), com::MemberName("QueryString"), kStoredForm).toString();
            // Kept only when the query is tied to a related project, that is, when ProjRelKey is
            // not empty. The key of the table is the baseline GUID because that is how the views
            // name their query definition; SetExtProjectID and SetExtProjectIDHoriz later work
            // from this entry.
            const com::Variant spec = projectcalls::get(*queryDef.toObject(), "ProjStructSpec");
            if (spec.isObject() && spec.toObject() && !projectcalls::getText(*spec.toObject(), "ProjRelKey").isEmpty())
                m_context.queryDefSpecifiers.insert(baselineGuid, spec.toObject());
            return true;
        }
        // A query that names a missing element gets a line in the results list, while any other
        // refusal is shown as a message. The caller parks the definition either way.
        if (code == kElementMissing) {
            m_context.addTextResultsLine(m_context.resourceText(
                kQueryElementMissing, {xmlvalues::attribute(definition, QStringLiteral("Name")).toString(), errorText.toString()}));
            return false;
        }
        m_context.showMessage(m_context.resourceText(kQueryNotValid, {errorText.toString()}));
        return false;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("RenewQStringIDs"), error);
        return false;
    }
}

// m_externalFolder is set only while the two resolving methods run, so rows of the project being
// created are not noted. The callback is optional.
void InsViewInfo::noteRow(const QString& guid) const {
    if (!m_externalFolder.isEmpty() && m_context.externalRowWriting)
        m_context.externalRowWriting(m_externalFolder, guid);
}

// Looks in the folder of every open external project for definitions that were parked because they
// point to this project's baseline, and inserts them into that external project. They still name
// the baseline GUID, which is why that one is compared and then replaced by the new project's
// GUID.
bool InsViewInfo::ResolveParkedQueryDefs(com::Dispatchable& project) {
    bool result = true;
    const QString baselineGuid = m_context.settings.baselineGuid;
    const QString projectGuid = projectcalls::getText(project, "GUID");
    // Clears the folder on every way out, an error included; otherwise noteRow would report later
    // rows of the new project as rows of the last external one.
    const auto done = qScopeGuard([this] { m_externalFolder.clear(); });
    for (const OpenExtProject& external : m_context.openExtProjects) {
        m_externalFolder = projectcalls::folderOf(*external.project);
        const QString path = m_externalFolder + u'/' + kParkingFile;
        if (!QFileInfo::exists(path))
            continue;  // the other projects are still examined
        auto file = com::makeObject<xml::Document>();
        if (!file->load(com::Variant(path)) || !file->documentElement())
            continue;
        const com::Ptr<xml::Node> root = file->documentElement();
        const com::Ptr<repository::DataServices> externalData = projectcalls::dataServicesOf(*external.project);
        const com::Ptr<xml::NodeList> definitions = root->getElementsByTagName(QStringLiteral("QUERYDEF"));
        // The nodes are copied out first, because removing a definition from the tree could shift
        // the list while it is being walked.
        std::vector<com::Ptr<xml::Node>> list;
        for (int32_t i = 0; i < definitions->length(); ++i)
            list.push_back(definitions->item(i));
        for (const com::Ptr<xml::Node>& definition : list) {
            const com::Ptr<xml::Node> text = definition->selectSingleNode(QStringLiteral("QUERYSTRING"));
            // A definition without a QUERYSTRING gives an empty text, thus no reference, and is
            // passed over before `text` is used again.
            const QString queryString = text ? text->text() : QString();
            const std::optional<ProjectRef> ref = GetQStringProjectRef(queryString);
            if (!ref || ref->projectGuid != baselineGuid)
                continue;
            // Done in the element itself because InsertQueryDefSQL reads the query string from
            // there.
            text->setText(QString(queryString).replace(baselineGuid, projectGuid));
            bool parkedOnly = false;
            // useExt is false although the row goes into an external project: the reference now
            // points into this project, whose renewed GUIDs are in guidMap. GUIDs that the map
            // does not know stay as they are.
            if (InsertQueryDefSQL(*externalData, *external.project, *definition, false, parkedOnly)) {
                root->removeChild(definition);
            } else {
                // Stays parked as it was, for a later run.
                text->setText(queryString);
                // Counts as a failure even when the definition was only refused, unlike in
                // CopyXMLQueryDefs.
                result = false;
            }
        }
        // Of three parked definitions with one inserted, two are saved back for a later run; when
        // the last one is gone, the file goes too.
        if (root->hasChildNodes())
            file->save(com::Variant(path));
        else
            scripting::fileops::deleteFile(path, true);
    }
    return result;
}

// Tries each view parked in an open external project again. A view is inserted when all its halves
// are settled; otherwise whatever was found is written into the file, so that progress adds up
// over several runs. A view that must go on waiting is no failure, only a failed insertion is.
bool InsViewInfo::ResolveParkedViews() {
    bool result = true;
    const auto done = qScopeGuard([this] { m_externalFolder.clear(); });
    for (const OpenExtProject& external : m_context.openExtProjects) {
        m_externalFolder = projectcalls::folderOf(*external.project);
        const QString path = m_externalFolder + u'/' + kViewParkingFile;
        if (!QFileInfo::exists(path))
            continue;
        auto file = com::makeObject<xml::Document>();
        if (!file->load(com::Variant(path)) || !file->documentElement())
            continue;
        const com::Ptr<xml::Node> root = file->documentElement();
        const com::Ptr<repository::DataServices> externalData = projectcalls::dataServicesOf(*external.project);
        const com::Ptr<xml::NodeList> views = root->getElementsByTagName(QStringLiteral("View"));
        std::vector<com::Ptr<xml::Node>> list;
        for (int32_t i = 0; i < views->length(); ++i)
            list.push_back(views->item(i));
        for (const com::Ptr<xml::Node>& view : list) {
            // Shared by both halves: resolving the primary and then the secondary may each put a
            // related project key into this text before it is inserted.
            QString properties = xmlvalues::childTextOr(*view, QStringLiteral("ViewProperties"));
            // One half: its query definition and requirement type, resolved now or before.
            struct Half {
                bool present = false;
                bool ok = false;
                bool newlyResolved = false;
                int32_t query = 0;
                int32_t reqType = 0;
            };
            // Leaves `present` false when there is no such query, sets `ok` when its key is known,
            // and `newlyResolved` only when this run found the key, because only then does the
            // file need changing.
            const auto resolve = [&](const char* queryName, const char* typeName, bool secondary) {
                Half half;
                const com::Ptr<xml::Node> query = view->selectSingleNode(QString::fromLatin1(queryName));
                if (!query)
                    return half;
                // Has to be tested before the length check below. A settled secondary holds its
                // key as text, and a key such as "7" is one character long, so it would otherwise
                // pass for an absent query.
                const com::Variant mark = xmlvalues::attribute(*query, QStringLiteral("RESOLVED"));
                if (!mark.isNull() && mark.toString() == QLatin1String("True")) {
                    half.present = half.ok = true;
                    half.reqType = xmlvalues::childTextOr(*view, QString::fromLatin1(typeName)).toInt();
                    half.query = query->text().toInt();
                    return half;
                }
                // Fewer than two characters mean that the view has no secondary query. The primary
                // is not excused this way, since a view can't be inserted without it.
                if (secondary && query->text().size() < 2)
                    return half;
                half.present = true;
                // An element without the mark still holds the baseline GUID. A negative key leaves
                // `ok` false, and the view goes on waiting.
                half.query = modWizard::GetNewQefID(m_context, *externalData, query->text());
                half.ok = half.newlyResolved = half.query >= 0;
                if (half.ok) {
                    if (const com::Ptr<com::Dispatchable> spec = m_context.queryDefSpecifiers.value(query->text()))
                        (secondary ? SetExtProjectIDHoriz : SetExtProjectID)(half.reqType, properties, *spec);
                }
                return half;
            };
            const Half primary = resolve("ViewQueryDefGUID", "ReqTypeID", false);
            const Half secondary = resolve("SecQueryID", "SecReqTypeID", true);
            // An absent secondary does not hold the view back, but one that is present and
            // unresolved does.
            if (primary.ok && (!secondary.present || secondary.ok)) {
                // The user and package keys were stored in the view as numbers when it was parked,
                // so they are read here without a lookup.
                if (InsertViewSQL(*view, primary.reqType, secondary.reqType, xmlvalues::childTextOr(*view, QStringLiteral("ViewUserGUID")).toInt(),
                                  primary.query, secondary.query, pkgOf(*view), properties,
                                  *externalData, *external.project))
                    root->removeChild(view);
                else
                    result = false;
                // Also taken after a failed insertion: the view then stays in the file unchanged
                // and is resolved afresh next time.
                continue;
            }
            // Records a half found in this run while the other is still missing. If the primary
            // has just got the key 31, ViewQueryDefGUID becomes "31" with RESOLVED="True", and the
            // next run reads the number where it would have looked up a GUID. Text and mark must
            // change together, as the mark alone tells a key from a GUID.
            const auto keep = [&](const Half& half, const char* queryName, const char* typeName) {
                if (!half.newlyResolved)
                    return;
                const com::Ptr<xml::Node> query = view->selectSingleNode(QString::fromLatin1(queryName));
                query->setText(QString::number(half.query));
                query->setAttribute(QStringLiteral("RESOLVED"), com::Variant(QStringLiteral("True")));
                if (const com::Ptr<xml::Node> type = view->selectSingleNode(QString::fromLatin1(typeName)))
                    type->setText(QString::number(half.reqType));
            };
            keep(primary, "ViewQueryDefGUID", "ReqTypeID");
            keep(secondary, "SecQueryID", "SecReqTypeID");
        }
        if (root->hasChildNodes())
            file->save(com::Variant(path));
        else
            scripting::fileops::deleteFile(path, true);
    }
    return result;
}

}  // namespace createprojfrombl
