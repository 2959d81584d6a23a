/*
 * Opens the administration project, finds the console tool and checks through late-bound COM calls
 * whether the repository project and the change-request session carry what an association needs.
 * The checks read the project and session last handed to the setters and combine small predicates
 * on one record type or attribute into four verdicts. A verdict first resets its own problem bits,
 * then records what is missing, and the text methods turn the bits into indented lines. The custom
 * text methods rerun their check, while the out-of-box ones read the bits left behind, so
 * isYLOOBOK or isDVOOBOK must run before them.
 */
#include "seftonadminterface.h"

#include "regutil.h"
#include "seftonadminterface_p.h"
#include "wizardmodule.h"

#include "setup.h"

#include "com/activation.h"

#include <QDir>

#include <algorithm>

namespace setupwizard {
namespace {

using namespace detail;

constexpr int32_t kFieldSingleReference = 5;
constexpr int32_t kFieldReferenceList = 6;
// Compared with ActionKind's answer, so an action counts by its kind and not by its name.
constexpr int32_t kActionModify = 2;
// Passed with the index to Item so that it is taken as a position; the loops using it count from
// 1.
constexpr int32_t kLookupPosition = 3;


// A field that refers to nothing gives an empty name instead of a dereferenced empty variant.
QString referencedName(com::Dispatchable& entityDef, const QString& field) {
    const com::Variant referenced = com::callMethod(entityDef, u"ReferencedEntityDef", field);
    return isNothing(referenced) ? QString() : com::getProperty(*referenced.toObject(), u"Name").toString();
}

}  // namespace

SeftonAdmInterface::SeftonAdmInterface() = default;

SeftonAdmInterface::~SeftonAdmInterface() { shutDown(); }

bool SeftonAdmInterface::kaLogon(const QString& path) {
    m_kaPath = path;
    // The previous project is released before anything can fail, so a false answer leaves no
    // earlier administration project in place.
    m_kaProject = {};
    if (!ignoringErrors([&] { m_kaServer = com::createObject(u"Kadminserver.AdminServer"); }) || !m_kaServer)
        return false;
    ignoringErrors([&] { m_kaProject = objectOf(com::callMethod(*m_kaServer, u"OpenProject", path, QStringLiteral(".adm"))); });
    // Covers both a failed call and an answer without an object, because the pointer was cleared
    // above.
    if (!m_kaProject)
        return false;
    m_vlPath = com::getProperty(*m_kaProject, u"VeltraProjectPath").toString();
    m_dvDatabaseSet = com::getProperty(*m_kaProject, u"DVDatabaseSetName").toString();
    m_dvDatabase = com::getProperty(*m_kaProject, u"DVDatabaseName").toString();
    m_kaName = com::getProperty(*m_kaProject, u"Name").toString();
    return true;
}

bool SeftonAdmInterface::validateActionExecuter() {
    QString folder;
    if (!regutil::readRegBaseRegInfo(folder)) {
        showMessage(text(12110));
        return false;
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // The whole file name is compared: "plexorsetup" matches, "PlexorSetup.exe" does not.
    const auto tool = std::find_if(files.begin(), files.end(),
                                   [](const QString& file) { return file.compare(QStringLiteral("PlexorSetup"), Qt::CaseInsensitive) == 0; });
    if (tool == files.end())
        return false;
    // Built from the name as listed, not from the literal, so the path also works where file names
    // are case-sensitive.
    m_toolPath = QDir(folder).filePath(*tool);
    return true;
}

void SeftonAdmInterface::setVeltraProject(const com::Ptr<com::Dispatchable>& project) {
    m_project = project;
    // Cleared first, so that a null project or an unreadable name does not leave the previous
    // project's name behind.
    m_projectName.clear();
    if (project)
        ignoringErrors([&] { m_projectName = com::getProperty(*project, u"Name").toString(); });
}

bool SeftonAdmInterface::isDVRefListValid(const com::Ptr<com::Dispatchable>& entityDef) {
    return isEDFieldRefToEDName(entityDef, reqRefFieldName(), QStringLiteral("Requirement"), kFieldReferenceList);
}

bool SeftonAdmInterface::isEDFieldRefToEDName(const com::Ptr<com::Dispatchable>& entityDef, const QString& field,
                                              const QString& refName, int32_t kind) {
    if (!entityDef)
        return false;
    bool refers = false;
    ignoringErrors([&] {
        // The order guards the calls: the kind is asked only of a field that exists, and the
        // referenced record type only of a field of the right kind.
        refers = com::callMethod(*entityDef, u"HasField", field).toBool() && com::callMethod(*entityDef, u"FieldKind", field).toLong() == kind
                 && referencedName(*entityDef, field).compare(refName, Qt::CaseInsensitive) == 0;
    });
    return refers;
}

bool SeftonAdmInterface::isEDRefToEDName(const com::Ptr<com::Dispatchable>& entityDef, const QString& refName, int32_t kind,
                                         QString* field) {
    // An empty refName is refused because referencedName answers an empty string for a field
    // without a reference, and the two would compare equal.
    if (!entityDef || refName.isEmpty())
        return false;
    QStringList fields;
    ignoringErrors([&] { fields = arrayTexts(com::getProperty(*entityDef, u"FieldNames")); });
    // Errors are caught per field inside the predicate, so one unreadable field does not end the
    // search. Without a match, the caller's `field` keeps its value.
    for (const QString& name : fields)
        if (isEDFieldRefToEDName(entityDef, name, refName, kind)) {
            if (field)
                *field = name;
            return true;
        }
    return false;
}

// The predicates answer false for a null record type, so callers may pass the result on unchecked.
com::Ptr<com::Dispatchable> SeftonAdmInterface::entityDef(const QString& name) const {
    com::Ptr<com::Dispatchable> type;
    if (m_session)
        ignoringErrors([&] { type = objectOf(com::callMethod(*m_session, u"EntityDefByName", name)); });
    return type;
}

bool SeftonAdmInterface::isEDModifyActionPresent(const com::Ptr<com::Dispatchable>& entityDef, const QString* action) {
    if (!entityDef)
        return false;
    bool present = false;
    ignoringErrors([&] {
        for (const QString& name : arrayTexts(com::getProperty(*entityDef, u"ActionNames")))
            if (com::callMethod(*entityDef, u"ActionKind", name).toLong() == kActionModify
                && (!action || name.compare(*action, Qt::CaseInsensitive) == 0)) {
                present = true;
                // Leaves the lambda, and with it the loop; the method itself goes on to answer
                // `present`.
                return;
            }
    });
    return present;
}

bool SeftonAdmInterface::isAttrDVCustom(const com::Ptr<com::Dispatchable>& attr) {
    if (!attr)
        return false;
    bool custom = false;
    ignoringErrors([&] {
        // GetCustomType is asked only of custom attributes; for others the preset false stands.
        if (!com::getProperty(*attr, u"IsCustom").toBool())
            return;
        const com::Variant type = com::callMethod(*attr, u"GetCustomType");
        custom = com::getProperty(*type.toObject(), u"ProgID").toString().compare(QStringLiteral("PlexorConnector.Connector"),
                                                                                  Qt::CaseInsensitive) == 0;
    });
    return custom;
}

QString SeftonAdmInterface::findBackRefEDToEDName(const QString& entityDefName) const {
    QString fields;
    if (!m_session)
        return fields;
    QStringList names;
    ignoringErrors([&] { names = arrayTexts(com::callMethod(*m_session, u"EntityDefNames")); });
    for (const QString& name : names) {
        QString field;
        // A field name shared by two record types is added twice. With Requirement's Defects_List
        // as the one list referring to Defect, the answer is "|Defects_List".
        if (isEDRefToEDName(entityDef(name), entityDefName, kFieldReferenceList, &field))
            fields += u'|' + field;
    }
    return fields;
}

// When the repository side fails, the change-request check does not run and dvCustomProblems keeps
// its earlier value.
bool SeftonAdmInterface::isCustomSetupAvailable() { return isYLCustomSetupAvailable() && isDVCustomSetupAvailable(); }

bool SeftonAdmInterface::isYLCustomSetupAvailable() {
    m_ylCustomProblems = 0;
    int32_t types = 0;
    const com::Ptr<com::Dispatchable> reqTypes = m_project ? objectOf(com::getProperty(*m_project, u"ReqTypes")) : nullptr;
    if (reqTypes)
        types = com::getProperty(*reqTypes, u"Count").toLong();
    if (types <= 0) {
        // Both bits, 1 | 2: without requirement types there can be no connector attribute either.
        m_ylCustomProblems = 3;
        return false;
    }
    for (int32_t i = 1; i <= types; ++i) {
        bool found = false;
        // Caught per requirement type: an error leaves `found` false and the next type is still
        // examined.
        ignoringErrors([&] {
            const com::Ptr<com::Dispatchable> type = objectOf(com::getProperty(*reqTypes, u"Item", i, kLookupPosition));
            const com::Ptr<com::Dispatchable> attrs = objectOf(com::getProperty(*type, u"Attrs"));
            const int32_t count = com::getProperty(*attrs, u"Count").toLong();
            for (int32_t j = 1; j <= count && !found; ++j)
                found = isAttrDVCustom(objectOf(com::getProperty(*attrs, u"Item", j, kLookupPosition)));
        });
        if (found)
            return true;
    }
    m_ylCustomProblems = 2;
    return false;
}

QString SeftonAdmInterface::getYLCustomProblemInfo(int tabs) {
    ignoringErrors([&] { isYLCustomSetupAvailable(); });
    if (m_ylCustomProblems == 0)
        return text(11030);
    QString info;
    if (m_ylCustomProblems & 1)
        info = appendLine(info, text(10020), tabs);
    if (m_ylCustomProblems & 2)
        info = appendLine(info, text(10021), tabs);
    return info;
}

bool SeftonAdmInterface::isDVCustomSetupAvailable() {
    m_dvCustomProblems = 0;
    const QStringList names = m_session ? arrayTexts(com::callMethod(*m_session, u"EntityDefNames")) : QStringList();
    if (names.isEmpty()) {
        m_dvCustomProblems = 1;
        return false;
    }
    for (const QString& name : names) {
        const com::Ptr<com::Dispatchable> type = entityDef(name);
        // One record type must meet all four conditions itself; two types that share them out do
        // not count. The modify action may have any name here. The back-reference search stands
        // last because it walks the session's record types again.
        if (isEDModifyActionPresent(type, nullptr) && isDVRefListValid(type) && isEDRefToEDName(type, QStringLiteral("KAProject"), kFieldSingleReference)
            && !findBackRefEDToEDName(name).isEmpty())
            return true;
    }
    m_dvCustomProblems = 2;
    return false;
}

QString SeftonAdmInterface::getDVCustomProblemInfo(int tabs) {
    ignoringErrors([&] { isDVCustomSetupAvailable(); });
    if (m_dvCustomProblems == 0)
        return text(11031);
    // This line heads both cases. Bit 1 gives it alone; bit 2 adds the five texts 10070 to 10074
    // one tab deeper.
    QString info = appendLine(QString(), text(10022), tabs);
    if (m_dvCustomProblems & 2)
        for (int32_t id = 10070; id <= 10074; ++id)
            info = appendLine(info, text(id), tabs + 1);
    return info;
}

bool SeftonAdmInterface::isYLOOBOK() {
    m_ylOobProblems = 0;
    bool fits = false;
    ignoringErrors([&] {
        const com::Ptr<com::Dispatchable> feat = objectOf(com::getProperty(*m_project, u"ReqType", kOobReqType, kLookupPrefixOrLabel));
        if (!feat) {
            m_ylOobProblems = 1;
            return;
        }
        // Catches its own errors, so a failed lookup of the first attribute does not prevent the
        // second: with both missing the bits are 2 | 8 = 10.
        const auto attr = [&](const QString& label) {
            com::Ptr<com::Dispatchable> found;
            ignoringErrors([&] { found = objectOf(com::getProperty(*feat, u"Attr", label, kLookupPrefixOrLabel)); });
            return found;
        };
        const com::Ptr<com::Dispatchable> defect = attr(kOobDefect), enhancement = attr(kOobEnhancement);
        if (!defect)
            m_ylOobProblems |= 2;
        if (!enhancement)
            m_ylOobProblems |= 8;
        // The type bits 4 and 16 are tested only when both attributes exist.
        if (!defect || !enhancement)
            return;
        fits = true;
        if (!isAttrDVCustom(defect)) {
            m_ylOobProblems |= 4;
            fits = false;
        }
        if (!isAttrDVCustom(enhancement)) {
            m_ylOobProblems |= 16;
            fits = false;
        }
    });
    return fits;
}

QString SeftonAdmInterface::getYLOOBProblemInfo(int tabs) const {
    if (m_ylOobProblems == 0)
        return appendLine(QString(), text(11032), tabs);
    const QString integration = QStringLiteral("<->Dovrel Integration");
    // The table's order, not the bits' values, sets the order of the lines: missing attributes (2,
    // 8) come before attributes of the wrong type (4, 16).
    const struct {
        int32_t bit;
        QString line;
    } lines[] = {
        {1, text(10030) + kOobReqType},
        {2, text(10031) + kOobReqType + u'.' + kOobDefect},
        {8, text(10031) + kOobReqType + u'.' + kOobEnhancement},
        {4, text(10032) + kOobReqType + u'.' + kOobDefect + integration},
        {16, text(10032) + kOobReqType + u'.' + kOobEnhancement + integration},
    };
    QString info;
    for (const auto& line : lines)
        if (m_ylOobProblems & line.bit)
            info = appendLine(info, line.line, tabs);
    return info;
}

bool SeftonAdmInterface::isDVOOBOK() {
    m_dvOobProblems.clear();
    // The second record type is checked only if the first one fits, so the map holds at most one
    // entry.
    return checkDVEntityDefForOOB(kOobDefect, kOobDefectBackList) && checkDVEntityDefForOOB(kOobEnhancement, kOobEnhancementBackList);
}

bool SeftonAdmInterface::checkDVEntityDefForOOB(const QString& name, const QString& backListName) {
    int32_t bits = 0;
    const com::Ptr<com::Dispatchable> type = entityDef(name);
    if (!type) {
        bits = 1;
    } else {
        const QString modify = QStringLiteral("Modify");
        // Unlike the custom check, this needs the modify action to be named "Modify", letter case
        // aside.
        if (!isEDModifyActionPresent(type, &modify))
            bits |= 2;
        if (!isDVRefListValid(type))
            bits |= 4;
        if (!isEDRefToEDName(type, QStringLiteral("KAProject"), kFieldSingleReference))
            bits |= 16;
        // Some back reference is not enough: the expected list field must be among the names
        // found.
        if (!namedIn(backListName, findBackRefEDToEDName(name)))
            bits |= 8;
    }
    // Only a failing record type gets an entry; getDVOOBProblemInfo takes an empty map as success.
    if (bits != 0)
        m_dvOobProblems[name] = bits;
    return bits == 0;
}

QString SeftonAdmInterface::getDVOOBProblemInfo(int tabs) const {
    if (m_dvOobProblems.empty())
        return appendLine(QString(), text(11033), tabs);
    QString info;
    for (const QString& name : {kOobDefect, kOobEnhancement}) {
        const auto entry = m_dvOobProblems.find(name);
        const int32_t bits = entry == m_dvOobProblems.end() ? 0 : entry->second;
        if (bits == 0)
            continue;
        info = appendLine(info, text(10035) + name, tabs);
        const QString backList = name == kOobDefect ? kOobDefectBackList : kOobEnhancementBackList;
        const struct {
            int32_t bit;
            QString line;
        } lines[] = {{1, text(10036)}, {2, text(10037)}, {16, text(10038) + QStringLiteral("KAProject")}, {8, text(10039) + backList}};
        // Bits 18 (2 | 16) with tabs = 1 give the record type's line after one tab, then 10037 and
        // 10038 with "KAProject" after two.
        for (const auto& line : lines)
            if (bits & line.bit)
                info = appendLine(info, line.line, tabs + 1);
    }
    return info;
}

}  // namespace setupwizard
