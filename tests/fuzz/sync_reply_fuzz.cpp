// Fuzz target for what the service sends back: the reply envelope, the sync reply's six row
// lists and the signed-in user. Any bytes must give either a usable result or a failure with a
// message; never a crash, an exception across the reader or a result that reads back
// differently once written out.
#include "core/beans/sync_table_data.h"
#include "core/http/api.h"
#include "core/http/http_envelope.h"
#include "core/user/user.h"
#include "fuzz_seeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename T> void checkFailure(const Result<T> &result)
{
    // Data only ever comes with success.
    if (result.data && result.code != 0)
        std::abort();
}

void checkSyncReply(const QByteArray &body)
{
    const Result<SyncTableData> result =
        readReply<SyncTableData>(body, Api::readSyncTableData, HttpReplyTexts::post());
    checkFailure(result);
    if (result.code != 0 || !result.data)
        return;
    // What was read must survive its own written form unchanged.
    const SyncTableData again = SyncTableData::fromJson(result.data->toJson());
    if (again.rowCount() != result.data->rowCount() || again.toJson() != result.data->toJson())
        std::abort();
}

void checkUserReply(const QByteArray &body)
{
    const Result<User> result = readReply<User>(body, Api::readUser, HttpReplyTexts::post());
    checkFailure(result);
    if (result.code == 0 && result.data && User::fromMap(result.data->toMap()) != result.data)
        std::abort();

    const std::optional<User> stored = User::fromJsonStr(QString::fromUtf8(body));
    if (stored && User::fromJsonStr(stored->toJsonStr()) != stored)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    checkSyncReply(body);
    checkUserReply(body);
    return 0;
}

QList<QByteArray> fuzzSeeds()
{
    SyncTableData rows;
    Group group;
    group.id = QStringLiteral("g1");
    group.name = QStringLiteral("分组");
    rows.groups.append(group);
    Book book;
    book.id = QStringLiteral("b1");
    book.name = QStringLiteral("书名 <b>x</b>");
    book.groupId = group.id;
    rows.books.append(book);
    Volume volume;
    volume.id = QStringLiteral("v1");
    volume.bookId = book.id;
    volume.name = QStringLiteral("第一卷");
    rows.volumes.append(volume);
    Article article;
    article.id = QStringLiteral("a1");
    article.bookId = book.id;
    article.volumeId = volume.id;
    article.name = QStringLiteral("第一章");
    article.text = QStringLiteral("正文\r\n\u00A0😀");
    rows.articles.append(article);
    Recycle recycle;
    recycle.id = QStringLiteral("r1");
    rows.recycles.append(recycle);
    Stat stat;
    stat.id = QStringLiteral("s1");
    rows.stats.append(stat);

    User user;
    user.token = QStringLiteral("t");
    user.id = 7;
    user.nickName = QStringLiteral("笔名");

    auto envelope = [](const ordered_json &data) {
        ordered_json root = ordered_json::object();
        root["code"] = 0;
        root["msg"] = "ok";
        root["data"] = data;
        return QByteArray::fromStdString(root.dump());
    };
    return {
        envelope(rows.toJson()),
        envelope(SyncTableData().toJson()),
        envelope(user.toMap()),
        user.toJsonStr().toUtf8(),
        QByteArrayLiteral(R"({"code":401,"msg":"登录已过期","data":null})"),
        QByteArrayLiteral(R"({"code":0,"msg":"","data":{"groups":[{"id":1}]}})"),
        QByteArrayLiteral(R"({"code":0})"),
    };
}
