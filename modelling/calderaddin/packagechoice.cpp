/*
 * Fills a combo box with the current model's packages, gives the chosen one back as a unique id,
 * and asks before a package linked to another project is used. Each row's item data is an index
 * into m_ids, so list and vector are cleared and grown together, and a row finds its id whatever
 * its position. chosenId() needs a list filled by fill(), while mayUse() works from an id alone.
 */
#include "packagechoice.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"

#include "com/error.h"
#include "ui/combobox.h"

namespace calderaddin {

namespace id = dispid;

namespace {

constexpr qint32 kNoPackageText = 1035;
constexpr qint32 kOtherProjectQuestion = 1040;
constexpr qint32 kNewUseCaseTitle = 940;

const QString kDefaultPackage = QStringLiteral("Use Case View");

}  // namespace

bool PackageChoice::fill(const QString& projectGuid, const QString& preselectId,
                         const std::function<void()>& preselected) {
    m_list.clear();
    m_ids.clear();
    CalderMediator& mediator = *m_context.calderMediator;
    CalderObject model;
    mediator.getCalderModel(model);
    // Without a current model the list stays empty, yet the result is true and no message appears.
    if (!model)
        return true;
    // A com::Error keeps the rows added so far; the row count below then decides the result.
    try {
        const auto offer = [&](const CalderObject& category) {
            const QString guid = category
                                     .call(id::kElementGetToolProperty, QString::fromLatin1(toolproperty::kTool),
                                           QString::fromLatin1(toolproperty::kProjectGuid))
                                     .toString();
            // A link to another project alone does not exclude a package: it must also hold a
            // mapped use case. mayUse() asks about the others.
            if (mediator.PackageHasMappedUseCase(category) && !guid.isEmpty() && guid != projectGuid)
                return;
            const QString name = category.get(id::kElementName).toString();
            // The slot is the size before push_back, so the first package gets 0.
            m_list.addItem(name, qint32(m_ids.size()));
            m_ids.push_back(category.get(id::kElementGetUniqueID).toString());
            if (m_ids.back() == preselectId) {
                m_list.setText(name);
                if (preselected)
                    preselected();
            }
        };
        for (const com::DispId rootId : {id::kModelUseCaseViewCategory, id::kModelOtherRootCategory}) {
            const CalderObject root = model.object(rootId);
            offer(root);
            const CalderObject nested = root.object(id::kCategoryNestedCategories);
            for (int32_t i = 1; i <= nested.count(); ++i) {
                if (const CalderObject category = nested.item(i))
                    offer(category);
            }
        }
    } catch (const com::Error&) {
    }
    if (m_list.listCount() == 0) {
        modAddinController::ShowMessage(m_context.texts().text(kNoPackageText, {model.get(id::kElementName).toString()}),
                                        modAddinController::kExclamation, m_context.text(kNewUseCaseTitle));
        return false;
    }
    // Nothing was preselected, so the default package is taken, or the first row when that name is
    // absent.
    if (m_list.listIndex() < 0) {
        const int found = m_list.findString(kDefaultPackage, -1);
        m_list.setListIndex(found >= 0 ? found : 0);
    }
    return true;
}

QString PackageChoice::chosenId() const {
    const int row = m_list.listIndex();
    if (row < 0)
        return {};
    const qint32 slot = m_list.itemData(row);
    return slot >= 0 && size_t(slot) < m_ids.size() ? m_ids[size_t(slot)] : QString();
}

bool PackageChoice::mayUse(const QString& packageId, const QString& projectGuid, const QString& title) {
    CalderMediator& mediator = *m_context.calderMediator;
    QString path, guid, docType, reqType;
    mediator.getPackageProjectPath(path, guid, docType, reqType, CalderObject(), packageId);
    if (guid.isEmpty() || guid == projectGuid)
        return true;
    if (modAddinController::ShowMessage(m_context.text(kOtherProjectQuestion), modAddinController::kYesNoQuestion, title) !=
        modAddinController::kAnswerYes)
        return false;
    // The link goes before the caller creates anything, so a later failure does not restore it.
    mediator.ClearPackageMapping(packageId);
    return true;
}

}  // namespace calderaddin
