#pragma once

#include "ui/form.h"
#include "utilities/latebound.h"

#include <QStringList>

namespace ui {
class CommandButton;
class Frame;
class Label;
class ListView;
class TextBox;
}  // namespace ui

namespace vlrequirementgui {

// The revision history window (frmRevisionHistory): one row per saved
// revision of a requirement; the chosen row's change description and the
// requirement text of that revision below. It only reads.
class FrmRevisionHistory final : public ui::Form {
    Q_OBJECT
public:
    FrmRevisionHistory();

    // Adds a row per revision (the first call also keeps the requirement).
    void populateRevisions(const dialogs::LateBound& revisions, const dialogs::LateBound& requirement);

    ui::Frame* frmRevisions = nullptr;
    ui::Label* lblRevisionNumber = nullptr;
    ui::Label* lblVersionLabel = nullptr;
    ui::Label* lblDate = nullptr;
    ui::Label* lblTime = nullptr;
    ui::Label* x = nullptr;
    ui::ListView* lRevisions = nullptr;
    ui::Label* lblChangeDescription = nullptr;
    ui::TextBox* txtChangeDescription = nullptr;
    ui::Label* lblReqText = nullptr;
    ui::TextBox* txtReqText = nullptr;
    ui::CommandButton* cmdClose = nullptr;
    ui::CommandButton* cmdHelp = nullptr;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    void design();
    void setupRevisionColumns();
    void showSelectedRevision();
    void onHelp();

    dialogs::LateBound m_requirement;
    // The version number of each row, by the row's index from 1 (entry 0 is unused).
    QStringList m_revisionNumbers{QString()};
    int m_selectedRevision = 0;
};

}  // namespace vlrequirementgui
