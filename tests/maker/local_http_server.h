#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <deque>

class QTcpSocket;

namespace bw::test {

// A small HTTP/1.1 server on 127.0.0.1 for the maker's scripts: it records every
// request and answers each with the next scripted reply. A TLS handshake (an https
// request) is recorded and refused by closing the connection, as a host without https
// would.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
        bool tls = false; // a refused https attempt: nothing else is filled in
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    // "127.0.0.1:PORT", the value for BRANCHWISE_MAKER_HOST.
    QString host() const;

    // The next request gets this body with status 200 (or `status`).
    void answer(const QByteArray &body, int status = 200);
    // A request without a scripted answer is held open and never answered.

    const QList<Request> &requests() const { return received; }
    // Only the plain http requests, in order.
    QList<Request> httpRequests() const;

    // The body's fields in order, decoded as a form.
    static QList<QPair<QString, QString>> formFields(const QByteArray &body);

private:
    struct Reply
    {
        QByteArray body;
        int status = 200;
    };

    void serve(QTcpSocket *socket);
    bool requestComplete(const QByteArray &data, Request &request) const;

    QTcpServer server;
    std::deque<Reply> replies;
    QList<Request> received;
    QMap<QTcpSocket *, QByteArray> pending;
};

} // namespace bw::test
