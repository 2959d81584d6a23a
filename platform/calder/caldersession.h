#pragma once

// What one modeller process holds: its open models (the model services' store, in the ".mdl"
// form), the units it holds for writing, the selection, the add-ins' menus and the call log.

#include "calder/addinhost.h"
#include "calder/calderfaults.h"

#include "morvane/model.h"

#include "win/filelock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace calder {

// The modeller's errors.
inline constexpr char kErrorSource[] = "Calder";

struct ContextMenuItem {
    int16_t kind = 0;
    QString caption;
    QString internalName;
    int32_t state = 1;
};

class CalderSession {
public:
    CalderSession() : m_addins(m_log) {}
    CalderSession(const CalderSession&) = delete;
    CalderSession& operator=(const CalderSession&) = delete;

    // Opens a model file (".mdl" or ".rtmdl"), closing the one open before; the units
    // whose files this process may write are held, so another modeller reads them locked.
    morvane::Model& open(const QString& path);
    // A new model not yet saved: "Use Case View" and "Logical View" below its root.
    morvane::Model& create();
    morvane::Model* model() const { return m_model.get(); }
    morvane::Model& openModel() const;
    void close();
    // Saves the model to its file, or to path (the model's name becomes that path).
    void save(const QString& path = {});

    // Whether the unit of a category is locked: read-only, or held by another process; an
    // element stored in the model's own file is locked while another process holds the model.
    bool isLocked(const morvane::Element& element) const;
    void refreshUnitStates();

    QStringList& log() { return m_log; }
    CalderFaultPlan& faults() { return m_faults; }
    AddinHost& addins() { return m_addins; }
    QStringList& selectedUseCases() { return m_selectedUseCases; }
    QStringList& selectedElements() { return m_selectedElements; }
    std::vector<ContextMenuItem>& menuItems() { return m_menuItems; }

private:
    void hold();

    std::unique_ptr<morvane::Model> m_model;
    std::vector<win::ExclusiveFile> m_held;
    QStringList m_log;
    CalderFaultPlan m_faults;
    AddinHost m_addins;
    QStringList m_selectedUseCases;
    QStringList m_selectedElements;
    std::vector<ContextMenuItem> m_menuItems;
};

}  // namespace calder
