#pragma once
// Plays the stored sounds: the bytes are written to a private temporary folder of the program
// (never the program's own folder, which an installed program cannot write) and played without
// blocking the desk.
#include "data/handles.h"
#include "shell/clock.h"
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QSoundEffect;

namespace settings {

class SoundPlayer : public QObject {
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Plays the sound stored as `som` ("Aguarde.wav"); a name with no sound plays nothing.
    void play(data::Handles& h, const QString& som);
    // Plays each word's sound ("<word>.wav") in turn, one second apart (a responsive pause);
    // words without a sound are skipped.
    void playWords(data::Handles& h, shell::Clock& clock, const QStringList& words);

    // The file last written for playing ("" when nothing was played).
    const QString& lastFile() const { return lastFile_; }

private:
    QString write(const QString& name, const QByteArray& bytes);
    void start(const QString& file);

    QTemporaryDir dir_;
    std::unique_ptr<QSoundEffect> effect_;
    QString lastFile_;
    int serial_ = 0;
};

} // namespace settings
