#include "application.h"
#include "filelock.h"

#include "vlwebdoc/typelib.h"

#include "com/module.h"

COM_MODULE(VlWebDoc,
           COM_CLASS("VlWebDoc.Application", vlwebdoc::Application, vlwebdoc::kClsidApplication, "Web document service"),
           COM_CLASS("VlWebDoc.FileLock", vlwebdoc::FileLock, vlwebdoc::kClsidFileLock, "Exclusive file lock"));
