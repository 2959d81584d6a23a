/*
 * Turns the exception being handled into a com::Error by rethrowing it and sorting it by type.
 */
#include "utilities/currenterror.h"

#include "ui/controlerror.h"

#include <exception>

namespace dialogs {

com::Error currentError() {
    try {
        // Outside a catch block there is nothing to rethrow, and this statement would end the
        // program through std::terminate.
        throw;
    } catch (const com::Error& e) {
        return e;
    } catch (const ui::ControlError& e) {
        return com::Error(e.number(), QString(), e.description());
    } catch (const std::exception& e) {
        return com::Error(com::kErrAutomationError, QString(), QString::fromUtf8(e.what()));
    } catch (...) {
        return com::Error(com::kErrAutomationError);
    }
}

}  // namespace dialogs
