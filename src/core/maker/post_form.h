#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace bw {

// Form fields in the order they are sent: name, value.
using FormFields = QList<QPair<QString, QString>>;

// The time-outs of the two callers; tests pass shorter ones.
constexpr int kFeedbackTimeoutMs = 3000;
constexpr int kUpdateCheckTimeoutMs = 10000;

struct PostAnswer
{
    bool ok = false; // false: no connection, a time-out or an HTTP error
    QString body;    // the answer's body as UTF-8 text when ok
    QString error;   // why not, when not ok
};

// "a=1&b=%C3%A9": names and values percent-encoded from UTF-8.
QByteArray encodeForm(const FormFields &fields);

// PostForm: sends the fields as an application/x-www-form-urlencoded POST and waits for
// the answer in a local event loop, so a window stays painted meanwhile and the call
// also works on a thread of its own. `timeoutMs` bounds the connection and the answer
// alike.
PostAnswer PostForm(const QString &url, const FormFields &fields, int timeoutMs);

// The maker's scripts are tried over https first and over http when that fails.
PostAnswer postFormHttpsThenHttp(const QString &httpsUrl, const QString &httpUrl,
                                 const FormFields &fields, int timeoutMs);

} // namespace bw
