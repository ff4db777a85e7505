#pragma once

#include "support/test_https_server.h"

#include <QMap>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

// A small sync store behind "sync/all/v3" of a TestHttpsServer, enough for two client
// databases to converge: pushed rows are kept per table (the newer updateTime wins, "del"
// keeps a tombstone); the reply holds every row the client lacks ("add"), holds older
// ("update") or still lists although it is deleted here ("del").
class TestSyncService
{
public:
    using Json = nlohmann::ordered_json;

    struct Entry
    {
        Json row;
        bool deleted = false;
    };

    explicit TestSyncService(TestHttpsServer &server);

    // The rows kept for a list of the reply ("groups", "books", ...), by id.
    QMap<QString, Entry> &table(const char *list) { return m_tables[QString::fromLatin1(list)]; }
    // Called with the reply before it is sent; tests bend it there.
    std::function<void(Json &reply)> editReply;

    static Json handle(QMap<QString, QMap<QString, Entry>> &tables, const Json &request);

private:
    QMap<QString, QMap<QString, Entry>> m_tables;
};
