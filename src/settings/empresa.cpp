/*
 * Reads and writes the single company record and the single status pictures record, and derives
 * the PIX account from the company fields. The billing readers put keys in canonical form both
 * when they are stored and when they are used for charging.
 */
#include "settings/empresa.h"
#include "data/dberror.h"
#include "data/singlerecord.h"
#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace settings {

Empresa loadEmpresa(data::Table& table) {
    const data::Table& t = data::SingleRecord(table).read();
    Empresa e;
    e.nome = t.text("nome");
    e.cnpj = t.text("cnpj");
    e.endereco = t.text("endereco");
    e.bairro = t.text("bairro");
    e.telefone = t.text("telefone");
    e.cidade = t.text("cidade");
    e.foto = t.blob("foto");
    e.pixChave = t.text("pixchave");
    e.pixNome = t.text("pixnome");
    e.pixCidade = t.text("pixcidade");
    return e;
}

billing::PixAccount pixAccount(const Empresa& e) {
    const billing::PixKeyReading key = billing::readStoredPixKey(e.pixChave);
    // The stored-key reader is used here, so a key it rejects falls back to the trimmed stored
    // text. A pixNome that is blank after trimming gives the company name; a non-blank one is
    // passed untrimmed.
    return {key.ok() ? key.key : e.pixChave.trimmed(), e.pixNome.trimmed().isEmpty() ? e.nome : e.pixNome, e.pixCidade};
}

QString pixProblem(const Empresa& e) {
    const billing::PixKeyReading typed = billing::readPixKey(e.pixChave);
    // The typed-key reader runs first; only a key it accepts goes on to the account check.
    return typed.ok() ? billing::pixAccountProblem(pixAccount(e)) : typed.problem;
}

billing::PixAccount loadPixAccount(data::Table& empresa) { return pixAccount(loadEmpresa(empresa)); }

void storeEmpresa(data::Table& table, const Empresa& e) {
    data::SingleRecord(table).write(
        [&](data::Table& t) {
            t.setText("nome", e.nome);
            t.setText("cnpj", e.cnpj);
            t.setText("endereco", e.endereco);
            t.setText("cidade", e.cidade);
            t.setText("telefone", e.telefone);
            // Stored through pixAccount, so a key that reads is written in its canonical form.
            t.setText("pixchave", pixAccount(e).key);
            t.setText("pixnome", e.pixNome.trimmed());
            t.setText("pixcidade", e.pixCidade.trimmed());
        },
        true);
}

void storeBairro(data::Table& table, const QString& bairro) {
    data::SingleRecord(table).write([&](data::Table& t) { t.setText("bairro", bairro); }, true);
}

void storeLogo(data::Table& table, const QByteArray& bytes) {
    data::SingleRecord(table).write([&](data::Table& t) { t.setBlob("foto", bytes); }, true);
}

QImage decodeLogo(const QByteArray& foto) {
    if (foto.isEmpty()) return {};
    QImage img;
    // Decoded as JPEG only; bytes in other picture formats raise here.
    if (!img.loadFromData(foto, "JPEG")) throw data::DbError("The company logo is not a valid JPEG picture");
    return img;
}

QByteArray readBitmapFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw data::DbError(QString("Cannot open file \"%1\"").arg(path));
    QByteArray bytes = f.readAll();
    // Any format QImage recognizes passes this check, not only bitmaps.
    if (QImage::fromData(bytes).isNull()) throw data::DbError("Bitmap image is not valid");
    return bytes;
}

void storeStatusPicture(data::Table& imagem, const QString& column, const QByteArray& bytes) {
    data::SingleRecord(imagem).write([&](data::Table& t) { t.setBlob(column, bytes); }, true);
}

} // namespace settings
