#pragma once

#include <QString>

class DbConnection;

// Opening the library file: configuration, schema creation and the numbered upgrade steps.
namespace AppDbSchema {
// Opens path on db and brings the file to the current version. On failure the connection is
// closed, the file keeps its old version and contents, and a DbError carries the message.
void open(DbConnection &db, const QString &path);
// The statements of a new file, in creation order.
void create(DbConnection &db);
// Upgrades a file at oldVersion (1 to 4) step by step to newVersion.
void upgrade(DbConnection &db, int oldVersion, int newVersion);
} // namespace AppDbSchema
