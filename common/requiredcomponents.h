#pragma once

#include <QString>

#include <span>
#include <vector>

namespace common {

// A component a program cannot start without: the programmatic identifier it creates and the
// component library (base name, "VlResourceServices") whose registration makes it.
struct RequiredComponent {
    QString progId;
    QString library;
};

// The exit code of a program that ends because a component it needs is not registered.
inline constexpr int kExitComponentsNotRegistered = 69;

// The library file of a component beside the running program: <build>/lib/<library>.so.
QString componentLibraryPath(const QString& library);

// Those of the components whose programmatic identifier the registry does not name, or names
// with a library file that is not there. A registry that cannot be read raises its error.
std::vector<RequiredComponent> unregisteredComponents(std::span<const RequiredComponent> components);

// What a program tells its user about unregistered components: which, their libraries, and
// the regsvr command lines that register them.
QString unregisteredMessage(const QString& program, std::span<const RequiredComponent> missing);

// True when every component is registered; otherwise the message (or the registry's error,
// naming the program) is written to standard error and the answer is false, so that the
// program ends with kExitComponentsNotRegistered.
bool requireComponents(const QString& program, std::span<const RequiredComponent> components);

}  // namespace common
