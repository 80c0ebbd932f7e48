#include "print/cupsqueue.h"
#include "data/dberror.h"
#include <cups/cups.h>

namespace print {

namespace {

// Why the server refused, in the desk's language: libcups's own text is English, so the status
// code is told in Portuguese and an unusual one by its number.
QString refusalReason(ipp_status_t status) {
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return "a fila não está aceitando trabalhos";
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: return "a fila está desativada";
    case IPP_STATUS_ERROR_NOT_FOUND: return "a fila não existe no servidor";
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return "este usuário não tem permissão de imprimir nela";
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return "a fila não aceita cupons sem conversão (raw)";
    case IPP_STATUS_ERROR_REQUEST_ENTITY: return "o cupom é grande demais para o servidor";
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TEMPORARY: return "o servidor está ocupado ou indisponível; tente de novo";
    case IPP_STATUS_ERROR_DEVICE: return "a impressora da fila está com defeito";
    default: return QString("o servidor respondeu com o código IPP 0x%1").arg(int(status), 4, 16, QChar('0'));
    }
}

[[noreturn]] void fail(const QString& what, const QString& queue) {
    throw data::DbError(QString("%1 (fila de impressão \"%2\"): %3").arg(what, queue, refusalReason(cupsLastError())));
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
        const QString reason = refusalReason(cupsLastError());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw data::DbError(QString("Falha ao enviar o cupom à fila de impressão \"%1\": %2").arg(queue, reason));
    }
}

} // namespace print
