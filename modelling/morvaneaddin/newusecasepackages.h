#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>
#include <QStringList>

namespace ui {
class ComboBox;
}

namespace morvaneaddin {

class MorvaneMediator;

// The package list of the new-use-case windows: the packages not mapped to another project
// than the requirement's or document's, each entry's item data its index in `m_sPackageIds`.
class NewUseCasePackages {
public:
    NewUseCasePackages(MorvaneMediator& model, ui::ComboBox& list, const com::LateBound& projectOwner)
        : m_model(model), m_list(list), m_projectOwner(projectOwner) {}

    // Sizes the ids for the model's packages plus one.
    void reset(int packageCount);
    // Adds the package (when listed) with the running index; True when it was the preselected one.
    bool add(int& index, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvanePkg>& package,
             const QString& preselectedId);
    // Every package of the collection, in order.
    bool addAll(int& index, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvanePackageCollection>& packages,
                const QString& preselectedId);
    // Selects the entry of that id, else the first; False when the list is empty.
    bool select(const QString& packageId);
    // The selected entry's package id; "" when none is selected.
    QString selectedId() const;

    QStringList m_sPackageIds;

private:
    bool listed(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvanePkg>& package);

    MorvaneMediator& m_model;
    ui::ComboBox& m_list;
    const com::LateBound& m_projectOwner;
};

}  // namespace morvaneaddin
