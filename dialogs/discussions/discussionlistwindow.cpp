/*
 * Holds the out-of-line definition of the abstract list window's destructor.
 */
#include "discussionlistwindow.h"

namespace vldiscussiongui {

DiscussionListWindow::~DiscussionListWindow() = default;

}  // namespace vldiscussiongui
