/*
 * Defines the logging category behind passingOver, filterable as vl.discussiongui.
 */
#include "discussionlog.h"

namespace vldiscussiongui {

Q_LOGGING_CATEGORY(lcDiscussionGui, "vl.discussiongui")

}  // namespace vldiscussiongui
