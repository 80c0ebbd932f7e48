#include "print/printsettings.h"
#include "shell/dialogs.h"
#include "data/table.h"

namespace print {

QString readPrintSetting(data::Table& tmimpressao, const QString& field) {
    tmimpressao.open();
    tmimpressao.first();
    QString value = tmimpressao.text(field);
    tmimpressao.close();
    return value;
}

PrintDecision printDecision(data::Table& tmimpressao, const QString& field) {
    const QString v = readPrintSetting(tmimpressao, field);
    if (v == "0") return PrintDecision::Print;
    if (v == "1" && (field == "pergunta" || field == "pergunta2")) return PrintDecision::Ask;
    return PrintDecision::Skip;
}

bool confirmPrint(data::Table& tmimpressao, shell::Dialogs& dialogs, const QString& field, const QString& question) {
    switch (printDecision(tmimpressao, field)) {
    case PrintDecision::Print: return true;
    case PrintDecision::Ask: return dialogs.question(question, "Proteção");
    case PrintDecision::Skip: return false;
    }
    return false;
}

QString choiceField(int group) { return group == 0 ? QString("pergunta") : "pergunta" + QString::number(group + 1); }

int optionCount(int group) { return group < 2 ? 3 : 2; }

PrintSettings loadPrintSettings(data::Table& tmimpressao) {
    PrintSettings s;
    tmimpressao.open();
    tmimpressao.first();
    for (int g = 0; g < PrintSettings::kGroups; ++g) {
        bool ok = false;
        const int v = tmimpressao.text(choiceField(g)).toInt(&ok);
        s.choice[g] = ok && v >= 0 && v < optionCount(g) ? v : -1;
    }
    s.interval = static_cast<int>(tmimpressao.integer("atualizacaoquartos"));
    s.porta = tmimpressao.text("porta");
    tmimpressao.close();
    return s;
}

void storePrintSettings(data::Table& tmimpressao, const PrintSettings& s) {
    tmimpressao.open();
    tmimpressao.first();
    if (tmimpressao.isEmpty()) tmimpressao.insert();
    else tmimpressao.edit();
    for (int g = 0; g < PrintSettings::kGroups; ++g)
        tmimpressao.setText(choiceField(g), s.choice[g] >= 0 ? QString::number(s.choice[g]) : QString());
    tmimpressao.setInteger("atualizacaoquartos", s.interval);
    tmimpressao.setText("porta", s.porta);
    tmimpressao.post();
    tmimpressao.close();
}

} // namespace print
