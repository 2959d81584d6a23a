#pragma once

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace ui {
class TreeNode;
}
namespace vb {
class Collection;
}

namespace msprojectwiz::mdlMain {

// Answers of the Yes / Skip / Skip All box.
constexpr int32_t kCustomYes = 200;
constexpr int32_t kCustomSkip = 202;
constexpr int32_t kCustomSkipAll = 204;

// The program's start: the title of the process and of its boxes, and the busy behaviour of
// every later call to the two servers. The window is shown by the caller.
void Main();

// The repository's application object; message 8004 without one; 8081 and the end of the
// program when its class is not available.
bool LoadReqServer();
// The scheduling tool of the preferred version, minimised; the version-free class with one
// notice when that version is not registered; 8005 without any.
bool LoadMSProjectServer();
// Ends the program through the closing steps at the top (ProgramEnd).
[[noreturn]] void ShutDown();

// The Yes / Skip / Skip All question; 204 when the box is closed.
int32_t CustomMsgBox(const QString& message, const QString& title, bool& applyToAll);
// Outdents or indents the task to the wanted level; stops when a step leaves the level as it was.
void SetIOutlineLevel(const com::LateBound& task, int32_t wantedLevel);
void RemoveAll(vb::Collection& collection);
// The node `steps` steps further in display order (null past the last); `node` is left on the
// first child of the result.
ui::TreeNode GetNodeAt(ui::TreeNode& node, int32_t steps);
int16_t CountDescendantNodes(const ui::TreeNode& node);

// Whether the repository's desktop client runs for this user (its object in the running-object
// table).
bool DesktopClientRunning();

}  // namespace msprojectwiz::mdlMain
