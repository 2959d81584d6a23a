#pragma once

#include "utilities/latebound.h"

#include <QObject>

namespace ui {
class CommandButton;
class Frame;
class Label;
class Pane;
class TextBox;
}  // namespace ui

namespace vlrequirementgui {

class FrmVozOvaperty;

// The Revision tab: the values of the last saved revision, the revision
// label and change description of the next save (editable once the
// requirement was changed), and the History button.
class RevisionTab final : public QObject {
    Q_OBJECT
public:
    RevisionTab(FrmVozOvaperty& window, ui::Pane& pane);

    // The last saved revision's number, label, date, time, author and change
    // description (outside failures reach the caller).
    void populate();
    // The tab was brought forward: a changed requirement opens the boxes for
    // the next revision once; an unchanged one keeps them locked.
    void onShown();

    ui::Frame* fraLastSaved = nullptr;
    ui::Label* lblRevisionLabel = nullptr;
    ui::Frame* FraRevision = nullptr;
    ui::Label* lblRevisionValue = nullptr;
    ui::Label* lblLabelLabel = nullptr;
    ui::TextBox* txtRevisionLabel = nullptr;
    ui::Label* lblDateLabel = nullptr;
    ui::Frame* FraDate = nullptr;
    ui::Label* lblDateValue = nullptr;
    ui::Label* lblTimeLabel = nullptr;
    ui::Frame* fraTime = nullptr;
    ui::Label* lblTimeValue = nullptr;
    ui::Label* lblAUthorLabel = nullptr;
    ui::Frame* fraAuthor = nullptr;
    ui::Label* lblAuthorValue = nullptr;
    ui::Label* lblChangeDescLabel = nullptr;
    ui::TextBox* txtChangeDescription = nullptr;
    ui::CommandButton* cmdHistory = nullptr;

private:
    void design(ui::Pane& pane);
    void openHistory();

    FrmVozOvaperty& m_window;
};

}  // namespace vlrequirementgui
