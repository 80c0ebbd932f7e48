#pragma once
// The house's print settings: the single row of "impressao".
//
// Printing windows ask printDecision()/confirmPrint() right before a ticket or report. Only the
// exact text "0" prints; "1" asks first, for the two settings that offer "Perguntar" ("pergunta"
// for the account closing and "pergunta2" for the direct sale); any other text, the empty text of
// a fresh row included, prints nothing.
#include <QString>
#include <array>

namespace shell {
class Dialogs;
}
namespace data {
class Table;
}

namespace print {

enum class PrintDecision { Print, Ask, Skip };

// Reads one field of the row (opens the handle, reads, closes it).
QString readPrintSetting(data::Table& tmimpressao, const QString& field);

PrintDecision printDecision(data::Table& tmimpressao, const QString& field);

// Print: true. Ask: the question (title "Proteção", Yes and No), true on Yes. Skip: false.
bool confirmPrint(data::Table& tmimpressao, shell::Dialogs& dialogs, const QString& field, const QString& question);

// The row as the settings window shows it.
struct PrintSettings {
    static constexpr int kGroups = 8;
    // Chosen option of "pergunta", "pergunta2" ... "pergunta8"; -1 when none is chosen (the field
    // is empty, not a number, or not one of the group's options).
    std::array<int, kGroups> choice{-1, -1, -1, -1, -1, -1, -1, -1};
    int interval = 0;     // "atualizacaoquartos"
    QString porta;
};

QString choiceField(int group);    // 0 -> "pergunta", 1 -> "pergunta2", ... 7 -> "pergunta8"
int optionCount(int group);        // options of each group: 3, 3, 2, 2, 2, 2, 2, 2

PrintSettings loadPrintSettings(data::Table& tmimpressao);
// Edits the row (creating it when the table is empty) and posts. A group with no option chosen
// stores the empty text. "pergunta9" is not touched.
void storePrintSettings(data::Table& tmimpressao, const PrintSettings& s);

// The language of the screens, "pergunta9": its index, 0 when empty; a text that is not a number
// raises DbError.
int languageIndex(const QString& pergunta9);
int readLanguage(data::Table& tmimpressao);
void storeLanguage(data::Table& tmimpressao, int index);

} // namespace print
