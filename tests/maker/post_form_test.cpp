/*
 * Checks PostForm and postFormHttpsThenHttp against a LocalHttpServer. The tests cover the request
 * as it arrives, how failures are reported, and the fallback from a refused https address to http.
 * The fields in kFields contain characters the form encoding has to escape. Because the server
 * records each request, the tests can decode the body again and compare it with the fields that
 * were sent.
 */
#include "core/maker/post_form.h"

#include "maker/local_http_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

// The values include '&', '%', '=', '+', a CR and non-ASCII letters, so each of them must be
// escaped to come through.
const FormFields kFields{{QStringLiteral("cmd"), QStringLiteral("feedback")},
                         {QStringLiteral("feedback"), QStringLiteral("Grüße & 100% = ok\rzweite Zeile")},
                         {QStringLiteral("email"), QStringLiteral("a+b@example.org")}};

class PostFormTest : public testing::Test
{
protected:
    LocalHttpServer server;
    // Both schemes name the same local port and path, so an https attempt is seen as a refused TLS
    // handshake.
    QString url(const QString &scheme) const
    {
        return scheme + QStringLiteral("://") + server.host() + QStringLiteral("/php/feedback.php");
    }
};

TEST_F(PostFormTest, SendsTheFieldsInOrderAsUtf8FormAndReturnsTheBody)
{
    server.answer("OK\r\n");
    const PostAnswer answer = PostForm(url(QStringLiteral("http")), kFields, 3000);

    ASSERT_TRUE(answer.ok) << answer.error.toStdString();
    EXPECT_EQ(answer.body, QStringLiteral("OK\r\n"));
    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/php/feedback.php");
    EXPECT_TRUE(request.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(LocalHttpServer::formFields(request.body), kFields);
    // The umlaut travels as its two UTF-8 bytes, the separators of the form as escapes.
    EXPECT_TRUE(request.body.contains("Gr%C3%BC%C3%9Fe%20%26%20100%25%20%3D%20ok%0Dzweite"))
        << request.body.toStdString();
}

TEST_F(PostFormTest, AnErrorStatusIsAFailure)
{
    server.answer("Internal error", 500);
    const PostAnswer answer = PostForm(url(QStringLiteral("http")), kFields, 3000);
    EXPECT_FALSE(answer.ok);
}

TEST_F(PostFormTest, HttpsRefusedThenHttpAnswers)
{
    server.answer("OK");
    const PostAnswer answer =
        postFormHttpsThenHttp(url(QStringLiteral("https")), url(QStringLiteral("http")), kFields, 3000);

    ASSERT_TRUE(answer.ok) << answer.error.toStdString();
    EXPECT_EQ(answer.body, QStringLiteral("OK"));
    // The first request recorded is the refused https handshake; the form is sent again over http.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests().at(0).tls);
    EXPECT_FALSE(server.requests().at(1).tls);
    EXPECT_EQ(LocalHttpServer::formFields(server.requests().at(1).body), kFields);
}

TEST_F(PostFormTest, AServerThatNeverAnswersEndsInATimeOut)
{
    // No answer scripted: the request is read and the connection held open.
    const PostAnswer answer = PostForm(url(QStringLiteral("http")), kFields, 200);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.isEmpty());
    EXPECT_EQ(server.httpRequests().size(), 1);
}

// No answer is scripted: https is refused and the http request times out. The error reports both
// reasons, joined by "; ".
TEST_F(PostFormTest, BothSchemesFailingIsAFailureWithBothReasons)
{
    const PostAnswer answer =
        postFormHttpsThenHttp(url(QStringLiteral("https")), url(QStringLiteral("http")), kFields, 200);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.error.contains(QStringLiteral("; "))) << answer.error.toStdString();
    EXPECT_EQ(server.httpRequests().size(), 1);
}

TEST(FormEncoding, KeepsOrderAndEscapesSeparators)
{
    // Fields keep their given order, and an empty value still gets its '='.
    EXPECT_EQ(encodeForm({{QStringLiteral("b"), QStringLiteral("x=y&z")}, {QStringLiteral("a"), QString()}}),
              "b=x%3Dy%26z&a=");
}

} // namespace
} // namespace bw::test
