#pragma once

#include "core/http/result.h"

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

using ordered_json = nlohmann::ordered_json;

// Turns a reply's data into T. data is null when the reply carries none (absent or JSON null).
// Returning none means "no record" (the call then has code 0 without data); throwing means the
// data has the wrong shape, which fails the call.
template <typename T> using HttpReader = std::function<std::optional<T>(const ordered_json *data)>;

// The reply envelope every service body is: {"code": integer, "msg": text, "data": any}.
struct HttpEnvelope
{
    int code = -1;
    QString msg;
    std::optional<ordered_json> data;

    enum class Status { ok, emptyBody, malformed };

    // A missing code reads as -1 and a missing msg as "接口返回错误". A body that is not a JSON
    // object, or a code or msg of the wrong type, is malformed. Never throws.
    static Status parse(const QByteArray &body, HttpEnvelope &out);
};

// The messages of a reply that cannot be used; the post and the upload word them differently.
struct HttpReplyTexts
{
    QString emptyBody;
    QString badData;

    static HttpReplyTexts post()
    {
        return {QStringLiteral("网络请求异常"), QStringLiteral("HTTP：数据返回错误")};
    }
    static HttpReplyTexts upload()
    {
        return {QStringLiteral("网络请求错误"), QStringLiteral("数据返回错误")};
    }
};

namespace HttpEnvelopeDetail {
void logReaderFailure(std::exception_ptr error);
}

// Steps 3 to 6 of a call: the envelope, then the reader on data when code is 0. A pure
// function of the body (safe on any thread as long as the reader is).
template <typename T>
Result<T> readReply(const QByteArray &body, const HttpReader<T> &reader,
                    const HttpReplyTexts &texts)
{
    HttpEnvelope envelope;
    switch (HttpEnvelope::parse(body, envelope)) {
    case HttpEnvelope::Status::emptyBody:
        return Result<T>::failure(texts.emptyBody);
    case HttpEnvelope::Status::malformed:
        return Result<T>::failure(texts.badData);
    case HttpEnvelope::Status::ok:
        break;
    }
    if (envelope.code != 0)
        return Result<T>::failure(envelope.msg, envelope.code);
    try {
        std::optional<T> data = reader(envelope.data ? &*envelope.data : nullptr);
        return Result<T>{0, envelope.msg, std::move(data)};
    } catch (...) {
        HttpEnvelopeDetail::logReaderFailure(std::current_exception());
        return Result<T>::failure(texts.badData);
    }
}
