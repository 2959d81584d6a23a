#pragma once

#include "ui/form.h"

#include <QList>

namespace vldiscussiongui {

// The base of the component's windows: every window is known to the component while it
// exists (Application::IsMainLoaded and UnloadAll look at them), and loads the same way:
// localised from its controls' tags and handed to the font service, then, for all but the
// user and group picker, every control set to 9 points.
class DiscussionWindow : public ui::Form {
    Q_OBJECT
public:
    explicit DiscussionWindow(const QString& name, QWidget* parent = nullptr);
    ~DiscussionWindow() override;

    // The component's windows that exist, in the order they were made.
    static QList<DiscussionWindow*> windows();

protected:
    // modResource::LocalizeForm, then modResource::ApplyFormFont; failures reach the caller.
    void localizeAndApplyFont();
    // Every control that has a font gets 9 points; nothing here fails.
    void setNinePointFonts();
};

}  // namespace vldiscussiongui
