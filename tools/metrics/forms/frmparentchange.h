#pragma once

#include "com/dispatch.h"
#include "ui/form.h"

#include <QHash>

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class ListBox;
class TextBox;
}  // namespace ui

namespace metrics {

class CountBoxes;
class FrmMetrics;
struct MetricsState;

// The parent change filter: former and new parents among the base type's requirements (or no
// parent) and a count of such changes.
class FrmParentChange final : public ui::Form {
    Q_OBJECT
public:
    FrmParentChange(MetricsState& s, FrmMetrics& main, ui::Services& services);

    void addFilter();

    ui::ListBox* lstParent = nullptr;
    ui::ListBox* lstAfterParent = nullptr;
    ui::ComboBox* cboChangeOp = nullptr;
    ui::TextBox* txtChange1 = nullptr;
    ui::TextBox* txtChange2 = nullptr;
    ui::Label* lblAnd = nullptr;
    ui::CommandButton* cmdAddFilter = nullptr;

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;
    bool event(QEvent* event) override;

private:
    void fillLists();
    QStringList selectedNames(const ui::ListBox& list) const;

    MetricsState& m_state;
    FrmMetrics& m_main;
    CountBoxes* m_count = nullptr;  // owned by the operator combo
    com::Ptr<com::Dispatchable> m_reqs;  // m_oReqs
    int32_t m_reqTypeKey = 0;            // m_lReqTypeKey
    QHash<int32_t, QString> m_tags;      // the listed requirements' tags by key
};

}  // namespace metrics
