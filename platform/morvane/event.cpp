/*
 * Tells events about a model as a whole from the others; a kind not listed here counts as the
 * latter.
 */
#include "morvane/event.h"

namespace morvane {

bool Event::isModelEvent() const {
    switch (kind) {
    case EventKind::ModelOpened:
    case EventKind::WholeModel:
    case EventKind::ModelClosed:
    case EventKind::Undo:
    case EventKind::Redo:
    case EventKind::Saved:
    case EventKind::SavedAs:
        return true;
    default:
        return false;
    }
}

}  // namespace morvane
