#pragma once

#include "clsattrmapping.h"

#include "com/latebound.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace msprojectwiz {

// The mapping set of the task proxy type: loaded from the project file's "MSProjectMappings"
// (an old INI mapping file beside the project file converted into it once), and the proxy type
// kept in step with it.
class clsAttrMapper {
public:
    static inline const QString kSection = QStringLiteral("MSProjectMappings");
    static inline const QString kOldSection = QStringLiteral("Mappings");

    std::vector<clsAttrMapping> m_attrMapping;  // in load order, one per field text
    QStringList m_MSPAttr;                      // mappable task field names
    QStringList m_RPAttr;                       // pseudo-attributes and the proxy type's labels

    void Load();
    void LoadMappings();
    void BuildAttributeInfo();
    void LoadMappingsFromVLS();
    bool CheckForINIFile() const;
    void ConvertINIFile();
    // The built-in mappings and those of the old INI file's "Mappings" section (fields 0 to 112).
    void LoadMappingsFromINI();
    // Writes the old default entries (24, 25, 49) into the old INI file of the chosen project.
    void CreateINIFile() const;
    // Finds or creates the proxy type and resolves (or adds) each mapping's attribute. False
    // when a mapping can be neither resolved nor added (nothing is saved then) or on failure.
    bool SetupMapping(const com::LateBound& project);
    com::LateBound GetMSPTType(const com::LateBound& project);
    // Deletes the proxy type's attributes that no mapping names (not "TaskId" and
    // "MSProjectFileName"), on a project opened exclusively.
    void RemoveOldVLSEntries();

    // Task fields into the proxy's text and attributes; in report mode nothing is written and
    // the differences are appended to `report`, one line each.
    void UpdateAttrFromMSP(const com::LateBound& requirement, const com::LateBound& task, bool reportMode,
                           QString& report);
    // The same for a task whose name the caller has read (none: not readable); `schedulePath`
    // is the full path of the task's schedule once read, kept for the next task of that schedule.
    void UpdateAttrFromMSP(const com::LateBound& requirement, const com::LateBound& task,
                           const std::optional<QString>& taskName, std::optional<QString>& schedulePath,
                           bool reportMode, QString& report);
    // The proxy's attribute values into the task's fields (never 14 and 19, never the built-ins).
    void UpdateAttrFromVeltra(const com::LateBound& requirement, const com::LateBound& task, bool reportMode,
                              QString& report);

    // The proxy's value of a mapping: by the attribute's key, else the first by its label;
    // Nothing when there is none or on failure.
    com::LateBound GetAttrValue(const clsAttrMapping& mapping, const com::LateBound& attributeValues) const;
    // The number at the start of the text, rounded half to even; 0 (reported) when there is none
    // or it does not fit 32 bits.
    static int32_t ParseTime(const QString& text);
    // The named resource becomes the task's only assignment (none for an empty name); a
    // resource of that name is added to the schedule when it has none.
    void AddResource(const com::LateBound& task, const QString& resourceName) const;
    // Every trace from and to the requirement marked suspect; the requirement saved.
    static void SetAllTracesSuspect(const com::LateBound& requirement);

    const clsAttrMapping* find(const QString& fieldId) const;

private:
    bool add(clsAttrMapping mapping);  // false when the field text is present
    com::LateBound FindMSPTType(const com::LateBound& project) const;
    bool ResolveAttrKey(clsAttrMapping& mapping, const com::LateBound& attrs) const;
    bool AddMappedAttr(clsAttrMapping& mapping, const com::LateBound& attrs) const;
    bool CheckForMappingSection(const QString& name) const;
    void CreateMappingSection() const;
    bool FindAttributeInVLS(const QString& label) const;

    com::LateBound m_MSPTType;
};

namespace modReqMSPrj {
// The project file of the open project through the project-file service; Nothing when it
// cannot be had.
com::LateBound RetrieveProjectFile();
// Missing rights end the program: 8075 (design), 8077 (proxy type), 8076 (its attributes).
void CheckForModifyDesignRights();
void CheckForMSPTRights();
}  // namespace modReqMSPrj

}  // namespace msprojectwiz
