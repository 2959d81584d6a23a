/*
 * Creates task proxies in the open project, ties them to requirements by traces, and sorts the
 * existing ones by whether they have any trace. BuildTaskProxies fills the two lists of the
 * object, and DeleteUntracedProxies then works on the untraced list, so it has an effect only
 * after a build that kept those proxies.
 */
#include "clswizardutil.h"

#include "collectionwalk.h"
#include "modreqmsprj.h"
#include "wizardstate.h"

namespace msprojectwiz {

namespace {

constexpr int32_t kTypeByPrefix = 4;
constexpr int32_t kByKey = 1;
constexpr int32_t kTagFormat = 2;
constexpr int16_t kNoPackage = 0;
constexpr int32_t kNoFlags = 0;
constexpr int32_t kTracingFrom = 8046;
constexpr int32_t kTracingTo = 8047;
// GetRequirements(type key, 1, 2, 0, 1000, 2): the fixed arguments of the proxies' fetch.
constexpr int32_t kFetchKind = 1;
constexpr int32_t kFetchWeight = 2;
constexpr int32_t kFetchRefresh = 0;
constexpr int32_t kFetchPageSize = 1000;
constexpr int32_t kFetchMode = 2;

QString tagOf(const com::LateBound& requirement) { return requirement.get("Tag", kTagFormat).toString(); }

}  // namespace

// Wants the prefix to be equal, not just contained, and gives 0 when no type has it.
int32_t modReqMSPrj::GetMSPTReqTypeKey() {
    for (const com::Variant& member : membersOf(wizardState().project.object("ReqTypes"))) {
        const com::LateBound type = com::LateBound::of(member);
        if (!type.isNothing() && type.get("ReqPrefix").toString() == clsWizardUtil::kProxyTypePrefix)
            return type.get("Key").toLong();
    }
    return 0;
}

com::LateBound clsWizardUtil::CreateProxyReq(const com::LateBound& project, const QString& text) {
    com::LateBound proxy;
    modReqMSPrj::reportForm(QStringLiteral("CreateProxyReq"), [&] {
        // Created in the open project, whichever project the caller names.
        const com::LateBound created = wizardState().project.object(
            "CreateRequirement", text, text, kProxyTypePrefix, kTypeByPrefix, QString(), QString(), kNoPackage, kNoFlags);
        // Raised as an error so that Nothing takes the same path as a failed call. The proxy is
        // assigned only after Save, so the caller never gets an unsaved one.
        if (created.isNothing())
            throw com::Error(91, QStringLiteral("CreateProxyReq"), QString());
        created.call("Save");
        proxy = created;
    });
    return proxy;
}

void clsWizardUtil::SetupTraceToRelation(const com::LateBound& requirement, const com::LateBound& proxy, bool suspect) {
    // A step of its own: a tag that cannot be read costs the message, not the trace.
    modReqMSPrj::checkStep([&] {
        modReqMSPrj::L_Message(resourceText(kTracingFrom) + tagOf(requirement) + resourceText(kTracingTo) + tagOf(proxy));
    });
    com::LateBound relationship;
    if (!modReqMSPrj::checkStep([&] {
            relationship = proxy.object("TracesFrom")
                               .object("Add", requirement.get("Key").toLong(), kByKey, com::Variant::missing(), 0, 0);
        }))
        return;
    if (relationship.isNothing())
        return;
    modReqMSPrj::checkStep([&] {
        relationship.let("Suspect", suspect);
        proxy.call("Save");
    });
}

void clsWizardUtil::BuildTaskProxies(bool deleteUntraced) {
    // Emptied before the fetch, so a failure leaves no proxies of an earlier build behind.
    m_proxyReqs.clear();
    m_untracedProxies.clear();
    modReqMSPrj::reportForm(QStringLiteral("BuilsTaskProxies"), [&] {
        const com::LateBound fetched =
            wizardState().project.object("GetRequirements", modReqMSPrj::GetMSPTReqTypeKey(), kFetchKind,
                                         kFetchWeight, kFetchRefresh, kFetchPageSize, kFetchMode);
        modReqMSPrj::L_Max(fetched.get("Count").toLong());
        int32_t counter = 0;
        for (const com::Variant& member : membersOf(fetched)) {
            modReqMSPrj::L_Position(counter);
            const com::LateBound proxy = fetched.object("Item", member, kByKey);
            if (!proxy.isNothing()) {
                // One trace in either direction is enough to keep a proxy; only those with none at
                // all are deleted or set aside.
                if (proxy.object("TracesTo").get("Count").toLong() == 0 &&
                    proxy.object("TracesFrom").get("Count").toLong() == 0) {
                    if (deleteUntraced)
                        proxy.call("Delete");
                    else
                        m_untracedProxies.push_back(proxy);
                } else
                    m_proxyReqs.push_back(proxy);
            }
            // Counts members that gave Nothing too, so the progress position keeps pace with the
            // total.
            ++counter;
        }
    });
}

void clsWizardUtil::DeleteUntracedProxies() {
    // Each deletion is its own step, so one failure does not stop the rest. The list is emptied
    // regardless, and a proxy that could not be deleted is not tried again.
    for (const com::LateBound& proxy : m_untracedProxies)
        modReqMSPrj::checkStep([&] { proxy.call("Delete"); });
    m_untracedProxies.clear();
}

}  // namespace msprojectwiz
