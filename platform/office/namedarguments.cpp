/*
 * Orders name and value pairs by a member's parameter table.
 */
#include "office/namedarguments.h"

#include "com/error.h"

#include <QString>

namespace office {

std::vector<com::Variant> positionalArguments(std::span<const char* const> parameters,
                                              std::initializer_list<NamedArgument> named) {
    std::vector<com::Variant> args;
    for (const auto& [name, value] : named) {
        size_t at = 0;
        while (at < parameters.size() && QString::fromLatin1(parameters[at]).compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            ++at;
        if (at == parameters.size())
            throw com::Error(com::kErrNoSuchNamedArgument);
        // The list grows just to the furthest place named: RouteDocument alone gives missing,
        // missing, value. A name given twice keeps its last value.
        if (args.size() <= at)
            args.resize(at + 1, com::Variant::missing());
        args[at] = value;
    }
    return args;
}

}  // namespace office
