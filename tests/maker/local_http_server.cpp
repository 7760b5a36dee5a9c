/*
 * Runs a small HTTP/1.1 server on an OS-chosen localhost port for the maker tests. Incoming bytes
 * are collected per socket in `pending` until a full request is there. Each request is parsed and
 * appended to `received`, then answered with the next scripted reply, if there is one. A
 * connection that opens with a TLS handshake is recorded as a refused https attempt and aborted. A
 * request with no scripted reply is left open, so the client's own time-out has to end it.
 */
#include "maker/local_http_server.h"

#include <QTcpSocket>
#include <QUrl>

namespace bw::test {

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port; host() reports the one chosen.
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        // Takes every waiting connection, since one newConnection signal can stand for several.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The partial-request buffer is dropped together with the socket it belongs to.
                pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer()
{
    // Connections still held open belong to the listening server, which outlives the
    // record of pending requests; they go first, without telling this object.
    for (QTcpSocket *socket : server.findChildren<QTcpSocket *>()) {
        // Disconnecting first keeps deleting the socket from running the disconnected handler,
        // which would touch `pending`.
        socket->disconnect(this);
        delete socket;
    }
}

QString LocalHttpServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

void LocalHttpServer::answer(const QByteArray &body, int status)
{
    replies.push_back(Reply{body, status});
}

QList<LocalHttpServer::Request> LocalHttpServer::httpRequests() const
{
    // Refused https attempts are marked tls and skipped here, so plain requests keep their order.
    QList<Request> plain;
    for (const Request &request : received) {
        if (!request.tls)
            plain.append(request);
    }
    return plain;
}

QList<QPair<QString, QString>> LocalHttpServer::formFields(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    // A pair without '=' becomes a name with an empty value. '+' is turned into a blank before
    // percent-decoding, so an escaped "%2B" still comes out as '+'. For example, "a+b%2B" decodes
    // to "a b+".
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                       QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return fields;
}

bool LocalHttpServer::requestComplete(const QByteArray &data, Request &request) const
{
    // Nothing is parsed until the blank line that ends the headers has arrived.
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // With no Content-Length header the body is taken as empty. Otherwise the request waits for
    // all of the body: a header ending at 50 with length 10 needs 64 bytes.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (data.size() < headerEnd + 4 + length)
        return false;
    request.body = data.mid(headerEnd + 4, length);
    return true;
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // Data arrives in pieces, so each read adds to what this socket already sent.
    QByteArray &data = pending[socket];
    data += socket->readAll();
    // 0x16 opens every TLS handshake record.
    if (!data.isEmpty() && static_cast<unsigned char>(data.at(0)) == 0x16) {
        Request refused;
        refused.tls = true;
        received.append(refused);
        pending.remove(socket);
        socket->abort();
        return;
    }
    Request request;
    if (!requestComplete(data, request))
        return;
    received.append(request);
    // The buffer is cleared so a later request on the same connection starts fresh.
    data.clear();
    if (replies.empty())
        return; // never answered: the client's time-out has to end the wait
    // Replies are used in the order answer() queued them, one per request.
    const Reply reply = replies.front();
    replies.pop_front();
    // Any status other than 200 gets the reason phrase "Error".
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) +
                          (reply.status == 200 ? " OK" : " Error") + "\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += reply.body;
    socket->write(response);
    // Closes after the reply, matching the "Connection: close" header.
    socket->disconnectFromHost();
}

} // namespace bw::test
