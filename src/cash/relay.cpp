/*
 * Builds the closing relay request. relayFigures copies a confirmed closing into RelayFigures,
 * isRelayAddress and relaySettingProblem judge the configured address, and relayUrl joins the
 * address, the path and the encoded figures into one GET URL.
 */
#include "cash/relay.h"
#include <QStringList>
#include <utility>

namespace cash {

RelayFigures relayFigures(const ShiftClosing& c, const QString& email) {
    RelayFigures relay;
    relay.email = email;
    // The difference is taken from the closing's total and the counted cash.
    relay.diferenca = difference(c.figures.total, c.counted);
    relay.entrada = c.opening.valorentrada;
    relay.caixa = c.counted;
    relay.total = c.figures.total;
    relay.quartos = c.figures.quartos;
    relay.produtos = c.figures.produtos;
    relay.saidas = c.figures.saidas;
    relay.operador = c.operador;
    relay.descontos = c.figures.descontos;
    relay.documento = c.opening.documento;
    return relay;
}

bool isRelayAddress(const QString& endereco) {
    // In strict mode the parse rejects malformed text, so such an address counts as not usable.
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return false;
    return !url.hasQuery() && !url.hasFragment();
}

QString relaySettingProblem(const QString& endereco) {
    // An empty address means no relay, so it raises no problem.
    if (endereco.isEmpty() || isRelayAddress(endereco)) return {};
    return QStringLiteral("RELAY DE E-MAIL NÃO CONFIGURADO: endereço inválido em lumivarte.ini, [relay] endereco; "
                          "os fechamentos não serão enviados por e-mail");
}

QUrl relayUrl(const QString& endereco, const RelayFigures& f) {
    // The repeated "operador" key follows the request layout documented in the header.
    const std::pair<const char*, QString> items[] = {
        {"email", f.email},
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
        {"documento", f.documento},
    };
    QStringList pairs;
    for (const auto& [key, value] : items)
        pairs << QLatin1String(key) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));

    QUrl url(endereco, QUrl::StrictMode);
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    url.setPath(path + QStringLiteral("/email.php"));
    // Already encoded: kept as it is, so "+", "&", "=" and the like inside a value stay escaped.
    url.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    return url;
}

} // namespace cash
