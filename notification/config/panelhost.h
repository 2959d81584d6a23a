#pragma once

#include "com/object.h"

#include <QString>

namespace notification::reader {
class Project;
}

namespace notification::config {

// What the settings panel asks of the window that holds it.
class PanelHost {
public:
    virtual void setIsDirty(bool dirty) = 0;
    // The project of the list's selected item, or none.
    virtual com::Ptr<reader::Project> selectedProject() = 0;
    virtual void showMessage(const QString& text) = 0;

protected:
    ~PanelHost() = default;
};

}  // namespace notification::config
