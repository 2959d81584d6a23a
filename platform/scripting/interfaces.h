#pragma once

// The interfaces of the scripting objects, answered by id (the Java bridge asks
// for them); their members are reached late-bound.

#include "com/lateboundinterface.h"

namespace scripting {

template <com::InterfaceIdText Id>
using Interface = com::LateBoundInterface<Id>;

using IDictionary = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C01}">;
using IFileSystem = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C02}">;
using IFileSystem3 = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C03}">;
using IDriveCollection = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C04}">;
using IDrive = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C05}">;
using IFolderCollection = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C06}">;
using IFolder = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C07}">;
using IFileCollection = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C08}">;
using IFile = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C09}">;
using ITextStream = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C0A}">;
using IScriptEncoder = Interface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C0B}">;

}  // namespace scripting
