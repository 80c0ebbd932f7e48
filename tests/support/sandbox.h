#pragma once
// Where a test program runs: a scratch folder of its own, made before Qt starts, with the working
// folder, HOME and every XDG folder inside it, so that nothing a test does reaches the user's
// home, desktop or the source tree. At the end the program fails when a file appeared there that
// no test was given: every test writes only into its own temporary folder.
#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace testsupport {

class Sandbox {
public:
    Sandbox() {
        if (!root_.isValid()) return;
        for (const char* sub : {"trabalho", "casa/.config", "casa/.local/share", "casa/.local/state", "casa/.cache",
                                "casa/run", "casa/Desktop"})
            QDir().mkpath(root_.filePath(sub));
        QFile::setPermissions(root_.filePath("casa/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner);
        qputenv("HOME", root_.filePath("casa").toUtf8());
        qputenv("XDG_CONFIG_HOME", root_.filePath("casa/.config").toUtf8());
        qputenv("XDG_DATA_HOME", root_.filePath("casa/.local/share").toUtf8());
        qputenv("XDG_STATE_HOME", root_.filePath("casa/.local/state").toUtf8());
        qputenv("XDG_CACHE_HOME", root_.filePath("casa/.cache").toUtf8());
        qputenv("XDG_RUNTIME_DIR", root_.filePath("casa/run").toUtf8());
        qputenv("XDG_DESKTOP_DIR", root_.filePath("casa/Desktop").toUtf8());
        if (::chdir(QFile::encodeName(root_.filePath("trabalho")).constData()) != 0) return;
        ready_ = true;
    }

    // The files that appeared in the working folder or the home, besides what Qt and the font
    // library keep there for themselves (their caches, the file dialog's last folder).
    QStringList strayFiles() const {
        QStringList stray;
        QDirIterator it(root_.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = QDir(root_.path()).relativeFilePath(it.next());
            if (rel.startsWith("casa/.cache/") || rel == "casa/.config/QtProject.conf" || rel.startsWith("casa/run/"))
                continue;
            stray << rel;
        }
        return stray;
    }

    // The tests' result, failed when a test left a file outside its own temporary folder.
    int verdict(int testsResult) const {
        if (!ready_) {
            std::fputs("the test sandbox could not be made\n", stderr);
            return 1;
        }
        const QStringList stray = strayFiles();
        for (const QString& f : stray) std::fprintf(stderr, "written outside a test's temporary folder: %s\n",
                                                    qPrintable(f));
        return stray.isEmpty() ? testsResult : 1;
    }

private:
    QTemporaryDir root_;
    bool ready_ = false;
};

} // namespace testsupport
