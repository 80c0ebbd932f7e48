/*
 * Reads and writes the one settings row of the print table through data::SingleRecord. It turns
 * the row's text fields into a print decision, a PrintSettings value or a language index. Loading
 * and storing both derive field names from choiceField and accepted values from optionCount, so a
 * value stored for a group reads back into the same group.
 */
#include "print/printsettings.h"
#include "shell/dialogs.h"
#include "data/dberror.h"
#include "data/singlerecord.h"
#include "data/table.h"

namespace print {

QString readPrintSetting(data::Table& tmimpressao, const QString& field) {
    return data::SingleRecord(tmimpressao).text(field);
}

PrintDecision printDecision(data::Table& tmimpressao, const QString& field) {
    const QString v = readPrintSetting(tmimpressao, field);
    if (v == "0") return PrintDecision::Print;
    // The text "1" gives Ask only for the two asking fields. For any other field it falls through
    // to Skip, so "1" in "pergunta3" prints nothing.
    if (v == "1" && (field == "pergunta" || field == "pergunta2")) return PrintDecision::Ask;
    return PrintDecision::Skip;
}

bool confirmPrint(data::Table& tmimpressao, shell::Dialogs& dialogs, const QString& field, const QString& question) {
    switch (printDecision(tmimpressao, field)) {
    case PrintDecision::Print: return true;
    case PrintDecision::Ask: return dialogs.question(question, "Proteção");
    case PrintDecision::Skip: return false;
    }
    // Reached only by a value outside the three enumerators, which is treated like Skip.
    return false;
}

QString choiceField(int group) { return group == 0 ? QString("pergunta") : "pergunta" + QString::number(group + 1); }

int optionCount(int group) { return group < 2 ? 3 : 2; }

PrintSettings loadPrintSettings(data::Table& tmimpressao) {
    PrintSettings s;
    const data::Table& row = data::SingleRecord(tmimpressao).read();
    for (int g = 0; g < PrintSettings::kGroups; ++g) {
        bool ok = false;
        const int v = row.text(choiceField(g)).toInt(&ok);
        // A group keeps a value only when it parses as a whole number from 0 to optionCount(g) -
        // 1. For example, "2" stays in group 1 (three options) but becomes -1 in group 2 (two
        // options); an empty field fails toInt and also gives -1.
        s.choice[g] = ok && v >= 0 && v < optionCount(g) ? v : -1;
    }
    s.interval = static_cast<int>(row.integer("atualizacaoquartos"));
    s.porta = row.text("porta");
    // Closed only after every field has been copied into s, so the returned value needs nothing
    // more from the table.
    tmimpressao.close();
    return s;
}

void storePrintSettings(data::Table& tmimpressao, const PrintSettings& s) {
    data::SingleRecord(tmimpressao).write([&](data::Table& t) {
        for (int g = 0; g < PrintSettings::kGroups; ++g)
            t.setText(choiceField(g), s.choice[g] >= 0 ? QString::number(s.choice[g]) : QString());
        t.setInteger("atualizacaoquartos", s.interval);
        t.setText("porta", s.porta);
    });
}

int languageIndex(const QString& pergunta9) {
    if (pergunta9.isEmpty()) return 0;
    bool ok = false;
    // Trimming lets " 2 " parse as 2. A text of blanks alone is not caught by the empty check
    // above: it trims to empty, fails toInt and throws.
    int n = pergunta9.trimmed().toInt(&ok);
    if (!ok) throw data::DbError(QString("'%1' is not a valid integer value").arg(pergunta9));
    return n;
}

int readLanguage(data::Table& tmimpressao) { return languageIndex(data::SingleRecord(tmimpressao).text("pergunta9")); }

void storeLanguage(data::Table& tmimpressao, int index) {
    data::SingleRecord(tmimpressao).write([&](data::Table& t) { t.setText("pergunta9", QString::number(index)); });
}

} // namespace print
