#pragma once

#include "com/latebound.h"
#include "ui/form.h"

#include <set>

namespace ui {
class ComboBox;
class Label;
class PictureBox;
class TreeView;
class VScrollBar;
template <class T>
class ControlArray;
}  // namespace ui

namespace calderaddin {

struct AddinContext;

// "Associate Calder Use Cases to Requirements": one row per ticked use case, its name and a list
// of the document's unmapped requirements (with "@None" and "@New"); a requirement is chosen in
// one row at most. The rows are built at run time on a surface as tall as they need, scrolled
// in a window of four rows.
class frmUseCaseAsso final : public ui::Form {
    Q_OBJECT
public:
    static constexpr double kRowPitch = 525;
    static constexpr int kVisibleRows = 4;
    static constexpr int32_t kHelpContext = 34;

    explicit frmUseCaseAsso(AddinContext& context);

    // One row per node of the tree tagged "use case" that shows "checked", in the tree's order.
    void LoadUseCases(const ui::TreeView& oTreeUseCases);

    int rowCount() const { return m_rows; }
    ui::Label& lblUseCaseLabel(int row) const;
    ui::ComboBox& cboReq(int row) const;
    ui::VScrollBar& VScroll1() const { return *m_scroll; }
    ui::PictureBox& picAttrValues() const { return *m_surface; }
    QString NoneItemText();
    QString NewItemText();

    com::LateBound m_oDocument;

protected:
    void onLoad() override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    void LoadRequirementLists();
    void SetupScrollBar();
    void gotFocus(int row);
    void lostFocus(int row);
    void confirm();
    bool isSpecial(const QString& entry);

    AddinContext& m_context;
    ui::ControlArray<ui::Label>* m_labels;
    ui::ControlArray<ui::ComboBox>* m_lists;
    ui::VScrollBar* m_scroll;
    ui::PictureBox* m_view;
    ui::PictureBox* m_surface;
    int m_rows = 0;
    QString m_sSavedReqText;
    qint32 m_lSavedReqKey = 0;
    QString m_noneText;
    QString m_newText;
    // Rows an earlier OK of this showing associated; a second OK passes over them.
    std::set<int> m_associated;
};

}  // namespace calderaddin
