#pragma once

#include "repository/model/customtypeplugin.h"

#include <QString>

#include <utility>
#include <vector>

namespace repository {

// The plug-ins of one open project's custom attribute types: each is created by its
// programmatic identifier (compared without case) when first used and kept until the project
// closes, when each is told Unload once.
class CustomTypePlugins {
public:
    CustomTypePlugins() = default;
    CustomTypePlugins(const CustomTypePlugins&) = delete;
    CustomTypePlugins& operator=(const CustomTypePlugins&) = delete;
    ~CustomTypePlugins() { unloadAll(); }

    // Raises what creation raises (429 for a class that cannot be reached).
    CustomTypePlugin plugin(const QString& progId);
    // The plug-in when it was created already; an empty one otherwise.
    CustomTypePlugin loaded(const QString& progId) const;
    // Unload to every plug-in, then they are released. A plug-in's failure does not stop the
    // others or the closing project.
    void unloadAll() noexcept;

private:
    std::vector<std::pair<QString, CustomTypePlugin>> m_plugins;
};

}  // namespace repository
