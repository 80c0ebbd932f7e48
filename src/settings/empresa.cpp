#include "settings/empresa.h"
#include "data/dberror.h"
#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace settings {

Empresa loadEmpresa(data::Table& t) {
    t.close();
    t.open();
    Empresa e;
    e.nome = t.text("nome");
    e.cnpj = t.text("cnpj");
    e.endereco = t.text("endereco");
    e.bairro = t.text("bairro");
    e.telefone = t.text("telefone");
    e.cidade = t.text("cidade");
    e.foto = t.blob("foto");
    return e;
}

void storeEmpresa(data::Table& t, const Empresa& e) {
    t.open();
    t.edit();
    t.setText("nome", e.nome);
    t.setText("cnpj", e.cnpj);
    t.setText("endereco", e.endereco);
    t.setText("cidade", e.cidade);
    t.setText("telefone", e.telefone);
    t.post();
}

void storeLogo(data::Table& t, const QByteArray& bytes) {
    t.open();
    t.edit();
    t.setBlob("foto", bytes);
    t.post();
}

QImage decodeLogo(const QByteArray& foto) {
    if (foto.isEmpty()) return {};
    QImage img;
    if (!img.loadFromData(foto, "JPEG")) throw data::DbError("The company logo is not a valid JPEG picture");
    return img;
}

QByteArray readBitmapFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw data::DbError(QString("Cannot open file \"%1\"").arg(path));
    QByteArray bytes = f.readAll();
    if (QImage::fromData(bytes).isNull()) throw data::DbError("Bitmap image is not valid");
    return bytes;
}

void storeStatusPicture(data::Table& t, const QString& column, const QByteArray& bytes) {
    t.open();
    t.edit();
    t.setBlob(column, bytes);
    t.post();
}

int languageIndex(const QString& pergunta9) {
    if (pergunta9.isEmpty()) return 0;
    bool ok = false;
    int n = pergunta9.trimmed().toInt(&ok);
    if (!ok) throw data::DbError(QString("'%1' is not a valid integer value").arg(pergunta9));
    return n;
}

int readLanguage(data::Table& t) {
    t.close();
    t.open();
    const QString stored = t.text("pergunta9");
    t.close();
    return languageIndex(stored);
}

void storeLanguage(data::Table& t, int index) {
    t.close();
    t.open();
    t.edit();
    t.setText("pergunta9", QString::number(index));
    t.post();
    t.close();
}

} // namespace settings
