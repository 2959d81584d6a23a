/*
 * Helpers around a requirement's attribute values and a task's resources: finding the value that
 * belongs to a mapping, reading a number from text, replacing a task's assignments and marking
 * traces suspect. They keep no state in the mapper. AddResource takes its resources from the
 * active project of the schedule application in the wizard state, so that must be set and be the
 * schedule the task belongs to.
 */
#include "clsattrmapper.h"

#include "collectionwalk.h"
#include "modreqmsprj.h"
#include "wizardstate.h"

#include "com/variant.h"
#include "vb/conversions.h"

namespace msprojectwiz {

namespace {

constexpr int32_t kByKey = 1;
constexpr int32_t kValueByPosition = 2;

}  // namespace

// Looks by the resolved ID first and then by the exact label, which also serves a mapping whose ID
// does not match. The result is nothing when both fail, so callers must test it.
com::LateBound clsAttrMapper::GetAttrValue(const clsAttrMapping& mapping, const com::LateBound& attributeValues) const {
    com::LateBound value;
    modReqMSPrj::checkStep([&] { value = attributeValues.object("Item", mapping.m_reqId, kByKey); });
    if (!value.isNothing())
        return value;
    modReqMSPrj::checkStep([&] {
        const int32_t count = attributeValues.get("Count").toLong();
        // Positions count from 1 up to and including Count; the first matching label wins.
        for (int32_t n = 1; n <= count; ++n) {
            const com::LateBound candidate = attributeValues.object("Item", n, kValueByPosition);
            if (!candidate.isNothing() && candidate.get("Label").toString() == mapping.m_reqName) {
                value = candidate;
                return;
            }
        }
    });
    return value;
}

// Takes the number at the start of the text, so "12 days" gives 12 and a text without a number
// gives 0. The result also stays 0 if the conversion does not complete.
int32_t clsAttrMapper::ParseTime(const QString& text) {
    int32_t parsed = 0;
    modReqMSPrj::reportForm(QStringLiteral("ParseTime"), [&] { parsed = vb::cLng(com::Variant(vb::val(text))); });
    return parsed;
}

// Replaces all assignments of the task by one to the named resource; an empty name only removes
// them.
void clsAttrMapper::AddResource(const com::LateBound& task, const QString& resourceName) const {
    modReqMSPrj::guard(QStringLiteral("AddResource"));
    using modReqMSPrj::checkStep;
    // The first assignment goes while there is one; a deletion that is refused ends the walk.
    checkStep([&] {
        const com::LateBound assignments = task.object("Assignments");
        int32_t count = assignments.get("Count").toLong();
        while (count > 0) {
            // Position 1 each time, because the remaining assignments move up after a deletion.
            // Three assignments give counts 3, 2, 1, 0; a count that does not fall would otherwise
            // loop forever.
            assignments.object("Item", 1).call("Delete");
            const int32_t left = assignments.get("Count").toLong();
            if (left >= count)
                return;
            count = left;
        }
    });
    if (resourceName.isEmpty())
        return;
    com::LateBound resource;
    checkStep([&] {
        const com::LateBound resources = wizardState().msProject.object("ActiveProject").object("Resources");
        const int32_t count = resources.get("Count").toLong();
        // The walk does not stop at a match, so the last of several resources with the same name
        // is used.
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound candidate = resources.object("Item", i);
            if (!candidate.isNothing() && candidate.get("Name").toString() == resourceName)
                resource = candidate;
        }
        // Added to the project only when no resource has exactly this name, so repeated calls do
        // not create duplicates.
        if (resource.isNothing())
            resource = resources.object("Add", resourceName);
    });
    checkStep([&] { task.object("Assignments").call("Add", task.get("ID").toLong(), resource.get("ID").toLong()); });
}

// Marks the relationships in both directions and saves the requirement once at the end. Nothing
// here runs in checkStep, so a failure reaches the caller, and it does so before the save.
void clsAttrMapper::SetAllTracesSuspect(const com::LateBound& requirement) {
    for (const char* direction : {"TracesFrom", "TracesTo"}) {
        const com::LateBound relationships = requirement.object(direction);
        // The members serve as keys for Item, not as positions, hence kByKey in the lookup.
        for (const com::Variant& member : membersOf(relationships)) {
            const com::LateBound relationship = relationships.object("Item", member, kByKey);
            if (!relationship.isNothing())
                relationship.let("Suspect", true);
        }
    }
    requirement.call("Save");
}

}  // namespace msprojectwiz
