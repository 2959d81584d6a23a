#include "repository/exportengine/propertyconverter.h"

#include "repository/dataservices/dataservices.h"
#include "repository/exportengine/propertykeys.h"

#include "com/error.h"

namespace repository {

namespace {

std::shared_ptr<Database> databaseOf(const com::Variant& v) {
    auto* data = v.isObject() ? dynamic_cast<DataServices*>(v.toObject().get()) : nullptr;
    return data ? data->database() : nullptr;
}

}  // namespace

QString PropertyConverter::convert(const com::Variant& data, int32_t&, const com::Variant& source, QString& properties,
                                   int16_t&) const {
    std::shared_ptr<Database> db = databaseOf(data);
    if (!db)
        db = databaseOf(source);
    if (!db)
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlExportEngine.PropertyConverter"),
                         QStringLiteral("Convert needs the open data services of the project the view goes to."));
    return convertViewProperties(properties, *db);
}

const com::DispatchTable& PropertyConverter::dispatchTable() {
    static const auto table = com::DispatchTable::of<PropertyConverter>(QStringLiteral("PropertyConverter"))
        .method("Convert", &PropertyConverter::convert);
    return table;
}

}  // namespace repository
