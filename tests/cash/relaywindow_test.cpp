// The cash closing's e-mail relay: the request's address and query, the relay setting, and the
// sender against a relay of our own on 127.0.0.1 (nothing here leaves the machine).
#include "cash/relay.h"
#include "cash/ui/relaysender.h"
#include "data/settings.h"
#include "appfixture.h"
#include <QFile>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using data::Money;
using testsupport::AppFixture;

namespace {

// The values exercise encoding: a '+' and an '@' in the address, a negative difference, thousands
// separators, a zero figure, and a non-ASCII letter and an ampersand in the operator.
cash::RelayFigures figures() {
    cash::RelayFigures f;
    f.email = "dono+caixa@motel.com.br";
    f.diferenca = Money::fromCents(-3000);
    f.entrada = Money::fromCents(10000);
    f.caixa = Money::fromCents(123450);
    f.total = Money::fromCents(126450);
    f.quartos = Money::fromCents(100000);
    f.produtos = Money::fromCents(16450);
    // A default Money reports as zero, as the saidas entry of the encoded query shows.
    f.saidas = Money();
    f.descontos = Money::fromCents(1230);
    f.operador = "JOÃO & FILHA";
    f.documento = "caixa050303070809";
    return f;
}

// These are the exact bytes after '?'. Each amount is formatted by Money::report, with the
// currency sign, a blank, dot thousands and comma cents, and then percent-encoded. '+' becomes
// %2B, '@' becomes %40 and a blank becomes %20.
const QString kEncodedQuery = "email=dono%2Bcaixa%40motel.com.br"
                              "&diferenca=R%24%20-30%2C00"
                              "&entrada=R%24%20100%2C00"
                              "&caixa=R%24%201.234%2C50"
                              "&total=R%24%201.264%2C50"
                              "&quartos=R%24%201.000%2C00"
                              "&produtos=R%24%20164%2C50"
                              "&saidas=R%24%200%2C00"
                              "&operador=JO%C3%83O%20%26%20FILHA"
                              "&descontos=R%24%2012%2C30"
                              "&operador=JO%C3%83O%20%26%20FILHA"
                              "&documento=caixa050303070809";

using Items = std::vector<std::pair<QString, QString>>;

// Decodes the query fully so the values compare as the relay reads them back, keeping key order
// and any repeated key.
Items decoded(const QUrl& url) {
    Items out;
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) out.emplace_back(k, v);
    return out;
}

// Overwrites the settings file that data::settingsPath places beside the database. An ASSERT in a
// void helper only returns from the helper, so the calling test goes on.
void writeIni(const QString& databasePath, const QByteArray& text) {
    QFile ini(data::settingsPath(databasePath));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
}

void setRelay(const QString& databasePath, const QString& endereco) {
    // Only the relay section is written, so any other setting already in the file is dropped.
    writeIni(databasePath, "[relay]\nendereco=" + endereco.toUtf8() + "\n");
}

// Reopens the error table unfiltered so that every event is read, not only the ones a previous
// filter left visible.
QStringList erros(AppFixture& f) {
    QStringList out;
    auto& t = f.h().Tb_erros;
    t.close();
    t.setFiltered(false);
    t.open();
    for (t.first(); t.hasRecord() && !t.eof(); t.next()) {
        out << t.text("evento");
        // The walk also stops as soon as it has gathered as many events as recordCount reports.
        if (out.size() == t.recordCount()) break;
    }
    t.close();
    return out;
}

// A relay on 127.0.0.1: records the request line of each GET and answers as told.
class FakeRelay : public QObject {
public:
    // Ok answers 200 with a two-byte body and ServerError answers 500. Never reads the request but
    // writes nothing back and keeps the socket open, so the sender's timeout must fire.
    enum class Answer { Ok, ServerError, Never };
    explicit FakeRelay(Answer answer) : answer_(answer) {
        // Port 0 lets the system pick a free port, which address() reads back.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection on each signal, because one notification can stand
            // for several queued connections.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                sockets.push_back(s);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }
    QString address() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
    // Checked after the sender is destroyed, to see that its connection was dropped.
    bool anyConnected() const {
        for (auto* s : sockets)
            if (s->state() == QAbstractSocket::ConnectedState) return true;
        return false;
    }

    QStringList requests;   // "GET /email.php?... HTTP/1.1"
    std::vector<QTcpSocket*> sockets;

private:
    // Bytes are buffered per socket until the blank line that ends the headers arrives, since one
    // request can come in several reads. Only the request line is kept.
    void read(QTcpSocket* s) {
        QByteArray& b = buffers_[s];
        b += s->readAll();
        const int end = b.indexOf("\r\n\r\n");
        if (end < 0) return;
        requests << QString::fromLatin1(b.left(b.indexOf("\r\n")));
        b.clear();
        // With Never, the request is recorded but the socket is left open and silent.
        if (answer_ == Answer::Never) return;
        s->write(answer_ == Answer::Ok
                     ? "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"
                     : "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Closing after the reply matches the Connection: close header it carries.
        s->disconnectFromHost();
    }
    Answer answer_;
    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> buffers_;
};

// A port on 127.0.0.1 where nobody listens.
QString refusingAddress() {
    // Takes a port the system says is free, then releases it, so nothing is listening there when
    // the sender connects.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    return QString("http://127.0.0.1:%1").arg(port);
}

// The program on a fresh database, with no proxy in the way of the local relay.
struct RelayDesk : AppFixture {
    // Set for the whole application, so every request in these tests goes straight to the local
    // relay.
    RelayDesk() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
};

} // namespace

TEST(RelayUrl, EveryValuePercentEncodedInTheFixedKeyOrder) {
    // relayUrl only builds the URL, so this host is never contacted.
    const QUrl url = cash::relayUrl("http://relay.example:8080", figures());
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), "http://relay.example:8080/email.php");
    EXPECT_EQ(url.query(QUrl::FullyEncoded), kEncodedQuery);
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()), "http://relay.example:8080/email.php?" + kEncodedQuery);

    // Read back by the relay: the same keys in the same order, each value exactly as given.
    cash::RelayFigures other = figures();
    // These values need encoding in a query: blanks, '=', '&', '+', '%', ';', '#', '/', '?' and
    // non-ASCII letters.
    other.email = "a b=c&d@graça.com.br";
    other.operador = "MARIA DA CONCEIÇÃO + 100% ; #1 / ?";
    other.documento = "caixa 01&02";
    for (const cash::RelayFigures& f : {figures(), other}) {
        const QUrl u = cash::relayUrl("http://relay.example:8080", f);
        const Items expected = {{"email", f.email},
                                {"diferenca", f.diferenca.report()},
                                {"entrada", f.entrada.report()},
                                {"caixa", f.caixa.report()},
                                {"total", f.total.report()},
                                {"quartos", f.quartos.report()},
                                {"produtos", f.produtos.report()},
                                {"saidas", f.saidas.report()},
                                {"operador", f.operador},
                                {"descontos", f.descontos.report()},
                                {"operador", f.operador},
                                {"documento", f.documento}};
        EXPECT_EQ(decoded(u), expected) << f.operador.toStdString();
        // A form decoder reads "+" as a blank: no value may keep a bare "+".
        EXPECT_FALSE(u.query(QUrl::FullyEncoded).contains('+'));
    }
    // Pins the report format itself, so the expected lists above do not only compare report
    // against itself.
    EXPECT_EQ(figures().diferenca.report(), "R$ -30,00");
}

TEST(RelayUrl, ThePathFollowsWhateverTheAddressEndsWith) {
    // A trailing slash, no path at all, or a path ending in repeated slashes each leave exactly
    // one slash before email.php.
    for (auto [endereco, expected] :
         {std::pair{"http://relay.example:8080/", "http://relay.example:8080/email.php"},
          {"https://relay.example", "https://relay.example/email.php"},
          {"https://relay.example/motel//", "https://relay.example/motel/email.php"}}) {
        EXPECT_EQ(cash::relayUrl(endereco, figures()).toString(QUrl::RemoveQuery), expected) << endereco;
    }
}

TEST(RelayAddress, OnlyHttpOrHttpsWithAHostAndNothingAfterThePath) {
    // Accepted: http or https with a host and an optional path. Rejected: no scheme, any other
    // scheme, no host, a blank in the host, and any query or fragment.
    for (auto [endereco, ok] : {std::pair{"http://relay.example:8080", true},
                                {"https://relay.example", true},
                                {"http://127.0.0.1:8080/motel/", true},
                                {"", false},
                                {"relay.example:8080", false},
                                {"relay.example", false},
                                {"ftp://relay.example", false},
                                {"file:///tmp/email.php", false},
                                {"mailto:dono@motel.com.br", false},
                                {"http://", false},
                                {"http:///email.php", false},
                                {"http://relay .example", false},
                                {"http://relay.example/?x=1", false},
                                {"http://relay.example/#x", false}}) {
        EXPECT_EQ(cash::isRelayAddress(endereco), ok) << endereco;
    }
}

TEST(RelayAddress, ReadFromTheIniBesideTheDatabaseTrimmedAndEmptyWhenAbsent) {
    QTemporaryDir dir;
    const QString db = dir.filePath("dados.ABS");
    // With no settings file at all, the address reads as empty.
    EXPECT_EQ(data::relayAddress(db), "");
    writeIni(db, "[banco]\nchave=outra\n");
    EXPECT_EQ(data::relayAddress(db), "");
    // Quotes and surrounding blanks are stripped from the address. The key in another section of
    // the same file is still read on its own.
    writeIni(db, "[banco]\nchave=outra\n[relay]\nendereco=\"  http://relay.example:8080 \"\n");
    EXPECT_EQ(data::relayAddress(db), "http://relay.example:8080");
    EXPECT_EQ(data::databaseKey(db), "outra");
}

TEST(RelaySender, AnEmptyEmailSendsNothingAndLogsNothing) {
    RelayDesk d;
    FakeRelay relay(FakeRelay::Answer::Ok);
    setRelay(d.path, relay.address());
    const QStringList before = erros(d);
    cash::RelaySender sender;
    QSignalSpy spy(&sender, &cash::RelaySender::finished);
    // An address made only of blanks counts as empty too.
    for (const char* email : {"", "   "}) {
        cash::RelayFigures f = figures();
        f.email = email;
        sender.send(*d.app, f);
        // pending() stays zero, so no request was ever started.
        EXPECT_EQ(sender.pending(), 0) << email;
    }
    // Gives any request that was started anyway time to reach the relay before the checks.
    QTest::qWait(200);
    EXPECT_TRUE(relay.sockets.empty());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(erros(d), before);
}

// No relay, or one that cannot be used: a closing sends nothing and writes nothing to the event
// log. An address that is set but unusable is said once, when the program starts on the file; no
// address at all (the default) is never mentioned.
TEST(RelaySender, NoUsableAddressSendsNothingAndIsSaidOnceAtStartOnlyWhenSet) {
    // An empty file and an empty endereco both mean no address. Values that fail isRelayAddress
    // mean an address that is set but unusable.
    const struct {
        const char* ini;
        bool saidAtStart;
    } cases[] = {
        {"", false},
        {"[relay]\nendereco=\n", false},
        {"[relay]\nendereco=relay.example:8080\n", true},
        {"[relay]\nendereco=ftp://relay.example\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        RelayDesk d;
        // The case with no text writes no settings file at all.
        if (*c.ini) writeIni(d.path, c.ini);
        const QStringList before = erros(d);
        cash::RelaySender sender;
        QSignalSpy spy(&sender, &cash::RelaySender::finished);
        // Two closings, to show that nothing is said at either one, not only at the first.
        for (int closing = 0; closing < 2; ++closing) sender.send(*d.app, figures());
        EXPECT_EQ(sender.pending(), 0);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(erros(d), before) << "nothing at the closings";

        // The program started again on the same file, with the setting in place.
        testsupport::FakeClock clock(QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0)));
        testsupport::ScriptedDialogs dialogs;
        app::App::Options o;
        o.clock = &clock;
        o.dialogs = &dialogs;
        o.programDir = d.dir.path();
        o.desktopDir = d.dir.filePath("Desktop");
        {
            app::App again(o);
            again.connectAndCreate(d.path);
        }
        const QStringList log = erros(d);
        // Exactly one new event when an unusable address is set, and none otherwise.
        ASSERT_EQ(log.size(), before.size() + (c.saidAtStart ? 1 : 0));
        if (c.saidAtStart)
            EXPECT_TRUE(log.last().startsWith("RELAY DE E-MAIL NÃO CONFIGURADO")) << log.last().toStdString();
    }
}

TEST(RelaySender, OneGetWithTheBuiltPathAndQueryAndTheClosingGoesOnAtOnce) {
    RelayDesk d;
    FakeRelay relay(FakeRelay::Answer::Ok);
    // The blanks and the trailing slash around the address are dropped before the path is built,
    // as the expected request line shows.
    setRelay(d.path, "  " + relay.address() + "/  ");
    const QStringList before = erros(d);
    cash::RelaySender sender;
    QSignalSpy spy(&sender, &cash::RelaySender::finished);

    sender.send(*d.app, figures());
    // Nothing has been answered yet: send() only started the request.
    EXPECT_EQ(sender.pending(), 1);
    EXPECT_TRUE(relay.requests.isEmpty());

    // spy.wait runs the event loop, and finished carries true for a 200 answer.
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    EXPECT_EQ(sender.pending(), 0);
    EXPECT_EQ(relay.requests, QStringList{"GET /email.php?" + kEncodedQuery + " HTTP/1.1"});
    EXPECT_EQ(erros(d), before);
    // Exactly one request: nothing arrives later.
    QTest::qWait(100);
    EXPECT_EQ(relay.requests.size(), 1);
    EXPECT_EQ(spy.count(), 1);
}

TEST(RelaySender, AFailedRelayIsLoggedOnceWithoutTheFigures) {
    struct Case {
        const char* name;
        std::unique_ptr<FakeRelay> relay;   // none: nobody listens
        const char* logged;
    };
    std::vector<Case> cases;
    cases.push_back({"500", std::make_unique<FakeRelay>(FakeRelay::Answer::ServerError), "HTTP 500"});
    // The expected text carries the 200 ms timeout given to the sender below.
    cases.push_back({"no answer", std::make_unique<FakeRelay>(FakeRelay::Answer::Never), "SEM RESPOSTA EM 200 MS"});
    cases.push_back({"refused", nullptr, "REFUSED"});
    for (Case& c : cases) {
        RelayDesk d;
        const QString address = c.relay ? c.relay->address() : refusingAddress();
        setRelay(d.path, address);
        const int before = erros(d).size();
        // The second argument is the timeout in milliseconds, kept short so that the Never case
        // fails quickly.
        cash::RelaySender sender(nullptr, 200);
        QSignalSpy spy(&sender, &cash::RelaySender::finished);
        sender.send(*d.app, figures());

        ASSERT_TRUE(spy.wait(5000)) << c.name;
        EXPECT_EQ(spy.at(0).at(0).toBool(), false) << c.name;
        // The refused case has no relay on which to count requests.
        if (c.relay) EXPECT_EQ(c.relay->requests.size(), 1) << c.name;
        const QStringList log = erros(d);
        ASSERT_EQ(log.size(), before + 1) << c.name;
        const QString line = log.last();
        // The logged line names the URL without its query, upper-cased. 'DONO' and '?' could only
        // appear if the query, and so the figures or the address, had been logged.
        EXPECT_TRUE(line.startsWith("RELAY DE E-MAIL " + (address + "/email.php").toUpper())) << line.toStdString();
        EXPECT_TRUE(line.contains(c.logged)) << line.toStdString();
        EXPECT_FALSE(line.contains("DONO")) << line.toStdString();
        EXPECT_FALSE(line.contains("?")) << line.toStdString();
        EXPECT_EQ(sender.pending(), 0);
    }
}

TEST(RelaySender, ARequestStillRunningWhenTheSenderGoesIsAbortedQuietly) {
    RelayDesk d;
    FakeRelay relay(FakeRelay::Answer::Never);
    setRelay(d.path, relay.address());
    const QStringList before = erros(d);
    // A 60-second timeout, so the request is certainly still waiting when the sender is destroyed.
    auto sender = std::make_unique<cash::RelaySender>(nullptr, 60000);
    QSignalSpy spy(sender.get(), &cash::RelaySender::finished);
    sender->send(*d.app, figures());
    // Waits until the relay holds the request line, so that the destruction below happens
    // mid-request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relay.requests.isEmpty(); }, 5000));

    // Destroying the sender must abort the request without emitting finished and without logging
    // anything.
    sender.reset();
    // The connection is dropped, and nothing is reported for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !relay.anyConnected(); }, 5000));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(erros(d), before);
}
