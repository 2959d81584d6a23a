/*
 * Passes the calls of an add-in's association driver on to its form, which the derived class
 * supplies through associationForm(). The form is asked for anew in each method and may be null,
 * so a call without a form has a harmless answer. The usual course is to empty the form, fill its
 * lists and choose from them, show it, and then read the OK state and the fields.
 */
#include "associationdriver.h"

#include "addinhelpers.h"
#include "associationform.h"

namespace modelling {

// The form is emptied before it is disabled: loading it sets the height and clears the disabled
// flag, which would undo part of DisableControls. The result is that of the emptying alone.
int16_t AssociationDriver::initializeAllControls(bool bDisableControls) {
    AssociationForm* form = associationForm();
    if (!form)
        return kDone;
    const int16_t result = int16_t(form->initializeAllControls());
    if (bDisableControls)
        form->DisableControls();
    return result;
}

// Without a form nothing happens, and repositoryProject is not called either. A path already in
// the form is left as it is and not checked here.
void AssociationDriver::showForm(const std::function<QString()>& repositoryProject, bool onTop) {
    if (AssociationForm* form = associationForm(); form && form->getFullPath().isEmpty()) {
        form->setFullPath(repositoryProject(), true);
        // The check is called by hand, because a path set by code causes no loss of focus.
        form->txtFullPath_LostFocus();
    }
    if (AssociationForm* form = associationForm()) {
        // This has to come before showModal, which returns only when the user is done with the
        // form.
        if (onTop)
            helpers::SetWindowOnTop(form->hwnd());
        form->showModal();
    }
}

bool AssociationDriver::getOKState() const { return associationForm() && associationForm()->getOKState(); }
QString AssociationDriver::getFullPath() const { return associationForm() ? associationForm()->getFullPath() : QString(); }
// False marks the path as unchanged by the user; True leaves the form's changed flag as setting
// the text left it.
int16_t AssociationDriver::setFullPath(const QString& sPath, bool bFieldChanged) {
    return associationForm() ? int16_t(associationForm()->setFullPath(sPath, bFieldChanged)) : kDone;
}
QString AssociationDriver::getDocType() const {
    return associationForm() ? associationForm()->getDocumentTypeText() : QString();
}
QString AssociationDriver::getReqType() const {
    return associationForm() ? associationForm()->getRequirementTypeText() : QString();
}
int16_t AssociationDriver::setDocumentTypeItem(const QString& docType) {
    return associationForm() ? int16_t(associationForm()->setDocumentTypeItem(docType)) : kDone;
}
// This picks an entry already in the list, so setDocumentTypeItem has to add it first; an unknown
// text changes nothing. The requirement type and the variable work alike.
int16_t AssociationDriver::setDocumentTypeText(const QString& docType) {
    return associationForm() ? int16_t(associationForm()->setDocumentTypeText(docType)) : kDone;
}
int16_t AssociationDriver::setRequirementTypeItem(const QString& reqType) {
    return associationForm() ? int16_t(associationForm()->setRequirementTypeItem(reqType)) : kDone;
}
int16_t AssociationDriver::setRequirementTypeText(const QString& reqType) {
    return associationForm() ? int16_t(associationForm()->setRequirementTypeText(reqType)) : kDone;
}
int16_t AssociationDriver::setCalderEnvVarItem(const QString& path) {
    return associationForm() ? int16_t(associationForm()->setCalderEnvVarItem(path)) : kDone;
}
int16_t AssociationDriver::setCalderEnvVarText(const QString& path) {
    return associationForm() ? int16_t(associationForm()->setCalderEnvVarText(path)) : kDone;
}
int16_t AssociationDriver::setCalderEnvVarPath(const QString& path) {
    return associationForm() ? int16_t(associationForm()->setCalderEnvVarPath(path)) : kDone;
}
QString AssociationDriver::getAssocName() const { return associationForm() ? associationForm()->getAssocName() : QString(); }
int16_t AssociationDriver::setAssocName(const QString& name) {
    return associationForm() ? int16_t(associationForm()->setAssocName(name)) : kDone;
}
// Unlike the setters that return a number, where 0 stands for done and for no form alike, this one
// tells the two apart.
bool AssociationDriver::setDocumentName(const QString& sName) {
    if (!associationForm())
        return false;
    associationForm()->setDocumentName(sName);
    return true;
}
bool AssociationDriver::setRequirementName(const QString& sName) {
    if (!associationForm())
        return false;
    associationForm()->setRequirementName(sName);
    return true;
}

}  // namespace modelling
