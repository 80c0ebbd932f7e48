#pragma once
// The sound store "soms": short ".wav" announcements kept in the database ("som" the file name,
// "nome" the file's bytes), so that every desk plays the same sounds.
#include "data/handles.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace settings {

// The bytes of the sound stored under this file name ("Aguarde.wav"); none when there is none.
std::optional<QByteArray> findSound(data::Handles& h, const QString& som);

// Copies a ".wav" file into a new sound record named after the file (without its folder).
// A file that cannot be read raises DbError.
void importSound(data::Handles& h, const QString& path);

} // namespace settings
