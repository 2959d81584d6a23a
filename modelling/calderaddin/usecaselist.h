#pragma once

#include "com/latebound.h"

// The shared members of the use-case association list dialog and the conventions of its package
// and use-case tree, which the tree filler, the dialog and its child dialogs rely on.
namespace calderaddin {

namespace usecasetree {
// Node tags.
inline constexpr char kPackageTag[] = "package";
inline constexpr char kUseCaseTag[] = "use case";
// Image keys of the dialog's image list, in its order.
inline constexpr char kClosedImage[] = "closed";
inline constexpr char kOpenImage[] = "open";
inline constexpr char kUseCaseImage[] = "usecase";
inline constexpr char kCheckedImage[] = "checked";
inline constexpr char kUncheckedImage[] = "unchecked";
inline constexpr char kLinkImage[] = "lt";
}  // namespace usecasetree

// What a use-case request hands the list dialog and what its children hand back. An empty
// m_oDocument is the one test of requirement mode.
struct UseCaseListState {
    com::LateBound m_oRequirement;
    com::LateBound m_oDocument;
    // Cleared before a child dialog opens; set by the child on success; the list dialog then closes.
    bool m_bCloseMe = false;
    bool m_bLaunchedCalder = false;
};

}  // namespace calderaddin
