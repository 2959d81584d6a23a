#pragma once

// The conventions of the use-case association windows' package and use-case tree, which the
// tree fillers, the windows and their child windows of both add-ins rely on.
namespace modelling::usecasetree {

// Node tags.
inline constexpr char kPackageTag[] = "package";
inline constexpr char kUseCaseTag[] = "use case";
// Image keys of the windows' image lists.
inline constexpr char kClosedImage[] = "closed";
inline constexpr char kOpenImage[] = "open";
inline constexpr char kUseCaseImage[] = "usecase";
inline constexpr char kCheckedImage[] = "checked";
inline constexpr char kUncheckedImage[] = "unchecked";
inline constexpr char kLinkImage[] = "lt";

}  // namespace modelling::usecasetree
