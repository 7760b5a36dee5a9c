#include "core/maker/post_form.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace bw {

QByteArray encodeForm(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

PostAnswer PostForm(const QString &url, const FormFields &fields, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    // One request per connection: nothing is kept open between the rare calls.
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The transfer time-out restarts with every byte, so it bounds the wait for the
    // connection and for the answer separately, as two time-outs would.
    request.setTransferTimeout(timeoutMs);

    std::unique_ptr<QNetworkReply> reply(manager.post(request, encodeForm(fields)));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A second guard for a connection attempt that the transfer time-out does not see.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    guard.start(2 * timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    PostAnswer answer;
    if (reply->error() != QNetworkReply::NoError) {
        answer.error = reply->errorString();
        return answer;
    }
    answer.ok = true;
    answer.body = QString::fromUtf8(reply->readAll());
    return answer;
}

PostAnswer postFormHttpsThenHttp(const QString &httpsUrl, const QString &httpUrl,
                                 const FormFields &fields, int timeoutMs)
{
    PostAnswer answer = PostForm(httpsUrl, fields, timeoutMs);
    if (answer.ok)
        return answer;
    PostAnswer second = PostForm(httpUrl, fields, timeoutMs);
    if (!second.ok)
        second.error = answer.error + QStringLiteral("; ") + second.error;
    return second;
}

} // namespace bw
