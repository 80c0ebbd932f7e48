#include "print/cupsqueue.h"
#include "data/dberror.h"
#include <cups/cups.h>

namespace print {

namespace {

[[noreturn]] void fail(const QString& what, const QString& queue) {
    throw data::DbError(QString("%1 (fila de impressão \"%2\"): %3")
                            .arg(what, queue, QString::fromUtf8(cupsLastErrorString())));
}

// Whether the CUPS server libcups would use takes a connection (a lookup that finds nothing does
// not tell a missing queue from a server that is not there).
bool serverAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

} // namespace

void sendToQueue(const QString& queue, const QByteArray& bytes) {
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) {
        if (!serverAnswers())
            throw data::DbError(QString("O servidor de impressão CUPS (%1) não respondeu (fila de impressão \"%2\")")
                                    .arg(QString::fromUtf8(cupsServer()), queue));
        throw data::DbError(QString("A fila de impressão \"%1\" não existe neste computador").arg(queue));
    }
    cupsFreeDests(1, dest);

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "Cupom", 0, nullptr);
    if (job == 0) fail("O servidor de impressão CUPS recusou o cupom", queue);
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "cupom", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE
        || cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK) {
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw data::DbError(QString("Falha ao enviar o cupom à fila de impressão \"%1\": %2").arg(queue, reason));
    }
}

} // namespace print
