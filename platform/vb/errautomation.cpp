/*
 * Exposes the thread's error object to callers that find members by name at run time. A static
 * table maps names to small functions, which ignore the instance they are given and work on err()
 * instead, so separate instances on one thread show the same state. Raise goes through a helper
 * that turns loose variant arguments into optional typed ones.
 */
#include "vb/errautomation.h"

#include "vb/errobject.h"

#include <optional>

namespace vb {
namespace {

// An Empty argument is no value, as an omitted one.
std::optional<com::Variant> given(const com::Optional<com::Variant>& argument) {
    // The null test has to come first, because the other two look inside the argument.
    if (!argument || argument->isMissing() || argument->isEmpty())
        return std::nullopt;
    return *argument;
}

std::optional<QString> givenText(const com::Optional<com::Variant>& argument) {
    const auto value = given(argument);
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

}  // namespace

// Does not return normally, since err().raise throws. The arguments are converted before that call
// begins, so a conversion that throws does so before the new error is stored.
void ErrAutomation::raiseLate(ErrAutomation&, int32_t number, com::Optional<com::Variant> source,
                              com::Optional<com::Variant> description, com::Optional<com::Variant> helpFile,
                              com::Optional<com::Variant> helpContext) {
    const auto context = given(helpContext);
    err().raise(number, givenText(source), givenText(description), givenText(helpFile),
                context ? std::optional<int32_t>(context->toLong()) : std::nullopt);
}

const com::DispatchTable& ErrAutomation::dispatchTable() {
    // Built on the first call and shared afterwards. The unary plus turns a lambda into a plain
    // function pointer. The get and let entries of Number carry the same dispatch id.
    static const auto table =
        com::DispatchTable::of<ErrAutomation>(QStringLiteral("ErrObject"))
            .get("Number", +[](ErrAutomation&) { return err().number(); }, com::kDispIdValue)
            .let("Number", +[](ErrAutomation&, int32_t number) { err().setNumber(number); }, com::kDispIdValue)
            .get("Source", +[](ErrAutomation&) { return err().source(); })
            .let("Source", +[](ErrAutomation&, const QString& text) { err().setSource(text); })
            .get("Description", +[](ErrAutomation&) { return err().description(); })
            .let("Description", +[](ErrAutomation&, const QString& text) { err().setDescription(text); })
            .get("HelpFile", +[](ErrAutomation&) { return err().helpFile(); })
            .let("HelpFile", +[](ErrAutomation&, const QString& text) { err().setHelpFile(text); })
            .get("HelpContext", +[](ErrAutomation&) { return err().helpContext(); })
            .let("HelpContext", +[](ErrAutomation&, int32_t context) { err().setHelpContext(context); })
            .method("Raise", &ErrAutomation::raiseLate)
            .method("Clear", +[](ErrAutomation&) { err().clear(); })
            .get("LastDllError", +[](ErrAutomation&) { return err().lastDllError(); });
    return table;
}

}  // namespace vb
