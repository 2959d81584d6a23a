/*
 * Lists the five classes the PlexorLinkStorage module offers through COM, each tied to its C++
 * type, its own kClsid and its textual name. Another class needs its header and one more COM_CLASS
 * entry here.
 */
#include "dvlinkstorage.h"
#include "setup.h"
#include "setupstorage.h"
#include "yllinkstorage.h"
#include "ylsetup.h"

#include "com/module.h"

using namespace plexorlinkstorage;

COM_MODULE(PlexorLinkStorage,
           COM_CLASS("PlexorLinkStorage.YLLinkStorage", YLLinkStorage, YLLinkStorage::kClsid, "PlexorLinkStorage.YLLinkStorage"),
           COM_CLASS("PlexorLinkStorage.DVLinkStorage", DVLinkStorage, DVLinkStorage::kClsid, "PlexorLinkStorage.DVLinkStorage"),
           COM_CLASS("PlexorLinkStorage.SetupStorage", SetupStorage, SetupStorage::kClsid, "PlexorLinkStorage.SetupStorage"),
           COM_CLASS("PlexorLinkStorage.Setup", Setup, Setup::kClsid, "PlexorLinkStorage.Setup"),
           COM_CLASS("PlexorLinkStorage.YLSetup", YLSetup, YLSetup::kClsid, "PlexorLinkStorage.YLSetup"));
