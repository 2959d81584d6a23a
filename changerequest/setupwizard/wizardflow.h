#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace setupwizard {

// The wizard's steps and where Next and Back lead.
enum class Step : int { Welcome = 0, WebUrls = 1, ChooseSetup = 2, IntegrationStatus = 3, ConfigureAssociations = 4, Review = 5, Results = 6 };
enum class SetupType : int16_t { None = -1, OutOfBox = 0, Custom = 1, IntegrationStatus = 2 };

struct FlowState {
    SetupType setupType = SetupType::None;
    bool showUrlPage = false;
    // The URLs changed, or a row is to be created, removed or modified.
    bool anythingToExecute = false;
};

// The step Next leads to after the current one completed; nothing when Next closes the wizard.
std::optional<Step> nextStep(Step current, const FlowState& state);
// The step Back leads to; nothing where Back is disabled or hidden.
std::optional<Step> previousStep(Step current, const FlowState& state);

// The help topic of a step.
QString helpTopic(Step step);

// The extension after the last "." of the file name; empty when a folder separator or the
// beginning comes first.
QString getFileExtension(const QString& path);
// The trimmed path without its extension and the point before it.
QString removeFileExtension(const QString& path);
// The administration project path without extension, ".", the time as "yyMMdd.hhmmss" and
// ".dvisetup.log".
QString getLogFileName(const QString& adminProjectPath, const QDateTime& now);

// The texts of the action types and statuses; 0 for a text that names no type the grid offers.
QString actionTypeText(int32_t type);
QString actionStatusText(int32_t status);
int32_t actionTypeFromText(const QString& text);

}  // namespace setupwizard
