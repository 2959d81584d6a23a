/*
 * Moves a task through the outline one indent or outdent at a time, reading the level back after
 * each step.
 */
#include "outlinelevel.h"

#include "modreqmsprj.h"

namespace msprojectwiz::mdlMain {

void SetIOutlineLevel(const com::LateBound& task, int32_t level) {
    modReqMSPrj::checkStep([&] {
        int32_t current = task.get("OutlineLevel").toLong();
        // Going from level 4 to 2 takes two outdents.
        while (current != level) {
            task.call(current > level ? "OutlineOutdent" : "OutlineIndent");
            const int32_t moved = task.get("OutlineLevel").toLong();
            if (moved == current)
                return;
            current = moved;
        }
    });
}

}  // namespace msprojectwiz::mdlMain
