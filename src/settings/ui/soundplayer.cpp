/*
 * Turns stored sound bytes into files in a temporary folder and plays them through one sound
 * effect at a time. play and playWords look a sound up, write it under a fresh numbered name and
 * start it.
 */
#include "settings/ui/soundplayer.h"
#include "data/dberror.h"
#include "settings/sounds.h"
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace settings {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}
SoundPlayer::~SoundPlayer() = default;

QString SoundPlayer::write(const QString& name, const QByteArray& bytes) {
    if (!dir_.isValid()) throw data::DbError("Cannot create the folder for the sounds");
    // A new file each time: the one still playing is never rewritten under the player.
    const QString path = dir_.filePath(QString("%1-%2.wav").arg(name).arg(++serial_));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw data::DbError(QString("Cannot create file \"%1\". %2").arg(path, f.errorString()));
    return path;
}

void SoundPlayer::start(const QString& file) {
    lastFile_ = file;
    // The previous effect is destroyed here, so at most one effect exists at a time.
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(file));
    effect_->play();
}

void SoundPlayer::play(data::Handles& h, const QString& som) {
    const auto bytes = findSound(h, som);
    if (!bytes) return;
    start(write("som", *bytes));
}

void SoundPlayer::playWords(data::Handles& h, shell::Clock& clock, const QStringList& words) {
    for (int i = 0; i < words.size(); ++i) {
        const auto bytes = findSound(h, words[i] + ".wav");
        if (!bytes) continue;
        // The word's index names the file: the first word on the player's first write becomes
        // "0-1.wav". After the pause the sound is stopped before the next word starts.
        start(write(QString::number(i), *bytes));
        clock.pause(1000);
        if (effect_) effect_->stop();
    }
}

} // namespace settings
