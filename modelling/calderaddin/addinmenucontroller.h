#pragma once

#include "calderobject.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace calderaddin {

struct AddinContext;

// The context-menu commands: the project and package associations, the document commands and the
// requirement commands, each with its result code.
class AddinMenuController {
public:
    // Result codes of the commands.
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kFailed = 1;
    static constexpr int16_t kNothingDone = 2;
    static constexpr int16_t kCancelled = 3;
    static constexpr int16_t kRefused = 4;
    // The Boolean results of the document and requirement commands.
    static constexpr int16_t kTrue = -1;
    static constexpr int16_t kFalse = 0;
    // getPathMapping: no path for the variable.
    static constexpr int16_t kNotFound = 2;

    explicit AddinMenuController(AddinContext& context) : m_context(context) {}

    int32_t ClassDebugID() const { return 0; }

    // Project and package associations.
    int16_t AssociateProject(bool isModel, bool bIsPackage);
    // The use case's project: its own, its controlled unit's, the nearest linked package's, the
    // model's, else the user's choice; sProjectPath is empty when none was found or chosen.
    int16_t AssociateUseCaseToProject(const CalderObject& aUseCase, QString& sProjectPath, QString& sProjectGUID,
                                      QString& sDocTypeGuid, QString& sReqTypeGuid);
    int16_t getPathMapping(const QString& mapName, QString& pathDisplay);
    static QString getFileName(const QString& fullPath);
    bool OpenVeltra();
    int16_t DisassociateProject();
    int16_t DisassociatePackage();

    // Document commands.
    // Opens the use case's document in the desktop application at its requirement; the open's status.
    int16_t ProcessOpenDocument(const CalderObject& oCalderApp, const CalderObject& oUseCase);
    int16_t NewDocument();
    int16_t AssociateDocument();
    int16_t disassociateDoc();

    // Requirement commands.
    int16_t OpenRequirement();
    int16_t NewRequirement(bool flag, const CalderObject& useCase);
    int16_t AssociateRequirement();
    int16_t DisassociateReq();

private:
    // The requirement shown after its text and the use case's name were brought together; False
    // when its text differs and holds non-text data.
    bool showLinkedRequirement(const com::LateBound& requirement, const CalderObject& useCase,
                               const QString& projectPath, qint32 title);

    // The GUIDs of the named document and requirement types of the project ("" for no name).
    static void typeGuids(const com::LateBound& project, const QString& docType, const QString& reqType,
                          QString& docTypeGuid, QString& reqTypeGuid);

    AddinContext& m_context;
};

}  // namespace calderaddin
