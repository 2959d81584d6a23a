#include "ui/formevents.h"

namespace ui {

FormEvents& FormEvents::instance() {
    static FormEvents* events = new FormEvents;  // lives as long as the process
    return *events;
}

}  // namespace ui
