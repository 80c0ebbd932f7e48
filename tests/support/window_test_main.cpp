#include "print/ui/reportprinting.h"
#include <QApplication>
#include <gtest/gtest.h>
#include "sandbox.h"

int main(int argc, char** argv) {
    // Made before Qt reads where the home and the user's folders are.
    testsupport::Sandbox sandbox;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test prints on paper: every machine runs them as one without a printer, whatever its
    // default printer is. A test that wants paper sets its own printer.
    print::setPaperPrinter([](const print::ReportLayout&) { return QString(); });
    ::testing::InitGoogleTest(&argc, argv);
    return sandbox.verdict(RUN_ALL_TESTS());
}
