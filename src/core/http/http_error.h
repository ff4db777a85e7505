#pragma once

#include <QString>

// A transport failure of one request, as the client met it.
struct HttpError
{
    enum class Kind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        // The HTTP status lies outside 200 to 299 (status holds it).
        badResponse,
        cancel,
        // Failed to reach or keep the peer; network tells the kind when Qt knew it.
        connectionError,
        // Any other failure reported by the client.
        unknown,
        // A failure that did not come from the client at all.
        other,
    };

    Kind kind = Kind::unknown;
    // The error's own text (Qt's, or ours).
    QString text;
    int status = 0;
    // QNetworkReply::NetworkError, 0 when none.
    int network = 0;
};

// The message a writer sees for a transport failure.
namespace HttpErrorText {
QString handlerException(const HttpError &error);
// For a connection error whose kind Qt did not name: by fragments of its text, any case.
QString connectionErrorMessage(const QString &text);
} // namespace HttpErrorText
