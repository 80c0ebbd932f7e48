#pragma once
// The company record ("empresa", one row) and the status pictures ("imagem", one row): what the
// company window, the screen pictures window and the company loader read and write.
#include "billing/pix.h"
#include "data/table.h"
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace settings {

struct Empresa {
    QString nome;
    QString cnpj;
    QString endereco;
    QString bairro;
    QString telefone;
    QString cidade;      // the e-mail address the cash closing reports to
    QByteArray foto;     // bytes of a JPEG file, the logo
    QString pixChave;    // the house's PIX key; empty: no PIX code is offered
    QString pixNome;     // the merchant name the PIX code carries (the company name when empty)
    QString pixCidade;   // the merchant city the PIX code carries
};

// Reads the single record afresh (the handle is reopened and stays open).
Empresa loadEmpresa(data::Table& empresa);
// Writes the fields the company window edits ("bairro" and "foto" are kept) and posts; the PIX
// key in its canonical form when it reads (the window refuses one that does not).
void storeEmpresa(data::Table& empresa, const Empresa& e);
// The house's PIX record from the company record: the key in its canonical form when it reads,
// so a key an older version stored as typed ("(41) 99876-5432") charges as "+5541998765432"; one
// that does not read is kept as stored and charges nothing (billing::pixReady). The merchant name
// is the company name when none is set.
billing::PixAccount pixAccount(const Empresa& e);
// What the company window refuses to store, for the desk: a typed PIX key that does not read
// (billing::readPixKey: eleven bare digits that may be a CPF or a mobile are refused here), or
// what keeps the house from charging (billing::pixAccountProblem). Empty when it can be stored.
QString pixProblem(const Empresa& e);
// Reads it afresh from the single record.
billing::PixAccount loadPixAccount(data::Table& empresa);
// "bairro", which the company window does not edit.
void storeBairro(data::Table& empresa, const QString& bairro);
// Copies a logo file's bytes into "foto" as they are, and posts.
void storeLogo(data::Table& empresa, const QByteArray& bytes);

// The logo as a picture; an empty "foto" gives a null image, bytes that are not a JPEG picture
// raise DbError.
QImage decodeLogo(const QByteArray& foto);

// The status pictures' columns of "imagem", in the order the screen pictures window shows them.
inline const QStringList kStatusPictureColumns = {QStringLiteral("oculpado"), QStringLiteral("manuntecao"),
                                                  QStringLiteral("livre"), QStringLiteral("limpando"),
                                                  QStringLiteral("reservado")};
// A bitmap file's bytes for one of those columns; a file that is not a picture raises DbError.
QByteArray readBitmapFile(const QString& path);
// Stores a picture into a column of the single "imagem" record and posts (the handle stays open).
void storeStatusPicture(data::Table& imagem, const QString& column, const QByteArray& bytes);

// The display language: its items, and the index stored as decimal text in "impressao"."pergunta9".
inline const QStringList kLanguages = {QStringLiteral("Português"), QStringLiteral("Ingles"),
                                       QStringLiteral("Espanhol")};
// The stored index is read and written by the print settings (print/printsettings.h).

} // namespace settings
