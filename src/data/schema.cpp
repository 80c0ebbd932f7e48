/*
 * Describes every table and field in one list, built once, and turns it into DDL for both engines.
 * build() fills the list and each table's name maps; schema(), findTable(), table() and TableDef's
 * lookups read it. createStatements() gives a new file its tables and base indexes and then
 * replays each upgrade below kSchemaVersion. serverCreateStatements() gives the server identity
 * rowids, the lv_casa table, the lv_upper function and the final indexes at once. addedColumns()
 * and upgradeStatements() list what each schema version adds to an existing file.
 */
#include "data/schema.h"
#include "data/dberror.h"
#include <QStringList>

namespace data {
namespace {

using T = FieldType;

// Shorthands that set only a FieldDef's name, type and, for text, its size; every other member
// keeps its default.
FieldDef tx(const char* n, int size) { return {n, T::Text, size}; }
FieldDef money(const char* n) { return {n, T::Money}; }
FieldDef num(const char* n) { return {n, T::Number}; }
FieldDef integer(const char* n) { return {n, T::Integer}; }
FieldDef blob(const char* n) { return {n, T::Blob}; }
FieldDef memo(const char* n) { return {n, T::Memo}; }

// One field per number from `from` to `to` inclusive, named prefix + number + suffix, all of one
// type and size: numbered("ACESSO", "", 1, 10, T::Text, 20) gives ACESSO1 to ACESSO10; from > to
// gives none.
std::vector<FieldDef> numbered(const char* prefix, const char* suffix, int from, int to, T type, int size = 0) {
    std::vector<FieldDef> out;
    for (int i = from; i <= to; ++i)
        out.push_back({QString(prefix) + QString::number(i) + suffix, type, size});
    return out;
}

// Concatenates the groups in the order written, so that order fixes each field's position and thus
// its index in byName.
std::vector<FieldDef> join(std::initializer_list<std::vector<FieldDef>> parts) {
    std::vector<FieldDef> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Tables are pushed in the order their CREATE statements come out; within a table, the field order
// is the column order.
std::vector<TableDef> build() {
    std::vector<TableDef> s;
    // The room table; its Nome is kept unique by the "nome" index in both create lists.
    s.push_back({"quantos", {
        {"Nome", T::Text, 20, true}, tx("tipo", 20), tx("estatus", 20), tx("emtrada", 20), tx("OBS", 100),
        tx("quarto", 20), {"codigo", T::AutoInc}, blob("FOTO"), {"FOTO2", T::Picture}, money("Desconto"),
        tx("placa", 20), tx("Modelo", 20), tx("pernoite", 20), tx("codigoqaurto", 20), tx("entrada2", 20),
        tx("numeropessoas", 20), money("valorinicio"), tx("telefone", 40), tx("tarifacao", 20),
        tx("tempolimpesa", 20), tx("saida", 20), tx("pago", 20), tx("tempo", 20), tx("restante", 20),
        tx("tempoestatus", 20), tx("nome2", 60), tx("rg1", 20), tx("rg2", 20), tx("veiculo", 60),
        tx("tempocorrido", 20), tx("tempotermino", 20), tx("status", 20), tx("naotocar", 20),
        tx("naotocar2", 20), tx("statusvencido", 30), tx("obs2", 120), tx("diaria", 20), tx("numero", 20)},
        "Nome", false, true});
    // Same first six field names and types, in the same order, as Produtos below.
    s.push_back({"itensProdutos", {
        tx("Nome", 40), tx("tipo", 20), money("Valor"), integer("Quantidade"), money("Total"), tx("obs", 20),
        tx("quarto", 20), tx("codigo", 20), tx("imprimil", 20)}});
    s.push_back({"Produtos", {
        tx("Nome", 40), tx("tipo", 20), money("Valor"), integer("Quantidade"), money("Total"), tx("obs", 20),
        money("custo"), money("lucro"), tx("lucrototal", 20), tx("codigo", 20), num("minimo"), num("procent"),
        blob("foto"), memo("descicao")}});
    s.push_back({"CAIXA", {
        {"DATA", T::Date}, tx("HORA", 20), tx("ENTRADA", 20), tx("SAIDA", 20), tx("Descriminacao", 20),
        money("valor"), tx("Quarto", 20), tx("OBS", 100), tx("OPERADOR", 20), tx("CODIGO", 20),
        integer("quantidade"), money("Total"), money("desconto"), tx("motivo", 80), tx("placa", 200),
        tx("Modelo", 20), tx("pernoite", 20), tx("tipopagamento", 40), money("acressicimo"),
        tx("tipoentrada", 20), tx("datasaida", 20), tx("horalimpesa", 20), tx("responsavellimpesa", 60),
        tx("documento", 40), tx("responsavelchecar", 80), tx("pago", 20), tx("docquarto", 40),
        tx("limpesainicio", 20), tx("limpesafim", 20), tx("tempolimpesa", 20)}});
    // "SENHA" holds an Argon2id hash string, hence 128 characters; "SENHAINDICE" the lookup
    // digest of the password under the house's salt (hex), unique among operators.
    s.push_back({"OPERADOR", join({{tx("NOME", 40), tx("SENHA", 128)},
                                   numbered("ACESSO", "", 1, 10, T::Text, 20),
                                   {tx("funcao", 40), {"SENHAINDICE", T::Text, 64, false, 3}}})});
    // In order: the base rates, twelve money fields 1hora to 12hora, further settings, twelve
    // money fields 1h_especial to 12h_especial, then the overnight and day limits.
    s.push_back({"config_valores", join({
        {tx("Tipo", 40), money("hora"), money("meia"), money("PERNOITE"), money("DIA"), tx("HORAINICIAL", 20),
         tx("HORAFINAL", 20), tx("diasemana", 40)},
        numbered("", "hora", 1, 12, T::Money),
        {money("semana"), money("mensal"), tx("tempo1hora", 20), tx("tempoextra", 20), tx("diariaincio", 20),
         tx("diariafim", 20), tx("horaespecial", 20), tx("horaespecialinicio", 20), tx("horaespecialfim", 20)},
        numbered("", "h_especial", 1, 12, T::Money),
        {tx("duracaopernoite", 20), tx("duracaodiaria", 20), tx("ativarlimitepernoite", 20),
         money("quantidadepernoite"), tx("ativarlimitediaria", 20), money("quantidadediaria")}})});
    s.push_back({"tipoquarto", {tx("nome", 40)}});
    // "pixchave", "pixnome", "pixcidade": the house's PIX key and the merchant name and city its
    // QR codes carry; an empty key offers no PIX code anywhere.
    s.push_back({"empresa", {tx("nome", 80), tx("endereco", 80), tx("bairro", 40), tx("telefone", 40),
                             tx("cnpj", 40), blob("foto"), tx("cidade", 40),
                             {"pixchave", T::Text, 77, false, 5}, {"pixnome", T::Text, 25, false, 5},
                             {"pixcidade", T::Text, 15, false, 5}}, {}, true});
    s.push_back({"conteudoqaurto", {tx("quarto", 40), tx("descricaoitem", 80), memo("obsitem")}});
    // Starts with CAIXA's field names up to acressicimo, but OBS and placa are 20 characters here
    // and motivo is a memo; it then ends with cc and pago.
    s.push_back({"Despesas", {
        {"DATA", T::Date}, tx("HORA", 20), tx("ENTRADA", 20), tx("SAIDA", 20), tx("Descriminacao", 20),
        money("valor"), tx("Quarto", 20), tx("OBS", 20), tx("OPERADOR", 20), tx("CODIGO", 20),
        integer("quantidade"), money("Total"), money("desconto"), memo("motivo"), tx("placa", 20),
        tx("Modelo", 20), tx("pernoite", 20), tx("tipopagamento", 40), money("acressicimo"), tx("cc", 40),
        tx("pago", 20)}});
    // cancelado is the only Boolean field in the schema: INTEGER on the file, bigint on the
    // server.
    s.push_back({"reserva", {
        tx("data", 20), tx("hora", 20), tx("cliente", 80), tx("documento", 40), tx("telefone", 40),
        tx("entrada", 20), tx("saida", 20), tx("tempo", 20), tx("tipo", 40), money("valorentrada"),
        tx("confirmado", 20), tx("numeropessoas", 20), tx("hospedado", 20), tx("quarto", 40),
        {"cancelado", T::Boolean}}});
    // "saltsenha": the house's salt of the operators' lookup digests (hex), made once.
    s.push_back({"config", {money("trolerancia"), tx("backup", 20), tx("local", 120),
                            {"saltsenha", T::Text, 64, false, 3}}, {}, true});
    s.push_back({"frequencia", {tx("data", 20), tx("dia", 20), tx("quantidade", 20), money("valor")}});
    s.push_back({"ccdespesas", {tx("nome", 20)}});
    s.push_back({"caixaabertura", {tx("data", 20), tx("hora", 20), tx("usuario", 80), money("valorentrada"),
                                   money("valorsaida"), tx("usuariofechamento", 80), tx("estatus", 20),
                                   tx("documento", 60)}, {}, true});
    s.push_back({"cliente", {tx("nome", 80), tx("rg", 20), tx("estatus", 60), tx("ocorrencia", 200),
                             tx("responsavel", 80)}});
    s.push_back({"impressao", {tx("pergunta", 20), tx("pergunta2", 20), tx("porta", 80), tx("pergunta3", 20),
                               tx("pergunta4", 20), tx("pergunta5", 20), tx("pergunta6", 20), tx("pergunta7", 20),
                               tx("pergunta8", 20), integer("atualizacaoquartos"), tx("pergunta9", 20)}, {}, true});
    s.push_back({"doccaixa", {tx("abertura", 20), tx("saida", 20), tx("operadorentrada", 20),
                              tx("operadorsaida", 20), money("valorentrada"), money("valorsaida"),
                              money("valorcaixa"), money("diferenca"), tx("obs", 120), tx("data", 20)}});
    s.push_back({"clienteentrada", {tx("documento", 40), tx("nome", 80), tx("tipo", 20), tx("obs", 200),
                                    tx("operador", 80)}});
    s.push_back({"clienteentrada2", {tx("documento", 40), tx("nome", 80), tx("tipo", 20), tx("obs", 200),
                                     tx("registro", 40), tx("quarto", 40), tx("operador", 80)}});
    s.push_back({"entradaestoque", {tx("data", 20), tx("hora", 20), tx("documento", 40), tx("operador", 20),
                                    money("valor"), tx("pago", 20), tx("vencimento", 20), tx("fornecedor", 80)}});
    s.push_back({"feriados", {tx("dia", 10), tx("mes", 10), tx("descicao", 80)}});
    s.push_back({"manutencao", {tx("data", 20), tx("hora", 20), tx("quarto", 40), tx("operador", 40),
                                tx("obs", 100), tx("status", 20), tx("operador2", 40), tx("data2", 20),
                                tx("hora2", 20)}});
    s.push_back({"limpesa", {tx("quarto", 20), tx("data", 20), tx("operador", 60), tx("responsavel", 60),
                             tx("tempo", 20), tx("estatus", 20)}});
    s.push_back({"erros", {tx("data", 20), tx("hora", 20), tx("evento", 600)}});
    s.push_back({"pesquisa", {tx("nome", 40), tx("numero", 20)}});
    s.push_back({"pesquisa2", {tx("nome", 40), tx("numero", 20), money("valor"), money("total")}});
    // The five status pictures a room tile shows; since the version-3 upgrade the room rows' own
    // FOTO copies are emptied.
    s.push_back({"imagem", {blob("oculpado"), blob("livre"), blob("limpando"), blob("manuntecao"),
                            blob("reservado")}, {}, true});
    s.push_back({"soms", {blob("nome"), tx("som", 60)}});
    s.push_back({"Valoresextras", {tx("descricao", 80), money("valor"), tx("tipo", 20)}});
    s.push_back({"Valoresextrasitens", {tx("descricao", 80), money("valor"), tx("tipo", 20), tx("quarto", 40)}});
    s.push_back({"HoraTabela", {money("Hora"), money("Minuto"), tx("DIA", 20)}});
    // Both maps go from name to position: byName by the exact name, byLowerName by the lower-cased
    // name, for indexOf's fallback; two names alike but for case would leave the later index in
    // byLowerName.
    for (auto& t : s)
        for (int i = 0; i < int(t.fields.size()); ++i) {
            t.byName.insert(t.fields[i].name, i);
            t.byLowerName.insert(t.fields[i].name.toLower(), i);
        }
    return s;
}

// File column types: dates kept as text, money and numbers as REAL, counters and booleans as
// INTEGER; the last return is reached only for a value outside the enum.
QString sqlType(FieldType t) {
    switch (t) {
    case T::Text: case T::Memo: case T::Date: return "TEXT";
    case T::Money: case T::Number: return "REAL";
    case T::Integer: case T::AutoInc: case T::Boolean: return "INTEGER";
    case T::Blob: case T::Picture: return "BLOB";
    }
    return "TEXT";
}

} // namespace

// The exact name first; otherwise trimmed and lower-cased, so " nome " finds "Nome". The exact
// lookup does not trim. -1 when neither matches.
int TableDef::indexOf(const QString& n) const {
    auto it = byName.constFind(n);
    if (it != byName.constEnd()) return *it;
    auto lower = byLowerName.constFind(n.trimmed().toLower());
    return lower != byLowerName.constEnd() ? *lower : -1;
}

// The pointer points into the static list from schema(), which is never changed after it is built,
// so it stays valid; nullptr for an unknown name.
const FieldDef* TableDef::field(const QString& n) const {
    int i = indexOf(n);
    return i < 0 ? nullptr : &fields[i];
}

// Built on the first call; the language makes the static's initialization run once, even when
// first calls overlap.
const std::vector<TableDef>& schema() {
    static const std::vector<TableDef> s = build();
    return s;
}

// An exact match wins over a case-insensitive one, so only a name with no exact table falls back
// to case.
const TableDef* findTable(const QString& name) {
    for (const auto& t : schema())
        if (t.name == name) return &t;
    for (const auto& t : schema())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// As findTable, but a name no table has, exactly or without regard to case, throws DbError instead
// of giving null.
const TableDef& table(const QString& name) {
    if (auto t = findTable(name)) return *t;
    throw DbError(QString("Table '%1' not found").arg(name));
}

// Only Text columns get NOT NULL DEFAULT '', so a Memo or Date column may hold NULL; the text size
// is not written into the file's column.
QString columnSql(const FieldDef& f) {
    QString c = QString("\"%1\" %2").arg(f.name, sqlType(f.type));
    if (f.type == T::Text) c += " NOT NULL DEFAULT ''";
    return c;
}

// Every field of every table whose since equals version, with its table name: version 3 gives
// OPERADOR.SENHAINDICE and config.saltsenha; version 5 gives empresa's pixchave, pixnome and
// pixcidade.
std::vector<std::pair<QString, const FieldDef*>> addedColumns(int version) {
    std::vector<std::pair<QString, const FieldDef*>> out;
    for (const auto& t : schema())
        for (const auto& f : t.fields)
            if (f.since == version) out.emplace_back(t.name, &f);
    return out;
}

// After the tables and base indexes, the upgrades for versions 1 to kSchemaVersion - 1 run in
// order, so a new file ends with the indexes an upgraded file has. Once version 3 is below
// kSchemaVersion, its step drops the produtos_nome made just below and adds produtos_busca. Its
// UPDATE finds no row in a new file.
std::vector<std::string> createStatements() {
    std::vector<std::string> out;
    for (const auto& t : schema()) {
        QStringList cols;
        for (const auto& f : t.fields) cols << columnSql(f);
        out.push_back(QString("CREATE TABLE \"%1\" (%2)").arg(t.name, cols.join(", ")).toStdString());
    }
    // The room name is unique; the other indexes serve the filters that run most often.
    out.push_back("CREATE UNIQUE INDEX nome ON quantos(Nome)");
    out.push_back("CREATE INDEX quantos_numero ON quantos(numero)");
    out.push_back("CREATE INDEX caixa_documento ON CAIXA(documento)");
    out.push_back("CREATE INDEX caixa_codigo ON CAIXA(CODIGO)");
    out.push_back("CREATE INDEX caixa_data ON CAIXA(DATA)");
    out.push_back("CREATE INDEX itens_quarto ON itensProdutos(quarto)");
    out.push_back("CREATE INDEX produtos_nome ON Produtos(Nome)");
    for (int v = 1; v < kSchemaVersion; ++v)
        for (auto& sql : upgradeStatements(v)) out.push_back(std::move(sql));
    return out;
}

namespace {
// Server columns: Text becomes varchar of the field's size with byte-wise "C" collation and NOT
// NULL DEFAULT ''. Money becomes numeric(15,2), so amounts keep two decimals. Memo and Date become
// text with the same collation, left nullable.
QString serverColumn(const FieldDef& f) {
    const QString name = "\"" + f.name + "\" ";
    switch (f.type) {
    case T::Text: return name + QString("varchar(%1) COLLATE \"C\" NOT NULL DEFAULT ''").arg(f.size);
    case T::Memo: case T::Date: return name + "text COLLATE \"C\"";
    case T::Money: return name + "numeric(15,2)";
    case T::Number: return name + "double precision";
    case T::Integer: case T::AutoInc: case T::Boolean: return name + "bigint";
    case T::Blob: case T::Picture: return name + "bytea";
    }
    return name + "text";
}
} // namespace

std::vector<std::string> serverCreateStatements() {
    std::vector<std::string> out;
    for (const auto& t : schema()) {
        // Each server table gets an explicit rowid, which the server fills unless a value is
        // given; the file's create statements declare none.
        QStringList cols{"rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"};
        for (const auto& f : t.fields) cols << serverColumn(f);
        out.push_back(QString("CREATE TABLE \"%1\" (%2)").arg(t.name, cols.join(", ")).toStdString());
    }
    // lv_casa is made outside the schema list; its two columns are not null and dados starts at 0.
    out.push_back("CREATE TABLE lv_casa (versao integer NOT NULL, dados bigint NOT NULL DEFAULT 0)");
    // Upper-casing that knows accented letters, as the file's own function.
    out.push_back("CREATE OR REPLACE FUNCTION lv_upper(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                  "AS 'SELECT upper($1 COLLATE \"default\")'");
    // The server gets the final index set directly, and upgradeStatements is not run for it. It
    // has quantos_quadro, operador_senhaindice and produtos_busca, and never produtos_nome.
    out.push_back("CREATE UNIQUE INDEX nome ON \"quantos\"(\"Nome\")");
    out.push_back("CREATE INDEX quantos_numero ON \"quantos\"(\"numero\")");
    out.push_back("CREATE INDEX caixa_documento ON \"CAIXA\"(\"documento\")");
    out.push_back("CREATE INDEX caixa_codigo ON \"CAIXA\"(\"CODIGO\")");
    out.push_back("CREATE INDEX caixa_data ON \"CAIXA\"(\"DATA\")");
    out.push_back("CREATE INDEX itens_quarto ON \"itensProdutos\"(\"quarto\")");
    out.push_back("CREATE INDEX quantos_quadro ON \"quantos\"(\"Nome\", \"numero\", \"estatus\", \"codigoqaurto\", "
                  "\"emtrada\", \"placa\", \"tempocorrido\", \"pernoite\", \"diaria\", \"quarto\")");
    // Partial index: rows with an empty SENHAINDICE are left out, so any number of operators may
    // have none, while two equal digests are refused.
    out.push_back("CREATE UNIQUE INDEX operador_senhaindice ON \"OPERADOR\"(\"SENHAINDICE\") WHERE \"SENHAINDICE\" <> ''");
    out.push_back("CREATE INDEX produtos_busca ON \"Produtos\"(\"Nome\", \"codigo\", \"Quantidade\", \"Valor\")");
    return out;
}

// File-engine statements run when a file at fromVersion is brought forward; names are unquoted, as
// the file takes them. Steps 2 and 3 use IF EXISTS / IF NOT EXISTS, so running them twice does not
// fail; step 1 does not.
std::vector<std::string> upgradeStatements(int fromVersion) {
    switch (fromVersion) {
    case 3:
        // A tile shows the picture of its room's status from the five status pictures: the copy
        // each room row held is emptied (the column stays), so that rewriting a room's few text
        // fields no longer rewrites a picture's worth of pages.
        // The product lookup (name or code, with the stock and the price) reads this index alone,
        // never the product rows, whose photos spread them one to a page. It replaces the index
        // on the name alone, which the engine preferred for the order by name and then read every
        // row for its code.
        return {"UPDATE quantos SET FOTO = NULL WHERE FOTO IS NOT NULL",
                "CREATE INDEX IF NOT EXISTS produtos_busca ON Produtos(Nome, codigo, Quantidade, Valor)",
                "DROP INDEX IF EXISTS produtos_nome"};
    case 2:
        // The operators' lookup digest is unique, so that no two operators can ever hold one
        // password, whichever desks set them.
        return {"CREATE UNIQUE INDEX IF NOT EXISTS operador_senhaindice ON OPERADOR(SENHAINDICE) WHERE SENHAINDICE <> ''"};
    case 1:
        // The room fields the board and the elapsed-time refresh read, in name order: they are
        // read from this index alone, never from the room rows, whose pictures sit before them.
        return {"CREATE INDEX quantos_quadro ON quantos(Nome, numero, estatus, codigoqaurto, emtrada, placa, "
                "tempocorrido, pernoite, diaria, quarto)"};
    // Any other version has no statements here; fields a version adds are listed by addedColumns
    // instead.
    default: return {};
    }
}

} // namespace data
