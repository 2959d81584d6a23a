#pragma once

#include "repository/model/ivlcustomtype.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorconnector {

// "PlexorConnector.Connector": the custom type of the change-request link attribute. Every
// edit goes to the integration engine's DovrelTool, which the plug-in objects of one project
// share through the project's DovrelTool property; the object that made the tool and stored
// it there is the one that unloads it. Faults are raised with each procedure traced into the
// source, innermost first.
class Connector final : public com::AutomationObject<Connector, vlinterfaces::IVlCustomType> {
public:
    enum class ToolState : int32_t { Ready = 1, Obtained = 2, Unloaded = 3 };

    Connector();
    ~Connector() override;

    // IVlCustomType: the six class members raise E_NOTIMPL here.
    QString className() override;
    QString classVersion() override;
    QString classDescription() override;
    int32_t classId() override;
    QString classFilename() override;
    QString classPath() override;
    QString name() override;
    int32_t datatype() override;
    bool isValidationRequired() override;
    int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                     const com::Variant& extra, QString& returnValue, QString& error) override;
    int32_t validateValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                          const com::Variant& extra, const QString& proposedValue, QString& error) override;
    void notify(const com::Ptr<com::Dispatchable>& value, int32_t message) override;
    void unload() override;

    // _Connector's description of the class.
    QString ownClassName() const;
    QString ownClassVersion() const;
    int32_t ownClassId() const { return 901; }
    QString ownClassFilename() const;
    QString ownClassPath() const;

    static const com::DispatchTable& dispatchTable();

private:
    // The project's tool, or a new one from the engine stored on the project.
    com::Ptr<com::Dispatchable> dovrelTool(const com::Ptr<com::Dispatchable>& value);
    void unloadKeptTool();
    template <class Body>
    int32_t editMember(const char* procedure, const com::Ptr<com::Dispatchable>& value, int32_t mode, Body&& body);

    com::Ptr<com::Dispatchable> m_tool;  // kept only while this object owns the tool
    ToolState m_state = ToolState::Ready;
};

}  // namespace plexorconnector
