/*
 * Starts the relay GET for a closing, and turns its outcome into a log line and the finished
 * signal. send() records each reply in running_ with its desk and URL, and arms a single-shot
 * timer owned by the reply. done() is the only place a reply leaves running_, whether it finished,
 * failed or was aborted by the timer. The destructor aborts whatever is left.
 */
#include "cash/ui/relaysender.h"
#include "data/settings.h"
#include "shell/desk.h"
#include "shell/ui/guard.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace cash {

namespace {

// Where the request went, without the query: the figures and the e-mail stay out of the log.
QString target(const QUrl& url) { return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo); }

// Qt's own error texts may quote the whole address; only its part without the query is kept.
QString withoutQuery(QString text, const QUrl& url) {
    // An error text may quote the address encoded, decoded or as displayed, so each of these forms
    // is replaced by the address without its query.
    for (const QString& full : {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString()})
        text.replace(full, target(url));
    return text;
}

} // namespace

RelaySender::RelaySender(QObject* parent, int timeoutMs)
    : QObject(parent), net_(new QNetworkAccessManager(this)), timeoutMs_(timeoutMs) {}

RelaySender::~RelaySender() {
    for (auto& [reply, running] : running_) {
        // Disconnecting before the abort keeps the reply's finished signal from reaching done(),
        // so nothing is logged or emitted for these requests.
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
    running_.clear();
}

void RelaySender::send(shell::Desk& desk, const RelayFigures& f) {
    // A blank e-mail returns before any request is made, so no entry is recorded and no signal is
    // emitted.
    if (f.email.trimmed().isEmpty()) return;
    const QString endereco = data::relayAddress(desk.settingsFile);
    if (!isRelayAddress(endereco)) return;
    const QUrl url = relayUrl(endereco, f);
    QNetworkReply* reply = net_->get(QNetworkRequest(url));
    // The entry exists before the signals are connected, so done() always finds it.
    running_[reply] = Running{&desk, url, false};

    // The timer is a child of the reply and is deleted with it.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    shell::on(timer, &QTimer::timeout, this, [this, reply] {
        const auto it = running_.find(reply);
        // Once done() has removed the reply, a timer that fires before the reply is deleted does
        // nothing.
        if (it == running_.end()) return;
        it->second.timedOut = true;
        reply->abort();   // finishes the reply: done() logs the timeout
    });
    shell::on(reply, &QNetworkReply::finished, this, [this, reply] { done(reply); });
    timer->start(timeoutMs_);
}

void RelaySender::done(QNetworkReply* reply) {
    const auto it = running_.find(reply);
    if (it == running_.end()) return;
    // The entry is copied before it is erased, because the iterator is no longer valid after
    // erase.
    const Running running = it->second;
    running_.erase(it);
    // deleteLater rather than delete, because this runs from the reply's own finished signal; the
    // attributes below are still read from it.
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString failure;
    // The timeout is checked first, because the abort also sets an error on the reply; a status of
    // 400 or more comes before the network error for the same reason.
    if (running.timedOut) {
        failure = QStringLiteral("sem resposta em %1 ms").arg(timeoutMs_);
    } else if (status >= 400) {
        // trimmed() drops the trailing space when the server sends no reason phrase: "HTTP 404 "
        // becomes "HTTP 404".
        failure = QStringLiteral("HTTP %1 %2")
                      .arg(status)
                      .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                      .trimmed();
    } else if (reply->error() != QNetworkReply::NoError) {
        failure = withoutQuery(reply->errorString(), running.url);
    }
    if (!failure.isEmpty())
        running.desk->Trataerros(this, QStringLiteral("RELAY DE E-MAIL %1: FECHAMENTO NÃO ENVIADO: %2")
                                           .arg(target(running.url), failure));
    // Emitted once for each request that reaches done(), and true only when no failure text was
    // built.
    emit finished(failure.isEmpty());
}

} // namespace cash
