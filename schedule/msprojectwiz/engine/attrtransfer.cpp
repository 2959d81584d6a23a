/*
 * Carries values between a schedule task and its requirement along the loaded mappings, in either
 * direction. In report mode the same comparisons are made, but the differences become text lines
 * and nothing is written. Each access runs in its own checkStep, so a refused value costs only its
 * own mapping and the loop goes on. Attributes are found by label, not by m_reqId. An empty source
 * value never clears the target. Changes to a requirement are saved here, while a task only has
 * its fields set.
 */
#include "clsattrmapper.h"

#include "modreqmsprj.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/variant.h"
#include "vb/conversions.h"

namespace msprojectwiz {

namespace {

constexpr int32_t kByLabel = 4;
constexpr int32_t kTagFormat = 2;
constexpr int32_t kReportFromSchedule = 8039;
constexpr int32_t kUpdateFromSchedule = 8040;
constexpr int32_t kLineStart = 10005;
constexpr int32_t kLineCurrent = 10006;
constexpr int32_t kLineNew = 10007;
constexpr int32_t kLineEnd = 10008;
constexpr int kPendingEventRounds = 10;
const QString kFilePathField = QStringLiteral("-1");
const QString kUniqueIdField = QStringLiteral("86");
const QString kNameField = QStringLiteral("14");
const QString kUnwrittenField = QStringLiteral("19");
const QString kTextPseudo = QStringLiteral("PRP_TEXT");
const QString kLineBreak = QStringLiteral("\r\n");

bool readsAsNumber(const QString& text) { return vb::isNumeric(com::Variant(text)); }

// Returns false and leaves number untouched when the ID is not numeric; the callers then skip the
// mapping. "-1" is numeric and passes, so the callers must single out the file path themselves.
bool fieldNumber(const QString& fieldId, int32_t& number) {
    if (!readsAsNumber(fieldId))
        return false;
    number = vb::cLng(com::Variant(fieldId));
    return true;
}

// One report line, tab first and CR LF last; callers append lines without adding separators.
QString fromScheduleLine(const QString& name, const QString& current, const QString& value, bool suspect) {
    return QLatin1Char('\t') + resourceText(kLineStart) + name + resourceText(kLineCurrent) + current +
           resourceText(kLineNew) + value + resourceText(kLineEnd) +
           (suspect ? QStringLiteral(" (change affects suspect)") : QString()) + kLineBreak;
}

}  // namespace

// For a single task: reads the name itself and starts with no known schedule path, so the path is
// looked up again in each call that needs it. If the name cannot be read, the transfer still runs,
// just without a status line.
void clsAttrMapper::UpdateAttrFromMSP(const com::LateBound& requirement, const com::LateBound& task, bool reportMode,
                                      QString& report) {
    std::optional<QString> name;
    modReqMSPrj::checkStep([&] { name = task.get("Name").toString(); });
    std::optional<QString> schedulePath;
    UpdateAttrFromMSP(requirement, task, name, schedulePath, reportMode, report);
}

// schedulePath is both input and output: it is filled when field -1 is first needed and reused
// afterwards. A caller may keep it across tasks of one schedule but must not pass it on to a task
// of another.
void clsAttrMapper::UpdateAttrFromMSP(const com::LateBound& requirement, const com::LateBound& task,
                                      const std::optional<QString>& taskName, std::optional<QString>& schedulePath,
                                      bool reportMode, QString& report) {
    using modReqMSPrj::checkStep;
    if (taskName)
        checkStep([&] {
            // The status line shows the name only up to its first colon: "Pour: the base" appears
            // as "Pour".
            modReqMSPrj::L_Message(resourceText(reportMode ? kReportFromSchedule : kUpdateFromSchedule) +
                                   QLatin1Char(' ') + taskName->section(QLatin1Char(':'), 0, 0));
        });
    for (const clsAttrMapping& mapping : m_attrMapping) {
        int32_t field = 0;
        if (!fieldNumber(mapping.m_FieldID, field))
            continue;
        QString value;
        if (!checkStep([&] {
                // Field -1 is no field of the task; it stands for the full name of the task's
                // parent, the schedule file.
                if (mapping.m_FieldID != kFilePathField)
                    value = task.get("GetField", field).toString();
                else {
                    if (!schedulePath)
                        schedulePath = task.object("Parent").get("FullName").toString();
                    value = *schedulePath;
                }
            }))
            continue;
        if (value.isEmpty())
            continue;
        // A label that contains PRP_TEXT in any case means the requirement's own text, which is
        // not among its attribute values and so is handled apart.
        if (mapping.m_reqName.toUpper().contains(kTextPseudo)) {
            checkStep([&] {
                const QString current = requirement.get("Text").toString();
                if (current == value)
                    return;
                if (reportMode) {
                    report += fromScheduleLine(mapping.m_reqName, current, value, false);
                } else {
                    requirement.let("Text", value);
                    // The text is saved at once; attribute values wait for the one save after the
                    // loop.
                    requirement.call("Save");
                }
            });
            continue;
        }
        com::LateBound attrValue;
        if (!checkStep([&] { attrValue = requirement.object("AttrValues").object("Item", mapping.m_reqName, kByLabel); }) ||
            attrValue.isNothing())
            continue;
        checkStep([&] {
            // Numbers are compared without surrounding blanks: "12 " from the task and " 12" in
            // the attribute both become "12" and count as equal. In update mode the trimmed
            // attribute text is written back even then.
            if (readsAsNumber(value))
                value = value.trimmed();
            QString current = attrValue.get("Text").toString();
            if (readsAsNumber(current) && current != current.trimmed()) {
                current = current.trimmed();
                if (!reportMode)  // the report step writes nothing
                    attrValue.let("Text", current);
            }
            // The comparison is exact, so "yes" against "Yes" is a change.
            if (current == value)
                return;
            if (!reportMode)
                attrValue.let("Text", value);
            else if (mapping.m_userModifiable)
                report += fromScheduleLine(mapping.m_reqName, current, value, attrValue.get("IsAutoSuspect").toBool());
        });
    }
    if (!reportMode)
        checkStep([&] {
            requirement.call("Save");
            requirement.call("Refresh", 0);
        });
    for (int i = 0; i < kPendingEventRounds; ++i)
        wizardState().wizard().processEvents();
}

void clsAttrMapper::UpdateAttrFromVeltra(const com::LateBound& requirement, const com::LateBound& task,
                                         bool reportMode, QString& report) {
    using modReqMSPrj::checkStep;
    checkStep([&] {
        modReqMSPrj::L_Message((reportMode ? QStringLiteral("Creating change report from Veltra for requirement ")
                                           : QStringLiteral("Updating attributes from Veltra for requirement ")) +
                               requirement.get("Tag", kTagFormat).toString());
    });
    QString lines;
    for (const clsAttrMapping& mapping : m_attrMapping) {
        int32_t field = 0;
        if (!fieldNumber(mapping.m_FieldID, field))
            continue;
        // The built-ins are the schedule's side only; 14 and 19 are never written, so not listed.
        if (mapping.m_FieldID == kFilePathField || mapping.m_FieldID == kUniqueIdField ||
            mapping.m_FieldID == kNameField || mapping.m_FieldID == kUnwrittenField)
            continue;
        com::LateBound attrValue;
        QString value;
        // A failed read, a missing attribute and an empty text all leave value empty, so the
        // single check below skips all three.
        checkStep([&] {
            attrValue = requirement.object("AttrValues").object("Item", mapping.m_reqName, kByLabel);
            if (!attrValue.isNothing())
                value = attrValue.get("Text").toString();
        });
        if (value.isEmpty())
            continue;
        checkStep([&] {
            // Unlike the other direction, numbers are not trimmed here: " 12" against "12" counts
            // as a change.
            const QString current = task.get("GetField", field).toString();
            if (current == value)
                return;
            if (reportMode)
                lines += QStringLiteral("\tThe field ") + attrValue.get("Label").toString() +
                         QStringLiteral(" will PAbe changed from '") + current + QStringLiteral("' to '") + value +
                         QStringLiteral("'") + kLineBreak;
            else
                task.call("SetField", field, value);
        });
    }
    // In update mode no lines were collected, so the caller's report stays as it was.
    report += lines;
}

}  // namespace msprojectwiz
