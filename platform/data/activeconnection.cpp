/*
 * Turns an ActiveConnection value into the Connection object behind it, and from there into its
 * open database. Both public functions share one check of the value, but only databaseOf also
 * requires the database to be open.
 */
#include "data/activeconnection.h"

#include "data/constants.h"

#include "repository/dataservices/dataconnection.h"
#include "repository/dataservices/dataservices.h"

#include "com/error.h"

namespace data {

namespace {

// No connection at all and a value of the wrong kind raise different errors. A text, for example,
// is not an object and ends as a wrong argument.
com::Ptr<repository::DataConnection> connectionObject(const com::Variant& activeConnection, const QString& source) {
    const com::Variant& value = activeConnection.value();
    if (value.isMissing() || value.isEmpty() || value.isNothing())
        throw com::Error(kErrNoConnection, source, QStringLiteral("The operation needs an open connection."));
    const com::Ptr<repository::DataConnection> connection =
        value.isObject() ? value.toObject().query<repository::DataConnection>() : nullptr;
    if (!connection)
        throw com::Error(kErrWrongArguments, source,
                         QStringLiteral("The active connection must be the data services' Connection object."));
    return connection;
}

}  // namespace

std::shared_ptr<repository::Database> databaseOf(const com::Variant& activeConnection, const QString& source) {
    std::shared_ptr<repository::Database> database = connectionObject(activeConnection, source)->database();
    if (!database || !database->isOpen())
        throw com::Error(kErrNoConnection, source, QStringLiteral("The connection is closed."));
    return database;
}

// A closed connection is accepted here and is reported only when databaseOf is called.
com::Variant checkedConnection(const com::Variant& activeConnection, const QString& source) {
    return com::Variant(connectionObject(activeConnection, source));
}

}  // namespace data
