/*
 * Declares the COM module and its one class, mail::EMail, with its ProgID.
 */
#include "mail/emailcomponent.h"

#include "com/module.h"

COM_MODULE(DVSeftMail, COM_CLASS("Sefton.EMail.1", mail::EMail, mail::EMail::kClsid, "Mail component"))
