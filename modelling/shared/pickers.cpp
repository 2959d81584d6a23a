#include "pickers.h"

namespace modelling {

namespace {

constexpr int32_t kDisplayByKey = 1;
constexpr int32_t kDisplayUnshown = 2;
constexpr int32_t kDisplayPicker = 0;

}  // namespace

com::LateBound unshownPicker(const com::LateBound& project, const char* progId) {
    return project.object("Application")
        .object("GUI")
        .object("Display", project.variant(), QString::fromLatin1(progId), kDisplayByKey, kDisplayUnshown,
                kDisplayPicker);
}

std::optional<int32_t> firstChosenKey(const com::Variant& keys) {
    if (!keys.isArray())
        return std::nullopt;
    const com::SafeArray& array = keys.toArray();
    if (array.elementCount() == 0)
        return std::nullopt;
    const com::Variant first =
        array.rank() == 2 ? array.get(array.lowerBound(1), array.lowerBound(2)) : array.elementValue(0);
    if (first.isEmpty())
        return std::nullopt;
    return first.toLong();
}

bool permitted(const com::LateBound& project, const char* question, const char* permissionsMember,
               const com::Variant& typeKey) {
    const com::Variant permissions = project.call(permissionsMember, typeKey);
    return project.object("Application").object("ServerInformation").call(question, permissions).toBool();
}

}  // namespace modelling
