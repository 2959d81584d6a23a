#pragma once

// What the classes of the component share: failures reported with the nested messages of
// the procedures they pass through, the shared outside objects (resource texts, the
// repository application, the help viewer), small file procedures, the help topics and the
// start of the create-project-from-baseline program.

#include "com/error.h"
#include "com/object.h"
#include "com/dispatchable.h"

#include <QString>

#include <type_traits>

namespace basecomp {

// Every failure of the component carries this number.
inline constexpr int32_t kBaseCompError = com::kObjectErrorBase;  // 0x80040000

// "VlBaseComp.<owner>.<procedure>".
QString sourceOf(const char* owner, const char* procedure);

// Raises number 0x80040000 with `source` and the description `message`, followed by CR LF
// and `detail` when the detail is not empty.
[[noreturn]] void raiseError(const QString& source, const QString& message, const QString& detail = QString());

// The text of resource identifier `id` from the shared resource-text object. Without one
// (no entry object was created) or when the text cannot be read: "Message <id>".
QString messageText(int32_t id);

// The text of message `id` followed by a space and `value` in double quotes.
QString messageText(int32_t id, const QString& value);

// The description of a caught failure, whatever its type.
QString describeCurrentFailure();

// The pattern of a reporting procedure: runs `body`; any failure in it (the nested
// procedures' included) is raised again with `source`, message `id` and the caught
// description as detail.
template <class F>
auto reporting(const QString& source, int32_t id, F&& body) -> std::invoke_result_t<F&> {
    try {
        return body();
    } catch (...) {
        raiseError(source, messageText(id), describeCurrentFailure());
    }
}

// Creates VlResourceServices.Resource, binds it to the component's texts (the library
// "vlBaseCompRes.dll" in the component's folder, component name "vlBaseComp") and makes it
// the shared one. A failure of either step raises as it came.
void bindResourceTexts();

// The shared repository application (Veltra40.Application), created on first use and kept.
com::Ptr<com::Dispatchable> getApplication();
// The shared help viewer (created by class id on first use and kept).
com::Ptr<com::Dispatchable> getHelpViewer();

// The folder of the component library, without a trailing separator.
QString componentFolder();

// File procedures over the scripting run time's file-system object; its failures (file
// numbers 53, 70, 76, ...) pass to the caller.
bool folderExists(const QString& path);
void createFolder(const QString& path);
bool fileExists(const QString& path);
// Copies, overwriting a writable destination, and clears the copy's read-only bit.
void copyFileWritable(const QString& source, const QString& destination);
// Every file directly in the folder but "BaselineList.XML" (exact case) becomes read-only.
void markBaselineReadOnly(const QString& folder);

// The path up to and including its last separator ("\" or "/"); "" when it has none.
QString folderOfPath(const QString& path);
// Whether the path ends with a separator.
bool endsWithSeparator(const QString& path);

// The help page of a topic of the baseline pages; the overview page for any other topic.
QString helpPage(int32_t topic);
// Shows the topic's page with the help viewer's ShowHelp(page, True); failures are reported
// with message 1900. The window handle is not used.
void callHelp(int32_t hwnd, int32_t topic);

// Starts VlCreateProjFromBL from the folder (the component's by default): by full path, no
// arguments, no shell, not waited for. A missing program raises 53; one that cannot start
// raises 75.
void startCreateProjectWizard(const QString& folder = componentFolder());

}  // namespace basecomp
