#pragma once

// A component library: the classes it makes and the C entry points that
// activation and regsvr call. One line per library:
//
//   COM_MODULE(VlPackagesGUI,
//       COM_CLASS("VlPackagesGUI.Application", PackagesApplication, kClsidPackagesApplication),
//       COM_CLASS("VlPackagesGUI.Picker", PackagePicker, kClsidPackagePicker, "Package picker"));
//
// exports (extern "C", default visibility):
//   const com::ModuleInfo* VlComModuleInfo();
//   com::Hresult VlComGetClassObject(const com::Guid* clsid, com::ClassFactory** factory);  // counted reference
//   com::Hresult VlComRegisterServer();    // writes the registration of every class
//   com::Hresult VlComUnregisterServer();  // removes it
// Failures leave the thread's error information (hresult.h).
//
// A library with a registration step of its own (entries beyond its classes) names it:
//
//   COM_MODULE_WITH_STEPS(VlPlugin, (com::ModuleSteps{&writeEntries, &removeEntries}),
//       COM_CLASS("VlPlugin.Controller", Controller, kClsidController));
//
// regsvr runs the step after the classes are written, and `regsvr -u` undoes it before they go.

#include "com/classfactory.h"
#include "com/guid.h"
#include "com/hresult.h"

#include <QString>

#include <span>

namespace com {

// A type library the module registers with its classes (registration.h, TypeLibRegistration).
struct TypeLibrary {
    Guid id;
    uint16_t majorVersion = 1;
    uint16_t minorVersion = 0;
    const char* helpText = nullptr;
    uint32_t locale = 0;
};

struct ModuleClass {
    const char* progId;
    Guid clsid;
    Ptr<ClassFactory> (*makeFactory)();
    const char* description = nullptr;  // defaults to the class name
    const char* threadingModel = nullptr;            // defaults to "Apartment"
    const char* versionIndependentProgId = nullptr;  // progId is then the versioned one
    const TypeLibrary* typeLibrary = nullptr;        // the class is then Programmable, with its TypeLib
};

// A library's own registration step and its undoing; either may raise com::Error.
struct ModuleSteps {
    void (*registerStep)() = nullptr;
    void (*unregisterStep)() = nullptr;
};

struct ModuleInfo {
    const char* name;
    std::span<const ModuleClass> classes;
    ModuleSteps steps = {};
};

inline constexpr char kModuleInfoSymbol[] = "VlComModuleInfo";
inline constexpr char kGetClassObjectSymbol[] = "VlComGetClassObject";
inline constexpr char kRegisterServerSymbol[] = "VlComRegisterServer";
inline constexpr char kUnregisterServerSymbol[] = "VlComUnregisterServer";

using ModuleInfoEntry = const ModuleInfo* (*)();
using GetClassObjectEntry = Hresult (*)(const Guid* clsid, ClassFactory** factory);
using RegisterServerEntry = Hresult (*)();

namespace module {
// The implementations behind the entry points.
Hresult getClassObject(const ModuleInfo& info, const Guid* clsid, ClassFactory** factory) noexcept;
Hresult registerServer(const ModuleInfo& info, const void* addressInModule) noexcept;
Hresult unregisterServer(const ModuleInfo& info) noexcept;
// The absolute path of the loaded library holding the address.
QString libraryPath(const void* addressInModule);
}  // namespace module

}  // namespace com

#define COM_CLASS_4(progId, Class, clsid, description) \
    com::ModuleClass { progId, clsid, &com::makeClassFactory<Class>, description }
#define COM_CLASS_3(progId, Class, clsid) COM_CLASS_4(progId, Class, clsid, #Class)
#define COM_CLASS_PICK(_1, _2, _3, _4, NAME, ...) NAME
#define COM_CLASS(...) COM_CLASS_PICK(__VA_ARGS__, COM_CLASS_4, COM_CLASS_3, , )(__VA_ARGS__)

#define COM_MODULE(Name, ...) COM_MODULE_WITH_STEPS(Name, com::ModuleSteps{}, __VA_ARGS__)

#define COM_MODULE_WITH_STEPS(Name, Steps, ...)                                                 \
    namespace {                                                                                 \
    const com::ModuleClass vlComModuleClasses[] = {__VA_ARGS__};                                \
    const com::ModuleInfo vlComModule{#Name, std::span<const com::ModuleClass>(vlComModuleClasses), Steps}; \
    }                                                                                           \
    extern "C" __attribute__((visibility("default"))) const com::ModuleInfo* VlComModuleInfo() { \
        return &vlComModule;                                                                    \
    }                                                                                           \
    extern "C" __attribute__((visibility("default"))) com::Hresult VlComGetClassObject(        \
        const com::Guid* clsid, com::ClassFactory** factory) {                                  \
        return com::module::getClassObject(vlComModule, clsid, factory);                        \
    }                                                                                           \
    extern "C" __attribute__((visibility("default"))) com::Hresult VlComRegisterServer() {     \
        return com::module::registerServer(vlComModule, reinterpret_cast<const void*>(&VlComModuleInfo)); \
    }                                                                                           \
    extern "C" __attribute__((visibility("default"))) com::Hresult VlComUnregisterServer() {   \
        return com::module::unregisterServer(vlComModule);                                      \
    }
