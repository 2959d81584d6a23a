// ModProxy: the profile "Veltra" and the tagged values of elements.
#include "modproxy.h"

#include "modcommon.h"

namespace vlmorvaneconduit {

using namespace tessik;

Ptr<TessikProfile> ModProxy::getProfile(const QString& profile, const Ptr<com::Unknown>& element) {
    try {
        const Ptr<TessikProfile> found = as<TessikExtensibleElement>(element)->profile(profile);
        // A missing profile is an error here, so callers never receive Nothing. The throw sits
        // inside the try block, so it leaves with resource string 100, filled with the profile's
        // name, as its message.
        if (!found) {
            throw com::Error(com::kErrObjectNotSet);
        }
        return found;
    } catch (...) {
        ModCommon::RaiseError(sourceOf("ModProxy", "getProfile"), resourceStringS(100, profile), describeCurrentFailure());
    }
}

QString ModProxy::GetPropValueByExtElement(const QString& profile, const QString& tag, const Ptr<com::Unknown>& element) {
    try {
        const Ptr<TessikTaggedValue> value = as<TessikExtensibleElement>(element)->taggedValue(profile, tag);
        // Three cases read alike: no such tag, a tag with an empty value, and a failed read.
        // Callers cannot tell them apart, and HoldsElementTiedTo relies on a failed read being
        // harmless.
        return value ? value->value() : QString();
    } catch (...) {
        return QString();
    }
}

// A failure counts as "not referred to", and the name must match exactly, letter case included.
bool ModProxy::hasTVSReference(const Ptr<com::Unknown>& element, const QString& tagSet) {
    try {
        const Ptr<TessikTagSetReferences> references = as<TessikExtensibleElement>(element)->tagSetReferences();
        const int32_t count = references->count();
        for (int32_t i = 1; i <= count; ++i) {
            if (references->item(i) == tagSet) {
                return true;
            }
        }
    } catch (...) {
    }
    return false;
}

void ModProxy::removeTVSReference(const Ptr<com::Unknown>& element, const QString& tagSet) {
    try {
        const Ptr<TessikExtensibleElement> extensible = as<TessikExtensibleElement>(element);
        const Ptr<TessikTaggedValues> values = extensible->taggedValues();
        const int32_t valueCount = values->count();
        for (int32_t i = 1; i <= valueCount; ++i) {
            const Ptr<TessikTaggedValue> value = values->item(i);
            const Ptr<TessikTagDefinition> definition = value->definition();
            // One visible, non-empty value of the set is enough to keep the reference. Internal
            // definitions do not count, so a set left with only hidden values loses it. The set is
            // recognised by its name appearing within the definition's qualified name.
            if (definition && definition->qualifiedName().contains(tagSet) && !value->value().isEmpty() &&
                !definition->isInternal()) {
                return;
            }
        }
        const Ptr<TessikTagSetReferences> references = extensible->tagSetReferences();
        const int32_t count = references->count();
        for (int32_t i = 1; i <= count; ++i) {
            if (references->item(i) == tagSet) {
                // Removing an entry shifts those after it and makes count stale, so the method
                // must return straight away.
                references->removeAt(i);
                return;
            }
        }
    } catch (...) {
    }
}

bool ModProxy::createPropertyByExtElement(const QString& profile, const QString& tag, const QString& value,
                                          const Ptr<com::Unknown>& element, const QString& tagSet) {
    try {
        const Ptr<TessikExtensibleElement> extensible = as<TessikExtensibleElement>(element);
        // Read before anything is changed, because it selects the path: with a reference the value
        // is just stored, without one the set has to be found and attached first.
        const bool referred = hasTVSReference(element, tagSet);
        if (value.isEmpty()) {
            // Also a value whose set is no longer referred to (only hidden values were left) or
            // that was written without the reference: it would otherwise stay for good.
            extensible->clearTaggedValue(profile, tag);
            // Clearing has to come before this step. removeTVSReference looks at the values still
            // present, and the old value would otherwise keep the reference alive.
            if (referred) {
                removeTVSReference(element, tagSet);
            }
            return true;
        }
        if (referred) {
            extensible->setTaggedValue(profile, tag, value);
            // The new value is already stored, so it takes part in the decision: a visible one
            // keeps the reference, while an internal one standing alone lets it go.
            removeTVSReference(element, tagSet);
            return true;
        }
        const Ptr<TessikProfile> owner = extensible->profile(QString::fromLatin1(kProfileName));
        // A missing profile counts as having no tag sets. The loop is then skipped and the result
        // is false, as it is when no set bears the name.
        const int32_t count = owner ? owner->tagSetCount() : 0;
        for (int32_t i = 1; i <= count; ++i) {
            const Ptr<TessikTagSet> set = owner->tagSet(i);
            if (set->name() == tagSet) {
                // The reference is added before the value, so the element already refers to the
                // set when the value is written.
                extensible->tagSetReferences()->add(set, 0);
                extensible->setTaggedValue(profile, tag, value);
                return true;
            }
        }
        return false;
    } catch (...) {
        return false;
    }
}

}  // namespace vlmorvaneconduit
