// The desk's windows: each is created the first time it is opened, opens with its own request,
// is wired by the hooks of whoever needs it whenever it comes to exist, and goes in the reverse
// order of creation. The program starts with none of them.
#include "shell/ui/windowregistry.h"
#include "app/ui/app.h"
#include "appfixture.h"
#include "cash/TForm_abri_caixa.h"
#include "cash/ui/windows.h"
#include <QStringList>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

QStringList g_log;

struct Note {
    QString text;
};

class Opened : public QWidget {
public:
    using Request = Note;
    explicit Opened(shell::Desk&) { g_log << "create Opened"; }
    ~Opened() override { g_log << "destroy Opened"; }
    void abrir(const Request& r) { g_log << "open Opened " + r.text; }
};

class Plain : public QWidget {
public:
    using Request = shell::NoRequest;
    explicit Plain(shell::Desk&) { g_log << "create Plain"; }
    ~Plain() override { g_log << "destroy Plain"; }
    void abrir(const Request& = {}) { g_log << "open Plain"; }
};

constexpr shell::WindowId<Note> OPENED{"Opened"};
constexpr shell::WindowId<shell::NoRequest> PLAIN{"Plain"};
constexpr shell::WindowId<shell::NoRequest> NOT_THERE{"NotThere"};

} // namespace

TEST(WindowRegistry, CreatesOnFirstUseWiresWhenCreatedAndTearsDownInReverse) {
    AppFixture f;
    g_log.clear();
    {
        shell::WindowRegistry reg(*f.app);
        reg.add<Opened>(OPENED);
        // A hook for a window registered later, by another part of the program.
        reg.whenCreated<Plain>([](Plain&) { g_log << "wire Plain"; });
        reg.add<Plain>(PLAIN);
        EXPECT_TRUE(g_log.isEmpty()) << "registering creates nothing";
        EXPECT_EQ(reg.existing<Opened>(), nullptr);

        reg.open(PLAIN);
        reg.open(OPENED, {"1"});
        reg.open(OPENED, {"2"});
        reg.whenCreated<Opened>([](Opened&) { g_log << "wire Opened"; });   // it exists: runs now
        EXPECT_EQ(&reg.get<Opened>(), reg.existing<Opened>());
        EXPECT_EQ(reg.created().size(), 2u);

        EXPECT_THROW(reg.open(NOT_THERE), std::logic_error);
        EXPECT_THROW(reg.open(shell::WindowId<Note>{"Plain"}, {"x"}), std::logic_error)
            << "a window opened with a request it does not take";
    }
    EXPECT_EQ(g_log, QStringList({"create Plain", "wire Plain", "open Plain", "create Opened", "open Opened 1",
                                  "open Opened 2", "wire Opened", "destroy Opened", "destroy Plain"}));
}

TEST(WindowRegistry, TheProgramStartsWithNoDeskWindowAndOpensThemById) {
    AppFixture f;
    EXPECT_TRUE(f.app->windows().created().empty());
    EXPECT_EQ(f.app->windows().existing<cash::TForm_abri_caixa>(), nullptr);
    f.app->windows().open(cash::ui::ABRIR_CAIXA, {"05/03/2026 10:00:00"});
    auto* opening = f.app->windows().existing<cash::TForm_abri_caixa>();
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isVisible());
    EXPECT_EQ(opening->Label1->text(), "05/03/2026 10:00:00");
    EXPECT_EQ(f.app->windows().created().size(), 1u);
}
