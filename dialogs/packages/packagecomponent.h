#pragma once

#include "utilities/dialogutilities.h"
#include "utilities/latebound.h"

namespace vlpackagesgui {

// The state the package component keeps for all its entry objects on the
// thread: the window utilities with the resource object, and the
// data-services object of the project being shown.
//
// The resource object is bound by each new entry object and stays while any
// entry object lives, so that a second pick (or an entry object made while
// another is alive) still has its texts; the data-services object is released
// at the end of every pick.
class PackageComponent {
public:
    static PackageComponent& instance();

    dialogs::DialogUtilities& utilities() { return m_utilities; }
    const dialogs::ResourceTexts& texts() const { return m_utilities.texts(); }

    // An entry object begins (binds the resource object) or ends.
    void entryCreated();
    void entryEnded() noexcept;

    const dialogs::LateBound& dataServices() const { return m_dataServices; }
    void setDataServices(dialogs::LateBound dataServices) { m_dataServices = std::move(dataServices); }
    // ReleaseSharedObjects: the data-services object of the pick.
    void releaseSharedObjects() noexcept;

private:
    PackageComponent();

    dialogs::DialogUtilities m_utilities;
    dialogs::LateBound m_dataServices;
    int m_entries = 0;
};

}  // namespace vlpackagesgui
