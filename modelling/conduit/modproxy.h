#pragma once

// ModProxy: the conduit-wide state (one set per thread) and the module's operations on the
// shell's services, tagged values, queries and single elements.

#include "vlmorvaneconduit/interfaces.h"

#include "morvane/tessik/tessiklib.h"

#include "com/dispatchable.h"
#include "com/error.h"

#include <QString>

#include <cstdint>

namespace vlmorvaneconduit {

class MorvaneModel;
class MorvanePkg;
class MorvaneItemCollection;
class MorvanePackageCollection;
class MorvaneDiagramCollection;
class MorvaneExternalDocument;

using tessik::TessikElement;
using tessik::TessikElementReference;

inline constexpr char kProfileName[] = "Veltra";
inline constexpr char kPackageTagSet[] = "Veltra_default__Package";
inline constexpr char kUseCaseTagSet[] = "Veltra_default__UseCase";
inline constexpr char kDesignTagSet[] = "Veltra_default__Design";
inline constexpr char kClientName[] = "VlMorvaneConduit";

struct ModProxy {
    // State (Nothing until set).
    static tessik::Ptr<tessik::TessikShell> GetShell();
    static int32_t GetMainWindowHandle();
    static tessik::Ptr<tessik::TessikModelingService> GetModelingService();
    static tessik::Ptr<tessik::TessikWindowManager> GetWindowManager();
    static void SetWindowManager(tessik::Ptr<tessik::TessikWindowManager> manager);
    static tessik::Ptr<tessik::TessikWindowManagerService> GetWindowManagerService();
    static void SetWindowManagerService(tessik::Ptr<tessik::TessikWindowManagerService> service);
    static tessik::Ptr<tessik::TessikPackageManager> GetPackageManager();
    static void SetPackageManager(tessik::Ptr<tessik::TessikPackageManager> manager);
    static tessik::Ptr<tessik::TessikFileOpener> GetFileOpener();
    static tessik::Ptr<tessik::TessikModelExplorer> GetModelExplorer();
    static tessik::Ptr<tessik::TessikMetamodelRegistry> GetMetamodelRegistry();
    static tessik::Ptr<tessik::TessikSession> GetSession();
    static tessik::Ptr<tessik::TessikClient> GetClient();
    static Ptr<IMorvaneApplication> GetApplication();
    static void SetApplication(Ptr<IMorvaneApplication> application);
    static tessik::Ptr<TessikElementReference> GetSavedElement();
    static void SetSavedElement(tessik::Ptr<TessikElementReference> element);
    static Ptr<com::Dispatchable> GetAddinController();
    static void SetAddinController(Ptr<com::Dispatchable> controller);
    static Ptr<com::Dispatchable> GetConduitTexts();
    static void SetConduitTexts(Ptr<com::Dispatchable> texts);
    static Ptr<com::Dispatchable> GetSharedUiTexts();
    static void SetSharedUiTexts(Ptr<com::Dispatchable> texts);
    static bool IsForwardingEvents();
    static void SetForwardingEvents(bool on);

    // The current-model holder while it holds a model and its root element, else Nothing.
    static Ptr<IMorvaneModel> GetCurrentModel();
    // Nothing drops both; a model: the holder takes it and its root element. False (the holder
    // keeps what it had) on any failure.
    static bool SetCurrentModel(const tessik::Ptr<tessik::TessikModel>& model);

    static void SaveShellServices(const tessik::Ptr<tessik::TessikShell>& shell);
    static void CloseWindow(int32_t handle);
    static void HideWindow(int32_t handle);
    static void ShowWindow(int32_t handle);
    static QString HelpFolder();
    // The help folder for a program folder: the part before a folder named "bin" (any letter
    // case, kept as written) followed by "HELP/TEMBU"; the default folder when there is none.
    static QString HelpFolderOf(const QString& programFolder);
    static bool FileExists(const QString& path);
    static QString PropertyNameText(int32_t property);
    static ItemKind ItemKindOfMetaclass(int32_t metaclassId);
    static bool IsProfileInList(const QString& profile, const tessik::Ptr<tessik::TessikUmlModel>& root);
    static void SaveShellLastStarted();
    // The folder of the conduit's library file.
    static QString ProgramFolder();

    // Profile and tagged values.
    static tessik::Ptr<tessik::TessikProfile> getProfile(const QString& profile, const tessik::Ptr<com::Unknown>& element);
    static QString GetPropValueByExtElement(const QString& profile, const QString& tag,
                                            const tessik::Ptr<com::Unknown>& element);
    // True when the value is stored as asked (set, or cleared); false when a non-empty value
    // could not be stored. Never raises.
    static bool createPropertyByExtElement(const QString& profile, const QString& tag, const QString& value,
                                           const tessik::Ptr<com::Unknown>& element, const QString& tagSet);
    static bool hasTVSReference(const tessik::Ptr<com::Unknown>& element, const QString& tagSet);
    static void removeTVSReference(const tessik::Ptr<com::Unknown>& element, const QString& tagSet);
    static bool UpgradeProfileForDesignElements();
    static bool UpgradeTagDefForNonDesignElements();
    static void RewriteProjectGuids(const Ptr<IMorvaneModel>& model, const QString& tagSet);

    // Queries under a host (the model's root or a package).
    static Ptr<MorvanePackageCollection> GetAllPackagesByQuery(const tessik::Ptr<com::Unknown>& host, const QString& scope);
    static Ptr<MorvaneItemCollection> GetAllItemsByQuery(const tessik::Ptr<com::Unknown>& host);
    // The first package below the host whose unique id is packageId (case ignored), as the
    // packages' collection finds it, without building the collection; raises 5 when none is.
    static Ptr<MorvanePkg> FindPackageByQuery(const tessik::Ptr<com::Unknown>& host, const QString& packageId);
    static Ptr<MorvaneDiagramCollection> GetAllDiagramsByQuery(const tessik::Ptr<com::Unknown>& host);
    static Ptr<MorvaneItemCollection> GetAllUseCasesByQuery(const tessik::Ptr<com::Unknown>& host, const QString& scope);
    // Whether an element of a model open in the session is tied to the requirement or document of
    // that GUID (its requirement id or document GUID, letter case aside).
    static bool HoldsElementTiedTo(const QString& guid);

    // Single elements.
    static QString GetUniqueID(const tessik::Ptr<com::Unknown>& element);
    static QString getDocumentation(const tessik::Ptr<com::Unknown>& element);
    static void setDocumentation(const QString& text, const tessik::Ptr<com::Unknown>& element);
    static Ptr<MorvanePkg> getParentPackage(const tessik::Ptr<com::Unknown>& element);
    // The nearest package owning the element, unwrapped; Nothing when none does.
    static tessik::Ptr<tessik::TessikPackage> parentPackageOf(const tessik::Ptr<com::Unknown>& element);
    static bool IsModfiable(const tessik::Ptr<com::Unknown>& element);
    static Ptr<MorvaneExternalDocument> NewExternalDocument(const QString& path, const tessik::Ptr<com::Unknown>& element);

    // The state of a fresh load of the library (tests run several start-ups in one thread).
    static void ResetState();
};

// The interface I of an object, raising 13 (type mismatch) when it does not offer it and 91
// when the object is Nothing.
template <class I, class T>
tessik::Ptr<I> as(const tessik::Ptr<T>& object) {
    if (!object) {
        throw com::Error(com::kErrObjectNotSet);
    }
    tessik::Ptr<I> typed = object.template query<I>();
    if (!typed) {
        throw com::Error(com::kErrTypeMismatch);
    }
    return typed;
}

}  // namespace vlmorvaneconduit
