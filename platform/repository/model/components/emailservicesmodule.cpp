/*
 * Makes EmailManager creatable from outside by its programmatic or class identifier.
 */
#include "com/module.h"
#include "repository/model/classids.h"
#include "repository/model/emailmanager.h"

using namespace repository;

COM_MODULE(VlEmailServices, COM_CLASS("VlEmailServices.EmailManager", EmailManager, kClsidEmailManager, "Outbound mail set-up"));
