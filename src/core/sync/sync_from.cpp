#include "core/sync/sync_from.h"

#include <memory>

namespace {
// The serializer's output, appended to the body in place.
class BodyOutput : public nlohmann::detail::output_adapter_protocol<char>
{
public:
    explicit BodyOutput(QByteArray &body)
        : m_body(body)
    {
    }
    void write_character(char c) override { m_body.append(c); }
    void write_characters(const char *s, std::size_t length) override
    {
        m_body.append(s, qsizetype(length));
    }

private:
    QByteArray &m_body;
};

// Enough room for the texts (three bytes a character at most), the other fields and the
// marker entries.
qsizetype expectedSize(const SyncTableData &data, const Syncs &syncs)
{
    qsizetype size = 4096;
    size += 100 * (syncs.groupSyncs.size() + syncs.bookSyncs.size() + syncs.volumeSyncs.size()
                   + syncs.articleSyncs.size() + syncs.recycleSyncs.size()
                   + syncs.statSyncs.size());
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
    const ordered_json json = toJson();
    QByteArray body;
    body.reserve(expectedSize(data, syncs));
    nlohmann::detail::serializer<ordered_json> writer(std::make_shared<BodyOutput>(body), ' ',
                                                     nlohmann::json::error_handler_t::strict);
    // As dump() with no indent: compact, UTF-8 kept as it is.
    writer.dump(json, false, false, 0);
    return body;
}
