#pragma once
// Sends the cash closing's e-mail relay request (src/cash/relay.h) with Qt Network. send() only
// starts the GET and returns: the closing goes on at once, and the answer is handled later in the
// event loop. A failed relay (refused, unreachable, an HTTP status of 400 or more, no answer
// within the timeout) goes to the desk's error handler and never stops anything.
#include "cash/relay.h"
#include <QObject>
#include <map>

class QNetworkAccessManager;
class QNetworkReply;

namespace shell {
class Desk;
}

namespace cash {

class RelaySender : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 5000;

    explicit RelaySender(QObject* parent = nullptr, int timeoutMs = kDefaultTimeoutMs);
    // Requests still running are aborted, and nothing more is logged for them.
    ~RelaySender() override;

    // Relays one confirmed closing. An empty e-mail sends nothing. An empty or unusable relay
    // address ([relay] endereco in lumivarte.ini beside the desk's database) sends nothing and
    // logs nothing: an unusable one is logged once at start-up (relaySettingProblem). The desk
    // must outlive the request.
    void send(shell::Desk& desk, const RelayFigures& f);

    // Requests started and not yet answered, failed or timed out.
    int pending() const { return int(running_.size()); }

signals:
    // The outcome of one started request (nothing is emitted when nothing was sent).
    void finished(bool ok);

private:
    struct Running {
        shell::Desk* desk = nullptr;
        QUrl url;
        bool timedOut = false;
    };
    void done(QNetworkReply* reply);

    QNetworkAccessManager* net_;
    int timeoutMs_;
    std::map<QNetworkReply*, Running> running_;
};

} // namespace cash
