#include "core/beans/sync_from.h"

#include "core/utils/json_text_writer.h"
#include "core/utils/memory_utils.h"

namespace {
// Enough room for the texts (three bytes a character at most), the other fields and the
// marker entries.
qsizetype expectedSize(const SyncTableData &data, const Syncs &syncs)
{
    qsizetype size = 4096;
    size += 100 * (syncs.groupSyncs.size() + syncs.bookSyncs.size() + syncs.volumeSyncs.size() +
                   syncs.articleSyncs.size() + syncs.recycleSyncs.size() + syncs.statSyncs.size());
    for (const Article &article : data.articles)
        size += 3 * (article.text.size() + article.name.size()) + 400;
    for (const Recycle &recycle : data.recycles)
        size += 3 * recycle.text.size() + 400;
    return size;
}
} // namespace

ordered_json SyncFrom::toJson() const
{
    ordered_json out = ordered_json::object();
    out["data"] = data.toJson();
    out["syncs"] = syncs.toJson();
    return out;
}

QByteArray SyncFrom::toBody() const
{
    QByteArray body;
    body.reserve(expectedSize(data, syncs));
    MemoryUtils::adviseHugePages(body.data(), body.capacity());
    JsonTextWriter out(body);
    out.beginObject();
    out.key("data");
    data.writeJson(out);
    out.key("syncs");
    syncs.writeJson(out);
    out.endObject();
    return body;
}
