#pragma once

#include "com/dispatch.h"

#include <functional>

namespace plexorintegration {

enum class ToolKind { Dovrel, Veltra, Refresh };

// How the Integration makes its tool objects: one constructor per kind, installed by the
// library's tool classes (and by tests). A tool gets its Integration through its
// "Integration" property and gives its count back through Integration::unloadTool.
namespace toolfactory {

using Constructor = std::function<com::Ptr<com::Dispatchable>()>;

// Replaces the constructor of a kind; an empty one removes it.
void install(ToolKind kind, Constructor constructor);
// Whether the kind has a constructor.
bool installed(ToolKind kind);
// A new tool, or nothing when its constructor makes none; 429 when the kind has no constructor.
com::Ptr<com::Dispatchable> create(ToolKind kind);

}  // namespace toolfactory
}  // namespace plexorintegration
