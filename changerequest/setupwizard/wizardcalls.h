#pragma once

#include <QString>

#include <functional>

namespace setupwizard {

class FrmWizard;

// What the window asks of the administration interface beyond its data and schema checks:
// the two logons, the URL step and the stored URLs, the stored setups, the out-of-box
// associations and storing the URLs. modWizard wires them to the interface; a call left
// empty answers false (or an empty text).
struct WizardCalls {
    std::function<bool()> ylLogon;
    std::function<bool()> dvLogon;
    std::function<bool()> showUrlPage;
    std::function<QString()> storedDunmoreUrl;
    std::function<QString()> storedDVWebUrl;
    std::function<bool()> dvSetupsExist;
    // Reads the stored setups; then puts each into the window with `FrmWizard::addAction`.
    std::function<bool()> loadExistingSetups;
    std::function<bool(FrmWizard&)> populateWithExistingSetups;
    // Marks the stored associations for deletion and adds the out-of-box ones; false when
    // they cannot be added (the setup goes on as a custom one).
    std::function<bool(FrmWizard&)> addOOBAssociations;
    std::function<bool()> addWebUrls;
};

// The call's answer; false (or empty) for a call left empty.
template <class R, class... Args, class... Given>
R answer(const std::function<R(Args...)>& call, Given&&... args) {
    return call ? call(std::forward<Given>(args)...) : R();
}

}  // namespace setupwizard
