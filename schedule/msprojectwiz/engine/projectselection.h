#pragma once

namespace msprojectwiz::modReqMSPrj {

// Takes over the desktop client's project when it is the chosen file, else opens and locks the
// chosen file (with a logon when it is secured). The desktop client is the object registered
// as "Veltra40.GUIApp" in this user's running-object table; without one the program ends
// (message 10024).
void ProcessSelectProject();
// The project step: the catalogue listed (the last used project selected) and the active
// schedule's file name shown.
void PrepForSelectProjectStep();
// The personal catalogue into the catalogue box; the entry whose file is the last used
// project (paths compared without case) selected and its path shown.
void UpDateCatalogList();
// Opens and locks the chosen project file; whether that succeeded.
bool OpenSelectProject();
// Whether the logon may go ahead: the dialog when `show`, else the last user name as it is.
bool Login(bool show);

// The closing steps of every end of the program: this program's lock is released, its own
// project and server closed; a project borrowed from the desktop client stays open.
void ShutDown();

}  // namespace msprojectwiz::modReqMSPrj
