#pragma once

#include "core/database/base/db_error.h"

#include <QString>

class DbConnection;

// Opening the library file: configuration, schema creation and the numbered upgrade steps.
namespace AppDbSchema {
// Opens path on db and brings the file to the current version. A file of a newer version, a
// foreign SQLite file (no version, tables of its own), a file at the current version without
// its tables and an older file whose pages fail quick_check are refused before anything is
// written to them. On failure the connection is closed, the file keeps its old version and
// contents, and a DbError carries the message (and what is wrong, in a writer's words).
// True when the file's pages are still to be checked (quickCheck): a file at the current
// version in the write-ahead log, which the caller checks beside the store rather than before.
bool open(DbConnection &db, const QString &path);
// PRAGMA quick_check on db: "" when the pages are sound, else what SQLite found (its first
// lines). Throws DbError when the check itself cannot run.
QString quickCheck(DbConnection &db);
// The refusal of a file whose pages failed quickCheck with verdict.
DbError damagedError(const QString &verdict);
// The statements of a new file, in creation order.
void create(DbConnection &db);
// Upgrades a file at oldVersion (1 to 4) step by step to newVersion.
void upgrade(DbConnection &db, int oldVersion, int newVersion);
} // namespace AppDbSchema
