/*
 * Wraps a range under a type name chosen by its creator, so one class can serve for different
 * objects that offer just a Range.
 */
#include "office/wordpart.h"


namespace office {

WordPart::WordPart(std::shared_ptr<WordSession> session, QString typeName, com::Ptr<com::Dispatchable> range)
    : WordObject(std::move(session)), m_typeName(std::move(typeName)), m_range(std::move(range)) {}

const com::DispatchTable& WordPart::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordPart>(QStringLiteral("Part")).get("Range", &WordPart::range);
    return table;
}

}  // namespace office
