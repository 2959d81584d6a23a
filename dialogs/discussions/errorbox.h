#pragma once

#include "com/error.h"

#include <QString>

#include <utility>

namespace vldiscussiongui {

// The two error boxes of the component. Both show the error number and the run time's text for
// it ("the standard message"); a number the run time has no text for (the object errors of other
// components) shows the error's own description instead. OK and Cancel, warning icon, title
// "Veltra"; the answer is not used.
//
// The box of every window and procedure: "An error has been raised in the method <place>'."
void showError(const QString& place, const com::Error& error);
// The entry object's box: "An error has occurred in the method '<place>'."
void showApplicationError(const QString& place, const com::Error& error);

// The message text of an error as both boxes show it.
QString standardMessage(const com::Error& error);

// Runs `work`; a failure is shown with showError(place) and false is returned.
template <class F>
bool reportFailure(const QString& place, F&& work);

}  // namespace vldiscussiongui

#include "utilities/currenterror.h"

namespace vldiscussiongui {

template <class F>
bool reportFailure(const QString& place, F&& work) {
    try {
        std::forward<F>(work)();
        return true;
    } catch (...) {
        showError(place, dialogs::currentError());
        return false;
    }
}

}  // namespace vldiscussiongui
