#include "support/test_sync_service.h"

namespace {
const std::pair<const char *, const char *> kLists[] = {
    {"groups", "groupSyncs"},     {"books", "bookSyncs"},       {"volumes", "volumeSyncs"},
    {"articles", "articleSyncs"}, {"recycles", "recycleSyncs"}, {"stats", "statSyncs"},
};

QString idOf(const nlohmann::ordered_json &row)
{
    return QString::fromStdString(row.value("id", std::string()));
}
} // namespace

TestSyncService::TestSyncService(TestHttpsServer &server)
{
    server.on("sync/all/v3", [this](const TestHttpsServer::Request &request) {
        Json reply = handle(m_tables, request.json());
        if (editReply)
            editReply(reply);
        return TestHttpsServer::ok(reply);
    });
}

nlohmann::ordered_json TestSyncService::handle(QMap<QString, QMap<QString, Entry>> &tables,
                                               const Json &request)
{
    Json reply = Json::object();
    for (const auto &[list, syncsKey] : kLists) {
        QMap<QString, Entry> &rows = tables[QString::fromLatin1(list)];
        for (const Json &row : request["data"][list]) {
            const QString id = idOf(row);
            Entry &entry = rows[id];
            if (row.value("sync", std::string()) == "del") {
                entry.row = row;
                entry.deleted = true;
            } else if (entry.row.is_null() ||
                       row.value("updateTime", 0LL) >= entry.row.value("updateTime", 0LL)) {
                entry.row = row;
                entry.row["sync"] = "";
                entry.deleted = false;
            }
        }
        QMap<QString, qint64> client;
        for (const Json &sync : request["syncs"][syncsKey])
            client.insert(idOf(sync), sync.value("updateTime", 0LL));
        Json out = Json::array();
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            Json row = it->row;
            if (it->deleted) {
                if (client.contains(it.key())) {
                    row["sync"] = "del";
                    out.push_back(row);
                }
            } else if (!client.contains(it.key())) {
                row["sync"] = "add";
                out.push_back(row);
            } else if (client.value(it.key()) < row.value("updateTime", 0LL)) {
                row["sync"] = "update";
                out.push_back(row);
            }
        }
        reply[list] = out;
    }
    return reply;
}
