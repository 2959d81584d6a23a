/*
 * Declares the module's one COM class: its two ProgIDs, class id, factory, apartment threading and
 * type library.
 */
#include "ldapwrapper/veltraldapobject.h"

#include "com/module.h"

COM_MODULE(Veltra_LDAP_Wrapper,
    com::ModuleClass{ldapwrapper::kProgId, ldapwrapper::kClsidVeltraLdapObject,
                     &com::makeClassFactory<ldapwrapper::Veltra_LDAP_Object>, ldapwrapper::kClassDescription,
                     "Apartment", ldapwrapper::kVersionIndependentProgId, &ldapwrapper::kTypeLibrary})
