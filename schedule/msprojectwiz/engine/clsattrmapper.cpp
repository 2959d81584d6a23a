/*
 * Loads the mappings between task fields and attributes from a section of the project file and
 * keeps the proxy type's attributes in step with them. Load gathers the attribute names first and
 * then the mappings, turning an old INI file into section entries on the way. SetupMapping finds
 * or creates the proxy type, gives the mappings their attribute keys and caches the type in
 * m_MSPTType, which GetMSPTType reuses for the same project. The open project and the window for
 * messages come from the shared wizard state.
 */
#include "clsattrmapper.h"

#include "clswizardutil.h"
#include "collectionwalk.h"
#include "mappingfiles.h"
#include "modreqmsprj.h"
#include "programend.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/activation.h"
#include "win/profile.h"
#include "com/hresult.h"
#include "ui/msgboxstyle.h"

#include <QFile>
#include <QFileInfo>

namespace msprojectwiz {

namespace {

// Second argument of a collection's Item: with 1 the first argument is a key, with 3 it is a
// position counted from 1.
constexpr int32_t kByKey = 1;
constexpr int32_t kByPosition = 3;
constexpr int32_t kDefaultDataType = 1;
constexpr int32_t kKeyDataType = 2;
constexpr int32_t kNoProjectText = 8029;
constexpr int32_t kCreateFailedText = 8025;
constexpr int32_t kCreateFailedMore = 8050;
constexpr int32_t kNoConnectionText = 8093;
constexpr int32_t kNoDesignRights = 8075;
constexpr int32_t kNoAttrRights = 8076;
constexpr int32_t kNoTypeRights = 8077;
constexpr int32_t kUnresolvedBefore = 10019;
constexpr int32_t kUnresolvedAfter = 10020;
constexpr int32_t kProxyTypeName = 10022;
// The unresolved-mapping box names the repository, not the wizard.
const QString kUnresolvedTitle = QStringLiteral("Veltra");
constexpr int32_t kProxyTypeDescription = 10023;
constexpr int32_t kFirstDefaultText = 10011;
// Single bits that are joined with |: read and write make 3, read, write and create make 7.
constexpr int32_t kReadRight = 1;
constexpr int32_t kWriteRight = 2;
constexpr int32_t kCreateRight = 4;
// The one error that ConvertINIFile passes over when it fetches the project file.
constexpr com::Hresult kProjectFileBusy = com::makeHresult(0x80042CF7);
constexpr com::Hresult kNotOfProject = com::makeHresult(0x800403F4);
constexpr com::Hresult kNoSuchObject = com::makeHresult(0x800404AA);
constexpr int32_t kConnectionLost = 462;

const char* const kTaskFieldNames[] = {"Name",   "Duration", "Marked", "Notes", "Start", "PercentComplete",
                                       "ResourceName", "UniqueID", "FileName", "Text1", "Text2", "Text3",
                                       "Text7",  "Text8",    "Text9",  "Text10", "Critical"};
const char* const kPseudoAttributes[] = {"PRP_FullTag", "PRP_ReqType",   "PRP_RevDesc",   "PRP_RevLabel", "PRP_RevNumber",
                                         "PRP_Tag",     "PRP_TagNumber", "PRP_TagPrefix", "PRP_Text"};
// The default section: field numbers, their labels resource texts 10011 onwards.
const char* const kDefaultFields[] = {"24", "25", "49", "29", "36", "35", "5"};

ScheduleWizardState& state() { return wizardState(); }

int32_t info(const QString& text, const QString& title = state().title) {
    return state().wizard().messageBox(text, ui::msgbox::Information, title);
}

clsAttrMapping builtIn(const QString& name, const QString& field, int32_t type, bool modifiable) {
    clsAttrMapping mapping;
    mapping.m_reqName = name;
    mapping.m_FieldID = field;
    mapping.m_dataType = type;
    mapping.m_userModifiable = modifiable;
    return mapping;
}

// True only when all the asked bits are set: hasBits(5, 3) is false, since 5 & 3 leaves 1.
bool hasBits(int32_t value, int32_t bits) { return (value & bits) == bits; }

}  // namespace

// Fetches the file afresh on each call and keeps nothing, so a caller that sets values must call
// save on the very object it changed.
com::LateBound modReqMSPrj::RetrieveProjectFile() {
    const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
    return files.object("RetrieveVLSFile", state().project.get("VLSFilepath").toString());
}

void modReqMSPrj::CheckForModifyDesignRights() {
    reportForm(QStringLiteral("CheckForModifyDesignRights"), [] {
        if (!hasBits(state().project.get("Permissions").toLong(), kReadRight | kWriteRight)) {
            info(resourceText(kNoDesignRights));
            throw ProgramEnd();
        }
    });
}

// Checks the type first and its attributes second, and throws right after a box, so the user sees
// at most one. SetupMapping calls it only once a proxy type has been found.
void modReqMSPrj::CheckForMSPTRights() {
    reportForm(QStringLiteral("CheckForMSPTRights"), [] {
        const com::LateBound project = state().project;
        const int32_t typeKey = GetMSPTReqTypeKey();
        if (!hasBits(project.get("PermissionsForReqType", typeKey).toLong(), kReadRight | kWriteRight | kCreateRight)) {
            info(resourceText(kNoTypeRights));
            throw ProgramEnd();
        }
        const com::LateBound attrs = project.object("ReqTypes").object("Item", typeKey, kByKey).object("Attrs");
        // The loop runs through all attributes and only notes a lack, so that one box covers
        // however many are short of rights.
        bool lacking = false;
        const int32_t count = attrs.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const int32_t attrKey = attrs.object("Item", i, kByPosition).get("Key").toLong();
            if (!hasBits(project.get("PermissionsForAttrType", typeKey, attrKey).toLong(), kReadRight | kWriteRight))
                lacking = true;
        }
        if (lacking) {
            info(resourceText(kNoAttrRights));
            throw ProgramEnd();
        }
    });
}

// Compares the field text exactly, so "30" and "030" are different fields. The pointer leads into
// m_attrMapping and is no longer valid once an add makes the vector grow.
const clsAttrMapping* clsAttrMapper::find(const QString& fieldId) const {
    for (const clsAttrMapping& mapping : m_attrMapping)
        if (mapping.m_FieldID == fieldId)
            return &mapping;
    return nullptr;
}

// The first mapping of a field wins. This keeps file rows from replacing the built-in ones, and a
// second load on the same mapper from doubling entries.
bool clsAttrMapper::add(clsAttrMapping mapping) {
    if (find(mapping.m_FieldID))
        return false;
    m_attrMapping.push_back(std::move(mapping));
    return true;
}

void clsAttrMapper::Load() {
    modReqMSPrj::reportForm(QStringLiteral("Load clsAtrtrMapper"), [&] {
        // On a fresh mapper this runs while m_attrMapping is still empty: the SetupMapping reached
        // through GetMSPTType finds or creates the type but has no mapping to resolve. To give the
        // loaded mappings their keys, SetupMapping has to be called after Load.
        BuildAttributeInfo();
        LoadMappings();
    });
}

void clsAttrMapper::BuildAttributeInfo() {
    modReqMSPrj::reportForm(QStringLiteral("BuildAttributeInfo"), [&] {
        // Cleared first, so that a repeated call does not list names twice.
        m_MSPAttr.clear();
        m_RPAttr.clear();
        for (const char* name : kTaskFieldNames)
            m_MSPAttr.append(QString::fromLatin1(name));
        for (const char* name : kPseudoAttributes)
            m_RPAttr.append(QString::fromLatin1(name));
        // Without an open project the lists hold just the fixed names.
        if (state().project.isNothing()) {
            state().wizard().messageBox(resourceText(kNoProjectText), ui::msgbox::Exclamation, state().title);
            return;
        }
        // May create the proxy type in the project as a side effect, and can end the program when
        // that fails.
        const com::LateBound type = GetMSPTType(state().project);
        if (type.isNothing())
            return;
        const com::LateBound attrs = type.object("Attrs");
        const int32_t count = attrs.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i)
            m_RPAttr.append(attrs.object("Item", i, kByPosition).get("Label").toString());
    });
}

// False also when the project file cannot be had. LoadMappings then goes on to
// CreateMappingSection, which returns early if its own fetch gives Nothing too.
bool clsAttrMapper::CheckForMappingSection(const QString& name) const {
    const com::LateBound file = modReqMSPrj::RetrieveProjectFile();
    if (file.isNothing())
        return false;
    const com::LateBound sections = file.object("Sections");
    return !sections.isNothing() && sections.get("Exists", name).toBool();
}

void clsAttrMapper::CreateMappingSection() const {
    const com::LateBound file = modReqMSPrj::RetrieveProjectFile();
    if (file.isNothing())
        return;
    // Runs in step with kDefaultFields: "24" gets text 10011, "49" gets 10013 and "5" gets 10017.
    // A field put in the middle would shift the labels of all those after it.
    int32_t text = kFirstDefaultText;
    for (const char* field : kDefaultFields) {
        file.call("SetValue", kSection, QString::fromLatin1(field), resourceText(text++));
        file.call("save", QString());
    }
}

bool clsAttrMapper::CheckForINIFile() const {
    return QFileInfo(modReqMSPrj::OldMappingFilePath(state().wizard().locationPath())).isFile();
}

// Moves the rows of the old INI file into the project file's section. The old file is removed only
// when that has succeeded, so a failed attempt can be repeated at the next load.
void clsAttrMapper::ConvertINIFile() {
    const QString path = modReqMSPrj::OldMappingFilePath(state().wizard().locationPath());
    modReqMSPrj::ProfileRows rows;
    if (!modReqMSPrj::ProcessPrivateProfileSection(kOldSection, path, rows))
        return;  // read only in part: the old file stays
    // An entry whose key is no field number would end every later load: nothing is copied then
    // and the old file stays.
    for (const auto& [key, value] : rows) {
        // Called only for the error it throws; the number is dropped. A numeric key outside the
        // range, such as 113, passes here, is copied, and is skipped when the section is read.
        try {
            modReqMSPrj::ParseMappingKey(key);
        } catch (const com::Error& e) {
            modReqMSPrj::ReportError(QStringLiteral("ConvertINIFile"),
                                     com::Error(e.number(), e.source(),
                                                QStringLiteral("\"%1\" in %2 is no field number.").arg(key, path)));
            return;
        }
    }
    const auto passOver = [](const com::Error& e) { return e.hresult() == kProjectFileBusy; };
    // An old file without rows counts as converted from the start: it is deleted and the project
    // file is not touched.
    bool converted = rows.empty();
    modReqMSPrj::reportForm(QStringLiteral("ConvertINIFile"), [&] {
        if (rows.empty())
            return;
        com::LateBound file;
        try {
            file = modReqMSPrj::RetrieveProjectFile();
        } catch (const com::Error& e) {
            // A busy project file is no reason to bother the user: file stays Nothing, the step
            // ends quietly and the old file waits for the next load. Other errors go on to
            // reportForm.
            if (!passOver(e))
                throw;
        }
        if (file.isNothing())
            return;
        for (const auto& [key, value] : rows)
            file.call("SetValue", kSection, key, value);
        file.call("save", QString());
        // Set only after save has returned, since an earlier error must leave the old file in
        // place.
        converted = true;
    });
    if (converted)
        QFile::remove(path);
}

void clsAttrMapper::LoadMappings() {
    modReqMSPrj::reportForm(QStringLiteral("LoadMappings"), [&] {
        // The order matters: the defaults are written first, then the old file's rows, so that a
        // row for field 24 is set after the default for 24. The section is read last and so
        // includes both.
        if (!CheckForMappingSection(kSection))
            CreateMappingSection();
        if (CheckForINIFile())
            ConvertINIFile();
        LoadMappingsFromVLS();
        state().wizard().processEvents();
    });
}

void clsAttrMapper::LoadMappingsFromVLS() {
    // Added before the file is touched, so these three exist even when the project file cannot be
    // had. As add keeps the first entry, a section row for 86 or 14 has no effect.
    add(builtIn(QStringLiteral("TaskId"), QStringLiteral("86"), kKeyDataType, false));
    add(builtIn(QStringLiteral("MSProjectFileName"), QStringLiteral("-1"), kDefaultDataType, true));
    add(builtIn(QStringLiteral("PRP_Text"), QStringLiteral("14"), kDefaultDataType, true));
    modReqMSPrj::reportForm(QStringLiteral("LoadMappingsFromVLS"), [&] {
        const com::LateBound file = modReqMSPrj::RetrieveProjectFile();
        if (file.isNothing())
            return;
        const com::LateBound section = file.object("Section", kSection);
        if (section.isNothing())
            return;
        const com::LateBound entries = com::LateBound::of(section.get("Value"));
        if (entries.isNothing())
            return;
        const int32_t count = entries.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound entry = entries.object("Item", i);
            if (entry.isNothing())
                continue;
            const QString key = entry.get("Name").toString();
            // Throws on a key that is no number, which ends the loop; the mappings added up to
            // then stay.
            const int32_t field = modReqMSPrj::ParseMappingKey(key);
            // Only 0 to 112 are accepted from the file; this also drops a "-1" row, whose mapping
            // is built in.
            if (field < modReqMSPrj::kFirstField || field > modReqMSPrj::kLastField)
                continue;
            const QString value = entry.get("Value").toString();
            clsAttrMapping mapping;
            mapping.m_FieldID = key;
            mapping.m_reqName = modReqMSPrj::ParseMappingLabel(value);
            mapping.m_dataType = modReqMSPrj::ParseMappingDataType(value);
            // The result is ignored on purpose of the rule above: a repeated field keeps its first
            // row.
            add(std::move(mapping));
        }
    });
}

// Fills the set as LoadMappingsFromVLS does, but from the old INI file and with the first two
// labels taken from resource texts. It neither converts nor deletes the file.
void clsAttrMapper::LoadMappingsFromINI() {
    add(builtIn(resourceText(10009), QStringLiteral("86"), kKeyDataType, false));
    add(builtIn(resourceText(10010), QStringLiteral("-1"), kDefaultDataType, true));
    add(builtIn(QStringLiteral("PRP_Text"), QStringLiteral("14"), kDefaultDataType, true));
    modReqMSPrj::reportForm(QStringLiteral("LoadMappingsFromINI"), [&] {
        modReqMSPrj::ProfileRows rows;
        modReqMSPrj::ProcessPrivateProfileSection(kOldSection, modReqMSPrj::OldMappingFilePath(state().wizard().locationPath()),
                                                  rows);
        for (const auto& [key, value] : rows) {
            const int32_t field = modReqMSPrj::ParseMappingKey(key);
            if (field < modReqMSPrj::kFirstField || field > modReqMSPrj::kLastField)
                continue;
            clsAttrMapping mapping;
            mapping.m_FieldID = key;
            mapping.m_reqName = modReqMSPrj::ParseMappingLabel(value);
            mapping.m_dataType = modReqMSPrj::ParseMappingDataType(value);
            add(std::move(mapping));
        }
    });
}

void clsAttrMapper::CreateINIFile() const {
    const QString path = modReqMSPrj::OldMappingFilePath(state().wizard().locationPath());
    const std::pair<const char*, const char*> defaults[] = {{"24", "Milestone"}, {"25", "Priority"}, {"49", "ResourceNames"}};
    for (const auto& [key, value] : defaults)
        win::writePrivateProfileString(kOldSection, QString::fromLatin1(key), QString::fromLatin1(value), path);
}

// Takes the first type whose prefix contains the proxy prefix, so a longer prefix matches too.
// Nothing tells SetupMapping to create the type.
com::LateBound clsAttrMapper::FindMSPTType(const com::LateBound& project) const {
    for (const com::Variant& member : membersOf(project.object("ReqTypes"))) {
        const com::LateBound type = com::LateBound::of(member);
        if (!type.isNothing() && type.get("ReqPrefix").toString().contains(clsWizardUtil::kProxyTypePrefix))
            return type;
    }
    return {};
}

bool clsAttrMapper::ResolveAttrKey(clsAttrMapping& mapping, const com::LateBound& attrs) const {
    // Pseudo-attributes are not looked up among the type's attributes: they count as resolved and
    // keep their m_reqId, so no attribute is added for them.
    if (mapping.isPseudoAttribute())
        return true;
    const int32_t count = attrs.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::LateBound attr = attrs.object("Item", i, kByPosition);
        if (attr.get("Label").toString() == mapping.m_reqName) {
            mapping.m_reqId = attr.get("Key").toLong();
            return true;
        }
    }
    return false;
}

// Turns an error of Add into false, which SetupMapping reports. The key of the new attribute is
// not stored: m_reqId stays 0 until a later SetupMapping finds the attribute by its label.
bool clsAttrMapper::AddMappedAttr(clsAttrMapping& mapping, const com::LateBound& attrs) const {
    if (mapping.m_dataType == 0)
        mapping.m_dataType = kDefaultDataType;
    try {
        attrs.call("Add", mapping.m_reqName, true, true, mapping.m_dataType, QString(), 0);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool clsAttrMapper::SetupMapping(const com::LateBound& project) {
    bool resolved = true;
    try {
        com::LateBound type = FindMSPTType(project);
        const bool secured = state().project.get("SecurityEnabled").toBool();
        // A newly created type gets no attributes in this call; the mappings are resolved or added
        // the next time, when the type is found. Rights are checked before the type is added, and
        // only in a project with security enabled.
        if (type.isNothing()) {
            if (secured)
                modReqMSPrj::CheckForModifyDesignRights();
            type = project.object("ReqTypes").object("Add", resourceText(kProxyTypeName),
                                                     clsWizardUtil::kProxyTypePrefix, 2, 1, 1,
                                                     resourceText(kProxyTypeDescription), QString(), 0);
            state().proxyTypeCreated = true;
            project.call("Save");
        } else {
            if (secured)
                modReqMSPrj::CheckForMSPTRights();
            const com::LateBound attrs = type.object("Attrs");
            for (clsAttrMapping& mapping : m_attrMapping) {
                // The attribute is added only when the lookup by label has failed. The first
                // mapping that fails both ways stops the loop, so one box appears and later
                // mappings stay unresolved.
                if (ResolveAttrKey(mapping, attrs) || AddMappedAttr(mapping, attrs))
                    continue;
                info(resourceText(kUnresolvedBefore) + QLatin1Char(' ') + mapping.m_reqName + QLatin1Char(' ') +
                     resourceText(kUnresolvedAfter),
                     kUnresolvedTitle);
                resolved = false;
                break;
            }
        }
        // Kept even when a mapping stayed unresolved, so GetMSPTType can still hand out the type
        // and does not repeat the setup for this project.
        m_MSPTType = type;
    } catch (const com::Error& e) {
        // These three errors are told to the user as a missing connection, all others as a failed
        // creation; either way the program ends.
        const bool lost = e.number() == kConnectionLost || e.hresult() == kNotOfProject || e.hresult() == kNoSuchObject;
        info(lost ? resourceText(kNoConnectionText) : resourceText(kCreateFailedText) + resourceText(kCreateFailedMore));
        throw ProgramEnd();
    }
    if (!resolved)
        return false;
    // A failed save is passed over and the result stays true, as the mappings in memory have been
    // resolved.
    try {
        state().project.call("Save");
    } catch (const com::Error&) {
    }
    return true;
}

com::LateBound clsAttrMapper::GetMSPTType(const com::LateBound& project) {
    modReqMSPrj::reportForm(QStringLiteral("GetMSPTType"), [&] {
        // The cached type serves as long as it belongs to a project with the same key; for another
        // project SetupMapping runs again and replaces it.
        if (m_MSPTType.isNothing() ||
            m_MSPTType.object("Project").get("Key").toLong() != project.get("Key").toLong())
            SetupMapping(project);
    });
    return m_MSPTType;
}

bool clsAttrMapper::FindAttributeInVLS(const QString& label) const {
    for (const clsAttrMapping& mapping : m_attrMapping)
        if (mapping.m_reqName == label)
            return true;
    return false;
}

// The mappings must be loaded before this is called: with an empty set, every attribute but the
// two named below would count as unused and be deleted.
void clsAttrMapper::RemoveOldVLSEntries() {
    modReqMSPrj::reportForm(QStringLiteral("RemoveOldVLSEntries"), [&] {
        const com::LateBound project = state().project;
        if (!project.get("IsOpenedExclusive").toBool())
            return;
        const com::LateBound type =
            project.object("ReqTypes").object("Item", modReqMSPrj::GetMSPTReqTypeKey(), kByKey);
        const com::LateBound attrs = type.object("Attrs");
        // Collected first, then deleted, so that no attribute is skipped.
        std::vector<int32_t> unused;
        const int32_t count = attrs.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound attr = attrs.object("Item", i, kByPosition);
            const QString label = attr.get("Label").toString();
            const QString upper = label.toUpper();
            // The two names are spared whatever their case, while mapping labels must match
            // exactly: a mapping "Cost" does not protect an attribute "COST".
            if (!FindAttributeInVLS(label) && upper != QLatin1String("TASKID") &&
                upper != QLatin1String("MSPROJECTFILENAME"))
                unused.push_back(attr.get("Key").toLong());
        }
        for (int32_t key : unused)
            attrs.call("Delete", key, kByKey);
        project.call("Save");
    });
}

}  // namespace msprojectwiz
