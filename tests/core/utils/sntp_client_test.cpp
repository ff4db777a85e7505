#include "core/utils/sntp_client.h"
#include "core/utils/time_utils.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr qint64 kNtpToUnixSeconds = 2'208'988'800;

// Built at run time (not a literal), so that a host text is a shared, counted string, as a
// setting's value is, and a double release of it would show under the sanitizer.
QString localHost()
{
    return QHostAddress(QHostAddress::LocalHost).toString();
}

void putU32(QByteArray &data, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (24 - 8 * i));
}

// An NTP timestamp (seconds since 1900, 32-bit fraction) for Unix milliseconds in era 0.
void putTimestamp(QByteArray &data, int at, qint64 unixMs)
{
    putU32(data, at, quint32(unixMs / 1000 + kNtpToUnixSeconds));
    putU32(data, at + 4, quint32(((quint64(unixMs % 1000) << 32) + 500) / 1000));
}

// A well-formed server answer to `request` that gives `serverMs` as receive and transmit time.
QByteArray answer(const QByteArray &request, qint64 serverMs)
{
    QByteArray reply(48, '\0');
    reply[0] = char((0 << 6) | (4 << 3) | 4);   // no warning, version 4, server
    reply[1] = 2;                               // stratum
    putTimestamp(reply, 16, serverMs - 60'000); // reference time
    reply.replace(24, 8, request.mid(40, 8));   // originate = the client's transmit time
    putTimestamp(reply, 32, serverMs);
    putTimestamp(reply, 40, serverMs);
    return reply;
}

// A real UDP server on 127.0.0.1 whose answer the test decides.
class FakeNtpServer
{
public:
    using Responder = std::function<void(FakeNtpServer &, const QNetworkDatagram &)>;

    explicit FakeNtpServer(Responder responder)
        : m_responder(std::move(responder))
    {
        EXPECT_TRUE(m_socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram request = m_socket.receiveDatagram();
                requests.append(request.data());
                if (m_responder)
                    m_responder(*this, request);
            }
        });
    }

    quint16 port() const { return m_socket.localPort(); }
    void reply(const QNetworkDatagram &request, const QByteArray &data)
    {
        m_socket.writeDatagram(data, request.senderAddress(), quint16(request.senderPort()));
    }

    QList<QByteArray> requests;

private:
    QUdpSocket m_socket;
    Responder m_responder;
};

// A server that answers every request with its clock set `offsetMs` away from the test's.
FakeNtpServer::Responder offsetBy(const FakeClock &clock, qint64 offsetMs)
{
    return [&clock, offsetMs](FakeNtpServer &server, const QNetworkDatagram &request) {
        server.reply(request, answer(request.data(), clock.nowMs() + offsetMs));
    };
}

// Runs the query until it ends on its own. The fake clock never moves here, so a query that
// has to wait for its time-out does not end: that fails the test instead of hanging it.
std::optional<std::optional<qint64>> runQuery(quint16 port, const QString &host = localHost())
{
    std::optional<std::optional<qint64>> outcome;
    auto run = [&]() -> QCoro::Task<> {
        outcome = co_await SntpClient::queryOffset(host, port);
    };
    QCoro::Task<> task = run();
    QElapsedTimer guard;
    guard.start();
    while (!outcome && guard.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return outcome;
}

// Runs events until `done` holds or nothing more can happen without the clock moving.
void pumpUntil(const std::function<bool()> &done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

} // namespace

TEST(SntpClientTest, OffsetComesFromTheServersTimestamps)
{
    FakeClock clock;
    for (const qint64 offset :
         {0LL, 1LL, -1LL, 999LL, 120'000LL, -120'001LL, 3'600'000LL, -400LL * 86'400'000}) {
        FakeNtpServer server(offsetBy(clock, offset));
        const auto outcome = runQuery(server.port());
        ASSERT_TRUE(outcome.has_value()) << "the query ended by itself, offset " << offset;
        ASSERT_TRUE(outcome->has_value()) << offset;
        EXPECT_EQ(**outcome, offset);
        ASSERT_EQ(server.requests.size(), 1) << "one request per query";
        const QByteArray &request = server.requests.constFirst();
        EXPECT_EQ(request.size(), 48);
        EXPECT_EQ(request[0] & 0x7, 3) << "client mode";
        EXPECT_EQ((request[0] >> 3) & 0x7, 4) << "NTP version 4";
    }
}

TEST(SntpClientTest, OffsetAccountsForTheRoundTrip)
{
    // The device clock moves 400 ms between sending and receiving; the server, 100 s ahead,
    // takes 100 ms to answer: offset ((T2 - T1) + (T3 - T4)) / 2 = 100,000 - 150.
    FakeClock clock;
    const qint64 sentAt = clock.nowMs();
    FakeNtpServer server([&](FakeNtpServer &self, const QNetworkDatagram &request) {
        QByteArray reply = answer(request.data(), sentAt + 100'000);
        putTimestamp(reply, 40, sentAt + 100'100);
        clock.setNow(sentAt + 400);
        self.reply(request, reply);
    });
    const auto outcome = runQuery(server.port());
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_EQ(**outcome, 100'000 - 150);
}

TEST(SntpClientTest, MalformedAnswersGiveNone)
{
    using Mutate = std::function<void(QByteArray &)>;
    const std::pair<const char *, Mutate> cases[] = {
        {"short",
         [](QByteArray &r) {
             r.chop(1);
         }},
        {"empty",
         [](QByteArray &r) {
             r.clear();
         }},
        {"client mode",
         [](QByteArray &r) {
             r[0] = char((4 << 3) | 3);
         }},
        {"broadcast mode",
         [](QByteArray &r) {
             r[0] = char((4 << 3) | 5);
         }},
        {"version 0",
         [](QByteArray &r) {
             r[0] = char((0 << 3) | 4);
         }},
        {"unsynchronised",
         [](QByteArray &r) {
             r[0] = char((3 << 6) | (4 << 3) | 4);
         }},
        {"kiss of death",
         [](QByteArray &r) {
             r[1] = 0;
         }},
        {"stratum 16",
         [](QByteArray &r) {
             r[1] = 16;
         }},
        {"zero transmit time",
         [](QByteArray &r) {
             r.replace(40, 8, QByteArray(8, '\0'));
         }},
        {"zero receive time",
         [](QByteArray &r) {
             r.replace(32, 8, QByteArray(8, '\0'));
         }},
        {"not our request",
         [](QByteArray &r) {
             r[31] = char(r[31] ^ 0x01);
         }},
    };
    FakeClock clock;
    for (const auto &[name, mutate] : cases) {
        FakeNtpServer server([&, mutate](FakeNtpServer &self, const QNetworkDatagram &request) {
            QByteArray reply = answer(request.data(), clock.nowMs() + 500'000);
            mutate(reply);
            self.reply(request, reply);
        });
        const auto outcome = runQuery(server.port());
        ASSERT_TRUE(outcome.has_value()) << name << ": rejected at once, not by time-out";
        EXPECT_FALSE(outcome->has_value()) << name;
    }
    // Trailing bytes (extension fields, a MAC) are allowed.
    FakeNtpServer longer([&](FakeNtpServer &self, const QNetworkDatagram &request) {
        self.reply(request, answer(request.data(), clock.nowMs() + 7) + QByteArray(20, '\x5a'));
    });
    const auto outcome = runQuery(longer.port());
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_EQ(**outcome, 7);
}

TEST(SntpClientTest, AnswersFromAnotherAddressOrPortAreIgnored)
{
    FakeClock clock;
    struct Case
    {
        const char *name;
        QHostAddress address;
        bool samePort;
    };
    const Case cases[] = {
        {"another port", QHostAddress(QHostAddress::LocalHost), false},
        {"another address", QHostAddress(QStringLiteral("127.0.0.2")), true},
    };
    for (const Case &c : cases) {
        QUdpSocket rogue;
        bool genuineAnswers = true;
        FakeNtpServer server([&](FakeNtpServer &self, const QNetworkDatagram &request) {
            // A well-formed answer with a wild offset, sent first, from the wrong peer.
            rogue.writeDatagram(answer(request.data(), clock.nowMs() + 999'999'999),
                                request.senderAddress(), quint16(request.senderPort()));
            if (genuineAnswers)
                self.reply(request, answer(request.data(), clock.nowMs() + 42));
        });
        ASSERT_TRUE(rogue.bind(c.address, c.samePort ? server.port() : 0)) << c.name;

        const auto outcome = runQuery(server.port());
        ASSERT_TRUE(outcome && *outcome) << c.name;
        EXPECT_EQ(**outcome, 42) << c.name;

        // With only the wrong peer answering, the query waits for its time-out.
        genuineAnswers = false;
        std::optional<std::optional<qint64>> alone;
        auto run = [&]() -> QCoro::Task<> {
            alone = co_await SntpClient::queryOffset(localHost(), server.port());
        };
        QCoro::Task<> task = run();
        pumpUntil([&] { return server.requests.size() == 2 && !rogue.hasPendingDatagrams(); });
        TestUtils::drainEvents();
        EXPECT_FALSE(alone.has_value()) << c.name;
        clock.advance(SntpClient::kTimeoutMs);
        TestUtils::drainEvents();
        ASSERT_TRUE(alone.has_value()) << c.name;
        EXPECT_FALSE(alone->has_value()) << c.name;
    }
}

TEST(SntpClientTest, NoAnswerTimesOutAfterFiveSeconds)
{
    FakeClock clock;
    FakeNtpServer silent(nullptr);
    std::optional<std::optional<qint64>> outcome;
    auto run = [&]() -> QCoro::Task<> {
        outcome = co_await SntpClient::queryOffset(localHost(), silent.port());
    };
    QCoro::Task<> task = run();
    pumpUntil([&] { return silent.requests.size() == 1; });
    ASSERT_EQ(silent.requests.size(), 1);
    clock.advance(4999);
    TestUtils::drainEvents();
    EXPECT_FALSE(outcome.has_value());
    clock.advance(1);
    TestUtils::drainEvents();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
}

TEST(SntpClientTest, NoHostGivesNoneAtOnce)
{
    FakeClock clock;
    const auto outcome = runQuery(9, QString());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
}

TEST(SntpClientTest, ClockCheckWarnsOnlyBeyondTwoMinutes)
{
    FakeClock clock;
    const std::pair<qint64, bool> cases[] = {
        {0, false},      {120'000, false}, {-120'000, false},
        {120'001, true}, {-120'001, true}, {86'400'000, true},
    };
    for (const auto &[offset, warns] : cases) {
        int shown = 0;
        TimeUtils::setClockWarningPresenter([&] { ++shown; });
        FakeNtpServer server(offsetBy(clock, offset));
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await TimeUtils::checkSyncTimeException(localHost(), server.port());
            done = true;
        };
        QCoro::Task<> task = run();
        pumpUntil([&] { return done; });
        ASSERT_TRUE(done) << offset;
        EXPECT_EQ(shown, warns ? 1 : 0) << offset;
    }
    TimeUtils::setClockWarningPresenter({});
}

TEST(SntpClientTest, ClockCheckSwallowsEveryFailure)
{
    FakeClock clock;
    int shown = 0;
    TimeUtils::setClockWarningPresenter([&] { ++shown; });

    // No answer at all: the check ends after the time-out, silently.
    FakeNtpServer silent(nullptr);
    bool done = false;
    auto run = [&](QString host, quint16 port) -> QCoro::Task<> {
        co_await TimeUtils::checkSyncTimeException(std::move(host), port);
        done = true;
    };
    QCoro::Task<> first = run(localHost(), silent.port());
    pumpUntil([&] { return silent.requests.size() == 1; });
    clock.advance(SntpClient::kTimeoutMs);
    TestUtils::drainEvents();
    EXPECT_TRUE(done);

    // A presenter that throws, and no host at all.
    TimeUtils::setClockWarningPresenter([&] {
        ++shown;
        throw std::runtime_error("dialog failed");
    });
    FakeNtpServer far(offsetBy(clock, 3'600'000));
    done = false;
    QCoro::Task<> second = run(localHost(), far.port());
    pumpUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_EQ(shown, 1);

    done = false;
    QCoro::Task<> third = run(QString(), 123);
    TestUtils::drainEvents();
    EXPECT_TRUE(done);
    EXPECT_EQ(shown, 1);
    TimeUtils::setClockWarningPresenter({});
}
