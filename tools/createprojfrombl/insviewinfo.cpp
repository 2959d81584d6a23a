/*
 * Turns the View elements of one package into rows of VlViews, each tied to its package by a row
 * of VlPackageElements. CopyXMLPkgViewInfo walks the elements: ViewHasUnResQdefs takes out those
 * that must wait, the others get their new keys and properties and go to InsertViewSQL, which
 * ResolveParkedViews also calls for views of external projects. The walk reads unresolvedQueryDefs
 * and queryDefSpecifiers from the shared ImportContext; CopyXMLQueryDefs clears and fills both, so
 * it has to run before the first package.
 */
#include "insviewinfo.h"

#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "repository/exportengine/classids.h"
#include "xml/nodelist.h"

#include "com/activation.h"

#include <QFileInfo>

namespace createprojfrombl {
namespace {

// Ids passed to resourceText for the lines of the results list; each text takes the view's name as
// its first argument, and kViewNotWritten the error's description as a second.
constexpr int32_t kImportingView = 20079;
constexpr int32_t kViewNotWritten = 20110;
constexpr int32_t kViewTypeMissing = 20111;
// ResolveParkedViews looks for the same file name in the folders of the open external projects, so
// the two constants must stay equal.
const QString kParkingFile = QStringLiteral("UnResViews.xml");
const QString kLineBreak = QStringLiteral("\r\n");
// A GUID in braces: 32 hex digits, 4 hyphens and 2 braces make 38 characters.
constexpr qsizetype kGuidLength = 38;

using modWizard::FormatSQLValue;

QString v(const com::Variant& value) {
    return FormatSQLValue(value);
}

QString text(xml::Node& view, const char* name) {
    return xmlvalues::childTextOr(view, QString::fromLatin1(name));
}

// Looks at the direct children only, whereas getElementsByTagName also finds deeper elements. The
// result is null when no child element has the name.
com::Ptr<xml::Node> child(xml::Node& parent, const char* name) {
    for (const com::Ptr<xml::Node>& c : parent.children())
        if (c->nodeType() == xml::NodeType::Element && c->name() == QLatin1String(name))
            return c;
    return {};
}

// A missing element is not created: the call then changes nothing.
void setText(xml::Node& view, const char* name, const QString& value) {
    if (const com::Ptr<xml::Node> e = child(view, name))
        e->setText(value);
}

// With the marker ";externalProjectID=/i" (21 characters), the text
// "a=1;externalProjectID=/i4;b=2" and a related key of 7, `at` is 3, `start` 24 and `end` 25,
// which gives "a=1;externalProjectID=/i7;b=2". Without a later ";" the number is taken to run to
// the end of the text.
void setExternalProject(const QString& marker, int32_t& reqType, QString& properties, com::Dispatchable& specifier) {
    // Set before the early return, so the type changes even when the text has no marker or the
    // related key is not above 0; only the properties stay as they were then.
    reqType = projectcalls::getText(specifier, "StructKey").toInt();
    const int32_t relKey = projectcalls::getText(specifier, "ProjRelKey").toInt();
    const qsizetype at = properties.indexOf(marker);
    if (at < 0 || relKey <= 0)
        return;
    const qsizetype start = at + marker.size();
    const qsizetype end = properties.indexOf(u';', start);
    properties = properties.left(start) + QString::number(relKey) + (end < 0 ? QString() : properties.mid(end));
}

// Text that is no whole number gives 0, which is then stored as the view's type or visibility.
int16_t shortOf(const QString& value) {
    return int16_t(xmlvalues::wholeNumberOf(value).value_or(0));
}

}  // namespace

void InsViewInfo::SetExtProjectID(int32_t& reqType, QString& properties, com::Dispatchable& specifier) {
    setExternalProject(QStringLiteral(";externalProjectID=/i"), reqType, properties, specifier);
}

void InsViewInfo::SetExtProjectIDHoriz(int32_t& reqType, QString& properties, com::Dispatchable& specifier) {
    setExternalProject(QStringLiteral(";externalProjectIDHoriz=/i"), reqType, properties, specifier);
}

QString InsViewInfo::RenewViewPropGUIDs(const GuidMap& renewed, const QString& properties) {
    QString out = properties;
    // Cutting at each "/g" puts the GUID that follows it at the start of a piece, where its first
    // 38 characters can be looked up. The pieces come from the unchanged `properties`, so
    // replacements made in `out` do not disturb the cutting.
    for (const QString& piece : properties.split(QStringLiteral("/g"))) {
        const QString candidate = piece.left(kGuidLength);
        const QString renewedGuid = renewed.find(candidate);
        if (!renewedGuid.isEmpty())
            out.replace(candidate, renewedGuid);
    }
    return out;
}

// True means that no insertion failed: a view that was parked or left out for lack of a type does
// not count against it. A negative key for the user or the primary query definition ends the walk
// at once with false.
bool InsViewInfo::CopyXMLPkgViewInfo(xml::Node& package, int32_t packageKey, repository::DataServices& data,
                                     com::Dispatchable& project) {
    bool result = true;
    try {
        // The parking file left by an earlier package is taken up again, so that saving it below
        // adds to the views already waiting there.
        const QString parkingPath = QFileInfo(projectcalls::getText(project, "VLSFilepath")).absolutePath() + u'/' + kParkingFile;
        m_parked = com::makeObject<xml::Document>();
        if (!QFileInfo::exists(parkingPath) || !m_parked->load(com::Variant(parkingPath)))
            m_parked = com::makeObject<xml::Document>();
        m_parkedRoot = m_parked->documentElement();
        // A new document has no root yet. The declaration is appended first because XML allows
        // nothing in front of it.
        if (!m_parkedRoot) {
            m_parked->appendChild(m_parked->createProcessingInstruction(QStringLiteral("xml"),
                                                                        QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
            m_parkedRoot = m_parked->appendChild(m_parked->createElement(QStringLiteral("PROJECT")));
        }
        const com::Ptr<xml::Node> views = child(package, "Views");
        if (!views)
            return true;
        const com::Ptr<xml::NodeList> list = views->getElementsByTagName(QStringLiteral("View"));
        for (int32_t i = 0; i < list->length(); ++i) {
            xml::Node& view = *list->item(i);
            // Asked before any key is looked up, because the lookups below count on query
            // definitions that were written, and a parked one was not.
            if (ViewHasUnResQdefs(view, data, packageKey))
                continue;
            QString properties = text(view, "ViewProperties");
            const QString queryGuid = text(view, "ViewQueryDefGUID");
            const QString secQueryGuid = text(view, "SecQueryID");
            int32_t reqType = modWizard::GetNewReqTypeID(m_context, data, text(view, "ReqTypeID"));
            int32_t secReqType = 0;
            // A text of one character counts as no secondary type; secReqType then stays 0 and
            // InsertViewSQL leaves its column out.
            if (text(view, "SecReqTypeID").trimmed().size() > 1)
                secReqType = modWizard::GetNewReqTypeID(m_context, data, text(view, "SecReqTypeID"));
            const int32_t user = modWizard::GetNewUserID(m_context, data, text(view, "ViewUserGUID"));
            if (user < 0)
                return false;
            const int32_t query = modWizard::GetNewQefID(m_context, data, queryGuid);
            if (query < 0)
                return false;
            // For a query that points into another project, the specifier's type takes the place
            // of the one found above. This can also turn a negative type into a usable one, so the
            // test for reqType < 0 has to come after it.
            if (const com::Ptr<com::Dispatchable> spec = m_context.queryDefSpecifiers.value(queryGuid)) {
                try {
                    SetExtProjectID(reqType, properties, *spec);
                } catch (const com::Error&) {
                }
            }
            // Stays 0 for a view without a secondary query. InsertViewSQL names SECONDARYQUERYID
            // only for a key above 0, so a lookup that gives -1 leaves the column out too and does
            // not end the walk as it does for the primary query.
            int32_t secQuery = 0;
            if (!secQueryGuid.trimmed().isEmpty()) {
                secQuery = modWizard::GetNewQefID(m_context, data, secQueryGuid);
                const com::Ptr<com::Dispatchable> spec = m_context.queryDefSpecifiers.value(secQueryGuid);
                if (secQuery != -1 && spec) {
                    try {
                        SetExtProjectIDHoriz(secReqType, properties, *spec);
                    } catch (const com::Error&) {
                    }
                }
            }
            // A view without its requirement type would point at no type: it is left out.
            if (reqType < 0) {
                m_context.addTextResultsLine(m_context.resourceText(kViewTypeMissing, {text(view, "ViewName")}));
                continue;
            }
            properties = convertProperties(RenewViewPropGUIDs(m_context.guidMap, properties), data, project);
            if (!InsertViewSQL(view, reqType, secReqType, user, query, secQuery, packageKey, properties, data, project))
                result = false;
        }
        // A root without children means that no view is waiting, and then no file is written.
        if (m_parkedRoot->hasChildNodes())
            m_parked->save(com::Variant(parkingPath));
        return result;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgViewInfo"), error);
        return false;
    }
}

QString InsViewInfo::convertProperties(const QString& properties, repository::DataServices& data, com::Dispatchable& project) {
    const com::Variant services{com::Ptr<com::Dispatchable>(&data)};
    // Source and converter are created by the first view that needs them and kept in members for
    // the later ones. The source is opened on the data services of that first call.
    if (!m_source) {
        m_source = com::createObject(repository::kClsidProjectSource);
        com::callMethod(*m_source, com::MemberName("OpenSource"), services, int32_t(2), int32_t(0));
    }
    if (!m_converter) {
        const com::Ptr<com::Dispatchable> tools = com::createObject(repository::kClsidViewPropertyTools);
        m_converter = projectcalls::getObject(*tools, "PropertyConverter");
    }
    // The arguments passed by reference need named variables to refer to. The converted text is
    // taken from the return value, not from `text`.
    com::Variant projectKey(projectcalls::getLong(project, "Key"));
    com::Variant text(properties);
    com::Variant mode(int16_t(1));
    return com::callMethod(*m_converter, com::MemberName("Convert"), services, com::Variant::byRef(projectKey),
                           projectcalls::get(*m_source, "SourceObject"), com::Variant::byRef(text), com::Variant::byRef(mode))
        .toString();
}

// False comes back only when neither query definition is parked, and the view is unchanged then.
// In every other case, an error included, the caller skips the insertion.
bool InsViewInfo::ViewHasUnResQdefs(xml::Node& view, repository::DataServices& data, int32_t packageKey) {
    try {
        const QString q1 = text(view, "ViewQueryDefGUID");
        const QString q2 = text(view, "SecQueryID");
        const bool primaryParked = m_context.unresolvedQueryDefs.contains(q1);
        const bool secondaryParked = !q2.trimmed().isEmpty() && m_context.unresolvedQueryDefs.contains(q2);
        if (!primaryParked && !secondaryParked)
            return false;
        const int32_t user = modWizard::GetNewUserID(m_context, data, text(view, "ViewUserGUID"));
        if (user < 0)
            return true;
        // The key replaces the GUID because ResolveParkedViews reads this element as a number. It
        // likewise gets the package key back from the Pkg attribute through pkgOf.
        if (user > 0)
            setText(view, "ViewUserGUID", QString::number(user));
        view.setAttribute(QStringLiteral("Pkg"), com::Variant(QString::number(packageKey)));
        QString properties = text(view, "ViewProperties");
        // Settles the half whose query definition is not parked, by writing keys where the GUIDs
        // stood. If the primary is parked and the secondary has the new key 12, SecQueryID becomes
        // "12" with RESOLVED="True", while ViewQueryDefGUID keeps its GUID for a later lookup.
        const auto resolve = [&](const QString& guid, const char* queryElement, const char* typeElement, bool secondary) {
            setText(view, queryElement, QString::number(modWizard::GetNewQefID(m_context, data, guid)));
            int32_t reqType = 0;
            if (const com::Ptr<com::Dispatchable> spec = m_context.queryDefSpecifiers.value(guid))
                (secondary ? SetExtProjectIDHoriz : SetExtProjectID)(reqType, properties, *spec);
            else
                reqType = modWizard::GetNewReqTypeID(m_context, data, text(view, typeElement));
            setText(view, typeElement, QString::number(reqType));
            child(view, queryElement)->setAttribute(QStringLiteral("RESOLVED"), com::Variant(QStringLiteral("True")));
        };
        // At most one half can be settled here: the secondary when only the primary is parked, or
        // the primary when only the secondary is. With both parked, the two GUIDs stay.
        if (primaryParked) {
            if (!q2.isEmpty() && !secondaryParked)
                resolve(q2, "SecQueryID", "SecReqTypeID", true);
        } else {
            resolve(q1, "ViewQueryDefGUID", "ReqTypeID", false);
        }
        // A copy is parked, so the node itself stays in the package's tree, whose list the caller
        // is still walking.
        m_parkedRoot->appendChild(view.cloneNode(true));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("ViewHasUnResQdefs"), error, error.description());
        return true;
    }
}

bool InsViewInfo::InsertViewSQL(xml::Node& view, int32_t reqType, int32_t secReqType, int32_t user, int32_t query, int32_t secQuery,
                                int32_t packageKey, const QString& properties, repository::DataServices& data,
                                com::Dispatchable& project) {
    // Drawn outside the try, so an error here goes to the caller's handler and is not reported as
    // a view that could not be written.
    const int32_t key = importdata::nextKey(data, QStringLiteral("View"));
    const QString name = text(view, "ViewName");
    try {
        m_context.addTextResultsLine(m_context.resourceText(kImportingView, {name}));
        const QString newGuid = modWizard::MapNewGUID(m_context, text(view, "GUID"));
        noteRow(newGuid);
        // A text that holds no date gives a default com::Date and does not stop the view.
        const com::Variant dateTime = xmlvalues::dateOf(text(view, "ViewDateTime")).has_value()
                                          ? com::Variant(*xmlvalues::dateOf(text(view, "ViewDateTime")))
                                          : com::Variant(com::Date());
        QString columns = QStringLiteral("ID,PROJECTID, REQUIREMENTTYPEID, ");
        QString values = v(com::Variant(key)) + u',' + v(com::Variant(projectcalls::getLong(project, "Key"))) + u',' +
                         v(com::Variant(reqType)) + QStringLiteral(", ");
        // SQL pairs columns and values by position, so an optional column must enter both texts at
        // the same point. With secReqType 0 and secQuery 12 the statement names SECONDARYQUERYID
        // but not SECONDARYREQTYPEID.
        if (secReqType > 0) {
            columns += QStringLiteral("SECONDARYREQTYPEID, ");
            values += v(com::Variant(secReqType)) + QStringLiteral(", ");
        }
        columns += QStringLiteral("VIEWNAME, VIEWDESCRIPTION, VIEWTYPE, VISIBILITY, PROPERTIES, QUERYID, ");
        values += QStringList({v(com::Variant(name)), v(com::Variant(text(view, "ViewDescription"))),
                               v(com::Variant(shortOf(text(view, "Type")))), v(com::Variant(shortOf(text(view, "Visibility")))),
                               v(com::Variant(properties)), v(com::Variant(query))})
                      .join(QStringLiteral(", ")) +
                  QStringLiteral(", ");
        if (secQuery > 0) {
            columns += QStringLiteral("SECONDARYQUERYID, ");
            values += v(com::Variant(secQuery)) + QStringLiteral(", ");
        }
        columns += QStringLiteral("VIEWUSERID, VIEWDATETIME, VIEWREASON, VLGUID");
        values += QStringList({v(com::Variant(user)), v(dateTime), v(com::Variant(text(view, "ViewReason"))), v(com::Variant(newGuid))})
                      .join(QStringLiteral(", "));
        importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlViews")) + QStringLiteral(" (") +
                                      columns + QStringLiteral(") VALUES (") + values + u')');
        // The link goes second because it refers to the key of the row just written.
        importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlPackageElements")) +
                                      QStringLiteral("(PACKAGEID,") + kLineBreak + QStringLiteral("VIEWID") + kLineBreak +
                                      QStringLiteral(") VALUES (") + v(com::Variant(packageKey)) + QStringLiteral(", ") + kLineBreak +
                                      v(com::Variant(key)) + kLineBreak + u')');
        return true;
    } catch (const com::Error& error) {
        m_context.addTextResultsLine(m_context.resourceText(kViewNotWritten, {name, error.description()}));
        m_context.showError(QStringLiteral("InsertViewSQL"), error, error.description());
        return false;
    }
}

}  // namespace createprojfrombl
