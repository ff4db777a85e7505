#include "core/http/http_envelope.h"

#include "core/utils/async_utils.h"

#include <limits>

HttpEnvelope::Status HttpEnvelope::parse(const QByteArray &body, HttpEnvelope &out)
{
    if (body.isEmpty())
        return Status::emptyBody;
    // Without exceptions: a parse error's text quotes the body, and bodies never reach a log.
    ordered_json root = ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return Status::malformed;

    out.code = -1;
    if (const auto it = root.find("code"); it != root.end()) {
        if (!it->is_number_integer())
            return Status::malformed;
        const auto value = it->get<qint64>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return Status::malformed;
        out.code = int(value);
    }
    out.msg = QStringLiteral("接口返回错误");
    if (const auto it = root.find("msg"); it != root.end()) {
        if (!it->is_string())
            return Status::malformed;
        out.msg = QString::fromStdString(it->get_ref<const std::string &>());
    }
    out.data.reset();
    if (const auto it = root.find("data"); it != root.end() && !it->is_null())
        out.data = std::move(*it);
    return Status::ok;
}

void HttpEnvelopeDetail::logReaderFailure(std::exception_ptr error)
{
    // Reader errors name the key and the type they met, never a value.
    qDebug().noquote() << describeException(error);
}
